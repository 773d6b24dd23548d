// The matching game played by script: the exercise is read off the screen
// (dots, segment digits, words), then linked, checked and judged.
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "activities/activities.h"
#include "language/languages.h"
#include "language/texts.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/shaped.h"

namespace {

// The words the child must see, by number.
const std::array<std::string, 20> kWords = {
    "zero",    "one",      "two",     "three",   "four",      "five",     "six",
    "seven",   "eight",    "nine",    "ten",     "eleven",    "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
};

// The number words of every language, spelled exactly so.
struct LanguageWords {
  const char* code;
  std::array<std::string, 20> words;
};
const LanguageWords kWordsByLanguage[] = {
    {"en", kWords},
    {"nl", {"nul", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", "tien", "elf",
            "twaalf", "dertien", "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien"}},
    {"de", {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn", "elf",
            "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"}},
    {"fr", {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze",
            "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"}},
    {"es", {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once",
            "doce", "trece", "catorce", "quince", "dieciséis", "diecisiete", "dieciocho", "diecinueve"}},
};
// The language the game is played in (an index of the language list).
int playLanguage = 0;

// Where the columns stand: today's, or with the wide word frames of a
// language whose words are longer than 10 characters.
struct ScreenColumns {
  int quantityX, wordX, wordRight, wordColumn, wordLinkX;
};
constexpr ScreenColumns kNarrowColumns = {270, 510, 609, 66, 507};
constexpr ScreenColumns kWideColumns = {240, 446, 621, 58, 443};
const ScreenColumns& Columns() { return LanguageHasWideWords(playLanguage) ? kWideColumns : kNarrowColumns; }
// A language written right to left has the columns mirrored about the
// screen's middle: x of the left-to-right layout as it is there.
bool Mirrored() { return LanguageIsRightToLeft(playLanguage); }
int X(int x) { return Mirrored() ? 639 - x : x; }
// The numeral frames' left edge: the numerals are drawn as everywhere, inside it.
int NumeralFrameX() { return Mirrored() ? 509 : 30; }

int RowTop(int r) { return 48 * r - 27; }
int RowCentre(int r) { return 48 * r - 10; }

// --- Reading the screen ---------------------------------------------------------

// Rows, numerals and words from 1; -1 where the screen shows nothing readable.
struct Shown {
  int n = 0;
  std::array<int, 9> rows{}, numerals{}, words{};
};

// Dots are filled with colour 4: count the separate patches inside the frame.
int DotsInRow(int r) {
  const int x0 = std::min(X(Columns().quantityX + 3), X(Columns().quantityX + 97));
  const int x1 = std::max(X(Columns().quantityX + 3), X(Columns().quantityX + 97));
  const int y0 = RowTop(r) + 3, y1 = RowTop(r) + 32;
  std::vector<bool> seen((x1 - x0 + 1) * (y1 - y0 + 1));
  auto at = [&](int x, int y) { return (y - y0) * (x1 - x0 + 1) + (x - x0); };
  int patches = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (seen[at(x, y)] || headless::Pixel(x, y) != 4) continue;
      ++patches;
      std::vector<std::pair<int, int>> todo = {{x, y}};
      seen[at(x, y)] = true;
      while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : steps) {
          int nx = px + d[0], ny = py + d[1];
          if (nx < x0 || nx > x1 || ny < y0 || ny > y1 || seen[at(nx, ny)]) continue;
          if (headless::Pixel(nx, ny) != 4) continue;
          seen[at(nx, ny)] = true;
          todo.push_back({nx, ny});
        }
      }
    }
  return patches;
}

// A segment digit of thickness 3 and length 7 in colour 5, by sampling the
// middle of each segment.
int DigitAt(int x, int y) {
  // Top, middle, bottom, upper left, lower left, upper right, lower right.
  const int probes[7][2] = {{6, 1}, {6, 11}, {6, 21}, {1, 5}, {1, 16}, {11, 5}, {11, 16}};
  // The segments each digit lights, as bits in the order above.
  const int kPatterns[10] = {0b1011111, 0b0000011, 0b1110110, 0b1110011, 0b0101011,
                             0b1111001, 0b1111101, 0b1000011, 0b1111111, 0b1111011};
  int bits = 0;
  for (const auto& p : probes) bits = bits * 2 + (headless::Pixel(x + p[0], y + p[1]) == 5 ? 1 : 0);
  for (int d = 0; d < 10; ++d)
    if (kPatterns[d] == bits) return d;
  return -1;
}

int NumeralInRow(int r) {
  int y = RowTop(r) + 6;
  // A one-figure numeral sits at x 75..88; the ones of two figures reach x 98
  // (from a frame at x 30).
  const int left = NumeralFrameX() - 30;
  bool twoFigures = false;
  for (int dy = 0; dy < 24; ++dy) twoFigures = twoFigures || headless::Pixel(left + 96, y + dy) == 5;
  if (!twoFigures) return DigitAt(left + 75, y);
  int ones = DigitAt(left + 85, y);
  return DigitAt(left + 65, y) == 1 && ones >= 0 ? 10 + ones : -1;
}

// The words of the language the game is played in.
const std::array<std::string, 20>* shownWords = &kWords;

// Whether row r shows word whole with a blank cell after it (right to left:
// before it, the word ending where the mirrored word's first cell starts).
bool WordShown(int r, const std::string& word) {
  if (!Mirrored())
    return TextShown(3 * r, Columns().wordColumn, word, 1) &&
           TextShown(3 * r, Columns().wordColumn + TextCells(word), " ", 1);
  const int column = (640 - 8 * (Columns().wordColumn - 1) - 8 * TextCells(word)) / 8 + 1;
  return TextShown(3 * r, column, word, 1) && TextShown(3 * r, column - 1, " ", 1);
}

// The longest word that is shown whole: "ten" is how "ten one" starts.
int WordInRow(int r) {
  int found = -1;
  for (int number = 0; number < 20; ++number)
    if (WordShown(r, (*shownWords)[number]) &&
        (found < 0 || (*shownWords)[number].size() > (*shownWords)[found].size()))
      found = number;
  return found;
}

Shown ReadShown() {
  Shown shown;
  // Each row has its frame's white top line.
  while (shown.n < 8 && headless::Pixel(300, RowTop(shown.n + 1)) == 15) ++shown.n;
  for (int r = 1; r <= shown.n; ++r) {
    shown.rows[r] = DotsInRow(r);
    shown.numerals[r] = NumeralInRow(r);
    shown.words[r] = WordInRow(r);
  }
  return shown;
}

// Where a column shows a number, from 1; 0 when it does not.
int Find(const std::array<int, 9>& column, int n, int number) {
  for (int i = 1; i <= n; ++i)
    if (column[i] == number) return i;
  return 0;
}

std::vector<int> Screen() {
  std::vector<int> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(headless::Pixel(x, y));
  return pixels;
}

// --- Playing ----------------------------------------------------------------------

void ClickRow(int r) { headless::QueueClick(X(320), RowCentre(r)); }
void ClickNumeral(int i) { headless::QueueClick(X(80), RowCentre(i)); }
void ClickWord(int i) { headless::QueueClick(X(550), RowCentre(i)); }
void ClickCheck() { headless::QueueClick(200, 412); }
void ClickGoOn() { headless::QueueClick(200, 400); }
// Delivered only once the game polls for input again, i.e. after it has
// acted on every click before it.
void Settle() { headless::QueueMove(600, 470); }

// Turns of play: each reads what the screen shows and queues clicks. A turn
// starts when the script is used up and the check button is on the screen.
std::deque<std::function<void(const Shown&)>> turns;

void NextTurn() {
  if (turns.empty() || headless::Pixel(165, 395) != 15) return;
  auto turn = turns.front();
  turns.pop_front();
  turn(ReadShown());
}

void LinkRow(const Shown& shown, int r) {
  ClickRow(r);
  ClickNumeral(Find(shown.numerals, shown.n, shown.rows[r]));
  ClickWord(Find(shown.words, shown.n, shown.rows[r]));
}

void LinkAllRight(const Shown& shown) {
  for (int r = 1; r <= shown.n; ++r) LinkRow(shown, r);
}

// Runs the game at a level with the turns given; true when it returned.
bool Play(int level, double clockStart, std::deque<std::function<void(const Shown&)>> play) {
  FreshScreen(clockStart);
  // The numerals are read as segment digits 0-9: a language with digits of
  // its own plays here with the digits setting's western ones (the native
  // figures have a test of their own).
  const int digits = settings.digits;
  settings.digits = kDigitsWestern;
  SetLanguage(playLanguage);
  settings.digits = digits;
  state.difficultyLevel = level;
  turns = std::move(play);
  headless::SetScriptSource(NextTurn);
  bool returned = RunScript(RunMatchingGame);
  headless::SetScriptSource(nullptr);
  EXPECT_TRUE(turns.empty()) << "turns left unplayed";
  return returned;
}

// The first exercise a run at a level shows.
Shown FirstExercise(int level, double clockStart) {
  Shown shown;
  Play(level, clockStart, {[&](const Shown& s) { shown = s; }});
  return shown;
}

// A clock start whose first exercise satisfies the wish.
double StartWhere(int level, const std::function<bool(const Shown&)>& wish) {
  for (int k = 0; k < 200; ++k) {
    double start = 12 * 3600.0 + k;
    if (wish(FirstExercise(level, start))) return start;
  }
  ADD_FAILURE() << "no such exercise at level " << level;
  return 12 * 3600.0;
}

bool HasZero(const Shown& s) { return Find(s.rows, s.n, 0) != 0; }

// Link tones in order: true for the high tone of a right link, false for the low one.
std::vector<bool> LinkTones() {
  std::vector<bool> tones;
  for (const auto& sound : headless::Sounds()) {
    if (sound.hz == 2000 && sound.ticks == 2) tones.push_back(true);
    if (sound.hz == 100 && sound.ticks == 5) tones.push_back(false);
  }
  return tones;
}


// How often colour 0 turned green (right answer) and red (wrong answer).
void Flashes(int& green, int& red) {
  green = GreenFlashes();
  red = RedFlashes();
}

// The colour at the item end of each link: numeral item i at x 132, word
// item i at x 507 (443 with the wide frames).
int NumeralLinkColour(int i) { return headless::Pixel(X(132), RowCentre(i)); }
int WordLinkColour(int i) { return headless::Pixel(X(Columns().wordLinkX), RowCentre(i)); }

// Whether the numeral link from item i to row r shows gaps: places along
// it with no link colour near its middle line.
bool NumeralLinkBroken(int i, int r) {
  const int fromX = 132, toX = Columns().quantityX - 6;
  int gaps = 0;
  for (int x = fromX + 2; x < toX - 2; ++x) {
    const int y = RowCentre(i) + (RowCentre(r) - RowCentre(i)) * (x - fromX) / (toX - fromX);
    bool inked = false;
    for (int dy = -2; dy <= 2; ++dy) inked = inked || headless::Pixel(X(x), y + dy) != 0;
    gaps += !inked;
  }
  return gaps > 0;
}

}  // namespace

TEST(Matching, ExercisesFollowTheLevelAndShowEveryWordSpelledRight) {
  bool shuffledApart = false;
  std::array<bool, 20> wordSeen{};
  for (int level = 1; level <= 3; ++level)
    for (int k = 0; k < (level == 3 ? 40 : 6); ++k) {
      Shown s = FirstExercise(level, 12 * 3600.0 + 7 * k);
      ASSERT_EQ(level == 1 ? 5 : 8, s.n) << level;
      std::vector<int> rows(s.rows.begin() + 1, s.rows.begin() + 1 + s.n);
      std::vector<int> numerals(s.numerals.begin() + 1, s.numerals.begin() + 1 + s.n);
      std::vector<int> words(s.words.begin() + 1, s.words.begin() + 1 + s.n);
      if (level == 1) {
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), rows);
      }
      shuffledApart = shuffledApart || numerals != words;
      for (int w : words)
        if (w >= 0) wordSeen[w] = true;
      std::sort(rows.begin(), rows.end());
      std::sort(numerals.begin(), numerals.end());
      std::sort(words.begin(), words.end());
      EXPECT_TRUE(std::adjacent_find(rows.begin(), rows.end()) == rows.end()) << "numbers repeat";
      EXPECT_GE(rows.front(), level == 1 ? 1 : 0);
      EXPECT_LE(rows.back(), level == 1 ? 5 : level == 2 ? 9 : 19);
      EXPECT_EQ(rows, numerals) << "level " << level << " start " << k;
      EXPECT_EQ(rows, words) << "level " << level << " start " << k;
    }
  EXPECT_TRUE(shuffledApart) << "the numeral and word columns are shuffled on their own";
  // Level 3 reaches every number from 0 to 19 sooner or later, each with its word.
  for (int number = 0; number < 20; ++number) EXPECT_TRUE(wordSeen[number]) << kWords[number];
}

TEST(Matching, AllLinksRightTurnGreenWithTheRightAnswerSignal) {
  for (int level = 1; level <= 3; ++level) {
    // Levels 2 and 3 with a 0 among the numbers: it is linked like any other.
    double start = level == 1 ? 12 * 3600.0 : StartWhere(level, HasZero);
    Shown shown;
    Play(level, start,
         {[&](const Shown& s) {
            shown = s;
            LinkAllRight(s);
            ClickCheck();
          }});
    for (int i = 1; i <= shown.n; ++i) {
      EXPECT_EQ(2, NumeralLinkColour(i)) << "level " << level << " numeral " << i;
      EXPECT_EQ(2, WordLinkColour(i)) << "level " << level << " word " << i;
    }
    EXPECT_EQ(std::vector<bool>(2 * shown.n, true), LinkTones()) << level;
    // Each link's tone is followed by a pause of 0.3 seconds.
    std::vector<double> at;
    for (const auto& sound : headless::Sounds())
      if (sound.hz == 2000) at.push_back(sound.at);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(0.3, at[i] - at[i - 1], 0.01) << i;
    int green, red;
    Flashes(green, red);
    EXPECT_GT(green, 0) << level;
    EXPECT_EQ(0, red) << level;
    // Both buttons are gone; the go-on button waits at (200, 400).
    EXPECT_EQ(0, headless::Pixel(470, 396));
    EXPECT_EQ(15, headless::Pixel(181, 379));
    SaveShot("matching-level" + std::to_string(level) + "-checked");
  }
}

TEST(Matching, SwappedLinksTurnRedWithTheLowToneAndTheWrongAnswerSignal) {
  // The row of 0 swaps its numeral with the next row's: two wrong links.
  double start = StartWhere(3, HasZero);
  Shown shown;
  int zeroRow = 0, other = 0;
  Play(3, start,
       {[&](const Shown& s) {
          shown = s;
          zeroRow = Find(s.rows, s.n, 0);
          other = zeroRow % s.n + 1;
          for (int r = 1; r <= s.n; ++r) {
            int number = r == zeroRow ? s.rows[other] : r == other ? s.rows[zeroRow] : s.rows[r];
            ClickRow(r);
            ClickNumeral(Find(s.numerals, s.n, number));
            ClickWord(Find(s.words, s.n, s.rows[r]));
          }
          ClickCheck();
        }});
  std::vector<bool> expected;
  for (int r = 1; r <= shown.n; ++r) {
    bool wrong = r == zeroRow || r == other;
    expected.push_back(!wrong);
    expected.push_back(true);
    const int numeral = Find(shown.numerals, shown.n, wrong ? shown.rows[r == zeroRow ? other : zeroRow] : shown.rows[r]);
    EXPECT_EQ(wrong ? 4 : 2, NumeralLinkColour(numeral)) << r;
    // Not by colour alone: a wrong link is broken, a right one whole.
    EXPECT_EQ(wrong, NumeralLinkBroken(numeral, r)) << r;
    EXPECT_EQ(2, WordLinkColour(r)) << r;
  }
  EXPECT_EQ(expected, LinkTones());
  int green, red;
  Flashes(green, red);
  EXPECT_EQ(0, green);
  EXPECT_GT(red, 0);
  SaveShot("matching-level3-wrong");
}

TEST(Matching, AnEarlyCheckSignalsWrongAndKeepsTheLinks) {
  Shown shown;
  int redAfterEarlyCheck = -1;
  Play(1, 12 * 3600.0,
       {[&](const Shown& s) {
          shown = s;
          // Every link but the last row's word.
          for (int r = 1; r < s.n; ++r) LinkRow(s, r);
          ClickRow(s.n);
          ClickNumeral(Find(s.numerals, s.n, s.n));
          ClickCheck();
          Settle();
        },
        [&](const Shown& s) {
          int green;
          Flashes(green, redAfterEarlyCheck);
          EXPECT_TRUE(LinkTones().empty()) << "no link is judged early";
          for (int i = 1; i <= s.n; ++i) EXPECT_EQ(13, NumeralLinkColour(i)) << i;
          SaveShot("matching-level1-early-check");
          ClickWord(Find(s.words, s.n, s.n));
          ClickCheck();
        }});
  EXPECT_GT(redAfterEarlyCheck, 0);
  EXPECT_EQ(std::vector<bool>(2 * shown.n, true), LinkTones());
  int green, red;
  Flashes(green, red);
  EXPECT_GT(green, 0);
  EXPECT_EQ(red, redAfterEarlyCheck);
}

TEST(Matching, BackspaceTakesTheLastLinkBackAndItsItemCanBeLinkedAgain) {
  Shown shown;
  int linkBefore = -1, linkAfter = -1, beeps = -1;
  Play(1, 12 * 3600.0,
       {[&](const Shown& s) {
          shown = s;
          // Row 1 to the numeral of 2, a mistake, then taken back.
          ClickRow(1);
          ClickNumeral(Find(s.numerals, s.n, 2));
          Settle();
        },
        [&](const Shown& s) {
          linkBefore = NumeralLinkColour(Find(s.numerals, s.n, 2));
          headless::ClearSounds();
          headless::QueueKey(kKeyBackspace);
          Settle();
        },
        [&](const Shown& s) {
          linkAfter = NumeralLinkColour(Find(s.numerals, s.n, 2));
          // Nothing more to take back: a beep.
          headless::QueueKey(kKeyBackspace);
          Settle();
        },
        [&](const Shown& s) {
          beeps = ToneCount(0);
          LinkAllRight(s);
          ClickCheck();
        }});
  EXPECT_EQ(13, linkBefore);
  EXPECT_EQ(0, linkAfter);
  EXPECT_EQ(1, beeps);
  EXPECT_EQ(std::vector<bool>(2 * shown.n, true), LinkTones());
}

TEST(Matching, RefusedLinksBeepAndChangeNothing) {
  // The number 0 counts like any other: once linked, its row's sides and its
  // items are taken.
  for (int level : {2, 3}) {
    double start = StartWhere(level, HasZero);
    Shown shown;
    int zeroRow = 0, other = 0;
    std::vector<int> before;
    std::deque<std::function<void(const Shown&)>> play;
    // A refused click: one beep, the screen as it was.
    auto refuse = [&](std::function<void(const Shown&)> click) {
      play.push_back([&before, click](const Shown& s) {
        before = Screen();
        headless::ClearSounds();
        click(s);
        Settle();
      });
      play.push_back([&before, level](const Shown&) {
        EXPECT_EQ(1, ToneCount(0)) << level;
        EXPECT_TRUE(before == Screen()) << "level " << level << ": a refused link changed the screen";
      });
    };
    play.push_back([&](const Shown& s) {
      shown = s;
      zeroRow = Find(s.rows, s.n, 0);
      other = zeroRow % s.n + 1;
      ClickRow(zeroRow);
      ClickNumeral(Find(s.numerals, s.n, 0));
      ClickWord(Find(s.words, s.n, 0));
      Settle();
    });
    // A second numeral and a second word for the row of 0.
    refuse([&](const Shown& s) { ClickNumeral(Find(s.numerals, s.n, s.rows[other])); });
    refuse([&](const Shown& s) { ClickWord(Find(s.words, s.n, s.rows[other])); });
    play.push_back([&](const Shown&) {
      ClickRow(other);
      Settle();
    });
    // The used numeral 0 and the used word "zero" for a row without links.
    refuse([&](const Shown& s) { ClickNumeral(Find(s.numerals, s.n, 0)); });
    refuse([&](const Shown& s) { ClickWord(Find(s.words, s.n, 0)); });
    // The rest, all right: the refusals left no trace in the judgement.
    play.push_back([&](const Shown& s) {
      for (int r = 1; r <= s.n; ++r)
        if (r != zeroRow) LinkRow(s, r);
      ClickCheck();
    });
    Play(level, start, play);
    EXPECT_EQ(std::vector<bool>(2 * shown.n, true), LinkTones()) << level;
  }
}

TEST(Matching, ClicksReactOnlyWithinTheirBands) {
  enum Effect { kNothing, kSelectRow2, kLinkNumeral2, kLinkWord2 };
  struct Case {
    int x, y;
    Effect effect;
  };
  // Row 2's band is 69 < y < 104; the word frames react only up to x 590.
  const Case kCases[] = {
      // x    y    effect
      {320, 69, kNothing},       {320, 70, kSelectRow2},   {320, 103, kSelectRow2},
      {320, 104, kNothing},      {270, 86, kSelectRow2},   {370, 86, kSelectRow2},
      {269, 86, kNothing},       {371, 86, kNothing},      {30, 86, kLinkNumeral2},
      {130, 86, kLinkNumeral2},  {29, 86, kNothing},       {131, 86, kNothing},
      {510, 86, kLinkWord2},     {590, 86, kLinkWord2},    {591, 86, kNothing},
      {605, 86, kNothing},       {250, 412, kNothing},     {320, 412, kNothing},
      {200, 394, kNothing},      {200, 430, kNothing},     {400, 412, kNothing},
  };
  for (const Case& c : kCases) {
    std::vector<int> before;
    Play(1, 12 * 3600.0,
         {[&](const Shown&) {
            before = Screen();
            headless::QueueClick(c.x, c.y);
            Settle();
          },
          [&](const Shown&) {
            std::string where = std::to_string(c.x) + "," + std::to_string(c.y);
            bool unchanged = before == Screen();
            EXPECT_EQ(c.effect == kNothing, unchanged) << where;
            if (c.effect == kSelectRow2) {
              EXPECT_EQ(13, headless::Pixel(264, RowTop(2) - 6)) << where;
              EXPECT_EQ(0, headless::Pixel(264, RowTop(1) - 6)) << where;
            }
            if (c.effect == kLinkNumeral2) {
              EXPECT_EQ(13, NumeralLinkColour(2)) << where;
            }
            if (c.effect == kLinkWord2) {
              EXPECT_EQ(13, WordLinkColour(2)) << where;
            }
            EXPECT_EQ(0, ToneCount(0)) << where;
          }});
  }
}

TEST(Matching, TheNextExerciseStartsWithoutLinks) {
  Shown first;
  Play(2, 12 * 3600.0,
       {[&](const Shown& s) {
          first = s;
          LinkAllRight(s);
          ClickCheck();
          ClickGoOn();
        },
        [&](const Shown& s) {
          for (int i = 1; i <= s.n; ++i) {
            EXPECT_EQ(0, NumeralLinkColour(i)) << i;
            EXPECT_EQ(0, WordLinkColour(i)) << i;
          }
          EXPECT_EQ(13, headless::Pixel(264, RowTop(1) - 6)) << "row 1 is selected";
          LinkAllRight(s);
          ClickCheck();
        }});
  EXPECT_EQ(std::vector<bool>(4 * first.n, true), LinkTones());
  int green, red;
  Flashes(green, red);
  EXPECT_EQ(0, red);
}

TEST(Matching, TheRightButtonOrTheLeaveButtonLeaves) {
  struct Case {
    int x, y, buttons;
  };
  // x    y    button
  const Case kCases[] = {
      {320, 86, platform::kButtonRight},  // right button over a row
      {440, 412, platform::kButtonLeft},  // leave button
      {402, 396, platform::kButtonLeft},  // leave button's top left corner
  };
  for (const Case& c : kCases) {
    bool returned = Play(1, 12 * 3600.0,
                         {[&](const Shown& s) {
                            LinkRow(s, 1);
                            headless::QueueClick(c.x, c.y, c.buttons);
                          }});
    EXPECT_TRUE(returned) << c.x << "," << c.y;
    EXPECT_FALSE(platform::MouseIsShown());
  }
}

TEST(Matching, EveryLanguageShowsEveryNumberWordWholeInItsFrameAndPlays) {
  // Today's five spelled exactly so; the others as their catalogues have
  // them (the number word test holds those to ICU's).
  for (const LanguageWords& language : kWordsByLanguage) {
    const int index = LanguageOfName(language.code);
    ASSERT_GE(index, 0) << language.code;
    for (int number = 0; number < 20; ++number) EXPECT_EQ(language.words[number], NumberWordIn(index, number));
  }
  for (int index = 0; index < LanguageCount(); ++index) {
    playLanguage = index;
    // The code outlives the row that names it; a word's cells are its
    // language's shaped ones.
    const std::string code = LanguageCode(index);
    SetLanguage(index);
    const LanguageWords language = {code.c_str(), {}};
    std::array<std::string, 20> words;
    int longest = 0;
    for (int number = 0; number < 20; ++number) {
      words[number] = NumberWordIn(index, number);
      longest = std::max(longest, TextCells(words[number]));
    }
    shownWords = &words;
    // Ten cells fit today's frame; the wide one, from x 446, holds twenty
    // from column 58 with room to its right edge. Only a language that needs
    // the wide frames has them.
    EXPECT_LE(longest, 20) << language.code;
    EXPECT_EQ(longest > 10, LanguageHasWideWords(index)) << language.code << ": the longest word has " << longest;
    EXPECT_LE(8 * (Columns().wordColumn - 1 + longest), Columns().wordRight - 3) << language.code;
    // Level 3 shows every number sooner or later; each word is read off the
    // screen glyph by glyph, with a blank cell after it.
    std::array<bool, 20> seen{};
    for (int k = 0; k < 40; ++k) {
      Shown s = FirstExercise(3, 12 * 3600.0 + 7 * k);
      for (int r = 1; r <= s.n; ++r) {
        ASSERT_GE(s.words[r], 0) << language.code << ": row " << r << " shows no word of the language";
        seen[s.words[r]] = true;
      }
      std::vector<int> rows(s.rows.begin() + 1, s.rows.begin() + 1 + s.n);
      std::vector<int> words(s.words.begin() + 1, s.words.begin() + 1 + s.n);
      std::sort(rows.begin(), rows.end());
      std::sort(words.begin(), words.end());
      EXPECT_EQ(rows, words) << language.code;
    }
    for (int number = 0; number < 20; ++number) EXPECT_TRUE(seen[number]) << language.code << " " << words[number];
    SaveShot("matching-" + LanguageCode(index));
    // Every link found its ends: all right, green at both ends of each.
    Shown shown;
    Play(3, 12 * 3600.0, {[&](const Shown& s) {
                            shown = s;
                            LinkAllRight(s);
                            ClickCheck();
                          }});
    for (int i = 1; i <= shown.n; ++i) {
      EXPECT_EQ(2, NumeralLinkColour(i)) << language.code << " numeral " << i;
      EXPECT_EQ(2, WordLinkColour(i)) << language.code << " word " << i;
    }
  }
  playLanguage = 0;
  shownWords = &kWords;
}

TEST(Matching, TheSettingsNumbersNarrowEachLevelAndALevelThatCannotShowThemPlaysHigher) {
  struct Case {
    NumberRange numbers;
    int level, rows, low, high;
  };
  const Case kCases[] = {
      // Setting  Level  Rows  Numbers
      {{0, 10}, 1, 5, 1, 5},     // level 1's own, in order
      {{3, 5}, 1, 3, 3, 5},      // fewer numbers, fewer rows
      {{0, 10}, 2, 8, 0, 9},     // dice faces show up to nine here
      {{0, 5}, 2, 6, 0, 5},
      {{10, 19}, 1, 8, 10, 19},  // the teens: played as level 3
      {{10, 19}, 2, 8, 10, 19},
      {{12, 13}, 3, 2, 12, 13},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.numbers.low) + "-" + std::to_string(c.numbers.high) + " level " +
                 std::to_string(c.level));
    settings.matchingNumbers = c.numbers;
    for (int k = 0; k < 6; ++k) {
      Shown s = FirstExercise(c.level, 12 * 3600.0 + 7 * k);
      ASSERT_EQ(c.rows, s.n);
      std::vector<int> rows(s.rows.begin() + 1, s.rows.begin() + 1 + s.n);
      std::vector<int> words(s.words.begin() + 1, s.words.begin() + 1 + s.n);
      std::sort(rows.begin(), rows.end());
      std::sort(words.begin(), words.end());
      EXPECT_TRUE(std::adjacent_find(rows.begin(), rows.end()) == rows.end()) << "numbers repeat";
      EXPECT_GE(rows.front(), c.low);
      EXPECT_LE(rows.back(), c.high);
      EXPECT_EQ(rows, words);
    }
  }
  settings = Settings{};
}
