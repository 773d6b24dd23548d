// Choices kept through an animation: a child who chooses a control again
// while its animation runs (a tap, a click, or Space or Enter with the focus
// on it) gets every such choice carried out after it, in order, as if each
// had waited its turn. One queue, shared by the activities, for the mouse,
// touch and the keys alike.
#pragma once

#include <span>

// At most this many kept presses wait at once; more choices are dropped.
constexpr int kKeptPressesMax = 10;

// A control's box in screen pixels, both corners included.
struct PressBox {
  int x1, y1, x2, y2;
};

// The animation of the controls in boxes starts: choices of any of them
// from now on are kept. This is the one way in: when presses made before it
// are still unread, or under switch scanning (where a press anywhere is a
// switch, never a tap on a control), nothing is kept this time.
void StartKeepingPresses(std::span<const PressBox> boxes);
// Every clock read calls this (the animation's waits read the clock): the
// choices made since the last call, in the order made, join the kept ones
// (those past kKeptPressesMax are dropped). The first choice of anything
// else ends the keeping and waits to be read as usual, with all after it;
// a right (or middle) press or Esc also forgets what was kept, so that the
// child leaves after the animation as before.
void KeepPressesSoFar();
// The animation is over: what came last is kept as above, and nothing more.
void StopKeepingPresses();
// The oldest kept press, taken; false when none waits.
bool TakeKeptPress(int& x, int& y);
// Every kept press is forgotten (the activity ends, a new exercise starts).
void ForgetKeptPresses();
