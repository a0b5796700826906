/*
 * Checks the interpolation of timed keys and the player that hands the values to a target.
 * Sampling is a static function of keys and time, so the curve is tested without a player. The
 * player needs a clip added and then started before a seek is accepted. Play and each accepted
 * seek push a value to the target at once, and no clock is involved.
 */
#include "engine/clip_player.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkor::engine {
namespace {

// A strike clip with coil c = 0.4 and side d = -1: nine keys over one
// second, the release at 0.65.
ClipPlayer::Clip strike_clip() {
  // c places the early keys in time and d flips the second component: with d = -1 the release key
  // at 0.65 holds (1.0, 0.46).
  const double c = 0.4;
  const double d = -1.0;
  return {1.0,
          {{0.0, {0.0, 0.0}},
           {c * 0.5, {-0.21, 0.48 * d}},
           {c, {-0.52, d}},
           {c + 0.06, {-0.34, 0.96 * d}},
           {0.65, {1.0, -0.46 * d}},
           {0.71, {0.94, -0.53 * d}},
           {0.82, {0.28, -0.26 * d}},
           {0.93, {-0.06, 0.08 * d}},
           {1.0, {0.0, 0.0}}}};
}

TEST(ClipPlayerTest, TheCurvePassesThroughEveryKey) {
  const ClipPlayer::Clip clip = strike_clip();
  for (const ClipPlayer::Key& key : clip.keys) {
    const Vec2 v = ClipPlayer::sample(clip.keys, key.time);
    EXPECT_NEAR(v.x, key.value.x, 1e-12) << key.time;
    EXPECT_NEAR(v.y, key.value.y, 1e-12) << key.time;
  }
}

TEST(ClipPlayerTest, BetweenKeysItFollowsTimeAwareCatmullRom) {
  struct Case {
    double time;
    double x;
    double y;
  };
  // At 0.3 (halfway from 0.2 to 0.4): tangents (-0.52 - 0) / 0.4 = -1.3 and
  // (-0.34 + 0.21) / 0.26 = -0.5, so x = 0.5(-0.21) + 0.025(-1.3) + 0.5(-0.52)
  // - 0.025(-0.5) = -0.385. The first segment's start tangent repeats the
  // end key: (-0.21 - 0) / 0.2.
  const Case cases[] = {{0.1, -0.09875, -0.2375},      {0.3, -0.385, -0.756346},  {0.43, -0.47935, -1.037646},
                        {0.55, 0.313852, -0.294134},   {0.68, 1.040165, 0.548524}, {0.9, -0.000291, -0.011505},
                        {0.97, -0.04344, -0.053294},   {-0.5, 0.0, 0.0},          {1.5, 0.0, 0.0}};
  // At 0.1 the start tangent is -1.05 and the end tangent -1.3, so x = 0.025(-1.05) + 0.5(-0.21) -
  // 0.025(-1.3) = -0.09875. Times before the first key or after the last take that key's value.
  const ClipPlayer::Clip clip = strike_clip();
  for (const Case& c : cases) {
    const Vec2 v = ClipPlayer::sample(clip.keys, c.time);
    EXPECT_NEAR(v.x, c.x, 1e-6) << c.time;
    EXPECT_NEAR(v.y, c.y, 1e-6) << c.time;
  }
}

TEST(ClipPlayerTest, KeysOnALineGiveTheLineWhateverTheSpacing) {
  const std::vector<ClipPlayer::Key> keys = {
      {0.0, {1.0, -2.0}}, {0.05, {1.1, -1.85}}, {0.4, {1.8, -0.8}}, {0.45, {1.9, -0.65}}, {1.0, {3.0, 1.0}}};
  // The step is a power of two, so t is exact and the 17th sample lands on 1.0. Tangents that
  // ignored the uneven gaps of 0.05 and 0.35 would bend the line.
  for (double t = 0.0; t <= 1.0; t += 0.0625) {
    const Vec2 v = ClipPlayer::sample(keys, t);
    EXPECT_NEAR(v.x, 1.0 + 2.0 * t, 1e-12) << t;
    EXPECT_NEAR(v.y, -2.0 + 3.0 * t, 1e-12) << t;
  }
}

TEST(ClipPlayerTest, PlayAppliesTheFirstKeyAndSeekAppliesAtOnce) {
  ClipPlayer player;
  Vec2 motion{5.0, 5.0};
  int applied = 0;
  player.set_target([&](Vec2 v) {
    motion = v;
    ++applied;
  });
  ASSERT_TRUE(player.add_clip("attack_a", strike_clip()));
  EXPECT_FALSE(player.seek(0.5));  // nothing plays yet
  EXPECT_FALSE(player.play("missing"));
  EXPECT_EQ(applied, 0);

  ASSERT_TRUE(player.play("attack_a"));
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(motion, Vec2(0.0, 0.0));
  EXPECT_TRUE(player.is_playing());
  EXPECT_EQ(player.current_clip(), "attack_a");

  // The wind-up of 0.452 s maps onto clip time 0..0.65: its end is the release.
  const double wind = 0.452;
  ASSERT_TRUE(player.seek(0.65 * wind / wind));
  EXPECT_EQ(applied, 2);
  // Scaling by wind and back can round the time slightly, hence the tolerance.
  EXPECT_NEAR(motion.x, 1.0, 1e-12);
  EXPECT_NEAR(motion.y, 0.46, 1e-12);
  // Held inside the clip.
  player.seek(7.0);
  EXPECT_EQ(player.position(), 1.0);
  EXPECT_EQ(motion, Vec2(0.0, 0.0));
  // It never moves on its own: the value stays until the next seek.
  player.seek(0.3);
  EXPECT_NEAR(player.value().x, -0.385, 1e-6);

  player.stop();
  EXPECT_FALSE(player.is_playing());
  EXPECT_EQ(player.current_clip(), "");
  // A stopped player refuses the seek, and the target keeps the last value it was given.
  EXPECT_FALSE(player.seek(0.1));
  EXPECT_NEAR(motion.x, -0.385, 1e-6);
}

TEST(ClipPlayerTest, RefusesClipsItCannotPlay) {
  ClipPlayer player;
  EXPECT_FALSE(player.add_clip("empty", {1.0, {}}));
  // Key times must strictly increase; two keys at 0.5 would leave a segment of zero length to
  // divide by.
  EXPECT_FALSE(player.add_clip("backwards", {1.0, {{0.5, {}}, {0.2, {}}}}));
  EXPECT_FALSE(player.add_clip("twice", {1.0, {{0.5, {}}, {0.5, {}}}}));
  EXPECT_FALSE(player.add_clip("no_length", {0.0, {{0.0, {}}}}));
  EXPECT_FALSE(player.has_clip("empty"));
  // A single key is enough: its value holds both before 0.25 and after it.
  EXPECT_TRUE(player.add_clip("one", {1.0, {{0.25, {2.0, 3.0}}}}));
  ASSERT_TRUE(player.play("one"));
  EXPECT_EQ(player.value(), Vec2(2.0, 3.0));
  player.seek(0.9);
  EXPECT_EQ(player.value(), Vec2(2.0, 3.0));
}

}  // namespace
}  // namespace velkor::engine
