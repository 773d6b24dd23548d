// The counting game's own drawing and hit-test routines, shared with its tests.
#pragma once

// The number pad whose first digit key has its top-left corner at (x, y).
void DrawNumberPad(int x, int y);
// The pad code of the key under (px, py) on a pad drawn at (padX, padY), or 0.
void NumberPadKeyAt(int padX, int padY, int px, int py, int& code);
// The yellow question mark, anchored at the centre of its hook.
void DrawQuestionMark(int x, int y);
