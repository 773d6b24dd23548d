// Taps kept through an animation: a child who taps a control again while
// its animation runs gets every tap carried out after it, in order, as if
// each had waited its turn. One queue, shared by the activities.
#pragma once

#include <span>

// At most this many kept presses wait at once; more taps are dropped.
constexpr int kKeptPressesMax = 10;

// A control's box in screen pixels, both corners included.
struct PressBox {
  int x1, y1, x2, y2;
};

// The animation of the controls in boxes starts: left presses on them from
// now on are kept. When presses made before it are still unread, nothing
// is kept this time and they are read as usual.
void StartKeepingPresses(std::span<const PressBox> boxes);
// The animation is over: its left presses on the boxes, up to the first
// press elsewhere, join the kept ones (those past kKeptPressesMax are
// dropped); that press and the rest are read as usual. A right (or
// middle) press during the animation keeps nothing: the child leaves as
// before.
void StopKeepingPresses();
// The oldest kept press, taken; false when none waits.
bool TakeKeptPress(int& x, int& y);
// Every kept press is forgotten (the activity ends).
void ForgetKeptPresses();
