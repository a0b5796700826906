#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The profile's drawn gem: a faceted stone in a dark disc with a gold ring,
// a blue drop for "mana" and a red heart for any other name. It ignores the
// pointer and fills its own rectangle.
class HeroJewel : public engine::Control {
 public:
  explicit HeroJewel(std::string_view kind);
  std::string_view class_name() const override { return "HeroJewel"; }
  void draw(engine::Canvas& canvas) override;

  bool is_mana() const { return _mana; }

 private:
  bool _mana;
};

}  // namespace velkor
