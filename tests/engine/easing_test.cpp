#include "engine/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkor::engine {
namespace {

constexpr Transition ALL_TRANSITIONS[] = {Transition::linear,  Transition::sine,  Transition::quad,
                                          Transition::cubic,   Transition::quart, Transition::quint,
                                          Transition::expo,    Transition::circ,  Transition::back,
                                          Transition::elastic, Transition::bounce};
constexpr Ease ALL_EASES[] = {Ease::in, Ease::out, Ease::in_out, Ease::out_in};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
  for (Transition t : ALL_TRANSITIONS) {
    for (Ease e : ALL_EASES) {
      EXPECT_EQ(Easing::apply(t, e, 0.0), 0.0) << int(t) << "/" << int(e);
      EXPECT_EQ(Easing::apply(t, e, 1.0), 1.0) << int(t) << "/" << int(e);
      EXPECT_EQ(Easing::apply(t, e, -0.5), 0.0);
      EXPECT_EQ(Easing::apply(t, e, 1.5), 1.0);
    }
  }
}

TEST(Easing, ValuesAtGivenTimes) {
  struct Case {
    Transition transition;
    Ease ease;
    double t;
    double expected;
  };
  const Case cases[] = {
      {Transition::linear, Ease::in_out, 0.3, 0.3},
      {Transition::sine, Ease::in, 0.5, 1.0 - std::sqrt(0.5)},
      {Transition::sine, Ease::out, 0.5, std::sqrt(0.5)},
      {Transition::sine, Ease::in_out, 0.25, (1.0 - std::sqrt(0.5)) / 2.0},
      {Transition::quad, Ease::in, 0.5, 0.25},
      {Transition::quad, Ease::out, 0.5, 0.75},
      {Transition::quad, Ease::in_out, 0.25, 0.125},
      {Transition::quad, Ease::in_out, 0.75, 0.875},
      {Transition::cubic, Ease::in, 0.5, 0.125},
      {Transition::cubic, Ease::out, 0.5, 0.875},
      {Transition::quart, Ease::in, 0.5, 0.0625},
      {Transition::quint, Ease::out, 0.5, 1.0 - 0.03125},
      {Transition::expo, Ease::in, 0.5, 0.03125},
      {Transition::expo, Ease::out, 0.5, 1.0 - 0.03125},
      {Transition::circ, Ease::in, 0.5, 1.0 - std::sqrt(0.75)},
      {Transition::back, Ease::in, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
      {Transition::bounce, Ease::out, 1.0 / 2.75, 1.0},
      {Transition::bounce, Ease::out, 0.5, 0.765625},
      {Transition::bounce, Ease::in, 0.5, 0.234375},
      {Transition::elastic, Ease::out, 0.075, 1.0},  // the first crest, a quarter period in
      {Transition::cubic, Ease::out_in, 0.25, 0.4375},
      {Transition::cubic, Ease::out_in, 0.75, 0.5625},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Easing::apply(c.transition, c.ease, c.t), c.expected, 1e-12)
        << int(c.transition) << "/" << int(c.ease) << " at " << c.t;
  }
}

TEST(Easing, InOutAndOutInMeetAtTheMiddleAndMirror) {
  for (Transition t : ALL_TRANSITIONS) {
    EXPECT_NEAR(Easing::apply(t, Ease::in_out, 0.5), 0.5, 1e-12) << int(t);
    EXPECT_NEAR(Easing::apply(t, Ease::out_in, 0.5), 0.5, 1e-12) << int(t);
    for (double x : {0.1, 0.3, 0.45}) {
      EXPECT_NEAR(Easing::apply(t, Ease::out, x), 1.0 - Easing::apply(t, Ease::in, 1.0 - x), 1e-12);
      EXPECT_NEAR(Easing::apply(t, Ease::in_out, x), 1.0 - Easing::apply(t, Ease::in_out, 1.0 - x), 1e-12);
    }
  }
}

TEST(Easing, OnlyBackAndElasticOvershoot) {
  for (Transition t : ALL_TRANSITIONS) {
    double lowest = 0.0;
    double highest = 1.0;
    for (int i = 0; i <= 1000; ++i) {
      const double v = Easing::apply(t, Ease::out, i / 1000.0);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    const bool overshoots = t == Transition::back || t == Transition::elastic;
    EXPECT_EQ(highest > 1.0 + 1e-9, overshoots) << int(t);
    EXPECT_GE(lowest, t == Transition::elastic ? -1.0 : -1e-12) << int(t);
  }
}

}  // namespace
}  // namespace velkor::engine
