// Which characters the text printer cannot draw one to a cell from the
// console fonts: letters that join (Arabic), reorder or stack (the Indic
// scripts, Thai), run right to left (Arabic, Hebrew) or take two cells (Han,
// kana, Hangul). A catalogue with any of them is shaped at build time
// (tools/shapegen.cpp); the others go through the console font (tools/fontgen.cpp).
#pragma once

#include <string>

#include "toolkit/utf8.h"

struct CharacterRange {
  char32_t first, last;
};

inline constexpr CharacterRange kShapedRanges[] = {
    // From      To        Script
    {0x0590, 0x05FF},   // Hebrew
    {0x0600, 0x06FF},   // Arabic
    {0x0750, 0x077F},   // Arabic Supplement
    {0x0900, 0x097F},   // Devanagari
    {0x0980, 0x09FF},   // Bengali
    {0x0B80, 0x0BFF},   // Tamil
    {0x0E00, 0x0E7F},   // Thai
    {0x1100, 0x11FF},   // Hangul Jamo
    {0x2E80, 0x2FDF},   // CJK radicals
    {0x3000, 0x30FF},   // CJK punctuation, hiragana, katakana
    {0x3130, 0x318F},   // Hangul compatibility jamo
    {0x3400, 0x4DBF},   // CJK extension A
    {0x4E00, 0x9FFF},   // CJK ideographs
    {0xAC00, 0xD7AF},   // Hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFB1D, 0xFDFF},   // Hebrew and Arabic presentation forms
    {0xFE70, 0xFEFF},   // Arabic presentation forms B
    {0xFF00, 0xFFEF},   // full-width forms
};

// The letters of the scripts written right to left.
inline constexpr CharacterRange kRightToLeftRanges[] = {
    {0x0590, 0x08FF},
    {0xFB1D, 0xFDFF},
    {0xFE70, 0xFEFF},
};

template <std::size_t N>
bool InRanges(const CharacterRange (&ranges)[N], char32_t c) {
  for (const CharacterRange& range : ranges)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

// True when text has a character of a shaped script.
inline bool NeedsShaping(const std::string& text) {
  for (std::size_t at = 0; at < text.size();)
    if (InRanges(kShapedRanges, NextCharacter(text, at))) return true;
  return false;
}

// True when text has a letter of a script written right to left.
inline bool HasRightToLeftLetters(const std::string& text) {
  for (std::size_t at = 0; at < text.size();)
    if (InRanges(kRightToLeftRanges, NextCharacter(text, at))) return true;
  return false;
}
