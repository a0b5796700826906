#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/texture.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Font;

// The text caches, least recently used first out: line widths per (font,
// size, text), wrapped line counts per (font, size, text, width), and
// rendered lines as textures per (font, size, outline, text). Fonts are keyed
// by their never-reused id, so entries of a freed font just age out. A hit
// allocates nothing.
class TextCache {
 public:
  struct Run {
    std::shared_ptr<Texture> texture;  // null for text with nothing to draw
    Vec2 origin;                       // the picture's corner from the pen's start on the baseline
  };

  static constexpr size_t DEFAULT_MEASURES = 8192;
  static constexpr size_t DEFAULT_RUNS = 1024;

  explicit TextCache(size_t measure_capacity = DEFAULT_MEASURES, size_t run_capacity = DEFAULT_RUNS);
  // The process's cache, which Font::width and the canvas use.
  static TextCache& shared();

  double width(const Font& font, std::string_view text, int size);
  // The wrapped line count, computed by `count` on a miss.
  int line_count(const Font& font, std::string_view text, int size, double width, const std::function<int()>& count);
  const Run& run(const Font& font, std::string_view text, int size, int outline);

  void clear();
  size_t measure_entries() const { return _measures.size(); }
  size_t run_entries() const { return _runs.size(); }
  uint64_t misses() const { return _misses; }

 private:
  struct KeyView {
    uint64_t font;
    int size;
    int outline;
    double width;
    std::string_view text;
  };
  struct Key {
    uint64_t font;
    int size;
    int outline;
    double width;
    std::string text;
    KeyView view() const { return {font, size, outline, width, text}; }
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const;
    size_t operator()(const Key& k) const { return (*this)(k.view()); }
  };
  struct Equal {
    using is_transparent = void;
    static bool same(const KeyView& a, const KeyView& b) {
      return a.font == b.font && a.size == b.size && a.outline == b.outline && a.width == b.width && a.text == b.text;
    }
    bool operator()(const Key& a, const Key& b) const { return same(a.view(), b.view()); }
    bool operator()(const KeyView& a, const Key& b) const { return same(a, b.view()); }
    bool operator()(const Key& a, const KeyView& b) const { return same(a.view(), b); }
  };

  template <typename V>
  class Lru {
   public:
    explicit Lru(size_t capacity) : _capacity(capacity) {}
    // The value, moved to the front; null on a miss.
    V* find(const KeyView& key);
    V& insert(const KeyView& key, V value);
    size_t size() const { return _index.size(); }
    void clear() {
      _index.clear();
      _order.clear();
    }

   private:
    using Entry = std::pair<Key, V>;
    size_t _capacity;
    std::list<Entry> _order;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash, Equal> _index;
  };

  Lru<double> _measures;
  Lru<int> _line_counts;
  Lru<Run> _runs;
  uint64_t _misses = 0;
};

}  // namespace velkor::engine
