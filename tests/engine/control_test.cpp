/*
 * Pins down how a control gets its rectangle and when that work is done. Anchors are fractions of
 * the parent's size, offsets are added to them, and a minimum size can then enlarge the result. A
 * change to the parent reaches its children only when layout is flushed, by the fixture, by a
 * frame or on demand. So the tests change several properties, flush, and then read rectangles,
 * signal counts or the number of times a control was measured.
 */
#include "engine/control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flat_box.h"
#include "engine/gui_fixture.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;
using Grow = Control::GrowDirection;

class ControlTest : public GuiFixture {
 protected:
  ControlTest() { parent = place(app.root(), "Parent", Rect2(0, 0, 400, 300)); }
  Control* parent;
};

// One placement in the 400x300 parent. Both arrays run left, top, right, bottom, and each edge is
// anchor * parent side + offset: the bottom strip has its top at 1 * 300 - 40 = 260 and its bottom
// at 300.
struct AnchorCase {
  const char* name;
  std::array<double, 4> anchors;
  std::array<double, 4> offsets;
  Vec2 minimum;
  Grow grow;
  Rect2 expected;
};

class AnchorTest : public ControlTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheRectangleInTheParent) {
  const AnchorCase& c = GetParam();
  auto* child = add_to<Control>(*parent, "Child");
  child->set_anchors(c.anchors[0], c.anchors[1], c.anchors[2], c.anchors[3]);
  child->set_offsets(c.offsets[0], c.offsets[1], c.offsets[2], c.offsets[3]);
  child->set_custom_minimum_size(c.minimum);
  child->set_h_grow_direction(c.grow);
  child->set_v_grow_direction(c.grow);
  child->ensure_layout();
  EXPECT_EQ(child->rect(), c.expected) << c.name;
}

// The three growing cases start as 10x10 at (10, 10) and need 50x30. Growing to the start keeps
// the far edges at 20, so x = 20 - 50 = -30 and y = 20 - 30 = -10. Growing both ways splits the
// extra 40 and 20, so x = 10 - 20 = -10 and y = 10 - 10 = 0. Inverted offsets count as size zero,
// never as a negative size.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorTest,
    ::testing::Values(
        AnchorCase{"offsets only", {0, 0, 0, 0}, {5, 6, 55, 26}, {}, Grow::end, Rect2(5, 6, 50, 20)},
        AnchorCase{
            "full rect inset", {0, 0, 1, 1}, {10, 10, -10, -10}, {}, Grow::end, Rect2(10, 10, 380, 280)},
        AnchorCase{"right half", {0.5, 0, 1, 1}, {0, 0, 0, 0}, {}, Grow::end, Rect2(200, 0, 200, 300)},
        AnchorCase{"bottom strip", {0, 1, 1, 1}, {0, -40, 0, 0}, {}, Grow::end, Rect2(0, 260, 400, 40)},
        AnchorCase{
            "centred", {0.5, 0.5, 0.5, 0.5}, {-50, -25, 50, 25}, {}, Grow::end, Rect2(150, 125, 100, 50)},
        AnchorCase{"minimum grows to the end",
                   {0, 0, 0, 0},
                   {10, 10, 20, 20},
                   {50, 30},
                   Grow::end,
                   Rect2(10, 10, 50, 30)},
        AnchorCase{"minimum grows to the start",
                   {0, 0, 0, 0},
                   {10, 10, 20, 20},
                   {50, 30},
                   Grow::begin,
                   Rect2(-30, -10, 50, 30)},
        AnchorCase{"minimum grows both ways",
                   {0, 0, 0, 0},
                   {10, 10, 20, 20},
                   {50, 30},
                   Grow::both,
                   Rect2(-10, 0, 50, 30)},
        AnchorCase{"inverted offsets give the minimum",
                   {0, 0, 0, 0},
                   {30, 30, 10, 10},
                   {},
                   Grow::end,
                   Rect2(30, 30, 0, 0)}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names. The cast matters
      // because std::isalnum is undefined for negative char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

struct PresetCase {
  Control::LayoutPreset preset;
  Rect2 expected;
};

TEST_F(ControlTest, PresetsKeepTheSizeAtTheirPlace) {
  const PresetCase cases[] = {
      {Control::LayoutPreset::top_left, Rect2(8, 8, 40, 20)},
      {Control::LayoutPreset::bottom_right, Rect2(352, 272, 40, 20)},
      {Control::LayoutPreset::center, Rect2(180, 140, 40, 20)},
      {Control::LayoutPreset::top_wide, Rect2(8, 8, 384, 20)},
      {Control::LayoutPreset::full_rect, Rect2(8, 8, 384, 284)},
  };
  for (const PresetCase& c : cases) {
    auto* child = place(*parent, "Child", Rect2(0, 0, 40, 20));
    // The margin insets from the edges, so bottom right gives x = 400 - 8 - 40 = 352. The centre
    // takes none: x = (400 - 40) / 2 = 180.
    child->set_anchors_and_offsets_preset(c.preset, c.preset == Control::LayoutPreset::center ? 0.0 : 8.0);
    child->ensure_layout();
    EXPECT_EQ(child->rect(), c.expected) << static_cast<int>(c.preset);
    child->queue_free();
    // The queued deletion is carried out in a frame; without it the children of earlier cases
    // would pile up under the parent.
    driver.step();
  }
}

TEST_F(ControlTest, AControlWithoutAParentControlIsPlacedInTheCanvas) {
  auto* screen = add<Control>("Screen");
  screen->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  screen->ensure_layout();
  EXPECT_EQ(screen->rect(), Rect2(0, 0, 1920, 1080));
}

TEST_F(ControlTest, LayoutWaitsForAFlushAndFollowsTheParent) {
  auto* child = add_to<Control>(*parent, "Child");
  child->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  layout();
  ASSERT_EQ(child->size(), Vec2(400, 300));

  parent->set_size(Vec2(200, 100));
  EXPECT_EQ(child->size(), Vec2(400, 300)) << "nothing moves before the flush";
  driver.step();
  EXPECT_EQ(child->size(), Vec2(200, 100)) << "a frame lays out";
}

TEST_F(ControlTest, ResizedIsEmittedOnceAndOnlyWhenTheSizeChanged) {
  auto* child = add_to<Control>(*parent, "Child");
  child->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  layout();
  SignalSpy spy(child->resized);

  parent->set_size(Vec2(250, 100));
  parent->set_size(Vec2(260, 100));
  layout();
  EXPECT_EQ(spy.count(), 1);

  parent->set_position(Vec2(30, 30));
  parent->set_size(Vec2(260, 100));
  layout();
  EXPECT_EQ(spy.count(), 1) << "moving is not resizing";

  // The size passes through 300 but is 260 again at the flush, and the signal compares sizes from
  // flush to flush.
  parent->set_size(Vec2(300, 100));
  parent->set_size(Vec2(260, 100));
  layout();
  EXPECT_EQ(spy.count(), 1) << "back to the size it had";
}

TEST_F(ControlTest, MovingThroughTheCanvasItemKeepsTheOffsetsInStep) {
  auto* child = place(*parent, "Child", Rect2(10, 10, 50, 50));
  layout();
  // The cast selects the base class setter instead of the control's own. The offsets must follow
  // that path too, or the next layout would put the child back at (10, 10).
  static_cast<CanvasItem&>(*child).set_position(Vec2(70, 80));
  parent->set_size(Vec2(410, 300));  // forces the children to be placed again
  layout();
  EXPECT_EQ(child->rect(), Rect2(70, 80, 50, 50));
}

TEST_F(ControlTest, MinimumIsTheLargerOfCustomAndContent) {
  auto* child = add_to<MeasuredControl>(*parent, "Child", Vec2(30, 80));
  child->set_custom_minimum_size(Vec2(60, 10));
  EXPECT_EQ(child->minimum_size(), Vec2(60, 80));
  child->set_content(Vec2(90, 5));
  // The larger value is taken per axis: 90 from the content beats 60, and the custom 10 beats 5.
  // Changing the content must also drop the minimum cached by the check before.
  EXPECT_EQ(child->minimum_size(), Vec2(90, 10));
}

TEST_F(ControlTest, CreatingControlsMeasuresNothingUntilLayout) {
  std::vector<MeasuredControl*> made;
  for (int i = 0; i < 20; ++i) made.push_back(add_to<MeasuredControl>(*parent, "M", Vec2(10, 10)));
  // These setters might each ask for a new minimum; they may only mark it as outdated, so the
  // counters stay at zero until the flush.
  made.back()->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect, 4);
  made.back()->set_tooltip_text("Подсказка");
  made.back()->set_color_override("font_color", Color::black());
  for (const MeasuredControl* m : made) EXPECT_EQ(m->measures, 0);
  layout();
  for (const MeasuredControl* m : made) EXPECT_GE(m->measures, 1);
  const int after = made.front()->measures;
  layout();
  EXPECT_EQ(made.front()->measures, after) << "the minimum is cached";
}

TEST_F(ControlTest, ScaleDoesNotChangeTheLayout) {
  auto* child = add_to<Control>(*parent, "Child");
  child->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  child->set_pivot(Vec2(200, 150));
  child->set_scale(Vec2(0.5, 0.5));
  layout();
  EXPECT_EQ(child->rect(), Rect2(0, 0, 400, 300));
  // Scaling holds the pivot still: x = 200 - 200 * 0.5 = 100 and y = 150 - 150 * 0.5 = 75.
  EXPECT_EQ(child->global_rect(), Rect2(100, 75, 200, 150));
}

TEST_F(ControlTest, HiddenControlsAreLaidOutWhenShown) {
  auto* child = add_to<Control>(*parent, "Child");
  child->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  child->hide();
  layout();
  // The parent shrinks while the child is hidden, so showing the child has to bring its old
  // 400x300 up to date.
  parent->set_size(Vec2(100, 100));
  layout();
  child->show();
  layout();
  EXPECT_EQ(child->size(), Vec2(100, 100));
}

TEST_F(ControlTest, AControlOutsideATreeLaysOutOnDemand) {
  // This control is the root of its own small hierarchy, with no scene tree whose frame could
  // flush the layout.
  Control top("Top");
  top.set_size(Vec2(300, 200));
  auto* child = top.add_new<Control>("Child");
  child->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect, 5);
  child->ensure_layout();
  EXPECT_EQ(child->rect(), Rect2(5, 5, 290, 190));
}

TEST_F(ControlTest, OverridesSetAgainOnEveryRedrawCostNoMeasuring) {
  auto* m = add_to<MeasuredControl>(*parent, "M", Vec2(10, 10));
  auto box = std::make_shared<FlatBox>();
  box->set_content_margin_all(4);
  m->set_style_box_override("panel", box);
  m->set_color_override("font_color", Color::white());
  m->set_constant_override("separation", 3);
  layout();
  const int measured = m->measures;
  // The same values are set again, as a redraw handler might do on every pass; equal values must
  // not discard the cached minimum.
  m->set_style_box_override("panel", box);
  m->set_color_override("font_color", Color::white());
  m->set_constant_override("separation", 3);
  auto recoloured = std::make_shared<FlatBox>(Color::hex(0xff0000ff));
  recoloured->set_content_margin_all(4);
  m->set_style_box_override("panel", recoloured);  // same margins: a redraw only
  layout();
  EXPECT_EQ(m->measures, measured);
  // Skipping the measuring must not skip the swap: the new box is in use although its margins
  // match.
  EXPECT_EQ(&m->theme_style_box("panel"), recoloured.get());
  auto wider = std::make_shared<FlatBox>();
  wider->set_content_margin_all(9);
  // Margins of 9 instead of 4 change the minimum, so this override does have to measure again.
  m->set_style_box_override("panel", wider);
  layout();
  EXPECT_GT(m->measures, measured);
}

TEST_F(ControlTest, DumpTreeTellsFocusAndHover) {
  auto* button = place(*parent, "Target", Rect2(0, 0, 50, 50));
  button->set_focus_mode(Control::FocusMode::all);
  button->grab_focus();
  driver.move(Vec2(10, 10));
  const std::string dump = driver.dump_tree();
  EXPECT_NE(dump.find("Target [Control] rect=(0, 0, 50, 50) focused hovered"), std::string::npos) << dump;
}

}  // namespace
}  // namespace velkor::engine
