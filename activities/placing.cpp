// The placing game (menu entry 3): the child puts as many pictures of each
// kind on a 12 x 6 grid as the numbers in the lower panel ask for, then
// checks the grid. F1 help comes through the toolkit's hook.
#include "activities/placing.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/spoken_names.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

namespace {

// The grid: cell (c, r) is the 50 x 50 square at (15 + 50 (c - 1), 15 + 50 (r - 1)).
constexpr int kGridX = 15;
constexpr int kGridY = 15;
constexpr int kCellSize = 50;

// The number beside each sample: seven-segment digits, blue on grey.
constexpr int kDigitThickness = 4;
constexpr int kDigitLength = 6;
constexpr int kDigitColour = 1;

// The highlight around the selected kind.
constexpr int kSelectedColour = 13;

// The go-on button after a right grid, over the blanked keys.
constexpr int kGoButtonX = 560;
constexpr int kGoButtonY = 370;

struct Kind {
  int sampleX, sampleY;            // top-left corner of the sample picture
  int tensX, lastX, digitY;        // top-left corners of the two digit cells
  int boxX1, boxY1, boxX2, boxY2;  // selection box; the sample reacts strictly inside it in x
};
constexpr Kind kKinds[3] = {
    // Sample    Tens Last y     Selection box
    {30, 345,   30, 50, 400,   20, 340, 90, 430},    // kind 1, "vis10.bmp"
    {130, 345,  130, 150, 400, 120, 340, 190, 430},  // kind 2, "vis20.bmp"
    {230, 345,  230, 250, 400, 220, 340, 290, 430},  // kind 3, "vis30.bmp"
};

// Each kind's target, per level 1..3: 2..6, 2..8 and 2..16.
constexpr NumberRange kTargets[3] = {{2, 6}, {2, 8}, {2, 16}};
// Any level can show a target from 1 to 16 of each kind.
constexpr NumberRange kShownTargets = {1, 16};

// The three keys share one row; a key reacts over its frame's width,
// strictly between its top and bottom edge.
constexpr int kKeyY = 395;
constexpr int kKeyWidth = 79;
constexpr int kKeyHeight = 35;
struct Key {
  int x;             // left edge of the frame
  int iconX, iconY;  // where its icon is drawn from
};
constexpr Key kKeys[3] = {
    // Frame x  Icon
    {364,       425, 418},  // clear: back arrow
    {453,       495, 400},  // check: Enter arrow
    {542,       590, 400},  // leave: exit icon
};

// What choosing a target of the screen does (see BuildTargets).
enum PlacingAction { kActionClear = 1, kActionCheck, kActionLeave, kActionSample = 10, kActionCell = 100 };

// What a click can hit.
enum Hit { kHitNothing, kHitCell, kHitSample, kHitClear, kHitCheck, kHitLeave };

enum Shape { kBox, kFilledBox, kLine };

// Names the click at (x, y): for a cell also its column and row (1-based),
// for a sample its kind. The grid's band reaches past its cells; below it
// the screen's targets answer (see BuildTargets).
void FindHit(std::span<const Target> targets, int x, int y, int& hit, int& column, int& row, int& kind) {
  hit = kHitNothing;
  if (y >= 10 && y <= 320) {
    // Division truncates toward zero, so the strip left of the first column
    // and above the first row still counts as column 1 and row 1.
    column = (x - kGridX) / kCellSize + 1;
    row = (y - kGridY) / kCellSize + 1;
    if (column >= 1 && column <= kGridColumns && row >= 1 && row <= kGridRows) hit = kHitCell;
    return;
  }
  const int at = TargetAt(targets, x, y);
  if (at < 0) return;
  const int action = targets[at].action;
  if (action >= kActionSample && action < kActionCell) {
    hit = kHitSample;
    kind = action - kActionSample;
  } else if (action >= kActionClear && action <= kActionLeave) {
    hit = kHitClear + action - kActionClear;
  }
}

void DrawSelectionBox(int kind, int colour) {
  const Kind& k = kKinds[kind - 1];
  DrawBox(k.boxX1, k.boxY1, k.boxX2, k.boxY2, colour);
}

// The target number of a kind: a leading 1 above 9, then the last digit.
void DrawTargetNumber(int kind, int count) {
  const Kind& k = kKinds[kind - 1];
  if (count > 9)
    DrawDigit(k.tensX, k.digitY, kDigitThickness, kDigitLength, kDigitColour, 1, 0);
  DrawDigit(k.lastX, k.digitY, kDigitThickness, kDigitLength, kDigitColour, count % 10, 0);
}

// A fresh screen and a fresh exercise: keys, samples, new numbers, kind 1
// selected, an empty grid.
void SetUpExercise() {
  ClearScreen();
  DrawTitleBannerShort();
  DrawLowerPanel();
  for (int k = 0; k < 3; ++k) {
    state.targetCounts[k] = 0;
    state.placedCounts[k] = 0;
  }
  for (const Key& key : kKeys) DrawRaisedFrame(key.x, kKeyY, kKeyWidth, kKeyHeight);
  DrawBackArrow(kKeys[0].iconX, kKeys[0].iconY);
  DrawEnterArrow(kKeys[1].iconX, kKeys[1].iconY);
  DrawExitIcon(kKeys[2].iconX, kKeys[2].iconY);
  const int level = state.difficultyLevel;
  // The targets the level draws from, within the settings' numbers.
  NumberRange targets;
  NarrowedRange(kTargets[std::clamp(level, 1, 3) - 1], kShownTargets, settings.placingNumbers, targets);
  for (int k = 1; k <= level; ++k) {
    PutImage(kKinds[k - 1].sampleX, kKinds[k - 1].sampleY, state.smallPicture[k - 1]);
    int count = targets.low + static_cast<int>(Random() * (targets.high - targets.low + 1));
    state.targetCounts[k - 1] = count;
    DrawTargetNumber(k, count);
  }
  DrawSelectionBox(1, kSelectedColour);
  SetPointerVisible(1);
  for (auto& column : state.itemGrid) column.fill(0);
}

// A picture of the selected kind on an empty cell; a placed picture, of
// whatever kind, goes again.
void ToggleCell(int column, int row, int selected) {
  int px = kGridX + kCellSize * (column - 1);
  int py = kGridY + kCellSize * (row - 1);
  int& cell = state.itemGrid[column - 1][row - 1];
  if (cell == 0) {
    PutImage(px, py, state.smallPicture[selected - 1]);
    cell = selected;
    state.placedCounts[selected - 1] += 1;
  } else {
    FillBox(px, py, px + kCellSize, py + kCellSize, 0);
    state.placedCounts[cell - 1] -= 1;
    cell = 0;
  }
}

void ClearGrid() {
  for (auto& column : state.itemGrid) column.fill(0);
  for (int& placed : state.placedCounts) placed = 0;
  FillBox(15, 10, 625, 315, 0);
}

// Right when every kind shown has exactly its number on the grid.
bool GridIsRight() {
  for (int k = 0; k < state.difficultyLevel; ++k) {
    if (state.placedCounts[k] != state.targetCounts[k]) return false;
  }
  return true;
}

// The placing screen's targets in reading order: the grid's cells row by row
// (each grid row a row for the scanning), the samples the level shows, then
// clear, check and leave. A cell names what it holds; a sample its number.
void BuildTargets(std::vector<Target>& targets) {
  targets.clear();
  for (int row = 1; row <= kGridRows; ++row)
    for (int column = 1; column <= kGridColumns; ++column) {
      int x = kGridX + kCellSize * (column - 1), y = kGridY + kCellSize * (row - 1);
      targets.push_back({x + 1, y + 1, x + kCellSize - 2, y + kCellSize - 2, kActionCell + kGridColumns * (row - 1) + column - 1,
                         state.itemGrid[column - 1][row - 1] != 0 ? kSpokenPicture : kSpokenSquare, 0, row});
    }
  for (int k = 1; k <= state.difficultyLevel; ++k) {
    const Kind& kind = kKinds[k - 1];
    targets.push_back({kind.boxX1 + 1, kind.boxY1, kind.boxX2 - 1, kind.boxY2, kActionSample + k, kSayNumber,
                       state.targetCounts[k - 1], 0});
  }
  constexpr int kKeyNames[] = {kSpokenClear, kSpokenCheck, kSpokenExit};
  for (int i = 0; i < 3; ++i)
    targets.push_back({kKeys[i].x, kKeyY + 1, kKeys[i].x + kKeyWidth, kKeyY + kKeyHeight - 1, kActionClear + i,
                       kKeyNames[i], 0, 0});
}

// A cell's name follows what it holds.
void NameCells(std::vector<Target>& targets) {
  for (Target& t : targets)
    if (t.action >= kActionCell) {
      int cell = t.action - kActionCell;
      t.spoken = state.itemGrid[cell % kGridColumns][cell / kGridColumns] != 0 ? kSpokenPicture : kSpokenSquare;
    }
}

}  // namespace

void DrawLowerPanel() {
  struct Step {
    Shape shape;
    int x1, y1, x2, y2, colour;
  };
  constexpr Step kSteps[] = {
      // Shape     From      To        Colour
      {kBox, 5, 330, 634, 440, 15},         // outer edge, light
      {kBox, 6, 331, 633, 439, 15},         // outer edge, light
      {kFilledBox, 7, 332, 632, 438, 0},    // inside
      {kLine, 6, 440, 634, 440, 8},         // bottom shadow
      {kLine, 7, 439, 634, 439, 8},         // bottom shadow
      {kLine, 633, 331, 633, 439, 8},       // right shadow
      {kLine, 634, 330, 634, 439, 8},       // right shadow
      {kBox, 10, 335, 629, 436, 8},         // groove, dark side
      {kBox, 11, 336, 628, 435, 8},         // groove, dark side
      {kLine, 12, 435, 629, 435, 15},       // groove, light bottom
      {kLine, 11, 436, 629, 436, 15},       // groove, light bottom
      {kLine, 629, 336, 629, 436, 15},      // groove, light right
      {kLine, 628, 337, 628, 436, 15},      // groove, light right
  };
  for (const Step& s : kSteps) {
    switch (s.shape) {
      case kBox: DrawBox(s.x1, s.y1, s.x2, s.y2, s.colour); break;
      case kFilledBox: FillBox(s.x1, s.y1, s.x2, s.y2, s.colour); break;
      case kLine: DrawLine(s.x1, s.y1, s.x2, s.y2, s.colour); break;
    }
  }
}

void RunPlacingGame() {
  for (;;) {
    SetUpExercise();
    std::vector<Target> screenTargets;
    BuildTargets(screenTargets);
    ShownTargets targets(TargetScreen{screenTargets, true, true});
    int selected = 1;
    SayNumber(state.targetCounts[0]);
    bool right = false;
    while (!right) {
      int left, middle, rightButton, x, y;
      ReadPointer(left, middle, rightButton, x, y);
      if (!left && !rightButton) continue;
      SetPointerVisible(0);
      WaitForRelease();
      if (rightButton) return;
      int hit, column = 0, row = 0, kind = 0;
      FindHit(screenTargets, x, y, hit, column, row, kind);
      if (hit == kHitLeave) return;
      if (hit == kHitSample && kind <= state.difficultyLevel) {
        // Kinds the level does not show are not there to be chosen.
        DrawSelectionBox(selected, 0);
        selected = kind;
        DrawSelectionBox(selected, kSelectedColour);
        SayNumber(state.targetCounts[kind - 1]);
      }
      if (hit == kHitClear) ClearGrid();
      if (hit == kHitCell) ToggleCell(column, row, selected);
      NameCells(screenTargets);
      if (hit == kHitCheck) {
        right = GridIsRight();
        if (right) {
          // Every kind's number, in order, as the signal starts.
          std::string numbers;
          for (int k = 0; k < state.difficultyLevel; ++k)
            numbers += (k > 0 ? ", " : "") + NumberText(state.targetCounts[k]);
          SignalCorrect(numbers);
          // The keys go, so that the go-on button stands alone.
          FillBox(360, 394, 625, 431, 0);
          WaitForGoButton(kGoButtonX, kGoButtonY);
          continue;
        }
        // A wrong grid stays as it is, to be put right.
        SignalWrong();
      }
      SetPointerVisible(1);
    }
  }
}
