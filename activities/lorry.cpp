// The tens and ones lorry (menu entry 4): the child builds the number shown
// from tens and ones dropped into a lorry bed, then checks it. Sections:
// layout, scene, carriers and balls, exercise, hit test, adding, adding with
// taps kept, the activity.
#include "activities/lorry.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "activities/activities.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/drawstring.h"
#include "toolkit/pointer.h"
#include "toolkit/presses.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/spoken_names.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

namespace {

// --- Layout -------------------------------------------------------------------

// Carrier origins: the ten-carrier on the left, the one-carrier beside it.
constexpr int kTenCarrierX = 150;
constexpr int kOneCarrierX = 250;
constexpr int kCarrierY = 80;

// The bed's inside, open at the top; emptying fills it with colour 0.
constexpr int kBedLeft = 84;
constexpr int kBedTop = 214;
constexpr int kBedRight = 386;
constexpr int kBedBottom = 366;

// A one rolls sideways at this height, on the bed's top edge.
constexpr int kRollY = 200;

// Animation step waits in seconds: a one moves faster than the heavier ten.
constexpr double kOneStepWait = 0.05;
constexpr double kTenStepWait = 0.07;

// Hit test results.
constexpr int kChoiceNothing = 0;
constexpr int kChoiceOne = 1;
constexpr int kChoiceTen = 2;
constexpr int kChoiceCheck = 13;
constexpr int kChoiceEmpty = 14;
constexpr int kChoiceLeave = 27;

// The three buttons on the right, one above the other.
constexpr int kButtonLeft = 542;
constexpr int kButtonWidth = 79;
constexpr int kButtonHeight = 35;

// The go-on button after a right answer, where the check button was.
constexpr int kGoOnX = 570;
constexpr int kGoOnY = 370;

// --- Scene ---------------------------------------------------------------------

// One drawing operation of a figure. Coordinates are added to the figure's
// origin; the lorry's origin is (0, 0), so its rows read as screen pixels.
enum class Op {
  kFillBox,      // box (x1, y1)-(x2, y2) filled with colour
  kDrawBox,      // box outline (x1, y1)-(x2, y2) in colour
  kFloodFill,    // from (x1, y1) with colour up to border
  kFigure,       // pen at (x1, y1) in colour, then the figure string
  kWheel,        // wheel centred (x1, y1)
  kRaisedFrame,  // raised frame at (x1, y1), x2 wide and y2 high
};

struct Step {
  Op op;
  int x1, y1, x2, y2;
  int colour;
  int border;
  const char* figure;
};

// The lorry, in drawing order. The bed's inside reaches one row above its
// walls, so the top wall is painted over and the bed is open at the top.
constexpr Step kLorry[] = {
    // Op           x1   y1   x2   y2  colour border figure
    {Op::kFillBox, 80, 215, 390, 370, 13, 0, nullptr},    // bed walls
    {Op::kFillBox, 84, 214, 386, 366, 0, 0, nullptr},     // bed inside
    {Op::kDrawBox, 100, 375, 500, 385, 14, 0, nullptr},   // chassis outline
    {Op::kFloodFill, 110, 378, 0, 0, 6, 14, nullptr},     // chassis inside
    {Op::kFillBox, 120, 370, 130, 375, 13, 0, nullptr},   // bed support, back
    {Op::kFillBox, 220, 370, 230, 375, 13, 0, nullptr},   // bed support, middle
    {Op::kFillBox, 320, 370, 330, 375, 13, 0, nullptr},   // bed support, front
    {Op::kFigure, 400, 375, 0, 0, 14, 0, "U120R70D60F15R15D45L100BR10BU10P6,14"},  // cab
    {Op::kFillBox, 395, 251, 475, 255, 4, 0, nullptr},    // cab roof
    {Op::kFigure, 490, 330, 0, 0, 13, 0, "U5L4U3E6F6D3L4D5L4BR2BU4P4,13"},  // bonnet mark
    {Op::kWheel, 160, 405, 0, 0, 0, 0, nullptr},          // back wheel
    {Op::kWheel, 260, 405, 0, 0, 0, 0, nullptr},          // middle wheel
    {Op::kWheel, 460, 405, 0, 0, 0, 0, nullptr},          // front wheel
    {Op::kFillBox, 410, 270, 460, 315, 0, 0, nullptr},    // cab window
    {Op::kDrawBox, 410, 270, 460, 315, 14, 0, nullptr},   // cab window frame
    {Op::kDrawBox, 405, 265, 465, 365, 13, 0, nullptr},   // door
    {Op::kFillBox, 470, 338, 490, 342, 2, 0, nullptr},    // grille bar 1
    {Op::kFillBox, 470, 346, 490, 350, 2, 0, nullptr},    // grille bar 2
    {Op::kFillBox, 470, 354, 490, 358, 2, 0, nullptr},    // grille bar 3
    {Op::kFillBox, 470, 362, 490, 366, 2, 0, nullptr},    // grille bar 4
};

// A carrier without its ball, around its origin: a head to click, arms down
// to the origin's level and legs slanting inwards below them.
constexpr Step kCarrier[] = {
    // Op              x1   y1   x2   y2  colour border figure
    {Op::kRaisedFrame, -28, -57, 57, 30, 0, 0, nullptr},              // head
    {Op::kFigure, -15, -50, 0, 0, 13, 0, "R30G15H15R10BD4P14,13"},    // face
    {Op::kFillBox, -40, -60, -33, 30, 5, 0, nullptr},                 // left arm
    {Op::kFillBox, 33, -60, 40, 30, 5, 0, nullptr},                   // right arm
};

// The slanting legs start at the foot of the arms; run once more in colour 0
// they erase themselves.
constexpr int kLegTopY = 30;
constexpr int kLegOuterX = 40;
const char* const kLeftLeg = "F25R8H25L8BR3BD2P";
const char* const kRightLeg = "G25L8E25R8BL3BD2P";

// Straight legs while a ball drops out, and the box that clears them again.
constexpr int kLegInnerX = 33;
constexpr int kLegBottomY = 65;

// The wheel's rings from the outside in: tyre, rim, hub.
constexpr int kWheelRings[][2] = {
    // Radius fill
    {25, 8},   // tyre
    {15, 1},   // rim
    {8, 13},   // hub
};

void RunSteps(const Step* steps, int count, int ox, int oy) {
  for (int i = 0; i < count; ++i) {
    const Step& s = steps[i];
    int x1 = ox + s.x1, y1 = oy + s.y1;
    switch (s.op) {
      case Op::kFillBox:
        FillBox(x1, y1, ox + s.x2, oy + s.y2, s.colour);
        break;
      case Op::kDrawBox:
        DrawBox(x1, y1, ox + s.x2, oy + s.y2, s.colour);
        break;
      case Op::kFloodFill:
        FloodFill(x1, y1, s.colour, s.border);
        break;
      case Op::kFigure:
        SetPixel(x1, y1, s.colour);
        RunDrawString(s.figure);
        break;
      case Op::kWheel:
        for (const auto& ring : kWheelRings) {
          DrawCircle(x1, y1, ring[0], 13);
          FloodFill(x1, y1, ring[1], 13);
        }
        break;
      case Op::kRaisedFrame:
        DrawRaisedFrame(x1, y1, s.x2, s.y2);
        break;
    }
  }
}

// --- Carriers and balls -----------------------------------------------------------

// A ball: a black circle filled red from its centre.
void DrawBall(int x, int y, int radius) {
  DrawCircle(x, y, radius, 13);
  FloodFill(x, y, 4, 13);
}

// The slanting legs of the carrier at (ox, oy), in colour 9 or, to erase them, 0.
void DrawCarrierLegs(int ox, int oy, int colour) {
  std::string fill = std::to_string(colour) + "," + std::to_string(colour);
  SetPixel(ox - kLegOuterX, oy + kLegTopY, colour);
  RunDrawString(kLeftLeg + fill);
  SetPixel(ox + kLegOuterX, oy + kLegTopY, colour);
  RunDrawString(kRightLeg + fill);
}

// Straight legs leave the gap between them free for the falling ball.
void StraightenCarrierLegs(int ox, int oy) {
  FillBox(ox - kLegOuterX, oy + kLegTopY, ox - kLegInnerX, oy + kLegBottomY, 9);
  FillBox(ox + kLegInnerX, oy + kLegTopY, ox + kLegOuterX, oy + kLegBottomY, 9);
}

void DrawTenCarrierBall(int ox, int oy) {
  DrawBall(ox, oy + 15, 30);
  DrawDigit(ox - 24, oy, 4, 8, 15, 1, 4);
  DrawDigit(ox, oy, 4, 8, 15, 0, 4);
}

void DrawOneCarrierBall(int ox, int oy) {
  DrawBall(ox, oy + 35, 15);
  DrawDigit(ox - 8, oy + 26, 2, 5, 15, 1, 4);
}

void DrawCarrier(int ox, int oy) {
  RunSteps(kCarrier, static_cast<int>(std::size(kCarrier)), ox, oy);
  DrawCarrierLegs(ox, oy, 9);
}

// After its ball has gone, the carrier gets its slanting legs and a new ball.
void RefillCarrier(int ox, int oy, bool ten) {
  FillBox(ox - kLegOuterX, oy + kLegTopY, ox + kLegOuterX, oy + kLegBottomY, 0);
  DrawCarrierLegs(ox, oy, 9);
  if (ten) {
    DrawTenCarrierBall(ox, oy);
  } else {
    DrawOneCarrierBall(ox, oy);
  }
}

void DrawLorryScene() {
  DrawTitleBanner();
  RunSteps(kLorry, static_cast<int>(std::size(kLorry)), 0, 0);
  DrawCarrier(kTenCarrierX, kCarrierY);
  DrawTenCarrierBall(kTenCarrierX, kCarrierY);
  DrawCarrier(kOneCarrierX, kCarrierY);
  DrawOneCarrierBall(kOneCarrierX, kCarrierY);
}

// --- Exercise ---------------------------------------------------------------------

void DrawLorryButtons() {
  for (int i = 1; i <= 3; ++i) DrawRaisedFrame(kButtonLeft, 235 + 50 * i, kButtonWidth, kButtonHeight);
  DrawBackArrow(600, 308);
  DrawEnterArrow(584, 340);
  DrawExitIcon(590, 390);
}

// A new target for the difficulty level, read afresh for every exercise,
// within the settings' numbers: 1..9, 4..19 and 10..49 by level.
void ChooseLorryTarget(int& target) {
  constexpr NumberRange kTargets[3] = {{1, 9}, {4, 19}, {10, 49}};
  // Every level's lorry holds any number from 1 to 49.
  constexpr NumberRange kShownTargets = {1, 49};
  NumberRange targets;
  NarrowedRange(kTargets[std::clamp(state.difficultyLevel, 1, 3) - 1], kShownTargets, settings.lorryNumbers, targets);
  SeedRandom(Clock());
  double r = Random();
  target = static_cast<int>(r * (targets.high - targets.low + 1)) + targets.low;
}

void StartLorryExercise(int& target, int& count) {
  DrawLorryButtons();
  ChooseLorryTarget(target);
  ShowLorryTarget(target);
  SayNumber(target);
  count = 0;
}

void EmptyLorryBed(int& count) {
  count = 0;
  FillBox(kBedLeft, kBedTop, kBedRight, kBedBottom, 0);
}

// --- Hit test -----------------------------------------------------------------------

// The lorry's targets: what a left click does where it lands (bounds
// included). The check and leave buttons react only in their upper 26 rows.
constexpr Target kTargets[] = {
    // Left top right bottom  Choice        Said         Number Row
    {122, 23, 179, 53, kChoiceTen, kSayNumber, 10, 0},        // ten-carrier's head
    {222, 23, 279, 53, kChoiceOne, kSayNumber, 1, 0},         // one-carrier's head
    {543, 285, 620, 320, kChoiceEmpty, kSpokenClear, 0, 0},   // empty button
    {543, 335, 620, 360, kChoiceCheck, kSpokenCheck, 0, 0},   // check button
    {543, 385, 620, 410, kChoiceLeave, kSpokenExit, 0, 0},    // leave button
};

void LorryChoiceAt(int right, int x, int y, int& choice) {
  choice = kChoiceNothing;
  if (right) {
    choice = kChoiceLeave;
    return;
  }
  const int hit = TargetAt(kTargets, x, y);
  if (hit >= 0) choice = kTargets[hit].action;
}

// Waits for a click that does something; the pointer shows only while waiting.
void WaitForLorryChoice(int& choice) {
  do {
    int left, right, x, y;
    WaitForClick(left, right, x, y);
    LorryChoiceAt(right, x, y, choice);
  } while (choice == kChoiceNothing);
}

// --- Adding a one -------------------------------------------------------------------
// Every step erases the box the ball leaves and draws the ball one step on.

void AddOne(int& count) {
  DrawCarrierLegs(kOneCarrierX, kCarrierY, 0);
  StraightenCarrierLegs(kOneCarrierX, kCarrierY);
  // Out of the carrier, down to the bed's top edge.
  for (int y = 110; y <= kRollY; y += 10) {
    FillBox(kOneCarrierX - 15, y - 25, kOneCarrierX + 15, y + 5, 0);
    DrawBall(kOneCarrierX, y, 15);
    WaitSeconds(kOneStepWait);
  }
  // Sideways above its grid place.
  int tx, ty;
  LorryBallPlace(count, tx, ty);
  int step = tx < kOneCarrierX ? -10 : 10;
  for (int x = kOneCarrierX; step < 0 ? x >= tx : x <= tx; x += step) {
    FillBox(x - step - 15, kRollY - 15, x - step + 15, kRollY + 15, 0);
    DrawBall(x, kRollY, 15);
    WaitSeconds(kOneStepWait);
  }
  // Down onto it; a place above the roll height gets no drop steps.
  for (int y = kRollY; y <= ty; y += 10) {
    FillBox(tx - 15, y - 25, tx + 15, y + 5, 0);
    DrawBall(tx, y, 15);
    WaitSeconds(kOneStepWait);
  }
  ++count;
  RefillCarrier(kOneCarrierX, kCarrierY, false);
}

// --- Adding a ten -------------------------------------------------------------------

void AddTen(int& count) {
  DrawCarrierLegs(kTenCarrierX, kCarrierY, 0);
  StraightenCarrierLegs(kTenCarrierX, kCarrierY);
  // The big ball falls to 80 pixels above the row it starts to fill; once
  // that lies above its start (60 balls or more) it does not fall at all.
  int by = 270 - 30 * (count / 10);
  for (int y = 100; y <= by; y += 10) {
    FillBox(kTenCarrierX - 30, y - 40, kTenCarrierX + 30, y + 20, 0);
    DrawBall(kTenCarrierX, y, 30);
    WaitSeconds(kTenStepWait);
  }
  // It turns into ten small balls on the next ten places, shrinking by three
  // pixels of radius per ball.
  for (int i = 1; i <= 10; ++i) {
    int x, y;
    LorryBallPlace(count, x, y);
    DrawBall(x, y, 15);
    ++count;
    int r = 3 * (11 - i);
    DrawCircle(kTenCarrierX, by, r, 0);
    DrawCircle(kTenCarrierX, by, r - 1, 0);
    DrawCircle(kTenCarrierX, by, r - 2, 0);
    WaitSeconds(kTenStepWait);
  }
  FillBox(kTenCarrierX - 30, by - 30, kTenCarrierX + 30, by + 30, 0);
  RefillCarrier(kTenCarrierX, kCarrierY, true);
}

// --- Adding with taps kept ---------------------------------------------------------

// A ball from the head clicked (kChoiceOne or kChoiceTen); choices of
// either head while it goes are kept and each adds its ball after it.
void AddFromHead(int choice, int& count) {
  PressBox heads[2];
  int n = 0;
  for (const Target& t : kTargets)
    if (t.action == kChoiceOne || t.action == kChoiceTen) heads[n++] = {t.x1, t.y1, t.x2, t.y2};
  StartKeepingPresses(heads);
  if (choice == kChoiceOne) {
    AddOne(count);
  } else {
    AddTen(count);
  }
  StopKeepingPresses();
}

}  // namespace

// --- The activity -----------------------------------------------------------------------

void LorryBallPlace(int n, int& x, int& y) {
  x = 100 + 30 * (n % 10);
  y = 350 - 30 * (n / 10);
}

void ShowLorryTarget(int target) {
  DrawSunkenFrame(440, 55, 150, 100);
  DrawDigit(520, 70, 10, 20, 12, target % 10, 0);
  if (target > 9) {
    DrawDigit(470, 70, 10, 20, 12, target / 10, 0);
  } else {
    // A tens digit of the exercise before must not stay.
    FillBox(470, 70, 510, 140, 0);
  }
}

void RunLorryGame() {
  DrawLorryScene();
  ShownTargets targets(TargetScreen{kTargets, true, true});
  int target = 0, count = 0;
  StartLorryExercise(target, count);
  for (;;) {
    int choice = kChoiceNothing;
    WaitForLorryChoice(choice);
    switch (choice) {
      case kChoiceLeave:
        return;
      case kChoiceOne:
      case kChoiceTen:
        AddFromHead(choice, count);
        break;
      case kChoiceEmpty:
        EmptyLorryBed(count);
        break;
      case kChoiceCheck:
        if (count == target) {
          SignalCorrect(NumberText(target));
          // The go-on button takes the buttons' place until the child goes on.
          FillBox(539, 280, 622, 425, 0);
          WaitForGoButton(kGoOnX, kGoOnY);
          FillBox(540, 280, 622, 420, 0);
          EmptyLorryBed(count);
          StartLorryExercise(target, count);
        } else {
          // Too many balls is as wrong as too few; the balls stay.
          SignalWrong();
        }
        break;
    }
  }
}
