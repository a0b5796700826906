/*
 * Checks the stereo gains of the panner against values worked out by hand, then the same gains
 * applied to a buffer of interleaved frames.
 */
#include "engine/panner.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkor::engine {
namespace {

TEST(PannerTest, ConstantPowerLawAtTheUsedPans) {
  struct Case {
    double pan;
    double left;
    double right;
  };
  // √2 cos((p + 1)π/4) and √2 sin((p + 1)π/4), by hand.
  const Case cases[] = {{-1.0, 1.414214, 0.0},       {-0.24, 1.169669, 0.794906}, {0.0, 1.0, 1.0},
                        {0.24, 0.794906, 1.169669},  {1.0, 0.0, 1.414214},        {-3.0, 1.414214, 0.0},
                        {7.0, 0.0, 1.414214}};
  for (const Case& c : cases) {
    const Panner::Gains g = Panner::gains(c.pan);
    EXPECT_NEAR(g.left, c.left, 1e-6) << c.pan;
    EXPECT_NEAR(g.right, c.right, 1e-6) << c.pan;
    // The squares add up to 2 at every pan, so a moving sound keeps its power: 1.368 + 0.632 at
    // -0.24.
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 2.0, 1e-9) << c.pan;
  }
}

TEST(PannerTest, ProcessScalesEachSideAndKeepsItsPanClamped) {
  Panner panner(-0.24);
  std::vector<float> frames = {0.5f, 0.5f, -0.25f, -0.25f};
  panner.process(frames.data(), 2, 48000);
  EXPECT_NEAR(frames[0], 0.5 * 1.169669, 1e-6);
  EXPECT_NEAR(frames[1], 0.5 * 0.794906, 1e-6);
  EXPECT_NEAR(frames[2], -0.25 * 1.169669, 1e-6);
  EXPECT_NEAR(frames[3], -0.25 * 0.794906, 1e-6);
  panner.set_pan(2.5);
  EXPECT_EQ(panner.pan(), 1.0);
}

}  // namespace
}  // namespace velkor::engine
