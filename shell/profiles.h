// A picture for each child: the start screen of a class's animals (the
// profiles setting). The child taps their own animal and plays with its
// preset; the menu's exit button comes back here. Nothing is stored.
#pragma once

#include <string>

// At most this many animals on the start screen.
constexpr int kProfilesMax = 12;
// The pictures' size, and the buffer one needs.
constexpr int kAnimalPictureSize = 80;
constexpr int kAnimalPictureBufferSize = 4 + kAnimalPictureSize * 4 * ((kAnimalPictureSize + 7) / 8);

// The animal named ("owl", "fox"), as its row of the table of animals; -1
// for none.
int AnimalOf(const std::string& name);
// Every animal's name, "owl, fox, ...", for messages.
std::string AnimalList();
// The picture file of an animal of the table.
std::string AnimalPicture(int animal);

// The voice says the animal's name, in the language shown.
void SayAnimal(const std::string& name);

// Shows the animals of settings.profiles until a child chooses one (true,
// with its place among them in chosen) or the screen is left (false: the
// exit button or the right button, neither of which is there in kiosk mode).
bool ChooseProfile(int& chosen);
