#pragma once

#include <set>
#include <string>

#include "engine/font.h"

namespace velkor::engine {

// A font with fixed metrics, for layout numbers that never depend on the
// machine: every code point advances 0.5 x size, a space (U+0020 or U+00A0)
// 0.25 x size, format characters 0; ascent 0.8, descent 0.2, line skip
// 1.2 x size. It has every glyph except those a test marks missing. It draws
// each glyph as a filled box, so pictures of it show where text went.
class FakeFont : public Font {
 public:
  explicit FakeFont(std::string family = "Fake");

  void set_missing(std::set<char32_t> missing) { _missing = std::move(missing); }

  bool has_glyph(char32_t code_point) const override { return !_missing.contains(code_point); }
  FontMetrics metrics(int size) const override;
  double measure_line(std::string_view text, int size) const override;
  Rendered render_line(std::string_view text, int size, int outline = 0) const override;

  static double advance(char32_t code_point, int size);

 private:
  std::set<char32_t> _missing;
};

}  // namespace velkor::engine
