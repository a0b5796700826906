// The strike flight on a recording canvas: paths, ribbons, waves,
// projectiles and the sunset-shard shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "arena/arena_effect.h"
#include "arena/strike_trails.h"
#include "engine/transform2d.h"
#include "hud_recording.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Transform2D;
using engine::Vec2;
using Kind = ArenaEffect::Kind;

constexpr Vec2 FROM(400, 600);
constexpr Vec2 TO(1000, 560);

ArenaEffect stroke(std::string_view style, double age, double flight = 0.2, bool melee = false) {
  ArenaEffect fx;
  fx.kind = melee ? Kind::stroke : Kind::projectile;
  fx.style = std::string(style);
  fx.hero = std::string(style);
  fx.origin = FROM;
  fx.end = TO;
  fx.flight = flight;
  fx.life = flight + (melee ? 0.08 : 0.0);
  fx.age = age;
  fx.size = 10.0;
  fx.color = StrikeTrails::tint(style).value_or(Color::hex(0xffd87cff));
  return fx;
}

class StrikeFlightTest : public HudRecording {
 protected:
  void paint(const ArenaEffect& fx, bool low = false) {
    restart();
    StrikeTrails::paint(canvas, fx, fx.end, low);
  }
  // The ribbon's tone lines: per-point coloured polylines of more than a
  // head's few points, from the painter's own three passes.
  std::vector<const engine::DrawCommand*> ribbons() {
    std::vector<const engine::DrawCommand*> out;
    for (const engine::DrawCommand* c : of(DrawKind::polyline)) {
      const std::size_t n = list.points(*c).size();
      if (c->colors.count > 0 && (n == 6 || n == 9 || n == 14)) out.push_back(c);
    }
    return out;
  }
};

TEST_F(StrikeFlightTest, EveryPathStartsAndEndsExactlyOnItsPoints) {
  for (std::string_view id : {"ignis", "morwen", "volt", "thrag", "bombur", "elowen", "pest", "lyra", "nima",
                              "eid", "vesna", "nyxar", "selene", "meteor", "familiar", "spell"}) {
    SCOPED_TRACE(id);
    for (const double side : {1.0, -1.0}) {
      EXPECT_EQ(StrikeTrails::path(FROM, TO, 0.0, id, side, side), FROM);
      EXPECT_EQ(StrikeTrails::path(FROM, TO, 1.0, id, side, side), TO);
      EXPECT_EQ(StrikeTrails::path(FROM, TO, -0.3, id, side, side), FROM);
      EXPECT_EQ(StrikeTrails::path(FROM, TO, 1.4, id, side, side), TO);
    }
  }
  EXPECT_EQ(StrikeTrails::wave_path(FROM, TO, 0.0, 1), FROM);
  EXPECT_EQ(StrikeTrails::wave_path(FROM, TO, 1.0, -1), TO);
  // The wave rises at most 43 px, 60 % of that on the second variant.
  const Vec2 straight = FROM + (TO - FROM) * 0.5;
  EXPECT_NEAR(StrikeTrails::wave_path(FROM, TO, 0.5, 1).y, straight.y - 43.0, 1e-9);
  EXPECT_NEAR(StrikeTrails::wave_path(FROM, TO, 0.5, -1).y, straight.y - 0.6 * 43.0, 1e-9);
}

TEST_F(StrikeFlightTest, VesnasTwoArrowsBowToOppositeSides) {
  const Vec2 straight = FROM + (TO - FROM) * 0.5;
  EXPECT_NEAR(StrikeTrails::path(FROM, TO, 0.5, "vesna", 1, 1).y, straight.y - 34.0, 1e-9);
  EXPECT_NEAR(StrikeTrails::path(FROM, TO, 0.5, "vesna", 1, -1).y, straight.y + 18.0, 1e-9);
  // Lyra's sideways drift follows the attacker's facing.
  EXPECT_NEAR(StrikeTrails::path(FROM, TO, 0.5, "lyra", 1, 1).x, straight.x + 32.0, 1e-9);
  EXPECT_NEAR(StrikeTrails::path(FROM, TO, 0.5, "lyra", -1, 1).x, straight.x - 32.0, 1e-9);
}

TEST_F(StrikeFlightTest, ARecordOutsideItsLifeDrawsNothing) {
  for (const double age : {-0.01, 0.21}) {
    paint(stroke("ignis", age));
    EXPECT_TRUE(end().empty()) << age;
  }
  // A ranged projectile is gone at contact; a melee stroke lingers 0.08 s.
  paint(stroke("slyva", 0.24, 0.2, true));
  EXPECT_FALSE(end().empty());
}

TEST_F(StrikeFlightTest, AMissFliesAboveAndShortOfTheAimAndFadesWithoutGlint) {
  ArenaEffect fx = stroke("ignis", 0.2 * 0.69);
  fx.miss = true;
  fx.dir = 1;
  // The flame's white core sits 2 px ahead of the head point.
  fx.age = 0.2 * 0.999;
  paint(fx);
  EXPECT_TRUE(end().empty());  // faded out by the end of its flight
  fx.age = 0.2 * 0.7;
  paint(fx);
  const auto circles = of(DrawKind::circle);
  ASSERT_FALSE(circles.empty());
  EXPECT_NEAR(circles.front()->color.a, 1.0, 1e-6);  // the fading starts at t 0.7
  const Vec2 aim = TO + Vec2(-9, -70);
  const Vec2 expected = StrikeTrails::path(FROM, aim, 0.7, "ignis", 1, 1);
  EXPECT_NEAR(circles.front()->center.x, expected.x, 1e-6);
  EXPECT_NEAR(circles.front()->center.y, expected.y, 1e-6);

  // No glint on a miss, one on a hit near the end.
  fx.age = 0.2 * 0.9;
  paint(fx);
  const std::size_t missed = of(DrawKind::polygon).size();
  fx.miss = false;
  paint(fx);
  EXPECT_EQ(of(DrawKind::polygon).size(), missed + 2);
}

TEST_F(StrikeFlightTest, AMeleeStrokeLingersOnTheEndShrinkingToThreeQuarters) {
  // The aura of slyva's first crescent is 0.63 × 18 × s wide.
  auto rim_width = [&](const ArenaEffect& fx) {
    paint(fx);
    float widest = 0.0f;
    for (const engine::DrawCommand* c : of(DrawKind::polyline)) {
      if (list.points(*c).size() == 21) widest = std::max(widest, c->width);
    }
    return widest;
  };
  const ArenaEffect at_contact = stroke("slyva", 0.2, 0.2, true);
  const float full = rim_width(at_contact);
  ASSERT_GT(full, 0.0f);
  ArenaEffect late = at_contact;
  late.age = 0.27;
  const double q = 0.07 / 0.08;
  const double linger = 1.0 - 0.24 * (3 * q * q - 2 * q * q * q);
  EXPECT_NEAR(rim_width(late) / full, linger, 1e-4);
  EXPECT_LT(linger, 0.78);
}

TEST_F(StrikeFlightTest, HeadsStartSmallAndGrowIntoTheFlight) {
  // A wave thrown from 224 px or more starts at 43 %, a projectile at 54 %.
  ArenaEffect wave = stroke("ragnar", 0.0, 0.2, true);
  paint(wave);
  float first = 0.0f;
  for (const engine::DrawCommand* c : of(DrawKind::polyline)) {
    if (list.points(*c).size() == 21) first = std::max(first, c->width);
  }
  EXPECT_NEAR(first, 0.63 * 17 * 0.43, 1e-4);

  ArenaEffect bolt = stroke("spell", 0.0);
  paint(bolt);
  const auto circles = of(DrawKind::circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(circles[0]->radius, 9 * 0.54, 1e-6);
}

TEST_F(StrikeFlightTest, OriginOnTheEndDrawsNoRibbonAndPointsAlongTheFacing) {
  ArenaEffect fx = stroke("ragnar", 0.1, 0.2, true);
  fx.end = fx.origin = Vec2(600, 500);
  fx.dir = -1;
  paint(fx);
  EXPECT_TRUE(ribbons().empty());
  // The first crescent's tip lies at the head, its arms behind it (to the right).
  const auto polylines = of(DrawKind::polyline);
  ASSERT_FALSE(polylines.empty());
  for (const engine::DrawCommand* c : polylines) {
    for (Vec2 p : list.points(*c)) EXPECT_GE(p.x, 600.0 - 1.0);
  }
}

TEST_F(StrikeFlightTest, RibbonWidthsStrandsAndCountsFollowTheStyle) {
  struct Case {
    std::string_view style;
    bool melee, low, compact;
    std::size_t strands, points;
    double width;
  };
  for (const Case& c : {
           Case{"slyva", true, false, false, 1, 14, 13.0},
           Case{"vlad", true, false, false, 1, 14, 5.0},
           Case{"saira", true, false, false, 2, 14, 6.5},
           Case{"saira", true, true, false, 1, 6, 13.0 * 0.88 * 0.67},
           Case{"morwen", false, false, false, 2, 14, 7.5},
           Case{"volt", false, true, false, 1, 6, 5.0 * 0.88 * 0.67},
           Case{"ignis", false, false, true, 1, 9, 15.0 * 0.78},
       }) {
    SCOPED_TRACE(c.style);
    ArenaEffect fx = stroke(c.style, 0.1, 0.2, c.melee);
    fx.compact = c.compact;
    paint(fx, c.low);
    const auto lines = ribbons();
    // Three passes at full detail, tone and edge when compact, tone alone at low detail.
    const std::size_t passes = c.low ? 1 : (c.compact ? 2 : 3);
    ASSERT_EQ(lines.size(), c.strands * passes);
    EXPECT_EQ(list.points(*lines[0]).size(), c.points);
    const engine::DrawCommand* tone = lines[c.low ? 0 : (c.compact ? 0 : 1)];
    EXPECT_NEAR(tone->width, std::max(1.2, c.width), 1e-4);
  }
}

TEST_F(StrikeFlightTest, EqualInputsDrawEqualPictures) {
  for (std::string_view style : {"iskra", "thrag", "bombur"}) {
    ArenaEffect fx = stroke(style, 0.13, 0.2, style == "iskra");
    paint(fx);
    const engine::DrawCommand::List first = end();
    paint(fx);
    const engine::DrawCommand::List& second = end();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      const auto a = first.points(first[i]);
      const auto b = second.points(second[i]);
      ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << style << " " << i;
      EXPECT_EQ(first[i].color, second[i].color);
    }
  }
}

TEST_F(StrikeFlightTest, RagnarAndIskraHaveTheirOwnHeads) {
  // Ragnar: two crescents, the second tilted by the variant alone.
  auto horn_tips = [&](double variant, double facing) {
    restart();
    StrikeTrails::_wave_head(canvas, "ragnar", Vec2(500, 500), Vec2(1, 0), 0.5, variant * facing, variant, 1.0,
                             Color::hex(0xff475eff), true);
    const auto bands = of(DrawKind::polygon);
    EXPECT_EQ(bands.size(), 2u);
    return list.points(*bands[1]).front();
  };
  EXPECT_EQ(horn_tips(1, 1), horn_tips(1, -1));
  EXPECT_NE(horn_tips(1, 1), horn_tips(-1, 1));

  // Iskra: two facets, and eight motes at full detail only.
  for (const bool simple : {true, false}) {
    restart();
    StrikeTrails::_wave_head(canvas, "iskra", Vec2(500, 500), Vec2(1, 0), 0.5, 1, 1, 1.0,
                             Color::hex(0xff993cff), simple);
    EXPECT_EQ(of(DrawKind::polygon).size(), simple ? 2u : 10u);
  }
}

TEST_F(StrikeFlightTest, TheSunsetShotRidesThePathAndGivesTheCameraBack) {
  ArenaEffect fx = stroke("ignis", 0.1);
  fx.sunset = true;
  fx.sunset_zoom = 1.05;
  fx.sunset_offset = Vec2(-20, -12);
  paint(fx);
  EXPECT_EQ(canvas.transform(), Transform2D::translation(fx.sunset_offset) * Transform2D::scaling(Vec2(1.05, 1.05)));
  // Only the shot: no ribbon, no flame head.
  EXPECT_TRUE(of(DrawKind::polyline).empty());
  EXPECT_TRUE(of(DrawKind::circle).empty());
  const auto pictures = of(DrawKind::texture_rect);
  ASSERT_FALSE(pictures.empty());
  if (pictures.size() == 2) {
    // The picture's anchor pixel lies on the flight path, in view pixels.
    const engine::DrawCommand& shot = *pictures.back();
    const Vec2 anchor = shot.transform.xform(shot.rect.position + StrikeTrails::SUNSET_ANCHOR);
    const Vec2 p = StrikeTrails::path(FROM, TO, 0.5, "ignis", 1, 1);
    EXPECT_NEAR(anchor.x, p.x * 1.05 - 20, 1e-6);
    EXPECT_NEAR(anchor.y, p.y * 1.05 - 12, 1e-6);
  }
  // A sunset miss flies as the ordinary stroke.
  fx.miss = true;
  paint(fx);
  EXPECT_FALSE(of(DrawKind::circle).empty());
}

}  // namespace
}  // namespace velkor
