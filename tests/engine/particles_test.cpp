/*
 * Steps particle emitters with fixed deltas and checks their release times, motion, repeatability,
 * redraw requests and drawing. Most tests own the emitter and call restart() and advance()
 * themselves, so no tree or window is involved; the last three put it in a headless app, whose
 * frames start and run it. Two helpers hold the settings for the usual cases: drifting motes and
 * one-shot bursts.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/canvas.h"
#include "engine/headless_app.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/texture.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double PI = std::numbers::pi;

// The motes of a backdrop: 36 at a time, 14 s each, run 14 s ahead.
void ambient(Particles& p, int64_t seed) {
  p.set_seed(seed);
  p.set_amount(36);
  p.set_lifetime(14.0);
  // A pre-run as long as the lifetime lets restart() end with the whole set already in the air,
  // instead of filling up on screen.
  p.set_preprocess(14.0);
  p.set_emission_extents({900, 500});
  p.set_direction({0, -1});
  p.set_spread(55.0 * PI / 180.0);
  p.set_speed_range(5, 28);
  p.set_gravity({0, -4});
  p.set_scale_range(0.08, 0.3);
}

// An impact burst: 95 % released at once, falling, slowed.
void burst(Particles& p, int amount, double lifetime) {
  p.set_one_shot(true);
  // Small requests are raised to 4 particles and 0.2 s; the burst test below counts on these
  // floors.
  p.set_amount(std::max(4, amount));
  p.set_lifetime(std::max(0.2, lifetime));
  p.set_burst_share(0.95);
  p.set_emission_extents({6, 6});
  p.set_spread(PI);
  p.set_speed_range(70, 260);
  p.set_gravity({0, 300});
  p.set_damping_range(20, 60);
  p.set_scale_range(0.12, 0.46);
}

// Copies the particles, so later steps or restarts do not change what was taken.
std::vector<Particles::Particle> snapshot(const Particles& p) {
  std::vector<Particles::Particle> out;
  for (int i = 0; i < p.particle_count(); ++i) out.push_back(p.particle(i));
  return out;
}

TEST(ParticlesTest, TheSameSeedGivesTheSameParticles) {
  Particles a;
  Particles b;
  Particles c;
  ambient(a, 7);
  ambient(b, 7);
  ambient(c, 8);
  for (Particles* p : {&a, &b, &c}) {
    p->restart();
    for (int i = 0; i < 90; ++i) p->advance(FRAME);
  }
  const auto sa = snapshot(a);
  const auto sb = snapshot(b);
  const auto sc = snapshot(c);
  ASSERT_EQ(sa.size(), 36u);
  int differing = 0;
  for (size_t i = 0; i < sa.size(); ++i) {
    EXPECT_EQ(sa[i].position, sb[i].position) << i;
    EXPECT_EQ(sa[i].velocity, sb[i].velocity) << i;
    EXPECT_EQ(sa[i].scale, sb[i].scale) << i;
    differing += sa[i].position == sc[i].position ? 0 : 1;
  }
  // Seed 8 must move nearly all of the 36 particles; the bound leaves room for a few that happen
  // to coincide.
  EXPECT_GT(differing, 30);
  // A restart replays the same particles.
  a.restart();
  b.restart();
  EXPECT_EQ(snapshot(a)[5].position, snapshot(b)[5].position);
}

TEST(ParticlesTest, AmbientMotesAreAllAliveAfterThePreRunAndStayWithinTheirRanges) {
  Particles p;
  ambient(p, 3);
  p.restart();
  EXPECT_NEAR(p.time(), 14.0, 1e-9);
  EXPECT_EQ(p.alive_count(), 36);
  // These 600 frames are 10 s. Checking inside the loop catches even a single frame in which a
  // dead mote is not yet replaced.
  for (int frame = 0; frame < 600; ++frame) {
    p.advance(FRAME);
    ASSERT_EQ(p.alive_count(), 36) << frame;  // each mote is reborn as it dies
  }
  for (int i = 0; i < p.particle_count(); ++i) {
    const Particles::Particle& m = p.particle(i);
    EXPECT_LT(m.age, 14.0);
    EXPECT_GE(m.scale, 0.08);
    EXPECT_LE(m.scale, 0.3);
    // Negative y is up. The slowest, most slanted mote starts at -5 cos 55°, about -2.9, and
    // gravity of -4 only adds to that.
    EXPECT_LT(m.velocity.y, 0.0) << i;  // upward, within 55° of straight up, sped up by the lift
    // Gravity has no sideways part, so the horizontal speed never exceeds that of the launch, 28
    // sin 55° or about 22.9.
    EXPECT_LE(std::abs(m.velocity.x), 28.0 * std::sin(55.0 * PI / 180.0) + 1e-9) << i;
  }
}

TEST(ParticlesTest, ReleasesFollowTheBurstShareAndSpreadOverTheLifetime) {
  struct Case {
    int amount;
    double lifetime;
    double share;
    int milliseconds;
    int alive;
  };
  // Share 0: particle i at i / amount x lifetime. Otherwise round(share x
  // amount) at once, the rest evenly up to (1 - share) x lifetime.
  const Case cases[] = {{10, 1.0, 0.0, 50, 1},    {10, 1.0, 0.0, 550, 6},  {10, 1.0, 0.0, 1500, 10},
                        {10, 1.0, 0.5, 10, 5},    {10, 1.0, 0.5, 350, 8},  {20, 2.0, 0.95, 10, 19},
                        {20, 2.0, 0.95, 150, 20}, {4, 0.2, 1.0, 10, 4},    {18, 0.7, 0.95, 10, 17}};
  for (const Case& c : cases) {
    Particles p;
    p.set_amount(c.amount);
    p.set_lifetime(c.lifetime);
    p.set_burst_share(c.share);
    p.restart();
    // Steps of 1 ms are fine enough to tell the releases apart, and the sampled times lie clear of
    // them, so rounding cannot shift a count.
    for (int ms = 0; ms < c.milliseconds; ++ms) p.advance(0.001);
    EXPECT_EQ(p.alive_count(), c.alive) << c.amount << " " << c.share << " at " << c.milliseconds << " ms";
  }
}

TEST(ParticlesTest, AOneShotBurstReleasesOnceThenSignalsFinished) {
  struct Case {
    int amount;
    double lifetime;
    int particles;
    double lives;
  };
  // The middle case asks for less than the helper's floors and so runs with 4 particles for 0.2 s.
  const Case cases[] = {{18, 0.7, 18, 0.7}, {2, 0.1, 4, 0.2}, {40, 1.2, 40, 1.2}};
  for (const Case& c : cases) {
    Particles p;
    burst(p, c.amount, c.lifetime);
    // The spy is attached before the restart so that a signal sent too early is counted as well.
    testing::SignalSpy<> done(p.finished);
    p.restart();
    p.advance(FRAME);
    ASSERT_EQ(p.particle_count(), c.particles);
    // 95 % in the first instant: all but the last few in the first frame.
    EXPECT_GE(p.alive_count(), static_cast<int>(std::floor(c.particles * 0.95))) << c.amount;
    double t = FRAME;
    // Stops on the last frame before the first particles die: for 0.7 s that is frame 41, since
    // frame 42 lands on 0.7 itself. The small margin keeps rounding from letting that frame in.
    while (t + FRAME < c.lives - 1e-9) {
      p.advance(FRAME);
      t += FRAME;
    }
    EXPECT_GT(p.alive_count(), 0) << c.amount;
    EXPECT_EQ(done.count(), 0);
    // Ten frames, about 0.17 s, also cover the late releases, which outlive the first ones by at
    // most 5 % of the lifetime, 0.06 s in the longest case.
    for (int i = 0; i < 10; ++i) p.advance(FRAME);
    EXPECT_EQ(p.alive_count(), 0) << c.amount;
    EXPECT_EQ(done.count(), 1) << c.amount;
    EXPECT_FALSE(p.is_emitting());
    p.advance(FRAME);
    EXPECT_EQ(done.count(), 1);
  }
}

TEST(ParticlesTest, MotionFollowsGravityAndDamping) {
  // One particle thrown right at 100 px/s, falling at 300 px/s², slowed by 40.
  Particles p;
  p.set_amount(1);
  p.set_lifetime(10.0);
  p.set_direction({1, 0});
  p.set_speed_range(100, 100);
  p.set_gravity({0, 300});
  p.set_damping_range(40, 40);
  p.restart();
  p.advance(0.01);
  const Particles::Particle& m = p.particle(0);
  // v = (100, 3) -> speed 100.045, less 0.4 -> scaled by 0.996002.
  EXPECT_NEAR(m.velocity.x, 100.0 * (1.0 - 0.4 / std::hypot(100.0, 3.0)), 1e-9);
  EXPECT_NEAR(m.velocity.y, 3.0 * (1.0 - 0.4 / std::hypot(100.0, 3.0)), 1e-9);
  // The position moves by the velocity already updated in this step, 0.996 px; the launch velocity
  // would give 1 px.
  EXPECT_NEAR(m.position.x, m.velocity.x * 0.01, 1e-12);
  // Damping stops a particle but never turns it round.
  Particles still;
  still.set_amount(1);
  still.set_lifetime(10.0);
  still.set_speed_range(10, 10);
  still.set_damping_range(1000, 1000);
  still.restart();
  // Each step could take 1000 x 0.1 = 100 px/s from a speed of only 10, so damping has to end at
  // zero.
  for (int i = 0; i < 5; ++i) still.advance(0.1);
  EXPECT_EQ(still.particle(0).velocity, Vec2(0, 0));
}

TEST(ParticlesTest, RunsInTheTreeAndKeepsWorldParticlesWhereTheyWereBorn) {
  HeadlessApp app;
  auto* emitter = app.root().add_new<Particles>("Sparks");
  emitter->set_amount(4);
  emitter->set_lifetime(5.0);
  emitter->set_burst_share(1.0);
  emitter->set_local_coords(false);
  emitter->set_position({500, 300});
  app.step(FRAME);  // entering starts it, the frame runs it
  ASSERT_EQ(emitter->alive_count(), 4);
  EXPECT_EQ(emitter->particle(0).position, Vec2(500, 300));
  emitter->set_position({0, 0});
  app.step(FRAME);
  EXPECT_EQ(emitter->particle(0).position, Vec2(500, 300));
  emitter->set_emitting(false);
  // Six seconds outlast the 5 s lifetime, and with emission off no particle is reborn.
  app.run_for(6.0);
  EXPECT_EQ(emitter->alive_count(), 0);
}

// Drifting motes wait for the window's ambient pace; bursts draw at once.
TEST(ParticlesTest, AmbientMotesAskForAmbientRedrawsAndBurstsForImmediateOnes) {
  HeadlessApp app;
  auto* motes = app.root().add_new<Particles>("Motes");
  motes->set_ambient(true);
  app.step(FRAME);
  // Adding a node is a visible change of its own, so both counters are read after the frame that
  // handles it.
  const uint64_t visual = app.tree().visual_revision();
  const uint64_t ambient = app.tree().ambient_revision();
  app.step(FRAME);
  EXPECT_EQ(app.tree().visual_revision(), visual) << "no immediate redraw";
  EXPECT_GT(app.tree().ambient_revision(), ambient);
  EXPECT_TRUE(motes->is_redraw_requested());
  auto* burst = app.root().add_new<Particles>("Burst");
  app.step(FRAME);
  const uint64_t before = app.tree().visual_revision();
  app.step(FRAME);
  EXPECT_GT(app.tree().visual_revision(), before) << burst->name() << " redraws at once";
}

TEST(ParticlesTest, EachLiveParticleIsDrawnAsTheTextureAtItsScale) {
  HeadlessApp app;
  app.set_painter(std::make_unique<Canvas>(std::make_unique<RecordingBackend>()));
  auto* glow = app.root().add_new<Particles>("Glow");
  const std::shared_ptr<const Texture> sprite = Texture::create(Image::radial_glow(32));
  glow->set_texture(sprite);
  glow->set_amount(5);
  glow->set_lifetime(3.0);
  glow->set_burst_share(1.0);
  glow->set_scale_range(0.5, 0.5);
  glow->set_color(Color(0.6f, 0.45f, 1.0f, 0.3f));
  glow->set_blend_mode(BlendMode::add);
  glow->set_local_coords(false);
  glow->set_position({200, 100});
  app.step(FRAME);
  // The particles were born at (200, 100) in the frame before.
  glow->set_position({300, 100});  // world particles stay: drawn 100 px to the left of the emitter
  app.step(FRAME);
  const DrawCommand::List* list = Canvas::commands_of(*glow);
  ASSERT_NE(list, nullptr);
  const auto quads = list->of_kind(DrawKind::texture_rect);
  ASSERT_EQ(quads.size(), 5u);
  for (const DrawCommand* q : quads) {
    EXPECT_EQ(list->texture(*q), sprite.get());
    // The quads are relative to the emitter. A 32 px texture at scale 0.5 is 16 px wide and
    // centred on its particle at (-100, 0), so its corner is 8 px further left and up.
    EXPECT_EQ(q->rect, Rect2(-108, -8, 16, 16));
    EXPECT_EQ(q->color, Color(0.6f, 0.45f, 1.0f, 0.3f));
  }
  // Without a texture: discs.
  glow->set_texture(nullptr);
  app.step(FRAME);
  EXPECT_EQ(Canvas::commands_of(*glow)->of_kind(DrawKind::circle).size(), 5u);
}

}  // namespace
}  // namespace velkor::engine
