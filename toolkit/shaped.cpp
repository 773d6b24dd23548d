// Looking up the texts shaped at build time (see shaped.h).
#include "toolkit/shaped.h"

#include <cstring>

namespace {

// The catalogue of the language shown, or -1.
int currentCatalogue = -1;

const ShapedText* FindIn(const ShapedCatalogue& catalogue, const std::string& text) {
  int low = 0, high = catalogue.textCount - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int order = std::strcmp(catalogue.texts[middle].text, text.c_str());
    if (order == 0) return &catalogue.texts[middle];
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

}  // namespace

void SetShapedLanguage(const std::string& code) {
  currentCatalogue = -1;
  for (int c = 1; c < kShapedCatalogueCount; ++c)
    if (code == kShapedCatalogues[c].code) currentCatalogue = c;
}

const ShapedText* FindShapedText(const std::string& text) {
  // A text with a NUL inside is none of the catalogues'.
  if (text.empty() || text.find('\0') != std::string::npos) return nullptr;
  if (currentCatalogue >= 0)
    if (const ShapedText* found = FindIn(kShapedCatalogues[currentCatalogue], text)) return found;
  return kShapedCatalogueCount > 0 ? FindIn(kShapedCatalogues[0], text) : nullptr;
}

const ShapedCatalogue& ShapedCatalogueOf(const ShapedText& text) {
  for (int c = 0; c < kShapedCatalogueCount; ++c) {
    const ShapedCatalogue& catalogue = kShapedCatalogues[c];
    if (&text >= catalogue.texts && &text < catalogue.texts + catalogue.textCount) return catalogue;
  }
  return kShapedCatalogues[0];
}

int TextCells(const std::string& text) {
  const ShapedText* shaped = FindShapedText(text);
  return shaped ? shaped->cells : CharacterCount(text);
}

void KeepCells(std::string& text, int cells) {
  if (!FindShapedText(text)) KeepCharacters(text, cells);
}
