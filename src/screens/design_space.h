#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// A square drawing space of `units` × `units` fitted into a widget: scaled by
// the smaller side and centred, so ornaments drawn in fixed units keep their
// shape at any size. Points and widths are mapped here (line widths scale with
// the ornament) and drawn antialiased.
class DesignSpace {
 public:
  DesignSpace(engine::Canvas& canvas, engine::Vec2 size, double units)
      : _canvas(canvas),
        _scale(std::min(size.x, size.y) / units),
        _offset((size.x - units * _scale) / 2.0, (size.y - units * _scale) / 2.0) {}

  double scale() const { return _scale; }
  engine::Vec2 at(engine::Vec2 p) const { return {_offset.x + p.x * _scale, _offset.y + p.y * _scale}; }

  void disc(engine::Vec2 center, double radius, engine::Color color) {
    _canvas.draw_circle(at(center), radius * _scale, color);
  }
  void ring(engine::Vec2 center, double radius, double width, engine::Color color) {
    _canvas.draw_arc(at(center), radius * _scale, 0.0, 6.283185307179586, 96, color, width * _scale);
  }
  void line(engine::Vec2 from, engine::Vec2 to, double width, engine::Color color) {
    _canvas.draw_line(at(from), at(to), color, width * _scale);
  }
  void polygon(std::span<const engine::Vec2> points, engine::Color color) {
    _canvas.draw_polygon(mapped(points), color);
  }
  void polyline(std::span<const engine::Vec2> points, double width, engine::Color color, bool closed = false) {
    std::vector<engine::Vec2> path = mapped(points);
    if (closed && !path.empty()) path.push_back(path.front());
    _canvas.draw_polyline(path, color, width * _scale);
  }
  // A filled polygon with an optional closed rim.
  void facet(std::span<const engine::Vec2> points, engine::Color fill, const engine::Color* rim = nullptr,
             double rim_width = 1.8) {
    polygon(points, fill);
    if (rim) polyline(points, rim_width, *rim, true);
  }

 private:
  std::vector<engine::Vec2> mapped(std::span<const engine::Vec2> points) const {
    std::vector<engine::Vec2> out;
    out.reserve(points.size());
    for (const engine::Vec2& p : points) out.push_back(at(p));
    return out;
  }

  engine::Canvas& _canvas;
  double _scale;
  engine::Vec2 _offset;
};

}  // namespace velkor
