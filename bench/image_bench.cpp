// image_bench.cpp — images, text and collisions at game scale.
//
// BM_RotatedSprites: 200 masked, filtered 32 x 16 sprites (two paw prints
// grabbed from the back buffer), each turned its own way, at scale 0.75 with
// alpha blending and a fading opacity, as the race draws its footprints.
// BM_FourLaneRotatedSprites: the same with the four-pixel loops (those of
// the browser's build) in place of wider ones.
// BM_TextScale4: one line of text at scale 4 (it runs off the 800-pixel
// screen, as the climbing game's fall message nearly does).
// BM_CollideLarge: a 160 x 90 image with a transparent 40 x 40 hole against a
// 20 x 20 one: a miss (inside the hole, every shared pixel looked at) and a
// hit (on the hole's last corner pixel); unrotated (the fast path) and
// turned by 30 degrees (the general path).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/image_collide.h"
#include "canvas/image_lanes.h"
#include "canvas/images.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

plat::ImageRef footprintImage(plat::Canvas& canvas) {
  canvas.state() = plat::DrawState{};
  canvas.clear();
  canvas.state().setColor(1, 1, 1);
  canvas.state().rotation = 30;
  canvas.fillOval(6, 4, 8, 12);
  canvas.state().rotation = -20;
  canvas.fillOval(22, 2, 8, 12);
  canvas.state().rotation = 0;
  plat::ImageRef image = plat::makeImage(32, 16, 1, plat::kImageDefault, true);
  canvas.grabImage(*image, 0, 0, 0);
  return image;
}

void rotatedSprites(benchmark::State& state) {
  plat::Canvas canvas(kWidth, kHeight);
  const plat::ImageRef footprint = footprintImage(canvas);
  canvas.state().setClearColor(0, 150, 50);
  canvas.clear();
  struct Print {
    double x, y, angle, alpha;
  };
  std::vector<Print> prints;
  for (int i = 0; i < 200; ++i)
    prints.push_back({40.0 + (i * 37) % 720, 30.0 + (i * 53) % 540, (i * 29) % 360 + 90.0, 1.0 - (i % 20) * 0.05});
  canvas.state().blend = plat::kBlendAlpha;
  canvas.state().scaleX = canvas.state().scaleY = 0.75;
  canvas.state().setColor(255, 255, 255);  // as the race leaves it
  for (auto _ : state) {
    for (const Print& p : prints) {
      canvas.state().rotation = p.angle;
      canvas.state().setAlpha(p.alpha);
      canvas.drawImage(*footprint, p.x, p.y, 0);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

void BM_RotatedSprites(benchmark::State& state) { rotatedSprites(state); }
BENCHMARK(BM_RotatedSprites)->Unit(benchmark::kMicrosecond);

void BM_FourLaneRotatedSprites(benchmark::State& state) {
  const plat::ImageLanes widest = plat::runnableImageLanes().back();
  if (!plat::forceImageLanes(plat::ImageLanes::kFour)) return state.SkipWithError("no four-pixel loops here");
  rotatedSprites(state);
  plat::forceImageLanes(widest);
}
BENCHMARK(BM_FourLaneRotatedSprites)->Unit(benchmark::kMicrosecond);

void BM_TextScale4(benchmark::State& state) {
  plat::Canvas canvas(kWidth, kHeight);
  canvas.state().setColor(255, 0, 0);
  canvas.state().scaleX = canvas.state().scaleY = 4;
  for (auto _ : state) {
    canvas.drawText("You fell to your death. :(", 0, 250);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextScale4)->Unit(benchmark::kMicrosecond);

void BM_CollideLarge(benchmark::State& state) {
  const bool hit = state.range(0) != 0;
  const double rotation = static_cast<double>(state.range(1));
  plat::ImageRef large = plat::makeImage(160, 90, 1, plat::kImageDefault, false);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 160; ++x) {
      const bool hole = x >= 60 && x < 100 && y >= 25 && y < 65;
      large->writablePixels()[y * 160 + x] = hole ? 0x00000000u : 0xFF808080u;
    }
  plat::ImageRef small = plat::makeImage(20, 20, 1, plat::kImageDefault, false);
  std::ranges::fill(small->writablePixels(), 0xFFFFFFFFu);
  plat::DrawState drawState;
  drawState.rotation = rotation;
  // Inside the hole, or reaching one pixel past its bottom-right corner. Both
  // images turn about the same screen point, so the turn keeps them in place.
  small->handleX = hit ? -81 : -70;
  small->handleY = hit ? -46 : -35;
  int found = 0;
  for (auto _ : state) {
    const bool collide = plat::imagesCollide(drawState, *large, 300, 300, 0, *small, 300, 300, 0);
    found += collide;
    benchmark::DoNotOptimize(collide);
  }
  if ((found != 0) != hit) state.SkipWithError("unexpected collision result");
}
BENCHMARK(BM_CollideLarge)
    ->ArgNames({"hit", "rotation"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 30})
    ->Args({1, 30})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
