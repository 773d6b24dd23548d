// Figure strings (see drawstring.h).
#include "toolkit/drawstring.h"

#include <algorithm>
#include <cctype>

#include "platform/platform.h"
#include "toolkit/screen.h"

namespace {

// Direction of each move letter.
struct Move {
  char letter;
  int dx, dy;
};
constexpr Move kMoves[] = {
    // Letter  dx  dy
    {'U', 0, -1},   // up
    {'D', 0, 1},    // down
    {'L', -1, 0},   // left
    {'R', 1, 0},    // right
    {'E', 1, -1},   // up and right
    {'F', 1, 1},    // down and right
    {'G', -1, 1},   // down and left
    {'H', -1, -1},  // up and left
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(const std::string& text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// Reads a count: blanks, then an optional sign and digits. The count is 1 when
// the text ends or a letter follows; a ';' after a number is consumed.
// Counts are kept within the reach of a 16-bit pen move.
int ReadCount(const std::string& text, std::size_t& at) {
  SkipBlanks(text, at);
  if (at >= text.size() || std::isalpha(static_cast<unsigned char>(text[at]))) return 1;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') {
    negative = text[at] == '-';
    ++at;
  }
  long value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    if (value < 100000) value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at < text.size() && text[at] == ';') ++at;
  if (value > 32767) value = 32767;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

void RunDrawString(const std::string& text) {
  bool noDraw = false;
  std::size_t at = 0;
  while (true) {
    SkipBlanks(text, at);
    if (at >= text.size()) return;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at++])));
    if (letter == 'B') {
      noDraw = true;
      continue;
    }
    if (letter == 'P') {
      int fill = ReadCount(text, at);
      SkipBlanks(text, at);
      // A fill without its ',' and border colour cannot be read: skip it.
      if (at >= text.size() || text[at] != ',') continue;
      ++at;
      int border = ReadCount(text, at);
      int x, y, colour;
      GetPen(x, y, colour);
      if (x >= 0 && y >= 0 && x < platform::kScreenWidth && y < platform::kScreenHeight)
        FloodFill(x, y, fill, border);
      else
        SetPen(x, y, fill);
      continue;
    }
    const Move* move = nullptr;
    for (const Move& m : kMoves)
      if (m.letter == letter) move = &m;
    // Anything else is not part of the language and is passed over.
    if (move == nullptr) continue;
    int n = ReadCount(text, at);
    int x, y, colour;
    GetPen(x, y, colour);
    // Pen positions stay within 16-bit reach however long a string is.
    int nx = std::max(-32768, std::min(32767, x + move->dx * n));
    int ny = std::max(-32768, std::min(32767, y + move->dy * n));
    if (noDraw)
      SetPen(nx, ny, colour);
    else
      DrawLine(x, y, nx, ny, colour);
    noDraw = false;
  }
}
