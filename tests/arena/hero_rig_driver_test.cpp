// Two figures driven the way the arenas drive them (created, bound, faced,
// ticked every frame with the display clock, their actions called from a
// timeline of shown events), on made-up banded pictures. The frames at rest,
// mid-strike, falling and saluting are saved as PNGs for people to look at
// (build/<preset>/tests/arena/hero_rig_*.png); nothing is compared against
// them, since software rendering differs from the GPU's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/figure_layers.h"
#include "arena/hero_rig.h"
#include "engine/canvas.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "review_root.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;

std::filesystem::path output_folder() {
  return test::review_root();
}

// What the arena does with one side's figure.
struct Side {
  std::unique_ptr<HeroRig> figure;
  double started = -1.0;  // engine time of the running strike
};

class Driver {
 public:
  Driver() {
    const auto picture = rig_test::banded(200, 300);
    const char* heroes[] = {"kage", "ignis"};
    for (int side = 0; side < 2; ++side) {
      auto figure = std::make_unique<HeroRig>();
      const bool melee_pair = side == 1;  // ignis faces kage, a melee hero
      EXPECT_TRUE(figure->bind(heroes[side], picture, side == 0 ? 261 : 261));
      figure->face_opponent(melee_pair, side);
      figure->tick(0, 0, 0, 0, false);
      figure->gait.settle(side == 0 ? 1 : -1);
      sides[side].figure = std::move(figure);
    }
  }

  // One displayed frame.
  void frame(bool stun_side_one = false) {
    clock += FRAME;
    for (int s = 0; s < 2; ++s) {
      HeroRig& f = *sides[s].figure;
      double dt = FRAME;
      if (f.clip_playing() && f.action_time < f.wind && sides[s].started >= 0.0) {
        dt = std::max(dt, clock - sides[s].started - f.action_time);
      }
      f.tick(dt, clock, 1, 0, s == 1 && stun_side_one, FRAME);
    }
  }

  // An attack of `side` shown at contact `contact` (display time).
  bool strike(int side, bool ranged, bool special, double flight, double engine_time) {
    HeroRig& f = *sides[side].figure;
    const bool accepted = f.strike(ranged, special, false, flight, std::max(0.0, clock - engine_time),
                                   Vec2(side == 0 ? 220 : -220, 0));
    if (accepted) sides[side].started = engine_time;
    return accepted;
  }

  void run_until(double t, bool stun_side_one = false) {
    while (clock + FRAME <= t + 1e-9) frame(stun_side_one);
  }

  std::array<Side, 2> sides;
  double clock = 0.0;
};

void save(const std::array<Side, 2>& sides, const std::string& name) {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  canvas.set_clear_color(Color(0.08f, 0.07f, 0.1f, 1.0f));
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  for (int s = 0; s < 2; ++s) {
    const double facing = s == 0 ? 1.0 : -1.0;
    canvas.push_transform(Transform2D::translation(Vec2(s == 0 ? 170 : 470, 330)) *
                          Transform2D::scaling(Vec2(facing, 1.0)));
    sides[s].figure->draw_actor(canvas);
    canvas.pop_transform();
  }
  canvas.end_record();
  auto software = engine::SdlRenderBackend::create_software(engine::Vec2i(1920, 1080));
  if (!software) return;
  canvas.begin_frame(*software);
  canvas.replay(list, Transform2D(), Color::white(), nullptr);
  canvas.end_frame();
  const engine::Image image = software->read_pixels();
  ASSERT_FALSE(image.is_empty());
  const auto path = output_folder() / std::string("hero_rig_").append(name).append(".png");
  ASSERT_EQ(image.save_png(path), Error::ok) << path;
}

TEST(HeroRigDriver, TwoFiguresPlayABoutOnTheArenaClock) {
  Driver arena;
  HeroRig& kage = *arena.sides[0].figure;
  HeroRig& ignis = *arena.sides[1].figure;
  arena.run_until(0.5);
  save(arena.sides, "rest");

  // kage strikes (melee, flight 0.1) at engine time 0.6, the call coming one
  // frame late; contact is shown at 1.28.
  arena.run_until(0.6 + FRAME);
  ASSERT_TRUE(arena.strike(0, false, false, 0.1, 0.6));
  EXPECT_EQ(kage.player.current_clip(), "attack_a");
  // ignis guards 0.185 s before the blow.
  arena.run_until(1.28 - 0.185);
  ignis.prepare_guard(1.28 - arena.clock);
  arena.run_until(1.28 - 0.1);
  save(arena.sides, "strike");
  arena.run_until(1.28);
  EXPECT_NEAR(kage.action_time, 0.68, FRAME + 1e-9);
  EXPECT_GT(kage.motion.x, 0.0);  // past the release, driving through
  EXPECT_GT(ignis.reaction.guard, 0.5);
  ignis.receive_hit(true, false, true, false);
  arena.run_until(1.4);
  EXPECT_GT(ignis.reaction.hurt, 0.0);

  // ignis answers with a spell while stunned: refused, then accepted.
  arena.run_until(1.5, true);
  EXPECT_TRUE(ignis.control);
  EXPECT_FALSE(arena.strike(1, true, false, -1, 1.5));
  arena.run_until(1.8);
  EXPECT_FALSE(ignis.control);
  ASSERT_TRUE(arena.strike(1, true, false, -1, 1.8));
  EXPECT_EQ(ignis.player.current_clip(), "spell");
  // kage sidesteps it.
  const double contact = 1.8 + 0.68;
  arena.run_until(contact - 0.16);
  kage.evade_hit(contact - arena.clock);
  arena.run_until(contact);
  if (kage.reaction.evade < 0.06) kage.evade_hit();
  EXPECT_GT(kage.reaction.evade, 0.06);
  EXPECT_NEAR(ignis.action_time, 0.68, FRAME + 1e-9);

  // ignis falls at 3.0 and lands grey 0.78 s later.
  arena.run_until(3.0);
  ignis.fall();
  arena.run_until(3.3);
  save(arena.sides, "falling");
  EXPECT_GT(ignis.down, 0.3);
  EXPECT_LT(ignis.down, 1.0);
  arena.run_until(3.8);
  EXPECT_EQ(ignis.down, 1.0);
  EXPECT_TRUE(ignis.end_locked());
  EXPECT_FALSE(arena.strike(1, true, false, -1, 3.8));

  // The end: kage salutes.
  kage.celebrate();
  arena.run_until(3.8 + 0.7);
  save(arena.sides, "salute");
  arena.run_until(3.8 + 1.3);
  EXPECT_EQ(kage.victory, 1.0);
  EXPECT_FALSE(kage.control);

  // A seek: the arena restores a dead hero at once and stands the other up.
  ignis.revive();
  EXPECT_EQ(ignis.down, 0.0);
  kage.route.stop();
  kage.reset_defense();
  kage.revive();
  kage.fall();
  kage.tick(1, arena.clock, 1, 0, false);
  EXPECT_EQ(kage.down, 1.0);
  for (const Vec2 p : kage.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace velkor
