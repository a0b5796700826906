// The wave heads of the melee heroes on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "arena/strike_trails.h"
#include "catalog/game_database.h"
#include "hud_recording.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Vec2;

constexpr Vec2 HEAD(900, 500);
constexpr Vec2 RIGHT(1, 0);

class StrikeHeadsTest : public HudRecording {
 protected:
  void head(std::string_view id, double t, bool simple, double s = 1.0, double v = 1.0) {
    restart();
    const Color col = StrikeTrails::tint(id).value_or(Color::white());
    const bool wave = StrikeTrails::is_wave(id);
    if (id == "slyva" || id == "kage" || id == "aurea" || id == "vlad") {
      StrikeTrails::_blade(canvas, id, HEAD, RIGHT, t, v, s, col, simple);
    } else if (wave) {
      StrikeTrails::_guard(canvas, id, HEAD, RIGHT, t, v, s, col, simple);
    } else {
      StrikeTrails::_projectile(canvas, id, HEAD, RIGHT, t, v, s, col, simple);
    }
  }
  // Crescent bands have 2 × (segments + 1) corners; facets and plates 4.
  std::size_t polygons_with(std::size_t corners) {
    const auto all = of(DrawKind::polygon);
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [&](const engine::DrawCommand* c) { return list.points(*c).size() == corners; }));
  }
  double reach() {
    double far = 0.0;
    for (const engine::DrawCommand& c : end().commands()) {
      for (Vec2 p : list.points(c)) far = std::max(far, p.distance_to(HEAD));
    }
    return far;
  }
};

TEST_F(StrikeHeadsTest, TheSimpleFormsDropTheirFinerParts) {
  head("bran", 0.3, true);
  EXPECT_EQ(polygons_with(26), 2u);  // two rings of simple crescents
  EXPECT_EQ(of(DrawKind::circle).size(), 4u);
  EXPECT_TRUE(of(DrawKind::line).empty());
  head("bran", 0.3, false);
  EXPECT_EQ(polygons_with(42), 3u);
  EXPECT_EQ(of(DrawKind::line).size(), 5u);

  head("solan", 0.3, true);
  EXPECT_EQ(polygons_with(4), 6u + 2u);  // six rays and the star's two sparks
  head("solan", 0.3, false);
  EXPECT_EQ(polygons_with(4), 10u + 2u);

  // kage's ghosts are always simple crescents, its main blade follows the flag.
  head("kage", 0.5, false);
  EXPECT_EQ(polygons_with(26), 2u);
  EXPECT_EQ(polygons_with(42), 1u);
  head("kage", 0.5, true);
  EXPECT_EQ(polygons_with(26), 2u);
}

TEST_F(StrikeHeadsTest, EveryWaveHeadDrawsAndScalesWithItsSize) {
  for (std::string_view id : {"slyva", "kage", "aurea", "vlad", "rune", "orin", "saira", "bran", "solan"}) {
    SCOPED_TRACE(id);
    head(id, 0.0, false);
    ASSERT_FALSE(end().commands().empty());
    const double full = reach();
    head(id, 0.0, false, 0.5);
    EXPECT_NEAR(reach(), 0.5 * full, 0.5);  // a crescent's ends keep a 0.28 px floor
    head(id, 0.0, true);
    const std::size_t simple = end().commands().size();
    head(id, 0.0, false);
    EXPECT_LT(simple, end().commands().size());
  }
  head("nobody", 0.5, false);
  EXPECT_TRUE(end().commands().empty());
}

TEST_F(StrikeHeadsTest, EveryProjectileHeadDrawsScalesAndThinsOut) {
  for (std::string_view id : {"ignis", "meteor", "morwen", "volt", "thrag", "bombur", "elowen", "pest", "lyra",
                              "nima", "eid", "vesna", "selene", "nyxar", "spell", "familiar"}) {
    SCOPED_TRACE(id);
    head(id, 0.0, false);
    ASSERT_FALSE(end().commands().empty());
    const std::size_t full = end().commands().size();
    const double far = reach();
    head(id, 0.0, false, 0.5);
    EXPECT_NEAR(reach(), 0.5 * far, 0.5);
    head(id, 0.0, true);
    EXPECT_LE(end().commands().size(), full);
  }
}

TEST_F(StrikeHeadsTest, SimpleProjectilesKeepOnlyTheirMainParts) {
  // The flame: three tongues of five spine points (a strip of ten corners).
  head("ignis", 0.3, true);
  EXPECT_EQ(polygons_with(10), 3u);
  head("ignis", 0.3, false);
  EXPECT_EQ(polygons_with(18), 3u);
  EXPECT_EQ(polygons_with(4), 6u);  // the motes
  // Elowen: two side leaves and the central facet, no motes.
  head("elowen", 0.3, true);
  EXPECT_EQ(polygons_with(4), 3u);
  head("elowen", 0.3, false);
  EXPECT_EQ(polygons_with(4), 5u + 4u);
}

TEST_F(StrikeHeadsTest, TheSideSignMirrorsOrinsCurl) {
  const auto circles = [&](double v) {
    head("orin", 0.4, false, 1.0, v);
    std::vector<Vec2> out;
    for (const auto* c : of(DrawKind::circle)) out.push_back(c->center);
    return out;
  };
  const auto up = circles(1.0);
  const auto down = circles(-1.0);
  ASSERT_EQ(up.size(), 6u);
  for (std::size_t i = 0; i < up.size(); ++i) {
    EXPECT_NEAR(up[i].x, down[i].x, 1e-9);
    EXPECT_NEAR(up[i].y - HEAD.y, -(down[i].y - HEAD.y), 1e-9);
  }
}

// The wave list comes from the catalog: a hero the catalog makes melee must
// have a wave head, any other a projectile head, or its strikes draw nothing.
TEST_F(StrikeHeadsTest, EveryCatalogHeroStrikesWithAHeadOfItsKind) {
  int waves = 0;
  for (const HeroRecord& hero : GameDatabase::heroes()) {
    SCOPED_TRACE(hero.id);
    const bool melee = GameDatabase::hero_combat(hero.id) == "melee";
    EXPECT_EQ(StrikeTrails::is_wave(hero.id), melee);
    waves += melee ? 1 : 0;
    restart();
    const Color col = StrikeTrails::tint(hero.id).value_or(Color::white());
    if (melee) {
      StrikeTrails::_wave_head(canvas, hero.id, HEAD, RIGHT, 0.3, 1.0, 1.0, 1.0, col, false);
    } else {
      StrikeTrails::_projectile(canvas, hero.id, HEAD, RIGHT, 0.3, 1.0, 1.0, col, false);
    }
    EXPECT_FALSE(end().commands().empty());
  }
  EXPECT_GT(waves, 0);
  for (std::string_view style : {"spell", "meteor", "familiar", "", "nobody"}) {
    EXPECT_FALSE(StrikeTrails::is_wave(style)) << style;
  }
}

}  // namespace
}  // namespace velkor
