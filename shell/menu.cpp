// The picture menu: six framed pictures, three star buttons for the
// difficulty level, the language, speaker and exit buttons; a choice by
// click or typed number.
//
// Sections: the typed number, drawing, waiting for a choice.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "language/languages.h"
#include "language/texts.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pictures.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/shaped.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
#include "toolkit/utf8.h"
#include "toolkit/widgets.h"

namespace {

// Keys typed past this length are dropped; a child leaning on the keyboard
// cannot make the text grow without end.
constexpr std::size_t kTypedTextMax = 255;

// Top-left corner of entry i's picture area (i = 1..6): two rows of three.
int EntryX(int i) { return 140 + 120 * ((i - 1) % 3); }
int EntryY(int i) { return i <= 3 ? 70 : 190; }

// The button row along the bottom: three star buttons for the level, the
// language button (its code in capitals), the speaker and the exit button,
// all from y kRowTop, kRowHeight high. A press strictly between a frame's
// top and bottom edges hits the button whose x range, left .. left + reach,
// holds it. A face is the button's label, from the top-left corner of its
// first text cell, or its icon, from the icon's anchor.
constexpr int kRowTop = 390;
constexpr int kRowHeight = 35;
enum RowButtonName { kOneStar, kTwoStars, kThreeStars, kLanguageButton, kSpeakerButton, kExitButton, kNoButton };
struct RowButton {
  int left, width, reach, faceX, faceY;
};
constexpr RowButton kRowButtons[] = {
    // Left  Width  Reach  Face x  Face y
    {32, 60, 60, 56, 400},    // one star
    {104, 60, 60, 128, 400},  // two stars
    {176, 60, 60, 192, 400},  // three stars
    {300, 60, 60, 320, 400},  // language
    {380, 60, 60, 400, 403},  // speaker
    {520, 79, 80, 565, 395},  // exit: a press reaches over its outline on the right
};
static_assert(std::size(kRowButtons) == kNoButton);

// The language button's label: the code in capitals with its region
// ("PT-BR") where the five cells the button holds take it, else without.
std::string LanguageButtonLabel(std::string code) {
  for (char& c : code) c = c == '_' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (code.size() > 5) code = code.substr(0, code.find('-'));
  return code;
}

// The star button of a level (1..3).
int StarButton(int level) { return kOneStar + level - 1; }

void DrawRowFrame(int button, bool sunken) {
  const RowButton& b = kRowButtons[button];
  if (sunken) {
    DrawSunkenFrame(b.left, kRowTop, b.width, kRowHeight);
  } else {
    DrawRaisedFrame(b.left, kRowTop, b.width, kRowHeight);
  }
}

// A button's label, in the text colour: two letters from the face, a longer
// one moved left to stay centred, a cell for every two letters more.
void DrawRowLabel(int button, const std::string& label) {
  const RowButton& b = kRowButtons[button];
  PrintAt(b.faceY / 16 + 1, b.faceX / 8 + 1 - std::max(0, CharacterCount(label) - 2) / 2, label);
}

// The exit button's icon when kiosk mode leaves it without use: dark grey.
constexpr int kExitIconOffColour = 8;

// The exit button leaves the game, or goes back to the children's animals
// when they led here; in kiosk mode only the second.
bool ExitOffered() { return !settings.kiosk || state.currentProfile >= 0; }

// The speaker's picture inside its button: on, or crossed out.
void DrawSpeakerButtonFace() {
  const RowButton& b = kRowButtons[kSpeakerButton];
  FillBox(b.left + 3, kRowTop + 3, b.left + b.width - 3, kRowTop + kRowHeight - 3, 0);
  // A language without a voice plays silent, and the button shows it.
  DrawSpeakerIcon(b.faceX, b.faceY, VoiceOn() && LanguageHasVoice(CurrentLanguage()) && platform::HasVoice());
}

}  // namespace

// --- The typed number -----------------------------------------------------------

namespace {

bool IsTypedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigitOfBase(char c, int base) {
  if (base == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  return c >= '0' && c < '0' + base;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
}

// An integer in base 16 or 8 after "&H" or "&O"; large values are held at a
// bound that is already far outside 16 bits.
double ReadBasedInteger(const std::string& text, std::size_t at, int base) {
  double value = 0;
  for (; at < text.size() && IsDigitOfBase(text[at], base); ++at)
    if (value < 1e9) value = value * base + DigitValue(text[at]);
  return value;
}

// A decimal number: sign, digits, point and fraction, exponent with E or D.
// Only the part that reads as a number is taken; the rest is ignored.
double ReadDecimal(const std::string& text) {
  std::string number;
  std::size_t at = 0;
  auto isDigit = [&](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  bool digits = false;
  while (isDigit(at)) {
    number += text[at++];
    digits = true;
  }
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    while (isDigit(at)) {
      number += text[at++];
      digits = true;
    }
  }
  if (!digits) return 0;
  // The exponent only counts when digits follow its letter and sign.
  auto isExponentLetter = [](char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; };
  if (at < text.size() && isExponentLetter(text[at])) {
    std::size_t next = at + 1;
    std::string exponent = "e";
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) exponent += text[next++];
    if (isDigit(next)) {
      while (isDigit(next)) exponent += text[next++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

bool TypedNumberValue(const std::string& text, int& value) {
  std::string packed;
  for (char c : text)
    if (!IsTypedBlank(c)) packed += c;
  double number;
  if (packed.size() >= 2 && packed[0] == '&' && (packed[1] == 'H' || packed[1] == 'h'))
    number = ReadBasedInteger(packed, 2, 16);
  else if (packed.size() >= 2 && packed[0] == '&' && (packed[1] == 'O' || packed[1] == 'o'))
    number = ReadBasedInteger(packed, 2, 8);
  else
    number = ReadDecimal(packed);
  // Halves go to the even neighbour (the default rounding mode).
  double nearest = std::nearbyint(number);
  if (!(nearest >= -32768 && nearest <= 32767)) {
    value = 0;
    return false;
  }
  value = static_cast<int>(nearest);
  return true;
}

// --- Drawing -------------------------------------------------------------------

namespace {

// The four small pictures the counting and placing games use, reloaded each
// time the menu is drawn.
void LoadSmallPictures() {
  const char* const kNames[] = {"vis10.bmp", "vis20.bmp", "vis30.bmp", "vis40.bmp"};
  for (int i = 0; i < 4; ++i) LoadPicture(kNames[i], state.smallPicture[i]);
}

// Entry 2: four disks in black outlines, one per corner of the area.
void DrawDisks(int x, int y) {
  struct Disk {
    int dx, dy, colour;
  };
  constexpr Disk kDisks[] = {
      // Centre  Fill
      {25, 25, 4},   // top left, red
      {75, 25, 9},   // top right, light blue
      {75, 75, 10},  // bottom right, light green
      {25, 75, 11},  // bottom left, light cyan
  };
  for (const Disk& disk : kDisks) {
    DrawCircle(x + disk.dx, y + disk.dy, 20, 13);
    FloodFill(x + disk.dx, y + disk.dy, disk.colour, 13);
  }
}

// The inside of the word box in the matching game's picture (entry 6),
// from the picture's top-left corner; the picture's word reads "three".
constexpr int kWordBoxLeft = 15, kWordBoxTop = 67, kWordBoxRight = 85, kWordBoxBottom = 91;
// The word's ink: blue, as the picture's own.
constexpr int kWordBoxInk = 1;

// The current language's word for three over the picture's English one:
// the box filled with its own grey, the word in the text font, centred.
void DrawWordForThree(int x, int y) {
  const std::string word = NumberWord(3);
  const int cells = TextCells(word);
  const int left = x + kWordBoxLeft, top = y + kWordBoxTop, right = x + kWordBoxRight, bottom = y + kWordBoxBottom;
  FillBox(left, top, right, bottom, GetPixel(left, top));
  const int glyphX = left + std::max(0, (right - left + 1 - 8 * cells) / 2);
  const int glyphY = top + (bottom - top + 1 - 16) / 2;
  ForEachInkPixel(word, [&](int gx, int gy) {
    if (glyphX + gx <= right) SetPixel(glyphX + gx, glyphY + gy, kWordBoxInk);
  });
}

// The picture of entry i inside its frame.
void DrawEntryPicture(int i) {
  const int x = EntryX(i), y = EntryY(i);
  const char* const kMenuPictureNames[] = {"drie20.bmp", "vier20.bmp", "vijf20.bmp", "zes20.bmp"};
  if (i == 1) {
    PutImage(x, y + 10, state.smallPicture[0]);
    PutImage(x + 50, y + 40, state.smallPicture[2]);
  } else if (i == 2) {
    DrawDisks(x, y);
  } else {
    auto& buffer = state.menuPicture[i - 3];
    LoadPicture(kMenuPictureNames[i - 3], buffer);
    PutImage(x, y, buffer);
    // English keeps the picture's own lettering.
    if (i == 6 && CurrentLanguage() != 0) DrawWordForThree(x, y);
  }
}

void DrawMenu() {
  DrawTitleBanner();
  // No help in the menu, so no hint for it either.
  ClearHelpHint(Tr("F1=Help"));
  LoadSmallPictures();
  DrawBox(110, 48, 510, 313, 8);
  DrawBox(111, 49, 509, 312, 15);
  DrawSunkenFrame(120, 58, 380, 245);
  for (int i = 1; i <= 6; ++i) DrawRaisedFrame(EntryX(i) - 1, EntryY(i) - 3, 104, 104);
  // An entry the settings hide keeps its frame, empty.
  for (int i = 1; i <= 6; ++i)
    if (settings.entryShown[i]) DrawEntryPicture(i);
  // In kiosk mode the exit button does nothing, and looks like it.
  const RowButton& exit = kRowButtons[kExitButton];
  DrawRowFrame(kExitButton, !ExitOffered());
  if (!ExitOffered()) {
    DrawExitIconIn(exit.faceX, exit.faceY, kExitIconOffColour);
  } else {
    DrawExitIcon(exit.faceX, exit.faceY);
  }
  DrawBox(26, 385, 243, 430, 13);
  // A level the settings do not offer looks pressed for good.
  for (int level = 1; level <= 3; ++level) DrawRowFrame(StarButton(level), !settings.levelOffered[level]);
  // The current level's button looks pressed.
  DrawRowFrame(StarButton(state.difficultyLevel), true);
  // A setting the school locks keeps its button pressed for good, as a
  // level not offered.
  DrawRowFrame(kSpeakerButton, SettingLocked("voice"));
  DrawSpeakerButtonFace();
  SetTextColour(1);
  for (int level = 1; level <= 3; ++level) DrawRowLabel(StarButton(level), std::string(level, '*'));
  DrawRowFrame(kLanguageButton, SettingLocked("language"));
  DrawRowLabel(kLanguageButton, LanguageButtonLabel(LanguageCode(CurrentLanguage())));
}

}  // namespace

// --- Waiting for a choice -------------------------------------------------------

namespace {

// The menu's targets in reading order: the six pictures (a press strictly
// inside an area chooses it), then the button row (strictly between a
// frame's top and bottom edges, over the button's reach). In kiosk mode
// the exit button does nothing and is no target, nor are the entries and
// levels the settings leave out, nor the language and speaker buttons of a
// language or a voice the school's file locks. The scanning goes by
// groups: the pictures, the stars, the other buttons.
constexpr int kEntryAction = 0;  // entry i is action i
constexpr int kRowAction = 10;   // row button b is action 10 + b
struct MenuTargets {
  Target rows[12];
  int count = 0;
};
constexpr int kEntryNames[] = {kSpokenCountPictures, kSpokenCountDots, kSpokenPlacing,
                               kSpokenLorry, kSpokenBallDrop, kSpokenMatching};
constexpr int kRowNames[] = {kSpokenEasy, kSpokenMedium, kSpokenHard, kSpokenLanguage, kSpokenVoice, kSpokenExit};
static_assert(std::size(kRowNames) == kNoButton);
constexpr int kPictureGroup = 1, kStarGroup = 2, kButtonGroup = 3;

void BuildMenuTargets(MenuTargets& menu) {
  menu.count = 0;
  // Entries the settings hide and levels they do not offer are no targets.
  for (int i = 1; i <= 6; ++i)
    if (settings.entryShown[i])
      menu.rows[menu.count++] = {EntryX(i) + 1, EntryY(i) + 1, EntryX(i) + 101, EntryY(i) + 101,
                                 kEntryAction + i, kEntryNames[i - 1], 0, kPictureGroup};
  for (int button = 0; button < kNoButton; ++button) {
    if (button == kExitButton && !ExitOffered()) continue;
    if (button >= kOneStar && button <= kThreeStars && !settings.levelOffered[button - kOneStar + 1]) continue;
    if (button == kLanguageButton && SettingLocked("language")) continue;
    if (button == kSpeakerButton && SettingLocked("voice")) continue;
    const RowButton& b = kRowButtons[button];
    const int group = button <= kThreeStars ? kStarGroup : kButtonGroup;
    menu.rows[menu.count++] = {b.left, kRowTop + 1, b.left + b.reach, kRowTop + kRowHeight - 1,
                               kRowAction + button, kRowNames[button], 0, group};
  }
}

void ChooseLevel(int level) {
  if (level == state.difficultyLevel || !settings.levelOffered[level]) return;
  DrawRowFrame(StarButton(state.difficultyLevel), false);
  DrawRowFrame(StarButton(level), true);
  state.difficultyLevel = level;
}

}  // namespace

void ShowPictureMenu(int& entries) {
  DrawMenu();
  MenuTargets menu;
  BuildMenuTargets(menu);
  ShownTargets targets(TargetScreen{{menu.rows, static_cast<std::size_t>(menu.count)}});
  // The typed text holds only what is typed once the menu is up: keys left
  // over from an activity that reads none are thrown away.
  while (!PollKey().empty()) {
  }
  std::string typed;
  SetPointerVisible(1);
  for (;;) {
    std::string key = PollKey();
    int left = 0, middle = 0, right = 0, x = 0, y = 0;
    // Enter with nothing typed chooses where the keys' focus is, as Space does.
    const int focused = FocusedTarget();
    if (key == kKeyEnter && typed.empty() && FocusShown() && focused >= 0) {
      const Target& t = menu.rows[focused];
      left = 1;
      right = 0;
      x = (t.x1 + t.x2) / 2;
      y = (t.y1 + t.y2) / 2;
    } else if (key == kKeyEnter) {
      int value;
      // In kiosk mode no typed value leaves the program either.
      // Nor does the number of an entry the settings hide.
      if (TypedNumberValue(typed, value) && value <= entries && !(!ExitOffered() && value == 0) &&
          !(value >= 1 && !settings.entryShown[value])) {
        entries = value;
        return;
      }
      typed.clear();
      continue;
    } else if (key == kKeyEsc) {
      entries = 27;
      return;
    } else if (!key.empty()) {
      if (typed.size() + key.size() <= kTypedTextMax) typed += key;
      continue;
    } else {
      ReadPointer(left, middle, right, x, y);
    }
    // In kiosk mode the right button does not leave.
    if (right && !settings.kiosk) {
      entries = 0;
      return;
    }
    if (left) {
      SetPointerVisible(0);
      WaitForRelease();
      // The position is the one read at the press.
      const int hit = TargetAt({menu.rows, static_cast<std::size_t>(menu.count)}, x, y);
      const int action = hit < 0 ? -1 : menu.rows[hit].action;
      const int button = action - kRowAction;
      if (button == kExitButton) {
        entries = 0;
        return;
      }
      if (button == kLanguageButton) {
        // The chooser, then the whole menu at once in the language chosen.
        int chosen;
        if (ChooseLanguage(chosen)) SetLanguage(chosen);
        DrawMenu();
      }
      if (button == kSpeakerButton) {
        SetVoiceOn(!VoiceOn());
        DrawSpeakerButtonFace();
      }
      if (button >= kOneStar && button <= kThreeStars) ChooseLevel(button - kOneStar + 1);
      // A press in the button row leaves the pointer hidden until the next pass.
      if (y > kRowTop && y < kRowTop + kRowHeight) continue;
      if (action > kEntryAction && action <= kEntryAction + 6) {
        entries = action - kEntryAction;
        return;
      }
    }
    SetPointerVisible(1);
  }
}
