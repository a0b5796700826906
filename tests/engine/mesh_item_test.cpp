/*
 * Steps a headless app whose painter records draw commands, then reads back what a MeshItem sent:
 * points, texture coordinates, indices, colour and transform. A test fills the mesh, calls
 * app.step() to have it drawn, and fetches the item's command list from Canvas. One mesh is also
 * deformed in place by a Skin posed through a Skeleton2D.
 */
#include "engine/mesh_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "engine/canvas.h"
#include "engine/headless_app.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/skeleton_2d.h"
#include "engine/skin.h"
#include "engine/texture.h"

namespace velkor::engine {
namespace {

constexpr double PI = std::numbers::pi;

class MeshItemTest : public ::testing::Test {
 protected:
  HeadlessApp app;
  Canvas* canvas = nullptr;
  std::shared_ptr<const Texture> sheet = Texture::create(Image(64, 32, Color::white()));

  void SetUp() override {
    auto painter = std::make_unique<Canvas>(std::make_unique<RecordingBackend>());
    canvas = painter.get();
    app.set_painter(std::move(painter));
  }
  // Expects the item's list to hold exactly one triangles command, so a mesh that was split or
  // drawn twice fails here, before its contents are compared.
  static const DrawCommand& only_triangles(const MeshItem& item) {
    const DrawCommand::List* list = Canvas::commands_of(item);
    EXPECT_NE(list, nullptr);
    const auto found = list->of_kind(DrawKind::triangles);
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
  }
};

TEST_F(MeshItemTest, DrawsItsTrianglesWithTextureCoordinatesTintAndMeshTransform) {
  auto* mesh = app.root().add_new<MeshItem>("Figure");
  // A 3 x 3 grid in a sheet region: the right half of the sheet.
  Skin grid = Skin::grid(3, 3, 10.0);
  std::vector<Vec2> points(9);
  std::vector<Vec2> uvs(9);
  for (int i = 0; i < 9; ++i) {
    points[static_cast<size_t>(i)] = grid.rest(i);
    // Rest positions run from 0 to 20, so dividing by 20 gives 0 to 1; halving x and adding 0.5
    // then maps u to the range 0.5 to 1. Point 8 at (20, 20) gets (1, 1).
    uvs[static_cast<size_t>(i)] = Vec2(0.5, 0.0) + grid.rest(i) / 20.0 * Vec2(0.5, 1.0);
  }
  mesh->set_mesh(points, uvs, Skin::grid_triangles(3, 3));
  mesh->set_texture(sheet);
  mesh->set_tint(Color(1.2f, 1.0f, 1.0f, 0.5f));
  // Ground point (100, 200), mirrored, zoomed 2x.
  mesh->set_mesh_transform({{-2, 0}, {0, 2}, {100, 200}});
  app.step();

  const DrawCommand& c = only_triangles(*mesh);
  const DrawCommand::List& list = *Canvas::commands_of(*mesh);
  EXPECT_EQ(list.texture(c), sheet.get());
  ASSERT_EQ(list.points(c).size(), 9u);
  EXPECT_EQ(list.points(c)[8], Vec2(20, 20));
  EXPECT_EQ(list.uvs(c)[8], Vec2(1.0, 1.0));
  EXPECT_EQ(list.uvs(c)[0], Vec2(0.5, 0.0));
  // 3 x 3 points make 2 x 2 cells of two triangles with three indices each: 4 * 2 * 3 = 24.
  EXPECT_EQ(list.indices(c).size(), 24u);
  EXPECT_EQ(c.color, Color(1.2f, 1.0f, 1.0f, 0.5f));
  // The points above stay in mesh space and the transform travels with the command: x = 100 - 2 *
  // 20 = 60, y = 200 + 2 * 20 = 240.
  EXPECT_EQ(c.transform.xform({20, 20}), Vec2(60, 240));
}

TEST_F(MeshItemTest, ASkinnedMeshRedrawsWhenItsPointsAreRewrittenInPlace) {
  Skeleton2D skeleton;
  skeleton.add_joint("root", Skeleton2D::NO_PARENT, {0, 0});
  skeleton.add_joint("tip", 0, {10, 0});
  Skin skin = Skin::grid(2, 2, 10.0);
  // Even vertices form the left column and follow the root joint; odd ones form the right column
  // and follow the tip.
  for (int v = 0; v < 4; ++v) skin.set_weights(v, std::vector<double>{v % 2 == 0 ? 1.0 : 0.0, v % 2 == 0 ? 0.0 : 1.0});

  auto* mesh = app.root().add_new<MeshItem>("Skinned");
  mesh->set_mesh(std::vector<Vec2>(4), {}, Skin::grid_triangles(2, 2));
  app.step();
  // With no redraw pending here, the new points seen below can only come from the points_changed
  // call.
  EXPECT_FALSE(mesh->is_redraw_requested());

  skeleton.set_pose(1, {10, 0}, PI / 2.0);
  skeleton.update();
  // The order matters: update refreshes the transforms that deform reads, and deform writes
  // straight into the mesh's own points, so points_changed has to follow to announce the write.
  skin.deform(skeleton.transforms(), mesh->points());
  mesh->points_changed();
  app.step();
  const DrawCommand& c = only_triangles(*mesh);
  const auto drawn = Canvas::commands_of(*mesh)->points(c);
  // The right column turns a quarter turn about (10, 0): (10, 10) goes to (0, 0).
  EXPECT_NEAR(drawn[3].x, 0.0, 1e-12);
  EXPECT_NEAR(drawn[3].y, 0.0, 1e-12);
  // Vertex 2 hangs on the unmoved root alone, so it can be compared exactly; vertex 3 went through
  // a rotation and needs a tolerance.
  EXPECT_EQ(drawn[2], Vec2(0, 10));
  // Without a texture no texture coordinates are sent.
  EXPECT_EQ(Canvas::commands_of(*mesh)->texture(c), nullptr);
  EXPECT_TRUE(Canvas::commands_of(*mesh)->uvs(c).empty());
}

TEST_F(MeshItemTest, MismatchedArraysAreNotSentAndAnEmptyMeshDrawsNothing) {
  auto* mesh = app.root().add_new<MeshItem>("Odd");
  mesh->set_texture(sheet);
  mesh->set_mesh({{0, 0}, {1, 0}, {0, 1}}, {{0, 0}}, {0, 1, 2});  // one coordinate for three points
  mesh->set_colors({Color::white()});                            // one colour for three points
  app.step();
  const DrawCommand& c = only_triangles(*mesh);
  // The texture goes too, since it cannot be mapped without matching coordinates; the three points
  // are still drawn.
  EXPECT_EQ(Canvas::commands_of(*mesh)->texture(c), nullptr);
  EXPECT_EQ(Canvas::commands_of(*mesh)->points(c).size(), 3u);

  auto* empty = app.root().add_new<MeshItem>("Empty");
  app.step();
  const DrawCommand::List* list = Canvas::commands_of(*empty);
  EXPECT_TRUE(list == nullptr || list->empty());
  // set_points copies only as many as the mesh holds.
  const std::vector<Vec2> more = {{5, 5}, {6, 6}, {7, 7}, {8, 8}};
  // The mesh holds three points, so the fourth, (8, 8), is dropped and the count stays in step
  // with the triangle indices.
  mesh->set_points(more);
  EXPECT_EQ(mesh->point_count(), 3);
  EXPECT_EQ(mesh->points()[2], Vec2(7, 7));
}

}  // namespace
}  // namespace velkor::engine
