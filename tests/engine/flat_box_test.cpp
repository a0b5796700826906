#include "engine/flat_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"

namespace velkor::engine {
namespace {

Rect2 bounds(const std::vector<Vec2>& points) {
  Rect2 box(points.front(), Vec2());
  for (Vec2 p : points) box = box.expand_to(p);
  return box;
}

TEST(FlatBox, RadiiAreClampedToHalfTheSmallerSide) {
  struct Case {
    double radius;
    Vec2 size;
    double expected;
  };
  const Case cases[] = {{10, {100, 40}, 10}, {32, {59, 59}, 29.5}, {1000, {200, 30}, 15}, {5, {0, 0}, 0}};
  FlatBox box;
  for (const Case& c : cases) {
    box.set_corner_radius_all(c.radius);
    for (double r : box.radii_for(c.size)) EXPECT_DOUBLE_EQ(r, c.expected) << c.radius << " on " << c.size.x;
  }
}

struct BorderCase {
  const char* name;
  std::array<double, 4> borders;  // left, top, right, bottom
  double radius;
  Rect2 inner;
};

TEST(FlatBox, TheInnerEdgeFollowsEachSidesBorder) {
  const Rect2 rect(10, 20, 200, 100);
  const BorderCase cases[] = {
      {"no border", {0, 0, 0, 0}, 0, Rect2(10, 20, 200, 100)},
      {"bottom only", {0, 0, 0, 3}, 0, Rect2(10, 20, 200, 97)},
      {"every side different", {1, 2, 3, 4}, 8, Rect2(11, 22, 196, 94)},
      {"borders wider than the box meet", {150, 0, 150, 0}, 0, Rect2(160, 20, 0, 100)},
  };
  FlatBox box;
  for (const BorderCase& c : cases) {
    box.set_border_width(Side::left, c.borders[0]);
    box.set_border_width(Side::top, c.borders[1]);
    box.set_border_width(Side::right, c.borders[2]);
    box.set_border_width(Side::bottom, c.borders[3]);
    box.set_corner_radius_all(c.radius);
    const std::vector<Vec2> outer = box.outer_ring(rect);
    const std::vector<Vec2> inner = box.inner_ring(rect);
    EXPECT_EQ(inner.size(), outer.size()) << c.name << ": point for point";
    EXPECT_EQ(bounds(outer), rect) << c.name;
    EXPECT_EQ(bounds(inner), c.inner) << c.name;
    // The content margins default to the borders.
    EXPECT_EQ(box.content_margin(Side::top), c.borders[1]) << c.name;
    EXPECT_EQ(box.content_margin(Side::bottom), c.borders[3]) << c.name;
  }
}

TEST(FlatBox, RoundCornersUseTheDetailAndMakeCircles) {
  FlatBox box;
  box.set_corner_detail(6);
  box.set_corner_radius(Corner::top_left, 12);
  box.set_corner_radius(Corner::bottom_right, 12);
  const std::vector<Vec2> ring = box.outer_ring(Rect2(0, 0, 100, 50));
  EXPECT_EQ(ring.size(), 7u + 1u + 7u + 1u) << "round corners get detail + 1 points, sharp ones 1";
  EXPECT_EQ(ring.front(), Vec2(0, 12));
  EXPECT_EQ(ring[6], Vec2(12, 0));
  EXPECT_EQ(ring[7], Vec2(100, 0)) << "the sharp top-right corner";

  box.set_corner_radius_all(32);
  for (Vec2 p : box.outer_ring(Rect2(0, 0, 59, 59))) {
    EXPECT_NEAR(p.distance_to(Vec2(29.5, 29.5)), 29.5, 1e-9) << "a circle";
  }
}

TEST(FlatBox, ShadowIsTheBoxGrownByItsSizeAndOffset) {
  FlatBox box;
  box.set_corner_radius_all(4);
  box.set_shadow_size(8);
  box.set_shadow_offset(Vec2(0, 4));
  const Rect2 rect(0, 0, 100, 60);
  EXPECT_TRUE(box.has_shadow());
  EXPECT_EQ(bounds(box.shadow_inner_ring(rect)), Rect2(0, 4, 100, 60));
  EXPECT_EQ(bounds(box.shadow_outer_ring(rect)), Rect2(-8, -4, 116, 76));
  EXPECT_EQ(box.shadow_inner_ring(rect).size(), box.shadow_outer_ring(rect).size());
  box.set_shadow_color(Color(0, 0, 0, 0));
  EXPECT_FALSE(box.has_shadow()) << "a transparent shadow is none";
}

// Draws the box into a recording and answers the one triangle list.
struct Drawn {
  std::vector<Vec2> points;
  std::vector<Color> colors;
  size_t triangles = 0;
};
Drawn draw(const FlatBox& box, Rect2 rect) {
  Canvas canvas(std::make_unique<RecordingBackend>());
  DrawCommand::List list;
  canvas.begin_record(list);
  box.draw(canvas, rect);
  canvas.end_record();
  Drawn out;
  const auto lists = list.of_kind(DrawKind::triangles);
  if (lists.size() != 1) return out;
  const auto points = list.points(*lists[0]);
  const auto colors = list.colors(*lists[0]);
  out.points.assign(points.begin(), points.end());
  out.colors.assign(colors.begin(), colors.end());
  out.triangles = list.indices(*lists[0]).size() / 3;
  return out;
}

TEST(FlatBox, DrawsFillBorderAndAFeatherThatFadesOut) {
  FlatBox box(Color::hex(0x102030ff));
  box.set_border_width(Side::bottom, 3);
  box.set_border_color(Color::hex(0xc0a060ff));
  const Drawn d = draw(box, Rect2(0, 0, 100, 50));
  ASSERT_FALSE(d.points.empty());
  const auto count = [&](Color c) { return std::count(d.colors.begin(), d.colors.end(), c); };
  EXPECT_EQ(count(Color::hex(0x102030ff)), 4) << "the fill inside the border";
  EXPECT_EQ(count(Color::hex(0xc0a060ff)), 8) << "the border's two edges";
  EXPECT_EQ(count(Color::hex(0xc0a06000)), 4) << "the feather's outer edge is transparent";
  EXPECT_EQ(bounds(d.points), Rect2(-1, -1, 102, 52));
  EXPECT_EQ(d.triangles, 2u + 8u + 8u);
}

TEST(FlatBox, WithoutAntialiasingOrCentreLessIsDrawn) {
  FlatBox box(Color::hex(0x102030ff));
  box.set_anti_aliased(false);
  EXPECT_EQ(draw(box, Rect2(0, 0, 10, 10)).triangles, 2u);
  box.set_draw_center(false);
  EXPECT_EQ(draw(box, Rect2(0, 0, 10, 10)).triangles, 0u) << "no border and no centre: nothing";
  box.set_shadow_size(4);
  box.set_shadow_color(Color(0, 0, 0, 0.5f));
  EXPECT_EQ(draw(box, Rect2(0, 0, 10, 10)).colors.front(), Color(0, 0, 0, 0.5f)) << "the shadow comes first";
}

}  // namespace
}  // namespace velkor::engine
