#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/style_box.h"

namespace velkor::engine {

class Texture;

// A box drawn from a picture (or a region of a sheet) cut in nine: the
// corners keep their size, the edges stretch along, the centre stretches
// both ways (or is left out). The modulate may go above 1 to brighten. The
// content margins default to the slice margins.
class TextureBox : public StyleBox {
 public:
  struct Patch {
    Rect2 dest;    // where it lands
    Rect2 source;  // texels of the texture
  };

  TextureBox() = default;
  explicit TextureBox(std::shared_ptr<const Texture> texture) : _texture(std::move(texture)) {}

  std::string_view kind() const override { return "texture"; }
  void draw(Canvas& canvas, Rect2 rect) const override;

  const std::shared_ptr<const Texture>& texture() const { return _texture; }
  void set_texture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
  // The part of the texture used, in texels; empty: the whole texture.
  Rect2 region() const { return _region; }
  void set_region(Rect2 region) { _region = region; }
  // Texels of each side that do not stretch.
  double slice_margin(Side side) const { return _slice[index_of(side)]; }
  void set_slice_margin(Side side, double margin) { _slice[index_of(side)] = margin > 0.0 ? margin : 0.0; }
  void set_slice_margins(double left, double top, double right, double bottom);
  bool draws_center() const { return _draw_center; }
  void set_draw_center(bool draw) { _draw_center = draw; }
  Color modulate() const { return _modulate; }
  void set_modulate(Color color) { _modulate = color; }

  // The pieces drawn at `rect` for a source of `source` texels: up to nine,
  // empty ones left out. Slices wider than the rectangle shrink in proportion.
  std::vector<Patch> patches(Rect2 rect, Rect2 source) const;
  // The source rectangle in use (the region, or the whole texture).
  Rect2 source_rect() const;

 protected:
  double default_content_margin(Side side) const override { return _slice[index_of(side)]; }

 private:
  std::shared_ptr<const Texture> _texture;
  Rect2 _region;
  std::array<double, 4> _slice{0.0, 0.0, 0.0, 0.0};
  Color _modulate;
  bool _draw_center = true;
};

}  // namespace velkor::engine
