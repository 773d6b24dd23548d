// The program-wide state (see state.h).
#include "shell/state.h"

#include "platform/platform.h"
#include "shell/language.h"
#include "toolkit/marks.h"
#include "toolkit/pointer.h"
#include "toolkit/targets.h"

ProgramState state;
Options commandLine;

void ResetProgramState() {
  state = ProgramState{};
  // The focus, the scanning and the pointer as the command line asks for them.
  ResetTargets();
  SetTargetNames(SpokenNameText);
  SetScanning(commandLine.scan, commandLine.scanTime);
  SetBigPointer(commandLine.bigPointer);
  ShowAnswerSymbol(kNoSymbol);
  ShowBorderBand(platform::kShadeNone);
}
