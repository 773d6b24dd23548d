// A picture for each child: the start screen of a class's animals (the
// profiles setting). The child taps their own animal and plays with its
// preset; the menu's exit button comes back here. Nothing is stored.
#pragma once

#include <string>

#include "settings/animals.h"

// The voice says the animal's name, in the language shown.
void SayAnimal(const std::string& name);

// Shows the animals of settings.profiles until a child chooses one (true,
// with its place among them in chosen) or the screen is left (false: the
// exit button or the right button, neither of which is there in kiosk mode).
bool ChooseProfile(int& chosen);
