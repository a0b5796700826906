/*
 * Checks which of the eight stages a round is fought on and what the painter draws for it. The
 * choice is tested as plain arithmetic through stage_for and stage_name, and the reactions by
 * ticking a painter by hand. The painting tests record draw commands and then count or measure
 * them by kind, so no pixels are compared. They share a fixture that writes a small atlas into a
 * temporary folder and points the global resource root at it, which is why that root has to be put
 * back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include "arena/arena_view.h"
#include "arena/stage_painter.h"
#include "base/temp_folder.h"
#include "engine/image.h"
#include "hud_recording.h"
#include "kit/kit_resources.h"

namespace velkor {
namespace {

using engine::DrawKind;
using engine::Vec2;

TEST(ArenaStageChoice, TheGoldenOrderOfThreeTablesOverThreeBlocks) {
  // One seed with its stages for rounds 1 to 21. Rounds count from one and the array from zero, so
  // round 8 reads stages[7], the first stage of the second block.
  struct Golden {
    int64_t seed;
    std::array<int, 21> stages;
  };
  const Golden goldens[] = {
      {0, {0, 6, 2, 5, 3, 4, 1, 0, 2, 3, 6, 4, 1, 5, 0, 5, 2, 4, 6, 3, 1}},
      {12345, {0, 3, 1, 2, 5, 6, 4, 0, 5, 1, 3, 4, 2, 6, 0, 5, 3, 1, 6, 4, 2}},
      {-7, {0, 2, 4, 5, 1, 3, 6, 0, 4, 1, 2, 5, 6, 3, 0, 1, 6, 4, 5, 2, 3}},
  };
  for (const Golden& golden : goldens) {
    for (int round = 1; round <= 21; ++round) {
      EXPECT_EQ(ArenaView::stage_for(round, 8, golden.seed), golden.stages[static_cast<std::size_t>(round - 1)])
          << "seed " << golden.seed << " round " << round;
    }
  }
}

TEST(ArenaStageChoice, BlocksOfSevenOpenOnStageZeroAndTheFinalHasItsOwn) {
  for (const int64_t seed : {int64_t{0}, int64_t{99}, int64_t{-123456789}}) {
    for (const int round : {1, 8, 15, 22}) EXPECT_EQ(ArenaView::stage_for(round, 8, seed), 0) << round;
    // Rounds below one are treated as round 1, so 0 and -5 are accepted input.
    EXPECT_EQ(ArenaView::stage_for(0, 8, seed), ArenaView::stage_for(1, 8, seed));
    EXPECT_EQ(ArenaView::stage_for(-5, 5, seed), ArenaView::stage_for(1, 5, seed));
    for (int block = 0; block < 3; ++block) {
      std::set<int> shown;
      // Block 1 covers rounds 8 to 14. Seven rounds that fill a set of seven stages mean that none
      // repeats within a block.
      for (int round = 1 + 7 * block; round <= 7 + 7 * block; ++round) shown.insert(ArenaView::stage_for(round, 3, seed));
      EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3, 4, 5, 6})) << "block " << block;
    }
    for (int round = 0; round <= 30; ++round) {
      // With a second argument of 2 or 1 the round and the seed no longer matter: stage 7 comes up
      // even for round 0.
      EXPECT_EQ(ArenaView::stage_for(round, 2, seed), 7);
      EXPECT_EQ(ArenaView::stage_for(round, 1, seed), 7);
      EXPECT_EQ(ArenaView::stage_for(round, 6, seed), ArenaView::stage_for(round, 6, seed));
    }
  }
}

TEST(ArenaStageChoice, NamesAndTheSwitchClampTheIndex) {
  EXPECT_EQ(ArenaView::stage_name(12), "Театр последней луны");
  EXPECT_EQ(ArenaView::stage_name(-1), "Утёс приливов");
  EXPECT_EQ(ArenaView::stage_name(3), "Архив звёзд");
  ArenaView view;
  EXPECT_EQ(view.stage, 0);
  // An index past the end is clamped, not wrapped: 9 gives 7 where wrapping would give 1, and -3
  // below gives 0 where it would give 5.
  view.set_stage(9);
  EXPECT_EQ(view.stage, 7);
  view.set_stage(-3);
  EXPECT_EQ(view.stage, 0);
  view.set_stage(4);
  EXPECT_EQ(view.stage, 4);
}

TEST(ArenaStagePainter, AReactionWaitsOutItsCooldownAndNoneStartsAtLowDetail) {
  StagePainter painter;
  painter.react("ignis");
  EXPECT_DOUBLE_EQ(painter.glow, 1.0);
  for (int i = 0; i < 20; ++i) painter.tick(0.1, false);  // 2 s after it began
  // The glow has faded after 2 s but the cooldown is still running, so the next reaction is
  // refused. A dark stage therefore does not mean that it is ready to react.
  EXPECT_DOUBLE_EQ(painter.glow, 0.0);
  painter.react("shield");
  EXPECT_DOUBLE_EQ(painter.glow, 0.0);
  for (int i = 0; i < 10; ++i) painter.tick(0.1, false);  // 3 s
  painter.react("shield");
  EXPECT_DOUBLE_EQ(painter.glow, 1.0);
  // The glow slows the stage's time; low detail stops it and refuses reactions.
  const double t = painter.t;
  painter.tick(0.1, false);
  // Of this 0.1 s the stage's time advances by only 0.1 × 0.433 = 0.0433 s.
  EXPECT_NEAR(painter.t - t, 0.1 * (1.0 - 0.63 * 0.9), 1e-12);
  // Forty ticks make 4 s, more than the 3 s after which a reaction was accepted above, so the
  // refusal below comes from low detail and not from the cooldown.
  for (int i = 0; i < 40; ++i) painter.tick(0.1, true);
  const double still = painter.t;
  painter.react("ignis");
  EXPECT_DOUBLE_EQ(painter.glow, 0.0);
  painter.tick(0.1, true);
  EXPECT_DOUBLE_EQ(painter.t, still);
}

// Gives each test a resource root of its own. The destructor resets the root in its body, which
// runs before _root is destroyed, so the global setting does not outlive the folder it names.
class ArenaStagePaint : public HudRecording {
 protected:
  ArenaStagePaint() {
    // A 40 × 40 atlas of four flat cells for the first four stages only.
    engine::Image atlas(40, 40);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) atlas.set_pixel(x, y, engine::Color(x < 20 ? 0.2f : 0.8f, y < 20 ? 0.3f : 0.6f, 0.5f));
    }
    std::filesystem::create_directories(_root.path() / "assets/bg");
    atlas.save_png(_root.path() / "assets/bg/world0.png");
    KitResources::set_root(_root.path());
  }
  ~ArenaStagePaint() override { KitResources::set_root(KitResources::default_root()); }

  TempFolder _root;
};

TEST_F(ArenaStagePaint, TheCellIsCutInsetAndStretchedOverTheDesignSpace) {
  StagePainter painter;
  painter.paint(canvas, Vec2(600, 500), 1, Vec2(3, -2));
  auto pictures = of(DrawKind::texture_rect);
  // The picture is 1228 wide, the 1200 of the design space and 14 more on either side; this width
  // tells it from other textured rectangles.
  std::erase_if(pictures, [](const engine::DrawCommand* c) { return c->rect.size.x != 1228.0; });  // not a halo
  ASSERT_EQ(pictures.size(), 1u);
  const engine::Texture* cell = list.texture(pictures[0]->texture);
  ASSERT_NE(cell, nullptr);
  // The inset is taken from both sides of the 20 × 20 cell: x is 20 + 5 = 25, the width 20 - 2 × 5
  // = 10 and the height 20 - 2 × 6 = 8.
  EXPECT_EQ(cell->source_region(), engine::Rect2i(25, 6, 10, 8));  // column 1, row 0, 5 and 6 texels in
  EXPECT_DOUBLE_EQ(pictures[0]->transform.x.x, 0.5);
  EXPECT_DOUBLE_EQ(pictures[0]->transform.y.y, 0.5);
  // The scale is 600 / 1200 = 0.5, but the offset is not scaled with it. After painting the canvas
  // keeps the offset and has its scale back at 1.
  EXPECT_EQ(pictures[0]->transform.origin, Vec2(3, -2));
  EXPECT_EQ(canvas.transform().origin, Vec2(3, -2));
  EXPECT_DOUBLE_EQ(canvas.transform().x.x, 1.0);
}

// The view readies its stage's plate when the stage is set, and again when
// the duel moves to another stage, so a frame never decodes one: painting
// the stage later reads no file.
TEST_F(ArenaStagePaint, TheViewsStageIsPaintedFromThePlateReadiedWhenItWasSet) {
  ArenaView view;
  view.set_stage(0);
  view.set_stage(3);
  // The file may go only after both set_stage calls, since they are what reads it.
  std::filesystem::remove(_root.path() / "assets/bg/world0.png");
  KitResources::set_root(_root.path());  // a fresh tree, which finds no atlas
  view.scenery.paint(canvas, Vec2(1200, 1000), view.stage, Vec2());
  auto pictures = of(DrawKind::texture_rect);
  std::erase_if(pictures, [](const engine::DrawCommand* c) { return c->rect.size.x != 1228.0; });  // not a halo
  ASSERT_EQ(pictures.size(), 1u) << "the stage's plate was not readied when the stage was set";
  const engine::Texture* cell = list.texture(pictures[0]->texture);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->source_region(), engine::Rect2i(25, 26, 10, 8));  // stage 3: column 1, row 1
}

TEST_F(ArenaStagePaint, AMissingAtlasStillPaintsTheRestOfTheStage) {
  StagePainter painter;
  painter.paint(canvas, Vec2(1200, 1000), 5, Vec2());  // the second atlas does not exist here
  const auto pictures = of(DrawKind::texture_rect);
  EXPECT_TRUE(std::none_of(pictures.begin(), pictures.end(),
                           [](const engine::DrawCommand* c) { return c->rect.size.x == 1228.0; }));
  EXPECT_EQ(of(DrawKind::polyline).size(), 2u);  // the floor rings
  EXPECT_GE(of(DrawKind::circle).size(), 36u);   // motes
}

TEST_F(ArenaStagePaint, AtLowDetailOnlyThePictureShadingAndRingsRemain) {
  StagePainter painter;
  // Set by hand so that the tick at low detail has a glow to put out.
  painter.glow = 0.8;
  painter.tick(0.1, true);
  painter.paint(canvas, Vec2(1200, 1000), 0, Vec2());
  EXPECT_DOUBLE_EQ(painter.glow, 0.0);
  EXPECT_EQ(of(DrawKind::texture_rect).size(), 1u);
  EXPECT_EQ(of(DrawKind::texture_rect)[0]->rect.position.x, -14.0);  // no drift
  EXPECT_EQ(of(DrawKind::polygon).size(), 3u);                         // the three shades
  ASSERT_EQ(of(DrawKind::polyline).size(), 2u);
  for (const auto* ring : of(DrawKind::polyline)) {
    EXPECT_NEAR(ring->color.a, 0.19, 1e-6);
    EXPECT_EQ(list.points(*ring).size(), 97u);  // 96 segments, closed
  }
  EXPECT_TRUE(of(DrawKind::circle).empty());
  EXPECT_TRUE(of(DrawKind::line).empty());
}

TEST_F(ArenaStagePaint, TheFinalStageThrowsAThirdSpotlightOnTheWinner) {
  StagePainter painter;
  painter.paint(canvas, Vec2(1200, 1000), 7, Vec2());
  // Taking off the three shading polygons leaves the spotlights: two without a winner, three with
  // one.
  auto spotlights = [&] { return of(DrawKind::polygon).size() - 3; };  // beyond the shades
  EXPECT_EQ(spotlights(), 2u);
  for (const int side : {0, 1}) {
    restart();
    painter.victory = side;
    painter.paint(canvas, Vec2(1200, 1000), 7, Vec2());
    const auto polygons = of(DrawKind::polygon);
    ASSERT_EQ(polygons.size(), 6u);
    // The winner's light is the last polygon drawn. Its tip is at the top centre, and the middle
    // of its base lies 174 left of 600 for side 0 and 174 right of it for side 1.
    const auto points = list.points(*polygons.back());
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], Vec2(600, 0));
    EXPECT_DOUBLE_EQ((points[1].x + points[2].x) / 2.0, side == 0 ? 426.0 : 774.0);
    EXPECT_NEAR(polygons.back()->color.a, 0.24, 1e-6);
  }
}

}  // namespace
}  // namespace velkor
