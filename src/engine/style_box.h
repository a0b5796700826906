#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/rect2.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Canvas;

// The sides of a rectangle, for per-side margins, borders and anchors.
enum class Side : uint8_t { left, top, right, bottom };
// The corners, clockwise from the top left.
enum class Corner : uint8_t { top_left, top_right, bottom_right, bottom_left };

constexpr size_t index_of(Side side) {
  return static_cast<size_t>(side);
}
constexpr size_t index_of(Corner corner) {
  return static_cast<size_t>(corner);
}

// Something drawn behind a control's content at a rectangle (panels, button
// states, bars). Its content margins inset the content; any box can also be
// drawn by a painter onto a canvas at any rectangle. Boxes are shared
// between themes and controls, so a box holds no per-control state.
class StyleBox {
 public:
  StyleBox() = default;
  StyleBox(const StyleBox&) = default;
  StyleBox& operator=(const StyleBox&) = default;
  virtual ~StyleBox() = default;

  // For tests and dump_tree: "empty", "flat" or "texture".
  virtual std::string_view kind() const = 0;
  virtual void draw(Canvas& canvas, Rect2 rect) const = 0;

  // The space between the box's edge and its content: the value set, or the
  // box's own default (a flat box's border width) while none is set.
  double content_margin(Side side) const {
    const double set = _content_margins[index_of(side)];
    return set >= 0.0 ? set : default_content_margin(side);
  }
  // A negative value goes back to the box's default.
  void set_content_margin(Side side, double margin) { _content_margins[index_of(side)] = margin; }
  void set_content_margins(double left, double top, double right, double bottom) {
    _content_margins = {left, top, right, bottom};
  }
  void set_content_margin_all(double margin) { _content_margins = {margin, margin, margin, margin}; }

  // The size of the margins alone: what a control drawn with this box needs
  // at least.
  Vec2 minimum_size() const {
    return {content_margin(Side::left) + content_margin(Side::right),
            content_margin(Side::top) + content_margin(Side::bottom)};
  }
  Vec2 content_offset() const { return {content_margin(Side::left), content_margin(Side::top)}; }
  // `rect` less the content margins (never a negative size).
  Rect2 content_rect(Rect2 rect) const {
    const Vec2 offset = content_offset();
    const Vec2 size = rect.size - minimum_size();
    return Rect2(rect.position + offset, Vec2(size.x > 0.0 ? size.x : 0.0, size.y > 0.0 ? size.y : 0.0));
  }

 protected:
  virtual double default_content_margin(Side /*side*/) const { return 0.0; }

 private:
  std::array<double, 4> _content_margins{-1.0, -1.0, -1.0, -1.0};
};

}  // namespace velkor::engine
