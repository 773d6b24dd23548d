// The activities reached from the picture menu. Each runs its own input loop
// and returns when the child leaves it; each reads the program-wide state.
#pragma once

void RunCountingGame();  // menu entries 1 (pictures) and 2 (disks)
void RunPlacingGame();   // menu entry 3
void RunLorryGame();     // menu entry 4
void RunBallDrop();      // menu entry 5
void RunMatchingGame();  // menu entry 6
