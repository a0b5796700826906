/*
 * Tells taps from drags by noting where the left press landed and whether the pointer strayed too
 * far before the release. The handlers made by bind and face feed events to track, then consult
 * the notes it left on the widget before running the action.
 */
#include "kit/shop_touch.h"

#include <algorithm>
#include <optional>

#include "base/features.h"
#include "base/user_args.h"
#include "core/value.h"

namespace velkor {

using engine::InputEvent;
using engine::MouseButton;
using engine::Vec2;

namespace {

bool holds(const std::vector<std::string>& args, std::string_view arg) {
  return std::find(args.begin(), args.end(), arg) != args.end();
}

// Empty when the widget holds no two-element start, as before its first press or after face has
// used the start up.
std::optional<Vec2> stored_start(const engine::Node& widget) {
  const Value start = widget.get_meta(ShopTouch::TAP_START);
  if (!start.is_array() || start.size() != 2) return std::nullopt;
  return Vec2(as_real(start[0], 0.0), as_real(start[1], 0.0));
}

bool is_left_button(const InputEvent& event) {
  return event.kind == InputEvent::Kind::mouse_button && event.button == MouseButton::left;
}

}  // namespace

bool ShopTouch::active_for(bool android_build, bool editor_build, const std::vector<std::string>& args) {
  return android_build || holds(args, "--touch-match") || (editor_build && holds(args, "--touch-preview"));
}

bool ShopTouch::active() { return active_for(Features::has("android"), Features::has("editor"), UserArgs::all()); }

void ShopTouch::track(engine::Control& widget, const InputEvent& event) {
  // A new press replaces the old start and clears the cancel mark, so an earlier drag cannot block
  // this tap.
  if (is_left_button(event) && event.pressed) {
    widget.set_meta(TAP_START, Value::array({event.local_position.x, event.local_position.y}));
    widget.set_meta(TAP_CANCEL, false);
    return;
  }
  if (event.kind != InputEvent::Kind::mouse_motion || (event.button_mask & engine::MOUSE_MASK_LEFT) == 0) return;
  const auto start = stored_start(widget);
  // The limit itself still counts as a tap: from (10, 10) to (34, 20) is exactly 26 px, while (35,
  // 20) cancels. Moving back does not undo it.
  if (start && event.local_position.distance_to(*start) > SLOP) widget.set_meta(TAP_CANCEL, true);
}

bool ShopTouch::tap_cancelled(const engine::Node& widget) { return as_bool(widget.get_meta(TAP_CANCEL), false); }

void ShopTouch::bind(engine::Button& button, std::function<void()> action) {
  if (!active()) {
    button.pressed.connect(button, std::move(action));
    return;
  }
  engine::Button* target = &button;
  // Acting on release lets the motion events arrive first, so the cancel mark is settled when
  // pressed fires.
  button.set_action_mode(engine::Button::ActionMode::release);
  button.gui_input.connect(button, [target](InputEvent& event) { track(*target, event); });
  button.pressed.connect(button, [target, action = std::move(action)] {
    if (!tap_cancelled(*target) && !target->is_disabled()) action();
  });
}

void ShopTouch::face(engine::Control& panel, std::function<void()> action) {
  engine::Control* target = &panel;
  panel.gui_input.connect(panel, [target, action = std::move(action)](InputEvent& event) {
    track(*target, event);
    if (!is_left_button(event)) return;
    event.accept();
    if (event.pressed) return;
    const auto start = stored_start(*target);
    if (!start) return;
    // The start is used up before the action runs, so a second release without a new press does
    // nothing.
    target->remove_meta(TAP_START);
    const Vec2 at = event.local_position;
    if (!tap_cancelled(*target) && at.distance_to(*start) <= SLOP && target->local_rect().has_point(at)) action();
  });
}

}  // namespace velkor
