/*
 * Steps figures through strikes, stuns, hit stops, salutes and dodges with chosen tick lengths,
 * then checks their timing. An accepted strike picks a clip and sets wind, the time to its
 * release, so that wind plus flight meets a contact at 0.68 s unless the flight is too long. tick
 * then moves action_time through wind and recovery, while pose_mix goes from 0 to 1 to blend out
 * of an interrupted pose. Whether a new strike is accepted depends on the clip still playing, so
 * the order of strike and tick calls matters in each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arena/hero_rig.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Vec2;
using rig_test::bound_rig;

constexpr double FRAME = 1.0 / 60.0;

// One strike call with the side and clip it must give. The rows depend on their order, since each
// accepted strike flips variant.
struct StrikeCase {
  bool ranged, special, skill;
  int variant;
  const char* clip;
};

TEST(HeroRigStrike, ClipsAlternateSidesAndUltimatesStillFlip) {
  // Each call follows the previous one on the same melee figure.
  const StrikeCase CASES[] = {
      {false, false, false, 1, "attack_a"},  {false, false, false, -1, "attack_b"}, {true, false, false, 1, "spell"},
      {true, false, false, -1, "spell_b"},   {false, true, false, 1, "ultimate"},   {false, true, false, -1, "ultimate"},
  };
  auto rig = bound_rig("kage");
  // Attacks and spells have one clip for each side, so the flip shows in the name. The ultimate
  // has a single clip, and there the flip shows in variant alone.
  for (const StrikeCase& c : CASES) {
    ASSERT_TRUE(rig->strike(c.ranged, c.special, c.skill));
    EXPECT_EQ(rig->variant, c.variant) << c.clip;
    EXPECT_EQ(rig->player.current_clip(), c.clip);
    EXPECT_EQ(rig->strong, c.special);
  }
  // A skill on a fresh figure plays "spell".
  auto caster = bound_rig("kage");
  // ranged is false here, so it is the skill flag that selects the spell clip on a melee figure.
  ASSERT_TRUE(caster->strike(false, false, true));
  EXPECT_EQ(caster->player.current_clip(), "spell");
}

TEST(HeroRigStrike, ALateStrikeKeepsItsContact) {
  auto rig = bound_rig("slyva");
  // The flight of 0.1 gives a wind of 0.68 - 0.1 = 0.58. The last argument says the call comes 0.3
  // s late, so action_time starts there and the remaining 0.28 s lead exactly to the release.
  ASSERT_TRUE(rig->strike(false, false, false, 0.1, 0.3));
  EXPECT_DOUBLE_EQ(rig->action_time, 0.3);
  EXPECT_NEAR(rig->wind, 0.58, 1e-12);
  rig->tick(0.28, 0.28, 1, 0, false);
  EXPECT_NEAR(rig->player.position(), 0.65, 1e-9);
  EXPECT_NEAR(rig->motion.x, 1.0, 1e-9);  // the release key
  // The recovery ends the clip and the strike flag.
  rig->tick(rig->recovery + 0.01, 1.0, 1, 0, false);
  EXPECT_FALSE(rig->clip_playing());
  EXPECT_FALSE(rig->strong);
  EXPECT_EQ(rig->motion, Vec2());
}

TEST(HeroRigStrike, ASkillWaitsForTheBasicReleaseThenInterruptsIt) {
  auto rig = bound_rig("ignis");
  ASSERT_TRUE(rig->strike(true, false, false, 0.23));
  EXPECT_NEAR(rig->wind, 0.45, 1e-12);
  rig->tick(0.1, 0.1, 1, 0, false);
  const int variant = rig->variant;
  const double clock = rig->action_time;
  // At 0.1 s the basic strike is still before its release at 0.45, so the skill is refused. A
  // refusal must leave side, clock and clip as they were.
  EXPECT_FALSE(rig->strike(true, false, true));
  EXPECT_EQ(rig->variant, variant);
  EXPECT_EQ(rig->action_time, clock);
  EXPECT_EQ(rig->player.current_clip(), "spell");

  // 0.1 + 0.41 = 0.51 lies past the release at 0.45, so the skill may now cut off the recovery.
  rig->tick(0.41, 0.51, 1, 0, false);
  ASSERT_TRUE(rig->strike(true, false, true));
  EXPECT_EQ(rig->pose_mix, 0.0);
  // wind is read after the second strike, so it is the skill's own. The blend takes at most 0.21 s
  // and gets shorter once wind drops below about 0.4 s, which ends it well before the release.
  const double duration = std::min(0.21, 0.53 * rig->wind);
  rig->tick(duration / 2, 0.6, 1, 0, false);
  EXPECT_NEAR(rig->pose_mix, 0.5, 1e-9);
  rig->tick(duration, 0.7, 1, 0, false);
  EXPECT_EQ(rig->pose_mix, 1.0);
}

TEST(HeroRigStrike, UltimatesGuardTheirClip) {
  auto rig = bound_rig("ignis");
  ASSERT_TRUE(rig->strike(true, true));
  EXPECT_FALSE(rig->strike(true, false));
  EXPECT_FALSE(rig->strike(true, false, true));
  // Another ultimate is the one kind of strike that gets through a running ultimate.
  ASSERT_TRUE(rig->strike(true, true));
  EXPECT_EQ(rig->player.current_clip(), "ultimate");
  EXPECT_EQ(rig->pose_mix, 0.0);  // restarted from the interrupted pose
  // Any strike interrupts a strike that is no ultimate.
  auto basic = bound_rig("kage");
  ASSERT_TRUE(basic->strike(false, false));
  ASSERT_TRUE(basic->strike(false, false));
  EXPECT_EQ(basic->pose_mix, 0.0);
}

TEST(HeroRigStrike, ALongFlightReleasesAtOnce) {
  auto rig = bound_rig("ignis");
  ASSERT_TRUE(rig->strike(true, false, false, 0.9));
  // 0.68 - 0.9 would be negative, so wind stops at its floor of 0.04; contact then comes later
  // than 0.68.
  EXPECT_DOUBLE_EQ(rig->wind, 0.04);
  EXPECT_NEAR(rig->recovery, rig->route.column(DuelMotion::RETURN_TIME) + 0.2688, 1e-12);
  // A negative flight takes the hero's basic flight (ranged) or 0.1 (melee).
  auto ranged = bound_rig("ignis");
  ASSERT_TRUE(ranged->strike(true, false));
  // A flight of 0.162, for example, would leave a wind of 0.518.
  EXPECT_NEAR(ranged->wind, 0.68 - ranged->route.column(DuelMotion::FLIGHT_TIME), 1e-12);
  auto melee = bound_rig("kage");
  ASSERT_TRUE(melee->strike(false, false));
  EXPECT_NEAR(melee->wind, 0.58, 1e-12);
}

TEST(HeroRigFrame, AStunFreezesTheFigureAndBlendsBack) {
  auto rig = bound_rig("ignis");
  ASSERT_TRUE(rig->strike(true, false));
  rig->tick(0.1, 0.1, 1, 0, false);
  const std::vector<Vec2> points = rig->points;
  const JointPoints pose = rig->pose;
  // The hit comes before the stun, so the reaction has something to advance while the body is
  // frozen.
  rig->receive_hit(false, true, true);
  rig->tick(0.1, 0.2, 1, 0, true);
  EXPECT_TRUE(rig->control);
  EXPECT_FALSE(rig->clip_playing());
  // The points and pose must be the very ones from before the stun, although the clock has moved
  // on and the clip has been dropped.
  EXPECT_EQ(rig->points, points);
  EXPECT_EQ(rig->pose, pose);
  EXPECT_GT(rig->reaction.hurt, 0.0);  // the reaction still advanced
  EXPECT_FALSE(rig->strike(true, false));
  rig->prepare_guard(0.1);
  EXPECT_EQ(rig->reaction.brace.top, 0.0);

  rig->tick(0.1, 0.3, 1, 0, false);
  EXPECT_FALSE(rig->control);
  // The freed figure blends out of the frozen pose: 0.1 s gives half, so the whole blend takes 0.2
  // s.
  EXPECT_NEAR(rig->pose_mix, 0.5, 1e-9);
}

TEST(HeroRigFrame, AHitStopFrameMovesOnlyTheReaction) {
  auto rig = bound_rig("ignis");
  ASSERT_TRUE(rig->strike(true, false));
  ASSERT_TRUE(rig->strike(true, false));  // a transition runs
  rig->tick(0.05, 0.05, 1, 0, false);
  rig->receive_hit(false);
  const double clock = rig->action_time;
  const double mix = rig->pose_mix;
  // A copy advanced by hand gives the expected reaction; it must be taken before the tick changes
  // the original.
  DefenseMotion expected = rig->reaction;
  expected.advance(0.016);
  // The body gets no time, but the last argument still gives the reaction its 0.016 s. Without it
  // a hit stop would freeze the recoil too.
  rig->tick(0.0, 0.066, 1, 0, false, 0.016);
  EXPECT_EQ(rig->action_time, clock);
  EXPECT_EQ(rig->pose_mix, mix);
  EXPECT_DOUBLE_EQ(rig->reaction.hurt, expected.hurt);
}

TEST(HeroRigFrame, ACelebratingFigureIsNeverFrozen) {
  auto rig = bound_rig("aurea");
  rig->celebrate();
  // The stun flag is set, yet the salute goes on. 0.63 s adds exactly half, on top of the 0.0001
  // that celebrate starts with.
  rig->tick(0.63, 0.63, 1, 0, true);
  EXPECT_FALSE(rig->control);
  EXPECT_NEAR(rig->victory, 0.0001 + 0.5, 1e-9);
  // No new strike, guard or sidestep while celebrating.
  EXPECT_FALSE(rig->strike(false, false));
  rig->evade_hit();
  EXPECT_EQ(rig->reaction.slip_envelope.top, 0.0);
}

TEST(HeroRigFrame, ADodgeDefaultsToItsShortLead) {
  auto a = bound_rig("vesna");
  auto b = bound_rig("vesna");
  a->evade_hit();
  // The second figure gets the lead of 0.145 s directly, so equal points prove that evade_hit
  // without an argument uses the same value.
  b->reaction.slip(0.145);
  for (int i = 0; i < 10; ++i) {
    a->tick(FRAME, i * FRAME, 1, 0, false);
    b->tick(FRAME, i * FRAME, 1, 0, false);
  }
  EXPECT_GT(a->reaction.evade, 0.0);
  EXPECT_DOUBLE_EQ(a->reaction.evade, b->reaction.evade);
  EXPECT_EQ(a->points, b->points);
}

TEST(HeroRigFrame, EveryHeroMovesThroughAStrikeAndComesBackToRest) {
  for (const std::string_view hero : {"ignis", "slyva", "volt", "aurea", "ragnar", "iskra", "morwen", "nyxar",
                                      "kage", "thrag", "bombur", "elowen", "vlad", "rune", "pest", "lyra", "orin",
                                      "saira", "bran", "nima", "eid", "solan", "vesna", "selene"}) {
    auto rig = bound_rig(hero);
    // Both figures share the clock, so idle movement cancels out and the distance between them
    // comes from the strike.
    auto twin = bound_rig(hero);  // waits while the other strikes
    ASSERT_TRUE(rig->strike(true, false));
    double clock = 0.0;
    double reach = 0.0;
    // 90 frames are 1.5 s, enough for the strike and its recovery to finish for each listed hero.
    for (int i = 0; i < 90; ++i) {
      clock += FRAME;
      rig->tick(FRAME, clock, 1, 0, false);
      twin->tick(FRAME, clock, 1, 0, false);
      reach = std::max(reach, rig->pose[6].distance_to(twin->pose[6]) + rig->pose[4].distance_to(twin->pose[4]));
      for (const Vec2 p : rig->points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << hero;
    }
    EXPECT_GT(reach, 3.0) << hero;
    EXPECT_FALSE(rig->clip_playing()) << hero;
    EXPECT_LT(rig->pose[6].distance_to(twin->pose[6]), 1.0) << hero;
  }
}

}  // namespace
}  // namespace velkor
