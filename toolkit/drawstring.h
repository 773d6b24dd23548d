// Figure strings: a small turtle language of pen moves and fills that draws
// arrows, icons and outlines from the pen position in the pen colour.
#pragma once

#include <string>

// Moves U D L R E F G H with an optional count (default 1), the prefix B for
// a move without drawing, and P fill,border; letters in either case, blanks
// and tabs skipped. What cannot be read is skipped too.
void RunDrawString(const std::string& text);
