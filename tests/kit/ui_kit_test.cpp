/*
 * Checks the look and behaviour of the controls that the UiKit factories make, down to exact
 * colours, sizes and drawing commands. Pure functions, and factories whose result needs no tree,
 * run as plain tests. The rest use a fixture that installs the kit theme as the project default
 * before a control exists, so unstyled controls resolve to it. Styles are compared through one
 * helper that takes a short aggregate of expected values. Ornaments are checked twice: by
 * recording the corner painter directly at chosen sizes, and by stepping frames of a live tree and
 * reading what the ornament child drew.
 */
#include "kit/ui_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/empty_box.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/scroll_container.h"
#include "engine/testing/signal_spy.h"
#include "kit/edge_ornament.h"
#include "kit/fake_audio_service.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Corner;
using engine::DrawCommand;
using engine::DrawKind;
using engine::FlatBox;
using engine::Rect2;
using engine::Side;
using engine::Vec2;

// Colours compared to about a third of a byte.
void expect_color(Color got, Color want, const std::string& what) {
  // The four checks are non-fatal, so one call reports every channel that differs, alpha included.
  EXPECT_NEAR(got.r, want.r, 0.002) << what;
  EXPECT_NEAR(got.g, want.g, 0.002) << what;
  EXPECT_NEAR(got.b, want.b, 0.002) << what;
  EXPECT_NEAR(got.a, want.a, 0.002) << what;
}

// A flat box's look: fill, border colour, border width, radius and margin.
struct BoxLook {
  Color fill;
  Color border;
  // One number stands for all four sides, and radius for all four corners, so a box with uneven
  // edges can't be described here. The tests fill this struct by position: fill, border, width,
  // radius, pad.
  double border_w;
  double radius;
  double pad;
};

// Widths, radii and margins are compared exactly; only the two colours get a tolerance. Shadows
// are not looked at, so tests that care about them read the box themselves.
void expect_box(const engine::StyleBox& box, const BoxLook& want, const std::string& what) {
  const auto* flat = dynamic_cast<const FlatBox*>(&box);
  // A fatal check in a helper returns from the helper only. It keeps the null pointer from being
  // used below, while the calling test carries on with its next check.
  ASSERT_NE(flat, nullptr) << what << " is a " << box.kind() << " box";
  expect_color(flat->bg_color(), want.fill, what + " fill");
  expect_color(flat->border_color(), want.border, what + " border");
  for (const Side side : {Side::left, Side::top, Side::right, Side::bottom}) {
    EXPECT_EQ(flat->border_width(side), want.border_w) << what;
    EXPECT_EQ(flat->content_margin(side), want.pad) << what;
  }
  for (const Corner corner : {Corner::top_left, Corner::top_right, Corner::bottom_right, Corner::bottom_left}) {
    EXPECT_EQ(flat->corner_radius(corner), want.radius) << what;
  }
}

class UiKitTest : public engine::GuiFixture {
 protected:
  // The default theme is static state, so it is set in the constructor, before a test body can
  // build controls that look it up. The plain TEST cases in this file don't run this.
  UiKitTest() { engine::Theme::set_project_default(UiKit::build_theme()); }
  // Adds a factory's result under the root and answers it.
  template <typename T>
  T* put(std::unique_ptr<T> made) {
    // Ownership moves into the tree; the pointer that comes back is borrowed and lasts only as
    // long as the node stays alive there.
    return app.root().add_child(std::move(made));
  }
};

TEST(UiKitColour, ArithmeticMatchesTheWorkedValues) {
  // Darkening scales each colour channel by one minus the amount and keeps alpha. The two expected
  // reds agree on one source: 0x9b / 0.65 and 0xb3 / 0.75 both give about 238.5.
  expect_color(UiKit::darkened(UiKit::GOLD, 0.35), Color::hex(0x9b804fff), "gold darkened by 0.35");
  expect_color(UiKit::darkened(UiKit::GOLD, 0.25), Color::hex(0xb3945bff), "gold darkened by 0.25");
  // Lightening moves each channel towards 1 by the given share: 0.5 becomes 0.5 + 0.5 × 0.5 =
  // 0.75, 0 becomes 0.5, and 1 stays. Alpha stays at 0.4, whereas mixing on the next line blends
  // alpha as well.
  expect_color(UiKit::lightened(Color(0.5f, 0, 1, 0.4f), 0.5), Color(0.75f, 0.5f, 1, 0.4f), "lightened");
  expect_color(UiKit::mixed(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.25), Color(0.25f, 0.25f, 0.25f, 0.25f), "mix");
  expect_color(UiKit::soft_color(UiKit::RED), UiKit::RED.with_alpha(0.15f), "soft colour");
}

TEST(UiKitEasing, SmoothstepIsFlatOutsideItsRangeAndAStepOnAnEmptyOne) {
  EXPECT_EQ(UiKit::smoothstep(0.2, 0.6, 0.1), 0.0);
  EXPECT_EQ(UiKit::smoothstep(0.2, 0.6, 0.2), 0.0);
  // Halfway through the range t = (0.4 − 0.2) / 0.4 = 0.5, and 3t² − 2t³ = 0.75 − 0.25 = 0.5.
  EXPECT_DOUBLE_EQ(UiKit::smoothstep(0.2, 0.6, 0.4), 0.5);
  EXPECT_DOUBLE_EQ(UiKit::smoothstep(0.0, 0.4, 0.1), 0.15625);  // a quarter in: 3/16 − 2/64
  EXPECT_EQ(UiKit::smoothstep(0.2, 0.6, 0.6), 1.0);
  EXPECT_EQ(UiKit::smoothstep(0.2, 0.6, 7.0), 1.0);
  // An empty or reversed range is a step at its start, never a division by zero.
  EXPECT_EQ(UiKit::smoothstep(0.5, 0.5, 0.49), 0.0);
  EXPECT_EQ(UiKit::smoothstep(0.5, 0.5, 0.5), 1.0);
  // With the range reversed the step sits at the first argument, 0.7. A step at 0.3 would already
  // give 1 for 0.5.
  EXPECT_EQ(UiKit::smoothstep(0.7, 0.3, 0.5), 0.0);
  EXPECT_EQ(UiKit::smoothstep(0.7, 0.3, 0.9), 1.0);
}

TEST_F(UiKitTest, ThemeIsBuiltOnceAndGivesEveryControlTheKitLook) {
  // Comparing pointers, not contents: repeated calls must hand out the same theme object, so a
  // change made through one holder is seen by all of them.
  EXPECT_EQ(UiKit::build_theme().get(), UiKit::build_theme().get());
  const engine::Theme& theme = *UiKit::build_theme();
  EXPECT_EQ(theme.default_font_size(), 18);
  EXPECT_EQ(theme.default_font(), nullptr) << "the theme names no font";

  auto* plain = add<engine::Label>("Текст");
  // The label answers 16 although the theme's default size is 18, so the size for labels has to
  // come from a more specific entry than the default.
  EXPECT_EQ(plain->font_size(), 16);
  expect_color(plain->font_color(), UiKit::TEXT, "label colour");

  auto* button = add<Button>("Кнопка");
  // The fill is transparent, so this box adds only a 3-wide ring and leaves the button's own state
  // box visible.
  expect_box(button->theme_style_box("focus"), {Color::transparent(), UiKit::GOLD_2, 3, 9, 0},
             "every button shows the keyboard's place");
  expect_box(button->theme_style_box("normal"), {UiKit::PANEL_2, UiKit::LINE, 1, 10, 10}, "normal");
  expect_box(button->theme_style_box("hover"), {UiKit::PANEL_3, UiKit::darkened(UiKit::GOLD, 0.25), 1, 10, 10},
             "hover");
  expect_box(button->theme_style_box("pressed"), {UiKit::GOLD, UiKit::GOLD, 1, 10, 10}, "pressed");
  expect_color(button->theme_color("font_hover_color"), UiKit::GOLD_2, "hover text");
  expect_color(button->theme_color("font_pressed_color"), UiKit::INK, "pressed text");
  expect_color(button->theme_color("font_disabled_color"), UiKit::DIM, "disabled text");

  auto* panel = add<engine::PanelContainer>();
  expect_box(panel->panel_box(), {UiKit::PANEL, UiKit::LINE, 1, 14, 12}, "panel");

  // No tooltip is shown in this test, so its entries are read straight from the theme. The lookup
  // can answer null, hence the fatal checks before each dereference.
  const auto* tooltip = theme.items("TooltipPanel");
  ASSERT_NE(tooltip, nullptr);
  expect_box(*tooltip->style_box("panel"), {Color::hex(0x101f35ff), UiKit::darkened(UiKit::GOLD, 0.35), 2, 10, 14},
             "tooltip");
  ASSERT_NE(theme.items("TooltipLabel"), nullptr);
  EXPECT_EQ(*theme.items("TooltipLabel")->font_size("font_size"), 19);

  auto* scroll = add<engine::ScrollContainer>();
  expect_box(scroll->theme_style_box("scroll"), {Color(0, 0, 0, 0.2f), Color::transparent(), 0, 4, 0}, "track");
  expect_box(scroll->theme_style_box("grabber_pressed"), {UiKit::GOLD, Color::transparent(), 0, 4, 0}, "grabber");

  auto* rich = add<engine::RichLabel>("[b]x[/b]");
  EXPECT_EQ(rich->theme_font_size(), 16);
  expect_color(rich->theme_color("default_color"), UiKit::TEXT, "rich text");
}

TEST(UiKitBoxes, StyleDefaultsAndShadow) {
  // Given only a fill, the box gets a transparent border of width 1, radius 12 and padding 10.
  expect_box(*UiKit::style(UiKit::PANEL), {UiKit::PANEL, Color::transparent(), 1, 12, 10}, "style");
  // The factory takes radius before border width, the reverse of BoxLook: the arguments 4, 2 come
  // back as width 2 and radius 4.
  expect_box(*UiKit::style_no_pad(UiKit::RED, UiKit::LINE, 4, 2), {UiKit::RED, UiKit::LINE, 2, 4, 0}, "no pad");
  const auto box = UiKit::style(UiKit::PANEL);
  const auto shadowed = UiKit::with_shadow(box);
  // The same box comes back, so adding a shadow to a box that several controls share changes all
  // of them.
  EXPECT_EQ(shadowed, box) << "changed in place";
  expect_color(box->shadow_color(), Color(0, 0, 0, 0.5f), "shadow");
  EXPECT_EQ(box->shadow_size(), 8);
  EXPECT_EQ(box->shadow_offset(), Vec2(0, 4));
}

TEST_F(UiKitTest, LabelOutlinesShadowsAndHeadings) {
  struct Case {
    std::unique_ptr<engine::Label> made;
    double outline;
    Color outline_color;
  };
  const Color ink = UiKit::INK.with_alpha(0.47f);
  // A plain array lets each element be built in place. A std::vector with this initialiser list
  // would have to copy the cases, which the unique_ptr member forbids. The first two rows pin the
  // threshold: the outline grows from 1 to 2 at size 28. The title row is the exception, with
  // outline 1 although its size is 44.
  Case cases[] = {
      {UiKit::label("a", 27), 1, ink},
      {UiKit::label("a", 28), 2, ink},
      {UiKit::label("a", 44), 2, ink},
      {UiKit::title("a"), 1, Color(0, 0, 0, 0.5f)},
      {UiKit::display("a"), 2, ink},
  };
  // Taken by reference because a case owns its label and can't be copied.
  for (Case& c : cases) {
    EXPECT_EQ(c.made->theme_constant("outline_size"), c.outline) << c.made->font_size();
    expect_color(c.made->theme_color("font_outline_color"), c.outline_color, "outline");
    expect_color(c.made->theme_color("font_shadow_color"), Color(0, 0, 0, 0.55f), "shadow");
    EXPECT_EQ(c.made->theme_constant("shadow_offset_x"), 1);
    EXPECT_EQ(c.made->v_align(), engine::VAlign::center);
  }

  const auto wrapped = UiKit::label("слово", 20, UiKit::RED, engine::HAlign::right, true);
  EXPECT_TRUE(wrapped->autowraps());
  EXPECT_EQ(wrapped->h_align(), engine::HAlign::right);
  EXPECT_EQ(wrapped->font_size(), 20);
  expect_color(wrapped->font_color(), UiKit::RED, "colour");

  // Upper-casing has to work on Cyrillic text, which a conversion limited to ASCII would leave
  // unchanged.
  EXPECT_EQ(UiKit::title("Бой начался")->text(), "БОЙ НАЧАЛСЯ");
  EXPECT_EQ(UiKit::title("x")->font_size(), 44);
  const auto caption = UiKit::caption("Золото");
  EXPECT_EQ(caption->text(), "ЗОЛОТО");
  EXPECT_EQ(caption->font_size(), 16);
  expect_color(caption->font_color(), UiKit::MUTED, "caption");

  const auto heading = UiKit::display("Турнир");
  EXPECT_EQ(heading->text(), "Турнир") << "headings keep their case";
  EXPECT_EQ(heading->font_size(), 32);
  expect_color(heading->font_color(), UiKit::GOLD_2, "heading");
  ASSERT_NE(heading->theme_named_font("font"), nullptr);
  // Two separate headings must answer the same font object, so the font is not created anew for
  // each label.
  EXPECT_EQ(heading->theme_named_font("font"), UiKit::display("b")->theme_named_font("font")) << "one shared font";
  EXPECT_EQ(UiKit::label("x")->theme_named_font("font"), nullptr) << "body text uses the default font";

  const auto rich = UiKit::rich("[b]Сила[/b]", 20, UiKit::BLUE);
  EXPECT_EQ(rich->theme_font_size(), 20);
  expect_color(rich->theme_color("default_color"), UiKit::BLUE, "rich");
}

TEST_F(UiKitTest, ButtonStatesFollowTheAccent) {
  const Color gold = UiKit::GOLD;
  // With only a text given, the accent is gold, the minimum height 48 and the font size 17. The
  // accent drives the fill and border of the hover and pressed boxes; the disabled box ignores it.
  auto* open = put(UiKit::button("Открыть"));
  EXPECT_EQ(open->custom_minimum_size(), Vec2(0, 48));
  EXPECT_EQ(open->theme_font_size(), 17);
  EXPECT_EQ(open->cursor_shape(), engine::CursorShape::pointing_hand);
  expect_box(open->theme_style_box("normal"), {UiKit::PANEL_2, UiKit::darkened(gold, 0.35), 1, 10, 12}, "normal");
  expect_box(open->theme_style_box("hover"), {UiKit::darkened(gold, 0.72), gold, 1, 10, 12}, "hover");
  expect_box(open->theme_style_box("pressed"), {UiKit::darkened(gold, 0.18), gold, 1, 10, 12}, "pressed");
  expect_box(open->theme_style_box("disabled"), {UiKit::BG.with_alpha(0.66f), UiKit::LINE, 1, 10, 12}, "disabled");
  expect_box(open->theme_style_box("focus"), {Color::transparent(), UiKit::GOLD_2, 3, 9, 0}, "focus");
  expect_color(open->theme_color("font_color"), UiKit::TEXT, "text");
  expect_color(open->theme_color("font_hover_color"), UiKit::GOLD_2, "hover text");
  expect_color(open->theme_color("font_pressed_color"), UiKit::INK, "pressed text");
  expect_color(open->theme_color("font_disabled_color"), UiKit::DIM, "disabled text");

  // The last argument selects the filled form: the accent itself becomes the normal fill, hover
  // lightens it, and the text is INK in both states instead of TEXT and GOLD_2.
  auto* filled = put(UiKit::button("Да", UiKit::GREEN, 60, 20, true));
  expect_box(filled->theme_style_box("normal"), {UiKit::GREEN, UiKit::GREEN, 1, 10, 12}, "filled normal");
  expect_box(filled->theme_style_box("hover"), {UiKit::lightened(UiKit::GREEN, 0.12), UiKit::GREEN, 1, 10, 12},
             "filled hover");
  expect_color(filled->theme_color("font_color"), UiKit::INK, "filled text");
  expect_color(filled->theme_color("font_hover_color"), UiKit::INK, "filled hover text");

  auto* quiet = put(UiKit::quiet_button("Назад"));
  const Color muted = UiKit::MUTED;
  EXPECT_EQ(quiet->custom_minimum_size(), Vec2(0, 38));
  EXPECT_EQ(quiet->theme_font_size(), 14);
  expect_box(quiet->theme_style_box("normal"), {UiKit::PANEL_2.with_alpha(0.82f), muted.with_alpha(0.31f), 1, 9, 8},
             "quiet normal");
  expect_box(quiet->theme_style_box("hover"), {UiKit::PANEL_3, muted, 1, 9, 8}, "quiet hover");
  // Only the normal and hover boxes take the quiet radius 9 and padding 8. The pressed box has the
  // ordinary button's 10 and 12, with the muted colour as its accent.
  expect_box(quiet->theme_style_box("pressed"), {UiKit::darkened(muted, 0.18), muted, 1, 10, 12}, "quiet pressed");
}

// The kit connects its click sound while the button is being made, so it comes before any handler
// a caller can add. Both write to one log, which turns the order into something to compare.
TEST_F(UiKitTest, EveryKitButtonClicksBeforeTheCallersHandlers) {
  auto* audio = add<FakeAudioService>();
  auto log = audio->log;
  std::vector<std::unique_ptr<Button>> made;
  made.push_back(UiKit::button("А"));
  made.push_back(UiKit::quiet_button("Б"));
  for (auto& each : made) {
    Button* button = put(std::move(each));
    button->set_position(Vec2(100, 100));
    button->set_size(Vec2(200, 60));
    engine::testing::SignalSpy spy(button->pressed);
    button->pressed.connect([log] { log->push_back("handler"); });
    // Emptied just before the click, so the comparison below sees only what this click caused and
    // not entries from the previous button.
    log->clear();
    EXPECT_EQ(driver.click(*button), "");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(*log, (std::vector<std::string>{"click", "handler"}));
    // Freeing is deferred until a frame runs. Without the step the first button would still lie at
    // the same position as the second and could take its click.
    button->queue_free();
    driver.step();
  }
}

TEST_F(UiKitTest, SmallPiecesAndProgressBars) {
  const auto badge = UiKit::badge("Новое", UiKit::BLUE);
  expect_box(badge->panel_box(), {UiKit::BLUE.with_alpha(0.1f), UiKit::BLUE.with_alpha(0.42f), 1, 6, 6}, "badge");
  ASSERT_EQ(badge->child_count(), 1);
  const auto* text = dynamic_cast<engine::Label*>(badge->child(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "НОВОЕ");
  EXPECT_EQ(text->font_size(), 11);
  // A badge switches off the outline that other labels carry; a plain label of size 27 has an
  // outline of 1.
  EXPECT_EQ(text->theme_constant("outline_size"), 0);
  EXPECT_EQ(text->h_align(), engine::HAlign::center);

  const auto rule = UiKit::rule();
  EXPECT_EQ(rule->custom_minimum_size(), Vec2(0, 1));
  EXPECT_EQ(rule->mouse_filter(), Control::MouseFilter::ignore);

  struct Case {
    double value, max_value;
    int height;
    double ratio;
    double radius;
  };
  // The ratio is clamped at both ends: 15 of 10 gives 1, −2 of 10 gives 0, and a maximum of 0
  // gives 0 instead of a division by zero. The radius is half the height in whole pixels but at
  // least 2: height 12 gives 6, 5 gives 2, and 3 would give 1 but is raised to 2.
  for (const Case c : {Case{5, 10, 12, 0.5, 6}, Case{15, 10, 12, 1.0, 6}, Case{3, 0, 3, 0.0, 2},
                       Case{-2, 10, 5, 0.0, 2}, Case{1, 4, 30, 0.25, 15}}) {
    const auto bar = UiKit::progress(c.value, c.max_value, c.height);
    EXPECT_NEAR(bar->ratio(), c.ratio, 1e-9) << c.value << " of " << c.max_value;
    EXPECT_EQ(bar->custom_minimum_size().y, c.height);
    EXPECT_EQ(bar->mouse_filter(), Control::MouseFilter::ignore);
    const Color track(0, 0, 0, 0.36f);
    expect_box(bar->theme_style_box("background"), {track, Color::transparent(), 0, c.radius, 0}, "track");
    expect_box(bar->theme_style_box("fill"), {UiKit::GREEN, Color::transparent(), 0, c.radius, 0}, "fill");
  }
}

TEST_F(UiKitTest, ContainersSpacersAndMargins) {
  EXPECT_TRUE(UiKit::vbox()->is_vertical());
  EXPECT_EQ(UiKit::vbox()->separation(), 8);
  EXPECT_FALSE(UiKit::hbox(3)->is_vertical());
  EXPECT_EQ(UiKit::hbox(3)->separation(), 3);

  const auto framed = UiKit::margin(UiKit::label("x"), 5);
  EXPECT_EQ(framed->child_count(), 1);
  EXPECT_EQ(framed->theme_constant("margin_left"), 5);
  EXPECT_EQ(framed->theme_constant("margin_top"), 0);
  // A null child is accepted and yields an empty container, ready to be filled later.
  EXPECT_EQ(UiKit::margin(nullptr, 1, 2, 3, 4)->child_count(), 0);
  const auto full = UiKit::full_margin(nullptr, 7);
  for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"}) {
    EXPECT_EQ(full->theme_constant(side), 7) << side;
  }
  EXPECT_EQ(UiKit::hsep_spacer()->h_size_flags(), engine::SizeFlags::expand_fill);
  EXPECT_EQ(UiKit::vsep_spacer()->v_size_flags(), engine::SizeFlags::expand_fill);
  EXPECT_EQ(UiKit::fixed_spacer()->custom_minimum_size(), Vec2(8, 0));
  EXPECT_EQ(UiKit::fixed_spacer(20, 4)->custom_minimum_size(), Vec2(20, 4));
}

TEST_F(UiKitTest, ClearChildrenEmptiesAtOnceAndFreesAfterTheFrame) {
  auto* page = put(UiKit::vbox());
  for (int i = 0; i < 3; ++i) page->add_child(UiKit::label("строка"));
  // Counted after the three labels are in place, so it is the baseline for both checks below.
  const int64_t before = engine::Node::live_count();
  UiKit::clear_children(*page);
  EXPECT_EQ(page->child_count(), 0) << "refillable in the same step";
  EXPECT_EQ(engine::Node::live_count(), before) << "the old children live until the frame is over";
  page->add_child(UiKit::label("новая"));
  driver.step();
  // The three old labels are gone and the one new label has been added. The child added between
  // the clearing and the frame must survive the deferred freeing.
  EXPECT_EQ(engine::Node::live_count(), before - 3 + 1);
  EXPECT_EQ(page->child_count(), 1);

  auto* frame = put(UiKit::panel());
  UiKit::trim(*frame);
  frame->add_child(UiKit::label("старое"));
  // The frame holds an ornament and a label at this point. Clearing spares the ornament, so a
  // refilled panel needs no second trim.
  UiKit::clear_children(*frame);
  ASSERT_EQ(frame->child_count(), 1) << "the ornaments stay with the frame";
  EXPECT_NE(dynamic_cast<EdgeOrnament*>(frame->child(0)), nullptr);
}

// ---- ornaments

struct Recorded {
  // The tests keep pointers to commands in the list, so the whole record has to stay alive while
  // they read it.
  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  DrawCommand::List list;
};

// Calls the painter directly, without a tree or a panel. Only what is drawn between begin_record
// and end_record lands in the list, and no other control adds commands to the counts.
std::unique_ptr<Recorded> record_corners(Vec2 size, Color accent) {
  auto out = std::make_unique<Recorded>();
  out->canvas.begin_record(out->list);
  UiKit::_corners(out->canvas, size, accent);
  out->canvas.end_record();
  return out;
}

TEST(UiKitCorners, BracketsAppearFromTheMinimumSizeAndEdgeCentresOnLargeFrames) {
  struct Case {
    Vec2 size;
    size_t polylines, polygons, lines, circles;
  };
  // Falling short in one dimension is enough to draw nothing: 239 × 400 is too narrow and 400 ×
  // 104 too low. From there each corner has two polylines and one polygon, hence 8 and 4. At 390 ×
  // 180 the top and bottom centres appear, each adding one polygon, two lines and three circles; a
  // width of 389 is still too small.
  for (const Case c : {Case{{239, 400}, 0, 0, 0, 0}, Case{{400, 104}, 0, 0, 0, 0}, Case{{300, 150}, 8, 4, 0, 0},
                       Case{{389, 400}, 8, 4, 0, 0}, Case{{390, 180}, 8, 6, 4, 6}}) {
    const auto drawn = record_corners(c.size, UiKit::GOLD);
    EXPECT_EQ(drawn->list.of_kind(DrawKind::polyline).size(), c.polylines) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(drawn->list.of_kind(DrawKind::polygon).size(), c.polygons) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(drawn->list.of_kind(DrawKind::line).size(), c.lines) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(drawn->list.of_kind(DrawKind::circle).size(), c.circles) << c.size.x << "x" << c.size.y;
  }
}

TEST(UiKitCorners, CornersAreMirrorImagesInTheAccent) {
  const Color accent = UiKit::BLUE;
  const auto drawn = record_corners(Vec2(300, 150), accent);
  const auto brackets = drawn->list.of_kind(DrawKind::polyline);
  ASSERT_EQ(brackets.size(), 8u);
  // The indices below rely on drawing order: each corner draws its outer bracket and then its
  // inner one, so index 4 is the outer bracket of the third corner, the bottom right.
  const auto outer_top_left = drawn->list.points(*brackets[0]);
  EXPECT_EQ(std::vector<Vec2>(outer_top_left.begin(), outer_top_left.end()),
            (std::vector<Vec2>{{9, 39}, {9, 19}, {19, 9}, {52, 9}}));
  expect_color(brackets[0]->color, accent.with_alpha(0.72f), "outer bracket");
  EXPECT_FLOAT_EQ(brackets[0]->width, 1.6f);
  EXPECT_TRUE(brackets[0]->antialiased);
  const auto inner_top_left = drawn->list.points(*brackets[1]);
  EXPECT_EQ(inner_top_left[0], Vec2(14, 33));
  expect_color(brackets[1]->color, accent.with_alpha(0.35f), "inner bracket");
  // Each point is the top-left one subtracted from the size 300 × 150: (9, 39) becomes (291, 111)
  // and (52, 9) becomes (248, 141).
  const auto outer_bottom_right = drawn->list.points(*brackets[4]);
  EXPECT_EQ(std::vector<Vec2>(outer_bottom_right.begin(), outer_bottom_right.end()),
            (std::vector<Vec2>{{291, 111}, {291, 131}, {281, 141}, {248, 141}}));

  const auto large = record_corners(Vec2(390, 180), accent);
  const auto dots = large->list.of_kind(DrawKind::circle);
  ASSERT_EQ(dots.size(), 6u);
  // The frame's middle is 390 / 2 = 195, and the side dots sit 68 away from it. The top edge takes
  // the first three circles, with the centre pip third; the last circle is the bottom pip at 180 −
  // 9 = 171.
  EXPECT_EQ(dots[0]->center, Vec2(195 - 68, 9));
  EXPECT_DOUBLE_EQ(dots[0]->radius, 1.8);
  EXPECT_EQ(dots[2]->center, Vec2(195, 9));
  expect_color(dots[2]->color, Color::hex(0x162438ff), "pip");
  EXPECT_EQ(dots[5]->center, Vec2(195, 171));
}

TEST_F(UiKitTest, TrimPaintsOnceBetweenTheBoxAndTheChildrenAndFollowsTheSize) {
  // Switched on before the first frame is stepped, so the drawing of the frames below is kept for
  // drawn().
  record_drawing();
  auto* frame = put(UiKit::panel());
  frame->add_child(UiKit::label("содержимое"));
  frame->set_size(Vec2(300, 150));
  UiKit::trim(*frame, UiKit::BLUE);
  // A second trim must do nothing: no second ornament is added and the blue accent is not
  // replaced. The meta key marks a frame that has been trimmed.
  UiKit::trim(*frame, UiKit::RED);
  EXPECT_TRUE(frame->has_meta("velkor_edge"));
  ASSERT_EQ(frame->child_count(), 2);
  auto* edge = dynamic_cast<EdgeOrnament*>(frame->child(0));
  // The label was added before the trim, so finding the ornament at index 0 shows that it is
  // inserted in front of existing children, not appended.
  ASSERT_NE(edge, nullptr) << "the ornaments paint before the other children";
  expect_color(edge->accent(), UiKit::BLUE, "the first accent stays");

  driver.step();
  EXPECT_EQ(drawn(*edge).of_kind(DrawKind::polyline).size(), 8u);
  EXPECT_EQ(drawn(*edge).of_kind(DrawKind::circle).size(), 0u);
  // The new size crosses the limit for the edge centres, so the six circles can only come from a
  // repaint at 400 × 200 and not from the earlier drawing at 300 × 150.
  frame->set_size(Vec2(400, 200));
  driver.step();
  EXPECT_EQ(drawn(*edge).of_kind(DrawKind::circle).size(), 6u) << "repainted at the new size";
  auto* label = dynamic_cast<engine::Label*>(frame->child(1));
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->size().x, 0) << "the container still lays out its content";
}

TEST_F(UiKitTest, GlassPanelsTrimFromPaddingTwenty) {
  const auto plain = UiKit::glass_panel();
  // Without arguments the padding is 16, below the 20 from which a glass panel trims itself.
  EXPECT_FALSE(plain->has_meta("velkor_edge"));
  const Color border = UiKit::GOLD.with_alpha(0.57f);
  expect_box(plain->panel_box(), {Color::hex(0x0d1a2af9), border, 1, 14, 16}, "glass");
  const auto* box = dynamic_cast<const FlatBox*>(&plain->panel_box());
  ASSERT_NE(box, nullptr);
  expect_color(box->shadow_color(), Color(0, 0, 0, 0.4f), "shadow");
  EXPECT_EQ(box->shadow_size(), 10);

  for (const int pad : {20, 32}) {
    const auto framed = UiKit::glass_panel(UiKit::BLUE, pad);
    EXPECT_TRUE(framed->has_meta("velkor_edge")) << pad;
    const auto* edge = dynamic_cast<EdgeOrnament*>(framed->child(0));
    ASSERT_NE(edge, nullptr);
    // The last argument of mixed is the share of the second colour, so the ornament is 30% of the
    // panel's accent and 70% gold.
    expect_color(edge->accent(), UiKit::mixed(UiKit::BLUE, UiKit::GOLD, 0.7), "ornament accent");
  }
}

}  // namespace
}  // namespace velkor
