#pragma once

#include <array>
#include <vector>

#include "engine/color.h"
#include "engine/engine_defaults.h"
#include "engine/style_box.h"

namespace velkor::engine {

// A box drawn from colours: a fill, a border with its own width on each
// side, a radius per corner (clamped to half the smaller side, so a square
// with a large radius is a circle), a soft shadow and feathered edges.
// Its content margins default to the border widths.
//
// The shadow is the rounded rectangle grown by `shadow_size`, its alpha
// ramping from the shadow colour at the box's edge to 0 at the outer edge,
// moved by `shadow_offset`; there is no blur pass.
class FlatBox : public StyleBox {
 public:
  FlatBox() = default;
  explicit FlatBox(Color bg_color) : _bg_color(bg_color) {}

  std::string_view kind() const override { return "flat"; }
  void draw(Canvas& canvas, Rect2 rect) const override;

  Color bg_color() const { return _bg_color; }
  void set_bg_color(Color color) { _bg_color = color; }
  bool draws_center() const { return _draw_center; }
  void set_draw_center(bool draw) { _draw_center = draw; }

  double border_width(Side side) const { return _border[index_of(side)]; }
  void set_border_width(Side side, double width) { _border[index_of(side)] = width > 0.0 ? width : 0.0; }
  void set_border_width_all(double width);
  bool has_border() const;
  Color border_color() const { return _border_color; }
  void set_border_color(Color color) { _border_color = color; }

  double corner_radius(Corner corner) const { return _radius[index_of(corner)]; }
  void set_corner_radius(Corner corner, double radius) {
    _radius[index_of(corner)] = radius > 0.0 ? radius : 0.0;
  }
  void set_corner_radius_all(double radius);
  // Segments per rounded corner.
  int corner_detail() const { return _corner_detail; }
  void set_corner_detail(int detail) { _corner_detail = detail < 1 ? 1 : detail; }

  Color shadow_color() const { return _shadow_color; }
  void set_shadow_color(Color color) { _shadow_color = color; }
  double shadow_size() const { return _shadow_size; }
  void set_shadow_size(double size) { _shadow_size = size > 0.0 ? size : 0.0; }
  Vec2 shadow_offset() const { return _shadow_offset; }
  void set_shadow_offset(Vec2 offset) { _shadow_offset = offset; }
  bool has_shadow() const;

  bool is_anti_aliased() const { return _anti_aliased; }
  void set_anti_aliased(bool on) { _anti_aliased = on; }
  double anti_aliasing_size() const { return _aa_size; }
  void set_anti_aliasing_size(double size) { _aa_size = size > 0.0 ? size : 0.0; }

  // ---- geometry: what draw() fills, canvas-independent.
  // Each corner's radius on a box of `size`: at most half the smaller side.
  std::array<double, 4> radii_for(Vec2 size) const;
  // Points per corner in the rings below: the detail plus one for a round
  // corner, one for a sharp one.
  std::array<int, 4> points_per_corner(Vec2 size) const;
  // The box's outline at `rect`, clockwise from the top-left corner.
  std::vector<Vec2> outer_ring(Rect2 rect) const;
  // The inner edge of the border, point for point with outer_ring: the
  // rectangle inset by each side's width, each corner's curve shrunk by the
  // widths of its two sides.
  std::vector<Vec2> inner_ring(Rect2 rect) const;
  // The shadow's outer edge: `rect` grown by the shadow size, corners grown
  // with it, then offset; its inner edge is outer_ring at the offset rect,
  // with the same point count (shadow_inner_ring).
  std::vector<Vec2> shadow_outer_ring(Rect2 rect) const;
  std::vector<Vec2> shadow_inner_ring(Rect2 rect) const;
  // The feather's outer edge: outer_ring pushed out by the antialiasing size.
  std::vector<Vec2> feather_ring(Rect2 rect) const;

  // A ring of rounded corners: corner k is an elliptic quarter of radii
  // `radii[k]` inside the corner of `rect`, drawn with `counts[k]` points
  // (one point: the sharp corner itself). Clockwise from the top left.
  static std::vector<Vec2> ring(Rect2 rect, const std::array<Vec2, 4>& radii,
                                const std::array<int, 4>& counts);

 protected:
  double default_content_margin(Side side) const override { return _border[index_of(side)]; }

 private:
  std::vector<Vec2> rounded(Rect2 rect, double grow, const std::array<int, 4>& counts) const;

  Color _bg_color{0.6f, 0.6f, 0.6f, 1.0f};
  Color _border_color{0.8f, 0.8f, 0.8f, 1.0f};
  Color _shadow_color{0.0f, 0.0f, 0.0f, 0.6f};
  std::array<double, 4> _border{0.0, 0.0, 0.0, 0.0};
  std::array<double, 4> _radius{0.0, 0.0, 0.0, 0.0};
  Vec2 _shadow_offset;
  double _shadow_size = 0.0;
  double _aa_size = EngineDefaults::ANTIALIAS_SIZE;
  int _corner_detail = EngineDefaults::CORNER_DETAIL;
  bool _draw_center = true;
  bool _anti_aliased = true;
};

}  // namespace velkor::engine
