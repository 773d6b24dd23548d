// The language chooser, opened by the menu's language button: every
// language by its own name in boxes of three columns and seven rows, the
// user's own languages first, a page at a time. A first click on a name
// marks it and says it in its own voice; a second click on it, Enter or the
// green button chooses it. The mark is the keys' focus, always on the page
// shown: the arrows, Tab and Shift+Tab move it, Enter and Space choose.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "language/languages.h"
#include "language/texts.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/drawstring.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/shaped.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
#include "toolkit/utf8.h"
#include "toolkit/widgets.h"

namespace {

// The places of the page: the name boxes and the buttons under them, each
// a named rectangle; a press strictly inside one reaches it.
constexpr int kColumns = 3, kRows = 7, kNamesPerPage = kColumns * kRows;
struct Place {
  const char* name;
  int x, y, width, height;
};
// In a language written right to left the names fill the rows from the
// right, and the paging buttons change places, each arrow pointing the way
// its page lies.
bool Mirrored() { return LanguageIsRightToLeft(CurrentLanguage()); }

// Name box (column c, row r) from 0: 196 x 44, text on row 3r + 3.
Place NameBox(int slot) {
  int column = slot % kColumns;
  const int row = slot / kColumns;
  if (Mirrored()) column = kColumns - 1 - column;
  return {"name", 16 + 206 * column, 48 * (row + 1) - 30, 196, 44};
}
enum ButtonName { kPreviousPage, kNextPage, kChooseButton, kLeaveButton, kButtonCount };
constexpr Place kButtons[kButtonCount] = {
    // Name            x    y    Width  Height
    {"previous page", 32, 390, 60, 35},
    {"next page", 104, 390, 60, 35},
    {"choose", 420, 390, 79, 35},
    {"leave", 520, 390, 79, 35},
};
// Where each button's icon starts.
constexpr int kIconX[kButtonCount] = {72, 124, 460, 565};
constexpr int kIconY[kButtonCount] = {402, 402, 400, 395};

// A button's place, the paging buttons' swapped where the page is mirrored.
const Place& ButtonPlace(int button) {
  if (Mirrored() && button == kPreviousPage) return kButtons[kNextPage];
  if (Mirrored() && button == kNextPage) return kButtons[kPreviousPage];
  return kButtons[button];
}

bool Inside(const Place& place, int x, int y) {
  return x > place.x && x < place.x + place.width && y > place.y && y < place.y + place.height;
}

struct Chooser {
  std::vector<int> order;  // the languages as listed
  int page = 0;
  int marked = 0;          // the place in order of the marked name
  // The page's targets for switch scanning: its names, row by row, then the
  // buttons; the keys stay the chooser's own.
  std::array<Target, kNamesPerPage + kButtonCount> targets{};
  std::optional<ShownTargets> shown;
};

// The chooser shown, for the scanning's names in their own voices.
const Chooser* shownChooser = nullptr;

// Says a language's name in its own voice, then goes back to the game's.
void SayLanguageName(int language) {
  platform::SetSpeechLanguage(LanguageVoice(language), LanguageTag(language));
  Say(LanguageName(language));
  platform::SetSpeechLanguage(LanguageVoice(CurrentLanguage()), LanguageTag(CurrentLanguage()));
}

// The name at a place of the list, as the scan reaches it.
void SayNameAt(int place) {
  if (shownChooser != nullptr && place >= 0 && place < static_cast<int>(shownChooser->order.size()))
    SayLanguageName(shownChooser->order[static_cast<std::size_t>(place)]);
}

int PageCount(const Chooser& chooser) {
  return (static_cast<int>(chooser.order.size()) + kNamesPerPage - 1) / kNamesPerPage;
}

// The double outline of a marked box, in colour 13 or 0 (as the matching
// game marks its row).
void DrawMark(const Place& box, int colour) {
  DrawBox(box.x - 4, box.y - 4, box.x + box.width + 3, box.y + box.height + 3, colour);
  DrawBox(box.x - 3, box.y - 3, box.x + box.width + 2, box.y + box.height + 2, colour);
}

void DrawName(const Chooser& chooser, int slot) {
  const int place = chooser.page * kNamesPerPage + slot;
  const Place box = NameBox(slot);
  if (place >= static_cast<int>(chooser.order.size())) return;
  const int language = chooser.order[place];
  // The current language's box looks pressed.
  if (language == CurrentLanguage()) {
    DrawSunkenFrame(box.x, box.y, box.width, box.height);
  } else {
    DrawRaisedFrame(box.x, box.y, box.width, box.height);
  }
  const std::string name = LanguageName(language);
  const int cells = std::min(TextCells(name), box.width / 8 - 1);
  SetTextColour(1);
  PrintAt(3 * (slot / kColumns) + 3, (box.x + (box.width - 8 * cells) / 2) / 8 + 1, name);
  DrawMark(box, place == chooser.marked ? 13 : 0);
}

// The right-pointing arrow of the next-page button, the back arrow turned round.
void DrawNextArrow(int x, int y) {
  SetPixel(x, y, 4);
  RunDrawString("R20D5E11H11D5L20D11BR2BU2P11,4");
}

// The page's names and buttons as the table of targets the scanning goes
// through; a chosen one comes as a press on its middle.
void ShowTargets(Chooser& chooser) {
  int count = 0;
  auto add = [&](const Place& p, int spoken, int row) {
    chooser.targets[count] = {p.x + 1, p.y + 1, p.x + p.width - 1, p.y + p.height - 1, count, spoken, 0, row};
    ++count;
  };
  for (int slot = 0; slot < kNamesPerPage; ++slot)
    if (chooser.page * kNamesPerPage + slot < static_cast<int>(chooser.order.size())) {
      add(NameBox(slot), kSayOwn, slot / kColumns + 1);
      chooser.targets[count - 1].number = chooser.page * kNamesPerPage + slot;
    }
  constexpr int kSpoken[kButtonCount] = {kSpokenPreviousPage, kSpokenNextPage, kSpokenCheck, kSpokenExit};
  for (int button = 0; button < kButtonCount; ++button)
    if (PageCount(chooser) > 1 || (button != kPreviousPage && button != kNextPage))
      add(ButtonPlace(button), kSpoken[button], kRows + 1);
  chooser.shown.reset();
  TargetScreen screen{{chooser.targets.data(), static_cast<std::size_t>(count)}};
  screen.keysAreTheScreens = true;
  screen.sayOwn = SayNameAt;
  shownChooser = &chooser;
  chooser.shown.emplace(screen);
  // The keys' focus is the mark: on the marked name when it is on this page.
  FocusOnTarget(chooser.marked - chooser.page * kNamesPerPage);
}

void DrawPage(Chooser& chooser) {
  ShowTargets(chooser);
  ClearScreen();
  DrawTitleBanner();
  // No help here, so no hint for it either.
  ClearHelpHint(Tr("F1=Help"));
  for (int slot = 0; slot < kNamesPerPage; ++slot) DrawName(chooser, slot);
  for (int button = 0; button < kButtonCount; ++button) {
    const bool paging = button == kPreviousPage || button == kNextPage;
    if (paging && PageCount(chooser) < 2) continue;
    const Place& b = kButtons[button];
    DrawRaisedFrame(b.x, b.y, b.width, b.height);
  }
  // The left button's arrow points left, the right one's right.
  if (PageCount(chooser) > 1) {
    DrawBackArrow(kIconX[kPreviousPage] + 8, kIconY[kPreviousPage]);
    DrawNextArrow(kIconX[kNextPage] - 12, kIconY[kNextPage]);
  }
  DrawEnterArrow(kIconX[kChooseButton], kIconY[kChooseButton]);
  DrawExitIcon(kIconX[kLeaveButton], kIconY[kLeaveButton]);
}

// Marks the name at place (turning to its page) and says it in its own voice.
void Mark(Chooser& chooser, int place) {
  const int count = static_cast<int>(chooser.order.size());
  place = (place % count + count) % count;
  const int oldSlot = chooser.marked - chooser.page * kNamesPerPage;
  chooser.marked = place;
  if (place / kNamesPerPage != chooser.page) {
    chooser.page = place / kNamesPerPage;
    DrawPage(chooser);
  } else if (oldSlot >= 0 && oldSlot < kNamesPerPage) {
    DrawMark(NameBox(oldSlot), 0);
  }
  DrawMark(NameBox(place - chooser.page * kNamesPerPage), 13);
  FocusOnTarget(place - chooser.page * kNamesPerPage);
  SayLanguageName(chooser.order[place]);
}

// The next or the previous page; the mark goes with it, to the same place
// on the new page or its last name, so that Enter chooses a name shown.
void TurnPage(Chooser& chooser, int step) {
  const int pages = PageCount(chooser);
  const int page = ((chooser.page + step) % pages + pages) % pages;
  const int slot = chooser.marked % kNamesPerPage;
  const int last = static_cast<int>(chooser.order.size()) - 1;
  chooser.page = page;
  chooser.marked = std::min(page * kNamesPerPage + slot, last);
  DrawPage(chooser);
  SayLanguageName(chooser.order[static_cast<std::size_t>(chooser.marked)]);
}

// The first name after the marked one that starts with the letter typed
// (case and marks aside: "c" finds "Čeština"), or -1.
int PlaceOfLetter(const Chooser& chooser, const std::string& key) {
  std::size_t at = 0;
  const char32_t typed = NextCharacter(key, at);
  const int count = static_cast<int>(chooser.order.size());
  for (int step = 1; step <= count; ++step) {
    const int place = (chooser.marked + step) % count;
    if (NameFoundByLetter(chooser.order[place], typed)) return place;
  }
  return -1;
}

}  // namespace

bool ChooseLanguage(int& language) {
  Chooser chooser;
  // However the chooser ends, its names are no longer there to be said.
  struct Forgotten {
    ~Forgotten() { shownChooser = nullptr; }
  } forgotten;
  std::vector<std::string> preferences;
  platform::PreferredLanguages(preferences);
  ChooserOrder(preferences, chooser.order);
  const auto current = std::find(chooser.order.begin(), chooser.order.end(), CurrentLanguage());
  chooser.marked = current == chooser.order.end() ? 0 : static_cast<int>(current - chooser.order.begin());
  chooser.page = chooser.marked / kNamesPerPage;
  DrawPage(chooser);
  SetPointerVisible(1);
  while (!PollKey().empty()) {
  }
  for (;;) {
    const std::string key = PollKey();
    if (key == kKeyEsc) break;
    // Tab and Shift+Tab go on to the next name and back, and Space chooses,
    // as they work the targets of every other screen.
    if (key == kKeyTab || key == kKeyShiftTab) {
      Mark(chooser, chooser.marked + (key == kKeyTab ? 1 : -1));
      continue;
    }
    if (key == kKeyEnter || key == kKeySpace) {
      language = chooser.order[chooser.marked];
      SetPointerVisible(0);
      return true;
    }
    if (key.size() == 2 && key[0] == '\0') {
      // Arrows move the mark: left and right along a row, up and down a column.
      // Mirrored, the left arrow goes on to the next name.
      const int along = Mirrored() ? -1 : 1;
      const int step = key == kKeyLeft ? -along : key == kKeyRight ? along : key == kKeyUp ? -kColumns
                     : key == kKeyDown ? kColumns : 0;
      if (key == kKeyPageUp || key == kKeyPageDown) TurnPage(chooser, key == kKeyPageUp ? -1 : 1);
      if (step != 0) Mark(chooser, chooser.marked + step);
      continue;
    }
    if (!key.empty()) {
      const int place = PlaceOfLetter(chooser, key);
      if (place >= 0) Mark(chooser, place);
      continue;
    }
    int left, middle, right, x, y;
    ReadPointer(left, middle, right, x, y);
    if (right) {
      // The menu must not see the button still down: it would leave.
      SetPointerVisible(0);
      WaitForRelease();
      return false;
    }
    if (!left) continue;
    SetPointerVisible(0);
    WaitForRelease();
    bool chosen = false, leave = false;
    for (int slot = 0; slot < kNamesPerPage; ++slot) {
      const int place = chooser.page * kNamesPerPage + slot;
      if (!Inside(NameBox(slot), x, y) || place >= static_cast<int>(chooser.order.size())) continue;
      // A second click on the marked name chooses it.
      if (place == chooser.marked) {
        chosen = true;
      } else {
        Mark(chooser, place);
      }
    }
    const bool paging = PageCount(chooser) > 1;
    if (Inside(kButtons[kChooseButton], x, y)) chosen = true;
    if (Inside(kButtons[kLeaveButton], x, y)) leave = true;
    if (paging && Inside(ButtonPlace(kPreviousPage), x, y)) TurnPage(chooser, -1);
    if (paging && Inside(ButtonPlace(kNextPage), x, y)) TurnPage(chooser, 1);
    if (chosen) {
      language = chooser.order[chooser.marked];
      return true;
    }
    if (leave) return false;
    SetPointerVisible(1);
  }
  SetPointerVisible(0);
  return false;
}
