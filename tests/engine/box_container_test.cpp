/*
 * Checks how a box container divides its length among children, reports its own minimum and places
 * each child in its slot. Tests build a small tree, set sizes and flags, call layout() to settle
 * it and then read the rectangles. Changes made after a layout() need another one before the
 * rectangles are read again. The sharing rules run as a table of cases, each laid out both
 * horizontally and vertically.
 */
#include "engine/box_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

using Orientation = BoxContainer::Orientation;
using Alignment = BoxContainer::Alignment;

// Lengths here run along the box's main axis. The ratio matters only for a child that expands.
struct ChildSpec {
  double minimum;
  bool expand = false;
  double ratio = 1.0;
  bool hidden = false;
};

// One row of the table. Hidden children have no entry in the expected list, so its size must equal
// the number of shown children.
struct ShareCase {
  const char* name;
  double length;
  double separation;
  Alignment alignment;
  std::vector<ChildSpec> children;
  std::vector<std::pair<double, double>> expected;  // start and length of each shown child
};

class BoxShareTest : public GuiFixture, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(BoxShareTest, SharesTheLengthAmongChildren) {
  const ShareCase& c = GetParam();
  for (Orientation orientation : {Orientation::horizontal, Orientation::vertical}) {
    const bool vertical = orientation == Orientation::vertical;
    auto* box = add<BoxContainer>(orientation, "Box");
    box->set_separation(c.separation);
    box->set_alignment(c.alignment);
    // The cross size is fixed at 50, and the children have no cross minimum, so filling across
    // must give exactly 50.
    box->set_size(vertical ? Vec2(50, c.length) : Vec2(c.length, 50));
    std::vector<Control*> shown;
    for (const ChildSpec& spec : c.children) {
      auto* child = add_to<Control>(*box);
      child->set_custom_minimum_size(vertical ? Vec2(0, spec.minimum) : Vec2(spec.minimum, 0));
      const SizeFlags flags = spec.expand ? SizeFlags::expand_fill : SizeFlags::fill;
      // Only the main axis flag is set; the cross axis stays at its default, which the last check
      // in the loop expects to fill.
      vertical ? child->set_v_size_flags(flags) : child->set_h_size_flags(flags);
      child->set_stretch_ratio(spec.ratio);
      child->set_visible(!spec.hidden);
      if (!spec.hidden) shown.push_back(child);
    }
    layout();
    ASSERT_EQ(shown.size(), c.expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      const Rect2 r = shown[i]->rect();
      const double start = vertical ? r.position.y : r.position.x;
      const double length = vertical ? r.size.y : r.size.x;
      EXPECT_DOUBLE_EQ(start, c.expected[i].first) << c.name << " child " << i << (vertical ? " v" : " h");
      EXPECT_DOUBLE_EQ(length, c.expected[i].second) << c.name << " child " << i << (vertical ? " v" : " h");
      EXPECT_DOUBLE_EQ(vertical ? r.size.x : r.size.y, 50.0) << "fills across";
    }
    // The step carries out the queued deletion, so the box of the first orientation is gone before
    // the second one is built.
    box->queue_free();
    driver.step();
  }
}

// Alignment only matters when space is left over: 200 - (30 + 10 + 40) leaves 120, so centring
// starts at 60 and end alignment at 120. An expanding child absorbs the spare space, 200 - 10 - 30
// = 160, and centring then changes nothing. In the pool case, equal shares of 300 would be 100
// each, but the first child needs 200. It takes its minimum and the other two divide the remaining
// 100 into 50 each.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxShareTest,
    ::testing::Values(
        ShareCase{"minimums at the start", 200, 10, Alignment::begin, {{30}, {40}}, {{0, 30}, {40, 40}}},
        ShareCase{"minimums centred", 200, 10, Alignment::center, {{30}, {40}}, {{60, 30}, {100, 40}}},
        ShareCase{"minimums at the end", 200, 10, Alignment::end, {{30}, {40}}, {{120, 30}, {160, 40}}},
        ShareCase{"one expands", 200, 10, Alignment::center, {{30}, {40, true}}, {{0, 30}, {40, 160}}},
        ShareCase{"equal sharing",
                  300,
                  0,
                  Alignment::begin,
                  {{0, true}, {0, true}, {0, true}},
                  {{0, 100}, {100, 100}, {200, 100}}},
        ShareCase{"by ratio", 300, 0, Alignment::begin, {{0, true, 1}, {0, true, 2}}, {{0, 100}, {100, 200}}},
        ShareCase{"a minimum above its share leaves the pool",
                  300,
                  0,
                  Alignment::begin,
                  {{200, true}, {0, true}, {0, true}},
                  {{0, 200}, {200, 50}, {250, 50}}},
        ShareCase{"minimums are kept when the box is too small",
                  50,
                  10,
                  Alignment::begin,
                  {{30, true}, {40, true}},
                  {{0, 30}, {40, 40}}},
        ShareCase{"hidden children take no space",
                  200,
                  10,
                  Alignment::begin,
                  {{30}, {500, false, 1, true}, {40, true}},
                  {{0, 30}, {40, 160}}},
        ShareCase{"zero ratio takes its minimum",
                  200,
                  0,
                  Alignment::begin,
                  {{20, true, 0}, {0, true, 1}},
                  {{0, 20}, {20, 180}}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "one
      // expands" becomes "one_expands". The cast is needed because isalnum is undefined for
      // negative char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

class BoxTest : public GuiFixture {};

TEST_F(BoxTest, MinimumIsTheChildrenWithSeparationsAndPropagates) {
  auto* outer = add<BoxContainer>(Orientation::vertical, "Outer");
  outer->set_separation(5);
  auto* row = add_to<BoxContainer>(*outer, Orientation::horizontal, "Row");
  row->set_separation(10);
  auto* a = add_to<Control>(*row);
  a->set_custom_minimum_size(Vec2(30, 20));
  auto* b = add_to<Control>(*row);
  b->set_custom_minimum_size(Vec2(40, 25));
  auto* c = add_to<Control>(*outer);
  c->set_custom_minimum_size(Vec2(100, 10));
  layout();
  // Along the row the minimums and the gap add up, 30 + 10 + 40 = 80; across it the tallest child
  // counts, 25. The column then takes the wider of 80 and 100, and 25 + 5 + 10 = 40 in height.
  EXPECT_EQ(row->minimum_size(), Vec2(80, 25));
  EXPECT_EQ(outer->minimum_size(), Vec2(100, 40));
  EXPECT_EQ(outer->size(), Vec2(100, 40)) << "a box is never smaller than its minimum";

  b->set_custom_minimum_size(Vec2(200, 60));
  layout();
  // The row now needs 30 + 10 + 200 = 240 by 60, and the column 60 + 5 + 10 = 75 in height.
  EXPECT_EQ(outer->size(), Vec2(240, 75)) << "a grandchild's minimum reaches the top";
  b->hide();
  layout();
  // With b hidden, its gap goes too. The row shrinks to 30 by 20, so the other child sets the
  // width again and the height is 20 + 5 + 10 = 35. The outer box must shrink back, not keep its
  // largest size.
  EXPECT_EQ(outer->size(), Vec2(100, 35)) << "hiding re-lays out the parent chain";
}

TEST_F(BoxTest, ShrinkFlagsPlaceAChildInItsSlot) {
  auto* box = add<BoxContainer>(Orientation::horizontal, "Box");
  box->set_size(Vec2(300, 100));
  struct Case {
    SizeFlags flags;
    Rect2 expected;
  };
  // The slot is 100 high and the child 30, which leaves 70 spare: all of it below, half on each
  // side (35), or all above. The width stays at the minimum of 40 because the child does not
  // expand along the row.
  const Case cases[] = {
      {SizeFlags::fill, Rect2(0, 0, 40, 100)},
      {SizeFlags::shrink_begin, Rect2(0, 0, 40, 30)},
      {SizeFlags::shrink_center, Rect2(0, 35, 40, 30)},
      {SizeFlags::shrink_end, Rect2(0, 70, 40, 30)},
  };
  for (const Case& c : cases) {
    auto* child = add_to<Control>(*box);
    child->set_custom_minimum_size(Vec2(40, 30));
    child->set_v_size_flags(c.flags);
    layout();
    EXPECT_EQ(child->rect(), c.expected) << static_cast<int>(c.flags);
    // Detaching hands back ownership, and the discarded result destroys the child. Left in place,
    // it would push the next case's child away from x = 0.
    box->detach_child(*child);
  }
}

TEST_F(BoxTest, ExpandWithoutFillKeepsTheMinimumInsideTheShare) {
  auto* box = add<BoxContainer>(Orientation::horizontal, "Box");
  box->set_size(Vec2(300, 40));
  auto* left = add_to<Control>(*box);
  left->set_h_size_flags(SizeFlags::expand);
  left->set_custom_minimum_size(Vec2(20, 0));
  auto* right = add_to<Control>(*box);
  right->set_h_size_flags(SizeFlags::expand | SizeFlags::shrink_center);
  right->set_custom_minimum_size(Vec2(20, 0));
  box->set_separation(0);
  layout();
  EXPECT_EQ(left->rect(), Rect2(0, 0, 20, 40));
  // Each child gets half of 300 as its slot, but keeps its 20 px width. The right slot starts at
  // 150, and centring adds (150 - 20) / 2 = 65, giving 215.
  EXPECT_EQ(right->rect(), Rect2(215, 0, 20, 40));
}

// The block's height depends on the width the box gives it, so the minimum height is known only
// after widths are assigned. A single layout() call has to carry that back up to the box and move
// the sibling below.
TEST_F(BoxTest, AWrappingChildSettlesTheHeightInOneFlush) {
  auto* box = add<BoxContainer>(Orientation::vertical, "Box");
  // The zero height is raised to the content's minimum, 20 + 7 = 27.
  box->set_size(Vec2(100, 0));
  auto* block = add_to<FlowBlock>(*box, 10, Vec2(20, 10));  // 5 per row at 100: 2 rows
  auto* below = add_to<Control>(*box);
  below->set_custom_minimum_size(Vec2(0, 7));
  box->set_separation(0);
  layout();
  EXPECT_EQ(block->size(), Vec2(100, 20));
  EXPECT_EQ(below->position(), Vec2(0, 20));
  EXPECT_EQ(box->size(), Vec2(100, 27));

  box->set_size(Vec2(40, 0));  // 2 per row: 5 rows
  layout();
  EXPECT_EQ(block->size(), Vec2(40, 50));
  // Five rows of 10 plus the 7 px sibling.
  EXPECT_EQ(box->size().y, 57);
}

}  // namespace
}  // namespace velkor::engine
