#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor::engine {

class Font;

// Text with a small markup, wrapped at the label's width; the label is not
// sized by its content and does not scroll. The markup:
//   [b]…[/b]                 bold
//   [color=#rrggbb]…[/color] a colour
//   [font_size=N]…[/font_size] a size in pixels (1 to 512)
//   [center]…[/center]       lines that start inside are centred
//   [lb]                     a literal "["
// "\n" breaks the line. A tag that is not one of these, or a closing tag
// with nothing open to close, stays as text. Text from outside (names,
// server messages) must go through escape() before it enters markup.
//
// Theme items (type "RichLabel"): fonts "font" and "bold_font" (without
// one, the fallback bold face: Theme::fallback_bold_font), size
// "font_size", colour "default_color", constant "line_spacing".
class RichLabel : public Control {
 public:
  // A stretch of text in one style, or a line break.
  struct Run {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    int font_size = 0;  // 0: the default size
    bool centered = false;
    bool line_break = false;

    bool operator==(const Run&) const = default;
  };
  // A laid-out piece of one line, drawn from its pen position on the baseline.
  struct Piece {
    std::string text;
    Vec2 pen;
    double width = 0.0;
    int size = 0;
    bool bold = false;
    Color color;
  };
  struct Line {
    std::vector<Piece> pieces;
    double width = 0.0;
    double top = 0.0;
    double baseline = 0.0;
    bool centered = false;
  };

  static std::vector<Run> parse(std::string_view markup);
  // The text with every "[" written as "[lb]", so that it shows as it is.
  static std::string escape(std::string_view text);
  // What the markup shows, without tags ("\n" for breaks).
  static std::string plain_text(std::string_view markup);

  explicit RichLabel(std::string markup = {}, std::string name = {});
  std::string_view class_name() const override { return "RichLabel"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;
  std::string displayed_text() const override { return plain_text(_markup); }

  const std::string& text() const { return _markup; }
  void set_text(std::string markup);
  void set_default_color(Color color) { set_color_override("default_color", color); }
  void set_default_font_size(int size) { set_font_size_override("font_size", size); }

  // The lines at the current width.
  const std::vector<Line>& lines() const;
  int line_count() const { return static_cast<int>(lines().size()); }
  // The height the lines take.
  double content_height() const;

 private:
  void lay_out() const;
  // The themed "bold_font", else the fallback bold face.
  std::shared_ptr<const Font> bold_font() const;

  std::string _markup;
  mutable std::vector<Run> _runs;
  mutable bool _parsed = false;
  mutable std::vector<Line> _lines;
};

}  // namespace velkor::engine
