/*
 * Checks which picture a familiar gets and how it is drawn. The fixture writes made-up sheets into
 * a temporary resource tree, a test looks up a texture or paints a unit into a recorded command
 * list, and the commands are compared with the expected geometry and colours. Textures are cached,
 * missing ones too, so files must be written before the first lookup. In the recorded coordinates
 * the ground is y = 0 and up is negative.
 */
#include "arena/familiar_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "arena/familiar_sheets.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

// Red is the channel farthest from white, so the tint and lightening checks read that one.
constexpr Color ACCENT{0.47f, 0.9f, 1.0f, 1.0f};

class FamiliarViewTest : public FamiliarSheets {
 protected:
  // Each call records into the same list and returns a reference to it. Anything needed from an
  // earlier painting has to be copied or checked before the next call.
  const DrawCommand::List& paint(const Value& unit, double time, double strike, double fallen = 0.0) {
    canvas.begin_record(list);
    FamiliarView::paint(canvas, unit, ACCENT, time, strike, fallen);
    canvas.end_record();
    return list;
  }
  // The source key "_familiar" marks a hero's own familiar; with another key or none the unit is
  // drawn as an echo.
  static Value own(std::string hero, std::string type = "run") {
    return Value{{"uid", 1}, {"familiar", hero}, {"source_key", "_familiar"}, {"familiar_type", type}};
  }

  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  DrawCommand::List list;
};

TEST_F(FamiliarViewTest, EveryHeroFindsItsOwnCell) {
  put_sheets();
  put_own_pictures();
  const auto& order = GameDatabase::HERO_ORDER;
  for (size_t position = 0; position < order.size(); ++position) {
    const std::string_view hero = order[position];
    const auto picture = FamiliarView::texture(hero);
    ASSERT_TRUE(picture) << hero;
    // The painted body is centred at half the width and 62% of the height, so this pixel has the
    // creature's plain colour, clear of the eye.
    const engine::Vec2i middle(picture->width() / 2, picture->height() * 62 / 100);
    // These three have a picture of their own, 200 pixels wide, and do not use their place on the
    // sheets.
    if (hero == "selene" || hero == "ragnar" || hero == "iskra") {
      const int number = AssetLoader::HERO_ART_INDEX.find(hero)->second;
      EXPECT_EQ(picture->size(), Vec2(200, 200)) << hero;
      // The expected colour goes through a one-pixel image so that both sides are rounded to
      // stored bytes in the same way.
      EXPECT_EQ(picture->image().pixel_rgba(middle.x, middle.y),
                engine::Image(1, 1, own_colour(number)).pixel_rgba(0, 0))
          << hero;
      continue;
    }
    const int p = static_cast<int>(position);
    // A sheet holds nine cells, 418 pixels apart: 416 of picture and a gutter pixel on either
    // side. Position 13 is on page 1 in column 1 and row 1, so its cell starts at 418 + 1 = 419
    // both ways.
    const engine::Rect2i cell((p % 3) * 418 + 1, ((p % 9) / 3) * 418 + 1, 416, 416);
    EXPECT_EQ(picture->source_region(), cell) << hero;
    EXPECT_EQ(picture->size(), Vec2(416, 416)) << hero;
    EXPECT_EQ(picture->image().pixel_rgba(middle.x, middle.y),
              engine::Image(1, 1, cell_colour(p)).pixel_rgba(0, 0))
        << hero;
    // No gutter inside the cell: sampling never reaches the next one.
    const engine::Image& image = picture->image();
    // The creature leaves its corners transparent, so magenta here can only come from a cell cut
    // one pixel off.
    for (const engine::Vec2i corner : {engine::Vec2i(0, 0), engine::Vec2i(415, 415), engine::Vec2i(0, 415)}) {
      EXPECT_NE(image.pixel(corner.x, corner.y), GUTTER) << hero;
    }
  }
  EXPECT_EQ(FamiliarView::source_of("vlad").file, "assets/heroes/friends1130.png");
  EXPECT_EQ(FamiliarView::source_of("nyxar").file, "assets/heroes/friends2130.png");
}

TEST_F(FamiliarViewTest, UnknownHeroShowsTheFirstCell) {
  put_sheets(1);
  EXPECT_EQ(FamiliarView::texture("nobody")->source_region(), engine::Rect2i(1, 1, 416, 416));
  paint(Value{{"uid", 4}}, 0.0, 0.0);  // no familiar: ignis's
  const auto pictures = list.of_kind(DrawKind::texture_rect);
  ASSERT_EQ(pictures.size(), 1u);
  // Compares addresses: painting and lookup must share one cached texture, not just equal pixels.
  EXPECT_EQ(list.texture(*pictures[0]), FamiliarView::texture("ignis").get());
}

TEST_F(FamiliarViewTest, MissingFilesGiveNoPictureAndDrawNothing) {
  put_sheets(1);  // pages 1 and 2 and the own pictures are missing
  EXPECT_FALSE(FamiliarView::texture("vlad"));
  EXPECT_FALSE(FamiliarView::texture("selene"));
  EXPECT_TRUE(paint(own("vlad"), 1.0, 0.5).empty());
  // The last argument takes the falling path, which must cope with a missing picture as well.
  EXPECT_TRUE(paint(own("ragnar"), 1.0, 0.5, 0.5).empty());
  EXPECT_FALSE(paint(own("ignis"), 1.0, 0.5).empty());
  // The answer is kept: a file that appears later is not picked up.
  put_own_pictures();
  EXPECT_FALSE(FamiliarView::texture("selene"));
}

TEST_F(FamiliarViewTest, StandingSpriteSitsOnTheGroundAndBreathes) {
  put_sheets(1);
  paint(own("ignis"), 0.0, 0.0);
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& sprite = list[0];
  EXPECT_EQ(sprite.kind, DrawKind::texture_rect);
  EXPECT_NEAR(sprite.rect.size.x, 80.0, 1e-9);
  const double t = 1.3;  // uid 1 at time 0
  // Breathing stretches the height alone. With t = 1.3 it is 80 * (1 + 0.009 * 0.9636), about
  // 80.69, and the extra goes upwards because the lower edge stays on the ground.
  EXPECT_NEAR(sprite.rect.size.y, 80.0 * (1 + 0.009 * std::sin(t)), 1e-9);
  EXPECT_NEAR(sprite.rect.position.x, -40.0, 1e-9);
  EXPECT_NEAR(sprite.rect.position.y + sprite.rect.size.y, 0.0, 1e-9);
  EXPECT_EQ(sprite.color, Color::white());
}

TEST_F(FamiliarViewTest, HoveringKindsFloatAboveTheGround) {
  put_sheets(1);
  for (const char* kind : {"fly", "float"}) {
    for (double time = 0.0; time < 3.0; time += 0.25) {
      paint(own("ignis", kind), time, 0.0);
      const DrawCommand& sprite = list[0];
      const double foot = sprite.rect.position.y + sprite.rect.size.y;
      // The foot swings 1.6 around a height of 6, so it stays between 4.4 and 7.6 above the ground
      // and never touches it.
      EXPECT_GE(foot, -7.6 - 1e-9);
      EXPECT_LE(foot, -4.4 + 1e-9);
    }
  }
}

TEST_F(FamiliarViewTest, EchoIsSmallerRingedAndTinted) {
  put_sheets(1);
  paint(Value{{"uid", 7}, {"familiar", "slyva"}, {"source_key", "card_wolf"}}, 0.5, 0.0);
  // The order matters: the ring and the disc are recorded before the sprite and so lie behind it.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].kind, DrawKind::arc);
  EXPECT_EQ(list[0].point_count, 30);
  EXPECT_NEAR(list[0].end_angle - list[0].start_angle, 5.0, 1e-9);
  EXPECT_NEAR(list[0].color.a, 0.6f, 1e-6);
  EXPECT_EQ(list[1].kind, DrawKind::circle);
  EXPECT_NEAR(list[1].radius, 0.47 * 67.0, 1e-9);
  EXPECT_NEAR(list[1].color.a, 0.14f, 1e-6);
  EXPECT_EQ(list[2].kind, DrawKind::texture_rect);
  EXPECT_NEAR(list[2].rect.size.x, 67.0, 1e-9);
  // The sprite moves 26% of the way from white to the accent: 1 + (0.47 - 1) * 0.26 = 0.8622 in
  // red.
  EXPECT_NEAR(list[2].color.r, 1.0 + (ACCENT.r - 1.0) * 0.26, 1e-6);
  EXPECT_EQ(list[2].color.a, 1.0f);
  // A record without a source key is an echo too.
  paint(Value{{"uid", 7}, {"familiar", "slyva"}}, 0.5, 0.0);
  EXPECT_EQ(list.size(), 3u);
}

TEST_F(FamiliarViewTest, LaunchGlowOnlyAboveTheThreshold) {
  put_sheets(1);
  // The threshold itself gives no glow; 0.036 is just above it. Size and alpha grow with the
  // strike, so the glow begins faintly, at 0.36 * 0.036 = 0.013 for the outer circle.
  EXPECT_EQ(paint(own("ignis"), 0.0, 0.035).of_kind(DrawKind::circle).size(), 0u);
  const auto glow = paint(own("ignis"), 0.0, 0.036).of_kind(DrawKind::circle);
  ASSERT_EQ(glow.size(), 2u);
  EXPECT_EQ(glow[0]->center, Vec2(24, -48));
  EXPECT_NEAR(glow[0]->radius, 4 + 5 * 0.036, 1e-9);
  EXPECT_NEAR(glow[0]->color.a, 0.36 * 0.036, 1e-6);
  EXPECT_NEAR(glow[1]->radius, 1 + 3 * 0.036, 1e-9);
  EXPECT_NEAR(glow[1]->color.a, 0.036, 1e-6);
  EXPECT_GT(glow[1]->color.r, ACCENT.r);  // lightened
}

TEST_F(FamiliarViewTest, BattleUnitRecordDrawsLikeThePlainOne) {
  put_sheets(1);
  BattleUnit unit;
  unit.uid = 3;
  unit.familiar = "morwen";
  unit.source_key = "_familiar";
  unit.familiar_type = "fly";
  canvas.begin_record(list);
  FamiliarView::paint(canvas, unit, ACCENT, 2.0, 0.0);
  canvas.end_record();
  // Copied, because the next painting records over the list.
  const engine::Rect2 from_unit = list[0].rect;
  paint(Value{{"uid", 3}, {"familiar", "morwen"}, {"source_key", "_familiar"}, {"familiar_type", "fly"}}, 2.0,
        0.0);
  EXPECT_EQ(list[0].rect, from_unit);
  // An engine unit with empty fields: the ignis familiar, a runner.
  BattleUnit bare;
  const FamiliarUnit read = FamiliarUnit::from(bare);
  EXPECT_EQ(read.familiar, "ignis");
  EXPECT_EQ(read.familiar_type, "run");
  // An empty source key counts as an echo, just like a record without one.
  EXPECT_TRUE(read.echo());
}

TEST(FamiliarViewFall, CornersAtRestAndLyingDown) {
  const double w = 80.0;
  // Corners run from the top left clockwise, so 0 and 2 are opposite and 0 to 1 is the top edge.
  const auto standing = FamiliarView::fallen_corners(0.0, w, false);
  EXPECT_NEAR(standing[0].x, -40.0, 1e-9);
  EXPECT_NEAR(standing[0].y, -80.0, 1e-9);
  EXPECT_NEAR(standing[2].x, 40.0, 1e-9);
  EXPECT_NEAR(standing[2].y, 0.0, 1e-9);

  const auto lying = FamiliarView::fallen_corners(1.0, w, false);
  // The mean of the four corners. For a width of 80 the lying sprite is centred at (-20.8, -25.2),
  // left of its standing place and still above the ground line.
  Vec2 centre;
  for (const Vec2 corner : lying) centre += corner * 0.25;
  EXPECT_NEAR(centre.x, -0.26 * w, 1e-6);
  EXPECT_NEAR(centre.y, -0.315 * w, 1e-6);
  // The top edge turned by -1.52 rad, then flattened to 0.63 of its height.
  const Vec2 top = lying[1] - lying[0];
  // The turn comes before the flattening: the 80 wide edge becomes about (4.06, -79.9), then its
  // height shrinks to -50.3. The other order would give a different slant.
  const Vec2 expected = Vec2(w, 0).rotated(-1.52);
  EXPECT_NEAR(top.x, expected.x, 1e-6);
  EXPECT_NEAR(top.y, expected.y * 0.63, 1e-6);

  const auto lifted = FamiliarView::fallen_corners(0.0, w, true);
  EXPECT_NEAR(lifted[0].y, standing[0].y - 6.0, 1e-9);
}

TEST_F(FamiliarViewTest, FallenSpriteIsAGreyedQuadInsideItsCell) {
  put_sheets(1);
  // A strike of 0.9 would normally light the launch glow; the fall has to suppress it.
  paint(own("ignis"), 0.0, 0.9, 1.0);
  ASSERT_EQ(list.size(), 1u);  // no launch glow, no ring
  const DrawCommand& quad = list[0];
  EXPECT_EQ(quad.kind, DrawKind::texture_quad);
  const Color grey = *Color::from_html("aeafc2");
  EXPECT_NEAR(quad.color.r, grey.r, 1e-6);
  EXPECT_NEAR(quad.color.b, grey.b, 1e-6);
  // The region is drawn in by 0.4% on each side, 1.664 pixels of 416, which keeps the sampling of
  // the turned quad off the cell's edge.
  EXPECT_NEAR(quad.region.position.x, 416 * 0.004, 1e-9);
  EXPECT_NEAR(quad.region.size.x, 416 * 0.992, 1e-9);
  const auto corners = FamiliarView::fallen_corners(1.0, 80.0, false);
  const auto points = list.points(quad);
  ASSERT_EQ(points.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(points[i].distance_to(corners[i]), 0.0, 1e-9);
  // Fall progress beyond 1 is the same as 1.
  paint(own("ignis"), 0.0, 0.0, 3.0);
  EXPECT_NEAR(list.points(list[0])[1].distance_to(corners[1]), 0.0, 1e-9);
}

}  // namespace
}  // namespace velkor
