// present_cost [FRAMES] — measures what presenting costs in a real window:
// draws and presents FRAMES frames (default 600) at once (sync 0), then
// prints the wall-clock and CPU milliseconds per present. The drawing
// (a clear and a rectangle) is measured alone first and subtracted.
// SDL_RENDER_DRIVER=opengl (or software) forces a renderer for comparison.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/platform.h"
#include "platform/runner.h"

namespace {

int frames = 600;

struct Cost {
  double wallMs = 0;
  double cpuMs = 0;
};

template <class Step>
Cost measure(Step step) {
  const auto wall0 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();
  for (int i = 0; i < frames; ++i) step(i);
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  return {wallMs / frames, cpuMs / frames};
}

void draw(int i) {
  plat::clearScreen();
  plat::fillRect(static_cast<double>(i % 700), 250, 100, 100);
}

void run() {
  plat::setTitle("present cost");
  plat::openWindow(800, 600, 0, 60, 0);
  for (int i = 0; i < 30; ++i) {  // let the window settle
    draw(i);
    plat::present(0);
  }
  const Cost drawing = measure(draw);
  const Cost both = measure([](int i) {
    draw(i);
    plat::present(0);
  });
  std::printf("%d presents: %.3f ms wall, %.3f ms CPU per present (drawing alone %.3f ms wall)\n", frames,
              both.wallMs - drawing.wallMs, both.cpuMs - drawing.cpuMs, drawing.wallMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) frames = std::atoi(argv[1]);
  if (frames < 1) {
    std::fprintf(stderr, "usage: present_cost [FRAMES]\n");
    return 2;
  }
  return plat::runInWindow("present_cost", run);
}
