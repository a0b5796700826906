/*
 * Paints a border from one picture by cutting it into a 3 x 3 grid and stretching the eight outer
 * cells onto the control's own rectangle. The picture is fetched once, on first entering the tree;
 * draw then works out the edge width from the current size each time.
 */
#include "kit/card_frame.h"

#include <algorithm>
#include <array>

#include "engine/canvas.h"
#include "kit/asset_loader.h"

namespace velkor {

using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double MIN_FRAME = 8.0;
constexpr double MIN_EDGE = 2.0;
constexpr double MIN_SLICE = 0.5;
constexpr engine::Color TINT(1, 1, 1, 0.97f);

}  // namespace

void CardFrame::on_enter_tree() {
  // The flag is set before the virtual prepare runs, so leaving and re-entering the tree does not
  // prepare again.
  if (_prepared) return;
  _prepared = true;
  prepare();
}

void CardFrame::prepare() {
  set_mouse_filter(MouseFilter::ignore);
  texture = AssetLoader::card_frame();
  request_redraw();
}

// With border 14, a 100 x 200 frame gets min(14, 24) = 14, and a 40 x 60 one gets 9.6.
double CardFrame::edge_width(Vec2 frame_size) const {
  return std::min(border, EDGE_SHARE * std::min(frame_size.x, frame_size.y));
}

void CardFrame::draw(engine::Canvas& canvas) {
  const Vec2 area = size();
  if (!texture || area.x < MIN_FRAME || area.y < MIN_FRAME) return;
  const double tw = texture->width();
  const double th = texture->height();
  if (tw <= 0 || th <= 0) return;
  const double e = edge_width(area);
  // Stricter than the size test: an 8 px side passes MIN_FRAME but gives 0.24 * 8 = 1.92, so
  // nothing is drawn.
  if (e < MIN_EDGE) return;

  const double mx = tw * SOURCE_SIDE;
  const double my = th * SOURCE_TOP;
  // Columns and rows of the frame and of the picture: outer band, middle, outer band.
  const std::array<double, 4> fx = {0, e, area.x - e, area.x};
  // As e is at most 24% of the smaller side, the middle band keeps at least 52% of each side and
  // cannot turn negative.
  const std::array<double, 4> fy = {0, e, area.y - e, area.y};
  // A picture 200 px wide is cut at 0, 27, 173 and 200.
  const std::array<double, 4> sx = {0, mx, tw - mx, tw};
  const std::array<double, 4> sy = {0, my, th - my, th};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1) continue;  // the centre stays open
      const Rect2 dest(Vec2(fx[col], fy[row]), Vec2(fx[col + 1] - fx[col], fy[row + 1] - fy[row]));
      if (dest.size.x <= MIN_SLICE || dest.size.y <= MIN_SLICE) continue;
      const Rect2 source(Vec2(sx[col], sy[row]), Vec2(sx[col + 1] - sx[col], sy[row + 1] - sy[row]));
      canvas.draw_texture_rect_region(texture, dest, source, TINT);
    }
  }
}

}  // namespace velkor
