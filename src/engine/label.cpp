/*
 * Lays out a label's text, caches the lines and draws them. Setters that affect the lines go
 * through text_changed(), which drops the cache and asks for a redraw and a new minimum size,
 * while the alignment setters ask only for a redraw. shaped() rebuilds the cache on demand for
 * draw(), the line queries and the minimum size of labels that adapt to their width.
 * content_height_at() lays the text out separately and leaves the cache alone.
 */
#include "engine/label.h"

#include <algorithm>
#include <cmath>

#include "base/unicode_case.h"
#include "engine/canvas.h"
#include "engine/font.h"

namespace velkor::engine {

namespace {
constexpr std::string_view LABEL_TYPES[] = {"Label"};
}  // namespace

Label::Label(std::string text, std::string name) : Control(std::move(name)), _text(std::move(text)) {
  set_mouse_filter(MouseFilter::ignore);
}

std::span<const std::string_view> Label::theme_types() const {
  return LABEL_TYPES;
}

void Label::text_changed() {
  _shaped.valid = false;
  request_redraw();
  update_minimum_size();
}

void Label::set_text(std::string text) {
  // Setting the same text again keeps the cached lines and starts no new layout, so callers may
  // repeat it freely.
  if (_text == text) return;
  _text = std::move(text);
  text_changed();
}

void Label::set_outline(int size, Color color) {
  set_constant_override("outline_size", size);
  set_color_override("font_outline_color", color);
}

void Label::set_shadow(Color color, Vec2 offset) {
  set_color_override("font_shadow_color", color);
  set_constant_override("shadow_offset_x", offset.x);
  set_constant_override("shadow_offset_y", offset.y);
}

void Label::set_h_align(HAlign align) {
  _h_align = align;
  request_redraw();
}

void Label::set_v_align(VAlign align) {
  _v_align = align;
  request_redraw();
}

void Label::set_autowrap(bool on) {
  if (_autowrap == on) return;
  _autowrap = on;
  text_changed();
}

void Label::set_clip_text(bool on) {
  if (_clip_text == on) return;
  _clip_text = on;
  text_changed();
}

void Label::set_ellipsis(bool on) {
  if (_ellipsis == on) return;
  _ellipsis = on;
  text_changed();
}

void Label::set_max_lines(int lines) {
  // Clamped before the comparison, so -1 on a label without a limit changes nothing.
  lines = std::max(0, lines);
  if (_max_lines == lines) return;
  _max_lines = lines;
  text_changed();
}

void Label::set_uppercase(bool on) {
  if (_uppercase == on) return;
  _uppercase = on;
  text_changed();
}

void Label::set_fit_to_width(bool on, int floor) {
  _fit = on;
  // The floor is at least 1 here; fitted_size() also caps it at the theme size, so a floor of 8
  // with a theme size of 6 gives 6, not a larger font.
  _fit_floor = std::max(1, floor);
  text_changed();
}

std::string Label::shown_text() const {
  return _uppercase ? UnicodeCase::upper(_text) : _text;
}

TextLayout::Options Label::options(double width) const {
  TextLayout::Options o;
  o.width = width;
  // A width of zero or less, such as the -1 passed for unlimited text, turns wrapping off.
  o.wrap = _autowrap && width > 0.0;
  o.ellipsis = _ellipsis;
  o.max_lines = _max_lines;
  o.line_spacing = theme_constant("line_spacing");
  return o;
}

int Label::fitted_size(const Font& font, double width) const {
  const int size = theme_font_size();
  if (!_fit || width <= 0.0) return size;
  const std::string text = shown_text();
  // Wrapped text is fitted to the current height as well as the width, so content_height_at()
  // depends on the label's present height when both autowrap and fitting are on.
  if (_autowrap) {
    return TextLayout::fit_size_in_box(font, text, size, std::min(size, _fit_floor),
                                       Vec2(width, this->size().y), theme_constant("line_spacing"));
  }
  return TextLayout::fit_size(font, text, size, std::min(size, _fit_floor), width);
}

// The lines at the current width: what draw() shows and the queries read.
const Label::Shaped& Label::shaped() const {
  const double width = size().x;
  const std::shared_ptr<const Font> font = theme_font();
  const uint64_t font_id = font ? font->id() : 0;
  const int base_size = theme_font_size();
  const double spacing = theme_constant("line_spacing");
  // Theme values are read again on each call and compared, so a new font, size or spacing rebuilds
  // the lines. The text, the flags and the line limit are not compared, so their setters must
  // clear the valid flag; nor is the height, which fitting reads, and on_resized() clears the flag
  // for that.
  if (_shaped.valid && _shaped.width == width && _shaped.font == font_id && _shaped.base_size == base_size &&
      _shaped.spacing == spacing) {
    return _shaped;
  }
  _shaped = Shaped();
  _shaped.valid = true;
  _shaped.width = width;
  _shaped.font = font_id;
  _shaped.base_size = base_size;
  _shaped.spacing = spacing;
  // Without a font the empty result is cached too, with size 0 and no lines, until the font id
  // changes.
  if (!font) return _shaped;
  _shaped.size = fitted_size(*font, width);
  // A label with none of these modes is laid out at unlimited width, so a narrow box does not
  // alter its lines.
  const bool limited = _autowrap || _ellipsis || _fit || _clip_text;
  _shaped.result = TextLayout::layout(*font, _shaped.size, shown_text(), options(limited ? width : -1.0));
  return _shaped;
}

std::vector<std::string> Label::lines() const {
  std::vector<std::string> out;
  for (const TextLayout::Line& line : shaped().result.lines) out.push_back(line.text);
  return out;
}

int Label::line_count() const {
  return static_cast<int>(shaped().result.lines.size());
}

int Label::effective_font_size() const {
  return shaped().size;
}

double Label::content_height_at(double width) const {
  const std::shared_ptr<const Font> font = theme_font();
  if (!font) return 0.0;
  const int size = fitted_size(*font, width);
  return TextLayout::layout(*font, size, shown_text(), options(width)).height;
}

Vec2 Label::content_minimum_size() const {
  const std::shared_ptr<const Font> font = theme_font();
  if (!font) return {};
  // Text that wraps, is cut or shrinks takes the width it is given.
  const bool flexible = _autowrap || _clip_text || _ellipsis || _fit;
  if (!flexible) {
    // Fitting is off on this path, so the theme size is the drawn size. The width is rounded up,
    // 120.3 to 121, so that the label is not made narrower than its text.
    const TextLayout::Result all = TextLayout::layout(*font, theme_font_size(), shown_text(), options(-1.0));
    return {std::ceil(all.width), all.height};
  }
  // The height comes from the lines at the current width, while the reported width of 0 lets the
  // parent choose it; on_resized() then asks for the minimum again.
  const Shaped& s = shaped();
  if (_clip_text && !_autowrap) {
    // One line of height at least, whatever is cut.
    return {0.0, std::max(s.result.height, TextLayout::content_height(*font, s.size, 1, 0.0))};
  }
  return {0.0, s.result.height};
}

void Label::on_resized() {
  _shaped.valid = false;
  // The lines (and so the height) follow the width.
  if (_autowrap || _fit || _ellipsis || _clip_text) update_minimum_size();
}

void Label::on_theme_changed() {
  // Colours, outline and shadow are read from the theme on each draw, so only the lines need
  // dropping.
  _shaped.valid = false;
}

void Label::draw(Canvas& canvas) {
  const std::shared_ptr<const Font> font = theme_font();
  const Shaped& s = shaped();
  if (!font || s.result.lines.empty()) return;
  const double spacing = theme_constant("line_spacing");
  // Negative spacing pulls lines together: a line skip of 24 with spacing -4 steps 20 per line.
  // The size and spacing must be those used for the layout, or the drawn block would not match its
  // measured height.
  const double step = font->metrics(s.size).line_skip + spacing;
  const int count = static_cast<int>(s.result.lines.size());
  Canvas::TextStyle style;
  style.align = _h_align;
  style.width = size().x;
  style.outline_size = static_cast<int>(theme_constant("outline_size"));
  style.outline_color = theme_color("font_outline_color");
  style.shadow_color = theme_color("font_shadow_color");
  style.shadow_offset = Vec2(theme_constant("shadow_offset_x"), theme_constant("shadow_offset_y"));
  const Color color = theme_color("font_color");
  // Pushed only after the early return above, so each push meets its pop at the end.
  if (_clip_text) canvas.push_clip(local_rect());
  double baseline = TextLayout::first_baseline(*font, s.size, count, size().y, _v_align, spacing);
  for (const TextLayout::Line& line : s.result.lines) {
    canvas.draw_text(font, Vec2(0.0, baseline), line.text, s.size, color, style);
    baseline += step;
  }
  if (_clip_text) canvas.pop_clip();
}

}  // namespace velkor::engine
