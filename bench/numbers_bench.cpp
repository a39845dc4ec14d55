// numbers_bench.cpp — our degree trigonometry against the C library's.
//
// Each pair runs over the same 4096 arguments: the angles the games pass
// (headings, footprints, track angles of up to a few thousand degrees, the
// climber's balance) and vectors of a few hundred pixels for atan2. The
// library side converts with one multiply by pi / 180, as the platform did
// before it had its own; its bits differ between C runtimes, ours do not.
// BM_SinDegHuge: angles beyond 2^53, where the exact reduction works on whole
// numbers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/numbers.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

const std::vector<double>& gameAngles() {
  static const std::vector<double> angles = [] {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> angle(-720.0, 2400.0);
    std::vector<double> v(4096);
    for (double& a : v) a = angle(rng);
    return v;
  }();
  return angles;
}

const std::vector<double>& hugeAngles() {
  static const std::vector<double> angles = [] {
    std::mt19937_64 rng(8);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(54, 1000);
    std::vector<double> v(4096);
    for (double& a : v) a = std::ldexp(mantissa(rng), exponent(rng));
    return v;
  }();
  return angles;
}

struct Vec {
  double y, x;
};

const std::vector<Vec>& gameVectors() {
  static const std::vector<Vec> vectors = [] {
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> coordinate(-400.0, 400.0);
    std::vector<Vec> v(4096);
    for (Vec& p : v) p = {coordinate(rng), coordinate(rng)};
    return v;
  }();
  return vectors;
}

template <typename F>
void overAngles(benchmark::State& state, const std::vector<double>& angles, F f) {
  for (auto _ : state) {
    double sum = 0;
    for (double a : angles) sum += f(a);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}

void BM_SinDeg(benchmark::State& state) { overAngles(state, gameAngles(), plat::sinDeg); }
void BM_LibSin(benchmark::State& state) {
  overAngles(state, gameAngles(), [](double a) { return std::sin(a * kRadiansPerDegree); });
}
void BM_CosDeg(benchmark::State& state) { overAngles(state, gameAngles(), plat::cosDeg); }
void BM_LibCos(benchmark::State& state) {
  overAngles(state, gameAngles(), [](double a) { return std::cos(a * kRadiansPerDegree); });
}
void BM_SinDegHuge(benchmark::State& state) { overAngles(state, hugeAngles(), plat::sinDeg); }

template <typename F>
void overVectors(benchmark::State& state, F f) {
  const std::vector<Vec>& vectors = gameVectors();
  for (auto _ : state) {
    double sum = 0;
    for (const Vec& p : vectors) sum += f(p.y, p.x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(vectors.size()));
}

void BM_Atan2Deg(benchmark::State& state) { overVectors(state, plat::atan2Deg); }
void BM_LibAtan2(benchmark::State& state) {
  overVectors(state, [](double y, double x) { return std::atan2(y, x) * kDegreesPerRadian; });
}

BENCHMARK(BM_SinDeg);
BENCHMARK(BM_LibSin);
BENCHMARK(BM_CosDeg);
BENCHMARK(BM_LibCos);
BENCHMARK(BM_SinDegHuge);
BENCHMARK(BM_Atan2Deg);
BENCHMARK(BM_LibAtan2);

}  // namespace
