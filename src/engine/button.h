#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "engine/control.h"
#include "engine/draw_command.h"
#include "engine/engine_defaults.h"

namespace velkor::engine {

class ButtonGroup;

// A pressable box with a text. It acts on the release of a left press that
// began on it, when the pointer is still over it (or on the press itself,
// in press mode), and on the accept action while it has the focus. A toggle
// button flips its pressed state on each action; in a group, at most one is
// pressed. Children (icons, labels) whose mouse filter is pass or ignore
// leave the pointer to the button.
//
// Theme items (type "Button"): boxes "normal", "hover", "pressed",
// "hover_pressed", "disabled" and "focus" (drawn over the state's box while
// focused); colours "font_color", "font_hover_color", "font_pressed_color",
// "font_hover_pressed_color", "font_focus_color", "font_disabled_color",
// "font_outline_color"; constant "outline_size"; font "font", size
// "font_size".
class Button : public Control {
 public:
  enum class ActionMode : uint8_t { release, press };
  enum class DrawState : uint8_t { normal, hover, pressed, hover_pressed, disabled };

  explicit Button(std::string text = {}, std::string name = {});
  ~Button() override;
  std::string_view class_name() const override { return "Button"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;
  std::string displayed_text() const override { return _text; }

  const std::string& text() const { return _text; }
  void set_text(std::string text);
  HAlign text_align() const { return _align; }
  void set_text_align(HAlign align);
  // The text is cut at the content rectangle and takes no width of its own.
  bool clips_text() const { return _clip_text; }
  void set_clip_text(bool on);
  // The text's lines, split at line breaks (one line without any): they are
  // drawn stacked, centred as one block.
  std::vector<std::string_view> text_lines() const;

  bool is_toggle_mode() const { return _toggle_mode; }
  void set_toggle_mode(bool on);
  bool is_pressed() const { return _pressed; }
  // Toggle buttons: sets the state, emitting toggled (and releasing the rest
  // of the group) when it changes.
  void set_pressed(bool pressed);
  void set_pressed_no_signal(bool pressed);
  const std::shared_ptr<ButtonGroup>& button_group() const { return _group; }
  // Joins a group (the button becomes a toggle button); null leaves it.
  void set_button_group(std::shared_ptr<ButtonGroup> group);

  ActionMode action_mode() const { return _action_mode; }
  void set_action_mode(ActionMode mode) { _action_mode = mode; }
  bool is_disabled() const override { return _disabled; }
  void set_disabled(bool disabled);
  // Held down by a press or the accept key right now.
  bool is_held() const { return _held_by_pointer || _held_by_key; }

  // ---- what is drawn now
  DrawState draw_state() const;
  const StyleBox& current_style_box() const;
  Color current_font_color() const;

  Signal<> pressed;      // the action
  Signal<bool> toggled;  // toggle buttons: the new state
  Signal<> button_down;  // held down
  Signal<> button_up;    // let go (also when the press was cancelled)

 protected:
  Vec2 content_minimum_size() const override;
  void on_gui_input(InputEvent& event) override;
  void on_pointer_cancelled() override;
  void on_focus_exited() override;
  void on_visibility_changed() override;
  void on_exit_tree() override;
  // The action; subclasses (drop-down) add to it.
  virtual void on_action() {}
  // Draws the state box, the text, and the focus box over them.
  void draw_frame(Canvas& canvas, Rect2 content_area);
  // The text's width at the current font (0 without a font): its widest line.
  double text_width() const;
  const StyleBox& box_for(DrawState state) const;

 private:
  void act();
  // Ends a hold; `act` when the release counts.
  void let_go(bool act_now);

  std::string _text;
  std::shared_ptr<ButtonGroup> _group;
  HAlign _align = HAlign::center;
  ActionMode _action_mode = EngineDefaults::BUTTON_ACTS_ON_RELEASE ? ActionMode::release : ActionMode::press;
  bool _clip_text = false;
  bool _toggle_mode = false;
  bool _pressed = false;
  bool _disabled = false;
  bool _held_by_pointer = false;
  bool _held_by_key = false;
};

}  // namespace velkor::engine
