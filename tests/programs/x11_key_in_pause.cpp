// x11_key_in_pause PID MS KEY — watches the main thread of process PID until
// it has slept for MS milliseconds in one timed sleep (a pause longer than
// any frame's wait), then presses and releases KEY (an X keysym name such as
// a or space) to the focused window, as a keyboard would. It prints
// "watching" once it watches, so that the caller can then set off the pause.
//
// Exit status: 0 when the same sleep still went on after the X server had
// taken the key, so the key came during the pause; 3 when the sleep ended
// first, or no such sleep came within 5 s (the key proves nothing then, or
// was not pressed); 1 on a failure (the process ended, the key cannot be
// pressed); 2 for bad arguments.
//
// The process is watched, not its window: a busy X server may show a
// picture some hundred milliseconds after the program sent it, too late to
// time a short pause by.
#include <dlfcn.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "x11_pixels.h"

namespace {

using Clock = std::chrono::steady_clock;

// The X test extension's library comes with xdotool, which the window tests
// need anyway; it is loaded when needed, so that building the helpers does
// not need its headers.
using FakeKeyEvent = int (*)(Display*, unsigned int keycode, Bool press, unsigned long delay);

FakeKeyEvent loadFakeKeyEvent() {
  void* library = dlopen("libXtst.so.6", RTLD_NOW);
  if (!library) return nullptr;
  return reinterpret_cast<FakeKeyEvent>(dlsym(library, "XTestFakeKeyEvent"));
}

// The main thread's timed sleep, told apart from the next one by the count of
// times the thread has gone to sleep; none while it runs or waits otherwise.
struct Sleep {
  long number;
};

// nullopt: the process has ended.
std::optional<std::optional<Sleep>> sleepOf(long pid) {
  const std::string thread = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
  std::ifstream wchanFile(thread + "/wchan");
  std::ifstream statusFile(thread + "/status");
  std::string wchan;
  if (!wchanFile || !std::getline(wchanFile, wchan) || !statusFile) return std::nullopt;
  if (wchan.find("nanosleep") == std::string::npos) return std::optional<Sleep>{};
  const std::string tag = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(statusFile, line);)
    if (line.compare(0, tag.size(), tag) == 0) return std::optional<Sleep>{Sleep{std::stol(line.substr(tag.size()))}};
  return std::nullopt;
}

int failWith(Display* display, const char* message, int status = 1) {
  std::fprintf(stderr, "x11_key_in_pause: %s\n", message);
  XCloseDisplay(display);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: x11_key_in_pause PID MS KEY\n");
    return 2;
  }
  long numbers[2];
  if (!readNumbers("x11_key_in_pause", argv + 1, 2, numbers)) return 2;
  const long pid = numbers[0];
  const auto pause = std::chrono::milliseconds(numbers[1]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_key_in_pause: cannot open the display\n");
    return 1;
  }
  const FakeKeyEvent fakeKeyEvent = loadFakeKeyEvent();
  if (!fakeKeyEvent) return failWith(display, "the X test extension (libXtst.so.6) is missing");
  const KeySym keysym = XStringToKeysym(argv[3]);
  const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  if (keycode == 0) return failWith(display, "no key of that name on this keyboard");

  // Looks every fifth of a millisecond for a sleep that lasts.
  std::printf("watching\n");
  std::fflush(stdout);
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(5);
  std::optional<Sleep> watched;
  Clock::time_point since;
  for (;;) {
    const Clock::time_point now = Clock::now();
    const auto state = sleepOf(pid);
    if (!state) return failWith(display, "the process has ended");
    if (!*state || !watched || (*state)->number != watched->number) {
      watched = *state;
      since = now;
    } else if (now - since >= pause) {
      break;
    }
    if (now > giveUp) return failWith(display, "no sleep that long within 5 s", 3);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }

  fakeKeyEvent(display, keycode, True, CurrentTime);
  fakeKeyEvent(display, keycode, False, CurrentTime);
  XSync(display, False);  // the server has taken both: the key is on its way
  const auto after = sleepOf(pid);
  if (!after || !*after || (*after)->number != watched->number)
    return failWith(display, "the sleep ended before the key was taken", 3);
  XCloseDisplay(display);
  return 0;
}
