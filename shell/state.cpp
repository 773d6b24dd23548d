// The program-wide state (see state.h).
#include "shell/state.h"

ProgramState state;
Options commandLine;
Settings settings;

void ResetProgramState() { state = ProgramState{}; }
