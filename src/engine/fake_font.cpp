/*
 * Works out text widths, line metrics and box pictures by arithmetic alone, without opening a
 * font. Measuring and drawing each decode the text themselves and step by advance(), so the boxes
 * land where the measured width puts them. A change to the decoding in one loop has to be made in
 * the other.
 */
#include "engine/fake_font.h"

#include <cmath>

#include "core/utf8.h"

namespace velkor::engine {

FakeFont::FakeFont(std::string family) : Font(std::move(family), 400.0) {}

double FakeFont::advance(char32_t code_point, int size) {
  if (is_invisible(code_point) || code_point == '\n' || code_point == '\r') return 0.0;
  const double s = clamp_size(size);
  return code_point == 0x20 || code_point == 0xA0 ? 0.25 * s : 0.5 * s;
}

FontMetrics FakeFont::metrics(int size) const {
  const double s = clamp_size(size);
  return FontMetrics{0.8 * s, 0.2 * s, 1.0 * s, 1.2 * s};
}

double FakeFont::measure_line(std::string_view text, int size) const {
  double total = 0.0;
  for (size_t at = 0; at < text.size();) {
    const Utf8::Unit unit = Utf8::unit_at(text, at);
    at += unit.length;
    // A malformed unit counts as one replacement character, so bad bytes still take width.
    total += advance(unit.valid ? unit.code_point : Utf8::REPLACEMENT, size);
  }
  return total;
}

Font::Rendered FakeFont::render_line(std::string_view text, int size, int outline) const {
  Rendered out;
  const double width = measure_line(text, size);
  if (width <= 0.0) return out;
  const FontMetrics m = metrics(size);
  out.image = Image(static_cast<int>(std::ceil(width)) + outline * 2, static_cast<int>(std::ceil(m.height)) + outline * 2);
  double pen = 0.0;
  for (size_t at = 0; at < text.size();) {
    const Utf8::Unit unit = Utf8::unit_at(text, at);
    at += unit.length;
    const char32_t c = unit.valid ? unit.code_point : Utf8::REPLACEMENT;
    const double a = advance(c, size);
    if (a > 0.0 && c != 0x20 && c != 0xA0) {
      // A tenth of the advance stays free on each side: at size 20 a letter advances 10, so its
      // box starts 1 in and is 8 wide. The outline is not added to x, since the origin below
      // already shifts the picture left by it.
      const int x = static_cast<int>(std::lround(pen + a * 0.1));
      const int w = std::max(1, static_cast<int>(std::lround(a * 0.8)));
      out.image.fill_rect(Rect2i(x, static_cast<int>(std::lround(m.ascent * 0.25)), w + outline * 2,
                                 static_cast<int>(std::lround(m.ascent * 0.75)) + outline * 2),
                          Color::white());
    }
    pen += a;
  }
  out.origin = Vec2(-outline, -m.ascent - outline);
  return out;
}

}  // namespace velkor::engine
