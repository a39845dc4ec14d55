#include "canvas/run_writer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {
namespace {

TEST(RunWriter, AnOpaqueColourFillsExactlyItsRunAtEveryWidth) {
  // Long runs take 32-byte stores where eight pixels at a time can run, short
  // ones 16-byte stores: lengths on both sides of the switch and of whole
  // stores, at every start within a 32-byte line, write their own words and
  // no other, whichever width is in use.
  const std::vector<ImageLanes> widths = runnableImageLanes();
  constexpr std::size_t kGuard = 16;
  for (const ImageLanes lanes : widths) {
    ASSERT_TRUE(forceImageLanes(lanes));
    for (int start = 0; start < 8; ++start)
      for (int n = 0; n <= 100; ++n) {
        std::vector<std::uint32_t> row(kGuard + 8 + 100 + kGuard);
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint32_t>(i) * 0x9E3779B9u;
        const std::vector<std::uint32_t> before = row;
        // Aligned to 32 bytes, so that each start is a known place in a line.
        std::uint32_t* line = row.data() + kGuard;
        while (reinterpret_cast<std::uintptr_t>(line) % 32 != 0) ++line;
        std::uint32_t* const first = line + start;
        withRunWriter(0x123456u, 255, kBlendOpaque, [&](const auto& write) { write(first, n); });
        for (std::size_t i = 0; i < row.size(); ++i) {
          const bool inside = row.data() + i >= first && row.data() + i < first + n;
          ASSERT_EQ(row[i], inside ? 0xFF123456u : before[i])
              << "width " << static_cast<int>(lanes) << " start " << start << " length " << n << " word " << i;
        }
      }
  }
  forceImageLanes(widths.back());
}

}  // namespace
}  // namespace plat
