// canvas_bench.cpp — the canvas's filled shapes at game scale.
//
// BM_Clear: one 800 x 600 clear.
// BM_TrackFrame: a winding road of 1441 nodes, 160 pixels wide, drawn as 1440
// quads of two triangles each (2,880 triangles; the games' road has 2,878)
// through fillPolygon under a camera origin, alpha-blended as the race draws
// it, most of them off screen; at opacity 1 and at 0.5. The counters give
// the triangles that reach the screen.
// BM_Ovals: ovals of the sizes the games draw, rotated.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "platform/numbers.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

struct Road {
  std::vector<float> left, right;  // x, y of the road's two borders at each node
};

// A road that winds back and forth so that a few hundred of its triangles
// fall on one screen and the rest lie far away, like the race track.
Road makeRoad() {
  Road road;
  double x = 0, y = 0, heading = 0;
  for (int i = 0; i < 1441; ++i) {
    heading += 9.0 * plat::sinDeg(i * 2.7) + 2.0 * plat::cosDeg(i * 11.0);
    x += 12 * plat::cosDeg(heading);
    y += 12 * plat::sinDeg(heading);
    const double nx = -plat::sinDeg(heading) * 80, ny = plat::cosDeg(heading) * 80;
    road.left.push_back(static_cast<float>(x + nx));
    road.left.push_back(static_cast<float>(y + ny));
    road.right.push_back(static_cast<float>(x - nx));
    road.right.push_back(static_cast<float>(y - ny));
  }
  return road;
}

void drawRoad(plat::Canvas& canvas, const Road& road) {
  for (std::size_t i = 0; i + 3 < road.left.size(); i += 2) {
    const float* a = &road.left[i];
    const float* b = &road.right[i];
    const float* c = &road.right[i + 2];
    const float* d = &road.left[i + 2];
    const float t1[6] = {a[0], a[1], b[0], b[1], c[0], c[1]};
    const float t2[6] = {a[0], a[1], c[0], c[1], d[0], d[1]};
    canvas.fillPolygon(t1);
    canvas.fillPolygon(t2);
  }
}

// Triangles with a corner on screen or crossing it (bounding box test).
int trianglesOnScreen(const Road& road, double ox, double oy) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < road.left.size(); i += 2) {
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (const float* p : {&road.left[i], &road.right[i], &road.right[i + 2], &road.left[i + 2]}) {
      minX = std::min(minX, p[0] + ox), maxX = std::max(maxX, p[0] + ox);
      minY = std::min(minY, p[1] + oy), maxY = std::max(maxY, p[1] + oy);
    }
    n += 2 * (maxX > 0 && minX < kWidth && maxY > 0 && minY < kHeight);
  }
  return n;
}

void BM_Clear(benchmark::State& state) {
  plat::Canvas canvas(kWidth, kHeight);
  canvas.state().setClearColor(30, 90, 40);
  for (auto _ : state) {
    canvas.clear();
    benchmark::DoNotOptimize(canvas.pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Clear);

// Argument: the node the camera looks at; second: opacity in percent.
void BM_TrackFrame(benchmark::State& state) {
  static const Road road = makeRoad();
  const int node = static_cast<int>(state.range(0));
  plat::Canvas canvas(kWidth, kHeight);
  plat::DrawState& s = canvas.state();
  s.originX = kWidth / 2.0 - road.left[2 * node];
  s.originY = kHeight / 2.0 - road.left[2 * node + 1];
  s.blend = plat::kBlendAlpha;
  s.setAlpha(state.range(1) / 100.0);
  s.setColor(120, 110, 90);
  for (auto _ : state) {
    drawRoad(canvas, road);
    benchmark::DoNotOptimize(canvas.pixels());
    benchmark::ClobberMemory();
  }
  state.counters["on_screen"] = trianglesOnScreen(road, s.originX, s.originY);
}
BENCHMARK(BM_TrackFrame)
    ->Args({200, 100})
    ->Args({700, 100})
    ->Args({1200, 100})
    ->Args({700, 50})
    ->Unit(benchmark::kMicrosecond);

void BM_Ovals(benchmark::State& state) {
  plat::Canvas canvas(kWidth, kHeight);
  canvas.state().blend = plat::kBlendAlpha;
  canvas.state().rotation = 25;
  const double size = static_cast<double>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) canvas.fillOval(50 + i * 60, 100 + i * 30, size, size * 0.6);
    benchmark::DoNotOptimize(canvas.pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_Ovals)->Arg(20)->Arg(120)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
