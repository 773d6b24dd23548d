// The browser build's INI reader against Debian's inih on the same texts:
// the same keys, values and sections in the same order, and the same first
// line in error, under the rules the program sets.
#include <gtest/gtest.h>
#include <ini.h>

#include <string>
#include <vector>

#include "platform/web/web_ini.h"
#include "tests/ini/ini_lines.h"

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
    IniLines library{lines}, standIn{lines};
    std::vector<std::string> fromLibrary, fromStandIn;
    const int libraryError = ini_parse_stream(NextIniLine, &library, NoteIniEntry, &fromLibrary);
    const int standInError = web_ini::ParseStream(NextIniLine, &standIn, NoteIniEntry, &fromStandIn);
    EXPECT_FALSE(fromLibrary.empty()) << lines[0];
    EXPECT_EQ(fromLibrary, fromStandIn) << lines[0];
    EXPECT_EQ(libraryError, standInError) << lines[0];
  }
}
