/*
 * Checks how a fighter's guard, dodge and hit reactions run over time. The pulses raise_guard,
 * slip and contact start envelopes that rise to a top, hold and fall, and advance moves them on by
 * seconds and updates the readable channels such as guard, hurt and evade. The tests choose a
 * hero, send pulses and step time by hand, so a result depends on the sum of the steps and not on
 * a clock. The expected numbers are tuning values, so a changed duration or factor in the motion
 * has to be changed here too.
 */
#include "arena/defense_motion.h"

#include <gtest/gtest.h>

#include <string>

namespace velkor {
namespace {

// Absorbs the rounding in sums of time steps; values that must be exactly at rest are compared
// with EXPECT_EQ instead.
constexpr double EPS = 1e-9;

DefenseMotion configured(std::string_view hero) {
  DefenseMotion motion;
  motion.configure(hero);
  return motion;
}

// Compares with exact zeros, so even a tiny drift in an idle channel fails.
void expect_channels_at_rest(const DefenseMotion& m) {
  EXPECT_EQ(m.guard, 0.0);
  EXPECT_EQ(m.hurt, 0.0);
  EXPECT_EQ(m.evade, 0.0);
  EXPECT_EQ(m.recoil, 0.0);
  EXPECT_EQ(m.compress, 0.0);
  EXPECT_EQ(m.chin, 0.0);
  EXPECT_EQ(m.settle, 0.0);
}

TEST(DefenseMotion, StaysAtRestWithoutPulses) {
  DefenseMotion motion = configured("ignis");
  // 120 steps of 1/60 s make two seconds of idling.
  for (int frame = 0; frame < 120; ++frame) {
    motion.advance(1.0 / 60.0);
    expect_channels_at_rest(motion);
  }
  EXPECT_EQ(motion.side, 1.0);
  EXPECT_EQ(motion.dodge_count(), 0);
}

TEST(DefenseMotion, RaisedGuardPeaksHoldsAndDecaysOnTime) {
  DefenseMotion motion = configured("ignis");
  // The argument is the rise time, so the steps below are measured against a peak at 0.185 s.
  motion.raise_guard(0.185);
  motion.advance(0.1);
  EXPECT_GT(motion.guard, 0.0);
  EXPECT_LT(motion.guard, 1.0);
  motion.advance(0.085);  // 0.185: the peak
  EXPECT_NEAR(motion.guard, 1.0, EPS);
  motion.advance(0.095);  // 0.28: still held
  EXPECT_NEAR(motion.guard, 1.0, EPS);
  motion.advance(0.1);  // 0.38: decaying
  EXPECT_GT(motion.guard, 0.0);
  EXPECT_LT(motion.guard, 1.0);
  motion.advance(0.187);  // 0.567: gone
  EXPECT_NEAR(motion.guard, 0.0, EPS);
}

TEST(DefenseMotion, BlockedBlowAtThePeakRisesFastAndHoldsAfterContact) {
  DefenseMotion motion = configured("ignis");
  motion.raise_guard(0.185);
  motion.advance(0.185);
  // The guard is already full, so the new rise shrinks to the 0.012 s minimum and the hold is
  // 0.109 - 0.012 = 0.097 s. The 0.108 s step below ends just inside that hold, and the next 0.01
  // s passes its end.
  motion.contact(true, false, false, false);
  EXPECT_NEAR(motion.brace.rise, 0.012, EPS);
  EXPECT_NEAR(motion.brace.rise + motion.brace.hold, 0.109, EPS);
  motion.advance(0.108);
  EXPECT_NEAR(motion.guard, 1.0, EPS);
  motion.advance(0.01);
  EXPECT_LT(motion.guard, 1.0);
}

TEST(DefenseMotion, PulseDuringARiseKeepsTheEarlierPeakButNeverUnderTheMinimumRise) {
  DefenseMotion::Envelope envelope;
  envelope.pulse(1.0, 0.16, 0.052, 0.282);
  envelope.advance(0.05);
  // Alone this pulse would peak at 0.05 + 0.145 = 0.195 s. The first one peaks at 0.16 s, which is
  // sooner, so 0.11 s of rise is left.
  envelope.pulse(1.0, 0.145, 0.052, 0.282);
  EXPECT_NEAR(envelope.rise, 0.11, EPS);  // the peak still comes 0.16 s after the first
  EXPECT_NEAR(envelope.top, 1.0, EPS);
  envelope.advance(0.11);
  EXPECT_NEAR(envelope.value, 1.0, EPS);

  DefenseMotion::Envelope late;
  late.pulse(1.0, 0.1, 0.0, 0.2);
  late.advance(0.095);
  // Only 0.005 s of the first rise is left and the new pulse asks for 0.3 s. The earlier peak
  // wins, but the rise is lifted to 0.012 s so that the value does not jump.
  late.pulse(0.5, 0.3, 0.0, 0.2);
  EXPECT_NEAR(late.rise, 0.012, EPS);
  EXPECT_NEAR(late.top, 1.0, EPS);  // a smaller pulse during a rise keeps the old top
}

TEST(DefenseMotion, PulseDuringAHoldNeverEndsTheHoldSooner) {
  DefenseMotion::Envelope envelope;
  envelope.pulse(1.0, 0.1, 0.3, 0.2);
  envelope.advance(0.15);  // holding until 0.4
  // The old hold has 0.4 - 0.15 = 0.25 s left, while this pulse would end its own at 0.05 s. The
  // longer one stays: 0.012 s of rise and 0.238 s of hold.
  envelope.pulse(1.0, 0.05, 0.0, 0.2);
  EXPECT_NEAR(envelope.rise, 0.012, EPS);
  EXPECT_NEAR(envelope.rise + envelope.hold, 0.25, EPS);
}

struct SideCase {
  std::string hero;
  std::vector<double> sides;
};

class DodgeSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(DodgeSides, AlternateFromTheHerosFirstSide) {
  DefenseMotion motion = configured(GetParam().hero);
  for (const double expected : GetParam().sides) {
    motion.slip(0.16);
    EXPECT_EQ(motion.side, expected);
    // One second lets the dodge run out; without it the next slip would count as the same sidestep
    // and the side would not change.
    for (int frame = 0; frame < 60; ++frame) motion.advance(1.0 / 60.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes, DodgeSides,
                         ::testing::Values(SideCase{"slyva", {-1, 1, -1, 1}}, SideCase{"ignis", {1, -1, 1}},
                                           SideCase{"kage", {-1, 1}}, SideCase{"nobody", {1, -1}}));

TEST(DefenseMotion, SidestepAnnouncedAgainKeepsItsSide) {
  DefenseMotion motion = configured("slyva");
  motion.slip(0.16);
  motion.advance(0.1);
  motion.slip(0.06);  // still running: the same sidestep
  EXPECT_EQ(motion.side, -1.0);
  EXPECT_EQ(motion.dodge_count(), 1);
  // Nearly at rest but its pulse younger than 0.28 s: still the same dodge.
  DefenseMotion quick = configured("slyva");
  quick.slip(0.01);
  quick.advance(0.27);
  quick.slip(0.16);
  EXPECT_EQ(quick.dodge_count(), 1);
}

// Expected tops after an otherwise plain hit. The base severity is 0.66, scaled by what took the
// blow: 0.66 * 0.32 = 0.2112 when absorbed, 0.66 * 0.73 = 0.4818 when the guard broke, and 0.66 *
// 0.89 = 0.5874 for solan's unraised shield.
struct SeverityCase {
  std::string hero;
  bool absorbed;
  bool broken;
  double severity;
  double recoil;
};

class ContactSeverity : public ::testing::TestWithParam<SeverityCase> {};

TEST_P(ContactSeverity, ScalesFlinchAndJoltByWhatTookTheBlow) {
  const SeverityCase& c = GetParam();
  DefenseMotion motion = configured(c.hero);
  motion.contact(c.absorbed, false, false, c.broken);
  EXPECT_NEAR(motion.shock.top, c.severity, EPS);
  EXPECT_NEAR(motion.knees.top, c.severity, EPS);
  EXPECT_NEAR(motion.head.top, c.severity, EPS);
  EXPECT_NEAR(motion.contact_envelope.top, c.recoil, EPS);
  // A shield bearer braces even when the blow was not absorbed; a hero without a shield does so
  // only when it was.
  const bool guarded = c.absorbed || motion.shield;
  EXPECT_EQ(motion.brace.top, guarded ? 1.0 : 0.0);
  motion.advance(0.071);
  EXPECT_NEAR(motion.recoil, c.recoil, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Hits, ContactSeverity,
                         ::testing::Values(SeverityCase{"solan", false, false, 0.5874, 0.55},
                                           SeverityCase{"ignis", true, false, 0.2112, 0.68},
                                           SeverityCase{"ignis", true, true, 0.4818, 1.0},
                                           SeverityCase{"ignis", false, false, 0.66, 0.0}));

TEST(DefenseMotion, CriticalAndHeavyHitsSetTheBaseSeverity) {
  DefenseMotion critical = configured("ignis");
  // With both flags set the critical values win: 1.0 instead of 0.88, and the slower rise of 0.098
  // s.
  critical.contact(false, true, true, false);
  EXPECT_NEAR(critical.shock.top, 1.0, EPS);
  EXPECT_NEAR(critical.shock.rise, 0.098, EPS);
  DefenseMotion heavy = configured("ignis");
  heavy.contact(false, false, true, false);
  EXPECT_NEAR(heavy.shock.top, 0.88, EPS);
  EXPECT_NEAR(heavy.shock.rise, 0.082, EPS);
}

TEST(DefenseMotion, SettlingFollowsTheLargerSeverityOnlyForCloseHits) {
  DefenseMotion close = configured("ignis");
  close.contact(false, true, false, false);
  close.advance(0.05);
  // This weaker hit comes 0.05 s after the critical one, so the larger severity, 1.0, stays. In
  // the second half 0.2 s lie between the hits and the newer 0.66 replaces it.
  close.contact(false, false, false, false);
  EXPECT_NEAR(close.settle_strength(), 1.0, EPS);

  DefenseMotion apart = configured("ignis");
  apart.contact(false, true, false, false);
  apart.advance(0.2);
  apart.contact(false, false, false, false);
  EXPECT_NEAR(apart.settle_strength(), 0.66, EPS);
}

TEST(DefenseMotion, SettlingSwellsAfterTheHitAndEnds) {
  DefenseMotion motion = configured("ignis");
  motion.contact(false, false, false, false);
  motion.advance(0.1);
  EXPECT_EQ(motion.settle, 0.0);  // before 0.193 s, nothing carried
  motion.advance(0.224);          // 0.324, the middle of the swell
  // The swell reaches the severity of a plain hit, 0.66, at its middle. It starts at 0.193 s,
  // 0.131 s before the middle, and at 0.524 s the channel is exactly zero again.
  EXPECT_NEAR(motion.settle, 0.66, 0.01);
  motion.advance(0.2);
  EXPECT_EQ(motion.settle, 0.0);
}

TEST(DefenseMotion, CarriedSettleFadesOverTheFirstMoments) {
  DefenseMotion motion = configured("ignis");
  motion.contact(false, false, false, false);
  motion.advance(0.324);
  const double carried = motion.settle;
  motion.contact(false, false, false, false);
  // A step of zero seconds updates the channels without moving time, which shows that the second
  // hit causes no jump in settle.
  motion.advance(0.0);
  EXPECT_NEAR(motion.settle, carried, EPS);
  // The new hit's own swell starts only at 0.193 s, so what is measured here is just the carried
  // value running out.
  motion.advance(0.075);
  EXPECT_NEAR(motion.settle, 0.0, EPS);
}

TEST(DefenseMotion, SidestepGivesWayToAHitAndGuardToASidestep) {
  DefenseMotion hit = configured("ignis");
  hit.slip(0.3);
  hit.advance(0.1);
  hit.contact(false, true, false, false);
  // A critical hit takes 0.098 s to its peak. With hurt at 1.0 the evade channel keeps 0.48 of the
  // slip envelope, which itself goes on unchanged.
  hit.advance(0.098);
  EXPECT_NEAR(hit.hurt, 1.0, EPS);
  EXPECT_NEAR(hit.evade, hit.slip_envelope.value * 0.48, EPS);

  DefenseMotion dodge = configured("ignis");
  dodge.raise_guard(0.1);
  dodge.slip(0.1);
  // Both envelopes peak at 0.1 s, so a full guard is read against a full sidestep and 0.47 of it
  // remains.
  dodge.advance(0.1);
  EXPECT_NEAR(dodge.evade, 1.0, EPS);
  EXPECT_NEAR(dodge.guard, 0.47, EPS);
}

TEST(DefenseMotion, ShieldAndLowFirstMarksFollowTheHero) {
  EXPECT_TRUE(configured("solan").shield);
  EXPECT_TRUE(configured("slyva").shield);
  EXPECT_FALSE(configured("kage").shield);
  EXPECT_TRUE(configured("thrag").low_first());
  EXPECT_FALSE(configured("ignis").low_first());
}

}  // namespace
}  // namespace velkor
