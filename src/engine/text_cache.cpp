#include "engine/text_cache.h"

#include "engine/font.h"

namespace velkor::engine {

size_t TextCache::Hash::operator()(const KeyView& k) const {
  size_t h = std::hash<std::string_view>()(k.text);
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<uint64_t>()(k.font));
  mix(std::hash<int>()(k.size));
  mix(std::hash<int>()(k.outline));
  mix(std::hash<double>()(k.width));
  return h;
}

template <typename V>
V* TextCache::Lru<V>::find(const KeyView& key) {
  const auto found = _index.find(key);
  if (found == _index.end()) return nullptr;
  _order.splice(_order.begin(), _order, found->second);
  return &found->second->second;
}

template <typename V>
V& TextCache::Lru<V>::insert(const KeyView& key, V value) {
  if (V* existing = find(key)) {
    *existing = std::move(value);
    return *existing;
  }
  if (_capacity > 0 && _index.size() >= _capacity) {
    _index.erase(_order.back().first);
    _order.pop_back();
  }
  _order.emplace_front(Key{key.font, key.size, key.outline, key.width, std::string(key.text)}, std::move(value));
  _index.emplace(_order.front().first, _order.begin());
  return _order.front().second;
}

TextCache::TextCache(size_t measure_capacity, size_t run_capacity)
    : _measures(measure_capacity), _line_counts(measure_capacity), _runs(run_capacity) {}

TextCache& TextCache::shared() {
  static TextCache cache;
  return cache;
}

double TextCache::width(const Font& font, std::string_view text, int size) {
  const KeyView key{font.id(), size, 0, 0.0, text};
  if (const double* hit = _measures.find(key)) return *hit;
  ++_misses;
  return _measures.insert(key, font.measure_line(text, size));
}

int TextCache::line_count(const Font& font, std::string_view text, int size, double width,
                          const std::function<int()>& count) {
  const KeyView key{font.id(), size, 0, width, text};
  if (const int* hit = _line_counts.find(key)) return *hit;
  ++_misses;
  return _line_counts.insert(key, count());
}

const TextCache::Run& TextCache::run(const Font& font, std::string_view text, int size, int outline) {
  const KeyView key{font.id(), size, outline, 0.0, text};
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
