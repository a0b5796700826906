#pragma once

#include <memory>
#include <string>

#include "engine/control.h"

namespace velkor::engine {

class Texture;

// A picture in a rectangle. The stretch mode says how it fills the
// rectangle; whether the picture's size counts toward the minimum is the
// expand mode's choice. Filtering and mipmaps belong to the texture; tint it
// with the item's modulate.
class TextureRect : public Control {
 public:
  enum class Stretch : uint8_t {
    scale,                 // stretched over the whole rectangle
    keep,                  // natural size at the top-left corner
    keep_centered,         // natural size, centred
    keep_aspect,           // fitted inside with its aspect kept, at the top left
    keep_aspect_centered,  // fitted inside with its aspect kept, centred
    keep_aspect_covered,   // covering the rectangle with its aspect kept, cropped
  };
  enum class ExpandMode : uint8_t {
    keep_size,    // the picture's size is the minimum
    ignore_size,  // the picture adds nothing to the minimum
  };
  // What is drawn: the destination (a negative size mirrors) and the texels.
  struct Placement {
    Rect2 dest;
    Rect2 source;
  };

  explicit TextureRect(std::shared_ptr<const Texture> texture = nullptr, std::string name = {});
  std::string_view class_name() const override { return "TextureRect"; }
  void draw(Canvas& canvas) override;

  const std::shared_ptr<const Texture>& texture() const { return _texture; }
  void set_texture(std::shared_ptr<const Texture> texture);
  Stretch stretch() const { return _stretch; }
  void set_stretch(Stretch stretch);
  ExpandMode expand_mode() const { return _expand; }
  void set_expand_mode(ExpandMode mode);
  bool is_flipped_h() const { return _flip_h; }
  bool is_flipped_v() const { return _flip_v; }
  void set_flip(bool horizontal, bool vertical);

  // Where a picture of `picture` texels lands in a rectangle of `area`.
  Placement placement(Vec2 picture, Vec2 area) const;

 protected:
  Vec2 content_minimum_size() const override;

 private:
  std::shared_ptr<const Texture> _texture;
  Stretch _stretch = Stretch::scale;
  ExpandMode _expand = ExpandMode::keep_size;
  bool _flip_h = false;
  bool _flip_v = false;
};

}  // namespace velkor::engine
