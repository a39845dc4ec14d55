#include "platform/trace.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
