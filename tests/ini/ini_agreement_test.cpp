// The browser build's INI reader against Debian's inih on the same texts:
// the same keys, values and sections in the same order, and the same first
// line in error, under the rules the program sets.
#include <gtest/gtest.h>
#include <ini.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/web/web_ini.h"

namespace {

struct Text {
  std::vector<std::string> lines;
  std::size_t next = 0;
};

char* NextLine(char* buffer, int size, void* stream) {
  Text& text = *static_cast<Text*>(stream);
  if (text.next >= text.lines.size()) return nullptr;
  std::string line = text.lines[text.next++].substr(0, static_cast<std::size_t>(size) - 2) + "\n";
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  return buffer;
}

int Note(void* user, const char* section, const char* name, const char* value) {
  static_cast<std::vector<std::string>*>(user)->push_back(std::string(section) + "|" + name + "|" + value);
  return 1;
}

}  // namespace

TEST(IniAgreement, TheBrowsersReaderReadsEveryTextAsInihDoes) {
  const std::vector<std::vector<std::string>> kTexts = {
      {"entries = 1,2,6", "[counting]", "numbers = 1-10"},
      {"  ; a comment", "# another", "", "key=value", "key : colon", "  spaced   =   out   "},
      {"a = b ; inline", "c = d # hash", "e = f;g", "h = i#j", "k = ; l"},
      {"[ section ]", "x = 1", "[second] trailing", "y = 2", "[bad", "z = 3"},
      {"no equals here", "= value without a name", "name =", "[]", "w = 4"},
      {"\tindented = 5", "    continued", "tab\t=\tvalue\t"},
      {"[a ; comment]", "k = v", "[b]]", "k = v2", "x = a = b"},
      // Found by the settings fuzzer: a section name past inih's 49 bytes is
      // cut; a byte-order mark opening the first line is passed over.
      {"[" + std::string(60, 's') + "]", "k = v"},
      {"\xEF\xBB\xBFk = v", "\xEF\xBB\xBFl = w"},
  };
  for (const auto& lines : kTexts) {
    ini_allow_multiline = false;
    ini_allow_inline_comments = true;
    static char kInline[] = ";#";
    ini_inline_comment_prefixes = kInline;
    ini_stop_on_first_error = false;
    ini_allow_no_value = false;
    web_ini::allowInlineComments = true;
    web_ini::inlineCommentPrefixes = kInline;
    Text library{lines}, standIn{lines};
    std::vector<std::string> fromLibrary, fromStandIn;
    const int libraryError = ini_parse_stream(NextLine, &library, Note, &fromLibrary);
    const int standInError = web_ini::ParseStream(NextLine, &standIn, Note, &fromStandIn);
    EXPECT_FALSE(fromLibrary.empty()) << lines[0];
    EXPECT_EQ(fromLibrary, fromStandIn) << lines[0];
    EXPECT_EQ(libraryError, standInError) << lines[0];
  }
}
