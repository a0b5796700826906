#pragma once

#include <span>
#include <string>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor::engine {

// A vertical view onto a taller child: the child is as wide as the view
// (less the bar while the bar shows) and as tall as its minimum, clipped to
// the view. The wheel scrolls by EngineDefaults::SCROLL_STEP per notch; the
// themed bar (track "scroll", grabber "grabber", "grabber_highlight" and
// "grabber_pressed", width "scroll_bar_width") drags and pages; a finger
// that travels more than EngineDefaults::TOUCH_SCROLL_DEADZONE drags the
// content, and the press it began on is cancelled. Keyboard focus moving to
// a control inside scrolls it into view.
class ScrollContainer : public Control {
 public:
  explicit ScrollContainer(std::string name = {});
  std::string_view class_name() const override { return "ScrollContainer"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;

  double scroll() const { return _scroll; }
  // Clamped to 0..max_scroll().
  void set_scroll(double scroll);
  void scroll_to_top() { set_scroll(0.0); }
  double max_scroll() const;
  // Scrolls the least that shows `control` (a control inside) whole, or its
  // top when it is taller than the view.
  void ensure_control_visible(Control& control);
  bool follows_focus() const { return _follow_focus; }
  void set_follow_focus(bool follow) { _follow_focus = follow; }

  // The scrolled child: the first visible control child.
  Control* content() const;
  bool is_bar_visible() const;
  double bar_width() const { return theme_constant("scroll_bar_width"); }
  Rect2 bar_rect() const;
  Rect2 grabber_rect() const;
  bool is_dragging() const { return _drag != Drag::none; }

  Signal<double> scrolled;

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;
  void on_gui_input(InputEvent& event) override;
  void on_pointer_cancelled() override;
  void on_descendant_focused(Control& focused) override;
  void on_mouse_exited() override;

 public:
  // Watches fingers before the controls get them (the input pre-pass).
  void input(InputEvent& event) override;

 private:
  enum class Drag : uint8_t { none, grabber, finger };

  double content_height() const;
  void drag_to(Vec2 pointer);

  double _scroll = 0.0;
  bool _follow_focus = true;
  Drag _drag = Drag::none;
  Vec2 _drag_start;
  double _drag_start_scroll = 0.0;
  bool _finger_watch = false;
  bool _grabber_hovered = false;
};

}  // namespace velkor::engine
