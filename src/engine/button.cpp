/*
 * Turns mouse and key input into a hold, reports it through button_down and button_up, and carries
 * out the press in act(), on the way down or on release according to the action mode. The hold,
 * hover, toggle and disabled flags also select the style box and font colour for drawing. Signal
 * handlers may free the button, so code that goes on after an emit first checks a lifetime watch
 * taken before it.
 */
#include "engine/button.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/button_group.h"
#include "engine/canvas.h"
#include "engine/font.h"
#include "engine/scene_tree.h"
#include "engine/text_layout.h"

namespace velkor::engine {

namespace {

constexpr std::string_view BUTTON_TYPES[] = {"Button"};

// Both lists are indexed by the numeric value of DrawState, so their order must follow that enum.
constexpr std::string_view BOX_NAMES[] = {"normal", "hover", "pressed", "hover_pressed", "disabled"};
constexpr std::string_view COLOR_NAMES[] = {"font_color", "font_hover_color", "font_pressed_color",
                                            "font_hover_pressed_color", "font_disabled_color"};

}  // namespace

Button::Button(std::string text, std::string name) : Control(std::move(name)), _text(std::move(text)) {
  set_focus_mode(FocusMode::all);
}

Button::~Button() {
  // The group lists its buttons as plain pointers, so one that goes away has to take itself off
  // the list.
  if (_group) _group->leave(*this);
}

std::span<const std::string_view> Button::theme_types() const {
  return BUTTON_TYPES;
}

void Button::set_text(std::string text) {
  if (_text == text) return;
  _text = std::move(text);
  request_redraw();
  update_minimum_size();
}

void Button::set_text_align(HAlign align) {
  _align = align;
  request_redraw();
}

void Button::set_clip_text(bool on) {
  if (_clip_text == on) return;
  _clip_text = on;
  request_redraw();
  // Clipped text adds nothing to the minimum width, so switching this changes the size.
  update_minimum_size();
}

void Button::set_toggle_mode(bool on) {
  _toggle_mode = on;
  // The pressed state is dropped silently: toggled is not emitted.
  if (!on) _pressed = false;
  request_redraw();
}

void Button::set_pressed(bool pressed) {
  if (!_toggle_mode || _pressed == pressed) return;
  _pressed = pressed;
  request_redraw();
  const Trackable::Watch life = watch();
  // The new state is already stored when the others are released, and toggled comes last, once the
  // group has been dealt with.
  if (pressed && _group) _group->release_others(*this);
  if (!life.expired()) toggled.emit(pressed);
}

void Button::set_pressed_no_signal(bool pressed) {
  if (!_toggle_mode || _pressed == pressed) return;
  _pressed = pressed;
  request_redraw();
  if (pressed && _group) {
    for (Button* other : _group->buttons()) {
      // Passing false skips the group branch in the other button, so the recursion goes one level
      // deep.
      if (other != this) other->set_pressed_no_signal(false);
    }
  }
}

void Button::set_button_group(std::shared_ptr<ButtonGroup> group) {
  if (_group == group) return;
  if (_group) _group->leave(*this);
  _group = std::move(group);
  if (!_group) return;
  // A group needs buttons that can stay pressed. Leaving the group later does not switch toggle
  // mode off again.
  _toggle_mode = true;
  _group->join(*this);
}

void Button::set_disabled(bool disabled) {
  if (_disabled == disabled) return;
  // Set before the hold is ended, so handlers of button_up already see the button disabled.
  _disabled = disabled;
  if (disabled) {
    const Trackable::Watch life = watch();
    let_go(false);  // button_up may free this button
    if (life.expired()) return;
    release_focus();
    if (life.expired()) return;
  }
  request_redraw();
}

// ---- state

Button::DrawState Button::draw_state() const {
  if (_disabled) return DrawState::disabled;
  // A pointer hold counts as down only while the pointer is over the button, so dragging off shows
  // it released; a key hold does not depend on hover.
  const bool down = (_held_by_pointer && is_hovered()) || _held_by_key || (_toggle_mode && _pressed);
  if (down) return is_hovered() ? DrawState::hover_pressed : DrawState::pressed;
  return is_hovered() ? DrawState::hover : DrawState::normal;
}

const StyleBox& Button::box_for(DrawState state) const {
  // Themes without a box for this state fall back to the pressed look.
  if (state == DrawState::hover_pressed && !has_theme_style_box("hover_pressed"))
    return theme_style_box("pressed");
  return theme_style_box(BOX_NAMES[static_cast<size_t>(state)]);
}

const StyleBox& Button::current_style_box() const {
  return box_for(draw_state());
}

Color Button::current_font_color() const {
  const DrawState state = draw_state();
  // The focus colour replaces only the normal one; hover, pressed and disabled keep theirs.
  if (state == DrawState::normal && has_focus()) return theme_color("font_focus_color");
  return theme_color(COLOR_NAMES[static_cast<size_t>(state)]);
}

std::vector<std::string_view> Button::text_lines() const {
  std::vector<std::string_view> lines;
  // The returned views point into _text and are valid only until it changes. A trailing line break
  // yields an empty last line, and an empty text yields one empty line.
  std::string_view rest = _text;
  for (std::size_t cut = rest.find('\n'); cut != std::string_view::npos; cut = rest.find('\n')) {
    lines.push_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
  }
  lines.push_back(rest);
  return lines;
}

double Button::text_width() const {
  const std::shared_ptr<const Font> font = theme_font();
  if (!font || _text.empty()) return 0.0;
  double widest = 0.0;
  for (const std::string_view line : text_lines()) widest = std::max(widest, font->width(line, theme_font_size()));
  return widest;
}

Vec2 Button::content_minimum_size() const {
  const std::shared_ptr<const Font> font = theme_font();
  // The normal box is used whatever the state, so hovering or pressing does not change the minimum
  // size.
  const Vec2 box = theme_style_box("normal").minimum_size();
  if (!font) return box;
  const int lines = static_cast<int>(text_lines().size());
  const double height = TextLayout::content_height(*font, theme_font_size(), lines);
  // Rounded up so the text is not short of room: a width of 40.2 asks for 41. An empty text still
  // reserves one line of height.
  return box + Vec2(_clip_text ? 0.0 : std::ceil(text_width()), height);
}

// ---- input

void Button::act() {
  const Trackable::Watch life = watch();
  // In a group that does not allow unpressing, the pressed button stays pressed when clicked
  // again, yet `pressed` is still emitted below.
  const bool toggles = _toggle_mode && !(_group && _pressed && !_group->allows_unpress());
  if (toggles) set_pressed(!_pressed);
  if (life.expired()) return;
  on_action();
  if (life.expired()) return;
  pressed.emit();
  if (life.expired() || !_group) return;
  // The local copy keeps the group alive until its own signal has finished.
  const std::shared_ptr<ButtonGroup> group = _group;  // a handler may drop it
  group->pressed.emit(this);
}

void Button::let_go(bool act_now) {
  const bool was_held = is_held();
  // Both flags are cleared before button_up is emitted, so a handler that leads back here finds no
  // hold and does not emit it twice.
  _held_by_pointer = false;
  _held_by_key = false;
  if (!was_held) return;
  request_redraw();
  const Trackable::Watch life = watch();
  button_up.emit();
  // _disabled is read after the signal because a button_up handler may have just set it.
  if (!life.expired() && act_now && _action_mode == ActionMode::release && !_disabled) act();
}

void Button::on_gui_input(InputEvent& event) {
  if (event.is_mouse_button() && event.button == MouseButton::left) {
    // Accepted even when disabled, so a click on a disabled button counts as handled.
    event.accept();
    if (event.pressed) {
      if (_disabled || _held_by_pointer) return;
      _held_by_pointer = true;
      request_redraw();
      const Trackable::Watch life = watch();
      button_down.emit();
      if (!life.expired() && _action_mode == ActionMode::press) act();
    } else if (_held_by_pointer) {
      // Letting go away from the button ends the hold without a press.
      let_go(is_hovered());
    }
    return;
  }
  // The key bindings come from the tree, so outside one keys are ignored.
  if (!event.is_key() || !tree()) return;
  const InputActions& actions = tree()->actions();
  if (actions.is_pressed(event, InputActions::ACCEPT)) {
    event.accept();
    if (_disabled || _held_by_key) return;
    _held_by_key = true;
    request_redraw();
    const Trackable::Watch life = watch();
    button_down.emit();
    if (!life.expired() && _action_mode == ActionMode::press) act();
  } else if (_held_by_key && (actions.is_released(event, InputActions::ACCEPT) ||
                              actions.is_pressed(event, InputActions::ACCEPT, true))) {
    event.accept();  // the release acts; repeats of the held key do nothing
    if (!event.pressed) let_go(true);
  }
}

void Button::on_pointer_cancelled() {
  // Only the pointer's hold ends, and without a press; a key hold goes on, which is why let_go()
  // is not used.
  if (!_held_by_pointer) return;
  _held_by_pointer = false;
  request_redraw();
  button_up.emit();
}

void Button::on_focus_exited() {
  // The hold ends with button_up but no press. let_go() clears a pointer hold along with it, while
  // a pointer hold alone survives the loss of focus.
  if (_held_by_key) let_go(false);
}

void Button::on_visibility_changed() {
  Control::on_visibility_changed();
  // A hidden button must not stay held, and being hidden does not count as a press.
  if (!is_visible_in_tree()) let_go(false);
}

void Button::on_exit_tree() {
  Control::on_exit_tree();
  // Cleared without emitting button_up, unlike the other ways a hold ends.
  _held_by_pointer = false;
  _held_by_key = false;
}

// ---- drawing

void Button::draw_frame(Canvas& canvas, Rect2 content_area) {
  const StyleBox& box = current_style_box();
  box.draw(canvas, local_rect());
  const std::shared_ptr<const Font> font = theme_font();
  if (font && !_text.empty() && content_area.has_area()) {
    const int size = theme_font_size();
    const FontMetrics m = font->metrics(size);
    Canvas::TextStyle style;
    style.align = _align;
    style.width = content_area.size.x;
    style.outline_size = static_cast<int>(theme_constant("outline_size"));
    style.outline_color = theme_color("font_outline_color");
    // Lines (split at line breaks) stacked as one block, centred in the content.
    const std::vector<std::string_view> lines = text_lines();
    const double block = TextLayout::content_height(*font, size, static_cast<int>(lines.size()));
    // With a top of 10, a height of 40, a block of 20 and an ascent of 15, the first baseline is
    // 10 + 10 + 15 = 35. A block taller than the area starts above its top.
    double baseline = content_area.top() + std::floor((content_area.size.y - block) / 2.0) + m.ascent;
    if (_clip_text) canvas.push_clip(content_area);
    for (const std::string_view line : lines) {
      canvas.draw_text(font, Vec2(content_area.left(), baseline), line, size, current_font_color(), style);
      baseline += m.line_skip;
    }
    if (_clip_text) canvas.pop_clip();
  }
  // Drawn last, so the focus box lies over the frame and the text.
  if (has_focus()) theme_style_box("focus").draw(canvas, local_rect());
}

void Button::draw(Canvas& canvas) {
  // The content area follows the current state's box, so the text can shift between states whose
  // margins differ.
  draw_frame(canvas, current_style_box().content_rect(local_rect()));
}

}  // namespace velkor::engine
