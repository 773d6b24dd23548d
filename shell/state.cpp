// The program-wide state (see state.h), and the language it is shown in.
#include "shell/state.h"

#include "language/languages.h"
#include "language/spoken_numbers.h"
#include "language/texts.h"
#include "platform/platform.h"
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
  platform::SetBigPointer(settings.bigPointer);
  SetSignalStyle(settings.flash, settings.symbols);
  // English's digits and texts until a language is set.
  UseCatalogue(0);
  SetDigitSet(state.digitSet);
  SetShapedLanguage("");
  ResetVoice();
  SetDataFolders({"."}, "");
  ShowAnswerSymbol(kNoSymbol);
  ShowBorderBand(platform::kShadeNone);
}

void SetLanguage(int language) {
  if (language < 0 || language >= LanguageCount()) language = 0;
  // One whose texts cannot be had leaves the language as it is.
  if (!UseCatalogue(language)) language = CurrentLanguage();
  // The child's digits: the language's, or its region's where the --lang
  // value or the user's first locale of that language names a region.
  std::vector<std::string> names;
  platform::PreferredLanguages(names);
  names.insert(names.begin(), settings.language);
  std::string locale;
  for (const std::string& name : names)
    if (locale.empty() && !name.empty() && LanguageOfName(name) == language) locale = name;
  state.digitSet = settings.digits == kDigitsWestern ? kLatnDigits : LanguageDigitSet(language, locale);
  SetDigitSet(state.digitSet);
  // The voice speaks the language shown, and says its numbers as it writes them.
  platform::SetSpeechLanguage(LanguageVoice(language), LanguageTag(language));
  SetShapedLanguage(LanguageCode(language));
  NumberTexts texts;
  SpokenNumberTexts(language, texts);
  SetNumberTexts(texts);
}

bool ChooseStartLanguage(const std::string& option) {
  std::vector<std::string> preferences;
  platform::PreferredLanguages(preferences);
  int language;
  const bool known = ResolveLanguage(option, preferences, language);
  SetLanguage(language);
  return known;
}
