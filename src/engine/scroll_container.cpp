/*
 * Shows a tall child through a shorter view and moves it by one offset, _scroll, which the wheel,
 * bar drags, finger drags and focus changes all set through set_scroll(). That call queues a
 * layout, and layout_children() then places the content at minus the offset. Bar geometry is
 * computed on demand from the content's minimum height and the view, so none of it is stored.
 * Touch presses are first seen in input(), which may turn a watched press into a finger drag and
 * capture the pointer; on_gui_input() then carries the drag on through drag_to().
 */
#include "engine/scroll_container.h"

#include <algorithm>

#include "engine/engine_defaults.h"
#include "engine/gui_router.h"

namespace velkor::engine {

namespace {
// Static storage, because theme_types() hands out a span over it.
constexpr std::string_view SCROLL_TYPES[] = {"ScrollContainer"};
}  // namespace

ScrollContainer::ScrollContainer(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MouseFilter::pass);
  set_clip_children(true);
  // Joins the tree's input pre-pass, which is what calls input(); finger drags start there.
  set_process_input(true);
}

std::span<const std::string_view> ScrollContainer::theme_types() const {
  return SCROLL_TYPES;
}

Control* ScrollContainer::content() const {
  const std::vector<Control*> children = layout_children_list();
  return children.empty() ? nullptr : children.front();
}

// Never less than the view, so max_scroll() is zero for content that fits.
double ScrollContainer::content_height() const {
  const Control* c = content();
  return c ? std::max(c->minimum_size().y, size().y) : size().y;
}

double ScrollContainer::max_scroll() const {
  return std::max(0.0, content_height() - size().y);
}

bool ScrollContainer::is_bar_visible() const {
  const Control* c = content();
  return c && c->minimum_size().y > size().y;
}

Rect2 ScrollContainer::bar_rect() const {
  if (!is_bar_visible()) return {};
  const double width = bar_width();
  return Rect2(size().x - width, 0.0, width, size().y);
}

// The length is the visible share of the content, but at least the bar's width so it stays
// grabbable. With a view of 200, content of 800 and a bar 10 wide, it is 50 long and has 150 to
// travel; scroll 300 of 600 puts it at 75.
Rect2 ScrollContainer::grabber_rect() const {
  const Rect2 bar = bar_rect();
  if (!bar.has_area()) return {};
  const double total = content_height();
  const double length = std::max(bar.size.x, bar.size.y * size().y / total);
  const double travel = bar.size.y - length;
  const double top = max_scroll() > 0.0 ? travel * _scroll / max_scroll() : 0.0;
  return Rect2(bar.position.x, bar.position.y + top, bar.size.x, length);
}

void ScrollContainer::set_scroll(double scroll) {
  scroll = std::clamp(scroll, 0.0, max_scroll());
  // Compared after clamping, so pushing against either end emits nothing and queues no layout.
  if (scroll == _scroll) return;
  _scroll = scroll;
  queue_layout();
  request_redraw();
  scrolled.emit(_scroll);
}

Vec2 ScrollContainer::content_minimum_size() const {
  const Control* c = content();
  if (!c) return {};
  // Only the width counts: the height scrolls.
  return {c->minimum_size().x + (is_bar_visible() ? bar_width() : 0.0), 0.0};
}

void ScrollContainer::layout_children() {
  // Content or view may have changed size since the last scroll: content shrinking from 800 to 500
  // in a view of 200 pulls 600 back to 300. Assigned directly, since set_scroll() would queue
  // another layout from within this one.
  _scroll = std::clamp(_scroll, 0.0, max_scroll());
  const double width = std::max(0.0, size().x - (is_bar_visible() ? bar_width() : 0.0));
  const double height = content_height();
  for (Control* c : layout_children_list()) fit_child_in_rect(*c, Rect2(0.0, -_scroll, width, height));
}

void ScrollContainer::ensure_control_visible(Control& control) {
  if (!is_ancestor_of(control)) return;
  // Positions may lag behind a scroll whose layout is still queued.
  ensure_layout();
  const Vec2 top = to_local(control.global_position());
  const double bottom = top.y + control.size().y;
  // A control taller than the view is aligned by its top. Otherwise the scroll moves just enough:
  // at scroll 100 in a view of 200, a control at 250 with height 40 ends at 290, giving 190.
  if (top.y < 0.0 || control.size().y > size().y) {
    set_scroll(_scroll + top.y);
  } else if (bottom > size().y) {
    set_scroll(_scroll + bottom - size().y);
  }
}

void ScrollContainer::on_descendant_focused(Control& focused) {
  if (_follow_focus) ensure_control_visible(focused);
}

void ScrollContainer::drag_to(Vec2 pointer) {
  if (_drag == Drag::finger) {
    // Content follows the finger, so moving down 30 from scroll 100 gives 70.
    set_scroll(_drag_start_scroll - (pointer.y - _drag_start.y));
    return;
  }
  const Rect2 bar = bar_rect();
  const double travel = bar.size.y - grabber_rect().size.y;
  // Guards the division below, and also covers a bar that vanished during the drag.
  if (travel <= 0.0) return;
  set_scroll(_drag_start_scroll + (pointer.y - _drag_start.y) * max_scroll() / travel);
}

void ScrollContainer::on_gui_input(InputEvent& event) {
  if (event.is_mouse_button() && event.pressed && is_wheel(event.button)) {
    const double before = _scroll;
    if (event.button == MouseButton::wheel_up) set_scroll(_scroll - EngineDefaults::SCROLL_STEP);
    if (event.button == MouseButton::wheel_down) set_scroll(_scroll + EngineDefaults::SCROLL_STEP);
    // At either end the wheel event stays unaccepted.
    if (_scroll != before) event.accept();
    return;
  }
  if (event.is_mouse_button() && event.button == MouseButton::left) {
    if (!event.pressed) {
      if (_drag != Drag::none) event.accept();
      _drag = Drag::none;
      request_redraw();
      return;
    }
    if (!bar_rect().has_point(event.local_position)) return;
    const Rect2 grabber = grabber_rect();
    if (grabber.has_point(event.local_position)) {
      _drag = Drag::grabber;
      // Kept in the event's global coordinates, the same ones drag_to() compares with.
      _drag_start = event.position;
      _drag_start_scroll = _scroll;
    } else {
      // A page towards the press.
      set_scroll(_scroll + (event.local_position.y < grabber.top() ? -size().y : size().y));
    }
    request_redraw();
    event.accept();
    return;
  }
  if (event.is_mouse_motion()) {
    if (_drag != Drag::none) {
      drag_to(event.position);
      event.accept();
      return;
    }
    const bool over = grabber_rect().has_point(event.local_position);
    if (over != _grabber_hovered) {
      _grabber_hovered = over;
      request_redraw();
    }
  }
}

void ScrollContainer::on_mouse_exited() {
  if (!_grabber_hovered) return;
  _grabber_hovered = false;
  request_redraw();
}

void ScrollContainer::on_pointer_cancelled() {
  _drag = Drag::none;
  _finger_watch = false;
}

// Runs before the GUI pass and accepts nothing, so a tap still reaches the control under the
// finger.
void ScrollContainer::input(InputEvent& event) {
  if (!event.from_touch || !is_visible_in_tree()) return;
  GuiRouter* gui = router();
  if (!gui) return;
  if (event.is_mouse_button() && event.button == MouseButton::left) {
    _finger_watch = false;
    if (!event.pressed || max_scroll() <= 0.0) return;
    // A control outside this box that lies over it takes the hit, and the press is not watched.
    Control* hit = gui->control_at(event.position);
    if (hit && (hit == this || is_ancestor_of(*hit))) {
      _finger_watch = true;
      _drag_start = event.position;
      _drag_start_scroll = _scroll;
    }
    return;
  }
  if (!event.is_mouse_motion() || !_finger_watch || _drag != Drag::none) return;
  // A scroll box inside this one that already drags keeps the finger.
  if (auto* other = dynamic_cast<ScrollContainer*>(gui->captured_control());
      other && other != this && other->is_dragging()) {
    _finger_watch = false;
    return;
  }
  // The start point stays at the press, so the first drag step includes the distance covered
  // within the dead zone.
  if (event.position.distance_to(_drag_start) <= EngineDefaults::TOUCH_SCROLL_DEADZONE) return;
  _finger_watch = false;
  _drag = Drag::finger;
  gui->take_capture(*this);
}

void ScrollContainer::draw(Canvas& canvas) {
  theme_style_box("panel").draw(canvas, local_rect());
  if (!is_bar_visible()) return;
  theme_style_box("scroll").draw(canvas, bar_rect());
  // A finger drag does not count as pressing the grabber.
  const char* state =
      _drag == Drag::grabber ? "grabber_pressed" : (_grabber_hovered ? "grabber_highlight" : "grabber");
  theme_style_box(state).draw(canvas, grabber_rect());
}

}  // namespace velkor::engine
