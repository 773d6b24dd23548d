// The program-wide state (see state.h).
#include "shell/state.h"

#include "platform/platform.h"
#include "shell/language.h"
#include "toolkit/datafiles.h"
#include "toolkit/digits.h"
#include "toolkit/marks.h"
#include "toolkit/pointer.h"
#include "toolkit/shaped.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

ProgramState state;
Options commandLine;
Settings settings;
SettingsReport settingsReport;
std::vector<Settings> profileSettings;

bool SettingLocked(const std::string& key) {
  for (const ChosenSetting& setting : settingsReport.chosen)
    if (setting.key == key) return setting.locked;
  return false;
}

void ResetProgramState() {
  state = ProgramState{};
  // The focus, the scanning and the pointer as the settings ask for them.
  ResetTargets();
  SetTargetNames(SpokenNameText);
  SetScanning(ScanSettingsOf(settings));
  SetBigPointer(settings.bigPointer);
  SetSignalStyle(settings.flash, settings.symbols);
  // English's digits and texts until a language is set.
  SetDigitSet(state.digitSet);
  SetShapedLanguage("");
  ResetVoice();
  SetDataFolders({"."}, "");
  ShowAnswerSymbol(kNoSymbol);
  ShowBorderBand(platform::kShadeNone);
}
