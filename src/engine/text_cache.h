#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text_cache_lru.h"
#include "engine/texture.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Font;

// The text caches, least recently used first out: line widths per (font,
// size, text), wrapped line counts per (font, size, text, width), and
// rendered lines as textures per (font, size, outline, text). Fonts are keyed
// by their never-reused id, so entries of a freed font just age out. A hit
// allocates nothing, and neither does the keeping of a new entry once the
// caches' room has grown (see TextLru); making its value may.
class TextCache {
 public:
  struct Run {
    std::shared_ptr<Texture> texture;  // null for text with nothing to draw
    Vec2 origin;                       // the picture's corner from the pen's start on the baseline
  };

  static constexpr size_t DEFAULT_MEASURES = 8192;
  // Room for what a duel's arena readies at set-up (its floaters, banners and
  // notices, and the words of its summaries at every size they fit at), with
  // the screen around it.
  static constexpr size_t DEFAULT_RUNS = 4096;

  explicit TextCache(size_t measure_capacity = DEFAULT_MEASURES, size_t run_capacity = DEFAULT_RUNS);
  // The process's cache, which Font::width and the canvas use.
  static TextCache& shared();

  double width(const Font& font, std::string_view text, int size);
  // The wrapped line count, computed by `count` (called with nothing, and
  // only on a miss: a hit costs no wrapper around it).
  template <typename Count>
  int line_count(const Font& font, std::string_view text, int size, double width, Count&& count) {
    if (const int* hit = find_line_count(font, text, size, width)) return *hit;
    return keep_line_count(font, text, size, width, count());
  }
  // Valid until the cache's next call.
  const Run& run(const Font& font, std::string_view text, int size, int outline);

  void clear();
  size_t measure_entries() const { return _measures.size(); }
  size_t run_entries() const { return _runs.size(); }
  uint64_t misses() const { return _misses; }

 private:
  const int* find_line_count(const Font& font, std::string_view text, int size, double width);
  int keep_line_count(const Font& font, std::string_view text, int size, double width, int count);

  TextLru<double> _measures;
  TextLru<int> _line_counts;
  TextLru<Run> _runs;
  uint64_t _misses = 0;
};

}  // namespace velkor::engine
