#include "canvas/blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/pixel_lanes.h"

namespace plat {
namespace {

// The real-number rule of each mode, rounded: what every integer path must give.
std::uint32_t referenceChannel(int mode, double s, double d, double o) {
  switch (mode) {
    case kBlendAlphaTest: return o >= 128 ? s : d;
    case kBlendAlpha: return static_cast<std::uint32_t>(std::lround(s * (o / 255) + d * (1 - o / 255)));
    case kBlendAdd: return static_cast<std::uint32_t>(std::min(255L, std::lround(s * (o / 255) + d)));
    case kBlendMultiply: return static_cast<std::uint32_t>(std::lround(s * d / 255));
    default: return s;
  }
}

std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }

TEST(Blend, EveryModeMatchesTheRealRuleForEveryInput) {
  // Each call checks three channel pairs: (s, d), (255 - s, d ^ 0x5A), (s ^ 0xA5, 255 - d).
  // Opacity enters only modes 3 and 4 arithmetically; the others see it at
  // most through the one threshold, so a few values around it cover them.
  const std::vector<std::uint32_t> fewOpacities = {0, 1, 127, 128, 129, 254, 255};
  for (int mode = kBlendAlphaTest; mode <= kBlendMultiply; ++mode) {
    const bool allOpacities = mode == kBlendAlpha || mode == kBlendAdd;
    for (std::uint32_t oi = 0; oi < (allOpacities ? 256u : fewOpacities.size()); ++oi) {
      const std::uint32_t o = allOpacities ? oi : fewOpacities[oi];
      for (std::uint32_t s = 0; s < 256; ++s) {
        const std::uint32_t src = rgb(s, 255 - s, s ^ 0xA5);
        for (std::uint32_t d = 0; d < 256; ++d) {
          const std::uint32_t dst = 0xFF000000u | rgb(d, d ^ 0x5A, 255 - d);
          const std::uint32_t want =
              0xFF000000u | rgb(referenceChannel(mode, s, d, o), referenceChannel(mode, 255 - s, d ^ 0x5A, o),
                                referenceChannel(mode, s ^ 0xA5, 255 - d, o));
          const std::uint32_t got = blendPixel(dst, src, o, mode);
          if (got != want) {
            ADD_FAILURE() << "mode " << mode << " opacity " << o << " src " << s << " dst " << d << ": got " << std::hex
                          << got << " want " << want;
            return;
          }
        }
      }
    }
  }
}

TEST(Blend, UnknownModesActAsOpaque) {
  for (int mode : {0, int{kBlendOpaque}, 6, -1, 1000})
    EXPECT_EQ(blendPixel(0xFF102030u, 0x00ABCDEFu, 3, mode), 0xFFABCDEFu) << "mode " << mode;
}

TEST(Blend, ClearTexelsAreSkippedExactlyWhereOpacityZeroChangesNothing) {
  // The drawing loops leave out clear texels in the modes kSkipsClear
  // names: there a source of opacity 0 must leave every pixel as it was,
  // and in every other mode some pixel must change.
  const auto unchangedByClear = [](int mode) {
    for (std::uint32_t s = 0; s < 256; s += 5)
      for (std::uint32_t d = 0; d < 256; d += 3) {
        const std::uint32_t dst = 0xFF000000u | rgb(d, 255 - d, d ^ 0x3C);
        if (blendPixel(dst, rgb(s, s ^ 0x77, 255 - s), 0, mode) != dst) return false;
      }
    return true;
  };
  const struct {
    int mode;
    bool skips;
  } modes[] = {{kBlendAlphaTest, kSkipsClear<kBlendAlphaTest>},
               {kBlendOpaque, kSkipsClear<kBlendOpaque>},
               {kBlendAlpha, kSkipsClear<kBlendAlpha>},
               {kBlendAdd, kSkipsClear<kBlendAdd>},
               {kBlendMultiply, kSkipsClear<kBlendMultiply>}};
  for (const auto& m : modes) EXPECT_EQ(unchangedByClear(m.mode), m.skips) << "mode " << m.mode;
}

TEST(Blend, BlendingSpansEqualPixelByPixelForEveryInput) {
  // Runs blend four pixels at a time where the target can: every source
  // value and every destination value in each channel; every opacity for
  // the modes that compute with it, the threshold's neighbours for the rest.
  std::vector<std::uint32_t> row(256), expect(256);
  const std::vector<std::uint32_t> fewOpacities = {0, 1, 127, 128, 255};
  for (int mode : {kBlendAlphaTest, kBlendAlpha, kBlendAdd, kBlendMultiply}) {
    const bool allOpacities = mode == kBlendAlpha || mode == kBlendAdd;
    for (std::uint32_t oi = 0; oi < (allOpacities ? 256u : fewOpacities.size()); ++oi) {
      const std::uint32_t o = allOpacities ? oi : fewOpacities[oi];
      for (std::uint32_t s = 0; s < 256; ++s) {
        const std::uint32_t src = rgb(s, 255 - s, s ^ 0x3C);
        for (std::uint32_t d = 0; d < 256; ++d) row[d] = expect[d] = 0xFF000000u | rgb(255 - d, d, d ^ 0xC3);
        for (std::uint32_t d = 0; d < 256; ++d) expect[d] = blendPixel(expect[d], src, o, mode);
        withBlendMode(mode, [&](auto m) { blendRun<decltype(m)::value>(row.data(), 256, src, o); });
        if (row != expect) {
          ADD_FAILURE() << "mode " << mode << " opacity " << o << " source " << s;
          return;
        }
      }
    }
  }
}

TEST(Blend, SpanEqualsPixelByPixel) {
  std::vector<std::uint32_t> row(300), expect(300);
  for (int mode = kBlendAlphaTest - 1; mode <= kBlendMultiply + 1; ++mode) {  // and one past either end
    for (std::uint32_t o : {0u, 1u, 127u, 128u, 200u, 254u, 255u}) {
      for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = expect[i] = 0xFF000000u | (static_cast<std::uint32_t>(i) * 0x010307u);
      const std::uint32_t src = 0x00C86432u;
      for (std::size_t i = 1; i < 299; ++i) expect[i] = blendPixel(expect[i], src, o, mode);
      withBlendMode(mode, [&](auto m) { blendRun<decltype(m)::value>(row.data() + 1, 298, src, o); });
      EXPECT_EQ(row, expect) << "mode " << mode << " opacity " << o;
    }
  }
}

TEST(Blend, ShortRunsAndTheirLastPixelsBlendAloneAsPixelByPixel) {
  // The last one to three pixels of a run are blended together: every length
  // at every start blends its own pixels by the rule and leaves its neighbours.
  std::vector<std::uint32_t> row(16), expect(16);
  for (int mode = kBlendAlphaTest; mode <= kBlendMultiply; ++mode)
    for (std::uint32_t o : {0u, 1u, 128u, 254u, 255u})
      for (int start = 0; start < 4; ++start)
        for (int n = 0; n <= 11; ++n) {
          for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = expect[i] = 0xFF000000u | (static_cast<std::uint32_t>(i) * 0x0B1D2Fu);
          const std::uint32_t src = 0x00E0317Au;
          for (int i = start; i < start + n; ++i) expect[i] = blendPixel(expect[i], src, o, mode);
          withBlendMode(mode, [&](auto m) { blendRun<decltype(m)::value>(row.data() + start, n, src, o); });
          ASSERT_EQ(row, expect) << "mode " << mode << " opacity " << o << " start " << start << " length " << n;
        }
}

TEST(Blend, FillRunWritesExactlyItsRun) {
  // Runs are written with overlapping and aligned wide stores: every length
  // and every start within a 16-byte line writes its own words and no other.
  std::vector<std::uint32_t> row(64);
  for (int start = 0; start < 8; ++start)
    for (int n = 0; n <= 40; ++n) {
      std::fill(row.begin(), row.end(), 0u);
      fillRun(row.data() + start, n, 0xFF123456u);
      for (int i = 0; i < 64; ++i)
        ASSERT_EQ(row[static_cast<std::size_t>(i)], i >= start && i < start + n ? 0xFF123456u : 0u)
            << "start " << start << " length " << n << " word " << i;
    }
}

TEST(Blend, FillAreaWritesExactlyItsRun) {
  // A stretch stored and copied onward: lengths at and around the stretch's
  // size and its multiples, a whole screen, and every start within a 16-byte
  // line give the word everywhere in the run and nowhere beside it.
  const std::size_t stretch = 8192;
  std::vector<std::size_t> lengths = {0, 1, 3, 4, 5, 800 * 600};
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t d : {stretch - 1, stretch, stretch + 1, stretch + 7}) lengths.push_back(k * stretch + d);
  const std::size_t guard = 8;
  for (std::size_t n : lengths)
    for (std::size_t start = 0; start < 4; ++start) {
      std::vector<std::uint32_t> row(n + 2 * guard);
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint32_t>(i) * 0x9E3779B9u;
      const std::vector<std::uint32_t> before = row;
      fillArea(row.data() + guard + start, n, 0xFF2A5B3Cu);
      for (std::size_t i = 0; i < row.size(); ++i) {
        const bool inside = i >= guard + start && i < guard + start + n;
        ASSERT_EQ(row[i], inside ? 0xFF2A5B3Cu : before[i]) << "start " << start << " length " << n << " word " << i;
      }
    }
}

}  // namespace
}  // namespace plat
