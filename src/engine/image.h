#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "engine/color.h"
#include "engine/rect2.h"

struct SDL_Surface;

namespace velkor::engine {

// A picture in CPU memory: RGBA, 8 bits per component, straight alpha, rows
// from the top. Every operation is bounds-checked: reads outside answer
// transparent black, writes outside are dropped, rectangles are clipped.
class Image {
 public:
  enum class Interpolation : uint8_t { nearest, bilinear, lanczos3 };

  // No picture is wider or taller than this: decoding refuses it, and making
  // or resizing to a larger size gives an empty picture.
  static constexpr int MAX_SIDE = 16384;

  Image() = default;
  Image(int width, int height, Color fill = Color::transparent());
  // From `width` x `height` RGBA bytes; empty when the byte count does not match.
  static Image from_rgba(int width, int height, std::vector<uint8_t> rgba);
  // PNG, JPEG or WebP, nothing else even where SDL_image reads more; empty, with `error` set to
  // corrupt_file (or too_large), when the bytes are not such a picture.
  static Image decode(std::string_view bytes, Error* error = nullptr);
  // Whether the bytes decode to a picture.
  static bool is_picture(std::string_view bytes);
  // Any SDL surface, converted to RGBA; empty for null.
  static Image from_surface(SDL_Surface* surface);
  // A new RGBA32 surface holding a copy (the caller frees it); null when empty.
  SDL_Surface* to_surface() const;
  // A white sprite whose alpha falls as (1 - d)^2 with the distance d from
  // the centre (1 at the edge): the soft glow that particles and lights use.
  static Image radial_glow(int size);

  int width() const { return _width; }
  int height() const { return _height; }
  Vec2i size() const { return {_width, _height}; }
  bool is_empty() const { return _width == 0 || _height == 0; }
  const std::vector<uint8_t>& data() const { return _data; }
  std::vector<uint8_t>& data() { return _data; }
  bool operator==(const Image&) const = default;

  // ---- pixels
  Color pixel(int x, int y) const;
  void set_pixel(int x, int y, Color color);
  // 0xRRGGBBAA, for exact comparisons.
  uint32_t pixel_rgba(int x, int y) const;
  void fill(Color color);
  void fill_rect(Rect2i rect, Color color);
  Image cropped(Rect2i rect) const;
  // Copies `from` (its `source` part) to `at`, replacing what is there.
  void blit(const Image& from, Rect2i source, Vec2i at);
  // Draws `from` over this picture at `at` with alpha blending.
  void blend(const Image& from, Vec2i at);
  // Gives fully transparent pixels the mean colour of their visible
  // neighbours, `passes` rings deep, so that filtering never pulls in the
  // black of empty pixels; alpha is unchanged.
  void bleed_alpha_edges(int passes = 2);

  // ---- size (image_resize.cpp); computed on premultiplied colour
  Image resized(int width, int height, Interpolation interpolation = Interpolation::bilinear) const;
  // Half the size (rounded down, at least 1), each pixel the mean of up to 2x2.
  Image halved() const;

  // ---- saving: atomic replacement of `path`
  Error save_png(const std::filesystem::path& path) const;
  // `quality` 1..100.
  Error save_jpeg(const std::filesystem::path& path, int quality = 90) const;
  // The encoded bytes; empty when encoding failed.
  std::string encode_png() const;
  std::string encode_jpeg(int quality = 90) const;

 private:
  size_t offset(int x, int y) const { return (static_cast<size_t>(y) * _width + x) * 4; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  Rect2i clip(Rect2i rect) const;

  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _data;
};

}  // namespace velkor::engine
