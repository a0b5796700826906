#include "engine/skin.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/skeleton_2d.h"

namespace velkor::engine {
namespace {

constexpr double PI = std::numbers::pi;

TEST(SkinTest, GridAndItsTriangles) {
  const Skin skin = Skin::grid(25, 25, 12.5);
  EXPECT_EQ(skin.vertex_count(), 625);
  EXPECT_EQ(skin.rest(26), Vec2(12.5, 12.5));
  EXPECT_EQ(skin.rest(624), Vec2(300, 300));
  const std::vector<int> triangles = Skin::grid_triangles(25, 25);
  ASSERT_EQ(triangles.size(), 3456u);  // 1152 triangles
  EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.begin() + 6), (std::vector<int>{0, 1, 25, 1, 26, 25}));
  EXPECT_EQ(std::vector<int>(triangles.end() - 3, triangles.end()), (std::vector<int>{599, 624, 623}));
}

TEST(SkinTest, LinksKeepTheLargestWeightsAndSumToOne) {
  struct Case {
    std::vector<double> weights;
    int max_links;
    std::vector<int> joints;
    std::vector<double> kept;
  };
  const Case cases[] = {
      {{0.1, 0.6, 0.3}, 8, {1, 2, 0}, {0.6, 0.3, 0.1}},
      {{0.25, 0.25, 0.5}, 2, {2, 0}, {2.0 / 3.0, 1.0 / 3.0}},          // ties go to the lower index
      {{0.5, 0.499, 0.001}, 8, {0, 1}, {0.5 / 0.999, 0.499 / 0.999}},  // below 0.002 is dropped
      {{0.0, 0.0015, 0.0}, 8, {1}, {1.0}},                             // the only weight stays
      {{0.0, 0.0}, 8, {}, {}},
      {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 8, {0, 1, 2, 3, 4, 5, 6, 7},
       {0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Skin skin(1);
    ASSERT_EQ(skin.set_weights(0, c.weights, c.max_links), static_cast<int>(c.joints.size())) << i;
    for (size_t k = 0; k < c.joints.size(); ++k) {
      EXPECT_EQ(skin.link_joint(0, static_cast<int>(k)), c.joints[k]) << i;
      EXPECT_NEAR(skin.link_weight(0, static_cast<int>(k)), c.kept[k], 1e-12) << i;
    }
  }
}

TEST(SkinTest, AKnownPoseMovesTheGridWhereItShould) {
  // Two joints: a fixed root and a "head" at (10, 0) turned a quarter turn
  // clockwise and lifted by 2. A 3 x 2 grid of 10-unit cells; the left column
  // follows the root, the right column the head, the middle half and half.
  Skeleton2D skeleton;
  skeleton.add_joint("root", Skeleton2D::NO_PARENT, {0, 0});
  skeleton.add_joint("head", 0, {10, 0});
  skeleton.set_pose(1, {10, -2}, PI / 2.0);
  skeleton.update();

  Skin skin = Skin::grid(3, 2, 10.0);
  for (int row = 0; row < 2; ++row) {
    skin.set_weights(row * 3 + 0, std::vector<double>{1.0, 0.0});
    skin.set_weights(row * 3 + 1, std::vector<double>{0.5, 0.5});
    skin.set_weights(row * 3 + 2, std::vector<double>{0.0, 1.0});
  }
  std::vector<Vec2> out(6);
  skin.deform(skeleton.transforms(), out);
  // Head carries p to (10 - (p.y - 0), -2 + (p.x - 10)):
  //   (10, 0) -> (10, -2); (20, 0) -> (10, 8); (10, 10) -> (0, -2); (20, 10) -> (0, 8).
  const Vec2 expected[] = {{0, 0}, {10, -1}, {10, 8}, {0, 10}, {5, 4}, {0, 8}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(out[static_cast<size_t>(i)].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(out[static_cast<size_t>(i)].y, expected[i].y, 1e-12) << i;
  }
  // Then through a mesh transform: art units to figure pixels, mirrored.
  const Transform2D after{{-0.5, 0}, {0, 0.5}, {100, 50}};
  skin.deform(skeleton.transforms(), out, after);
  EXPECT_NEAR(out[2].x, 95.0, 1e-12);
  EXPECT_NEAR(out[2].y, 54.0, 1e-12);
}

TEST(SkinTest, AVertexWithoutLinksStaysAtRest) {
  Skin skin(2);
  skin.set_rest(0, {3, 4});
  skin.set_rest(1, {5, 6});
  skin.set_weights(1, std::vector<double>{0.0, 1.0});
  std::vector<Vec2> out(2);
  const Transform2D moved = Transform2D::translation({1, 1});
  skin.deform(std::vector<Transform2D>{moved}, out);  // joint 1 is not there: identity
  EXPECT_EQ(out[0], Vec2(3, 4));
  EXPECT_EQ(out[1], Vec2(5, 6));
}

}  // namespace
}  // namespace velkor::engine
