// x11_key_on_colour WINDOW X Y W H R G B MIN KEY — watches a rectangle of a
// window until at least MIN pixels of the colour show in it, then presses KEY
// (with xdotool) at once. Prints how many milliseconds lay between the last
// look that did not see the colour and the end of the key press: the key
// came at most that long after the picture was shown. Exit 1 when nothing
// showed within 10 s or the key could not be pressed.
//
// A shell loop around x11_colour_count takes a few hundred milliseconds a
// look under load; this looks every millisecond or two, so that a test can
// press a key inside a short pause of the program.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "x11_pixels.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool pressKey(const char* key) {
  char tool[] = "xdotool", action[] = "key";
  char* args[] = {tool, action, const_cast<char*>(key), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, args, environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 11) {
    std::fprintf(stderr, "usage: x11_key_on_colour WINDOW X Y W H R G B MIN KEY\n");
    return 2;
  }
  long numbers[9];
  if (!readNumbers("x11_key_on_colour", argv + 1, 9, numbers)) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_key_on_colour: cannot open the display\n");
    return 1;
  }
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
  Clock::time_point lastUnseen = Clock::now();
  for (;;) {
    const Clock::time_point look = Clock::now();
    ColourCount found;
    if (!countColour(display, numbers, found)) {
      std::fprintf(stderr, "x11_key_on_colour: cannot read the window\n");
      XCloseDisplay(display);
      return 1;
    }
    if (found.count >= numbers[8]) break;
    lastUnseen = look;
    if (look > giveUp) {
      std::fprintf(stderr, "x11_key_on_colour: the colour did not show within 10 s\n");
      XCloseDisplay(display);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  XCloseDisplay(display);
  if (!pressKey(argv[10])) {
    std::fprintf(stderr, "x11_key_on_colour: xdotool could not press %s\n", argv[10]);
    return 1;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastUnseen).count();
  std::printf("%lld\n", static_cast<long long>(ms));
  return 0;
}
