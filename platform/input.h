// Input state shared by every back-end: the key queue, the pointer's buttons
// and position with the presses not yet read, and the pointer's show/hide counter.
// Back-ends only post what the machine reports; the reads in platform.h are
// answered from here, so every back-end behaves alike.
#pragma once

#include <string>

namespace platform::input {

// Clears everything: no keys, no buttons, pointer hidden at the centre.
void ResetInput();

void PostKey(const std::string& key);
// A key that gave key went down / came up, for the back-ends that tell
// releases: down also posts the key; KeyHeld answers from these.
void PostKeyDown(const std::string& key);
void PostKeyUp(const std::string& key);
// Every key counts as let go (the window lost the keyboard, so releases
// may never come).
void ReleaseKeys();
// A button went down or up at (x, y); bit is kButtonLeft, kButtonRight or kButtonMiddle.
void PostButton(int bit, bool down, int x, int y);
void PostMotion(int x, int y);
// Ctrl+Alt+Q: asks the program to leave, in kiosk mode only.
void PostLeaveRequest();
// Kiosk mode is on (platform::SetKioskMode): the back-end ignores the
// window's close request.
bool KioskMode();

// The pointer's position as last posted (for drawing it), whatever the buttons.
void PointerPosition(int& x, int& y);
int PointerCounter();
bool KeysWaiting();

}  // namespace platform::input
