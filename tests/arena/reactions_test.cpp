/*
 * Records reaction faces as lists of draw commands and checks the numbers in them, so no pixels
 * are compared. One test draws each face at two radii and compares the lists pairwise; the other
 * pins the outline and tone of a single face.
 */
#include "arena/reactions.h"

#include <gtest/gtest.h>

#include "arena/hud_recording.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

class ReactionFaces : public HudRecording {};

// Every length of a face scales with its radius: the 40 px bubble face is the
// 17 px button face magnified, command for command.
TEST_F(ReactionFaces, EverySizeAndWidthScalesWithTheRadius) {
  for (int index = 0; index < Reactions::count(); ++index) {
    restart();
    Reactions::draw_face(canvas, index, engine::Vec2(100, 100), 17.0);
    // Taken by value, because the second recording is made while this one is still needed for the
    // comparison.
    const engine::DrawCommand::List small = end();
    restart();
    Reactions::draw_face(canvas, index, engine::Vec2(100, 100), 40.0);
    const engine::DrawCommand::List& large = end();
    ASSERT_EQ(small.commands().size(), large.commands().size()) << index;
    ASSERT_FALSE(small.commands().empty());
    const double k = 40.0 / 17.0;
    for (std::size_t i = 0; i < small.commands().size(); ++i) {
      const engine::DrawCommand& a = small.commands()[i];
      const engine::DrawCommand& b = large.commands()[i];
      EXPECT_EQ(a.kind, b.kind);
      const bool stroke = a.kind == engine::DrawKind::line || a.kind == engine::DrawKind::polyline ||
                          a.kind == engine::DrawKind::arc;
      // Width is compared only for the kinds drawn as strokes; radius, colour and points are
      // compared for every command.
      if (stroke) {
        EXPECT_NEAR(b.width, a.width * k, 1e-4) << index << " #" << i;
      }
      EXPECT_NEAR(b.radius, a.radius * k, 1e-9) << index << " #" << i;
      EXPECT_EQ(a.color, b.color);
      const auto pa = small.points(a);
      const auto pb = large.points(b);
      ASSERT_EQ(pa.size(), pb.size());
      for (std::size_t j = 0; j < pa.size(); ++j) {
        // Offsets are taken from the centre at 100, since only they scale: a point at 108.5 must
        // land at 100 + 8.5 * 40 / 17 = 120.
        EXPECT_NEAR(pb[j].x - 100.0, (pa[j].x - 100.0) * k, 1e-6);
        EXPECT_NEAR(pb[j].y - 100.0, (pa[j].y - 100.0) * k, 1e-6);
      }
    }
  }
}

TEST_F(ReactionFaces, OutlinedInInkAndToned) {
  Reactions::draw_face(canvas, 2, engine::Vec2(0, 0), 20.0);
  const auto circles = of(engine::DrawKind::circle);
  ASSERT_GE(circles.size(), 3u);
  expect_color(circles[0]->color, UiKit::REACTION_INK);
  EXPECT_NEAR(circles[0]->radius, 1.06 * 20.0, 1e-9);
  expect_color(circles[2]->color, Reactions::TONES[2]);
  EXPECT_EQ(Reactions::NAMES[3], "Эх!");
}

}  // namespace
}  // namespace velkor
