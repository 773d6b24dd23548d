// A language's texts in a file of its own, as the browser build ships them
// (lang-nl.txt beside the page, made by tools/catgen --files), so that a
// visit fetches only the language it plays in. The file:
//
//   molo-language 1 BUILD CODE\n      format 1, the catalogues' build (16 hex
//                                     digits, kCatalogueBuild), the language
//   texts COUNT BYTES\n               COUNT texts in the BYTES bytes that follow
//   CONTEXT\0ENGLISH\0TEXT\0 ...      each text: its context ("" for none),
//                                     the English text and its translation
//   end\n                             nothing may follow
//
// A file of another build, another language or another format, or one cut
// short, is refused whole: the game keeps the language it has.
#pragma once

#include <string>
#include <vector>

#include "shell/catalogue_data.h"

// A language file read: its bytes, and its texts pointing into them.
struct LanguageFile {
  std::string bytes;
  std::vector<CatalogueEntry> entries;
};

// Reads bytes as code's file of build into file (whose entries then point
// into file.bytes: file must stay where it is). False, with why in a few
// words ("of another build"), when the file is not that.
bool ReadLanguageFile(const std::string& bytes, const std::string& code, const std::string& build,
                      LanguageFile& file, std::string& why);
