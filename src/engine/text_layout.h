#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vec2.h"

namespace velkor::engine {

class Font;

enum class VAlign : uint8_t { top, center, bottom };

// Our own line breaking, measured with the font (cached):
// - "\n" is a hard break;
// - a line may break at U+0020 (the spaces at a break are dropped), never at
//   U+00A0 and never at a space beside U+2060 (word joiner);
// - a word is broken between code points only when it alone does not fit the
//   width (and then, where it can, not beside a word joiner).
// Ellipsis: a line cut at a width ends in "…"; with a line limit, the last
// shown line takes the "…" when text was left out.
class TextLayout {
 public:
  static constexpr std::string_view ELLIPSIS = "\u2026";

  struct Options {
    double width = -1.0;        // the box width; below 0: no limit
    bool wrap = true;           // break lines to fit the width
    bool ellipsis = false;      // cut what still overruns the width, with "…"
    int max_lines = 0;          // 0: every line
    double line_spacing = 0.0;  // added to the font's line skip (may be negative)
  };

  struct Line {
    std::string text;
    double width = 0.0;
  };

  struct Result {
    std::vector<Line> lines;
    double width = 0.0;   // the widest line
    double height = 0.0;  // content_height of the lines
    bool cut = false;     // lines were left out or a line was shortened
  };

  static Result layout(const Font& font, int size, std::string_view text, const Options& options);
  // The wrapped line count and height at a width (cached per font, size, text and width).
  static int line_count(const Font& font, int size, std::string_view text, double width);
  static double height_at(const Font& font, int size, std::string_view text, double width, double line_spacing = 0.0);
  // The first line's ascent plus descent, then the line skip (plus spacing) per further line.
  static double content_height(const Font& font, int size, int lines, double line_spacing = 0.0);
  // Where the first baseline of `lines` lines lies below the top of a box of
  // `box_height`: top-aligned at the ascent, centred or bottom-aligned by the
  // block's ascent-to-descent height.
  static double first_baseline(const Font& font, int size, int lines, double box_height, VAlign align,
                               double line_spacing = 0.0);
  // `text` cut by code points from its end (trailing spaces too) until it and
  // "…" fit `width`; unchanged when it fits; "…" alone when nothing else does.
  static std::string ellipsize(const Font& font, int size, std::string_view text, double width);
  // The largest size from `start` down to `floor` at which the text fits
  // `width` on one line; `floor` when none does.
  static int fit_size(const Font& font, std::string_view text, int start, int floor, double width);
  // The one shrink-to-fit search: the largest size from `start` down to
  // `floor`, one pixel at a time, for which `fits(size)` holds; `floor` when
  // none does (also when `start` is not above it: pass min(start, floor) for
  // a text that never grows). The floor is asked last, so whatever `fits`
  // leaves behind (a font size set, a wrapped text, a layout) belongs to the
  // size answered, the floor included, whenever `start` is at least `floor`.
  template <typename Fits>
  static int largest_fitting(int start, int floor, Fits&& fits) {
    for (int size = start; size >= floor; --size) {
      if (fits(size)) return size;
    }
    return floor;
  }
  // The same for wrapped text in a box.
  static int fit_size_in_box(const Font& font, std::string_view text, int start, int floor, Vec2 box,
                             double line_spacing = 0.0);
  // The width of the widest unbreakable word.
  static double widest_word(const Font& font, int size, std::string_view text);

 private:
  static void wrap_paragraph(const Font& font, int size, std::string_view paragraph, double width,
                             std::vector<Line>& out);
  static void break_word(const Font& font, int size, std::string_view word, double width, std::string& line,
                         std::vector<Line>& out);
};

}  // namespace velkor::engine
