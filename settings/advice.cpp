// What a settings problem tells the adult to write instead (see
// advice.h): every key and section of the settings table is a
// candidate, the nearest by a few typing slips wins.
#include "settings/advice.h"

#include <algorithm>
#include <vector>

#include "settings/settings.h"
#include "toolkit/printable.h"

namespace {

// The part of a key before its dot ("" for a key above the sections) and after it.
std::string SectionOf(const std::string& key) {
  const std::size_t dot = key.find('.');
  return dot == std::string::npos ? "" : key.substr(0, dot);
}
std::string NameOf(const std::string& key) {
  const std::size_t dot = key.find('.');
  return dot == std::string::npos ? key : key.substr(dot + 1);
}

// Every key of the table, once, in its order.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const SettingRow& row : SettingRows())
    if (row.key != nullptr && std::find(keys.begin(), keys.end(), row.key) == keys.end()) keys.push_back(row.key);
  return keys;
}

std::vector<std::string> Sections() {
  std::vector<std::string> sections;
  for (const std::string& key : Keys()) {
    const std::string section = SectionOf(key);
    if (!section.empty() && std::find(sections.begin(), sections.end(), section) == sections.end())
      sections.push_back(section);
  }
  return sections;
}

// The typing slips from a to b: a letter put in, left out or changed, or
// two letters swapped, each one slip.
int Slips(const std::string& a, const std::string& b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

// The candidate a few slips from word (one for a short word, two for a
// longer one), the nearest first; empty for none.
std::string Nearest(const std::string& word, const std::vector<std::string>& candidates) {
  const int allowed = word.size() <= 4 ? 1 : 2;
  std::string best;
  int bestSlips = allowed + 1;
  for (const std::string& candidate : candidates) {
    const int slips = Slips(word, candidate);
    if (slips < bestSlips) {
      best = candidate;
      bestSlips = slips;
    }
  }
  return best;
}

// "a", "a or b", "a, b or c".
std::string OneOf(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return text;
}

// The sections whose keys include name ("numbers": counting, placing, ...).
std::vector<std::string> SectionsWith(const std::string& name) {
  std::vector<std::string> sections;
  for (const std::string& key : Keys())
    if (!SectionOf(key).empty() && NameOf(key) == name) sections.push_back(SectionOf(key));
  return sections;
}

bool IsTopKey(const std::string& name) { return FindSetting(name) != nullptr && SectionOf(name).empty(); }

const char* const kSeeHelp = " (molo --help lists the keys)";

}  // namespace

bool IsKnownSection(const std::string& section) {
  const std::vector<std::string> sections = Sections();
  return std::find(sections.begin(), sections.end(), section) != sections.end();
}

std::string UnknownKeyProblem(const std::string& section, const std::string& name, const std::string& firstSection) {
  const std::string key = section.empty() ? name : section + "." + name;
  const std::string problem = "unknown key " + Quoted(key);
  // A key of the top, written under a section.
  if (!section.empty() && IsTopKey(name))
    return problem + ": " + name + " goes above [" + Printable(firstSection) + "]" +
           (firstSection == section ? "" : ", the first section");
  // A key of other sections, written above them or under another.
  std::vector<std::string> under;
  for (const std::string& s : SectionsWith(name)) under.push_back("[" + s + "]");
  if (!under.empty()) return problem + ": " + name + " goes under " + OneOf(under);
  // A slip: the key meant, as it is written where this one stands.
  const std::string meant = Nearest(key, Keys());
  if (meant.empty()) return problem + kSeeHelp;
  return problem + " (did you mean " + (SectionOf(meant) == section ? NameOf(meant) : meant) + "?)";
}

std::string UnknownKeyProblem(const std::string& key) {
  const std::string problem = "unknown key " + Quoted(key);
  const std::string section = SectionOf(key), name = NameOf(key);
  if (!section.empty() && IsTopKey(name)) return problem + " (did you mean " + name + "?)";
  std::vector<std::string> full;
  for (const std::string& s : SectionsWith(key)) full.push_back(s + "." + key);
  if (section.empty() && !full.empty()) return problem + " (did you mean " + OneOf(full) + "?)";
  const std::string meant = Nearest(key, Keys());
  return meant.empty() ? problem + kSeeHelp : problem + " (did you mean " + meant + "?)";
}

std::string UnknownSectionProblem(const std::string& section) {
  const std::string problem = "unknown section [" + Printable(section) + "]";
  const std::string meant = Nearest(section, Sections());
  std::vector<std::string> all;
  for (const std::string& s : Sections()) all.push_back("[" + s + "]");
  return problem + (meant.empty() ? " (the sections are " + OneOf(all) + ")" : " (did you mean [" + meant + "]?)") +
         "; its keys are not used";
}

bool InQuotes(const std::string& value, std::string& unquoted) {
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front()) return false;
  unquoted = value.substr(1, value.size() - 2);
  return true;
}
