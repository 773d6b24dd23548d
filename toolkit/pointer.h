// The mouse pointer: show or hide it, read its buttons and position, wait
// until the buttons are let go.
#pragma once

// Resets the pointer service (hidden, centred, nothing held).
void ResetPointer();
// 1 shows, 0 hides; any other value does nothing.
void SetPointerVisible(int flag);
// Reads the service once: left, middle, right are 0 or 1; x and y are 0 when
// no button is held. Both buttons, or the middle one, read as left and right.
void ReadPointer(int& left, int& middle, int& right, int& x, int& y);
// Returns once no button is held.
void WaitForRelease();
// Shows the pointer, waits for a press of either button, hides the pointer
// and waits for the release; the buttons and position are those of the press.
// A left press kept through an animation (toolkit/presses.h) comes first.
void WaitForClick(int& left, int& right, int& x, int& y);

// What a wait for any key found at one poll: nothing yet, a key (taken),
// or a press of a pointer button, which counts as a key wherever any key
// will do. A button already held when the wait begins (the right press
// that left the menu, say) counts only once it has been let go and
// pressed again: released carries that from poll to poll and starts false.
enum class AnyKey { kNotYet, kKey, kPress };
AnyKey PollAnyKey(bool& released);
