/*
 * Checks what a canvas item takes from its ancestors: transform, visibility, colour and draw
 * order. Each test builds a small tree under a headless root, changes one item and reads the
 * result on another. The tests also pin down where inheritance stops. A plain node breaks the
 * transform chain, and a draw layer starts visibility and z afresh.
 */
#include "engine/canvas_item.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/box_item.h"
#include "engine/draw_layer.h"
#include "engine/expect_vec2.h"
#include "engine/headless_app.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

class CanvasItemTest : public ::testing::Test {
 protected:
  HeadlessApp app;
  // Bound to the app's own root, so app has to be declared first.
  Node& root = app.root();
};

TEST_F(CanvasItemTest, RotationAndScaleTurnAboutThePivot) {
  auto* item = root.add_new<CanvasItem>("item");
  item->set_position({100, 100});
  item->set_pivot({10, 0});
  item->set_rotation(std::numbers::pi / 2);           // clockwise on screen
  expect_near(item->to_global({10, 0}), {110, 100});  // the pivot stays
  // The pivot lies at (110, 100) on screen. The point is 10 to its right, and a quarter turn with
  // y pointing down puts it 10 below.
  expect_near(item->to_global({20, 0}), {110, 110});
  item->set_rotation(0);
  item->set_scale({2, 3});
  // Scaling also works from the pivot: the offset (10, 1) becomes (20, 3), added to (110, 100).
  expect_near(item->to_global({20, 1}), {130, 103});
  expect_near(item->to_local({130, 103}), {20, 1});
}

TEST_F(CanvasItemTest, GlobalTransformChainsThroughItemsOnly) {
  auto* panel = root.add_new<CanvasItem>("panel");
  panel->set_position({100, 0});
  auto* inner = panel->add_new<CanvasItem>("inner");
  inner->set_position({5, 5});
  auto* plain = panel->add_new<Node>("plain");
  auto* cut = plain->add_new<CanvasItem>("cut");
  cut->set_position({5, 5});
  expect_near(inner->to_global({}), {105, 5});
  // The plain node between them cuts the item off from the panel, so the panel's 100 px shift is
  // not applied.
  expect_near(cut->to_global({}), {5, 5});
  EXPECT_EQ(cut->parent_item(), nullptr);
}

TEST_F(CanvasItemTest, GlobalRectIsTheBoundingBoxOfTheTransformedRect) {
  auto* box = root.add_new<BoxItem>("box", Rect2(0, 0, 100, 50));
  box->set_position({10, 20});
  EXPECT_EQ(box->global_rect(), Rect2(10, 20, 100, 50));
  box->set_scale({-1, 1});  // mirrored
  // Mirroring sends the right edge to 10 - 100 = -90. The rectangle is put back in order, with a
  // positive width.
  EXPECT_EQ(box->global_rect(), Rect2(-90, 20, 100, 50));
}

TEST_F(CanvasItemTest, VisibleInTreeNeedsTheChainAndTheLayer) {
  auto* outer = root.add_new<CanvasItem>("outer");
  auto* inner = outer->add_new<CanvasItem>("inner");
  auto* layer = outer->add_new<DrawLayer>(5, "layer");
  auto* in_layer = layer->add_new<CanvasItem>("in_layer");
  auto loose = std::make_unique<CanvasItem>("loose");

  EXPECT_TRUE(inner->is_visible_in_tree());
  // Its own flag is on, but an item outside the tree does not count as visible.
  EXPECT_FALSE(loose->is_visible_in_tree());
  outer->hide();
  EXPECT_FALSE(inner->is_visible_in_tree());
  // is_visible() reports only the item's own flag, which hiding the parent leaves alone.
  EXPECT_TRUE(inner->is_visible());
  EXPECT_TRUE(in_layer->is_visible_in_tree());  // a layer ignores its parent's visibility
  layer->set_visible(false);
  EXPECT_FALSE(in_layer->is_visible_in_tree());
}

TEST_F(CanvasItemTest, VisibilityChangesReachTheItemsThatDependOnIt) {
  auto* outer = root.add_new<CanvasItem>("outer");
  auto* shown = outer->add_new<CanvasItem>("shown");
  auto* hidden = outer->add_new<CanvasItem>("hidden");
  hidden->hide();
  SignalSpy outer_spy(outer->visibility_changed);
  SignalSpy shown_spy(shown->visibility_changed);
  SignalSpy hidden_spy(hidden->visibility_changed);
  outer->hide();
  outer->hide();  // no change, no signal
  EXPECT_EQ(outer_spy.count(), 1);
  EXPECT_EQ(shown_spy.count(), 1);
  EXPECT_EQ(hidden_spy.count(), 0);  // it was not visible either way

  auto* layer = root.add_new<DrawLayer>(1, "layer");
  // The signal has to pass through the plain node in between to reach the item.
  auto* in_layer = layer->add_new<Node>("group")->add_new<CanvasItem>("in_layer");
  SignalSpy layer_spy(in_layer->visibility_changed);
  layer->set_visible(false);
  EXPECT_EQ(layer_spy.count(), 1);
}

TEST_F(CanvasItemTest, ShowingAnItemAsksForARedraw) {
  auto* item = root.add_new<CanvasItem>("item");
  auto* child = item->add_new<CanvasItem>("child");
  // Clears requests left from creation, so the checks after show() can only see new ones. The
  // child needs a redraw too, as it comes back into view with its parent.
  item->clear_redraw_request();
  child->clear_redraw_request();
  item->hide();
  EXPECT_FALSE(item->is_redraw_requested());
  item->show();
  EXPECT_TRUE(item->is_redraw_requested());
  EXPECT_TRUE(child->is_redraw_requested());
}

TEST_F(CanvasItemTest, ModulateMultipliesDownTheChainAndSelfModulateStaysLocal) {
  auto* outer = root.add_new<CanvasItem>("outer");
  outer->set_modulate(Color(1, 0.5f, 1, 0.5f));
  outer->set_self_modulate(Color(0, 0, 0, 0));
  auto* inner = outer->add_new<CanvasItem>("inner");
  inner->set_modulate(Color(0.5f, 1, 1, 1));
  // Channel by channel, (1, 0.5, 1, 0.5) times (0.5, 1, 1, 1). The parent's zero self modulate
  // must not enter the product, or the child would vanish.
  EXPECT_EQ(inner->inherited_modulate(), Color(0.5f, 0.5f, 1, 0.5f));
  EXPECT_EQ(inner->effective_modulate(), Color(0.5f, 0.5f, 1, 0.5f));
  EXPECT_EQ(outer->effective_modulate(), Color(0, 0, 0, 0));
}

TEST_F(CanvasItemTest, ZIsRelativeToTheParentItem) {
  auto* outer = root.add_new<CanvasItem>("outer");
  outer->set_z_index(135);
  auto* inner = outer->add_new<CanvasItem>("inner");
  inner->set_z_index(-2);
  // 135 - 2 = 133. Below a draw layer the sum starts again from 0, whatever the items above the
  // layer have.
  EXPECT_EQ(inner->effective_z(), 133);
  auto* layer = outer->add_new<DrawLayer>(1, "layer");
  EXPECT_EQ(layer->add_new<CanvasItem>("fresh")->effective_z(), 0);
  // Null means that no draw layer stands above the item.
  EXPECT_EQ(inner->draw_layer(), nullptr);
}

}  // namespace
}  // namespace velkor::engine
