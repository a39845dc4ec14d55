#include "platform/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/objlist.h"
#include "platform/platform.h"

namespace {

TEST(TraceLine, WritesOneJsonObject) {
  plat::TraceLine line;
  line.integer("frame", 3).number("x", 0.5).number("f", 0.1f).boolean("won", false).null("node").raw("p", "[1,2]");
  EXPECT_EQ(line.text(), R"({"frame":3,"x":0.5,"f":0.1,"won":false,"node":null,"p":[1,2]})");
}

TEST(TraceLine, NonFiniteNumbersBecomeNull) {
  EXPECT_EQ(plat::jsonNumber(std::nan("")), "null");
  EXPECT_EQ(plat::jsonNumber(-INFINITY), "null");
  EXPECT_EQ(plat::jsonNumber(-2.0), "-2");
}

TEST(TraceLine, ListsBecomeArraysInListOrder) {
  plat::ObjList<int> list;
  EXPECT_EQ(plat::jsonArray(list, [](const auto&) { return std::string("x"); }), "[]");
  for (int v : {3, -1, 7}) list.add(std::make_shared<int>(v));
  const auto point = [](const std::shared_ptr<int>& v) { return plat::TraceLine().integer("v", *v).text(); };
  EXPECT_EQ(plat::jsonArray(list, point), R"([{"v":3},{"v":-1},{"v":7}])");
}

TEST(MillisBetween, CountsForwardAcrossTheClocksWrap) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t earlier, later, elapsed;
  };
  for (const Case& c :
       {Case{0, 25, 25}, Case{1000, 990, -10}, Case{kMax - 4, kMin + 5, 10}, Case{-1, 0, 1}, Case{kMin, kMax, -1}}) {
    EXPECT_EQ(plat::millisBetween(c.earlier, c.later), c.elapsed) << c.earlier << " -> " << c.later;
  }
}

}  // namespace
