/*
 * Builds the game's widgets in one palette: theme, boxes, panels, text, buttons and spacers. Most
 * factories return a new widget by unique pointer, which the caller adds to a parent. Nearly every
 * box comes from style(), and the richer factories start from the plainer ones, as title() does
 * from label() and quiet_button() from button(). The theme and the heading font are made once and
 * shared. trim() and clear_children() work together: the first adds an ornament once, and the
 * second leaves it in place.
 */
#include "kit/ui_kit.h"

#include "catalog/game_database.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/unicode_case.h"
#include "engine/canvas.h"
#include "engine/empty_box.h"
#include "engine/font_library.h"
#include "engine/scene_tree.h"
#include "kit/audio_fx.h"
#include "kit/edge_ornament.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::Canvas;
using engine::Control;
using engine::FlatBox;
using engine::Label;
using engine::PanelContainer;
using engine::Vec2;

namespace {

using Color = engine::Color;

// The attached value that marks a trimmed frame.
constexpr std::string_view EDGE_KEY = "velkor_edge";
// The glass panel's fill: #0d1a2a at hex alpha f9.
constexpr Color GLASS_FILL = Color::hex(0x0d1a2af9);
constexpr Color TOOLTIP_FILL = Color::hex(0x101f35ff);
constexpr Color ORNAMENT_PIP = Color::hex(0x162438ff);
// Heading families, the first installed one wins; the bundled serif backs them.
constexpr std::array<std::string_view, 4> HEADING_FAMILIES = {"Constantia", "Georgia", "Times New Roman",
                                                              engine::FontLibrary::HEADING_FAMILY};
constexpr double HEADING_WEIGHT = 700.0;

// Narrows without clamping, so a factor outside 0..1 can push a channel out of range.
float channel(double value) { return static_cast<float>(value); }

// Resolved on the first call and kept for the rest of the run.
const std::shared_ptr<const engine::Font>& heading_font() {
  static const std::shared_ptr<const engine::Font> font = [] {
    std::vector<std::string> families(HEADING_FAMILIES.begin(), HEADING_FAMILIES.end());
    return std::shared_ptr<const engine::Font>(engine::FontLibrary::shared().font(families, HEADING_WEIGHT));
  }();
  return font;
}

// The four state boxes and the focus ring of a kit button.
struct ButtonLook {
  // Boxes are shared pointers, so a look can hand one box to several states of a button.
  std::shared_ptr<FlatBox> normal, hover, pressed, disabled, focus;
  Color font, font_hover, font_pressed, font_disabled;
};

// The ring a focused button wears: full light gold and 3 px, so that the
// keyboard's place reads on every fill.
std::shared_ptr<FlatBox> focus_ring() {
  auto ring = UiKit::style(Color::transparent(), UiKit::GOLD_2, 9, 3, 0);
  // With no centre, the ring cannot hide the fill of the button it surrounds.
  ring->set_draw_center(false);
  return ring;
}

// A filled button wears the accent as its fill under dark INK text. An unfilled one wears PANEL_2
// with a border at 65 % of the accent and turns its text gold on hover. Both share the pressed
// look, where the fill is the accent darkened by 0.18, so the pressed text is INK in either case.
ButtonLook button_look(Color accent, bool filled) {
  ButtonLook look;
  look.normal = UiKit::style(filled ? accent : UiKit::PANEL_2, filled ? accent : UiKit::darkened(accent, 0.35), 10,
                             1, 12);
  look.hover = UiKit::style(filled ? UiKit::lightened(accent, 0.12) : UiKit::darkened(accent, 0.72), accent, 10, 1,
                            12);
  look.pressed = UiKit::style(UiKit::darkened(accent, 0.18), accent, 10, 1, 12);
  // Takes nothing from the accent, so disabled buttons look alike whatever their colour.
  look.disabled = UiKit::style(UiKit::BG.with_alpha(0.66f), UiKit::LINE, 10, 1, 12);
  look.focus = focus_ring();
  look.font = filled ? UiKit::INK : UiKit::TEXT;
  look.font_hover = filled ? UiKit::INK : UiKit::GOLD_2;
  look.font_pressed = UiKit::INK;
  look.font_disabled = UiKit::DIM;
  return look;
}

// Sets the defaults by control type. The factories below set overrides on single widgets where
// they differ, so a change here does not reach a button made by button(), whose boxes and font
// colours are its own.
void fill_theme(engine::Theme& theme) {
  theme.set_default_font_size(18);

  theme.set_font_size("TooltipLabel", "font_size", 19);
  theme.set_color("TooltipLabel", "font_color", UiKit::TEXT);
  theme.set_style_box("TooltipPanel", "panel", UiKit::style(TOOLTIP_FILL, UiKit::darkened(UiKit::GOLD, 0.35), 10, 2, 14));

  theme.set_color("Label", "font_color", UiKit::TEXT);
  theme.set_font_size("Label", "font_size", 16);

  theme.set_color("Button", "font_color", UiKit::TEXT);
  theme.set_color("Button", "font_focus_color", UiKit::TEXT);
  theme.set_color("Button", "font_hover_color", UiKit::GOLD_2);
  theme.set_color("Button", "font_pressed_color", UiKit::INK);
  theme.set_color("Button", "font_hover_pressed_color", UiKit::INK);
  theme.set_color("Button", "font_disabled_color", UiKit::DIM);
  theme.set_style_box("Button", "focus", focus_ring());
  theme.set_style_box("Button", "normal", UiKit::style(UiKit::PANEL_2, UiKit::LINE, 10, 1, 10));
  theme.set_style_box("Button", "hover", UiKit::style(UiKit::PANEL_3, UiKit::darkened(UiKit::GOLD, 0.25), 10, 1, 10));
  // One box serves both pressed states, so changing it later changes both.
  const auto pressed = UiKit::style(UiKit::GOLD, UiKit::GOLD, 10, 1, 10);
  theme.set_style_box("Button", "pressed", pressed);
  theme.set_style_box("Button", "hover_pressed", pressed);
  // The palette's disabled fill, so the engine's own grey never shows.
  theme.set_style_box("Button", "disabled", UiKit::style(UiKit::BG.with_alpha(0.66f), UiKit::LINE, 10, 1, 10));

  theme.set_style_box("PanelContainer", "panel", UiKit::style(UiKit::PANEL, UiKit::LINE, 14, 1, 12));

  theme.set_color("RichLabel", "default_color", UiKit::TEXT);
  theme.set_font_size("RichLabel", "font_size", 16);

  theme.set_style_box("ScrollContainer", "scroll", UiKit::style(Color(0, 0, 0, 0.2f), Color::transparent(), 4, 0, 0));
  theme.set_style_box("ScrollContainer", "grabber",
                      UiKit::style(Color(1, 1, 1, 0.13f), Color::transparent(), 4, 0, 0));
  theme.set_style_box("ScrollContainer", "grabber_highlight",
                      UiKit::style(UiKit::darkened(UiKit::GOLD, 0.35), Color::transparent(), 4, 0, 0));
  theme.set_style_box("ScrollContainer", "grabber_pressed",
                      UiKit::style(UiKit::GOLD, Color::transparent(), 4, 0, 0));
}

// One corner's ornament: (across, along) offsets mirrored toward the centre.
void paint_corner(Canvas& canvas, Vec2 anchor, Vec2 toward, Color accent) {
  // Lets one set of offsets serve all four corners: with the anchor at (231, 9) and toward (-1,
  // 1), at(10, 0) gives (221, 9).
  const auto at = [&](double across, double along) {
    return Vec2(anchor.x + toward.x * across, anchor.y + toward.y * along);
  };
  // Comes 30 units along the side, cuts the corner diagonally between (0, 10) and (10, 0), then
  // runs 43 units along the top or bottom.
  const std::array<Vec2, 4> outer = {at(0, 30), at(0, 10), at(10, 0), at(43, 0)};
  canvas.draw_polyline(outer, accent.with_alpha(0.72f), 1.6, true);
  // A small diamond around (3, 3). Its side from (7, 3) to (3, 7) lies on the diagonal cut of the
  // outer line, so it fills the space the cut leaves.
  const std::array<Vec2, 4> pip = {at(3, -1), at(7, 3), at(3, 7), at(-1, 3)};
  canvas.draw_polygon(pip, accent, true);
  // A fainter line that echoes the outer one 5 units further in.
  const std::array<Vec2, 4> inner = {at(5, 24), at(5, 13), at(13, 5), at(27, 5)};
  canvas.draw_polyline(inner, accent.with_alpha(0.35f), 1.0, true);
}

// The centre ornament of the top or bottom edge, centred at `centre`.
void paint_edge_centre(Canvas& canvas, Vec2 centre, Color accent) {
  // On each side the line starts 11 units out, just clear of the diamond's half width of 9, and
  // ends at 62, before the dot at 68.
  for (const double side : {-1.0, 1.0}) {
    canvas.draw_line(Vec2(centre.x + side * 11, centre.y), Vec2(centre.x + side * 62, centre.y),
                     accent.with_alpha(0.51f), 1.2, true);
    canvas.draw_circle(Vec2(centre.x + side * 68, centre.y), 1.8, accent, true);
  }
  const std::array<Vec2, 4> diamond = {Vec2(centre.x - 9, centre.y), Vec2(centre.x, centre.y - 5),
                                       Vec2(centre.x + 9, centre.y), Vec2(centre.x, centre.y + 5)};
  canvas.draw_polygon(diamond, accent, true);
  canvas.draw_circle(centre, 2.4, ORNAMENT_PIP, true);
}

std::unique_ptr<Control> empty_widget(Vec2 minimum) {
  auto widget = std::make_unique<Control>();
  widget->set_custom_minimum_size(minimum);
  // Spacers let the mouse through, so an invisible one does not block what lies under it.
  widget->set_mouse_filter(Control::MouseFilter::ignore);
  return widget;
}

}  // namespace

// ---- colour arithmetic

engine::Color UiKit::darkened(Color color, double f) {
  // The factor is the share taken away: a channel of 0.8 darkened by 0.35 becomes 0.52. Alpha
  // stays as it was.
  const double keep = 1.0 - f;
  return Color(channel(color.r * keep), channel(color.g * keep), channel(color.b * keep), color.a);
}

engine::Color UiKit::lightened(Color color, double f) {
  // Moves each channel the given share of its way to 1: 0.4 lightened by 0.5 becomes 0.7. A
  // channel already at 1 stays there.
  const auto toward_one = [f](float c) { return channel(c + (1.0 - c) * f); };
  return Color(toward_one(color.r), toward_one(color.g), toward_one(color.b), color.a);
}

engine::Color UiKit::mixed(Color from, Color to, double t) { return from.lerp(to, t); }

engine::Color UiKit::school_tint(std::string_view school, Color fallback) {
  // The fallback is used when the database's text does not parse as a colour.
  return Color::from_html(GameDatabase::school_color(school)).value_or(fallback);
}

engine::Color UiKit::school_light_tint(std::string_view school, Color fallback) {
  return Color::from_html(GameDatabase::school_light(school)).value_or(fallback);
}

engine::Color UiKit::soft_color(Color color, double alpha) { return color.with_alpha(channel(alpha)); }

// ---- theme

const std::shared_ptr<engine::Theme>& UiKit::build_theme() {
  // Every caller gets the same theme object, so a change made through the pointer shows wherever
  // it is used.
  static const std::shared_ptr<engine::Theme> theme = [] {
    auto made = std::make_shared<engine::Theme>();
    fill_theme(*made);
    return made;
  }();
  return theme;
}

// ---- boxes

std::shared_ptr<FlatBox> UiKit::style(Color bg, Color border, int radius, int border_w, int pad) {
  // Each call makes a new box, so the caller may alter it, as with_shadow() and focus_ring() do,
  // without touching another widget.
  auto box = std::make_shared<FlatBox>(bg);
  box->set_border_color(border);
  box->set_border_width_all(border_w);
  box->set_corner_radius_all(radius);
  box->set_content_margin_all(pad);
  return box;
}

std::shared_ptr<FlatBox> UiKit::style_no_pad(Color bg, Color border, int radius, int border_w) {
  return style(bg, border, radius, border_w, 0);
}

std::shared_ptr<FlatBox> UiKit::with_shadow(std::shared_ptr<FlatBox> sb, Color color, int size) {
  // Changes the given box itself and returns the same pointer. A null box passes through, so calls
  // can be nested without a check.
  if (!sb) return sb;
  sb->set_shadow_color(color);
  sb->set_shadow_size(size);
  // The shadow falls 4 units downward, as if lit from above.
  sb->set_shadow_offset(Vec2(0, 4));
  return sb;
}

// ---- panels

std::unique_ptr<PanelContainer> UiKit::panel(Color bg, Color border, int radius, int pad) {
  auto made = std::make_unique<PanelContainer>();
  made->set_style_box_override("panel", style(bg, border, radius, 1, pad));
  return made;
}

std::unique_ptr<PanelContainer> UiKit::glass_panel(Color accent, int pad) {
  auto made = std::make_unique<PanelContainer>();
  // The border is the accent moved 30 % toward gold; the ornament below goes 70 %, so it looks
  // more golden than the border.
  auto box = style(GLASS_FILL, mixed(accent, GOLD, 0.3).with_alpha(0.57f), 14, 1, pad);
  made->set_style_box_override("panel", with_shadow(box, Color(0, 0, 0, 0.4f), 10));
  // The marks that _corners() draws stay in the outer 20 units of the frame, so from this pad on
  // the content starts past them.
  if (pad >= 20) trim(*made, mixed(accent, GOLD, 0.7));
  return made;
}

void UiKit::trim(Control& frame, Color accent) {
  // Makes a repeated call harmless: no second ornament is added, and the first accent stays even
  // if another is passed. The mark is not cleared elsewhere here, so an ornament removed by hand
  // would not come back through this method.
  if (frame.has_meta(EDGE_KEY)) return;
  frame.set_meta(EDGE_KEY, true);
  frame.add_child(std::make_unique<EdgeOrnament>(accent), 0);
  frame.request_redraw();
}

void UiKit::_corners(Canvas& canvas, Vec2 size, Color accent) {
  // Each corner takes 52 units across and 39 down, inset included. At the smallest size, 240 by
  // 105, opposite corners take 104 and 78 and so do not touch.
  if (size.x < 240 || size.y < 105) return;
  constexpr double INSET = 9.0;
  // The second vector points from the corner toward the middle of the frame and mirrors the
  // ornament to suit.
  paint_corner(canvas, Vec2(INSET, INSET), Vec2(1, 1), accent);
  paint_corner(canvas, Vec2(size.x - INSET, INSET), Vec2(-1, 1), accent);
  paint_corner(canvas, Vec2(size.x - INSET, size.y - INSET), Vec2(-1, -1), accent);
  paint_corner(canvas, Vec2(INSET, size.y - INSET), Vec2(1, -1), accent);
  // The centre piece is about 140 units wide. At a width of 390 it spans roughly 125 to 265, clear
  // of the corners, which end at 52 and begin again at 338.
  if (size.x >= 390 && size.y >= 180) {
    paint_edge_centre(canvas, Vec2(size.x / 2, INSET), accent);
    paint_edge_centre(canvas, Vec2(size.x / 2, size.y - INSET), accent);
  }
}

// ---- text

std::unique_ptr<Label> UiKit::label(std::string_view text_value, int size, Color color, HAlign align, bool wrap) {
  auto made = std::make_unique<Label>(std::string(text_value));
  made->set_h_align(align);
  made->set_v_align(engine::VAlign::center);
  made->set_font_size(size);
  made->set_font_color(color);
  made->set_shadow(Color(0, 0, 0, 0.55f), Vec2(1, 1));
  // Text of 28 and above gets a thicker outline: size 27 has 1, size 28 has 2. Callers that need
  // another outline replace it afterwards, as title() and badge() do.
  made->set_outline(size >= 28 ? 2 : 1, INK.with_alpha(0.47f));
  if (wrap) made->set_autowrap(true);
  return made;
}

std::unique_ptr<engine::RichLabel> UiKit::rich(std::string_view text_value, int size, Color color) {
  auto made = std::make_unique<engine::RichLabel>(std::string(text_value));
  made->set_default_font_size(size);
  made->set_default_color(color);
  return made;
}

std::unique_ptr<Label> UiKit::title(std::string_view text_value, int size, Color color, HAlign align) {
  auto made = label(UnicodeCase::upper(text_value), size, color, align);
  // Replaces the outline from label(), so a title keeps a width of 1 even at size 28 and above.
  made->set_outline(1, Color(0, 0, 0, 0.5f));
  return made;
}

std::unique_ptr<Label> UiKit::caption(std::string_view text_value, Color color) {
  return label(UnicodeCase::upper(text_value), 16, color, HAlign::left, false);
}

// Unlike title(), leaves the letters' case alone and takes its weight from the heading font.
std::unique_ptr<Label> UiKit::display(std::string_view text_value, int px, Color tint, HAlign align) {
  auto made = label(text_value, px, tint, align);
  made->set_font(heading_font());
  return made;
}

// ---- buttons

std::unique_ptr<Button> UiKit::button(std::string_view text_value, Color accent, int min_height, int font_size,
                                      bool filled) {
  auto made = std::make_unique<Button>(std::string(text_value));
  // Only the height has a floor here; a zero width sets none.
  made->set_custom_minimum_size(Vec2(0, min_height));
  made->set_cursor_shape(engine::CursorShape::pointing_hand);
  made->set_font_size_override("font_size", font_size);
  const ButtonLook look = button_look(accent, filled);
  made->set_style_box_override("normal", look.normal);
  made->set_style_box_override("hover", look.hover);
  made->set_style_box_override("pressed", look.pressed);
  // A button that is held down while the mouse is over it keeps the pressed look instead of going
  // back to the hover one.
  made->set_style_box_override("hover_pressed", look.pressed);
  made->set_style_box_override("disabled", look.disabled);
  made->set_style_box_override("focus", look.focus);
  made->set_color_override("font_color", look.font);
  // Focus leaves the text colour unchanged, so the ring alone marks it.
  made->set_color_override("font_focus_color", look.font);
  made->set_color_override("font_hover_color", look.font_hover);
  made->set_color_override("font_pressed_color", look.font_pressed);
  made->set_color_override("font_hover_pressed_color", look.font_pressed);
  made->set_color_override("font_disabled_color", look.font_disabled);
  // Connected first, so the click sounds before any handler the caller adds.
  made->pressed.connect(*made, [] { AudioFX::play_ui_click(); });
  return made;
}

std::unique_ptr<Button> UiKit::quiet_button(std::string_view text_value, Color accent, int min_height,
                                            int font_size) {
  // Starts as an unfilled button and then swaps two boxes. The pressed, disabled and focus boxes,
  // the font colours and the click sound stay as button() set them.
  auto made = button(text_value, accent, min_height, font_size, false);
  made->set_style_box_override("normal", style(PANEL_2.with_alpha(0.82f), accent.with_alpha(0.31f), 9, 1, 8));
  made->set_style_box_override("hover", style(PANEL_3, accent, 9, 1, 8));
  return made;
}

// ---- small pieces

std::unique_ptr<PanelContainer> UiKit::badge(std::string_view text_value, Color accent, int font_size) {
  auto made = std::make_unique<PanelContainer>();
  // Fill and border are the same accent at two strengths, so a single colour defines the whole
  // badge.
  made->set_style_box_override("panel", style(accent.with_alpha(0.1f), accent.with_alpha(0.42f), 6, 1, 6));
  auto text = label(UnicodeCase::upper(text_value), font_size, accent, HAlign::center);
  // Takes away the outline label() gave, which would weigh on small text over the pale fill.
  text->set_outline(0, Color::transparent());
  made->add_child(std::move(text));
  return made;
}

std::unique_ptr<engine::ColorRect> UiKit::rule(Color color, int height) {
  auto made = std::make_unique<engine::ColorRect>(color);
  made->set_custom_minimum_size(Vec2(0, height));
  made->set_mouse_filter(Control::MouseFilter::ignore);
  return made;
}

std::unique_ptr<engine::ProgressBar> UiKit::progress(double value, double max_value, int height, Color fill,
                                                     Color bg) {
  auto made = std::make_unique<engine::ProgressBar>();
  // The small floor keeps the range from being empty when the maximum is 0 or negative:
  // progress(5, 0) gets a range of 0 to 0.001 and a value of 0.
  made->set_range(0.0, std::max(0.001, max_value));
  // Clamped to 0..max_value; a range of 0 or less shows an empty bar.
  made->set_value(std::max(0.0, std::min(value, max_value)));
  made->set_custom_minimum_size(Vec2(0, height));
  made->set_mouse_filter(Control::MouseFilter::ignore);
  // Half the height rounds the ends fully, and the floor of 2 keeps very thin bars slightly
  // rounded. A height of 9 gives 4 by integer division, a height of 3 gives 2.
  const int radius = std::max(2, height / 2);
  made->set_style_box_override("background", style_no_pad(bg, Color::transparent(), radius, 0));
  made->set_style_box_override("fill", style_no_pad(fill, Color::transparent(), radius, 0));
  return made;
}

// ---- containers and spacers

std::unique_ptr<BoxContainer> UiKit::vbox(int separation) {
  auto made = std::make_unique<BoxContainer>(BoxContainer::Orientation::vertical);
  made->set_separation(separation);
  return made;
}

std::unique_ptr<BoxContainer> UiKit::hbox(int separation) {
  auto made = std::make_unique<BoxContainer>(BoxContainer::Orientation::horizontal);
  made->set_separation(separation);
  return made;
}

std::unique_ptr<engine::MarginContainer> UiKit::margin(std::unique_ptr<Control> child, int left, int top, int right,
                                                       int bottom) {
  auto made = std::make_unique<engine::MarginContainer>();
  made->set_margins(left, top, right, bottom);
  // A null child is allowed and gives an empty container with its margins set.
  if (child) made->add_child(std::move(child));
  return made;
}

std::unique_ptr<engine::MarginContainer> UiKit::full_margin(std::unique_ptr<Control> child, int amount) {
  return margin(std::move(child), amount, amount, amount, amount);
}

std::unique_ptr<Control> UiKit::hsep_spacer() {
  auto made = empty_widget(Vec2());
  // Takes the spare width of a row, which pushes the widgets after it to the far end;
  // vsep_spacer() does the same for height in a column.
  made->set_h_size_flags(engine::SizeFlags::expand_fill);
  return made;
}

std::unique_ptr<Control> UiKit::vsep_spacer() {
  auto made = empty_widget(Vec2());
  made->set_v_size_flags(engine::SizeFlags::expand_fill);
  return made;
}

std::unique_ptr<Control> UiKit::fixed_spacer(int width, int height) { return empty_widget(Vec2(width, height)); }

// Takes the children out at once but destroys them later, so the node can be refilled right after
// the call. Pointers to the removed children must not be kept, since they dangle once the deferred
// step has run.
void UiKit::clear_children(engine::Node& node) {
  // Shared so that the deferred lambda can own the children and still be copied, which a captured
  // vector of unique pointers would prevent.
  auto detached = std::make_shared<std::vector<std::unique_ptr<engine::Node>>>();
  // Runs backward because detaching a child shifts the ones after it: with three children the
  // indices 2, 1 and 0 each still point at the right one.
  for (int i = node.child_count() - 1; i >= 0; --i) {
    engine::Node* child = node.child(i);
    // A trimmed frame keeps its ornaments: they are part of the frame, not of its content.
    if (!child || dynamic_cast<EdgeOrnament*>(child)) continue;
    // Ownership moves into the list here, so the child stays alive after leaving its parent.
    if (auto taken = node.detach_child(*child)) detached->push_back(std::move(taken));
  }
  if (detached->empty()) return;
  // Freed after the current step: a handler of a child may be running now.
  if (engine::SceneTree* tree = node.tree()) {
    tree->call_deferred(tree->root(), [detached] { detached->clear(); });
  }
}

}  // namespace velkor
