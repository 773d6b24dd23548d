// Stand-ins for the widgets while they are being built. Goes when they land.
#include "toolkit/widgets.h"

void DrawRaisedFrame(int, int, int, int) {}
void DrawSunkenFrame(int, int, int, int) {}
void DrawEnterArrow(int, int) {}
void DrawBackArrow(int, int) {}
void DrawExitIcon(int, int) {}
void WaitForGoButton(int, int) {}
void DrawDigit(int, int, int, int, int, int, int) {}
void SignalCorrect() {}
void SignalWrong() {}
