#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/rect2.h"

namespace velkor::engine {
class Canvas;
class Texture;
}  // namespace velkor::engine

namespace velkor {

// A soft round sprite drawn as horizontal bands, each cut to the columns
// where its rows have any opacity: the same pixels as the whole quad, but a
// big glow's triangles no longer reach over its transparent corners, so a
// window that redraws only where moving triangles lie redraws less.
class TitleBackdropGlow {
 public:
  // Bands are about this many canvas units high (a cell of the window's
  // grid of redrawn parts), whole texel rows of the sprite each.
  static constexpr double BAND_HEIGHT = 30.0;

  explicit TitleBackdropGlow(std::shared_ptr<const engine::Texture> sprite);

  const std::shared_ptr<const engine::Texture>& sprite() const { return _sprite; }
  // The sprite stretched over `rect`, tinted.
  void draw(engine::Canvas& canvas, const engine::Rect2& rect, engine::Color tint) const;

  // Whole texel columns [first, end) holding every point where linear
  // sampling over texel rows [top, bottom) finds any opacity (first >= end:
  // none).
  struct Reach {
    double first = 0.0;
    double end = 0.0;
  };
  Reach reach(double top, double bottom) const;

 private:
  struct Span {
    int first = 0;
    int last = -1;  // last < first: the row is transparent
  };
  std::shared_ptr<const engine::Texture> _sprite;
  std::vector<Span> _rows;  // per texel row; empty: drawn as one quad
};

}  // namespace velkor
