/*
 * Stores theme items by type and name, builds the engine's built-in look, and holds the state that
 * themes share: a revision counter, the project theme and two fallback fonts. The setters here
 * each end in edited(), which moves the counter on, so code that keeps looked-up items can compare
 * revision() with the number it saw before. The built-in theme and the fallback fonts are made or
 * fetched when first asked for.
 */
#include "engine/theme.h"

#include "engine/empty_box.h"
#include "engine/engine_defaults.h"
#include "engine/flat_box.h"
#include "engine/font_library.h"

namespace velkor::engine {

namespace {

// Part of the process-wide theme state below: edits of any theme move it on.
uint64_t& revision_slot() {
  // Starts at 1, so a cache that begins with 0 is out of date from the outset.
  static uint64_t revision = 1;
  return revision;
}

// One counter serves all themes, so an edit to one also makes values looked up in another count as
// old. It tells that something changed, not what.
void edited() {
  ++revision_slot();
}

// Null until set_project_default() fills it. As a static inside a function it is built on first
// use, whatever the initialisation order between source files.
std::shared_ptr<Theme>& project_slot() {
  static std::shared_ptr<Theme> theme;
  return theme;
}

std::shared_ptr<const Font>& fallback_slot() {
  static std::shared_ptr<const Font> font;
  return font;
}

std::shared_ptr<const Font>& fallback_bold_slot() {
  static std::shared_ptr<const Font> font;
  return font;
}

// Each call makes a new box, so entries do not share one. margin_x goes to left and right,
// margin_y to top and bottom: flat(base, 8, 4) keeps 8 at the sides and 4 above and below.
std::shared_ptr<FlatBox> flat(Color fill, double margin_x, double margin_y, double radius = 3.0) {
  auto box = std::make_shared<FlatBox>(fill);
  box->set_corner_radius_all(radius);
  box->set_content_margins(margin_x, margin_y, margin_x, margin_y);
  return box;
}

std::shared_ptr<FlatBox> frame(Color border, double width, double radius = 3.0) {
  auto box = std::make_shared<FlatBox>(Color::transparent());
  // The centre stays undrawn, so a focus frame can lie over another box and leave it visible.
  box->set_draw_center(false);
  box->set_border_width_all(width);
  box->set_border_color(border);
  box->set_corner_radius_all(radius);
  // Set to 0 outright, so the border's width asks no room from the content.
  box->set_content_margin_all(0.0);
  return box;
}

// The engine's own plain look: dark grey boxes and light text, enough for
// every widget to be seen and used before a game theme is set.
Theme build_engine_theme() {
  Theme t;
  t.set_default_font_size(EngineDefaults::FONT_SIZE);
  const Color text(0.88f, 0.88f, 0.88f);
  const Color text_hover(0.96f, 0.96f, 0.96f);
  const Color text_disabled(0.88f, 0.88f, 0.88f, 0.45f);
  const Color base(0.2f, 0.22f, 0.26f);
  const Color hover(0.26f, 0.28f, 0.33f);
  const Color pressed(0.14f, 0.15f, 0.18f);
  const Color panel(0.13f, 0.14f, 0.17f);
  const Color accent(0.44f, 0.62f, 0.9f);

  for (std::string_view type : {"Label", "RichLabel", "TooltipLabel"}) {
    t.set_color(type, "font_color", text);
    t.set_color(type, "font_shadow_color", Color::transparent());
    t.set_color(type, "font_outline_color", Color::black());
    t.set_constant(type, "shadow_offset_x", 1.0);
    t.set_constant(type, "shadow_offset_y", 1.0);
  }
  t.set_color("RichLabel", "default_color", text);

  for (std::string_view type : {"Button", "DropDown", "CheckBox"}) {
    t.set_color(type, "font_color", text);
    t.set_color(type, "font_hover_color", text_hover);
    t.set_color(type, "font_pressed_color", Color::white());
    t.set_color(type, "font_hover_pressed_color", Color::white());
    t.set_color(type, "font_focus_color", text);
    t.set_color(type, "font_disabled_color", text_disabled);
    t.set_color(type, "font_outline_color", Color::black());
    t.set_constant(type, "h_separation", EngineDefaults::BUTTON_ICON_SEPARATION);
  }
  for (std::string_view type : {"Button", "DropDown"}) {
    t.set_style_box(type, "normal", flat(base, 8, 4));
    t.set_style_box(type, "hover", flat(hover, 8, 4));
    t.set_style_box(type, "pressed", flat(pressed, 8, 4));
    t.set_style_box(type, "hover_pressed", flat(pressed, 8, 4));
    t.set_style_box(type, "disabled", flat(base.with_alpha(0.5f), 8, 4));
    t.set_style_box(type, "focus", frame(accent, 2));
  }
  for (std::string_view state : {"normal", "hover", "pressed", "hover_pressed", "disabled"}) {
    t.set_style_box("CheckBox", state, std::make_shared<EmptyBox>(2.0));
  }
  t.set_style_box("CheckBox", "focus", frame(accent, 1));
  t.set_style_box("CheckBox", "unchecked", frame(text, 2));
  t.set_style_box("CheckBox", "checked", flat(accent, 0, 0));
  t.set_color("CheckBox", "check_color", Color::white());
  t.set_constant("CheckBox", "check_size", EngineDefaults::CHECK_SIZE);

  // The third 0 is the radius; left out, it would be 3 and round the panel's corners.
  t.set_style_box("Panel", "panel", flat(panel, 0, 0, 0));
  t.set_style_box("PanelContainer", "panel", flat(panel, 0, 0, 0));
  t.set_style_box("TooltipPanel", "panel", flat(Color(0.07f, 0.08f, 0.1f, 0.95f), 8, 6));
  t.set_style_box("DropDownPopup", "panel", flat(panel, 2, 2));

  t.set_constant("BoxContainer", "separation", EngineDefaults::BOX_SEPARATION);
  t.set_constant("GridContainer", "h_separation", EngineDefaults::GRID_SEPARATION);
  t.set_constant("GridContainer", "v_separation", EngineDefaults::GRID_SEPARATION);
  t.set_constant("FlowContainer", "h_separation", EngineDefaults::FLOW_SEPARATION);
  t.set_constant("FlowContainer", "v_separation", EngineDefaults::FLOW_SEPARATION);

  t.set_style_box("ScrollContainer", "scroll", flat(panel, 0, 0, 4));
  t.set_style_box("ScrollContainer", "grabber", flat(base, 0, 0, 4));
  t.set_style_box("ScrollContainer", "grabber_highlight", flat(hover, 0, 0, 4));
  t.set_style_box("ScrollContainer", "grabber_pressed", flat(accent, 0, 0, 4));
  t.set_constant("ScrollContainer", "scroll_bar_width", EngineDefaults::SCROLL_BAR_WIDTH);

  t.set_style_box("Slider", "slider", flat(pressed, 0, 0, 3));
  t.set_style_box("Slider", "grabber_area", flat(accent, 0, 0, 3));
  // Half the grabber size as radius turns a square of that size into a circle. Dividing by 2.0
  // keeps the half of an odd size: 15 gives 7.5, not 7.
  t.set_style_box("Slider", "grabber", flat(text, 0, 0, EngineDefaults::SLIDER_GRABBER_SIZE / 2.0));
  t.set_style_box("Slider", "grabber_highlight",
                  flat(Color::white(), 0, 0, EngineDefaults::SLIDER_GRABBER_SIZE / 2.0));
  t.set_constant("Slider", "track_height", EngineDefaults::SLIDER_TRACK_HEIGHT);
  t.set_constant("Slider", "grabber_size", EngineDefaults::SLIDER_GRABBER_SIZE);

  t.set_style_box("ProgressBar", "background", flat(pressed, 0, 0, 3));
  t.set_style_box("ProgressBar", "fill", flat(accent, 0, 0, 3));

  t.set_style_box("TextField", "normal", flat(pressed, 8, 4));
  t.set_style_box("TextField", "focus", frame(accent, 1));
  t.set_style_box("TextField", "read_only", flat(pressed.with_alpha(0.6f), 8, 4));
  t.set_color("TextField", "font_color", text);
  t.set_color("TextField", "font_placeholder_color", text.with_alpha(0.5f));
  t.set_color("TextField", "font_uneditable_color", text_disabled);
  t.set_color("TextField", "caret_color", Color::white());
  t.set_color("TextField", "selection_color", accent.with_alpha(0.45f));
  t.set_color("TextField", "clear_button_color", text);
  t.set_constant("TextField", "caret_width", EngineDefaults::TEXT_CARET_WIDTH);
  return t;
}

}  // namespace

// Creates the type's entry when it is missing, which suits the setters; items() is the lookup that
// adds nothing. Searching first means the key string is built only for a new type.
Theme::Items& Theme::items_for(std::string_view type) {
  auto it = _types.find(type);
  if (it == _types.end()) it = _types.emplace(std::string(type), Items{}).first;
  return it->second;
}

// Null means the type has no entry at all, so test the result before use; a type with an entry may
// still lack the item sought.
const Theme::Items* Theme::items(std::string_view type) const {
  const auto it = _types.find(type);
  return it == _types.end() ? nullptr : &it->second;
}

// A second call with the same name replaces the value. The counter moves on even when the new
// value equals the old one.
void Theme::set_color(std::string_view type, std::string_view name, Color color) {
  items_for(type).colors.insert_or_assign(std::string(name), color);
  edited();
}

void Theme::set_constant(std::string_view type, std::string_view name, double value) {
  items_for(type).constants.insert_or_assign(std::string(name), value);
  edited();
}

void Theme::set_font_size(std::string_view type, std::string_view name, int size) {
  items_for(type).font_sizes.insert_or_assign(std::string(name), size);
  edited();
}

void Theme::set_font(std::string_view type, std::string_view name, std::shared_ptr<const Font> font) {
  items_for(type).fonts.insert_or_assign(std::string(name), std::move(font));
  edited();
}

// The theme keeps the pointer it is given, not a copy of the box, so a caller that holds on to it
// still reaches the same box.
void Theme::set_style_box(std::string_view type, std::string_view name, std::shared_ptr<StyleBox> box) {
  items_for(type).style_boxes.insert_or_assign(std::string(name), std::move(box));
  edited();
}

const std::shared_ptr<Theme>& Theme::project_default() {
  return project_slot();
}

void Theme::set_default_font(std::shared_ptr<const Font> font) {
  _default_font = std::move(font);
  edited();
}

void Theme::set_default_font_size(int size) {
  // Zero and below are all stored as 0, so a negative size never gets in.
  _default_font_size = size > 0 ? size : 0;
  edited();
}

uint64_t Theme::revision() {
  return revision_slot();
}

void Theme::set_project_default(std::shared_ptr<Theme> theme) {
  project_slot() = std::move(theme);
  edited();
}

// Built once, on the first call. Building runs the setters above, so that call moves revision()
// on: a number read before it no longer matches afterwards.
const Theme& Theme::engine_default() {
  static const Theme theme = build_engine_theme();
  return theme;
}

const std::shared_ptr<const Font>& Theme::fallback_font() {
  // Bound to the slot itself, so the assignment below fills it for later calls. Filling it does
  // not run edited(), and the reference returned also follows a later set_fallback_font().
  std::shared_ptr<const Font>& font = fallback_slot();
  if (!font) font = FontLibrary::shared().body();  // the bundled body face
  return font;
}

// Null empties the slot, so the next fallback_font() fetches the bundled face again. The bold
// fallback has a slot of its own and stays as it is.
void Theme::set_fallback_font(std::shared_ptr<const Font> font) {
  fallback_slot() = std::move(font);
  edited();
}

const std::shared_ptr<const Font>& Theme::fallback_bold_font() {
  std::shared_ptr<const Font>& font = fallback_bold_slot();
  if (!font) font = FontLibrary::shared().body(700.0);
  return font;
}

void Theme::set_fallback_bold_font(std::shared_ptr<const Font> font) {
  fallback_bold_slot() = std::move(font);
  edited();
}

}  // namespace velkor::engine
