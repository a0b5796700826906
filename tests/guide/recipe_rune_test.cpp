// The combo rune: which schools tint it and what it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"
#include "guide/recipe_rune.h"

namespace velkor {
namespace {

using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;
using Strings = std::vector<std::string>;

// Schools are ordered by points, highest first, and ties keep the recipe's own order. For prism,
// shadow (4) leads, then fire and ice (2 each) in catalog order; necro also has 2 but falls
// outside the limit of three groups.
TEST(RecipeRuneTest, SchoolsCountDownFromTheHighestToTheThreshold) {
  // stormfire is fire + lightning.
  EXPECT_EQ(RecipeRune::schools("stormfire", {{"fire", 1}, {"lightning", 5}}), Strings{"lightning"})
      << "a school below two points does not tint";
  EXPECT_EQ(RecipeRune::schools("stormfire", {{"fire", 4}, {"lightning", 2}}), (Strings{"fire", "lightning"}));
  EXPECT_EQ(RecipeRune::schools("stormfire", {{"ice", 6}}), Strings{}) << "only the recipe's own schools";
  // prism: groups 3, threshold 2, all ten schools in catalog order.
  EXPECT_EQ(RecipeRune::schools("prism", {{"necro", 2}, {"shadow", 4}, {"ice", 2}, {"fire", 2}}),
            (Strings{"shadow", "fire", "ice"}));
  // Mastery takes a single school, the one with the most points: ice with 6 beats fire with 5,
  // although both are well above the lower limit.
  EXPECT_EQ(RecipeRune::schools("mastery", {{"fire", 5}, {"ice", 6}}), Strings{"ice"});
  EXPECT_EQ(RecipeRune::schools("balance", {}), Strings{});
  EXPECT_EQ(RecipeRune::schools("no_such_combo", {{"fire", 6}}), Strings{});
}

// Draws into a command list instead of onto a screen, so the tests can check the number, order and
// geometry of the draw calls.
class RecipeRuneDrawTest : public ::testing::Test {
 protected:
  // Centre and school points are fixed, leaving radius, recipe and phase as the only inputs.
  // Drawing has to happen between begin_record and end_record for its commands to land in the
  // list.
  DrawCommand::List record(double radius, std::string_view recipe, double phase = 0.0) {
    DrawCommand::List list;
    canvas.begin_record(list);
    RecipeRune::draw(canvas, Vec2(100, 80), radius, recipe, {{"fire", 4}, {"lightning", 2}}, phase);
    canvas.end_record();
    return list;
  }
  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
};

// An unusable radius or id must leave the list wholly empty, so not even the glow may be drawn
// before those checks.
TEST_F(RecipeRuneDrawTest, NothingForNoRadiusOrAnUnknownCombo) {
  EXPECT_TRUE(record(0, "stormfire").commands().empty());
  EXPECT_TRUE(record(-3, "stormfire").commands().empty());
  EXPECT_TRUE(record(21, "no_such_combo").commands().empty());
}

TEST_F(RecipeRuneDrawTest, AStillRuneGlowsAtSevenTenthsWithItsSparksMidStroke) {
  const DrawCommand::List list = record(21, "stormfire");
  const auto glows = list.of_kind(DrawKind::texture_rect);
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_NEAR(glows[0]->color.a, 0.7, 1e-6);
  EXPECT_NEAR(glows[0]->rect.size.x, 3.5 * 21, 1e-9);

  // Two lozenges: an outline each, then per stroke its tone and a white line.
  const auto lines = list.of_kind(DrawKind::polyline);
  // Two strokes give 2 outlines + 2 × (tone + white) = 6. Both outlines come first at 0 and 1,
  // then the first stroke at 2 and 3, and the second at 4 and 5; the indices below rely on this
  // order.
  ASSERT_EQ(lines.size(), 6u);
  // At radius 21 this is max(2.5, 2.94) = 2.94, so the outline is 5.94 wide. The 2.5 minimum
  // matters only for smaller runes.
  const double width = std::max(2.5, 21 * 0.14);
  EXPECT_NEAR(lines[0]->width, width + 3, 1e-6);
  EXPECT_NEAR(lines[0]->color.a, 0.85, 1e-6) << "the dark outline goes first";
  EXPECT_NEAR(lines[2]->width, width, 1e-6);
  EXPECT_NEAR(lines[3]->width, 1.1, 1e-6);

  const auto dots = list.of_kind(DrawKind::circle);
  ASSERT_EQ(dots.size(), 3u) << "a spark per stroke and the centre";
  for (int stroke = 0; stroke < 2; ++stroke) {
    // Index 2 + 2 × stroke picks the tone lines, 2 and 4. A closed lozenge has five points, so
    // index 2 is the corner halfway along.
    const auto points = list.points(*lines[2 + 2 * stroke]);
    const Vec2 middle = points[2];  // round((5 - 1) / 2)
    EXPECT_NEAR(dots[stroke]->center.x, middle.x, 1e-9);
    EXPECT_NEAR(dots[stroke]->center.y, middle.y, 1e-9);
    EXPECT_NEAR(dots[stroke]->radius, 0.68 * width, 1e-9);
  }
  EXPECT_NEAR(dots[2]->center.x, 100, 1e-9);
  EXPECT_NEAR(dots[2]->radius, std::max(2.0, 0.14 * 21), 1e-9);
}

TEST_F(RecipeRuneDrawTest, NeighbouringSparksRunInOppositePhase) {
  const DrawCommand::List list = record(24, "balance", 0.8);
  const auto lines = list.of_kind(DrawKind::polyline);
  const auto dots = list.of_kind(DrawKind::circle);
  ASSERT_EQ(lines.size(), 6u);
  ASSERT_EQ(dots.size(), 3u);
  const auto first = list.points(*lines[2]);
  const auto second = list.points(*lines[4]);
  // With 19 points the middle is index 9, and index i mirrors to 18 − i.
  ASSERT_EQ(first.size(), 19u);
  int at_first = -1;
  int at_second = -1;
  for (int i = 0; i < 19; ++i) {
    // Exact equality of doubles works here because a spark sits on a vertex of its stroke, not
    // between two. If no vertex matches, the index stays −1 and the sum below cannot reach 18 by
    // two misses.
    if (first[static_cast<std::size_t>(i)].x == dots[0]->center.x && first[static_cast<std::size_t>(i)].y == dots[0]->center.y) at_first = i;
    if (second[static_cast<std::size_t>(i)].x == dots[1]->center.x && second[static_cast<std::size_t>(i)].y == dots[1]->center.y) at_second = i;
  }
  EXPECT_EQ(at_first + at_second, 18) << "mirror positions along the strokes";
  // Needed beside the sum: two sparks resting at the middle also give 9 + 9 = 18, which would hide
  // a phase that has no effect.
  EXPECT_NE(at_first, 9);
}

TEST_F(RecipeRuneDrawTest, PrismFillsItsThreeFacesAndMasteryIsOneStar) {
  const DrawCommand::List prism = record(30, "prism");
  EXPECT_EQ(prism.of_kind(DrawKind::polygon).size(), 3u);
  // Three strokes with an outline, a tone and a white line each make nine.
  EXPECT_EQ(prism.of_kind(DrawKind::polyline).size(), 9u);
  const DrawCommand::List mastery = record(30, "mastery");
  const auto lines = mastery.of_kind(DrawKind::polyline);
  ASSERT_EQ(lines.size(), 3u);
  // With one stroke only one outline comes first, so the tone line is at index 1 here, not 2. The
  // thirteenth point repeats the first to close the star.
  EXPECT_EQ(mastery.points(*lines[1]).size(), 13u) << "twelve vertices, closed";
}

}  // namespace
}  // namespace velkor
