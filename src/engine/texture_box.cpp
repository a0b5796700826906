/*
 * Cuts a source rectangle and a destination into matching three-by-three grids and draws the pairs
 * that have area. patches() limits the slices to the source, shrinks them to the destination with
 * fitted(), and lets spans() lay out each axis. draw() feeds it source_rect() and sends each pair
 * to the canvas, or does nothing without a texture.
 */
#include "engine/texture_box.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor::engine {

namespace {

// The three spans of one axis: start slice, stretched middle, end slice.
std::array<std::pair<double, double>, 3> spans(double from, double length, double start, double end) {
  // From 10 with length 100 and slices 8 and 12 this gives (10, 8), (18, 80) and (98, 12); the
  // middle stops at 0 rather than going negative.
  return {{{from, start}, {from + start, std::max(0.0, length - start - end)}, {from + length - end, end}}};
}

// Slices that together exceed the length shrink in proportion.
std::pair<double, double> fitted(double start, double end, double length) {
  const double total = start + end;
  if (total <= length || total <= 0.0) return {start, end};
  // Slices 8 and 8 on a length of 12 give k = 0.75, so 6 and 6.
  const double k = length / total;
  return {start * k, end * k};
}

}  // namespace

void TextureBox::set_slice_margins(double left, double top, double right, double bottom) {
  set_slice_margin(Side::left, left);
  set_slice_margin(Side::top, top);
  set_slice_margin(Side::right, right);
  set_slice_margin(Side::bottom, bottom);
}

Rect2 TextureBox::source_rect() const {
  if (_region.has_area() || !_texture) return _region;
  return Rect2(Vec2(), _texture->size());
}

std::vector<TextureBox::Patch> TextureBox::patches(Rect2 rect, Rect2 source) const {
  std::vector<Patch> out;
  if (!rect.has_area() || !source.has_area()) return out;
  const double l = std::min(_slice[0], source.size.x);
  const double t = std::min(_slice[1], source.size.y);
  // The left slice takes its texels first and the right gets what remains: 8 and 8 on a source 10
  // wide become 8 and 2.
  const double r = std::min(_slice[2], source.size.x - l);
  const double b = std::min(_slice[3], source.size.y - t);
  const auto [dl, dr] = fitted(l, r, rect.size.x);
  const auto [dt, db] = fitted(t, b, rect.size.y);
  const auto src_x = spans(source.position.x, source.size.x, l, r);
  const auto src_y = spans(source.position.y, source.size.y, t, b);
  const auto dst_x = spans(rect.position.x, rect.size.x, dl, dr);
  const auto dst_y = spans(rect.position.y, rect.size.y, dt, db);
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !_draw_center) continue;
      const Rect2 dest(dst_x[column].first, dst_y[row].first, dst_x[column].second, dst_y[row].second);
      const Rect2 src(src_x[column].first, src_y[row].first, src_x[column].second, src_y[row].second);
      if (dest.has_area() && src.has_area()) out.push_back({dest, src});
    }
  }
  return out;
}

void TextureBox::draw(Canvas& canvas, Rect2 rect) const {
  if (!_texture) return;
  for (const Patch& patch : patches(rect, source_rect())) {
    canvas.draw_texture_rect_region(_texture, patch.dest, patch.source, _modulate);
  }
}

}  // namespace velkor::engine
