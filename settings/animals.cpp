// The animals a class's profiles setting can name (see animals.h).
#include "settings/animals.h"

#include <iterator>

namespace {

// The animals a class can have, in the order of their spoken names.
struct Animal {
  const char* name;     // as the setting writes it
  const char* picture;  // its picture file
};
constexpr Animal kAnimals[] = {
    // Name     Picture
    {"owl", "owl.bmp"},       {"fox", "fox.bmp"},   {"cat", "cat.bmp"},
    {"dog", "dog.bmp"},       {"bear", "bear.bmp"}, {"rabbit", "rabbit.bmp"},
    {"frog", "frog.bmp"},     {"duck", "duck.bmp"}, {"pig", "pig.bmp"},
    {"mouse", "mouse.bmp"},   {"lion", "lion.bmp"}, {"cow", "cow.bmp"},
};
static_assert(std::size(kAnimals) == kProfilesMax);

}  // namespace

int AnimalOf(const std::string& name) {
  for (int i = 0; i < kProfilesMax; ++i)
    if (name == kAnimals[i].name) return i;
  return -1;
}

std::string AnimalList() {
  std::string list;
  for (const Animal& animal : kAnimals) list += (list.empty() ? "" : ", ") + std::string(animal.name);
  return list;
}

std::string AnimalPicture(int animal) { return animal >= 0 && animal < kProfilesMax ? kAnimals[animal].picture : ""; }
