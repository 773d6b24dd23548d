// The tens and ones lorry, played through scripted clicks: building targets
// from tens and ones, checking, emptying, leaving, the hit areas, the pace of
// the animations and what the balls leave behind on the screen.
#include <cmath>
#include <vector>

#include "activities/activities.h"
#include "activities/lorry.h"
#include "test_support.h"

namespace {

constexpr double kNoon = 12 * 3600.0;

struct Click {
  int x, y;
  int buttons = platform::kButtonLeft;
};

// Where a child clicks.
const Click kTen{150, 38};     // the ten-carrier's head
const Click kOne{250, 38};     // the one-carrier's head
const Click kEmpty{580, 300};  // the empty button
const Click kCheck{580, 345};  // the check button
const Click kLeave{580, 395};  // the leave button
const Click kGoOn{570, 370};   // the go-on button after a right answer
const Click kNothing{300, 160};

std::vector<Click> Times(int n, Click c) { return std::vector<Click>(n, c); }

std::vector<Click> Then(std::vector<Click> a, const std::vector<Click>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Plays the lorry from a fresh machine with these clicks, until it returns
// (true) or waits for more input than the script has.
bool Play(const std::vector<Click>& clicks, int level = 3, double clockStart = kNoon) {
  FreshScreen(clockStart);
  state.difficultyLevel = level;
  for (const Click& c : clicks) headless::QueueClick(c.x, c.y, c.buttons);
  return RunScript(RunLorryGame);
}

std::vector<int> Screen() {
  std::vector<int> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(headless::Pixel(x, y));
  return pixels;
}

// A large segment digit of the target panel read off the screen, -1 if blank.
int ReadBigDigit(int x, int y) {
  // One sample point per segment, clear of the 1's flag and the 7's bar:
  // top, upper right, lower right, bottom, lower left, upper left, middle.
  const int kSamples[7][2] = {{15, 5}, {35, 20}, {35, 50}, {20, 65}, {5, 50}, {5, 20}, {15, 35}};
  const int kDigits[10] = {0b1111110, 0b0110000, 0b1101101, 0b1111001, 0b0110011,
                           0b1011011, 0b1011111, 0b1110000, 0b1111111, 0b1111011};
  int lit = 0;
  for (const auto& s : kSamples) lit = lit << 1 | (headless::Pixel(x + s[0], y + s[1]) == 12);
  if (lit == 0) return -1;
  for (int d = 0; d < 10; ++d)
    if (kDigits[d] == lit) return d;
  return -2;
}

int ReadTarget() {
  int tens = ReadBigDigit(470, 70), ones = ReadBigDigit(520, 70);
  return (tens < 0 ? 0 : tens) * 10 + ones;
}

// A clock start at which the first exercise of the level asks for wanted.
double ClockStartFor(int level, int wanted) {
  for (int i = 0; i < 1000; ++i) {
    double start = kNoon + i;
    Play({}, level, start);
    if (ReadTarget() == wanted) return start;
  }
  ADD_FAILURE() << "no clock start gives target " << wanted << " at level " << level;
  return kNoon;
}

int CentreColour(int n) {
  int x, y;
  LorryBallPlace(n, x, y);
  return headless::Pixel(x, y);
}

// The first count places of the bed hold a ball, the rest of the bed is empty.
void ExpectBallsInBed(int count) {
  for (int n = 0; n < 50; ++n) EXPECT_EQ(n < count ? 4 : 0, CentreColour(n)) << "place " << n;
}

// Every pixel outside the discs of the first count grid places is as before.
void ExpectOnlyBallPlacesChanged(const std::vector<int>& before, int count) {
  std::vector<bool> ball(640 * 480, false);
  for (int n = 0; n < count; ++n) {
    int cx, cy;
    LorryBallPlace(n, cx, cy);
    for (int y = std::max(cy - 15, 0); y <= std::min(cy + 15, 479); ++y)
      for (int x = cx - 15; x <= cx + 15; ++x)
        if (std::hypot(x - cx, y - cy) <= 15.5) ball[y * 640 + x] = true;
  }
  std::vector<int> after = Screen();
  int stray = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < 640 * 480; ++i)
    if (!ball[i] && after[i] != before[i]) {
      if (stray++ == 0) firstX = i % 640, firstY = i / 640;
    }
  EXPECT_EQ(0, stray) << "first at " << firstX << "," << firstY;
}

// The screen is the scene with balls drawn on the first count places and
// nothing else: no trace of the balls' trips, no damage to their neighbours.
void ExpectSceneWithBalls(int count) {
  std::vector<int> after = Screen();
  Play({});
  for (int n = 0; n < count; ++n) {
    int x, y;
    LorryBallPlace(n, x, y);
    DrawCircle(x, y, 15, 13);
    FloodFill(x, y, 4, 13);
  }
  std::vector<int> expected = Screen();
  for (int i = 0; i < 640 * 480; ++i)
    if (after[i] != expected[i]) {
      ADD_FAILURE() << "first difference at " << i % 640 << "," << i / 640;
      return;
    }
}


}  // namespace

TEST(Lorry, SceneStandsWithItsFillsInPlace) {
  Play({});
  SaveShot("lorry-scene");
  struct Probe {
    int x, y, colour;
  };
  const Probe kProbes[] = {
      // Point ... colour
      {82, 300, 13},   // bed's left wall
      {388, 300, 13},  // bed's right wall
      {200, 368, 13},  // bed's floor
      {82, 214, 0},    // no top wall: open above the walls
      {200, 300, 0},   // bed inside
      {300, 380, 6},   // chassis
      {420, 340, 6},   // cab below the window
      {430, 253, 4},   // cab roof
      {492, 325, 4},   // mark on the bonnet
      {160, 385, 8},   // tyre, over the chassis
      {160, 395, 1},   // rim
      {460, 405, 13},  // hub
      {435, 290, 0},   // cab window
      {480, 340, 2},   // grille bar
      {150, 35, 14},   // ten-carrier's face
      {113, 60, 5},    // ten-carrier's left arm
      {119, 115, 9},   // ten-carrier's left leg
      {140, 75, 4},    // ten-carrier's ball
      {250, 126, 4},   // one-carrier's ball
      {272, 124, 9},   // one-carrier's right leg
      {300, 160, 0},   // play area between carriers and bed
      {560, 200, 0},   // play area below the target panel
  };
  for (const Probe& p : kProbes) EXPECT_EQ(p.colour, headless::Pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST(Lorry, TargetPanelBlanksTheTensPlaceForOneDigit) {
  FreshScreen();
  ShowLorryTarget(47);
  EXPECT_EQ(47, ReadTarget());
  SaveShot("lorry-target-47");
  ShowLorryTarget(5);
  EXPECT_EQ(5, ReadTarget());
  for (int y = 70; y <= 140; ++y)
    for (int x = 470; x <= 510; ++x) ASSERT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
}

TEST(Lorry, TargetsFollowTheLevel) {
  struct Case {
    int level, low, high;
  };
  // Level low high
  const Case kCases[] = {{1, 1, 9}, {2, 4, 19}, {3, 10, 49}, {7, 10, 49}};
  for (const Case& c : kCases)
    for (int i = 0; i < 15; ++i) {
      Play({}, c.level, kNoon + 17 * i);
      int target = ReadTarget();
      EXPECT_GE(target, c.low) << "level " << c.level;
      EXPECT_LE(target, c.high) << "level " << c.level;
    }
}

TEST(Lorry, TenMadeWithOneTenOrTenOnesIsRight) {
  double start = ClockStartFor(2, 10);
  for (const std::vector<Click>& build : {Times(1, kTen), Times(10, kOne)}) {
    SCOPED_TRACE(build.size() == 1 ? "one ten" : "ten ones");
    EXPECT_FALSE(Play(build, 2, start));
    ExpectBallsInBed(10);

    // Right: the green signal, the buttons give way to the go-on button.
    EXPECT_FALSE(Play(Then(build, {kCheck}), 2, start));
    EXPECT_GT(ToneCount(3000), 0);
    EXPECT_EQ(0, ToneCount(100));
    EXPECT_EQ(0, headless::Pixel(543, 300));  // empty button's frame
    EXPECT_EQ(0, headless::Pixel(590, 303));  // its arrow
    EXPECT_EQ(15, headless::Pixel(551, 349)); // go-on button's frame
    EXPECT_EQ(10, headless::Pixel(558, 370)); // its ring
    ExpectBallsInBed(10);

    // Going on: an empty bed, the buttons back and a new target.
    EXPECT_FALSE(Play(Then(build, {kCheck, kGoOn}), 2, start));
    ExpectBallsInBed(0);
    EXPECT_EQ(15, headless::Pixel(543, 300));
    EXPECT_EQ(11, headless::Pixel(590, 303));
    int next = ReadTarget();
    EXPECT_GE(next, 4);
    EXPECT_LE(next, 19);
  }
}

TEST(Lorry, MoreThanTheTargetIsWrongAndTheBallsStay) {
  double start = ClockStartFor(1, 3);
  EXPECT_FALSE(Play(Then(Times(4, kOne), {kCheck}), 1, start));
  EXPECT_GT(ToneCount(100), 0);
  EXPECT_EQ(0, ToneCount(3000));
  ExpectBallsInBed(4);
  EXPECT_EQ(3, ReadTarget());
  EXPECT_EQ(15, headless::Pixel(543, 300));

  // After emptying, the same target built right passes.
  headless::ClearSounds();
  EXPECT_FALSE(Play(Then(Times(4, kOne), Then({kCheck, kEmpty}, Then(Times(3, kOne), {kCheck}))), 1, start));
  EXPECT_GT(ToneCount(3000), 0);
}

TEST(Lorry, BallsLandOnTheirPlacesAndLeaveNothingElseBehind) {
  struct Case {
    const char* name;
    std::vector<Click> clicks;
    int count;
  };
  const Case kCases[] = {
      {"a one rolls left to place 0", {kOne}, 1},
      {"ones fill a row, past the column under the carrier", Times(7, kOne), 7},
      {"a ten continues a part-filled row", Then(Times(3, kOne), {kTen}), 13},
      {"ones after a ten start the next row", Then({kTen}, Times(2, kOne)), 12},
      {"five tens fill the bed", Times(5, kTen), 50},
      {"emptying clears the bed", Then(Times(2, kTen), Then({kEmpty}, Times(2, kOne))), 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Play(c.clicks));
    ExpectBallsInBed(c.count);
    ExpectSceneWithBalls(c.count);
  }
  Play(Then(Times(3, kTen), Times(4, kOne)));
  SaveShot("lorry-34-balls");
}

TEST(Lorry, PastSixtyBallsTheRowsGoOnUpwardsWithoutStrayPixels) {
  Play({});
  const std::vector<int> scene = Screen();
  // Six tens fill the bed and the row on its top edge; a one then ends its
  // trip on that row, and a ten, starting without a fall, goes on upwards
  // over the carriers.
  EXPECT_FALSE(Play(Then(Times(6, kTen), {kOne, kTen})));
  SaveShot("lorry-71-balls");
  ExpectOnlyBallPlacesChanged(scene, 71);
  for (int n = 61; n <= 70; ++n) EXPECT_EQ(4, CentreColour(n)) << "place " << n;

  // Far past the top of the screen the balls are clipped; nothing lands
  // beside the bed's columns and the game still answers.
  EXPECT_TRUE(Play(Then(Times(14, kTen), {kOne, kLeave})));
  std::vector<int> after = Screen();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 85 || x > 385) {
        ASSERT_EQ(scene[y * 640 + x], after[y * 640 + x]) << x << "," << y;
      }
}

TEST(Lorry, ClicksBesideTheHitAreasDoNothing) {
  Play({});
  const std::vector<int> scene = Screen();
  const Click kMisses[] = {
      {113, 60},   // ten-carrier's arm
      {150, 95},   // ten-carrier's ball
      {119, 115},  // ten-carrier's leg
      {286, 60},   // one-carrier's arm
      {250, 115},  // one-carrier's ball
      {272, 124},  // one-carrier's leg
      {121, 38},   // just left of the ten-carrier's head
      {150, 54},   // just below it
      {280, 38},   // just right of the one-carrier's head
      {250, 22},   // just above it
      {580, 321},  // just below the empty button
      {580, 361},  // check button, lower rows
      {542, 345},  // just left of the check button
      {580, 370},
      {580, 411},  // leave button, lower rows
      {621, 395},  // just right of the leave button
      {580, 420},
  };
  for (const Click& c : kMisses) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_FALSE(Play({c}));
    EXPECT_TRUE(headless::Sounds().empty());
    EXPECT_EQ(scene, Screen());
  }
}

TEST(Lorry, HitAreasReachTheirCorners) {
  // Each click comes after a one has landed; at level 3 one ball is wrong.
  struct Case {
    Click click;
    int balls;
    bool wrong, left;
  };
  const Case kCases[] = {
      // Click ...... balls wrong left
      {{122, 23}, 11, false, false},  // ten-carrier's head
      {{179, 53}, 11, false, false},
      {{222, 23}, 2, false, false},   // one-carrier's head
      {{279, 53}, 2, false, false},
      {{543, 285}, 0, false, false},  // empty button
      {{620, 320}, 0, false, false},
      {{543, 335}, 1, true, false},   // check button
      {{620, 360}, 1, true, false},
      {{543, 385}, 1, false, true},   // leave button
      {{620, 410}, 1, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
    EXPECT_EQ(c.left, Play({kOne, c.click}));
    ExpectBallsInBed(c.balls);
    EXPECT_EQ(c.wrong, ToneCount(100) > 0);
  }
}

TEST(Lorry, RightButtonOrBothButtonsLeaveAnywhere) {
  const int kBoth = platform::kButtonLeft | platform::kButtonRight;
  const std::vector<Click> kLeaves[] = {
      {{300, 160, platform::kButtonRight}},
      {{580, 345, platform::kButtonRight}},  // even on the check button
      {{250, 38, kBoth}},                    // even on a carrier's head
      {kLeave},
      // After wrong checks, with balls in the bed.
      {kOne, kCheck, kOne, kCheck, {100, 300, platform::kButtonRight}},
  };
  for (const std::vector<Click>& clicks : kLeaves) {
    EXPECT_TRUE(Play(clicks));
    EXPECT_FALSE(platform::MouseIsShown());
  }
  // The next visit starts afresh, with an empty bed.
  EXPECT_TRUE(Play({kOne, kOne, kLeave}));
  EXPECT_FALSE(RunScript(RunLorryGame));
  ExpectBallsInBed(0);
}

TEST(Lorry, AnimationsStepAtTheirPace) {
  struct Case {
    const char* name;
    std::vector<Click> before;
    Click click;
    int steps;
    double wait;
  };
  const Case kCases[] = {
      // 10 fall steps, 16 sideways to x 100, 16 down to y 350.
      {"a one into an empty bed", {}, kOne, 42, 0.05},
      // 10 fall, a single sideways step to x 250, 16 down.
      {"a one under its carrier", Times(5, kOne), kOne, 27, 0.05},
      // 10 fall, 13 sideways to x 370, 13 down to y 320.
      {"a one at the far end of the second row", Times(19, kOne), kOne, 36, 0.05},
      // 18 fall steps from y 100 to 270, 10 for the split.
      {"a ten into an empty bed", {}, kTen, 28, 0.07},
      // Above 60 balls: no fall, only the split.
      {"a ten over a full bed", Times(6, kTen), kTen, 10, 0.07},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Play(Then(c.before, {kNothing}));
    double idle = headless::Now();
    Play(Then(c.before, {c.click}));
    double taken = headless::Now() - idle;
    EXPECT_GE(taken, c.steps * c.wait);
    EXPECT_LE(taken, c.steps * (c.wait + 0.003));
  }
}

TEST(Lorry, TargetsStayWithinTheSettingsNumbersAtEveryLevel) {
  struct Case {
    NumberRange numbers;
    int level, low, high;
  };
  const Case kCases[] = {
      // Setting   Level  Targets
      {{10, 19}, 1, 10, 19},  // apart from level 1's: the setting's own
      {{10, 19}, 2, 10, 19},
      {{10, 19}, 3, 10, 19},
      {{1, 5}, 3, 1, 5},
      {{4, 6}, 2, 4, 6},
      {{7, 30}, 1, 7, 9},     // narrowed to level 1's
  };
  for (const Case& c : kCases) {
    settings.lorryNumbers = c.numbers;
    int lowest = 99, highest = 0;
    for (int i = 0; i < 60; ++i) {
      Play({}, c.level, kNoon + 17 * i);
      lowest = std::min(lowest, ReadTarget());
      highest = std::max(highest, ReadTarget());
    }
    EXPECT_EQ(c.low, lowest) << "level " << c.level << ", " << c.numbers.low << "-" << c.numbers.high;
    EXPECT_EQ(c.high, highest) << "level " << c.level << ", " << c.numbers.low << "-" << c.numbers.high;
  }
  settings = Settings{};
}

// Choices made while a ball goes into the bed, as timed taps and keys
// that come whatever the lorry is doing: taps on either head, and Space or
// Enter with the focus on one, each add their ball after it, in order, up
// to ten waiting; a tap elsewhere is read as before (the first one, the
// rest are dropped) and ends the keeping; the right button and Esc leave
// after the ball as before.
TEST(Lorry, ChoicesOfEitherHeadDuringABallEachAddTheirBallAfterIt) {
  struct Tap {
    double at;  // seconds after noon
    Click where;
    double hold = headless::kTapSeconds;
    std::string key = "";  // a key instead of a tap
  };
  const std::string kTab = "\t";
  // The first Tab shows the focus on the ten-carrier's head, a second
  // one takes it to the one-carrier's.
  auto key = [](double at, const std::string& k) { return Tap{at, {}, 0, k}; };
  struct Case {
    const char* name;
    std::vector<Tap> taps;
    int balls;
    bool left;  // the lorry returned to the menu
  };
  std::vector<Tap> storm;
  // A storm: 100 taps in 0.9 s, all while the first ball rolls (2.1 s).
  for (int i = 0; i < 100; ++i) storm.push_back({0.1 + 0.009 * i, kOne, 0.004});
  const Case kCases[] = {
      {"three taps 0.3 s apart", {{0.1, kOne}, {0.4, kOne}, {0.7, kOne}}, 3, false},
      {"tens tapped as quickly", {{0.1, kTen}, {0.4, kTen}, {0.7, kTen}}, 30, false},
      {"a storm keeps ten", storm, 11, false},
      {"a ten, then three ones while it falls", {{0.1, kTen}, {0.4, kOne}, {0.7, kOne}, {1.0, kOne}}, 13, false},
      {"a ten between two ones", {{0.1, kOne}, {0.4, kOne}, {0.7, kTen}, {1.0, kOne}}, 13, false},
      {"Space three times on the ones", {key(0.05, kTab), key(0.08, kTab), key(0.1, " "), key(0.4, " "), key(0.7, " ")},
       3, false},
      {"Enter on the tens, the focus moved during the fall, Space on the ones",
       {key(0.05, kTab), key(0.1, kKeyEnter), key(0.4, kKeyEnter), key(0.5, kTab), key(0.6, " ")}, 21, false},
      {"taps and keys mixed", {key(0.05, kTab), key(0.1, " "), {0.3, kOne}, key(0.5, " "), {0.7, kOne}}, 22, false},
      {"the right button during the ball", {{0.1, kOne}, {0.4, kOne}, {0.7, {320, 150, platform::kButtonRight}}}, 1, true},
      {"Esc during the ball", {{0.1, kOne}, key(0.3, kTab), key(0.35, " "), key(0.7, kKeyEsc)}, 1, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FreshScreen(kNoon);
    state.difficultyLevel = 3;
    for (const Tap& tap : c.taps) {
      if (!tap.key.empty()) {
        headless::QueueKeyAt(kNoon + tap.at, tap.key);
      } else {
        headless::QueueTapAt(kNoon + tap.at, tap.where.x, tap.where.y, tap.where.buttons, tap.hold);
      }
    }
    EXPECT_EQ(c.left, RunScript(RunLorryGame));
    ExpectBallsInBed(c.balls);
  }
  // The check after quick taps is right: three ones on a 3, and a ten and
  // three ones on a 13 of a teacher's 10-20 at the middle level, where
  // every number starts with a ten.
  struct Build {
    NumberRange numbers;
    int level, target;
    std::vector<Click> clicks;
  };
  const Build kBuilds[] = {
      {{1, 49}, 1, 3, {kOne, kOne, kOne}},
      {{10, 20}, 2, 13, {kTen, kOne, kOne, kOne}},
  };
  for (const Build& b : kBuilds) {
    settings.lorryNumbers = b.numbers;
    const double start = ClockStartFor(b.level, b.target);
    FreshScreen(start);
    state.difficultyLevel = b.level;
    for (std::size_t i = 0; i < b.clicks.size(); ++i)
      headless::QueueTapAt(start + 0.1 + 0.3 * static_cast<double>(i), b.clicks[i].x, b.clicks[i].y);
    // A ten and three ones take about 8.5 s.
    headless::QueueTapAt(start + 10, kCheck.x, kCheck.y);
    EXPECT_FALSE(RunScript(RunLorryGame));
    EXPECT_GT(GreenFlashes(), 0) << b.target;
    EXPECT_EQ(0, RedFlashes()) << b.target;
  }
  settings = Settings{};
}
