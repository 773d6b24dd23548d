// The browser build's stand-in for inih's ini_parse_stream (see
// web_ini.cpp), under names of its own so that the tests can set it beside
// the library.
#pragma once

#ifdef __EMSCRIPTEN__
#include <ini.h>
#endif

namespace web_ini {

using Reader = char* (*)(char* buffer, int size, void* stream);
using Handler = int (*)(void* user, const char* section, const char* name, const char* value);

// What inih's ini_allow_inline_comments and ini_inline_comment_prefixes say.
extern bool allowInlineComments;
extern char* inlineCommentPrefixes;
extern char defaultInlineComments[];

// inih's ini_parse_stream: each key and value to handler with its section;
// 0, or the number of the first line that was in error.
int ParseStream(Reader reader, void* stream, Handler handler, void* user);

}  // namespace web_ini
