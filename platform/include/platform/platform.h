// platform.h — the operations the games call.
//
// Contract
//   One window, one back buffer, one drawing state, one keyboard, one random
//   generator: all of it lives in the current run (see runner.h). A game calls
//   these free functions from its one thread, in the order its rules say; the
//   backend chosen by the runner (a real window or the headless one) does the
//   rest, and the same calls give the same pictures on either.
//
//   Angles are degrees; a positive rotation turns a drawing clockwise on screen
//   because y grows downward. Colour components clamp to 0..255, opacity to 0..1.
//   Every shape, text and image is placed by one rule:
//       X = x + ox + sx(u - hx)cos t - sy(v - hy)sin t
//       Y = y + oy + sx(u - hx)sin t + sy(v - hy)cos t
//   where (u, v) is a point of the drawing in its own coordinates, (hx, hy) the
//   drawing handle (an image's own handle for images), (sx, sy) the scale, t the
//   rotation and (ox, oy) the origin.
//
//   A pixel is covered by a shape when its centre lies inside it; a centre
//   exactly on an edge belongs to the shape only on a top or left edge, so that
//   shapes sharing an edge neither overlap nor leave a gap. Every drawing is
//   clipped to the back buffer: no coordinate (huge, negative or not a number)
//   writes outside it.
//
//   Objects (images, pixmaps, timers) live as long as something refers to them.
//   end program and the end of a scripted run unwind to the runner by exception;
//   nothing here calls exit(). The calls marked noexcept (the drawing state,
//   drawing, random numbers) never throw: they neither wait, take in events
//   nor allocate. The rest may: a wait or a present can end the run, and
//   whatever makes objects or records the run's input can run out of memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/blend_mode.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/numbers.h"
#include "platform/objlist.h"
#include "platform/trace.h"

namespace plat {

// ---- Window, frame and time -------------------------------------------------

// Title of the window opened afterwards; the default is "Sarvotel Application".
void setTitle(std::string_view title);
// An 800 x 600 (width x height) non-resizable window; depth 0 is windowed; the
// refresh rate sets the pacing of present(-1). Resets the drawing state.
void openWindow(int width, int height, int depth, int refreshRate, int flags);
// Shows the back buffer. 1: waits for the vertical retrace (never returns
// sooner than one refresh period after the previous present). 0: at once.
// -1: paced to exactly 60 frames per 1000 ms, late frames not caught up.
// What the back buffer holds afterwards is unspecified.
void present(int sync);
// Fills the whole back buffer with the clear colour.
void clearScreen() noexcept;
void setClearColor(int r, int g, int b) noexcept;

class FrameTimer;
using TimerRef = std::shared_ptr<FrameTimer>;
// Ticks every trunc(1000 / rate) milliseconds: 40 gives 25 ms, 50 gives 20 ms.
TimerRef createTimer(double rate);
// Sleeps until at least one tick has come since the previous wait, taking in
// window events; returns the ticks since then. Missed ticks are not made up.
int waitTimer(const TimerRef& timer);
// Milliseconds since the program started; 32-bit, wraps.
std::int32_t millisecs();
// Milliseconds from one millisecs() reading to a later one, right across a
// wrap of the 32-bit clock.
constexpr std::int32_t millisBetween(std::int32_t earlier, std::int32_t later) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}
// Sleeps; a negative value does nothing.
void pause(int ms);
// Ends the program with exit status 0 (unwinds to the runner).
[[noreturn]] void endProgram();

// ---- Drawing state ----------------------------------------------------------

void setColor(int r, int g, int b) noexcept;   // default (255, 255, 255)
void setAlpha(double opacity) noexcept;        // default 1; acts as trunc(a*255)/255
void setBlend(int mode) noexcept;              // default kBlendAlphaTest; see blend_mode.h
void setRotation(double degrees) noexcept;     // default 0
void setScale(double sx, double sy) noexcept;  // default (1, 1)
void setOrigin(double x, double y) noexcept;   // default (0, 0)
void setHandle(double x, double y) noexcept;   // default (0, 0); shapes and text only
void setAutoMidHandle(bool on) noexcept;       // default off; images made later get
                                               // their handle at (w / 2, h / 2),
                                               // integer halves

// ---- Drawing operations -----------------------------------------------------

// One pixel at (x + ox, y + oy); handle, scale and rotation do not apply.
void plot(double x, double y) noexcept;
void fillRect(double x, double y, double w, double h) noexcept;
// The n-gon inscribed in the box, n = max(trunc(|w/2| + |h/2|), 12) lowered
// to a multiple of 4, first corner at the right end of the horizontal axis.
void fillOval(double x, double y, double w, double h) noexcept;
// One pixel wide, from local (0, 0) to (x2 - x1, y2 - y1) placed at (x1, y1).
void drawLine(double x1, double y1, double x2, double y2, int drawLastPixel) noexcept;
// Convex polygon x0, y0, x1, y1, ... placed at (0, 0). Fewer than six numbers
// or an odd count draws nothing.
void fillPolygon(std::span<const float> xy) noexcept;
// The built-in 8 x 16 font; characters outside 32..127 are skipped.
void drawText(std::string_view text, double x, double y) noexcept;
int textWidth(std::string_view text) noexcept;   // 8 per character in 32..127; unscaled
int textHeight(std::string_view text) noexcept;  // 16; unscaled

// ---- Images -----------------------------------------------------------------

// flags: kImageMasked, kImageFiltered, kImageMipmapped, kImageDynamic (see
// image.h), or kImageDefault (masked and filtered); dynamic is always added. The handle is (width / 2, height / 2),
// halves truncated, while automatic mid-handle is on.
ImageRef createImage(int width, int height, int frames, int flags);
void setImageHandle(const ImageRef& image, double x, double y) noexcept;
// Copies the back-buffer rectangle at pixel (x, y) (no origin, scale or
// handle) into the frame; masked images make exact black transparent.
void grabImage(const ImageRef& image, int x, int y, int frame) noexcept;
// Placed by the image's own handle; multiplied by colour and alpha; blended.
void drawImage(const ImageRef& image, double x, double y, int frame) noexcept;
// Format 5: 32-bit pixels stored blue, green, red, alpha.
PixmapRef createPixmap(int width, int height, int format, int alignment);
std::uint8_t* pixmapPixelAddress(const PixmapRef& pixmap, int x, int y) noexcept;
ImageRef imageFromPixmap(const PixmapRef& pixmap, int flags);
// 1 if some screen pixel is covered by a pixel of opacity >= 128 of each
// image, each placed as drawImage would place it under the current scale,
// rotation and origin; else 0.
int imagesCollide(const ImageRef& a, int ax, int ay, int frameA, const ImageRef& b, int bx, int by,
                  int frameB) noexcept;

// ---- Keyboard and window events (codes in keys.h) ---------------------------

int keyHit(int code);   // presses since the previous query of that key
int keyDown(int code);  // 1 while held
void flushKeys();       // forgets held states, hit counts, typed characters
int waitKey();          // flushes, then waits for a key 1..255; returns it
int closeRequested();   // 1 if the close button was clicked since last asked

// ---- Random numbers ---------------------------------------------------------

double rndReal() noexcept;              // [0, 1); two generator steps
int rndInt(int min, int max) noexcept;  // both bounds included, either order

// ---- Tracing ----------------------------------------------------------------

// The game's own state for one frame, called by a tracing runner at every
// present; ignored by the window runner. Pass nullptr to remove it.
void setTracer(std::function<void(TraceLine&)> tracer);

}  // namespace plat
