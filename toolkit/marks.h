// What is laid over the picture without entering it: the focus frame, the
// answer signals' tick and cross and their border band. None of them is ever
// in the picture's pixels, so a saved and restored picture never holds them.
#pragma once

// The focus frame around the box (x1, y1)-(x2, y2), corners included:
// yellow two pixels outside it, black outside the yellow.
void ShowFocusFrame(int x1, int y1, int x2, int y2);
void HideFocusFrame();
bool FocusFrameShown();
// The frame's box as last shown.
void FocusFrameBox(int& x1, int& y1, int& x2, int& y2);

// The answer symbol in the middle of the screen: a tick, a cross or none.
enum AnswerSymbol { kNoSymbol, kTickSymbol, kCrossSymbol };
void ShowAnswerSymbol(int symbol);
// A band of kBorderBandWidth pixels round the screen's edge in an overlay
// shade (platform.h's kShadeGreen, kShadeRed), or kShadeNone for none.
constexpr int kBorderBandWidth = 16;
void ShowBorderBand(int shade);

// The symbol's box: 80 x 80 in the middle of the screen.
constexpr int kSymbolLeft = 280, kSymbolTop = 200, kSymbolSize = 80;
