#pragma once

#include <span>
#include <string>

#include "core/signal.h"
#include "engine/control.h"
#include "engine/draw_command.h"

namespace velkor::engine {

// A single line of editable text. Taking the focus starts text input (and
// the on-screen keyboard on phones, through the display); losing it stops
// both. Keys: Backspace, Delete, Left, Right, Home, End (Shift selects),
// Ctrl or Cmd + A, C, X, V by key position (so they work on any layout),
// Enter submits, the phone's back key ends the editing. Typed text replaces
// the selection; control characters are dropped and the length is capped in
// code points. A press outside ends the editing.
//
// Theme items (type "TextField"): boxes "normal", "focus" (drawn over) and
// "read_only"; colours "font_color", "font_placeholder_color",
// "font_uneditable_color", "caret_color", "selection_color",
// "clear_button_color"; constant "caret_width"; font "font", size
// "font_size".
class TextField : public Control {
 public:
  static constexpr std::string_view CLEAR_GLYPH = "\u2715";

  explicit TextField(std::string name = {});
  std::string_view class_name() const override { return "TextField"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;
  std::string displayed_text() const override { return text(); }

  std::string text() const;
  // Sets the text (capped to the maximum length) without text_changed; the
  // caret goes to the end.
  void set_text(std::string_view text);
  const std::string& placeholder() const { return _placeholder; }
  void set_placeholder(std::string text);
  // 0: no limit.
  int max_length() const { return _max_length; }
  void set_max_length(int code_points);
  bool is_editable() const { return _editable; }
  void set_editable(bool editable);
  bool has_clear_button() const { return _clear_button; }
  void set_clear_button(bool on);
  HAlign alignment() const { return _align; }
  void set_alignment(HAlign align);
  bool selects_all_on_focus() const { return _select_all_on_focus; }
  void set_select_all_on_focus(bool on) { _select_all_on_focus = on; }

  // Caret and selection, in code points.
  int caret() const { return _caret; }
  void set_caret(int index);
  bool has_selection() const { return _anchor != _caret; }
  int selection_start() const { return std::min(_anchor, _caret); }
  int selection_end() const { return std::max(_anchor, _caret); }
  std::string selected_text() const;
  void select(int from, int to);
  void select_all() { select(0, static_cast<int>(_chars.size())); }
  void deselect() { _anchor = _caret; }

  // ---- geometry (local coordinates)
  // The clear button's square at the right end of the content (empty when
  // not shown).
  Rect2 clear_button_rect() const;
  // The caret index nearest to local x.
  int index_at(double x) const;

  Signal<std::string> text_changed;
  Signal<std::string> text_submitted;

 protected:
  Vec2 content_minimum_size() const override;
  void on_gui_input(InputEvent& event) override;
  void on_focus_entered() override;
  void on_focus_exited() override;
  bool releases_focus_on_outside_press() const override { return true; }
  void on_resized() override { keep_caret_visible(); }
  std::optional<CursorShape> cursor_shape_at(Vec2 local) const override;

 private:
  bool handle_key(const InputEvent& event);
  // Replaces the selection with `text` (filtered and capped); answers
  // whether the text changed.
  bool insert(std::u32string_view text);
  bool erase_selection();
  void changed();
  void move_caret(int to, bool extend);
  // The x of caret index `i` in local coordinates (scroll and alignment in).
  double caret_x(int i) const;
  double prefix_width(int i) const;
  Rect2 text_area() const;
  void keep_caret_visible();

  std::u32string _chars;
  std::string _placeholder;
  int _max_length = 0;
  int _caret = 0;
  int _anchor = 0;
  double _scroll = 0.0;  // text pixels hidden left of the area
  HAlign _align = HAlign::left;
  bool _editable = true;
  bool _clear_button = false;
  bool _select_all_on_focus = false;
  bool _drag_selecting = false;
  bool _focused_by_press = false;
};

}  // namespace velkor::engine
