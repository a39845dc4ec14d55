// backend_sdl.cpp — the window backend on SDL2, and runInWindow.
//
// Presenting: the canvas goes to a streaming texture of the same size, pixel
// for pixel. With a GPU the accelerated renderer is the cheap one and can wait
// for the vertical retrace. Over a software OpenGL (a virtual X server, a
// machine without a driver) that renderer costs several milliseconds a
// present spread over helper threads, so there we take SDL's software
// renderer with framebuffer acceleration off, which copies straight into the
// window's shared-memory image. SDL_RENDER_DRIVER, when set, overrides the
// choice.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "canvas/canvas.h"
#include "input/held_keys.h"
#include "input/input.h"
#include "input/key_positions.h"
#include "platform/runner.h"
#include "run/backend.h"
#include "run/program_options.h"
#include "run/window_run.h"

namespace plat {

// SDL numbers keys by their USB usage, as key_positions.h does.
constexpr bool samePosition(int sdl, int ours) { return sdl == ours; }
static_assert(samePosition(SDL_SCANCODE_A, kPosA) && samePosition(SDL_SCANCODE_0, kPos0) &&
              samePosition(SDL_SCANCODE_RETURN, kPosReturn) && samePosition(SDL_SCANCODE_KP_1, kPosPad1) &&
              samePosition(SDL_SCANCODE_F13, kPosF13) && samePosition(SDL_SCANCODE_RGUI, kPosRightGui) &&
              samePosition(SDL_SCANCODE_MODE, kPosModeSwitch) && samePosition(SDL_SCANCODE_AUDIOMUTE, kPosAudioMute) &&
              samePosition(SDL_NUM_SCANCODES, kKeyPositions));

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long a wait for a key sleeps between two looks at the window system.
constexpr Uint32 kEventWaitMs = 4;

std::string sdlError() {
  const char* e = SDL_GetError();
  return (e && *e) ? e : "unknown error";
}

bool isSoftwareRasterizer(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic", "basic render"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

// The GL_RENDERER string of the renderer's current OpenGL context, or "".
std::string openGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return "";
  const std::string driver = info.name ? info.name : "";
  if (driver.rfind("opengl", 0) != 0) return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return "";
  const GLubyte* name = getString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// How many screen pixels wide a game pixel is. On Windows the programs are
// DPI aware (their manifest), so Windows does not stretch the window, which
// would blur it; on a desktop scaled to 200% an 800 x 600 window would then
// show at half the size the player set. So the window grows by the whole
// factor the primary display's scale allows (and that still fits on it), and
// the picture is stretched by it with the nearest texel: every game pixel is
// a sharp square. At 100% to 199% that is 1, the picture as on Linux.
int pixelScale(int width, int height) {
#ifdef _WIN32
  constexpr float kUnscaledDpi = 96.0f;
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0 || !(dpi > 0.0f)) return 1;
  int scale = std::max(1, static_cast<int>(dpi / kUnscaledDpi));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    while (scale > 1 && (width * scale > usable.w || height * scale > usable.h)) --scale;
  return scale;
#else
  (void)width;
  (void)height;
  return 1;
#endif
}

// The machine's steady time, which on the common platforms counts from the
// system's start.
class SystemClock final : public Clock {
 public:
  std::uint32_t millis() override { return static_cast<std::uint32_t>(micros() / 1000); }
  std::int64_t micros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now().time_since_epoch()).count();
  }
  void sleepMicros(std::int64_t us) override {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
};

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override { closeWindow(); }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Counted from the program's start, not the system's (see ProgramClock).
  std::uint32_t millis() override { return clock_.millis(); }
  std::int64_t micros() override { return clock_.micros(); }
  void sleepMicros(std::int64_t us) override { clock_.sleepMicros(us); }

  void openWindow(int width, int height, const std::string& title) override {
    const int scale = pixelScale(width, height);
    if (window_) {
      SDL_SetWindowTitle(window_, title.c_str());
      SDL_SetWindowSize(window_, width * scale, height * scale);
      makeTexture(width, height);
      return;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                               height * scale, SDL_WINDOW_HIDDEN);
    if (!window_) throw WindowError(sdlError());
    chooseRenderer();
    makeTexture(width, height);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void setTitle(const std::string& title) override {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
  }

  void show(const Canvas& canvas, bool waitForRetrace) override {
    if (!renderer_ || !texture_ || canvas.width() != textureWidth_ || canvas.height() != textureHeight_) return;
    if (vsyncCapable_ && waitForRetrace != vsyncOn_) {
      if (SDL_RenderSetVSync(renderer_, waitForRetrace ? 1 : 0) == 0) {
        vsyncOn_ = waitForRetrace;
      } else {
        vsyncCapable_ = false;
      }
    }
    SDL_UpdateTexture(texture_, nullptr, canvas.pixels(), canvas.width() * 4);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (waitForRetrace) checkRetraceWaited();
  }

  bool canWaitForRetrace() const override { return vsyncCapable_; }

  int displayRefreshRate() const override {
    if (!window_) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
  }

  // Asking the window system costs a round of system calls, and a game may
  // ask for hundreds of keys a frame ("press any key"); so the window system
  // is asked at most once a millisecond, and in between only the events it
  // already delivered are taken in.
  void pumpEvents(Input& input) override {
    const std::int64_t now = micros();
    if (lastPump_ < 0 || now - lastPump_ >= 1000) {
      SDL_PumpEvents();
      lastPump_ = now;
    }
    takeQueuedEvents(input);
  }

  // Before a wait's flush the window system is always asked: a key pressed
  // a moment ago must be forgotten, not end the wait.
  void pumpEventsBeforeWait(Input& input) override {
    SDL_PumpEvents();
    lastPump_ = micros();
    takeQueuedEvents(input);
  }

  void waitForEvent() override {
    // Sleeps a few milliseconds; the caller pumps and asks again. SDL's own
    // blocking wait is avoided on purpose: under X11 it posts itself a
    // wake-up message for every event it takes in, on a second connection,
    // and when the game ends right after a key that message can reach the
    // server after the window is gone; Xlib then ends the program with
    // status 1 at shutdown. A short sleep is invisible to a player waiting
    // on a title or end screen and costs next to nothing.
    SDL_Delay(kEventWaitMs);
  }

 private:
  void chooseRenderer() {
    // SDL falls back to any renderer when the one asked for is missing, so a
    // start without one (which the tests must show) is asked for by name.
    const char* none = SDL_getenv("ARCADE_NO_RENDERER");
    if (none && *none) throw WindowError("no renderer (ARCADE_NO_RENDERER is set)");
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!forced || !*forced) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (renderer_ && isSoftwareRasterizer(openGlRendererName(renderer_))) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    } else {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw WindowError(sdlError());

    SDL_RendererInfo info;
    vsyncCapable_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                    (info.flags & SDL_RENDERER_PRESENTVSYNC);
    vsyncOn_ = vsyncCapable_;
  }

  void makeTexture(int width, int height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) throw WindowError(sdlError());
    textureWidth_ = width;
    textureHeight_ = height;
  }

  // A display that claims to wait for the retrace but returns at once (some
  // drivers do when the window is hidden or the compositor is off) would let
  // the game run unpaced; after a few such presents, pace by the clock.
  void checkRetraceWaited() {
    const std::int64_t now = micros();
    const int rate = displayRefreshRate() > 0 ? displayRefreshRate() : 60;
    const bool tooSoon = lastRetracePresent_ >= 0 && now - lastRetracePresent_ < 500000 / rate;
    lastRetracePresent_ = now;
    fastRetraces_ = tooSoon ? fastRetraces_ + 1 : 0;
    if (fastRetraces_ >= 5) vsyncCapable_ = false;
  }

  void takeQueuedEvents(Input& input) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event, input);
  }

  void handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: key(event.key, input); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) input.requestClose();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) heldKeys_.releaseAll(input);
        break;
      default: break;
    }
  }

  // SDL's keycodes for characters are the characters themselves, lower case
  // for letters, whatever the modifiers.
  void key(const SDL_KeyboardEvent& e, Input& input) {
    if (e.type == SDL_KEYDOWN) {
      heldKeys_.press(e.keysym.scancode, keyCodeForKey(e.keysym.scancode, e.keysym.sym), e.repeat != 0, input);
    } else {
      heldKeys_.release(e.keysym.scancode, input);
    }
  }

  void closeWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  SystemClock system_;
  ProgramClock clock_{system_};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool vsyncCapable_ = false;
  bool vsyncOn_ = false;
  std::int64_t lastRetracePresent_ = -1;
  std::int64_t lastPump_ = -1;
  int fastRetraces_ = 0;
  HeldKeys heldKeys_;
};

bool envSet(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

// SDL falls back to drivers that draw into memory when no display can be
// reached, and probing Wayland without a compositor prints its own
// complaint; so unless the user picked a driver, only real displays are
// tried, Wayland only when a compositor is announced.
void chooseVideoDrivers() {
  if (envSet("SDL_VIDEODRIVER")) return;
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !envSet("WAYLAND_DISPLAY")) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
}

// Why no window system could be reached, said in the user's terms.
std::string noDisplayReason() {
  bool unixDesktop = false;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    unixDesktop = unixDesktop || name == "x11" || name == "wayland";
  }
  if (!unixDesktop || envSet("SDL_VIDEODRIVER")) return sdlError();
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) return "no display (DISPLAY is not set)";
  std::string where;
  if (envSet("DISPLAY")) where += std::string("DISPLAY=") + SDL_getenv("DISPLAY");
  if (envSet("WAYLAND_DISPLAY"))
    where += std::string(where.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + SDL_getenv("WAYLAND_DISPLAY");
  return "no display could be reached (" + where + "): " + sdlError();
}

// A game started from a desktop has no console to read: a failed start is
// also said in a message box, which waits until the player closes it. SDL
// draws the box itself, needing no window of the game's.
void showFailureBox(std::string_view programName, const std::string& message) {
  const std::string title(programName);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace

int runInWindow(std::string_view programName, GameMain game, int argc, const char* const* argv) {
  // Files named on the command line open before anything else: a bad path
  // fails at once, with no window to close.
  ProgramOutputs outputs;
  if (const auto stop = outputs.open(programName, argc, argv)) return *stop;
  // Ctrl+C in a terminal must still end a game that never asks for a close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  chooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string reason = noDisplayReason();
    printCannotOpenWindow(programName, reason);
#ifdef _WIN32
    // Windows always has its desktop; elsewhere no display means no box.
    showFailureBox(programName, cannotOpenWindowMessage(programName, reason));
#endif
    return 1;
  }
  int status = 0;
  {
    SdlBackend backend;
    status = outputs.play(programName, game, backend, showFailureBox);
  }
  SDL_Quit();
  return status;
}

}  // namespace plat
