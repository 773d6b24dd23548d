// The counting game's own drawing and hit-test routines, shared with its tests.
#pragma once

#include <array>

#include "toolkit/targets.h"

// The number pad whose first digit key has its top-left corner at (x, y).
void DrawNumberPad(int x, int y);
// The pad's keys as targets, in reading order: the digits 0..9 (two rows of five),
// then clear, check and leave; each target's action is its pad code.
constexpr int kPadTargets = 13;
void NumberPadTargets(int padX, int padY, std::array<Target, kPadTargets>& targets);
// The pad code of the key under (px, py) on a pad drawn at (padX, padY), or 0.
void NumberPadKeyAt(int padX, int padY, int px, int py, int& code);
// The yellow question mark, anchored at the centre of its hook.
void DrawQuestionMark(int x, int y);
