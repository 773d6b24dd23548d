// The start screen of a class's animals (see profiles.h): a framed picture
// for each animal of the profiles setting, up to four a row, and the exit
// button; the voice says an animal's name as it is touched or reached.
#include "shell/profiles.h"

#include <algorithm>
#include <array>
#include <string>

#include "language/texts.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pictures.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

namespace {

static_assert(kSpokenOwl + kProfilesMax == kSpokenNameCount);

// The field the animals stand in, as the menu's: a double edge around a
// sunken frame.
constexpr int kFieldLeft = 88, kFieldTop = 32, kFieldWidth = 464, kFieldHeight = 336;
// An animal's picture inside its raised frame, three pixels in; the
// frames follow each other kStepX along a row and kStepY down, four a row.
constexpr int kFrameSize = kAnimalPictureSize + 6;
constexpr int kStepX = 112, kStepY = 108;
constexpr int kPerRow = 4;

// The exit button, where the menu has it.
constexpr int kExitLeft = 520, kExitTop = 390, kExitWidth = 79, kExitHeight = 35;
constexpr int kExitIconX = 565, kExitIconY = 395;
constexpr int kExitIconOffColour = 8;

constexpr int kExitAction = -1;

// The top-left corner of the picture of the i-th of count animals: the rows
// and each row's frames centred in the field.
void PicturePlace(int i, int count, int& x, int& y) {
  const int rows = (count + kPerRow - 1) / kPerRow;
  const int row = i / kPerRow;
  const int inRow = std::min(kPerRow, count - row * kPerRow);
  const int rowWidth = (inRow - 1) * kStepX + kFrameSize;
  const int gridHeight = (rows - 1) * kStepY + kFrameSize;
  x = kFieldLeft + (kFieldWidth - rowWidth) / 2 + (i % kPerRow) * kStepX + 3;
  y = kFieldTop + (kFieldHeight - gridHeight) / 2 + row * kStepY + 3;
}

// The exit button leaves the game; in kiosk mode it does nothing, and looks it.
bool ExitOffered() { return !settings.kiosk; }

void DrawProfileScreen() {
  DrawTitleBanner();
  // No help here, so no hint for it either.
  ClearHelpHint(Tr("F1=Help"));
  DrawBox(kFieldLeft - 10, kFieldTop - 10, kFieldLeft + kFieldWidth + 10, kFieldTop + kFieldHeight + 10, 8);
  DrawBox(kFieldLeft - 9, kFieldTop - 9, kFieldLeft + kFieldWidth + 9, kFieldTop + kFieldHeight + 9, 15);
  DrawSunkenFrame(kFieldLeft, kFieldTop, kFieldWidth, kFieldHeight);
  const int count = static_cast<int>(settings.profiles.size());
  for (int i = 0; i < count; ++i) {
    int x, y;
    PicturePlace(i, count, x, y);
    DrawRaisedFrame(x - 3, y - 3, kFrameSize, kFrameSize);
    LoadPicture(AnimalPicture(AnimalOf(settings.profiles[i].animal)), state.animalPicture);
    PutImage(x, y, state.animalPicture);
  }
  if (ExitOffered()) {
    DrawRaisedFrame(kExitLeft, kExitTop, kExitWidth, kExitHeight);
    DrawExitIcon(kExitIconX, kExitIconY);
  } else {
    DrawSunkenFrame(kExitLeft, kExitTop, kExitWidth, kExitHeight);
    DrawExitIconIn(kExitIconX, kExitIconY, kExitIconOffColour);
  }
}

// The screen's targets: each animal's frame (its action its place among
// the profiles, its name said as the focus reaches it), then the exit button.
struct ProfileTargets {
  std::array<Target, kProfilesMax + 1> rows{};
  int count = 0;
};

void BuildProfileTargets(ProfileTargets& targets) {
  const int count = static_cast<int>(settings.profiles.size());
  for (int i = 0; i < count; ++i) {
    int x, y;
    PicturePlace(i, count, x, y);
    const int spoken = kSpokenOwl + AnimalOf(settings.profiles[i].animal);
    targets.rows[targets.count++] = {x - 2, y - 2, x + kAnimalPictureSize + 1, y + kAnimalPictureSize + 1, i,
                                     spoken, 0, 0};
  }
  if (ExitOffered())
    targets.rows[targets.count++] = {kExitLeft, kExitTop + 1, kExitLeft + kExitWidth + 1, kExitTop + kExitHeight - 1,
                                     kExitAction, kSpokenExit, 0, 0};
}

}  // namespace

void SayAnimal(const std::string& name) {
  const int animal = AnimalOf(name);
  if (animal >= 0) Say(SpokenNameText(kSpokenOwl + animal));
}

bool ChooseProfile(int& chosen) {
  DrawProfileScreen();
  ProfileTargets table;
  BuildProfileTargets(table);
  const std::span<const Target> rows(table.rows.data(), static_cast<std::size_t>(table.count));
  ShownTargets shown(TargetScreen{rows, true});
  // Keys left over from the game before are not for this screen.
  while (!PollKey().empty()) {
  }
  SetPointerVisible(1);
  for (;;) {
    // Every key here is the targets' or means nothing.
    PollKey();
    int left, middle, right, x, y;
    ReadPointer(left, middle, right, x, y);
    if (right && ExitOffered()) {
      SetPointerVisible(0);
      WaitForRelease();
      return false;
    }
    if (!left) {
      SetPointerVisible(1);
      continue;
    }
    SetPointerVisible(0);
    WaitForRelease();
    const int hit = TargetAt(rows, x, y);
    if (hit >= 0 && rows[hit].action == kExitAction) return false;
    if (hit >= 0) {
      chosen = rows[hit].action;
      return true;
    }
  }
}
