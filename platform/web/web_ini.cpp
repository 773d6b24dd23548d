// The settings files' INI reader for the browser build: Debian ships inih
// for the machine's own architecture only (its package holds the header and
// built libraries, not the C source), so this stands in for the one call the
// program makes, ini_parse_stream, following inih's rules line for line.
// tests/ini checks it against the library on the same texts.
//
// LIMITATIONS: the rules the program sets are the only ones followed: no
// values over several lines, no keys without a value, no stop at the first
// error; lines of up to 199 bytes and section names of up to 49, as inih's.
#include <cctype>
#include <cstring>

#include "platform/web/web_ini.h"

namespace web_ini {

bool allowInlineComments = true;
char defaultInlineComments[] = ";";
char* inlineCommentPrefixes = defaultInlineComments;

namespace {

constexpr int kMaxLine = 200;
// inih keeps a section's name in 50 bytes: longer ones are cut.
constexpr int kMaxSection = 50;

char* RightStripped(char* s) {
  char* end = s + std::strlen(s);
  while (end > s && std::isspace(static_cast<unsigned char>(*--end))) *end = '\0';
  return s;
}

char* LeftSkipped(char* s) {
  while (*s && std::isspace(static_cast<unsigned char>(*s))) ++s;
  return s;
}

// The first of chars in s, or an inline comment's start (a prefix after a
// blank), or the end of s.
char* FindCharsOrComment(char* s, const char* chars) {
  bool wasSpace = false;
  while (*s && (!chars || !std::strchr(chars, *s)) &&
         !(allowInlineComments && wasSpace && std::strchr(inlineCommentPrefixes, *s))) {
    wasSpace = std::isspace(static_cast<unsigned char>(*s)) != 0;
    ++s;
  }
  return s;
}

}  // namespace

int ParseStream(Reader reader, void* stream, Handler handler, void* user) {
  char line[kMaxLine];
  char section[kMaxSection] = "";
  int lineNumber = 0, error = 0;
  while (reader(line, kMaxLine, stream) != nullptr) {
    ++lineNumber;
    char* start = line;
    // A byte-order mark at the very start is passed over.
    if (lineNumber == 1 && std::strncmp(start, "\xEF\xBB\xBF", 3) == 0) start += 3;
    start = LeftSkipped(RightStripped(start));
    if (*start == ';' || *start == '#') continue;
    if (*start == '[') {
      char* end = FindCharsOrComment(start + 1, "]");
      if (*end == ']') {
        *end = '\0';
        std::strncpy(section, start + 1, sizeof section - 1);
        section[sizeof section - 1] = '\0';
      } else if (!error) {
        error = lineNumber;
      }
      continue;
    }
    if (!*start) continue;
    char* end = FindCharsOrComment(start, "=:");
    if (*end != '=' && *end != ':') {
      if (!error) error = lineNumber;
      continue;
    }
    *end = '\0';
    char* name = RightStripped(start);
    char* value = end + 1;
    if (allowInlineComments) {
      end = FindCharsOrComment(value, nullptr);
      if (*end) *end = '\0';
    }
    value = RightStripped(LeftSkipped(value));
    if (!handler(user, section, name, value) && !error) error = lineNumber;
  }
  return error;
}

}  // namespace web_ini

#ifdef __EMSCRIPTEN__
// inih's own names, for the program's settings/file_text.cpp.
extern "C" {
bool ini_allow_multiline = false;
bool ini_allow_inline_comments = true;
char* ini_inline_comment_prefixes = web_ini::defaultInlineComments;
bool ini_stop_on_first_error = false;
bool ini_allow_no_value = false;

int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user) {
  web_ini::allowInlineComments = ini_allow_inline_comments;
  web_ini::inlineCommentPrefixes = ini_inline_comment_prefixes;
  return web_ini::ParseStream(reader, stream, handler, user);
}
}
#endif
