/*
 * Shows one texture in a control: placement() turns the stretch mode and the flips into a
 * destination and a source rectangle, and draw() passes both to the canvas. The setters ask for a
 * redraw, a new minimum size or both. Without a texture, draw() does nothing and
 * content_minimum_size() returns an empty size.
 */
#include "engine/texture_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor::engine {

TextureRect::TextureRect(std::shared_ptr<const Texture> texture, std::string name)
    : Control(std::move(name)), _texture(std::move(texture)) {
  set_mouse_filter(MouseFilter::pass);
}

void TextureRect::set_texture(std::shared_ptr<const Texture> texture) {
  if (_texture == texture) return;
  // Compared while _texture still holds the old picture; the early return above has ruled out both
  // being null.
  const bool size_changed = !_texture || !texture || _texture->size() != texture->size();
  _texture = std::move(texture);
  request_redraw();
  if (size_changed) update_minimum_size();
}

void TextureRect::set_stretch(Stretch stretch) {
  _stretch = stretch;
  request_redraw();
}

void TextureRect::set_expand_mode(ExpandMode mode) {
  if (_expand == mode) return;
  _expand = mode;
  update_minimum_size();
}

void TextureRect::set_flip(bool horizontal, bool vertical) {
  _flip_h = horizontal;
  _flip_v = vertical;
  request_redraw();
}

Vec2 TextureRect::content_minimum_size() const {
  if (!_texture || _expand == ExpandMode::ignore_size) return {};
  return _texture->size();
}

TextureRect::Placement TextureRect::placement(Vec2 picture, Vec2 area) const {
  Placement p{Rect2(Vec2(), area), Rect2(Vec2(), picture)};
  if (picture.x <= 0.0 || picture.y <= 0.0) return p;
  const double fit = std::min(area.x / picture.x, area.y / picture.y);
  switch (_stretch) {
    case Stretch::scale:
      break;
    case Stretch::keep:
      p.dest = Rect2(Vec2(), picture);
      break;
    case Stretch::keep_centered:
      // floor() keeps the origin on whole units: a spare 51 gives 25, not 25.5. A picture larger
      // than the area gets a negative origin and overhangs.
      p.dest = Rect2(((area - picture) * 0.5).floor(), picture);
      break;
    case Stretch::keep_aspect:
      p.dest = Rect2(Vec2(), picture * fit);
      break;
    case Stretch::keep_aspect_centered:
      p.dest = Rect2((area - picture * fit) * 0.5, picture * fit);
      break;
    case Stretch::keep_aspect_covered: {
      // The area's shape cut out of the middle of the picture.
      const double cover = std::max(area.x / picture.x, area.y / picture.y);
      // A 200x100 picture in a 100x100 area gives cover 1, so the middle 100x100 texels are taken,
      // from (50, 0).
      const Vec2 seen = area / cover;
      p.source = Rect2((picture - seen) * 0.5, seen);
      break;
    }
  }
  // A mirrored rectangle starts at its far edge and runs back: left 10, width 30 becomes 40 and
  // -30.
  if (_flip_h) p.dest = Rect2(p.dest.right(), p.dest.top(), -p.dest.size.x, p.dest.size.y);
  if (_flip_v) p.dest = Rect2(p.dest.left(), p.dest.bottom(), p.dest.size.x, -p.dest.size.y);
  return p;
}

void TextureRect::draw(Canvas& canvas) {
  if (!_texture) return;
  const Placement p = placement(_texture->size(), size());
  canvas.draw_texture_rect_region(_texture, p.dest, p.source);
}

}  // namespace velkor::engine
