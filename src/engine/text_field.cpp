/*
 * Edits one line of text held as code points, so caret, anchor and length limit are plain indices
 * and UTF-8 appears only where text enters or leaves. The selection is the span between anchor and
 * caret. Mouse, text and key events arrive in on_gui_input(), change the characters through
 * insert() or an erase, and finish in changed(), which scrolls, redraws and then signals. Drawing
 * and hit testing both go through caret_x(), so a click lands on the boundary the user sees.
 */
#include "engine/text_field.h"

#include <algorithm>
#include <cmath>

#include "core/utf8.h"
#include "engine/canvas.h"
#include "engine/font.h"
#include "engine/gui_router.h"
#include "engine/text_layout.h"

namespace velkor::engine {

namespace {

constexpr std::string_view TEXT_FIELD_TYPES[] = {"TextField"};

// Matches the C0 controls, DEL and the C1 controls. Line breaks and tabs are among them, so
// pasting "a", a newline and "b" inserts "ab".
bool is_control_character(char32_t c) {
  return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f);
}

}  // namespace

TextField::TextField(std::string name) : Control(std::move(name)) {
  set_focus_mode(FocusMode::all);
  set_cursor_shape(CursorShape::ibeam);
}

std::span<const std::string_view> TextField::theme_types() const {
  return TEXT_FIELD_TYPES;
}

// ---- text

std::string TextField::text() const {
  return Utf8::encode(_chars);
}

void TextField::set_text(std::string_view text) {
  std::u32string chars = Utf8::decode(text);
  // The cap is applied after decoding, so it cannot cut through a multi-byte sequence.
  if (_max_length > 0 && chars.size() > static_cast<size_t>(_max_length))
    chars.resize(static_cast<size_t>(_max_length));
  _chars = std::move(chars);
  _caret = _anchor = static_cast<int>(_chars.size());
  keep_caret_visible();
  request_redraw();
}

void TextField::set_placeholder(std::string text) {
  _placeholder = std::move(text);
  request_redraw();
}

void TextField::set_max_length(int code_points) {
  _max_length = std::max(0, code_points);
  // Going through set_text() also brings caret and anchor back into range: 8 characters under a
  // new limit of 5 keep the first 5, with the caret at 5 and no text_changed.
  if (_max_length > 0 && _chars.size() > static_cast<size_t>(_max_length)) set_text(text());
}

void TextField::set_editable(bool editable) {
  if (_editable == editable) return;
  _editable = editable;
  request_redraw();
  // Text input belongs to the focused field. An unfocused one just stores the flag, which
  // on_focus_entered() reads later.
  if (!has_focus()) return;
  Display* display = router() ? router()->display() : nullptr;
  if (!display) return;
  if (editable) {
    display->start_text_input(global_rect());
  } else {
    display->stop_text_input();
  }
}

void TextField::set_clear_button(bool on) {
  _clear_button = on;
  request_redraw();
}

void TextField::set_alignment(HAlign align) {
  _align = align;
  request_redraw();
}

std::string TextField::selected_text() const {
  return Utf8::encode(std::u32string_view(_chars).substr(
      static_cast<size_t>(selection_start()), static_cast<size_t>(selection_end() - selection_start())));
}

void TextField::set_caret(int index) {
  move_caret(index, false);
}

// The order of the arguments matters: `to` becomes the caret. select(5, 2) covers characters 2 to
// 5 with the caret at the left end, where a Shift+Left then extends it.
void TextField::select(int from, int to) {
  const int n = static_cast<int>(_chars.size());
  _anchor = std::clamp(from, 0, n);
  _caret = std::clamp(to, 0, n);
  keep_caret_visible();
  request_redraw();
}

void TextField::move_caret(int to, bool extend) {
  _caret = std::clamp(to, 0, static_cast<int>(_chars.size()));
  if (!extend) _anchor = _caret;
  keep_caret_visible();
  request_redraw();
}

// Leaves scrolling, redrawing and signalling to the caller, which must follow up with changed().
bool TextField::erase_selection() {
  if (!has_selection()) return false;
  const int start = selection_start();
  _chars.erase(static_cast<size_t>(start), static_cast<size_t>(selection_end() - start));
  _caret = _anchor = start;
  return true;
}

bool TextField::insert(std::u32string_view text) {
  std::u32string clean;
  for (char32_t c : text) {
    if (!is_control_character(c)) clean.push_back(c);
  }
  // Filtering comes first, so input made only of control characters leaves the selection alone.
  // Erasing comes before the room is measured, so the replaced characters make space: with a limit
  // of 5, a full field and 2 characters selected, inserting "abc" keeps "ab".
  const bool erased = !clean.empty() && erase_selection();
  if (_max_length > 0) {
    // The std::min keeps the unsigned subtraction from wrapping below zero.
    const size_t room =
        static_cast<size_t>(_max_length) - std::min(_chars.size(), static_cast<size_t>(_max_length));
    if (clean.size() > room) clean.resize(room);
  }
  if (clean.empty()) return erased;
  _chars.insert(static_cast<size_t>(_caret), clean);
  _caret += static_cast<int>(clean.size());
  _anchor = _caret;
  return true;
}

// The signal goes last, so a handler sees the finished state and may call set_text() without its
// result being overwritten here.
void TextField::changed() {
  keep_caret_visible();
  request_redraw();
  text_changed.emit(text());
}

// ---- geometry

Rect2 TextField::clear_button_rect() const {
  // The empty rectangle doubles as "not shown": draw(), text_area() and the press handling all
  // test it rather than the flag.
  if (!_clear_button || _chars.empty() || !_editable) return {};
  const Rect2 content = theme_style_box("normal").content_rect(local_rect());
  const double side = content.size.y;
  return Rect2(content.right() - side, content.top(), side, side);
}

Rect2 TextField::text_area() const {
  Rect2 area = theme_style_box("normal").content_rect(local_rect());
  const Rect2 clear = clear_button_rect();
  if (clear.has_area()) area.size.x = std::max(0.0, area.size.x - clear.size.x);
  return area;
}

double TextField::prefix_width(int i) const {
  const std::shared_ptr<const Font> font = theme_font();
  if (!font || i <= 0) return 0.0;
  return font->width(Utf8::encode(std::u32string_view(_chars).substr(0, static_cast<size_t>(i))),
                     theme_font_size());
}

// Alignment counts only while the text is narrower than the area: 60 wide in 101, centred, starts
// at floor(41 / 2) = 20. Longer text starts at the left edge and is moved by _scroll alone.
double TextField::caret_x(int i) const {
  const Rect2 area = text_area();
  const double total = prefix_width(static_cast<int>(_chars.size()));
  double offset = 0.0;
  if (total < area.size.x) {
    if (_align == HAlign::center) offset = std::floor((area.size.x - total) / 2.0);
    if (_align == HAlign::right) offset = area.size.x - total;
  }
  return area.left() + offset + prefix_width(i) - _scroll;
}

// Compares every caret position, so x beyond either end gives the first or last index. The strict
// comparison gives a tie to the lower index: with carets at 0, 10 and 20, x = 15 answers 1.
int TextField::index_at(double x) const {
  int best = 0;
  double best_distance = std::abs(caret_x(0) - x);
  for (int i = 1; i <= static_cast<int>(_chars.size()); ++i) {
    const double distance = std::abs(caret_x(i) - x);
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

// Scrolls no further than needed to show the caret. With an area of 100, text of 250 and the caret
// at 180, a scroll of 0 becomes 80.
void TextField::keep_caret_visible() {
  const double width = text_area().size.x;
  const double total = prefix_width(static_cast<int>(_chars.size()));
  if (total <= width) {
    _scroll = 0.0;
    return;
  }
  const double at = prefix_width(_caret);
  if (at - _scroll < 0.0) _scroll = at;
  if (at - _scroll > width) _scroll = at - width;
  // After a deletion the old scroll may exceed the text that is left, so this pulls the text back
  // to fill the area: shrinking from 250 to 200 in an area of 100 lowers the limit from 150 to
  // 100.
  _scroll = std::clamp(_scroll, 0.0, total - width);
}

Vec2 TextField::content_minimum_size() const {
  const Vec2 box = theme_style_box("normal").minimum_size();
  const std::shared_ptr<const Font> font = theme_font();
  if (!font) return box;
  const int size = theme_font_size();
  // Room for a few characters, and one line.
  return box + Vec2(2.0 * size, TextLayout::content_height(*font, size, 1));
}

std::optional<CursorShape> TextField::cursor_shape_at(Vec2 local) const {
  if (clear_button_rect().has_point(local)) return CursorShape::arrow;
  return Control::cursor_shape_at(local);
}

// ---- focus

void TextField::on_focus_entered() {
  if (_select_all_on_focus) select_all();
  // The router gives the focus to a pressed control before the press itself.
  _focused_by_press = router() && router()->captured_control() == this;
  request_redraw();
  Display* display = router() ? router()->display() : nullptr;
  if (display && _editable) display->start_text_input(global_rect());
}

void TextField::on_focus_exited() {
  // Ends a drag still in progress, so later motion cannot start selecting again in a field without
  // the focus.
  _drag_selecting = false;
  _focused_by_press = false;
  deselect();
  request_redraw();
  Display* display = router() ? router()->display() : nullptr;
  if (display) display->stop_text_input();
}

// ---- input

void TextField::on_gui_input(InputEvent& event) {
  if (event.is_mouse_button() && event.button == MouseButton::left) {
    event.accept();
    if (!event.pressed) {
      _drag_selecting = false;
      return;
    }
    // Tested before the double-click and caret cases, so a press on the button never selects or
    // moves the caret.
    if (clear_button_rect().has_point(event.local_position)) {
      _chars.clear();
      _caret = _anchor = 0;
      changed();
      return;
    }
    if (event.double_click) {
      select_all();
      return;
    }
    // The press that gave the focus keeps the select-all of focusing.
    const bool keep_selection = _focused_by_press && _select_all_on_focus;
    _focused_by_press = false;
    // No drag starts on this press, so moving with the button held leaves everything selected.
    if (keep_selection) return;
    move_caret(index_at(event.local_position.x), false);
    _drag_selecting = true;
    return;
  }
  if (event.is_mouse_motion()) {
    if (_drag_selecting) {
      // The anchor stays where the press put it, so the selection grows or shrinks as the pointer
      // moves.
      move_caret(index_at(event.local_position.x), true);
      event.accept();
    }
    return;
  }
  if (event.is_text()) {
    event.accept();
    if (_editable && insert(Utf8::decode(event.text))) changed();
    return;
  }
  if (event.is_key() && handle_key(event)) event.accept();
}

// Answers whether the field claims the key. A key that types is claimed without inserting
// anything, since its character comes in as a text event.
bool TextField::handle_key(const InputEvent& event) {
  const KeyModifiers& mods = event.modifiers;
  const bool typing_key = event.code_point != 0 && !mods.ctrl && !mods.meta && !mods.alt;
  if (!event.pressed) return typing_key;  // the releases of keys that type
  const int n = static_cast<int>(_chars.size());
  if (mods.ctrl || mods.meta) {
    Display* display = router() ? router()->display() : nullptr;
    // These four count as handled even when there is nothing to do. Other chords fall through to
    // the plain keys, so Ctrl+Left moves by one character.
    switch (event.physical) {
      case Key::a:
        select_all();
        return true;
      case Key::c:
        if (display && has_selection()) display->set_clipboard_text(selected_text());
        return true;
      case Key::x:
        if (display && has_selection() && _editable) {
          // Copied first, because erasing collapses the selection that selected_text() reads.
          display->set_clipboard_text(selected_text());
          erase_selection();
          changed();
        }
        return true;
      case Key::v:
        if (display && _editable && display->has_clipboard() &&
            insert(Utf8::decode(display->clipboard_text()))) {
          changed();
        }
        return true;
      default:
        break;
    }
  }
  switch (event.keycode) {
    case Key::backspace:
    case Key::delete_: {
      if (!_editable) return true;
      // A selection is all that either key removes. Otherwise, with the caret at 3 of 5, Backspace
      // removes index 2 and Delete index 3. At the ends `at` falls outside the text, and nothing
      // changes or signals.
      if (!erase_selection()) {
        const int at = event.keycode == Key::backspace ? _caret - 1 : _caret;
        if (at < 0 || at >= n) return true;
        _chars.erase(static_cast<size_t>(at), 1);
        _caret = _anchor = at;
      }
      changed();
      return true;
    }
    case Key::left:
      // Without Shift, an arrow collapses a selection to its edge on that side: from 2 to 5, Left
      // gives 2 and Right gives 5. move_caret() clamps the steps past either end.
      move_caret(has_selection() && !mods.shift ? selection_start() : _caret - 1, mods.shift);
      return true;
    case Key::right:
      move_caret(has_selection() && !mods.shift ? selection_end() : _caret + 1, mods.shift);
      return true;
    case Key::home:
      move_caret(0, mods.shift);
      return true;
    case Key::end:
      move_caret(n, mods.shift);
      return true;
    case Key::enter:
    case Key::kp_enter:
      text_submitted.emit(text());
      return true;
    case Key::back:
      release_focus();
      return true;
    default:
      return typing_key;
  }
}

// ---- drawing

void TextField::draw(Canvas& canvas) {
  theme_style_box(_editable ? "normal" : "read_only").draw(canvas, local_rect());
  const std::shared_ptr<const Font> font = theme_font();
  const Rect2 area = text_area();
  if (font && area.has_area()) {
    const int size = theme_font_size();
    const FontMetrics m = font->metrics(size);
    // Rounding down keeps the centring offset whole: 31 of height with an ascent of 16 and a
    // descent of 4 gives 5, not 5.5.
    const double top = area.top() + std::floor((area.size.y - m.ascent - m.descent) / 2.0);
    const double baseline = top + m.ascent;
    // Hides the text scrolled out on either side. The clear button lies outside this area, so it
    // is drawn after the pop.
    canvas.push_clip(area);
    if (has_focus() && has_selection()) {
      const double from = caret_x(selection_start());
      // Painted before the text so that the glyphs stay on top.
      canvas.draw_rect(Rect2(from, top, caret_x(selection_end()) - from, m.ascent + m.descent),
                       theme_color("selection_color"));
    }
    if (!_chars.empty()) {
      canvas.draw_text(font, Vec2(caret_x(0), baseline), text(), size,
                       theme_color(_editable ? "font_color" : "font_uneditable_color"));
    } else if (!_placeholder.empty()) {
      Canvas::TextStyle style;
      // The canvas aligns the placeholder, as caret_x() measures only the field's own characters.
      style.align = _align;
      style.width = area.size.x;
      canvas.draw_text(font, Vec2(area.left(), baseline), _placeholder, size,
                       theme_color("font_placeholder_color"), style);
    }
    if (has_focus() && _editable) {
      canvas.draw_rect(Rect2(caret_x(_caret), top, theme_constant("caret_width"), m.ascent + m.descent),
                       theme_color("caret_color"));
    }
    canvas.pop_clip();
    const Rect2 clear = clear_button_rect();
    if (clear.has_area()) {
      Canvas::TextStyle style;
      style.align = HAlign::center;
      style.width = clear.size.x;
      canvas.draw_text(font, Vec2(clear.left(), baseline), CLEAR_GLYPH, size,
                       theme_color("clear_button_color"), style);
    }
  }
  // Outside the font check, so the focus shows even when there is no font to draw with.
  if (has_focus()) theme_style_box("focus").draw(canvas, local_rect());
}

}  // namespace velkor::engine
