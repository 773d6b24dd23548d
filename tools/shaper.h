// The shaping of tools/shapegen: a line of text shaped into glyph images
// and their places (tools/shaping_fonts.h has the fonts): FriBidi orders
// its runs, HarfBuzz shapes each run with its script's font, FreeType
// renders the glyphs, and Latin letters, digits and signs come from the VGA
// console font, cell by cell as everywhere else. Included by
// tools/shapegen.cpp only.
#pragma once

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tools/psf.h"
#include "tools/shaping_fonts.h"

namespace shaping {

class Shaper {
 public:
  Shaper() = default;
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;
  ~Shaper() {
    for (OpenFont& font : fonts_) {
      if (font.hb) hb_font_destroy(font.hb);
      if (font.converter != reinterpret_cast<iconv_t>(-1)) iconv_close(font.converter);
      if (font.face) FT_Done_Face(font.face);
    }
    if (library_) FT_Done_FreeType(library_);
  }

  bool Open(const std::string& vgaPath, const std::vector<std::string>& files, std::string& error) {
    if (!ReadFontGlyphs(vgaPath, vga_, error)) return false;
    if (FT_Init_FreeType(&library_)) return error = "FreeType does not start", false;
    for (const ScriptFont& row : kScriptFonts) {
      std::string path;
      for (const std::string& file : files)
        if (file.size() >= std::string(row.file).size() &&
            file.compare(file.size() - std::string(row.file).size(), std::string::npos, row.file) == 0)
          path = file;
      if (path.empty()) return error = std::string("no font file ") + row.file + " given", false;
      OpenFont font;
      font.row = &row;
      if (FT_New_Face(library_, path.c_str(), 0, &font.face)) return error = "cannot read the font " + path, false;
      if (row.pixels > 0) {
        FT_Set_Pixel_Sizes(font.face, 0, row.pixels);
        font.hb = hb_ft_font_create_referenced(font.face);
        hb_ft_font_set_load_flags(font.hb, FT_LOAD_NO_HINTING);
      } else {
        if (font.face->num_fixed_sizes < 1 || font.face->num_charmaps < 1)
          return error = path + ": not a bitmap font with an encoding", false;
        FT_Select_Size(font.face, 0);
        FT_Set_Charmap(font.face, font.face->charmaps[0]);
        font.ascent = static_cast<int>(font.face->size->metrics.ascender >> 6);
        font.converter = iconv_open(row.charset, "UTF-32LE");
        if (font.converter == reinterpret_cast<iconv_t>(-1))
          return error = std::string("iconv has no ") + row.charset, false;
      }
      fonts_.push_back(font);
    }
    return true;
  }

  const std::set<std::string>& FontsUsed() const { return used_; }

  // Shapes text of the catalogue code, its paragraph right to left or not.
  bool ShapeLine(const std::string& code, bool rightToLeft, const std::string& text, Line& line,
                 std::string& error) {
    std::u32string chars;
    for (std::size_t at = 0; at < text.size();) {
      const char32_t c = NextCharacter(text, at);
      if (c == kNotACharacter) return error = "a text is not UTF-8", false;
      chars += c;
    }
    line = Line{};
    const int n = static_cast<int>(chars.size());
    if (n == 0) return true;
    // The embedding level of each character, by the bidirectional algorithm.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    const FriBidiChar* str = reinterpret_cast<const FriBidiChar*>(chars.data());
    fribidi_get_bidi_types(str, n, types.data());
    fribidi_get_bracket_types(str, n, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
      return error = "FriBidi cannot order the line", false;
    // The font of each character: its script's, a sign or a space taking
    // its neighbours' script; the VGA font's for the rest.
    std::vector<int> fontOf(n, -1);
    std::vector<hb_script_t> scripts(n);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (int i = 0; i < n; ++i) scripts[i] = hb_unicode_script(unicode, chars[i]);
    auto neutral = [](hb_script_t s) {
      return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
    };
    for (int i = 0; i < n; ++i) {
      if (!neutral(scripts[i])) continue;
      hb_script_t found = HB_SCRIPT_COMMON;
      for (int j = i - 1; j >= 0 && found == HB_SCRIPT_COMMON; --j)
        if (!neutral(scripts[j])) found = scripts[j];
      for (int j = i + 1; j < n && found == HB_SCRIPT_COMMON && scripts[i] != HB_SCRIPT_INHERITED; ++j)
        if (!neutral(scripts[j])) found = scripts[j];
      scripts[i] = found;
    }
    for (int i = 0; i < n; ++i) {
      // A sign its neighbours' font lacks ("、" after Latin letters) comes
      // from another font of the catalogue's scripts, else the VGA font's.
      int f = FontFor(scripts[i], code);
      if (f >= 0 && !Has(fonts_[f], chars[i])) f = -1;
      if (f < 0 && !vga_.count(chars[i]))
        for (std::size_t other = 0; other < fonts_.size() && f < 0; ++other)
          if (Serves(*fonts_[other].row, code) && Has(fonts_[other], chars[i])) f = static_cast<int>(other);
      if (f < 0 && !vga_.count(chars[i])) return error = "none of the fonts has a glyph for " + Named(chars[i]), false;
      fontOf[i] = f;
    }
    // Runs of one font and one level, in the order of the text; then in
    // the order they are seen, each level from the highest down reversing
    // the runs at or above it.
    struct Run {
      int start, length, font;
      FriBidiLevel level;
      Line glyphs;
    };
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) {
      if (runs.empty() || runs.back().font != fontOf[i] || runs.back().level != levels[i])
        runs.push_back({i, 0, fontOf[i], levels[i], {}});
      ++runs.back().length;
    }
    // The line sits on the baseline of its first outline font's script.
    int baseline = kVgaBaseline;
    amongOutlines_ = false;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
      if (run->font >= 0 && fonts_[run->font].hb) {
        baseline = fonts_[run->font].row->baseline;
        amongOutlines_ = true;
      }
    for (Run& run : runs)
      if (!ShapeRun(chars, run.start, run.length, run.font, run.level % 2 == 1, code, baseline, run.glyphs, error))
        return false;
    int highest = 0, lowestOdd = 255;
    for (const Run& run : runs) {
      highest = std::max<int>(highest, run.level);
      if (run.level % 2) lowestOdd = std::min<int>(lowestOdd, run.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level)
      for (std::size_t r = 0; r < runs.size();) {
        if (runs[r].level < level) {
          ++r;
          continue;
        }
        std::size_t end = r;
        while (end < runs.size() && runs[end].level >= level) ++end;
        std::reverse(runs.begin() + r, runs.begin() + end);
        r = end;
      }
    int x = 0;
    for (const Run& run : runs) {
      for (const Placed& glyph : run.glyphs.glyphs) line.glyphs.push_back({glyph.image, glyph.x + x, glyph.y, glyph.of});
      x += run.glyphs.width;
    }
    line.width = x;
    for (const Placed& glyph : line.glyphs) {
      if (glyph.y < 0 || glyph.y + glyph.image.height > kRows) {
        std::ostringstream why;
        why << "the glyph of " << Named(glyph.of) << " reaches row "
            << (glyph.y < 0 ? glyph.y : glyph.y + glyph.image.height - 1) << ", outside the 16 rows of its cells";
        return error = why.str(), false;
      }
      line.width = std::max(line.width, glyph.x + glyph.image.width);
    }
    return true;
  }

  // A set's ten digits, each alone and centred in one 8x16 cell, at the
  // largest size of their font at which the set is as tall as the VGA
  // font's digits and each fits a cell with a column to spare (narrowed to
  // two thirds at most); the set's lowest ink sits on the VGA digits' lowest
  // row. At the texts' size a digit is two thirds as tall as 3, and the
  // teeth of ٣ and ۳ run together.
  bool DrawDigits(const DigitSet& set, std::array<std::array<unsigned char, 16>, 10>& rows, std::string& error) {
    amongOutlines_ = false;
    const std::string code = set.language;
    const int f = FontFor(set.script, code);
    if (f < 0 || !fonts_[f].hb) return error = "no font draws the digits of " + code, false;
    OpenFont& font = fonts_[f];
    // Half the texts' widening: at full widening the teeth of ٣ close up.
    embolden_ = font.row->embolden / 2;
    for (int d = 0; d < 10; ++d)
      if (!Has(font, set.zero + d)) return error = "no font draws the digit " + Named(set.zero + d), false;
    // The rows the VGA font's digits take.
    int vgaTop = kRows, vgaBottom = -1;
    for (char32_t c = U'0'; c <= U'9'; ++c)
      for (int y = 0; y < kRows; ++y)
        if (vga_.count(c) && vga_.at(c)[y]) vgaTop = std::min(vgaTop, y), vgaBottom = std::max(vgaBottom, y);
    if (vgaBottom < 0) return error = "the VGA font has no digits", false;
    std::array<Line, 10> glyphs;
    int top = 0, bottom = 0;
    bool fits = false;
    // Tallest first; at each height as wide as the cells allow, down to
    // two thirds of the height (the VGA digits are narrower than tall).
    for (int size = 0; size < (2 * kRows - 8 + 1) * kRows && !fits; ++size) {
      const int pixels = 2 * kRows - size / kRows, wide = pixels - size % kRows;
      if (3 * wide < 2 * pixels) continue;
      FT_Set_Pixel_Sizes(font.face, wide, pixels);
      hb_ft_font_changed(font.hb);
      top = kRows * 4, bottom = -kRows * 4;
      fits = true;
      for (int d = 0; d < 10; ++d) {
        const std::u32string one(1, set.zero + d);
        if (!ShapeRun(one, 0, 1, f, false, code, font.row->baseline, glyphs[d], error)) return false;
        int left = 8, right = -1;
        for (const Placed& g : glyphs[d].glyphs) {
          left = std::min(left, g.x);
          right = std::max(right, g.x + g.image.width - 1);
          for (int y = 0; y < g.image.height; ++y)
            for (int x = 0; x < g.image.width; ++x)
              if (g.image.ink[y * g.image.width + x]) top = std::min(top, g.y + y), bottom = std::max(bottom, g.y + y);
        }
        fits = fits && right - left + 1 <= 7;
      }
      fits = fits && bottom - top <= vgaBottom - vgaTop;
    }
    embolden_ = -1;
    FT_Set_Pixel_Sizes(font.face, 0, font.row->pixels);
    hb_ft_font_changed(font.hb);
    if (!fits) return error = "the digits of " + code + " do not fit a cell", false;
    const int drop = vgaBottom - bottom;
    for (int d = 0; d < 10; ++d) {
      int left = 8, right = -1;
      for (const Placed& g : glyphs[d].glyphs) {
        left = std::min(left, g.x);
        right = std::max(right, g.x + g.image.width - 1);
      }
      const int shift = (7 - (right - left + 1) + 1) / 2 - left;
      rows[d].fill(0);
      for (const Placed& g : glyphs[d].glyphs)
        for (int y = 0; y < g.image.height; ++y)
          for (int x = 0; x < g.image.width; ++x)
            if (g.image.ink[y * g.image.width + x]) {
              const int row = g.y + y + drop, column = g.x + x + shift;
              if (row < 0 || row >= kRows) return error = "the digit " + Named(set.zero + d) + " leaves the 16 rows", false;
              rows[d][row] |= static_cast<unsigned char>(0x80 >> column);
            }
    }
    return true;
  }

 private:
  static bool Serves(const ScriptFont& row, const std::string& code) {
    return *row.language == '\0' || code == row.language;
  }

  int FontFor(hb_script_t script, const std::string& code) const {
    for (std::size_t f = 0; f < fonts_.size(); ++f)
      if (fonts_[f].row->script == script && Serves(*fonts_[f].row, code)) return static_cast<int>(f);
    return -1;
  }

  // A bitmap font's code for c, or 0.
  unsigned BitmapCode(const OpenFont& font, char32_t c) const {
    char32_t in[1] = {c};
    unsigned char out[8];
    char* inPointer = reinterpret_cast<char*>(in);
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = 4, outLeft = sizeof out;
    iconv(font.converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(font.converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) return 0;
    const std::size_t length = sizeof out - outLeft;
    if (length != 2) return 0;
    // Big5 is coded as it is; the EUC encodings' bytes drop their high bit
    // (the fonts' rows and columns of 94).
    if (std::string(font.row->charset) == "BIG5") return out[0] << 8 | out[1];
    return (out[0] & 0x7F) << 8 | (out[1] & 0x7F);
  }

  bool Has(const OpenFont& font, char32_t c) const {
    if (font.hb) return FT_Get_Char_Index(font.face, c) != 0;
    const unsigned code = BitmapCode(font, c);
    return code != 0 && FT_Get_Char_Index(font.face, code) != 0;
  }

  // The rendered glyph slot as an image cropped to its ink; x and y its
  // left column and top row from the pen and the cells' top.
  static void SlotImage(FT_GlyphSlot slot, int baselineRow, Placed& placed) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    auto inkAt = [&](int x, int y) {
      const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] >> (7 - x % 8)) & 1;
      return row[x] >= 128 ? 1 : 0;
    };
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (inkAt(x, y)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    placed.image = Image{};
    if (bottom < 0) {
      placed.x = placed.y = 0;
      return;
    }
    placed.image.width = right - left + 1;
    placed.image.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) placed.image.ink.push_back(static_cast<unsigned char>(inkAt(x, y)));
    placed.x = slot->bitmap_left + left;
    placed.y = baselineRow - slot->bitmap_top + top;
  }

  // One run: the VGA font's cells, a bitmap font's characters, or
  // HarfBuzz's glyphs, on the line's baseline (a bitmap font's em box fills
  // the 16 rows); right to left, its glyphs come out in the order seen.
  bool ShapeRun(const std::u32string& chars, int start, int length, int f, bool rtl, const std::string& code,
                int baseline, Line& out, std::string& error) {
    out = Line{};
    if (f < 0 || !fonts_[f].hb) {
      std::vector<char32_t> seen(chars.begin() + start, chars.begin() + start + length);
      if (rtl) std::reverse(seen.begin(), seen.end());
      int x = 0;
      for (char32_t c : seen) {
        if (f < 0) {
          FriBidiChar mirrored;
          if (rtl && fribidi_get_mirror_char(c, &mirrored) && vga_.count(mirrored)) c = mirrored;
          Placed cell;
          cell.image.width = 8;
          cell.image.height = kRows;
          for (int y = 0; y < kRows; ++y)
            for (int bit = 0; bit < 8; ++bit)
              cell.image.ink.push_back(static_cast<unsigned char>((vga_.at(c)[y] >> (7 - bit)) & 1));
          Crop(cell);
          // Among letters of another font a sign keeps to its ink and a
          // pixel either side, as that font's own signs do; letters and
          // digits keep their whole cells.
          const bool sign = amongOutlines_ && c < 128 && std::ispunct(static_cast<int>(c)) &&
                            !cell.image.ink.empty();
          const int shift = sign ? 1 - cell.x : 0;
          cell.x += x + shift;
          cell.y += baseline - kVgaBaseline;
          cell.of = c;
          if (!cell.image.ink.empty()) out.glyphs.push_back(cell);
          x += sign ? cell.image.width + 2 : 8;
          continue;
        }
        const OpenFont& font = fonts_[f];
        if (FT_Load_Glyph(font.face, FT_Get_Char_Index(font.face, BitmapCode(font, c)), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
          return error = "FreeType cannot draw " + Named(c), false;
        used_.insert(font.row->file);
        const int advance = static_cast<int>(font.face->glyph->advance.x >> 6);
        Placed glyph;
        SlotImage(font.face->glyph, font.ascent, glyph);
        if (font.row->embolden) Widen(glyph, advance - glyph.x);
        glyph.x += x;
        glyph.of = c;
        if (!glyph.image.ink.empty()) out.glyphs.push_back(glyph);
        x += advance;
      }
      out.width = x;
      return true;
    }
    const OpenFont& font = fonts_[f];
    used_.insert(font.row->file);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(chars.data()), static_cast<int>(chars.size()),
                        start, length);
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, font.row->script);
    std::string language = code.substr(0, code.find('_'));
    hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
    hb_shape(font.hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    hb_position_t pen = 0;
    bool ok = true;
    for (unsigned g = 0; g < count && ok; ++g) {
      if (info[g].codepoint == 0) {
        error = "the font " + std::string(font.row->file) + " cannot shape " + Named(chars[info[g].cluster]);
        ok = false;
        break;
      }
      if (FT_Load_Glyph(font.face, info[g].codepoint, FT_LOAD_NO_HINTING) != 0 ||
          font.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        error = "FreeType cannot load a glyph of " + Named(chars[info[g].cluster]);
        ok = false;
        break;
      }
      FT_Outline_EmboldenXY(&font.face->glyph->outline, embolden_ >= 0 ? embolden_ : font.row->embolden, 0);
      // The pen's fraction of a pixel goes into the outline, so that a
      // joined letter meets its neighbour.
      const hb_position_t x = pen + position[g].x_offset, y = position[g].y_offset;
      FT_Outline_Translate(&font.face->glyph->outline, x & 63, y & 63);
      if (FT_Render_Glyph(font.face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        error = "FreeType cannot draw a glyph of " + Named(chars[info[g].cluster]);
        ok = false;
        break;
      }
      Placed glyph;
      SlotImage(font.face->glyph, baseline - (y >> 6), glyph);
      // Marks stacked over marks (a shadda under a tanween) would rise over
      // the top row at this size: the upper one comes down to the top row.
      if (glyph.y < 0 && font.row->script == HB_SCRIPT_ARABIC && hb_ot_layout_get_glyph_class(hb_font_get_face(font.hb), info[g].codepoint) ==
                             HB_OT_LAYOUT_GLYPH_CLASS_MARK)
        glyph.y = 0;
      glyph.x += x >> 6;
      glyph.of = chars[info[g].cluster];
      if (font.row->script == HB_SCRIPT_THAI && !glyph.image.ink.empty()) StackThaiMark(font, info, g, out, glyph);
      if (!glyph.image.ink.empty()) out.glyphs.push_back(glyph);
      pen += position[g].x_advance;
    }
    hb_buffer_destroy(buffer);
    out.width = (pen + 63) >> 6;
    return ok;
  }

  // Noto Looped Thai sets a tone mark over an upper vowel on the vowel
  // itself (กี่ reads กี). Such a mark goes on top of the vowel's ink; where
  // that leaves the cells, both come down while the vowel's ink stays off
  // its letter's.
  static void StackThaiMark(const OpenFont& font, const hb_glyph_info_t* info, unsigned g, Line& out,
                            Placed& glyph) {
    if (g < 2 || info[g - 1].cluster != info[g].cluster || info[g - 2].cluster != info[g].cluster ||
        out.glyphs.size() < 2)
      return;
    hb_face_t* face = hb_font_get_face(font.hb);
    if (hb_ot_layout_get_glyph_class(face, info[g].codepoint) != HB_OT_LAYOUT_GLYPH_CLASS_MARK ||
        hb_ot_layout_get_glyph_class(face, info[g - 1].codepoint) != HB_OT_LAYOUT_GLYPH_CLASS_MARK)
      return;
    Placed& vowel = out.glyphs[out.glyphs.size() - 1];
    const Placed& letter = out.glyphs[out.glyphs.size() - 2];
    const bool meet = glyph.x < vowel.x + vowel.image.width && vowel.x < glyph.x + glyph.image.width &&
                      glyph.y < vowel.y + vowel.image.height && vowel.y < glyph.y + glyph.image.height;
    if (vowel.y + vowel.image.height > letter.y + letter.image.height / 2 || !meet) return;
    glyph.y = vowel.y - glyph.image.height;
    while (glyph.y < 0 && !Overlap(vowel, letter, 1)) {
      ++glyph.y;
      ++vowel.y;
    }
  }

  // Whether a's ink, moved down by drop rows, meets b's.
  static bool Overlap(const Placed& a, const Placed& b, int drop) {
    for (int y = 0; y < a.image.height; ++y)
      for (int x = 0; x < a.image.width; ++x) {
        const int bx = a.x + x - b.x, by = a.y + drop + y - b.y;
        if (a.image.ink[y * a.image.width + x] && bx >= 0 && by >= 0 && bx < b.image.width &&
            by < b.image.height && b.image.ink[by * b.image.width + bx])
          return true;
      }
    return false;
  }

  // A glyph's strokes one pixel wider to the right, as the VGA font's
  // vertical strokes are two, except where that would close a gap of one
  // pixel; never past the column limit (from the glyph's left).
  static void Widen(Placed& glyph, int limit) {
    Image& image = glyph.image;
    const int width = std::min(image.width + 1, limit);
    if (width < image.width) return;
    Image wide;
    wide.width = width;
    wide.height = image.height;
    auto ink = [&](int x, int y) { return x >= 0 && x < image.width && image.ink[y * image.width + x]; };
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < width; ++x)
        wide.ink.push_back(static_cast<unsigned char>(ink(x, y) || (ink(x - 1, y) && !ink(x + 1, y))));
    image = wide;
  }

  static void Crop(Placed& cell) {
    Image& image = cell.image;
    int top = image.height, bottom = -1, left = image.width, right = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.ink[y * image.width + x]) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    Image cropped;
    cell.x = cell.y = 0;
    if (bottom >= 0) {
      cropped.width = right - left + 1;
      cropped.height = bottom - top + 1;
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) cropped.ink.push_back(image.ink[y * image.width + x]);
      cell.x = left;
      cell.y = top;
    }
    image = cropped;
  }

  PsfGlyphs vga_;
  // True while a line with letters of an outline font is shaped.
  bool amongOutlines_ = false;
  int embolden_ = -1;  // the fonts' own widening unless set
  FT_Library library_ = nullptr;
  std::vector<OpenFont> fonts_;
  std::set<std::string> used_;
};

}  // namespace shaping
