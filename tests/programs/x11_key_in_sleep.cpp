// x11_key_in_sleep PID WINDOW X Y W H R G B MIN KEY — waits until at least MIN
// pixels of the colour show in a rectangle of the window, then until process
// PID sleeps (a timed sleep such as a pause, seen in /proc/PID/wchan), and
// presses and releases KEY (an X keysym name such as a or space) to the
// focused window, as a keyboard would.
//
// Exit status: 0 when the process still slept after the X server had taken
// the key, so the key came while it slept; 3 when that sleep was over first,
// or no sleep was seen within a second of the colour showing (it says which:
// the key proves nothing then); 1 on a failure (nothing showed within 10 s,
// the process has ended, the key cannot be pressed); 2 for bad arguments.
//
// A busy X server may show a picture a few hundred milliseconds after the
// program sent it, so the picture alone cannot tell whether a short pause
// after it is still running; the process's own state can.
#include <dlfcn.h>

#include <chrono>
#include <fstream>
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

enum class State { Sleeping, Other, Gone };

// What the process's main thread waits in: a timed sleep shows as a kernel
// function with "nanosleep" in its name (a running thread shows "0").
State stateOf(long pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/wchan");
  std::string wchan;
  if (!file || !std::getline(file, wchan)) return State::Gone;
  return wchan.find("nanosleep") != std::string::npos ? State::Sleeping : State::Other;
}

int failWith(Display* display, const char* message, int status = 1) {
  std::fprintf(stderr, "x11_key_in_sleep: %s\n", message);
  XCloseDisplay(display);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 12) {
    std::fprintf(stderr, "usage: x11_key_in_sleep PID WINDOW X Y W H R G B MIN KEY\n");
    return 2;
  }
  long numbers[10];
  if (!readNumbers("x11_key_in_sleep", argv + 1, 10, numbers)) return 2;
  const long pid = numbers[0];
  const long* area = numbers + 1;
  const long minimum = numbers[9];
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_key_in_sleep: cannot open the display\n");
    return 1;
  }
  const FakeKeyEvent fakeKeyEvent = loadFakeKeyEvent();
  if (!fakeKeyEvent) return failWith(display, "the X test extension (libXtst.so.6) is missing");
  const KeySym keysym = XStringToKeysym(argv[11]);
  const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  if (keycode == 0) return failWith(display, "no key of that name on this keyboard");

  // Looks every millisecond or so: the picture, then the process.
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
  for (ColourCount found; found.count < minimum;) {
    if (!countColour(display, area, found)) return failWith(display, "cannot read the window");
    if (Clock::now() > giveUp) return failWith(display, "the colour did not show within 10 s");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Still busy right after the picture (it may take a moment to reach its
  // pause), or sleeping: anything else means it went past the sleep.
  const Clock::time_point busyUntil = Clock::now() + std::chrono::seconds(1);
  State state = stateOf(pid);
  while (state == State::Other && Clock::now() < busyUntil) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    state = stateOf(pid);
  }
  if (state == State::Gone) return failWith(display, "the process has ended");
  if (state != State::Sleeping) return failWith(display, "the process did not sleep after the picture", 3);

  fakeKeyEvent(display, keycode, True, CurrentTime);
  fakeKeyEvent(display, keycode, False, CurrentTime);
  XSync(display, False);  // the server has taken both: the key is on its way
  if (stateOf(pid) != State::Sleeping) return failWith(display, "the sleep ended before the key was taken", 3);
  XCloseDisplay(display);
  return 0;
}
