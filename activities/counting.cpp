// The counting game (menu entries 1 and 2): count the target pictures or disks
// scattered over a 12 x 6 grid and answer on the keyboard or the number pad.
// Sections: layout and tables; items and the grid; question mark; number pad;
// one exercise; the game.
#include "activities/counting.h"

#include <algorithm>
#include <array>
#include <string>

#include "activities/activities.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/digits.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/spoken_names.h"
#include "toolkit/widgets.h"

namespace {

// --- Layout and tables -------------------------------------------------------

// The number pad's first digit key; the pad covers (255, 336)-(623, 432).
constexpr int kPadX = 266;
constexpr int kPadY = 347;
// The typed answer, inside the pad's answer field.
constexpr int kAnswerRow = 26;
constexpr int kAnswerColumn = 36;
constexpr int kAnswerColour = 4;
constexpr int kAnswerDigitsMax = 3;
// The sample item of the question panel is drawn like an item on this centre.
constexpr int kSampleX = 160;
constexpr int kSampleY = 380;

// Pad codes, the same from the keyboard and from the pad; 1..9 are the digits.
constexpr int kCodeNothing = 0;
constexpr int kCodeZero = 10;
constexpr int kCodeCheck = 13;
constexpr int kCodeClear = 14;
constexpr int kCodeLeave = 27;

constexpr int kGridCells = kGridColumns * kGridRows;
constexpr int kCellSize = 50;
constexpr int kFirstCentre = 45;
constexpr int kDiskRadius = 20;

struct LevelRow {
  int smallest, largest, otherKinds;
};
// Any level can show a target count from 1 to 15.
constexpr NumberRange kShownCounts = {1, 15};
// Smallest count, largest count, other kinds
constexpr LevelRow kLevels[] = {
    {1, 6, 0},   // level 1
    {4, 9, 1},   // level 2
    {5, 15, 4},  // level 3
};

constexpr int kTarget = 0;
struct KindRow {
  int picture;  // index into the small picture buffers
  int diskFill;
};
// Picture, disk fill
constexpr KindRow kKinds[] = {
    {0, 4},   // target ("vis10.bmp")
    {1, 9},   // other kind 1 ("vis20.bmp")
    {2, 10},  // other kind 2 ("vis30.bmp")
    {3, 11},  // other kind 3 ("vis40.bmp")
    {3, 12},  // other kind 4, the same picture as kind 3
};

// --- Items and the grid ------------------------------------------------------

// One item of a kind centred on (cx, cy): a picture or a disk, by the menu
// choice as it stands now, since the help page may have changed it meanwhile.
void DrawItem(int kind, int cx, int cy) {
  if (state.currentMenuChoice == 2) {
    DrawCircle(cx, cy, kDiskRadius, 13);
    FloodFill(cx, cy, kKinds[kind].diskFill, 13);
  } else {
    PutImage(cx - 25, cy - 25, state.smallPicture[kKinds[kind].picture]);
  }
}

bool GridHasFreeCell() {
  for (const auto& column : state.itemGrid)
    for (int cell : column)
      if (cell == 0) return true;
  return false;
}

// Puts one item of a kind on a free cell drawn at random.
void PlaceItem(int kind) {
  // The counts are chosen to fit; a full grid here would otherwise search forever.
  if (!GridHasFreeCell()) Fatal("Illegal function call");
  int column, row;
  do {
    column = static_cast<int>(Random() * kGridColumns);
    row = static_cast<int>(Random() * kGridRows);
  } while (state.itemGrid[column][row] != 0);
  state.itemGrid[column][row] = 1;
  DrawItem(kind, kFirstCentre + kCellSize * column, kFirstCentre + kCellSize * row);
}

// --- Question mark -----------------------------------------------------------

constexpr double kPi = 3.141593;

enum class StrokeKind { kArc, kLine, kLineOn };
struct Stroke {
  StrokeKind kind;
  int x, y;         // arc centre, or where the line starts
  int radius;       // arcs only
  int toX, toY;     // lines only
  double from, to;  // arcs only
};
// Kind ............... Offset from anchor   Radius  Line to    Arc from   Arc to
constexpr Stroke kQuestionMark[] = {
    {StrokeKind::kArc, 0, 0, 25, 0, 0, 7 * kPi / 4, kPi},   // outside of the hook
    {StrokeKind::kArc, 19, 28, 10, 0, 0, kPi / 2, kPi},     // outer bend into the stem
    {StrokeKind::kLine, 9, 42, 0, 9, 27, 0, 0},             // right side of the stem
    {StrokeKind::kArc, 0, 0, 17, 0, 0, 7 * kPi / 4, kPi},   // inside of the hook
    {StrokeKind::kArc, 12, 25, 13, 0, 0, kPi / 2, kPi},     // inner bend into the stem
    {StrokeKind::kLine, -1, 25, 0, -1, 42, 0, 0},           // left side of the stem
    {StrokeKind::kLineOn, 0, 0, 0, 9, 42, 0, 0},            // foot of the stem
    {StrokeKind::kLine, -25, 0, 0, -17, 0, 0, 0},           // left end of the hook
};
constexpr int kQuestionDotX = 4;
constexpr int kQuestionDotY = 52;
constexpr int kQuestionDotRadius = 6;

// --- Number pad ---------------------------------------------------------------

constexpr int kDigitKeyPitch = 35;
constexpr int kDigitKeyWidth = 30;
constexpr int kDigitKeyHeight = 31;
constexpr int kWideKeyPitch = 89;
constexpr int kWideKeyWidth = 79;
constexpr int kWideKeyHeight = 35;
constexpr int kWideKeyTop = 40;

struct ActionKeyRow {
  int wideKey;  // 1..3; wide key 0 holds the answer field
  int code;
};
// Wide key, pad code
constexpr ActionKeyRow kActionKeys[] = {
    {1, kCodeClear},  // back arrow
    {2, kCodeCheck},  // enter arrow
    {3, kCodeLeave},  // exit icon
};

// --- One exercise -------------------------------------------------------------

// Pad code of a key from its first character; keys without a code read 0.
int PadCodeOfKey(const std::string& key) {
  if (key.empty()) return kCodeNothing;
  char c = key[0];
  if (c == 27) return kCodeLeave;
  if (c == 13) return kCodeCheck;
  if (c == 8) return kCodeClear;
  // 0-9, or a digit of the child's own set as its keyboard types it.
  const int digit = DigitOfKey(key);
  if (digit == 0) return kCodeZero;
  if (digit > 0) return digit;
  return kCodeNothing;
}

void ShowAnswer(const std::string& answer) {
  SetTextColour(kAnswerColour);
  PrintAt(kAnswerRow, kAnswerColumn, ShownDigits(answer.empty() ? "0     " : answer + "   "));
}

// The answer's value; leading zeros are allowed and nothing typed reads 0.
int AnswerValue(const std::string& answer) {
  int value = 0;
  for (char c : answer) value = value * 10 + (c - '0');
  return value;
}

void DrawQuestionPanel() {
  FillBox(49, 336, 199, 432, 0);
  DrawRaisedFrame(50, 337, 148, 94);
  DrawBox(49, 336, 199, 432, 13);
  DrawQuestionMark(90, 368);
  DrawItem(kTarget, kSampleX, kSampleY);
}

// Clears the grid, draws the screen and scatters the items; targetCount is
// how many target items were placed.
void SetUpExercise(int& targetCount) {
  for (auto& column : state.itemGrid) column.fill(0);
  DrawTitleBannerShort();
  const LevelRow& level = kLevels[std::clamp(state.difficultyLevel, 1, 3) - 1];
  state.largestCount = level.largest;
  // The target counts the level draws from, within the settings' numbers.
  NumberRange targets;
  NarrowedRange({level.smallest, level.largest}, kShownCounts, settings.countingNumbers, targets);
  int placed = 0;
  for (int kind = 1; kind <= level.otherKinds; ++kind) {
    SeedRandom(Clock());
    int count = 1 + static_cast<int>(Random() * state.largestCount);
    // Four other kinds of up to 15 and up to 15 targets would ask for 75 of
    // the 72 cells: the other kinds leave room for the largest target count.
    count = std::min(count, kGridCells - std::max(level.largest, targets.high) - placed);
    for (int i = 0; i < count; ++i) PlaceItem(kind);
    placed += count;
  }
  SeedRandom(Clock());
  targetCount = static_cast<int>(Random() * (targets.high - targets.low + 1) + targets.low);
  for (int i = 0; i < targetCount; ++i) PlaceItem(kTarget);
  DrawQuestionPanel();
  DrawNumberPad(kPadX, kPadY);
  SetPointerVisible(1);
  // Keys typed while the exercise was being drawn were meant for no answer.
  while (!PollKey().empty()) {
  }
}

// The pad code of the next key or click, 0 when there is none. The pointer
// is hidden when a code came. Enter checks a typed answer; with nothing
// typed it presses where the keys' focus is, as Space does.
int ReadPadCode(const std::array<Target, kPadTargets>& pad, bool nothingTyped) {
  const std::string key = PollKey();
  int code = PadCodeOfKey(key);
  if (key == kKeyEnter && nothingTyped && FocusShown() && FocusedTarget() >= 0) code = pad[FocusedTarget()].action;
  if (code > kCodeNothing) {
    SetPointerVisible(0);
    return code;
  }
  int left, middle, right, x, y;
  ReadPointer(left, middle, right, x, y);
  if (left || right) SetPointerVisible(0);
  // The right button leaves at once, held or not.
  if (right) return kCodeLeave;
  if (left) {
    WaitForRelease();
    NumberPadKeyAt(kPadX, kPadY, x, y, code);
  }
  if (code == kCodeNothing) SetPointerVisible(1);
  return code;
}

// The input loop of one exercise: true after a right answer once the child
// has gone on, false when the child leaves.
bool AnswerExercise(int targetCount) {
  std::array<Target, kPadTargets> pad;
  NumberPadTargets(kPadX, kPadY, pad);
  ShownTargets targets(TargetScreen{pad});
  std::string answer;
  for (;;) {
    int code = ReadPadCode(pad, answer.empty());
    if (code == kCodeNothing) continue;
    if (code == kCodeLeave) return false;
    if (code == kCodeCheck) {
      bool right = AnswerValue(answer) == targetCount;
      answer.clear();
      if (right) {
        SignalCorrect(NumberText(targetCount));
        // The answer field stays to show what was right; the other keys go.
        FillBox(265, 346, 617, 381, 0);
        FillBox(350, 382, 615, 428, 0);
        WaitForGoButton(560, 380);
        return true;
      }
      SignalWrong();
      ShowAnswer(answer);
      continue;
    }
    if (code == kCodeClear) {
      answer.clear();
    } else if (static_cast<int>(answer.size()) < kAnswerDigitsMax) {
      answer += code == kCodeZero ? '0' : static_cast<char>('0' + code);
      SayNumber(answer.back() - '0');  // the digit just taken
    }
    ShowAnswer(answer);
    SetPointerVisible(1);
  }
}

}  // namespace

// --- Question mark ------------------------------------------------------------

void DrawQuestionMark(int x, int y) {
  for (const Stroke& s : kQuestionMark) {
    switch (s.kind) {
      case StrokeKind::kArc:
        DrawCircle(x + s.x, y + s.y, s.radius, 13, s.from, s.to);
        break;
      case StrokeKind::kLine:
        DrawLine(x + s.x, y + s.y, x + s.toX, y + s.toY, 13);
        break;
      case StrokeKind::kLineOn:
        DrawLineTo(x + s.toX, y + s.toY, 13);
        break;
    }
  }
  // The hook and the stem are one closed outline, filled from the hook's left end.
  FloodFill(x - 22, y - 4, 14, 13);
  DrawCircle(x + kQuestionDotX, y + kQuestionDotY, kQuestionDotRadius, 13);
  FloodFill(x + kQuestionDotX, y + kQuestionDotY, 14, 13);
}

// --- Number pad ---------------------------------------------------------------

void DrawNumberPad(int x, int y) {
  FillBox(x - 11, y - 11, x + 357, y + 85, 0);
  DrawBox(x - 11, y - 11, x + 357, y + 85, 13);
  DrawSunkenFrame(x - 10, y - 10, 366, 94);
  for (int i = 0; i <= 9; ++i) {
    int keyX = x + kDigitKeyPitch * i;
    DrawRaisedFrame(keyX, y, kDigitKeyWidth, kDigitKeyHeight);
    DrawDigit(keyX + 10, y + 6, 3, 5, 13, i, 0);
  }
  for (int i = 0; i <= 3; ++i)
    DrawRaisedFrame(x + kWideKeyPitch * i, y + kWideKeyTop, kWideKeyWidth, kWideKeyHeight);
  // The answer field, on the first wide key.
  DrawBox(x + 5, y + 45, x + 74, y + 70, 13);
  DrawBackArrow(x + 150, y + 63);
  DrawEnterArrow(x + 220, y + 45);
  DrawExitIcon(x + 315, y + 45);
}

void NumberPadTargets(int padX, int padY, std::array<Target, kPadTargets>& targets) {
  // The digit keys 0..9, for the scanning two rows of five; a key reacts over its frame.
  for (int i = 0; i <= 9; ++i) {
    int keyX = padX + kDigitKeyPitch * i;
    targets[i] = {keyX, padY, keyX + kDigitKeyWidth, padY + kDigitKeyHeight, i == 0 ? kCodeZero : i, kSayNumber, i,
                  i < 5 ? 1 : 2};
  }
  // The wide keys: the hit area reaches one pixel past the frame, over its outline.
  constexpr int kNames[] = {kSpokenClear, kSpokenCheck, kSpokenExit};
  for (int k = 0; k < 3; ++k) {
    const ActionKeyRow& key = kActionKeys[k];
    int keyX = padX + kWideKeyPitch * key.wideKey;
    targets[10 + k] = {keyX, padY + kWideKeyTop, keyX + kWideKeyWidth + 1, padY + kWideKeyTop + kWideKeyHeight,
                       key.code, kNames[k], 0, 0};
  }
}

void NumberPadKeyAt(int padX, int padY, int px, int py, int& code) {
  std::array<Target, kPadTargets> targets;
  NumberPadTargets(padX, padY, targets);
  const int hit = TargetAt(targets, px, py);
  code = hit < 0 ? kCodeNothing : targets[hit].action;
}

// --- The game -------------------------------------------------------------------

void RunCountingGame() {
  for (;;) {
    int targetCount = 0;
    SetUpExercise(targetCount);
    if (!AnswerExercise(targetCount)) return;
  }
}
