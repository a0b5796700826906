/*
 * Answers text widths, wrapped line counts and rendered lines from three bounded maps, and counts
 * a miss whenever a value has to be made. Each key joins the font's id with the inputs that shape
 * the result, leaving the others at 0. The font does its work only when a lookup fails.
 */
#include "engine/text_cache.h"

#include "engine/font.h"

namespace velkor::engine {

TextCache::TextCache(size_t measure_capacity, size_t run_capacity)
    : _measures(measure_capacity), _line_counts(measure_capacity), _runs(run_capacity) {}

TextCache& TextCache::shared() {
  static TextCache cache;
  return cache;
}

double TextCache::width(const Font& font, std::string_view text, int size) {
  const TextKey key{font.id(), size, 0, 0.0, text};
  if (const double* hit = _measures.find(key)) return *hit;
  ++_misses;
  return _measures.insert(key, font.measure_line(text, size));
}

const int* TextCache::find_line_count(const Font& font, std::string_view text, int size, double width) {
  return _line_counts.find(TextKey{font.id(), size, 0, width, text});
}

// Looks the key up afresh instead of reusing a slot from find_line_count(), since the counting in
// between may itself have added entries.
int TextCache::keep_line_count(const Font& font, std::string_view text, int size, double width, int count) {
  ++_misses;
  return _line_counts.insert(TextKey{font.id(), size, 0, width, text}, count);
}

const TextCache::Run& TextCache::run(const Font& font, std::string_view text, int size, int outline) {
  const TextKey key{font.id(), size, outline, 0.0, text};
  if (const Run* hit = _runs.find(key)) return *hit;
  ++_misses;
  Font::Rendered rendered = font.render_line(text, size, outline);
  Run run;
  run.origin = rendered.origin;
  run.texture = Texture::create(std::move(rendered.image));
  return _runs.insert(key, std::move(run));
}

void TextCache::clear() {
  _measures.clear();
  _line_counts.clear();
  _runs.clear();
}

}  // namespace velkor::engine
