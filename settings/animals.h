// The animals of a class's start screen, one picture for each child: the
// names the profiles setting may give, in the order of the voice's names
// for them, and each one's picture.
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
