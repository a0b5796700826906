/*
 * Checks how canvas items are assigned to layers and that the layer outranks the z index when the
 * pointer looks for a target.
 */
#include "engine/draw_layer.h"

#include <gtest/gtest.h>

#include "engine/box_item.h"
#include "engine/headless_app.h"
#include "engine/rect_gui.h"

namespace velkor::engine {
namespace {

TEST(DrawLayer, ItemsBelongToTheirNearestLayer) {
  HeadlessApp app;
  auto* outer = app.root().add_new<DrawLayer>(80, "outer");
  auto* group = outer->add_new<Node>("group");
  auto* item = group->add_new<CanvasItem>("item");
  auto* inner = group->add_new<DrawLayer>(300, "inner");
  auto* top = inner->add_new<CanvasItem>("top");
  EXPECT_EQ(DrawLayer::of(*item), outer);
  EXPECT_EQ(DrawLayer::of(*top), inner);
  // The search starts at the parent, so a layer never counts as its own, and the outermost one has
  // none.
  EXPECT_EQ(DrawLayer::of(*inner), outer);
  EXPECT_EQ(DrawLayer::of(*outer), nullptr);
}

TEST(DrawLayer, AHigherLayerTakesThePointerFirstWhateverItsZ) {
  HeadlessApp app;
  RectGui gui(app.tree());
  auto* screen = app.root().add_new<BoxItem>("screen", Rect2(0, 0, 1920, 1080));
  // Even a large z index orders items only within their layer, so the shade at level 100 still
  // wins until its layer is hidden.
  screen->set_z_index(4000);
  auto* fade = app.root().add_new<DrawLayer>(100, "fade");
  auto* shade = fade->add_new<BoxItem>("shade", Rect2(0, 0, 1920, 1080));
  EXPECT_EQ(gui.node_at({10, 10}), shade);
  fade->set_visible(false);
  EXPECT_EQ(gui.node_at({10, 10}), screen);
}

}  // namespace
}  // namespace velkor::engine
