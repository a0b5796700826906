#pragma once

#include <optional>
#include <string_view>

#include "engine/vec2.h"

namespace velkor::engine {

// The pixel size a PNG, JPEG or WebP file declares, read from its header
// without decoding it, so that a picture too large to hold is refused before
// the decoder allocates for it. Nothing for bytes that hold no such header.
class PictureHeader {
 public:
  PictureHeader() = delete;

  static std::optional<Vec2i> size(std::string_view bytes);

 private:
  static std::optional<Vec2i> png(std::string_view bytes);
  static std::optional<Vec2i> jpeg(std::string_view bytes);
  static std::optional<Vec2i> webp(std::string_view bytes);
};

}  // namespace velkor::engine
