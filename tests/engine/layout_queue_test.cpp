#include "engine/layout_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui_fixture.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

// Two trees, each with its router: a headless test beside another, or a
// second window.
class TwoTreesTest : public ::testing::Test {
 protected:
  TwoTreesTest() : gui_a(a.tree()), gui_b(b.tree()) { Theme::set_fallback_font(fake_font()); }

  static Control* panel(HeadlessApp& app, const char* name) {
    auto* control = app.root().add_child(std::make_unique<Control>(name));
    control->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect, 100);
    return control;
  }

  HeadlessApp a;
  GuiRouter gui_a;
  HeadlessApp b;
  GuiRouter gui_b;
};

TEST_F(TwoTreesTest, EachTreeLaysOutAndTellsOfItsOwnControlsOnly) {
  Control* in_a = panel(a, "A");
  Control* in_b = panel(b, "B");
  testing::SignalSpy resized_a(in_a->resized);
  testing::SignalSpy resized_b(in_b->resized);

  a.step();
  EXPECT_EQ(in_a->size(), Vec2(1720, 880));
  EXPECT_EQ(resized_a.count(), 1);
  EXPECT_EQ(in_b->size(), Vec2()) << "the other tree's layout waits for its own frame";
  EXPECT_EQ(resized_b.count(), 0);

  in_b->set_size(Vec2(300, 200));  // resized now, told of at b's flush
  a.step();
  EXPECT_EQ(resized_b.count(), 0) << "a's flush does not emit b's resized";
  b.step();
  EXPECT_EQ(resized_b.count(), 1);
  EXPECT_EQ(in_b->size(), Vec2(300, 200));
  EXPECT_EQ(resized_a.count(), 1);
}

TEST_F(TwoTreesTest, MarksInOneTreeLeaveTheOtherSettled) {
  Control* in_a = panel(a, "A");
  panel(b, "B");
  a.step();
  b.step();
  const uint64_t b_marks = b.tree().layout_queue().marks();
  in_a->set_custom_minimum_size(Vec2(1900, 100));
  in_a->set_offset(Side::top, 50);
  EXPECT_EQ(b.tree().layout_queue().marks(), b_marks);
  EXPECT_GT(a.tree().layout_queue().marks(), 0u);
  b.step();
  a.step();
  EXPECT_EQ(in_a->rect(), Rect2(100, 50, 1900, 930)) << "grown to its minimum";
}

// Room taken up front serves both lists the queue hands over in turn: a
// frame that resizes that many controls grows neither.
TEST(LayoutQueueRoom, RoomKeptUpFrontServesEveryHandOver) {
  LayoutQueue queue;
  queue.keep_room(16);
  Control control("C");
  for (int frame = 0; frame < 3; ++frame) {
    queue.queue_resized(control);
    std::vector<NodeRef<Control>> taken = queue.take_resized();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.front().get(), &control);
    EXPECT_GE(taken.capacity(), 16u) << "frame " << frame;
    queue.give_back(std::move(taken));
  }
}

}  // namespace
}  // namespace velkor::engine
