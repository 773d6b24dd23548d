// The ball drop (menu entry 5): numbered balls come out of a tube one at a
// time; the child steers each one along a row of cups, one per number like a
// number line, and drops it into its own cup.
#include <algorithm>
#include <string>

#include "activities/activities.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/digits.h"
#include "toolkit/drawstring.h"
#include "toolkit/pointer.h"
#include "toolkit/presses.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/spoken_names.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

namespace {

// The numbers run from the lowest (1 at level 1, else 0) to the highest.
constexpr int kHighestNumber = 9;

// Cup i spans x 40i+117..40i+163; a ball centred at 40i+140 is over it.
constexpr int kCupStep = 40;
int BallX(int i) { return kCupStep * i + 140; }

// A ball hangs above the cups at this height and lies in its cup at the other.
constexpr int kHangY = 225;
constexpr int kCupY = 290;

// The balls: a black ring filled cyan, the digit black on a cyan cell.
constexpr int kBallRadius = 15;
constexpr int kBallColour = 3;
constexpr int kOutline = 13;
constexpr int kDigitThickness = 3;
constexpr int kDigitLength = 6;

// Animation: steps of 5 pixels, a tenth of a second apart.
constexpr int kFallStep = 5;
constexpr double kFallWait = 0.1;

// Where the current ball leaves the tube, through the hole in its floor.
constexpr int kHoleX = 180;
constexpr int kTubeY = 170;

// The go-on button after a full set, where the exit button was.
constexpr int kGoButtonX = 560;
constexpr int kGoButtonY = 370;

// What a press can hit: the ball drop's targets in reading order. Each area
// reacts strictly inside its frame, so a target's corners are one pixel in.
enum Hit { kHitNothing, kHitLeave, kHitLeft, kHitRight, kHitDrop };
constexpr Target kTargets[] = {
    // Left Top Right Bottom  Hit      Said          Number Row
    {71, 201, 109, 249, kHitLeft, kSpokenLeft, 0, 0},     // left button
    {531, 201, 569, 249, kHitRight, kSpokenRight, 0, 0},  // right button
    {251, 381, 389, 409, kHitDrop, kSpokenDrop, 0, 0},    // drop button
    {533, 386, 610, 419, kHitLeave, kSpokenExit, 0, 0},   // exit button
};

Hit FindHit(int x, int y) {
  const int hit = TargetAt(kTargets, x, y);
  return hit < 0 ? kHitNothing : static_cast<Hit>(kTargets[hit].action);
}

// A ball without its digit, centred on (x, y).
void DrawBall(int x, int y) {
  DrawCircle(x, y, kBallRadius, kOutline);
  FloodFill(x, y, kBallColour, kOutline);
}

void DrawBallDigit(int x, int y, int digit) {
  DrawDigit(x, y, kDigitThickness, kDigitLength, kOutline, digit, kBallColour);
}

// A ball lying in cup d, its digit in the middle.
void DrawBallInCup(int d) {
  DrawBall(BallX(d), kCupY);
  DrawBallDigit(BallX(d) - 6, kCupY - 10, d);
}

// Cups lowest..9, red and open at the top, each with its number below it.
void DrawCups(int lowest) {
  for (int i = lowest; i <= kHighestNumber; ++i) {
    FillBox(40 * i + 117, 270, 40 * i + 163, 313, 4);
    FillBox(40 * i + 123, 270, 40 * i + 157, 307, 0);
    // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) about a
    // literal put in front of std::to_string's result.
    std::string number(1, ' ');
    number += std::to_string(i);
    number += ' ';
    PrintAt(21, 5 * i + 17, ShownDigits(number));
  }
}

// The three steering buttons with their yellow triangles, the tube with the
// hole in its floor at the right end, and the exit button.
void DrawControls() {
  DrawRaisedFrame(250, 380, 140, 30);
  DrawLine(270, 385, 370, 385, 14);
  DrawLineTo(320, 405, 14);
  DrawLineTo(270, 385, 14);
  FloodFill(330, 390, 14, 14);

  DrawRaisedFrame(70, 200, 40, 50);
  SetPixel(100, 204, 14);
  RunDrawString("D40H20E20D20BL5P14,14");

  DrawRaisedFrame(530, 200, 40, 50);
  SetPixel(540, 204, 14);
  RunDrawString("D40E20H20D20BR5P14,14");

  struct Box {
    int x1, y1, x2, y2, colour;
  };
  constexpr Box kTube[] = {
      // From ..... To ....... Colour
      {15, 150, 200, 190, 1},  // blue outside
      {15, 155, 195, 185, 0},  // inside, open at the left edge
      {165, 180, 195, 190, 0},  // hole in the floor at the right end
  };
  for (const Box& box : kTube) FillBox(box.x1, box.y1, box.x2, box.y2, box.colour);

  DrawRaisedFrame(532, 385, 79, 35);
  DrawExitIcon(580, 390);
}

// Takes a digit at random from the pool and removes it.
int TakeFromPool(std::string& pool) {
  int k = static_cast<int>(Random() * static_cast<int>(pool.size())) + 1;
  int digit = pool[k - 1] - '0';
  pool.erase(k - 1, 1);
  return digit;
}

// The balls still waiting in the tube, at most three, from its right end.
void DrawWaitingBalls(int waiting) {
  constexpr int kWaitingX[] = {140, 100, 60};
  FillBox(15, 155, 195, 185, 0);
  for (int i = 0; i < std::min(waiting, 3); ++i) DrawBall(kWaitingX[i], kTubeY);
}

// Moves a ball down from y1 to y2 at x, erasing it behind itself. Taps on
// the steering buttons while it falls are kept and steer the ball that
// hangs next, one step each.
void LetBallFall(int x, int y1, int y2) {
  PressBox steering[2];
  int n = 0;
  for (const Target& t : kTargets)
    if (t.action == kHitLeft || t.action == kHitRight) steering[n++] = {t.x1, t.y1, t.x2, t.y2};
  StartKeepingPresses(steering);
  for (int y = y1; y <= y2; y += kFallStep) {
    FillBox(x - 15, y - 20, x + 15, y + 10, 0);
    DrawBall(x, y);
    WaitSeconds(kFallWait);
  }
  StopKeepingPresses();
}

// Draws the screen of a new set and returns its pool of digits still to drop;
// at levels 1 and 2 some cups are filled first.
std::string SetUpSet(int& lowest) {
  DrawTitleBanner();
  int level = state.difficultyLevel;
  lowest = level == 1 ? 1 : 0;
  state.largestCount = kHighestNumber;
  std::string pool = level == 1 ? "123456789" : "0123456789";
  // How many balls the set drops (4, 7 and all 10 unless the settings say otherwise).
  int keep = std::min(settings.balldropBalls[std::clamp(level, 1, 3)], static_cast<int>(pool.size()));

  DrawCups(lowest);
  // Above level 1 only the end cups keep their labels.
  if (level != 1) FillBox(160, 315, 480, 335, 0);
  DrawControls();

  while (static_cast<int>(pool.size()) > keep) {
    SeedRandom(Clock());
    DrawBallInCup(TakeFromPool(pool));
  }
  return pool;
}

// One ball out of the tube, steered and dropped; false when the child leaves.
bool PlayBall(std::string& pool, int lowest) {
  int d = TakeFromPool(pool);
  DrawWaitingBalls(static_cast<int>(pool.size()));
  LetBallFall(kHoleX, 175, kHangY);
  // Straight out of the tube the digit sits one pixel further right than
  // after a move.
  DrawBallDigit(kHoleX - 6, kHangY - 10, d);
  SayNumber(d);
  int p = 1;

  for (;;) {
    int left, right, x, y;
    WaitForClick(left, right, x, y);
    if (right) return false;

    Hit hit = FindHit(x, y);
    if (hit == kHitLeave) return false;
    int step = 0;
    if (hit == kHitLeft && lowest < p) step = -1;
    if (hit == kHitRight && p < state.largestCount) step = 1;
    if (step != 0) {
      FillBox(BallX(p) - 15, kHangY - 15, BallX(p) + 15, kHangY + 15, 0);
      p += step;
      DrawBall(BallX(p), kHangY);
      DrawBallDigit(BallX(p) - 7, kHangY - 10, d);
    }
    if (hit == kHitDrop) {
      if (d == p) break;
      SignalWrong();
    }
  }

  SignalCorrect();
  LetBallFall(BallX(d), kHangY, kCupY);
  DrawBallDigit(BallX(d) - 6, kCupY - 10, d);
  return true;
}

}  // namespace

void RunBallDrop() {
  ShownTargets targets(TargetScreen{kTargets, true, true});
  for (;;) {
    int lowest = 0;
    std::string pool = SetUpSet(lowest);
    while (!pool.empty())
      if (!PlayBall(pool, lowest)) return;
    // The go-on button takes the exit button's place.
    FillBox(530, 380, 620, 430, 0);
    WaitForGoButton(kGoButtonX, kGoButtonY);
  }
}
