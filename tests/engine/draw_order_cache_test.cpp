// The drawing order the tree keeps must match a fresh collection after
// every kind of change, and so must what hit testing finds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/draw_layer.h"
#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

// Builds a scene where a wrong order shows up: a, b and popup all cover the square from 150 to
// 250, and popup sits on a layer of its own. Each test starts with a fresh scene that is already
// laid out.
class DrawOrderCacheTest : public GuiFixture {
 protected:
  DrawOrderCacheTest() {
    back = place(app.root(), "back", Rect2(0, 0, 800, 600));
    a = place(*back, "a", Rect2(50, 50, 200, 200));
    b = place(*back, "b", Rect2(100, 100, 200, 200));
    clipper = place(*back, "clipper", Rect2(400, 50, 200, 200));
    clipper->set_clip_children(true);
    // It reaches from x = 450 to 750 while its clipping parent ends at 600, so turning the
    // clipping off or on changes what is hit.
    overflow = place(*clipper, "overflow", Rect2(50, 0, 300, 300));
    overlay = add<DrawLayer>(5, "overlay");
    popup = place(*overlay, "popup", Rect2(150, 150, 100, 100));
    // A plain node between the root and a control checks that collecting passes through nodes that
    // draw nothing themselves.
    auto* plain = add<Node>("plain");
    place(*plain, "under_plain", Rect2(600, 400, 150, 150));
    layout();
  }

  // The kept list, read before a change so that it could go stale, and a
  // fresh collection after it, item by item; then hit tests on a grid.
  void expect_same_as_fresh(const std::string& change) {
    layout();
    const std::vector<SceneTree::DrawItem> kept = app.tree().draw_list();
    const std::vector<SceneTree::DrawItem> fresh = app.tree().collect_draw_list();
    // This has to stop the helper, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(kept.size(), fresh.size()) << "after " << change;
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(change + ", item " + std::to_string(i));
      EXPECT_EQ(kept[i].item, fresh[i].item);
      EXPECT_EQ(kept[i].transform, fresh[i].transform);
      EXPECT_EQ(kept[i].modulate, fresh[i].modulate);
      EXPECT_EQ(kept[i].layer, fresh[i].layer);
      EXPECT_EQ(kept[i].z, fresh[i].z);
      EXPECT_EQ(kept[i].clipped, fresh[i].clipped);
      // The clip rectangle is compared only for clipped items; for the others it takes no part in
      // the result.
      if (kept[i].clipped) {
        EXPECT_EQ(kept[i].clip, fresh[i].clip);
      }
    }
    // The grid runs past the 800x600 background, so points where nothing is hit are compared as
    // well.
    for (double y = 5; y < 700; y += 25) {
      for (double x = 5; x < 900; x += 25) {
        ASSERT_EQ(gui.control_at(Vec2(x, y)), GuiRouter::control_at(fresh, Vec2(x, y)))
            << "after " << change << " at " << x << ", " << y;
      }
    }
  }

  Control* back;
  Control* a;
  Control* b;
  Control* clipper;
  Control* overflow;
  DrawLayer* overlay;
  Control* popup;
};

TEST_F(DrawOrderCacheTest, TheKeptOrderMatchesAFreshCollectionAfterEachKindOfChange) {
  // The changes build on one another in a single scene, so their order matters. Overflow moves
  // under a before a is freed, and no later entry may use a, b or overflow, which are gone by
  // then.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"add", [&] { place(*back, "added", Rect2(120, 120, 60, 60)); }},
      {"add at an index", [&] { back->add_child(std::make_unique<Control>("first"), 0); }},
      {"reorder", [&] { back->move_child(*a, -1); }},
      {"z", [&] { b->set_z_index(4); }},
      {"z of a parent", [&] { clipper->set_z_index(9); }},
      {"layer level", [&] { overlay->set_level(-1); }},
      {"layer hidden", [&] { overlay->set_visible(false); }},
      {"layer shown", [&] { overlay->set_visible(true); }},
      {"hide", [&] { a->hide(); }},
      {"show", [&] { a->show(); }},
      {"clip off", [&] { clipper->set_clip_children(false); }},
      {"clip on", [&] { clipper->set_clip_children(true); }},
      {"move", [&] { clipper->set_position(Vec2(380, 80)); }},
      {"resize a clipping control", [&] { clipper->set_size(Vec2(120, 90)); }},
      {"rotate and scale", [&] {
         a->set_rotation(0.3);
         b->set_scale(Vec2(1.5, 0.5));
       }},
      {"modulate", [&] {
         back->set_modulate(Color(1, 1, 1, 0.5f));
         a->set_self_modulate(Color(0.5f, 1, 1, 1));
       }},
      {"reparent", [&] {
         // Detaching hands over ownership, and the pointer must be passed on to the new parent or
         // the control would be destroyed here.
         std::unique_ptr<Node> moved = clipper->detach_child(*overflow);
         a->add_child(std::move(moved));
       }},
      {"remove", [&] { back->detach_child(*b); }},
      {"free", [&] {
         // The deletion is only queued, so the step has to run before the lists are compared.
         a->queue_free();
         app.step();
       }},
      {"a subtree under a layer", [&] {
         auto* layer = back->add_child(std::make_unique<DrawLayer>(2, "inner"));
         place(*layer, "in_inner", Rect2(0, 0, 500, 500));
       }},
  };
  expect_same_as_fresh("building");
  for (const auto& [name, change] : changes) {
    app.tree().draw_list();  // kept before the change
    change();
    expect_same_as_fresh(name);
  }
}

TEST_F(DrawOrderCacheTest, ASteadyFrameAndAMoveKeepTheOrder) {
  record_drawing();
  app.step();
  // The count is taken after a first frame, so building the scene is not charged to the checks
  // below.
  const uint64_t collections = app.tree().draw_order_collections();
  app.run_for(0.5);
  driver.move(Vec2(60, 60));
  // The pointer goes from a to the clipped area, so the hovered control changes without a new
  // collection.
  driver.move(Vec2(450, 100));
  EXPECT_EQ(app.tree().draw_order_collections(), collections) << "hover and hit tests read the kept order";

  clipper->set_position(Vec2(420, 60));
  app.step();
  EXPECT_EQ(app.tree().draw_order_collections(), collections) << "a move only refreshes transforms";
  EXPECT_EQ(gui.control_at(Vec2(425, 65)), clipper);

  // A z index does alter the order, and it must cost exactly one collection, not one per reader.
  b->set_z_index(1);
  app.step();
  EXPECT_EQ(app.tree().draw_order_collections(), collections + 1);
}

}  // namespace
}  // namespace velkor::engine
