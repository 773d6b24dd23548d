// The SDL back-end's present: the 640x480 picture through the palette, the
// pointer over it, scaled into the window's own surface, at most once per
// display frame.
//
// Drawing: straight into the window's own surface (X11 shared memory), never
// OpenGL, so that a machine without a GPU does not load a software GL driver
// (some 90 MB), and without a renderer in between, so that a present is one
// pass over the picture and one hand-over to the window system. The 640x480
// picture is converted through the palette at present time, scaled with
// nearest pixels to the largest 4:3 area that fits, black bars around.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_shared.h"
#include "platform/vga_palette.h"

namespace platform::sdl {

Steady::duration frameTime = std::chrono::microseconds(16667);
// A present that only moved, hid or showed the pointer does not hold back
// the next drawn picture: a click hides the pointer at the press and the
// program draws its answer at the release, often a fraction of a frame later.
Steady::time_point lastPresent;
Steady::time_point lastPointerPresent;
bool presentedOnce = false;
SDL_Surface* fittedSurface = nullptr;

}  // namespace platform::sdl

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::picture::palette;
using platform::picture::paletteChanged;
using platform::picture::pixels;
using platform::picture::pixelsChanged;
using namespace platform::sdl;

// The size of the window's surface as last fitted, the picture's area in it,
// and for each column of that area the picture's column.
int fittedWidth = 0, fittedHeight = 0;
SDL_Rect area = {0, 0, kScreenWidth, kScreenHeight};
std::vector<int> columnOf;

// The pointer as last presented.
bool pointerShown = false;
int pointerX = 0, pointerY = 0;

// The pointer, drawn over the picture at its tip: '#' black, 'o' white, ' '
// the picture underneath.
constexpr const char* kArrow[] = {
    "#          ",
    "##         ",
    "#o#        ",
    "#oo#       ",
    "#ooo#      ",
    "#oooo#     ",
    "#ooooo#    ",
    "#oooooo#   ",
    "#ooooooo#  ",
    "#oooooooo# ",
    "#ooooo#####",
    "#oo#oo#    ",
    "#o# #oo#   ",
    "##  #oo#   ",
    "#    #oo#  ",
    "     #oo#  ",
    "      ##   ",
};

// FitPicture: the area and column map for a new window surface, bars black.
void FitPicture(SDL_Surface* surface) {
  fittedSurface = surface;
  fittedWidth = surface->w;
  fittedHeight = surface->h;
  area = PictureArea(surface->w, surface->h);
  columnOf.resize(std::max(area.w, 0));
  for (int x = 0; x < area.w; ++x) columnOf[x] = x * kScreenWidth / area.w;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

// The colours of a present in the surface's format: the palette's 16, pairs
// of them (two pixels in one step; index first | second << 4) and the pointer's.
struct Colours {
  std::array<Uint32, platform::kColours> single;
  std::array<Uint64, platform::kColours * platform::kColours> pair;
  Uint32 black, white;
  std::array<Uint32, platform::kShades> shade;
  bool bigPointer;
};

void MapColours(const SDL_PixelFormat* format, Colours& colours) {
  for (int c = 0; c < platform::kColours; ++c)
    colours.single[c] = SDL_MapRGB(format, platform::EightBitLevel(palette[c][0]),
                                   platform::EightBitLevel(palette[c][1]), platform::EightBitLevel(palette[c][2]));
  for (int first = 0; first < platform::kColours; ++first)
    for (int second = 0; second < platform::kColours; ++second)
      colours.pair[first | second << 4] = colours.single[first] | Uint64(colours.single[second]) << 32;
  colours.black = SDL_MapRGB(format, 0, 0, 0);
  colours.white = SDL_MapRGB(format, 255, 255, 255);
  for (int c = 0; c < platform::kShades; ++c) {
    std::uint8_t red, green, blue;
    platform::overlay::ShadeColour(c, red, green, blue);
    colours.shade[c] = SDL_MapRGB(format, red, green, blue);
  }
  colours.bigPointer = platform::BigPointer();
}

// The rows of the overlay as this present found them.
int coveredFirst = 0, coveredLast = -1;

// ConvertRow: picture row y through the palette, the overlay and the
// pointer over it; the big pointer has each of its pixels twice as wide and high.
void ConvertRow(int y, const Colours& colours, Uint32* to) {
  const std::uint8_t* from = &pixels[y * kScreenWidth];
  for (int x = 0; x < kScreenWidth; x += 2) {
    Uint64 two = colours.pair[(from[x] & 15) | (from[x + 1] & 15) << 4];
    std::memcpy(to + x, &two, sizeof two);
  }
  if (coveredFirst <= y && y <= coveredLast)
    for (int x = 0; x < kScreenWidth; ++x)
      if (int shade = platform::overlay::ShadeAt(x, y); shade != platform::kShadeNone) to[x] = colours.shade[shade];
  const int scale = colours.bigPointer ? 2 : 1;
  int row = (y - pointerY) / scale;
  if (!pointerShown || y < pointerY || row >= static_cast<int>(std::size(kArrow))) return;
  const char* line = kArrow[row];
  for (int column = 0; line[column / scale] != '\0' && pointerX + column < kScreenWidth; ++column)
    if (line[column / scale] != ' ') to[pointerX + column] = line[column / scale] == '#' ? colours.black : colours.white;
}

// PutRow: a converted picture row into one row of the area, scaled.
void PutRow(const Uint32* row, std::uint8_t* to, int bytesPerPixel) {
  if (bytesPerPixel == 4) {
    auto* out = reinterpret_cast<Uint32*>(to);
    for (int x = 0; x < area.w; ++x) out[x] = row[columnOf[x]];
    return;
  }
  // Fewer bytes a pixel: the low ones of the mapped value (little-endian).
  for (int x = 0; x < area.w; ++x) std::memcpy(to + x * bytesPerPixel, &row[columnOf[x]], bytesPerPixel);
}

// Present: the framebuffer through the current palette, the pointer over it,
// scaled into the window's surface and handed to the window system.
void Present() {
  double started = latencyLog != nullptr ? LogMs() : 0;
  char changes[5] = "";
  if (latencyLog != nullptr) {
    char* c = changes;
    if (pixelsChanged) *c++ = 'p';
    if (paletteChanged) *c++ = 'c';
    if (PointerStale()) *c++ = 'm';
    if (windowChanged) *c++ = 'w';
    if (c == changes) *c++ = '-';
    *c = '\0';
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  bool refit = surface != fittedSurface || surface->w != fittedWidth || surface->h != fittedHeight;
  if (refit) FitPicture(surface);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  Colours colours;
  MapColours(surface->format, colours);
  pointerShown = platform::input::PointerCounter() == 0;
  platform::input::PointerPosition(pointerX, pointerY);
  platform::overlay::CoveredRows(coveredFirst, coveredLast);

  // At one to one the rows are converted where they are shown; scaled, each
  // picture row is converted once and repeated over the rows it covers.
  int bytesPerPixel = surface->format->BytesPerPixel;
  bool direct = area.w == kScreenWidth && area.h == kScreenHeight && bytesPerPixel == 4;
  std::array<Uint32, kScreenWidth> row;
  auto* base = static_cast<std::uint8_t*>(surface->pixels) + area.y * surface->pitch + area.x * bytesPerPixel;
  const std::uint8_t* shown = nullptr;
  int shownY = -1;
  for (int y = 0; y < area.h; ++y) {
    std::uint8_t* to = base + y * surface->pitch;
    int from = y * kScreenHeight / area.h;
    if (direct) {
      ConvertRow(from, colours, reinterpret_cast<Uint32*>(to));
    } else if (from == shownY) {
      std::memcpy(to, shown, static_cast<std::size_t>(area.w) * bytesPerPixel);
    } else {
      ConvertRow(from, colours, row.data());
      PutRow(row.data(), to, bytesPerPixel);
    }
    shown = to;
    shownY = from;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The bars stay as they are once they have been shown.
  if (refit) SDL_UpdateWindowSurface(window);
  else SDL_UpdateWindowSurfaceRects(window, &area, 1);
  pixelsChanged = paletteChanged = windowChanged = false;
  presentedOnce = true;
  if (latencyLog != nullptr) {
    double done = LogMs();
    std::fprintf(latencyLog, "present %llu %.3f %.3f %s %d %d %d\n",
                 static_cast<unsigned long long>(SDL_GetTicks64()), done, done - started, changes, palette[0][0],
                 palette[0][1], palette[0][2]);
  }
}

}  // namespace

namespace platform::sdl {

// PointerStale: the pointer has been shown, hidden or moved while shown.
bool PointerStale() {
  bool shown = platform::input::PointerCounter() == 0;
  if (shown != pointerShown) return true;
  if (!shown) return false;
  int x, y;
  platform::input::PointerPosition(x, y);
  return x != pointerX || y != pointerY;
}

// PictureArea: the largest 4:3 area that fits in width by height, centred.
SDL_Rect PictureArea(int width, int height) {
  SDL_Rect r;
  if (width * kScreenHeight <= height * kScreenWidth) {
    r.w = width;
    r.h = width * kScreenHeight / kScreenWidth;
  } else {
    r.h = height;
    r.w = height * kScreenWidth / kScreenHeight;
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

// PictureStale: the picture itself is out of date, not just the pointer.
bool PictureStale() { return pixelsChanged || paletteChanged || windowChanged; }

// NextSlot: the earliest time for the present that is waiting.
Steady::time_point NextSlot() {
  return (PictureStale() ? lastPresent : lastPointerPresent) + frameTime;
}

// PresentNow: a present, and the pacing that goes with it.
void PresentNow() {
  Steady::time_point now = Steady::now();
  if (PictureStale()) lastPresent = now;
  lastPointerPresent = now;
  staleNoted = false;
  paletteHeld = false;
  Present();
}

}  // namespace platform::sdl
