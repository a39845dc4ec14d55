// platform.cpp — the free functions of platform.h, on the current run's
// canvas, input, random generator and backend.
#include "platform/platform.h"

#include <algorithm>
#include <atomic>

#include "canvas/image_collide.h"
#include "canvas/images.h"
#include "run/context.h"
#include "run/timing.h"

namespace plat {

namespace {

// The one context never moves; kept here once found, the drawing calls
// (thousands a frame) reach it without a call. Found out of line, so that
// the calls' own work needs no saved registers.
std::atomic<Context*> keptContext{nullptr};

#if defined(__GNUC__)
[[gnu::noinline, gnu::cold]]
#endif
void findContext() noexcept {
  keptContext.store(&context(), std::memory_order_release);
}

Context& current() noexcept {
  Context* kept = keptContext.load(std::memory_order_acquire);
  if (kept == nullptr) {
    findContext();
    kept = keptContext.load(std::memory_order_acquire);
  }
  return *kept;
}

Backend& backend() { return *current().backend; }
Canvas& canvas() noexcept { return current().canvas; }
DrawState& state() noexcept { return current().canvas.state(); }

// Far beyond any screen; larger requests fail like a window that cannot open.
constexpr int kMaxWindowSide = 1 << 14;

}  // namespace

// ---- Window, frame and time -------------------------------------------------

void setTitle(std::string_view title) {
  context().title = std::string(title);
  backend().setTitle(context().title);
}

void openWindow(int width, int height, int /*depth: always windowed*/, int refreshRate, int /*flags*/) {
  Context& c = context();
  if (width < 1 || height < 1 || width > kMaxWindowSide || height > kMaxWindowSide)
    throw WindowError("unsupported size " + std::to_string(width) + " x " + std::to_string(height));
  c.backend->openWindow(width, height, c.title);
  c.canvas.state() = DrawState{};
  c.canvas.resize(width, height);  // black, the default clear colour
  c.refreshRate = refreshRate;
  c.paced.start(c.backend->millis(), refreshRate);
  c.refresh.reset();
}

void present(int sync) {
  Context& c = context();
  Backend& b = *c.backend;
  bool waitForRetrace = false;
  if (sync < 0) {
    c.paced.wait(b);
  } else if (sync > 0) {
    if (b.canWaitForRetrace()) {
      waitForRetrace = true;
    } else {
      const int rate = b.displayRefreshRate() > 0 ? b.displayRefreshRate() : c.refreshRate;
      c.refresh.wait(b, refreshPeriodMicros(rate));
    }
  }
  b.show(c.canvas, waitForRetrace);
  c.refresh.presented(b.micros());
}

void clearScreen() noexcept { canvas().clear(); }

void setClearColor(int r, int g, int b) noexcept { state().setClearColor(r, g, b); }

TimerRef createTimer(double rate) { return std::make_shared<FrameTimer>(rate, backend().millis()); }

int waitTimer(const TimerRef& timer) {
  Context& c = context();
  const int ticks = timer ? timer->wait(*c.backend) : 0;
  c.backend->pumpEvents(c.input);
  return ticks;
}

std::int32_t millisecs() { return static_cast<std::int32_t>(backend().millis()); }

void pause(int ms) { pauseMs(backend(), ms); }

void endProgram() { throw EndProgram{}; }

// ---- Drawing state ----------------------------------------------------------

void setColor(int r, int g, int b) noexcept { state().setColor(r, g, b); }
void setAlpha(double opacity) noexcept { state().setAlpha(opacity); }
void setBlend(int mode) noexcept { state().blend = mode; }
void setRotation(double degrees) noexcept { state().rotation = degrees; }

void setScale(double sx, double sy) noexcept {
  state().scaleX = sx;
  state().scaleY = sy;
}

void setOrigin(double x, double y) noexcept {
  state().originX = x;
  state().originY = y;
}

void setHandle(double x, double y) noexcept {
  state().handleX = x;
  state().handleY = y;
}

void setAutoMidHandle(bool on) noexcept { state().autoMidHandle = on; }

// ---- Drawing operations -----------------------------------------------------

void plot(double x, double y) noexcept { canvas().plot(x, y); }
void fillRect(double x, double y, double w, double h) noexcept { canvas().fillRect(x, y, w, h); }
void fillOval(double x, double y, double w, double h) noexcept { canvas().fillOval(x, y, w, h); }

void drawLine(double x1, double y1, double x2, double y2, int drawLastPixel) noexcept {
  canvas().drawLine(x1, y1, x2, y2, drawLastPixel != 0);
}

void fillPolygon(std::span<const float> xy) noexcept { canvas().fillPolygon(xy); }
void drawText(std::string_view text, double x, double y) noexcept { canvas().drawText(text, x, y); }

int textWidth(std::string_view text) noexcept {
  const auto drawn = std::count_if(text.begin(), text.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= 32 && c <= 127;
  });
  return static_cast<int>(drawn) * 8;
}

int textHeight(std::string_view) noexcept { return 16; }

// ---- Images -----------------------------------------------------------------

ImageRef createImage(int width, int height, int frames, int flags) {
  return makeImage(width, height, frames, flags, state().autoMidHandle);
}

void setImageHandle(const ImageRef& image, double x, double y) noexcept {
  if (!image) return;
  image->handleX = x;
  image->handleY = y;
}

void grabImage(const ImageRef& image, int x, int y, int frame) noexcept {
  if (image) canvas().grabImage(*image, x, y, frame);
}

void drawImage(const ImageRef& image, double x, double y, int frame) noexcept {
  if (image) canvas().drawImage(*image, x, y, frame);
}

PixmapRef createPixmap(int width, int height, int format, int alignment) {
  return makePixmap(width, height, format, alignment);
}

std::uint8_t* pixmapPixelAddress(const PixmapRef& pixmap, int x, int y) noexcept {
  return pixmap ? pixmapAddress(*pixmap, x, y) : nullptr;
}

ImageRef imageFromPixmap(const PixmapRef& pixmap, int flags) {
  if (!pixmap) return makeImage(0, 0, 1, flags, state().autoMidHandle);
  return imageFromPixmap(*pixmap, flags, state().autoMidHandle);
}

int imagesCollide(const ImageRef& a, int ax, int ay, int frameA, const ImageRef& b, int bx, int by,
                  int frameB) noexcept {
  if (!a || !b) return 0;
  return imagesCollide(state(), *a, ax, ay, frameA, *b, bx, by, frameB) ? 1 : 0;
}

// ---- Keyboard and window events ---------------------------------------------

int keyHit(int code) {
  Context& c = context();
  c.backend->pumpEvents(c.input);
  return c.input.takeHits(code);
}

int keyDown(int code) {
  Context& c = context();
  c.backend->pumpEvents(c.input);
  return c.input.isDown(code) ? 1 : 0;
}

// Events already waiting are taken in before they are forgotten, so a key
// pressed before the flush cannot count after it.
void flushKeys() {
  Context& c = context();
  c.backend->pumpEvents(c.input);
  c.input.forget();
}

// The wait's own flush takes in the events already waiting before it
// forgets, so only a key pressed after the wait began ends it; of several,
// the one pressed first.
int waitKey() {
  Context& c = context();
  c.backend->pumpEventsBeforeWait(c.input);
  c.input.forget();
  for (;;) {
    c.backend->pumpEvents(c.input);
    if (const int code = c.input.takeFirstHit()) return code;
    c.backend->waitForEvent();
  }
}

int closeRequested() {
  Context& c = context();
  c.backend->pumpEvents(c.input);
  return c.input.takeCloseRequest() ? 1 : 0;
}

// ---- Random numbers ---------------------------------------------------------

double rndReal() noexcept { return context().random.real(); }
int rndInt(int min, int max) noexcept { return context().random.integer(min, max); }

// ---- Tracing ----------------------------------------------------------------

void setTracer(std::function<void(TraceLine&)> tracer) { context().tracer = std::move(tracer); }

}  // namespace plat
