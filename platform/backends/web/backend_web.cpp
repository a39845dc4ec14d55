// backend_web.cpp — the web backend over the page functions of
// backend_web.js.
#include "backends/web/backend_web.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

#include "backends/web/web_keys.h"
#include "canvas/canvas.h"
#include "input/input.h"
#include "platform/trace.h"

extern "C" {
void web_install();
double web_now();
void web_sleep(int ms);
void web_open(int width, int height, const char* title);
void web_set_title(const char* title);
void web_show(const std::uint32_t* rgba, int width, int height);
void web_wait_frame();
int web_next_event(char* code, int codeSize, char* key, int keySize, int* repeat);
void web_wait_event(int timeoutMs);
void web_begin_run();
void web_wait_restart(int status);
void web_record_frame(double workMs, double presentMs);
}

namespace plat {

namespace {

// The page's one backend, which the page asks for the game's state.
WebBackend* pageBackend = nullptr;

enum EventKind { kNoEvent = 0, kKeyDown = 1, kKeyUp = 2, kFocusLost = 3 };

// Only bounds how long a lost wake-up could stall a wait for a key.
constexpr int kEventWaitMs = 1000;

// Our pixels are 0xAARRGGBB words; the canvas takes bytes R, G, B, A, which
// on little-endian WebAssembly is the word 0xAABBGGRR. Always opaque.
std::uint32_t canvasPixel(std::uint32_t p) {
  return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace

WebBackend::WebBackend() : startMs_(web_now()), wokeAtMs_(startMs_) {
  pageBackend = this;
  web_install();
}

WebBackend::~WebBackend() {
  if (pageBackend == this) pageBackend = nullptr;
}

std::uint32_t WebBackend::millis() {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(web_now() - startMs_));
}

std::int64_t WebBackend::micros() { return static_cast<std::int64_t>((web_now() - startMs_) * 1000.0); }

void WebBackend::sleepMicros(std::int64_t us) {
  if (us <= 0) return;
  // The browser's timers count whole milliseconds; rounding up never wakes
  // the game early.
  yielding();
  web_sleep(static_cast<int>((us + 999) / 1000));
  wokeUp();
}

void WebBackend::yielding() { busyMs_ += web_now() - wokeAtMs_; }

void WebBackend::wokeUp() { wokeAtMs_ = web_now(); }

void WebBackend::openWindow(int width, int height, const std::string& title) {
  web_open(width, height, title.c_str());
  rgba_.assign(static_cast<std::size_t>(width) * height, 0);
}

void WebBackend::setTitle(const std::string& title) { web_set_title(title.c_str()); }

void WebBackend::show(const Canvas& canvas, bool waitForRetrace) {
  const double shownAt = web_now();
  const double workMs = busyMs_ + (shownAt - wokeAtMs_);
  const std::size_t count = static_cast<std::size_t>(canvas.width()) * canvas.height();
  if (count != 0 && count == rgba_.size()) {
    const std::uint32_t* in = canvas.pixels();
    for (std::size_t i = 0; i < count; ++i) rgba_[i] = canvasPixel(in[i]);
    web_show(rgba_.data(), canvas.width(), canvas.height());
  }
  // The next frame's work starts now: the present is counted apart.
  busyMs_ = 0;
  wokeUp();
  web_record_frame(workMs, wokeAtMs_ - shownAt);
  if (waitForRetrace) {
    yielding();
    web_wait_frame();
    wokeUp();
  }
}

void WebBackend::pumpEvents(Input& input) {
  char code[64];
  char key[64];
  int repeat = 0;
  while (const int kind = web_next_event(code, sizeof code, key, sizeof key, &repeat)) {
    switch (kind) {
      case kKeyDown: heldKeys_.press(webKeyPosition(code), webKeyCode(code, key), repeat != 0, input); break;
      case kKeyUp: heldKeys_.release(webKeyPosition(code), input); break;
      case kFocusLost: heldKeys_.releaseAll(input); break;
      default: break;
    }
  }
}

void WebBackend::waitForEvent() {
  yielding();
  web_wait_event(kEventWaitMs);
  wokeUp();
}

void WebBackend::beginRun() {
  web_begin_run();
  heldKeys_ = HeldKeys{};
  busyMs_ = 0;
  wokeUp();
}

void WebBackend::waitRestart(int status) {
  web_wait_restart(status);
  wokeUp();
}

}  // namespace plat

extern "C" {
// The running game's state, as its trace line would show it: the game's
// clock (ms) and its own fields; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* web_game_state() {
  static std::string text;
  plat::TraceLine line;
  if (plat::pageBackend) {
    line.integer("ms", plat::pageBackend->millis());
    plat::pageBackend->traceGame(line);
  }
  text = line.text();
  return text.c_str();
}
}
