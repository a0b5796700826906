#include "online/title_backdrop_glow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor {

using engine::Rect2;
using engine::Vec2;

TitleBackdropGlow::TitleBackdropGlow(std::shared_ptr<const engine::Texture> sprite) : _sprite(std::move(sprite)) {
  // Smaller mip levels spread a texel's opacity wider: such a sprite is
  // drawn whole.
  if (!_sprite || _sprite->has_mipmaps()) return;
  const engine::Image& image = _sprite->image();
  _rows.resize(static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    Span& span = _rows[static_cast<size_t>(y)];
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel_rgba(x, y) & 0xffu) == 0) continue;
      if (span.last < span.first) span.first = x;
      span.last = x;
    }
  }
}

TitleBackdropGlow::Reach TitleBackdropGlow::reach(double top, double bottom) const {
  const double width = _sprite ? _sprite->size().x : 0.0;
  if (_rows.empty()) return {0.0, width};
  // A linear sample at v blends texel rows floor(v - 0.5) and the one below
  // (clamped at the edges), and columns likewise.
  const int last_row = static_cast<int>(_rows.size()) - 1;
  const int from = std::clamp(static_cast<int>(std::floor(top - 0.5)), 0, last_row);
  const int to = std::clamp(static_cast<int>(std::floor(bottom - 0.5)) + 1, 0, last_row);
  int first = static_cast<int>(width);
  int last = -1;
  for (int y = from; y <= to; ++y) {
    const Span& span = _rows[static_cast<size_t>(y)];
    if (span.last < span.first) continue;
    first = std::min(first, span.first);
    last = std::max(last, span.last);
  }
  if (last < first) return {};
  // Half a texel past the outer columns, widened to whole texels.
  return {std::max(0.0, first - 1.0), std::min(width, last + 2.0)};
}

void TitleBackdropGlow::draw(engine::Canvas& canvas, const Rect2& rect, engine::Color tint) const {
  if (!_sprite) return;
  const Vec2 texels = _sprite->size();
  const int rows = static_cast<int>(texels.y);
  // Whole texel rows per band: renderers that copy a region by whole texels
  // (SDL's software one) then sample each band as the whole quad would.
  const int wanted = std::max(1, static_cast<int>(std::lround(std::abs(rect.size.y) / BAND_HEIGHT)));
  const int rows_per_band = _rows.empty() ? rows : std::max(1, (rows + wanted - 1) / wanted);
  // Each edge worked out once, so that neighbouring bands share it exactly.
  const auto edge = [&](int row) { return rect.position.y + rect.size.y * row / rows; };
  for (int top = 0; top < rows; top += rows_per_band) {
    const int bottom = std::min(rows, top + rows_per_band);
    const Reach columns = reach(top, bottom);
    if (columns.first >= columns.end) continue;
    const double left = rect.position.x + rect.size.x * columns.first / texels.x;
    const double right = rect.position.x + rect.size.x * columns.end / texels.x;
    const double y0 = edge(top);
    const double y1 = edge(bottom);
    const std::array<Vec2, 4> corners{Vec2(left, y0), Vec2(right, y0), Vec2(right, y1), Vec2(left, y1)};
    canvas.draw_texture_quad(_sprite, corners, tint, Rect2(columns.first, top, columns.end - columns.first, bottom - top));
  }
}

}  // namespace velkor
