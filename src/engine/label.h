#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/draw_command.h"
#include "engine/text_layout.h"

namespace velkor::engine {

class Font;

// Text in a rectangle. Theme items (type "Label"; each also settable per
// label): font "font", size "font_size", colours "font_color",
// "font_outline_color", "font_shadow_color", constants "outline_size",
// "shadow_offset_x", "shadow_offset_y", "line_spacing" (may be negative).
//
// Without wrapping the label is as wide as its widest line; with autowrap it
// breaks lines at its width (inside a word only when the word alone does not
// fit) and its minimum height follows the width it was given, which the
// layout settles. Ellipsis cuts lines that overrun the width with "…"; a line
// limit puts "…" on the last shown line. Fit-to-width shrinks the font size,
// down to a floor, until the text fits the width (one line) or the box
// (wrapped). Upper-case shows the text in capitals (Latin and Cyrillic).
class Label : public Control {
 public:
  explicit Label(std::string text = {}, std::string name = {});
  std::string_view class_name() const override { return "Label"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;
  std::string displayed_text() const override { return _text; }

  const std::string& text() const { return _text; }
  void set_text(std::string text);

  // ---- look (per-label overrides of the theme items)
  void set_font(std::shared_ptr<const Font> font) { set_font_override("font", std::move(font)); }
  void set_font_size(int size) { set_font_size_override("font_size", size); }
  void set_font_color(Color color) { set_color_override("font_color", color); }
  void set_outline(int size, Color color);
  void set_shadow(Color color, Vec2 offset);
  void set_line_spacing(double spacing) { set_constant_override("line_spacing", spacing); }
  // The size asked for (theme or override), before any fitting.
  int font_size() const { return theme_font_size(); }
  Color font_color() const { return theme_color("font_color"); }

  HAlign h_align() const { return _h_align; }
  void set_h_align(HAlign align);
  VAlign v_align() const { return _v_align; }
  void set_v_align(VAlign align);

  bool autowraps() const { return _autowrap; }
  void set_autowrap(bool on);
  bool clips_text() const { return _clip_text; }
  // The text is cut at the rectangle and takes no width of its own.
  void set_clip_text(bool on);
  bool has_ellipsis() const { return _ellipsis; }
  void set_ellipsis(bool on);
  int max_lines() const { return _max_lines; }
  // 0: every line.
  void set_max_lines(int lines);
  bool is_uppercase() const { return _uppercase; }
  void set_uppercase(bool on);
  bool fits_to_width() const { return _fit; }
  // Shrinks the size one pixel at a time, down to `floor`, until the text fits.
  void set_fit_to_width(bool on, int floor = 8);

  // ---- what was laid out at the current width
  // The lines as shown (wrapped, cut, upper-cased).
  std::vector<std::string> lines() const;
  int line_count() const;
  // The size the text is drawn at (smaller than font_size() when fitted).
  int effective_font_size() const;
  // The text's height when wrapped at `width`.
  double content_height_at(double width) const;

 protected:
  Vec2 content_minimum_size() const override;
  void on_resized() override;
  void on_theme_changed() override;

 private:
  // The laid-out lines and what they were laid out for.
  struct Shaped {
    bool valid = false;
    double width = 0.0;
    uint64_t font = 0;
    int base_size = 0;
    double spacing = 0.0;
    int size = 0;
    TextLayout::Result result;
  };
  std::string shown_text() const;
  TextLayout::Options options(double width) const;
  int fitted_size(const Font& font, double width) const;
  const Shaped& shaped() const;
  void text_changed();

  std::string _text;
  HAlign _h_align = HAlign::left;
  VAlign _v_align = VAlign::top;
  int _max_lines = 0;
  int _fit_floor = 8;
  bool _autowrap = false;
  bool _clip_text = false;
  bool _ellipsis = false;
  bool _uppercase = false;
  bool _fit = false;
  mutable Shaped _shaped;
};

}  // namespace velkor::engine
