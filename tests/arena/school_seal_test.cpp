// The school seal on the floor: when it draws, how it opens, its projection,
// its reduced form and the figure of every school.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "arena/school_seal.h"
#include "hud_recording.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Vec2;

constexpr Vec2 FEET(600, 700);
constexpr Color HUE = Color::hex(0xff7320c4);  // alpha 0.77

class SchoolSealTest : public HudRecording {
 protected:
  void seal(std::string_view school, double progress, double radius = 126.0, bool reduced = false,
            Color hue = HUE) {
    restart();
    SchoolSeal::draw(canvas, FEET, school, hue, progress, radius, reduced);
  }
  std::vector<Vec2> line_points() {
    std::vector<Vec2> out;
    for (const auto* c : of(DrawKind::polyline)) {
      for (Vec2 p : list.points(*c)) out.push_back(p);
    }
    return out;
  }
};

TEST_F(SchoolSealTest, NothingOutsideItsLifeOrWithoutSizeOrColour) {
  for (double progress : {0.0, 1.0, -0.2, 1.3}) {
    seal("fire", progress);
    EXPECT_TRUE(end().commands().empty()) << progress;
  }
  seal("fire", 0.5, 0.0);
  EXPECT_TRUE(end().commands().empty());
  seal("fire", 0.5, 126.0, false, Color::hex(0xff732000));
  EXPECT_TRUE(end().commands().empty());
}

TEST_F(SchoolSealTest, FullyOpenAtTheMiddleOfItsLifeAndLaidOnTheFloor) {
  seal("fire", 0.5);
  const std::vector<Vec2> points = line_points();
  ASSERT_FALSE(points.empty());
  const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                 [](Vec2 a, Vec2 b) { return a.x < b.x; });
  // The cardinal diamonds reach 1.065 of the full radius on the level axis.
  EXPECT_NEAR(right->x - FEET.x, 1.065 * 126.0, 1e-6);
  EXPECT_NEAR(FEET.x - left->x, 1.065 * 126.0, 1e-6);
  // Squashed to a third of its height, its far half a little smaller.
  const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                 [](Vec2 a, Vec2 b) { return a.y < b.y; });
  EXPECT_NEAR(FEET.y - top->y, 0.326 * 1.065 * 126.0 / (1.0 + 0.085 * 1.065), 1e-6);
  EXPECT_NEAR(bottom->y - FEET.y, 0.326 * 1.065 * 126.0 / (1.0 - 0.085 * 1.065), 1e-6);
  float strongest = 0.0f;
  for (const auto* c : of(DrawKind::polyline)) strongest = std::max(strongest, c->color.a);
  EXPECT_NEAR(strongest, HUE.a, 1e-4);
  EXPECT_FALSE(of(DrawKind::texture_rect).empty());  // glows at full detail

  // Early on it is smaller and still unwinding.
  seal("fire", 0.1);
  const std::vector<Vec2> early = line_points();
  const double reach = std::max_element(early.begin(), early.end(), [](Vec2 a, Vec2 b) {
                         return a.distance_to(FEET) < b.distance_to(FEET);
                       })->distance_to(FEET);
  EXPECT_LT(reach, 1.065 * 126.0);
  EXPECT_GT(reach, 0.66 * 126.0);
}

TEST_F(SchoolSealTest, TheReducedFormIsOpenAtOnceWithOneRingAndSingleLines) {
  struct Case {
    std::string_view school;
    std::size_t lines;  // the outer ring and the figure's main lines
    std::size_t discs;
  };
  for (const Case& c : {Case{"fire", 6, 0}, Case{"ice", 13, 0}, Case{"poison", 4, 1}, Case{"shadow", 6, 0},
                        Case{"light", 2, 0}, Case{"lightning", 5, 0}, Case{"necro", 8, 0}, Case{"blood", 6, 0},
                        Case{"tactics", 4, 0}, Case{"velkor", 3, 0}, Case{"no_such_school", 3, 0}}) {
    SCOPED_TRACE(c.school);
    seal(c.school, 0.05, 126.0, true);
    EXPECT_EQ(of(DrawKind::polyline).size(), c.lines);
    EXPECT_EQ(of(DrawKind::circle).size(), c.discs);
    EXPECT_TRUE(of(DrawKind::texture_rect).empty());
    EXPECT_TRUE(of(DrawKind::polygon).empty());
    // Already at full size: the outer ring has radius 1 × the seal's radius.
    const auto ring = list.points(*of(DrawKind::polyline)[0]);
    EXPECT_NEAR(ring[0].x - FEET.x, 126.0, 1e-6);
    EXPECT_NEAR(ring[0].y, FEET.y, 1e-6);
  }
}

TEST_F(SchoolSealTest, UnknownSchoolsDrawTheStarAndEqualInputsEqualPictures) {
  const auto picture = [&](std::string_view school, double progress) {
    seal(school, progress);
    std::vector<double> out;
    for (const engine::DrawCommand& c : end().commands()) {
      out.push_back(static_cast<double>(c.kind));
      out.push_back(c.color.a);
      for (Vec2 p : list.points(c)) out.insert(out.end(), {p.x, p.y});
    }
    return out;
  };
  EXPECT_EQ(picture("velkor", 0.3), picture("no_such_school", 0.3));
  EXPECT_EQ(picture("ice", 0.2), picture("ice", 0.2));
  EXPECT_NE(picture("ice", 0.2), picture("ice", 0.21));
  EXPECT_NE(picture("ice", 0.3), picture("fire", 0.3));
}

}  // namespace
}  // namespace velkor
