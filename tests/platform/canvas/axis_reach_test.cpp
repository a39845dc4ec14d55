// The reach of an unturned placement along one axis against the placed
// span itself: every float next to the bounds it finds, the infinities,
// zeros and subnormals, and maps that grow or fall, tiny and huge.
#include "canvas/axis_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "canvas/draw_state.h"

namespace plat {
namespace {

constexpr float kInfF = std::numeric_limits<float>::infinity();

// The plain rule: the placed span between m(min) and m(max) reaches into
// (0, size), as the coverage's bounding-box test asks of the placed corners.
bool spanReaches(const Placement& p, float min, float max, double size) {
  const double a = p.mapX(min, 0), b = p.mapX(max, 0);
  return std::max(a, b) > 0 && std::min(a, b) < size;
}

float stepped(float f, int ulps) {
  using reach::fromKey;
  using reach::orderedKey;
  const long long key =
      std::clamp<long long>(static_cast<long long>(orderedKey(f)) + ulps, -reach::kInfinity, reach::kInfinity);
  return fromKey(static_cast<int>(key));
}

TEST(AxisReach, OrderedKeysFollowTheFloats) {
  const float floats[] = {-kInfF,       -FLT_MAX, -1.5f, -FLT_MIN, -FLT_TRUE_MIN, 0.0f,
                          FLT_TRUE_MIN, FLT_MIN,  1.5f,  FLT_MAX,  kInfF};
  for (std::size_t i = 0; i + 1 < std::size(floats); ++i) {
    EXPECT_LT(reach::orderedKey(floats[i]), reach::orderedKey(floats[i + 1])) << floats[i];
    EXPECT_EQ(reach::fromKey(reach::orderedKey(floats[i])), floats[i]);
  }
  EXPECT_EQ(reach::orderedKey(-0.0f), 0);
  EXPECT_EQ(reach::orderedKey(kInfF), reach::kInfinity);
  EXPECT_EQ(reach::fromKey(1), FLT_TRUE_MIN);
  EXPECT_EQ(reach::fromKey(-1), -FLT_TRUE_MIN);
}

TEST(AxisReach, BoundsAreExactlyWhereThePlacedSpanReaches) {
  struct Case {
    double scale, offset, size;
  };
  const Case cases[] = {
      {1, 0, 800},     // a bound at 0 itself, and at the size
      {1, -0.5, 800},  // on an exact half
      {-1, 800, 800},  // mirrored: falls
      {0.75, -1234.5678, 600},
      {-0.75, 1234.5678, 600},
      {1, 123456789.25, 800},  // the offset's rounding swallows small coordinates
      {3, -1e15, 40},
      {1e-30, 3, 10},  // bounds beyond the largest float
      {-1e-30, 3, 10},
      {1e30, -2e-9, 10},  // bounds among the subnormals
      {1e38, 0, 1},
      {2, 1e300, 800},   // never reaches
      {2, -1e300, 800},  // always left of the buffer
      {1.0 / 3, -1.0 / 7, 17},
  };
  std::mt19937 rng(4711);
  for (const Case& c : cases) {
    Placement p;
    p.a = c.scale;
    p.b = -0.0;
    p.tx = c.offset;
    const AxisReach r = AxisReach::of([&p](double u) { return p.mapX(u, 0); }, c.scale > 0, c.size, -c.offset / c.scale,
                                      (c.size - c.offset) / c.scale);
    // Floats next to where the span starts and stops reaching, whichever
    // bounds the search found, the crossings' own neighbourhood and the
    // extremes of the floats.
    std::vector<float> probes = {-kInfF, -FLT_MAX, -1, -FLT_TRUE_MIN, -0.0f, 0.0f, FLT_TRUE_MIN, 1, FLT_MAX, kInfF};
    for (double crossing : {-c.offset / c.scale, (c.size - c.offset) / c.scale}) {
      const float near = static_cast<float>(std::clamp(crossing, -double{FLT_MAX}, double{FLT_MAX}));
      for (int k = -40; k <= 40; ++k) probes.push_back(stepped(near, k));
    }
    for (int k = 0; k < 200; ++k) {
      const float lo = probes[rng() % probes.size()];
      probes.push_back(stepped(lo, static_cast<int>(rng() % 2001) - 1000));
    }
    for (float u : probes) {
      ASSERT_EQ(r.reaches(u, u), spanReaches(p, u, u, c.size))
          << "u " << u << " scale " << c.scale << " offset " << c.offset;
    }
    for (int k = 0; k < 20000; ++k) {
      float min = probes[rng() % probes.size()], max = probes[rng() % probes.size()];
      if (max < min) std::swap(min, max);
      ASSERT_EQ(r.reaches(min, max), spanReaches(p, min, max, c.size))
          << "[" << min << ", " << max << "] scale " << c.scale << " offset " << c.offset;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(r.reaches(nan, 1));
    EXPECT_FALSE(r.reaches(-1, nan));
  }
}

TEST(AxisReach, GuessesFarOffOnlySlowTheSearch) {
  Placement p;
  p.a = 0.75;
  p.tx = -100.3;
  const auto m = [&p](double u) { return p.mapX(u, 0); };
  const AxisReach good = AxisReach::of(m, true, 50, 100.3 / 0.75, 150.3 / 0.75);
  const double guesses[] = {0, -1e30, 1e300, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (double g : guesses) {
    const AxisReach r = AxisReach::of(m, true, 50, g, g);
    for (int k = -50; k <= 50; ++k) {
      for (float u : {stepped(133.73333f, k), stepped(200.4f, k)})
        ASSERT_EQ(r.reaches(u, u), good.reaches(u, u)) << "guess " << g << " u " << u;
    }
  }
}

}  // namespace
}  // namespace plat
