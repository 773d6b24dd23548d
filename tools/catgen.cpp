// Build-time tool: turns the catalogues msgfmt compiles from po/ (MO files)
// into the C++ tables the program looks its texts up in, lists every
// translated text for tools/fontgen, which checks the font has their
// characters, and every language's own name for tools/collategen, which
// orders them. A catalogue of a script that is shaped
// (tools/shaped_scripts.h) lists instead every text it draws, a help page
// line by line, for tools/shapegen. Texts the template marks as the desktop
// entry's and the AppStream metadata's only (data/install/) stay out:
// msgfmt translates those files.
//   catgen [--files DIR [--shaped SHAPED]] OUT.cpp TEXTS.txt NAMES.txt DRAWN.txt TEMPLATE.pot CODE=FILE.mo ...
// (English comes first by itself.) NAMES: "code<TAB>own name" lines, in the
// catalogues' order. DRAWN: "code<TAB>context<TAB>entry<TAB>text" lines,
// entry naming the English text for messages. With --files each language's
// texts go into DIR/lang-CODE.txt instead (see language/file.h), for
// the browser to fetch the one it plays in, a shaped language's with its
// glyphs (SHAPED/shaped-CODE.bin, from tools/shapegen --files); the tables
// keep the codes and the languages' own names.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/utf8.h"
#include "tools/cpp_literal.h"
#include "tools/shaped_scripts.h"

namespace {

struct Entry {
  std::string context, english, text;
};

int Fail(const std::string& where, const std::string& why) {
  std::fprintf(stderr, "catgen: %s: %s\n", where.c_str(), why.c_str());
  return 1;
}

// Reads a MO file: its header, then the table of originals and the table of
// translations, each entry a length and an offset. False with why on a file
// that is not one.
bool ReadMo(const std::string& path, std::vector<Entry>& entries, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  if (b.size() < 28) return why = "not a MO file", false;
  bool swapped = b[0] == 0x95;
  auto word = [&](std::size_t at, std::uint32_t& value) {
    if (at + 4 > b.size()) return false;
    value = swapped ? (b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3])
                    : (b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24);
    return true;
  };
  std::uint32_t magic, count, originals, translations;
  word(0, magic);
  if (magic != 0x950412de) return why = "not a MO file", false;
  word(8, count);
  word(12, originals);
  word(16, translations);
  auto string = [&](std::uint32_t table, std::uint32_t i, std::string& s) {
    std::uint32_t length, offset;
    if (!word(table + 8 * i, length) || !word(table + 8 * i + 4, offset)) return false;
    if (std::uint64_t(offset) + length > b.size()) return false;
    s.assign(b.begin() + offset, b.begin() + offset + length);
    return true;
  };
  bool utf8 = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string original, translation;
    if (!string(originals, i, original) || !string(translations, i, translation))
      return why = "a table runs past the end of the file", false;
    if (original.empty()) {
      utf8 = translation.find("charset=UTF-8") != std::string::npos;
      continue;
    }
    // Plural forms follow a NUL; the program has none and takes the first.
    original = original.substr(0, original.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    Entry entry;
    std::size_t eot = original.find('\4');
    if (eot != std::string::npos) {
      entry.context = original.substr(0, eot);
      original.erase(0, eot + 1);
    }
    entry.english = original;
    entry.text = translation;
    entries.push_back(entry);
  }
  if (!utf8) return why = "the catalogue is not in UTF-8 (Content-Type: text/plain; charset=UTF-8)", false;
  return true;
}

// The text of a PO string's quoted lines, its escapes undone.
std::string Unquoted(const std::string& line) {
  std::string text;
  const std::size_t open = line.find('"'), close = line.rfind('"');
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\' || i + 1 >= close) {
      text += line[i];
      continue;
    }
    const char c = line[++i];
    text += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return text;
}

// The (context, text) of every template entry whose places are all under
// data/install/.
std::set<std::pair<std::string, std::string>> InstallOnlyTexts(const std::string& path) {
  std::set<std::pair<std::string, std::string>> found;
  std::ifstream in(path);
  std::string line, context, english, *reading = nullptr;
  bool places = false, installOnly = true;
  auto finish = [&] {
    if (places && installOnly) found.insert({context, english});
    context.clear();
    english.clear();
    places = false;
    installOnly = true;
    reading = nullptr;
  };
  while (std::getline(in, line)) {
    if (line.rfind("#:", 0) == 0) {
      if (reading) finish();
      places = true;
      std::size_t at = 2;
      while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        installOnly = installOnly && line.compare(at, 13, "data/install/") == 0;
        at = end;
      }
    } else if (line.rfind("msgctxt ", 0) == 0) {
      context = Unquoted(line);
      reading = &context;
    } else if (line.rfind("msgid ", 0) == 0) {
      english = Unquoted(line);
      reading = &english;
    } else if (line.rfind("msgstr", 0) == 0) {
      reading = nullptr;
    } else if (!line.empty() && line[0] == '"' && reading) {
      *reading += Unquoted(line);
    } else if (line.empty()) {
      finish();
    }
  }
  finish();
  return found;
}

// The build of the catalogues: a hash (FNV-1a, 64 bits) of every language's
// code, texts and glyphs, which a language file must carry to be taken.
std::string BuildOf(const std::vector<std::string>& codes, const std::vector<std::vector<Entry>>& catalogues,
                    const std::vector<std::string>& glyphs) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  auto add = [&](const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3u;
    hash = (hash ^ 0xff) * 0x100000001b3u;
  };
  for (std::size_t c = 0; c < codes.size(); ++c) {
    add(codes[c]);
    for (const Entry& entry : catalogues[c]) {
      add(entry.context);
      add(entry.english);
      add(entry.text);
    }
    add(glyphs[c]);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// A language's file, as language/file.h describes it; glyphs its
// shaped section, or "".
std::string LanguageFileText(const std::string& build, const std::string& code, const std::vector<Entry>& entries,
                             const std::string& glyphs) {
  std::string texts;
  for (const Entry& entry : entries) {
    for (const std::string* part : {&entry.context, &entry.english, &entry.text}) {
      texts += *part;
      texts += '\0';
    }
  }
  std::ostringstream file;
  file << "molo-language 1 " << build << " " << code << "\n"
       << "texts " << entries.size() << " " << texts.size() << "\n"
       << texts << glyphs << "end\n";
  return file.str();
}

// The language's own name: its catalogue's translation of "English" in the
// context "language name", or its code.
std::string OwnName(const std::string& code, const std::vector<Entry>& entries) {
  if (code == "en") return "English";
  for (const Entry& entry : entries)
    if (entry.context == "language name" && entry.english == "English") return entry.text;
  return code;
}

// How an entry is named in a message: its context and the start of its
// English text.
std::string EntryName(const Entry& entry) {
  std::string english = entry.english.substr(0, entry.english.find('\n'));
  if (CharacterCount(english) > 40) {
    KeepCharacters(english, 40);
    english += "...";
  }
  return (entry.context.empty() ? "" : entry.context + " ") + "\"" + english + "\"";
}

// Writes the texts a catalogue draws: every entry but the voice's names,
// a help page as its lines.
void WriteDrawnTexts(std::ostream& drawn, const std::string& code, const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    if (entry.context == "spoken") continue;
    std::size_t start = 0;
    for (int line = 1; start <= entry.text.size(); ++line) {
      const std::size_t stop = std::min(entry.text.find('\n', start), entry.text.size());
      std::string text = entry.text.substr(start, stop - start);
      for (char& ch : text)
        if (ch == '\t') ch = ' ';
      std::string name = EntryName(entry);
      if (entry.context == "help page") name += ", line " + std::to_string(line);
      drawn << code << "\t" << entry.context << "\t" << name << "\t" << text << "\n";
      start = stop + 1;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string filesFolder, shapedFolder;
  for (;;) {
    if (argc >= 3 && std::string(argv[1]) == "--files") {
      filesFolder = argv[2];
    } else if (argc >= 3 && std::string(argv[1]) == "--shaped") {
      shapedFolder = argv[2];
    } else {
      break;
    }
    argc -= 2;
    argv += 2;
  }
  if (argc < 6 || (!shapedFolder.empty() && filesFolder.empty()))
    return Fail("usage", "catgen [--files DIR [--shaped SHAPED]] OUT.cpp TEXTS.txt NAMES.txt DRAWN.txt TEMPLATE.pot "
                         "CODE=FILE.mo ...");
  const std::set<std::pair<std::string, std::string>> installOnly = InstallOnlyTexts(argv[5]);
  if (installOnly.empty()) return Fail(argv[5], "no text of the desktop entry or the AppStream metadata");
  std::vector<std::string> codes = {"en"};
  std::vector<std::vector<Entry>> catalogues(1);
  // Each language's shaped section in its file ("" for none).
  std::vector<std::string> glyphs(1);
  for (int i = 6; i < argc; ++i) {
    std::string argument = argv[i];
    std::size_t equals = argument.find('=');
    if (equals == std::string::npos) return Fail(argument, "not CODE=FILE.mo");
    std::string code = argument.substr(0, equals), path = argument.substr(equals + 1);
    std::vector<Entry> read, entries;
    std::string why;
    if (!ReadMo(path, read, why)) return Fail(path, why);
    for (const Entry& entry : read)
      if (!installOnly.count({entry.context, entry.english})) entries.push_back(entry);
    for (const Entry& entry : entries) {
      std::string text = entry.context + entry.english + entry.text;
      for (std::size_t at = 0; at < text.size();)
        if (NextCharacter(text, at) == kNotACharacter) return Fail(path, "a text is not UTF-8");
    }
    bool shaped = false;
    for (const Entry& entry : entries) shaped = shaped || NeedsShaping(entry.text);
    std::string section;
    if (shaped && !shapedFolder.empty()) {
      const std::string sectionPath = shapedFolder + "/shaped-" + code + ".bin";
      std::ifstream in(sectionPath, std::ios::binary);
      section.assign(std::istreambuf_iterator<char>(in), {});
      if (!in || section.rfind("shaped ", 0) != 0) return Fail(sectionPath, "not the glyphs of " + code + "'s file");
    } else if (shaped && !filesFolder.empty()) {
      return Fail(path, "a shaped language's file needs its glyphs (--shaped)");
    }
    codes.push_back(code);
    catalogues.push_back(entries);
    glyphs.push_back(section);
  }

  const std::string build = BuildOf(codes, catalogues, glyphs);
  std::ofstream out(argv[1]), texts(argv[2]), names(argv[3]), drawn(argv[4]);
  // English's own name is the program's text; each catalogue has its own.
  names << "en\tEnglish\n";
  for (std::size_t c = 1; c < codes.size(); ++c) {
    std::string name;
    for (const Entry& entry : catalogues[c])
      if (entry.context == "language name" && entry.english == "English") name = entry.text;
    names << codes[c] << "\t" << name << "\n";
  }
  out << "// Generated at build time by tools/catgen from the PO files of po/; do not edit.\n"
      << "#include \"language/catalogue_data.h\"\n\n"
      << "namespace {\n";
  for (std::size_t c = 1; c < codes.size(); ++c) {
    bool shaped = false;
    for (const Entry& entry : catalogues[c]) shaped = shaped || NeedsShaping(entry.text);
    if (shaped) WriteDrawnTexts(drawn, codes[c], catalogues[c]);
    for (const Entry& entry : catalogues[c]) {
      if (shaped) break;
      std::string flat = entry.text;
      for (char& ch : flat)
        if (ch == '\n' || ch == '\t') ch = ' ';
      texts << "the " << codes[c] << " catalogue\t" << flat << "\n";
    }
    if (!filesFolder.empty()) {
      const std::string path = filesFolder + "/lang-" + codes[c] + ".txt";
      std::ofstream file(path, std::ios::binary);
      file << LanguageFileText(build, codes[c], catalogues[c], glyphs[c]);
      if (!file) return Fail(path, "cannot write the language file");
      continue;
    }
    // A catalogue with nothing translated yet has no table (C++ has no empty arrays).
    if (catalogues[c].empty()) continue;
    out << "const CatalogueEntry kEntries" << c << "[] = {  // " << codes[c] << "\n";
    for (const Entry& entry : catalogues[c])
      out << "    {" << Literal(entry.context) << ", " << Literal(entry.english) << ", "
          << Literal(entry.text) << "},\n";
    out << "};\n";
  }
  out << "}  // namespace\n\n"
      << "const char kCatalogueBuild[] = " << Literal(build) << ";\n"
      << "const Catalogue kCatalogues[] = {\n"
      << "    {\"en\", nullptr, 0, \"English\", false},\n";
  for (std::size_t c = 1; c < codes.size(); ++c) {
    const bool inTable = filesFolder.empty() && !catalogues[c].empty();
    out << "    {" << Literal(codes[c]) << ", " << (inTable ? "kEntries" + std::to_string(c) : std::string("nullptr"))
        << ", " << (filesFolder.empty() ? catalogues[c].size() : 0) << ", " << Literal(OwnName(codes[c], catalogues[c]))
        << ", " << (filesFolder.empty() ? "false" : "true") << "},\n";
  }
  out << "};\n"
      << "const int kCatalogueCount = " << codes.size() << ";\n";
  if (!out || !texts || !names || !drawn) return Fail(argv[1], "cannot write the output");
  return 0;
}
