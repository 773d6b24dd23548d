// The program-wide state (see state.h).
#include "shell/state.h"

ProgramState state;

void ResetProgramState() { state = ProgramState{}; }
