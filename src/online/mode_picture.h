#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The picture of one column of the title's mode chooser, filling the
// column's free height: for 3 × 3 first three banner shields side by side,
// the middle one raised, one per member of a trio; then the hero screens'
// selection halo in the column's accent; then the heroes' full-figure art:
// "ignis" over nearly the whole height for 1 × 1, and for 3 × 3 "rune" on
// the left, "vesna" on the right and "solan" in the middle, in that order and
// somewhat smaller. A missing picture (shield, hero) is left out. It ignores
// the pointer.
class ModePicture : public engine::Control {
 public:
  static constexpr std::string_view SHIELD = "assets/ui/banner_shield.png";

  ModePicture(bool teams, engine::Color accent);
  std::string_view class_name() const override { return "ModePicture"; }
  void draw(engine::Canvas& canvas) override;

  // Where a hero of this column stands (its art's rectangle) in a picture of
  // `area`, in drawing order; `index` 0 .. heroes() - 1.
  int heroes() const { return _teams ? 3 : 1; }
  std::string_view hero(int index) const;
  engine::Rect2 hero_rect(engine::Vec2 area, int index) const;
  // The trio's shields, left to right.
  engine::Rect2 shield_rect(engine::Vec2 area, int index) const;

 private:
  bool _teams;
  engine::Color _accent;
};

}  // namespace velkor
