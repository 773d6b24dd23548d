// Looking up the texts shaped at build time (see shaped.h).
#include "toolkit/shaped.h"

#include <cstring>
#include <vector>

namespace {

// The catalogues read at run time.
std::vector<ShapedCatalogue>& Added() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static std::vector<ShapedCatalogue> added;
  return added;
}

// The catalogue of the language shown, or nullptr.
const ShapedCatalogue* currentCatalogue = nullptr;

// Binary search that relies on texts being sorted in strcmp's order, by unsigned bytes. With 5
// texts it tries index 2 first, then 3 or 0; an empty catalogue starts with high at -1 and gives
// nullptr.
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

// Goes by address, not content: text must be the catalogue's own element, since a copy would not
// be found.
bool Holds(const ShapedCatalogue& catalogue, const ShapedText& text) {
  return &text >= catalogue.texts && &text < catalogue.texts + catalogue.textCount;
}

}  // namespace

void AddShapedCatalogue(const ShapedCatalogue& catalogue) {
  std::vector<ShapedCatalogue>& added = Added();
  const std::string code = catalogue.code;
  for (ShapedCatalogue& old : added)
    if (code == old.code) {
      // Overwritten in place, so currentCatalogue stays valid if it points here.
      old = catalogue;
      return;
    }
  // Growing may move the others: the current one is looked up again.
  const std::string current = currentCatalogue ? currentCatalogue->code : "";
  added.push_back(catalogue);
  if (!current.empty()) SetShapedLanguage(current);
}

void SetShapedLanguage(const std::string& code) {
  currentCatalogue = nullptr;
  // Entry 0, the names, is skipped because FindShapedText falls back to it for every language.
  for (int c = 1; c < kShapedCatalogueCount; ++c)
    if (code == kShapedCatalogues[c].code) currentCatalogue = &kShapedCatalogues[c];
  // Runs after the built-in ones, so an added catalogue wins over a built-in one of the same code.
  for (const ShapedCatalogue& catalogue : Added())
    if (code == catalogue.code) currentCatalogue = &catalogue;
}

const ShapedText* FindShapedText(const std::string& text) {
  // A text with a NUL inside is none of the catalogues'.
  if (text.empty() || text.find('\0') != std::string::npos) return nullptr;
  if (currentCatalogue)
    if (const ShapedText* found = FindIn(*currentCatalogue, text)) return found;
  return kShapedCatalogueCount > 0 ? FindIn(kShapedCatalogues[0], text) : nullptr;
}

const ShapedCatalogue& ShapedCatalogueOf(const ShapedText& text) {
  for (int c = 0; c < kShapedCatalogueCount; ++c)
    if (Holds(kShapedCatalogues[c], text)) return kShapedCatalogues[c];
  for (const ShapedCatalogue& catalogue : Added())
    if (Holds(catalogue, text)) return catalogue;
  return kShapedCatalogues[0];
}

int TextCells(const std::string& text) {
  const ShapedText* shaped = FindShapedText(text);
  return shaped ? shaped->cells : CharacterCount(text);
}

// A shaped text stays whole even when it takes more than cells.
void KeepCells(std::string& text, int cells) {
  if (!FindShapedText(text)) KeepCharacters(text, cells);
}
