#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image.h"
#include "engine/rect2.h"

namespace velkor::engine {

// A picture ready to draw. It keeps its CPU copy (reading pixels back never
// touches the GPU) and, when asked, a chain of halved copies for drawing it
// small; the backend uploads levels lazily on first use. A texture never
// changes after it is made: a changed picture is a new texture.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  enum class Filter : uint8_t { nearest, linear };
  struct Options {
    Filter filter = Filter::linear;
    bool mipmaps = false;
  };

  // Null for an empty image.
  static std::shared_ptr<Texture> create(Image image, Options options);
  static std::shared_ptr<Texture> create(Image image) { return create(std::move(image), Options{}); }
  // A copy of `rect` (clipped to the picture) in a texture of its own, so that
  // linear sampling never reaches the neighbouring cells; same options. Null
  // when the rectangle misses the picture.
  std::shared_ptr<Texture> region(Rect2i rect) const;

  int width() const { return _levels.front().width(); }
  int height() const { return _levels.front().height(); }
  Vec2 size() const { return Vec2(width(), height()); }
  const Image& image() const { return _levels.front(); }
  Filter filter() const { return _options.filter; }
  bool has_mipmaps() const { return _options.mipmaps; }
  int level_count() const { return static_cast<int>(_levels.size()); }
  // Level 0 is the picture itself; each next one half the size.
  const Image& level(int index) const;
  // The level to draw the whole texture at `on_screen` output pixels: the
  // smallest one that is not smaller than that on either side.
  int level_for(Vec2 on_screen) const;
  // The rectangle of the sheet this texture was cut from (its own full
  // rectangle when it was not cut).
  Rect2i source_region() const { return _source_region; }
  // Unique in the process and never reused.
  uint64_t id() const { return _id; }

  struct Passkey {
   private:
    friend class Texture;
    Passkey() = default;
  };
  Texture(Passkey, Image image, Options options, Rect2i source_region);

 private:
  Options _options;
  std::vector<Image> _levels;
  Rect2i _source_region;
  uint64_t _id;
};

}  // namespace velkor::engine
