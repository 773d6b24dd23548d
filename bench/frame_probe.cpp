// Launch-to-first-frame probe for bench/compare: starts a program and reads
// the X screen until it shows more than a handful of colours.
//
//   frame-probe [-c COLOURS] [-t TIMEOUT] COMMAND [ARGS...]
//
// Prints the seconds from just before the program is started to the first
// screen grab with more than COLOURS (default 4) distinct colours, then ends
// the program (SIGTERM, SIGKILL a second later). Prints "timeout" and exits 1
// when no such screen comes within TIMEOUT seconds (default 20). The screen is
// the root window of $DISPLAY, grabbed whole about every millisecond; a grab
// there costs about one millisecond, which bounds the resolution.
// Built by bench/compare with plain Xlib (no SDL), not by CMake.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// PixelAt: one pixel's value; 32-bit pixels are read straight from the rows,
// since XGetPixel would make a grab's count slower than the grab.
unsigned long PixelAt(XImage* image, int x, int y) {
  if (image->bits_per_pixel == 32)
    return reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line)[x] & 0xFFFFFF;
  return XGetPixel(image, x, y);
}

// CountColours: distinct pixel values of the image, counting stops past limit.
int CountColours(XImage* image, int limit) {
  std::vector<unsigned long> seen;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      unsigned long pixel = PixelAt(image, x, y);
      bool known = false;
      for (unsigned long s : seen)
        if (s == pixel) {
          known = true;
          break;
        }
      if (known) continue;
      seen.push_back(pixel);
      if (static_cast<int>(seen.size()) > limit) return static_cast<int>(seen.size());
    }
  return static_cast<int>(seen.size());
}

// EndChild: asks the program to quit, then makes sure it has.
void EndChild(pid_t child) {
  kill(child, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  int colours = 4;
  double timeout = 20;
  int first = 1;
  while (first + 1 < argc && argv[first][0] == '-') {
    if (std::strcmp(argv[first], "-c") == 0) colours = std::atoi(argv[first + 1]);
    else if (std::strcmp(argv[first], "-t") == 0) timeout = std::atof(argv[first + 1]);
    else break;
    first += 2;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: frame-probe [-c COLOURS] [-t TIMEOUT] COMMAND [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "frame-probe: cannot open the display\n");
    return 2;
  }
  Window root = DefaultRootWindow(display);
  XWindowAttributes size{};
  XGetWindowAttributes(display, root, &size);

  Steady::time_point start = Steady::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("frame-probe: exec");
    _exit(127);
  }
  for (;;) {
    XImage* image = XGetImage(display, root, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
    double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    int found = image != nullptr ? CountColours(image, colours) : 0;
    if (image != nullptr) XDestroyImage(image);
    if (found > colours) {
      std::printf("%.4f\n", seconds);
      break;
    }
    if (seconds > timeout || waitpid(child, nullptr, WNOHANG) == child) {
      std::printf("timeout\n");
      EndChild(child);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EndChild(child);
  XCloseDisplay(display);
  return 0;
}
