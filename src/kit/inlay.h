#pragma once

#include "engine/color.h"
#include "kit/card_frame.h"

namespace velkor {

// The skill card's frame layer. With `divided` and a texture (the split-card
// picture) it stretches the picture's 5 x 4 cells onto the card so that the
// posts, the arched window, the rarity plate band, the paper and the sill
// keep their places, then draws the rarity plate and the outcome ribbon;
// otherwise it draws corner brackets of width `border` in `metal`. It never
// fetches the shared card-frame picture.
class Inlay : public CardFrame {
 public:
  Inlay() = default;
  std::string_view class_name() const override { return "Inlay"; }

  engine::Color metal = engine::Color::white();
  engine::Color ribbon = engine::Color::transparent();  // transparent: no ribbon
  bool purchased = false;
  bool divided = false;

  void draw(engine::Canvas& canvas) override;

 protected:
  void prepare() override;

 private:
  void draw_brackets(engine::Canvas& canvas) const;
  void draw_picture(engine::Canvas& canvas) const;
  void draw_plate(engine::Canvas& canvas) const;
  void draw_ribbon(engine::Canvas& canvas) const;
};

}  // namespace velkor
