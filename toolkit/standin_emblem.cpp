// Stand-in for the start-up emblem while it is being built. Goes when it lands.
#include "toolkit/widgets.h"

void DrawEmblem(int, int, int) {}
