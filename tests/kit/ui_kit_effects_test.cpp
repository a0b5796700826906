/*
 * Checks the kit's glow sprite, particle effects, diamond mark and arena curtain by their
 * settings, pixels and recorded draw commands. The particle tests add the effect to the tree and
 * step the app once before they look at single particles. The curtain tests put a stand-alone
 * screen under the root, call reveal_arena on it and look for the curtain among its children by
 * name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/particles.h"
#include "engine/texture_rect.h"
#include "painted_fixture.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Particles;
using engine::Vec2;

class EffectsTest : public PaintedFixture {};

TEST_F(EffectsTest, GlowSpriteFadesQuadraticallyFromItsCentre) {
  const auto glow = UiKit::glow_texture();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow, UiKit::glow_texture()) << "one shared sprite";
  EXPECT_EQ(glow->size(), Vec2(32, 32));
  // The sprite's formula worked out again: the distance of the pixel's middle from (16, 16), as a
  // share of the radius 16 and at most 1. Pixel (15, 15) gives 0.044 and an alpha of 0.914; the
  // corner is capped at 1 and gives 0.
  const auto alpha_at = [](int x, int y) {
    const double d = std::min(1.0, std::hypot(x + 0.5 - 16, y + 0.5 - 16) / 16);
    return (1 - d) * (1 - d);
  };
  struct Case {
    int x, y;
    const char* what;
  };
  for (const Case c : {Case{15, 15, "centre"}, Case{23, 15, "middle"}, Case{0, 0, "corner"}, Case{31, 16, "edge"}}) {
    const Color pixel = glow->image().pixel(c.x, c.y);
    // The tolerance is about one step of an 8-bit channel, 1 / 255.
    EXPECT_NEAR(pixel.a, alpha_at(c.x, c.y), 0.004) << c.what;
    // A fully transparent pixel shows no colour, so its red is left open.
    if (pixel.a > 0) {
      EXPECT_FLOAT_EQ(pixel.r, 1.0f) << c.what;
    }
  }
  EXPECT_GT(glow->image().pixel(15, 15).a, 0.9f);
  EXPECT_EQ(glow->image().pixel(0, 0).a, 0.0f);
}

TEST_F(EffectsTest, BurstKeepsItsFloorsAndThrowsEveryWay) {
  // Both arguments lie below the floors: 2 sparks become 4, and 0.1 s becomes 0.2 s.
  const auto tiny = UiKit::burst(UiKit::RED, 2, 0.1);
  EXPECT_EQ(tiny->amount(), 4);
  EXPECT_DOUBLE_EQ(tiny->lifetime(), 0.2);
  EXPECT_TRUE(tiny->one_shot());
  EXPECT_DOUBLE_EQ(tiny->burst_share(), 0.95);
  EXPECT_EQ(tiny->z_index(), 6);
  EXPECT_EQ(tiny->blend_mode(), engine::BlendMode::add);

  auto* sparks = app.root().add_child(UiKit::burst(UiKit::GOLD, 40, 0.7, 2.0));
  sparks->set_position(Vec2(500, 500));
  app.step();
  int up = 0, down = 0, left = 0, right = 0;
  // Slots of sparks that are not out yet or have ended hold no useful velocity and are skipped. A
  // comparison adds 1 when true, so the four sums count sparks by direction.
  for (int i = 0; i < sparks->particle_count(); ++i) {
    const Particles::Particle& p = sparks->particle(i);
    if (!p.alive) continue;
    up += p.velocity.y < 0;
    down += p.velocity.y > 0;
    left += p.velocity.x < 0;
    right += p.velocity.x > 0;
    // Intensity 2 gives 2 × 260 = 520 as the top speed; the added 1 leaves a little slack.
    EXPECT_LE(p.velocity.length(), 520 + 1) << "at most 260 × intensity";
  }
  EXPECT_GT(up, 0);
  EXPECT_GT(down, 0);
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_DOUBLE_EQ(sparks->speed_min(), 140);
  EXPECT_EQ(sparks->gravity(), Vec2(0, 300));

  const auto same = UiKit::burst(UiKit::GOLD, 40, 0.7, 2.0);
  // Equal arguments give an equal seed, so a repeated run throws the same sparks.
  EXPECT_EQ(same->seed(), sparks->seed()) << "a fixed seed: frames repeat";
}

TEST_F(EffectsTest, AmbientMotesStartSpreadAndRiseSlowly) {
  auto* motes = app.root().add_child(UiKit::ambient_particles(UiKit::BLUE, 12, Vec2(300, 200)));
  EXPECT_EQ(motes->position(), Vec2(960, 540));
  EXPECT_EQ(motes->z_index(), -2);
  EXPECT_DOUBLE_EQ(motes->lifetime(), 14);
  // The pre-run is as long as the lifetime, which is why a single step is enough to find all 12
  // motes alive below.
  EXPECT_DOUBLE_EQ(motes->preprocess(), 14);
  EXPECT_NEAR(motes->spread(), 55 * std::numbers::pi / 180, 1e-9);
  EXPECT_EQ(motes->color(), UiKit::BLUE.with_alpha(0.3f));
  app.step();
  EXPECT_EQ(motes->alive_count(), 12) << "pre-run: every mote is already out";
}

TEST_F(EffectsTest, DiamondPaintsAFaintDiscAndTheDiamond) {
  auto* mark = app.root().add_child(UiKit::make_diamond(20, UiKit::GOLD));
  EXPECT_EQ(mark->custom_minimum_size(), Vec2(20, 20));
  const auto& list = paint(*mark);
  const auto circles = list.of_kind(DrawKind::circle);
  ASSERT_EQ(circles.size(), 1u);
  // The disc's radius is half the mark's size of 20, and the diamond is set around the same
  // middle, 10. Its top lies at 1.6 and its right tip at 16.8, so it is taller than wide.
  EXPECT_DOUBLE_EQ(circles[0]->radius, 10);
  EXPECT_NEAR(circles[0]->color.a, 0.12, 1e-6);
  const auto polygons = list.of_kind(DrawKind::polygon);
  ASSERT_EQ(polygons.size(), 1u);
  const auto points = list.points(*polygons[0]);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[0].y, 10 - 8.4, 1e-9);
  EXPECT_NEAR(points[1].x, 10 + 6.8, 1e-9);
}

class RevealTest : public PaintedFixture {
 protected:
  // Fills the root, so the curtain's size can be compared with a real screen size. The root owns
  // the node; callers detach it when they need a clean start.
  engine::Control* screen() {
    auto* made = app.root().add_child(std::make_unique<engine::Control>("BattleScreen"));
    made->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
    return made;
  }
};

TEST_F(RevealTest, CurtainIsSkippedWhenItCannotOrShouldNotShow) {
  struct Case {
    bool table, reduced, headless;
    const char* what;
  };
  // One condition at a time stands in the way, so a curtain that appears points to the very check
  // that failed.
  for (const Case c : {Case{false, false, false, "no shop table"}, Case{true, true, false, "reduced effects"},
                       Case{true, false, true, "headless server mode"}}) {
    // Pictures loaded for an earlier case must not answer for this one.
    forget_pictures();
    if (c.table) put_picture("assets/bg/shop_table.png", 32, 18);
    audio->reduced = c.reduced;
    app.display().set_headless(c.headless);
    engine::Control* battle = screen();
    UiKit::reveal_arena(*battle);
    EXPECT_EQ(battle->find_child("TavernTransition"), nullptr) << c.what;
    // Gives the next case a new screen, with nothing left on it from this one.
    app.root().detach_child(*battle);
  }
}

TEST_F(RevealTest, CurtainSlidesFadesAndIsFreedWhenBothEnd) {
  put_picture("assets/bg/shop_table.png", 32, 18);
  engine::Control* battle = screen();
  UiKit::reveal_arena(*battle);
  auto* curtain = battle->find_child_as<engine::TextureRect>("TavernTransition");
  ASSERT_NE(curtain, nullptr);
  EXPECT_EQ(curtain->texture(), AssetLoader::shop_table());
  EXPECT_EQ(curtain->z_index(), 190);
  EXPECT_EQ(curtain->mouse_filter(), engine::Control::MouseFilter::ignore);
  // The curtain starts slightly see-through and darkened, and fades from this 0.93 down to
  // nothing.
  EXPECT_NEAR(curtain->modulate().a, 0.93, 1e-6);
  EXPECT_NEAR(curtain->modulate().r, 0.9, 1e-6);
  // Anchors turn into a size only at layout, so the comparison has to wait for it.
  layout();
  EXPECT_EQ(curtain->size(), battle->size()) << "covers the screen";

  // Partway through, both changes must be under way: the curtain has moved down but not yet 325,
  // and has lost some of its alpha but not all.
  driver.run_for(0.2);
  EXPECT_GT(curtain->position().y, 0);
  EXPECT_LT(curtain->position().y, 325);
  EXPECT_LT(curtain->modulate().a, 0.93f);
  EXPECT_GT(curtain->modulate().a, 0.0f);

  driver.run_for(0.25);
  // After 0.45 s in total the curtain is gone, so it is looked up by name and the old pointer is
  // not touched again.
  EXPECT_EQ(battle->find_child("TavernTransition"), nullptr) << "released after both transitions";
}

}  // namespace
}  // namespace velkor
