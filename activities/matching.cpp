// Number, quantity and word matching (menu entry 6): the child links each row
// of dots with its numeral and its number word, then checks the links.
//
// Sections: words and layout; choosing an exercise; drawing; linking and
// checking; the activity's loop.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "activities/activities.h"
#include "language/languages.h"
#include "language/texts.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/shaped.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

namespace {

// --- Words and layout ---------------------------------------------------------

constexpr int kMaxRows = 8;
constexpr int kNone = -1;
constexpr int kShuffleSwaps = 50;

// The two linked columns; the dots sit between them.
constexpr int kNumeralSide = 0;
constexpr int kWordSide = 1;
constexpr int kSides = 2;

// The three columns of frames, 100 wide; a language whose number words are
// longer than 10 cells gets wider word frames (20 cells), and the
// quantities move left to leave room for both columns of links. A language
// written right to left has the columns mirrored: its words on the left,
// the numerals on the right (the dots and the numerals read as everywhere).
constexpr int kFrameWidth = 100;
constexpr int kFrameHeight = 35;
struct Columns {
  int numeralX;      // the numeral frames' left edge
  int numeralHitLeft, numeralHitRight;
  int quantityX;     // the quantity frames' left edge; the dots and row mark follow it
  int wordX, wordWidth;
  int wordHitLeft, wordHitRight;  // the word frames react short of their outer edge
  int wordTextLeft;  // where a word's first cell starts, for a word of textCells
  int wordTextRightEdge;  // right to left: where a word's last cell ends
};
enum ColumnsName { kNarrowWords, kWideWords };
struct ColumnsRow {
  int quantityX, wordX, wordWidth, wordTextColumn, wordHitRight;
};
constexpr std::array<ColumnsRow, 2> kColumns = {{
    // Quantity x  Word x  Width  Text column  Word hit to
    {270, 510, 100, 66, 590},  // words of up to 10 cells
    {240, 446, 176, 58, 602},  // words of up to 20
}};
// The numerals' frames and the part of them that reacts to a click.
constexpr int kNumeralFrameX = 30, kNumeralHitLeft = 30, kNumeralHitRight = 130;

// The row of kColumns of the current language.
const ColumnsRow& CurrentRow() { return kColumns[LanguageHasWideWords(CurrentLanguage()) ? kWideWords : kNarrowWords]; }

// Mirrored about the screen's middle.
int Mirror(int x) { return 639 - x; }

// The layout of the current language.
Columns CurrentColumns() {
  const ColumnsRow& row = CurrentRow();
  Columns columns{kNumeralFrameX, kNumeralHitLeft, kNumeralHitRight, row.quantityX, row.wordX, row.wordWidth,
                  row.wordX, row.wordHitRight, 8 * (row.wordTextColumn - 1), 0};
  if (!LanguageIsRightToLeft(CurrentLanguage())) return columns;
  columns.numeralX = Mirror(kNumeralFrameX + kFrameWidth);
  columns.numeralHitLeft = Mirror(kNumeralHitRight);
  columns.numeralHitRight = Mirror(kNumeralHitLeft);
  columns.quantityX = Mirror(row.quantityX + kFrameWidth);
  columns.wordX = Mirror(row.wordX + row.wordWidth);
  columns.wordHitLeft = Mirror(row.wordHitRight);
  columns.wordHitRight = Mirror(row.wordX);
  columns.wordTextRightEdge = Mirror(8 * (row.wordTextColumn - 1)) + 1;
  return columns;
}

// Row r's frames start at 48r - 27 and its links meet at 48r - 10.
int RowTop(int r) { return 48 * r - 27; }
int RowCentre(int r) { return 48 * r - 10; }

// The two buttons under the columns: frames at y 395, 79 x 35, icons at y 400;
// they react for pointer y 396..429 and x within their hit range.
constexpr int kButtonY = 395, kButtonWidth = 79, kButtonHeight = 35, kIconY = 400;
constexpr int kButtonHitTop = 396, kButtonHitBottom = 429;
struct Button {
  int frameX, hitLeft, hitRight, iconX;
};
// Frame x  Hits from  to   Icon x
constexpr Button kLeaveButton = {402, 401, 479, 450};  // leave
constexpr Button kCheckButton = {160, 161, 239, 200};  // check
// Under scanning a third button between them takes the last link back.
constexpr Button kTakeBackButton = {281, 282, 360, 0};
constexpr int kTakeBackArrowX = 342, kTakeBackArrowY = 418;
// The go-on button takes the check button's place after a check.
constexpr int kGoX = 200, kGoY = 400;

// The take-back button is there for a switch to reach; keys have Backspace.
bool TakeBackShown() { return ScanMode() != kScanOff; }

// The ends of a link: at the item's frame and at the selected row's mark,
// which stands 6 pixels outside the quantity frame; mirrored with the columns.
void LinkEnds(int side, int& itemX, int& rowX) {
  const ColumnsRow& row = CurrentRow();
  itemX = side == kNumeralSide ? kNumeralFrameX + kFrameWidth + 2 : row.wordX - 3;
  rowX = side == kNumeralSide ? row.quantityX - 6 : row.quantityX + kFrameWidth + 6;
  if (LanguageIsRightToLeft(CurrentLanguage())) {
    itemX = Mirror(itemX);
    rowX = Mirror(rowX);
  }
}

// Where the spots of a five-spot dice face sit from its group's corner, in the
// order they fill: bottom left, bottom right, top left, top right, centre.
struct Offset {
  int dx, dy;
};
constexpr std::array<Offset, 5> kDiceSpots = {{
    // dx  dy
    {13, 23},  // bottom left
    {37, 23},  // bottom right
    {13, 9},   // top left
    {37, 9},   // top right
    {25, 17},  // centre
}};

// --- Choosing an exercise -------------------------------------------------------

// One exercise. Rows and items count from 1, as on the screen; element 0 is unused.
struct Exercise {
  int level = 1;
  int rowCount = 0;
  // The middle column, top to bottom.
  std::array<int, kMaxRows + 1> rowNumber{};
  // Per side: the number linked to each row (kNone while unlinked), the items
  // of the column top to bottom and whether each has its link.
  std::array<std::array<int, kMaxRows + 1>, kSides> linked{};
  std::array<std::array<int, kMaxRows + 1>, kSides> item{};
  std::array<std::array<bool, kMaxRows + 1>, kSides> used{};
  int selectedRow = 1;
  int linkCount = 0;
  // The links in the order made: item of a side to a row.
  struct Link {
    int side, item, row;
  };
  std::array<Link, kSides * kMaxRows> links{};
};

// A whole number 0 .. range - 1 from the chance generator.
int RandomBelow(int range) { return static_cast<int>(Random() * range); }

// The numbers each level draws from (1..5 in order at level 1, at random
// above), and those its dots can show: a line of up to 9, two dice faces,
// two lines of ten.
constexpr NumberRange kDrawnNumbers[3] = {{1, 5}, {0, 9}, {0, 19}};
constexpr NumberRange kShownNumbers[3] = {{0, 9}, {0, 10}, {0, 19}};

// Whether a level plays the wanted numbers: it draws some of them, or its
// dots can show them all.
bool LevelFits(int level, NumberRange wanted) {
  const NumberRange& drawn = kDrawnNumbers[level - 1];
  const NumberRange& shown = kShownNumbers[level - 1];
  return (wanted.low <= drawn.high && drawn.low <= wanted.high) ||
         (shown.low <= wanted.low && wanted.high <= shown.high);
}

// New numbers for the level, no links, both side columns shuffled on their own.
void ChooseExercise(Exercise& exercise) {
  exercise = Exercise{};
  int level = state.difficultyLevel;
  level = level < 2 ? 1 : (level == 2 ? 2 : 3);
  // The settings' numbers narrow the level's. A level that draws none of
  // them and cannot show them all plays as the first level above it that
  // can; fewer numbers than rows make fewer rows.
  while (level < 3 && !LevelFits(level, settings.matchingNumbers)) ++level;
  NumberRange numbers;
  NarrowedRange(kDrawnNumbers[level - 1], kShownNumbers[level - 1], settings.matchingNumbers, numbers);
  exercise.level = level;
  const int range = numbers.high - numbers.low + 1;
  exercise.rowCount = std::min(exercise.level == 1 ? 5 : kMaxRows, range);
  int n = exercise.rowCount;
  SeedRandom(Clock());
  for (int i = 1; i <= n; ++i) {
    if (exercise.level == 1) {
      exercise.rowNumber[i] = numbers.low + i - 1;
      continue;
    }
    // Draw again until the number is new to the exercise.
    for (;;) {
      int r = numbers.low + RandomBelow(range);
      bool taken = false;
      for (int j = 1; j < i; ++j) taken = taken || exercise.rowNumber[j] == r;
      if (taken) continue;
      exercise.rowNumber[i] = r;
      break;
    }
  }
  for (int side = 0; side < kSides; ++side)
    for (int i = 1; i <= n; ++i) {
      exercise.item[side][i] = exercise.rowNumber[i];
      exercise.linked[side][i] = kNone;
    }
  for (int swap = 0; swap < kShuffleSwaps; ++swap)
    for (int side = 0; side < kSides; ++side) {
      int a = RandomBelow(n) + 1;
      int b = RandomBelow(n) + 1;
      std::swap(exercise.item[side][a], exercise.item[side][b]);
    }
}

// --- Drawing --------------------------------------------------------------------

// The numeral of a number 0..19 in segment digits, centred in row r's
// frame; the tens digit first, on the left, in every language.
void DrawNumeral(int r, int number) {
  const int x = CurrentColumns().numeralX, y = RowTop(r) + 6;
  if (number < 10) {
    DrawDigit(x + 45, y, 3, 7, 5, number, 0);
    return;
  }
  DrawDigit(x + 35, y, 3, 7, 5, 1, 0);
  DrawDigit(x + 55, y, 3, 7, 5, number % 10, 0);
}

// Centre and radius of dot k (1..19) of row r: one line at level 1, dice
// faces at level 2, two lines at level 3.
void DotCentre(int level, int r, int k, int& x, int& y, int& radius) {
  const int left = CurrentColumns().quantityX;
  if (level == 1) {
    x = left - 2 + 17 * k;
    y = RowCentre(r);
    radius = 5;
  } else if (level == 2) {
    int groupX = k <= 5 ? left : left + 50;
    const Offset& spot = kDiceSpots[(k - 1) % 5];
    x = groupX + spot.dx;
    y = RowTop(r) + 1 + spot.dy;
    radius = 4;
  } else {
    // A lower line of ten, then the upper line above it.
    x = k <= 10 ? left + 9 * k : left - 90 + 9 * k;
    y = k <= 10 ? RowCentre(r) + 5 : RowCentre(r) - 5;
    radius = 3;
  }
}

void DrawDots(int level, int r, int count) {
  for (int k = 1; k <= count; ++k) {
    int x, y, radius;
    DotCentre(level, r, k, x, y, radius);
    DrawCircle(x, y, radius, 13);
    FloodFill(x, y, 4, 13);
  }
}

// The double outline around row s's quantity frame, in colour 13 or 0.
void DrawRowMark(int s, int colour) {
  const int left = CurrentColumns().quantityX;
  DrawBox(left - 6, RowTop(s) - 6, left + kFrameWidth + 6, RowTop(s) + 41, colour);
  DrawBox(left - 5, RowTop(s) - 5, left + kFrameWidth + 5, RowTop(s) + 40, colour);
}

// A link is drawn whole, or broken into dashes: a wrong link differs from a
// right one in its shape as well as in its colour.
enum LinkShape { kSolidLink, kBrokenLink };
constexpr int kDashOn = 8, kDashOff = 6;

// Three lines side by side from item i of a side to row s.
void DrawLink(int side, int i, int s, int colour, LinkShape shape = kSolidLink) {
  int itemX, rowX;
  LinkEnds(side, itemX, rowX);
  const int y1 = RowCentre(i), y2 = RowCentre(s);
  // Dashes along the longer of the two directions.
  const int length = std::max(std::abs(rowX - itemX), std::abs(y2 - y1));
  const int dash = shape == kSolidLink ? length : kDashOn - 1;
  const int gap = shape == kSolidLink ? length + 1 : kDashOn + kDashOff;
  for (int from = 0; from <= length; from += gap) {
    const int to = std::min(from + dash, length);
    const int ax = itemX + (rowX - itemX) * from / std::max(length, 1), ay = y1 + (y2 - y1) * from / std::max(length, 1);
    const int bx = itemX + (rowX - itemX) * to / std::max(length, 1), by = y1 + (y2 - y1) * to / std::max(length, 1);
    for (int d = -1; d <= 1; ++d) DrawLine(ax, ay + d, bx, by + d, colour);
  }
}

void DrawExercise(const Exercise& exercise) {
  ClearScreen();
  DrawTitleBanner();
  SetTextColour(1);
  const Columns columns = CurrentColumns();
  for (int r = 1; r <= exercise.rowCount; ++r) {
    DrawRaisedFrame(columns.numeralX, RowTop(r), kFrameWidth, kFrameHeight);
    DrawNumeral(r, exercise.item[kNumeralSide][r]);
    DrawRaisedFrame(columns.quantityX, RowTop(r), kFrameWidth, kFrameHeight);
    DrawDots(exercise.level, r, exercise.rowNumber[r]);
    DrawRaisedFrame(columns.wordX, RowTop(r), columns.wordWidth, kFrameHeight);
    // Right to left, a word ends where the mirrored frame's word starts.
    const std::string word = NumberWord(exercise.item[kWordSide][r]);
    const int textX = columns.wordTextRightEdge > 0 ? columns.wordTextRightEdge - 8 * TextCells(word)
                                                    : columns.wordTextLeft;
    PrintAt(3 * r, textX / 8 + 1, word);
  }
  DrawRaisedFrame(kLeaveButton.frameX, kButtonY, kButtonWidth, kButtonHeight);
  DrawExitIcon(kLeaveButton.iconX, kIconY);
  DrawRaisedFrame(kCheckButton.frameX, kButtonY, kButtonWidth, kButtonHeight);
  DrawEnterArrow(kCheckButton.iconX, kIconY);
  if (TakeBackShown()) {
    DrawRaisedFrame(kTakeBackButton.frameX, kButtonY, kButtonWidth, kButtonHeight);
    DrawBackArrow(kTakeBackArrowX, kTakeBackArrowY);
  }
  DrawRowMark(exercise.selectedRow, 13);
}

// --- Linking and checking -------------------------------------------------------

// Links item i of a side to the selected row, or beeps when the item already
// has its link or the row already has one on that side.
void LinkItem(Exercise& exercise, int side, int i) {
  int s = exercise.selectedRow;
  if (exercise.used[side][i] || exercise.linked[side][s] != kNone) {
    platform::Beep();
    return;
  }
  exercise.linked[side][s] = exercise.item[side][i];
  exercise.used[side][i] = true;
  exercise.links[static_cast<std::size_t>(exercise.linkCount++)] = {side, i, s};
  DrawLink(side, i, s, 13);
}

// How each link looks: black while unchecked, then right (green and
// whole) or wrong (red and broken).
enum LinkLook { kUnchecked, kRightLink, kWrongLink };

// Every link in its look, over what wiping one took from those it crosses;
// the row mark again over the links' ends.
void DrawLinks(const Exercise& exercise, const std::array<LinkLook, kSides * kMaxRows>& looks) {
  for (int k = 0; k < exercise.linkCount; ++k) {
    const Exercise::Link& link = exercise.links[static_cast<std::size_t>(k)];
    const LinkLook look = looks[static_cast<std::size_t>(k)];
    if (look == kWrongLink) {
      DrawLink(link.side, link.item, link.row, 4, kBrokenLink);
    } else {
      DrawLink(link.side, link.item, link.row, look == kRightLink ? 2 : 13);
    }
  }
  DrawRowMark(exercise.selectedRow, 13);
}

void WipeLink(const Exercise::Link& link) { DrawLink(link.side, link.item, link.row, 0); }

// Takes the last link back (Backspace, or the take-back button), or beeps
// when there is none.
void TakeBackLink(Exercise& exercise) {
  if (exercise.linkCount == 0) {
    platform::Beep();
    return;
  }
  const Exercise::Link link = exercise.links[static_cast<std::size_t>(--exercise.linkCount)];
  exercise.used[link.side][link.item] = false;
  exercise.linked[link.side][link.row] = kNone;
  WipeLink(link);
  DrawLinks(exercise, {});
}

// Shows every link green or red with its tone, then the answer signal.
// False when links are missing: the signal only, the exercise goes on.
bool CheckLinks(const Exercise& exercise) {
  // The tones are heard alone: a name the scan was saying stops.
  StopSpeaking();
  if (exercise.linkCount < 2 * exercise.rowCount) {
    SignalWrong();
    return false;
  }
  bool error = false;
  std::array<LinkLook, kSides * kMaxRows> looks{};
  for (int r = 1; r <= exercise.rowCount; ++r)
    for (int side = 0; side < kSides; ++side) {
      int number = exercise.linked[side][r];
      bool right = number == exercise.rowNumber[r];
      for (int k = 0; k < exercise.linkCount; ++k) {
        const Exercise::Link& link = exercise.links[static_cast<std::size_t>(k)];
        if (link.side != side || link.row != r) continue;
        looks[static_cast<std::size_t>(k)] = right ? kRightLink : kWrongLink;
        WipeLink(link);
      }
      DrawLinks(exercise, looks);
      if (right) {
        platform::PlayTone(2000, 2);
      } else {
        platform::PlayTone(100, 5);
        error = true;
      }
      WaitSeconds(0.3);
    }
  if (error)
    SignalWrong();
  else
    SignalCorrect();
  return true;
}

// The exercise's targets in reading order, row by row: the numeral, the
// quantity and the word frame (each reacting strictly inside the frame's top
// and bottom lines, over its column's hit range), then check and leave. For
// the scanning each column is a row of its own. Each says its number.
constexpr int kActionCheck = 1, kActionLeave = 2, kActionTakeBack = 3;
constexpr int kActionOf[kSides + 1] = {100, 200, 300};  // numeral, quantity, word: + the row
void BuildTargets(const Exercise& exercise, std::vector<Target>& targets) {
  targets.clear();
  const Columns columns = CurrentColumns();
  for (int r = 1; r <= exercise.rowCount; ++r) {
    const int top = RowTop(r) + 1, bottom = RowTop(r) + kFrameHeight - 1;
    targets.push_back({columns.numeralHitLeft, top, columns.numeralHitRight, bottom, kActionOf[0] + r, kSayNumber,
                       exercise.item[kNumeralSide][r], 1});
    targets.push_back({columns.quantityX, top, columns.quantityX + kFrameWidth, bottom, kActionOf[1] + r, kSayNumber,
                       exercise.rowNumber[r], 2});
    targets.push_back({columns.wordHitLeft, top, columns.wordHitRight, bottom, kActionOf[2] + r, kSayNumber,
                       exercise.item[kWordSide][r], 3});
  }
  if (TakeBackShown())
    targets.push_back({kTakeBackButton.hitLeft, kButtonHitTop, kTakeBackButton.hitRight, kButtonHitBottom,
                       kActionTakeBack, kSpokenTakeBack, 0, 0});
  targets.push_back({kCheckButton.hitLeft, kButtonHitTop, kCheckButton.hitRight, kButtonHitBottom, kActionCheck,
                     kSpokenCheck, 0, 0});
  targets.push_back({kLeaveButton.hitLeft, kButtonHitTop, kLeaveButton.hitRight, kButtonHitBottom, kActionLeave,
                     kSpokenExit, 0, 0});
}

void SelectRow(Exercise& exercise, int r) {
  DrawRowMark(exercise.selectedRow, 0);
  exercise.selectedRow = r;
  DrawRowMark(r, 13);
}

// --- The activity's loop ----------------------------------------------------------

// Plays one exercise until it has been checked in full (true) or the child
// leaves (false).
bool PlayExercise(Exercise& exercise) {
  std::vector<Target> screenTargets;
  BuildTargets(exercise, screenTargets);
  ShownTargets targets(TargetScreen{screenTargets, true, true});
  for (;;) {
    SetPointerVisible(1);
    int left = 0, middle = 0, right = 0, x = 0, y = 0;
    bool backspace = false;
    while (!left && !right && !backspace) {
      backspace = PollKey() == kKeyBackspace;
      if (!backspace) ReadPointer(left, middle, right, x, y);
    }
    SetPointerVisible(0);
    if (backspace) {
      TakeBackLink(exercise);
      continue;
    }
    WaitForRelease();
    if (right) return false;
    const int hit = TargetAt(screenTargets, x, y);
    const int action = hit < 0 ? 0 : screenTargets[hit].action;
    if (action == kActionLeave) return false;
    if (action == kActionTakeBack) {
      TakeBackLink(exercise);
      continue;
    }
    // An early check only signals; the links stay and the exercise goes on.
    if (action == kActionCheck && CheckLinks(exercise)) return true;
    const int r = action % 100;
    if (action > kActionOf[1] && action < kActionOf[2]) {
      SelectRow(exercise, r);
      SayNumber(exercise.rowNumber[r]);
    } else if (action > kActionOf[0] && action < kActionOf[1]) {
      SayNumber(exercise.item[kNumeralSide][r]);
      LinkItem(exercise, kNumeralSide, r);
    } else if (action > kActionOf[2]) {
      SayNumber(exercise.item[kWordSide][r]);
      LinkItem(exercise, kWordSide, r);
    }
  }
}

}  // namespace

void RunMatchingGame() {
  Exercise exercise;
  for (;;) {
    ChooseExercise(exercise);
    DrawExercise(exercise);
    if (!PlayExercise(exercise)) return;
    FillBox(401, 394, 482, 431, 0);
    FillBox(159, 394, 240, 431, 0);
    if (TakeBackShown()) FillBox(280, 394, 361, 431, 0);
    WaitForGoButton(kGoX, kGoY);
  }
}
