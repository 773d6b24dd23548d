// The 8x16 glyphs of characters 32..126, generated at build time from a
// console font package (see tools/fontgen.cpp); row 0 is the top, bit 7 the left.
#pragma once

extern const unsigned char kFontGlyphs[95][16];
