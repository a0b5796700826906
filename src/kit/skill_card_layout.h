#pragma once

#include "engine/rect2.h"

namespace velkor {

// Where a skill card's children go on each face, from the card's size (both
// rounded down). Shared by the card and by the cards built on it.
class SkillCardLayout {
 public:
  // The frame layer's cuts: fractions of its height (window foot, paper top,
  // sill top) and the side posts' share of its width.
  static constexpr double ARCH = 0.454;
  static constexpr double PAPER = 0.565;
  static constexpr double SILL = 0.91;
  static constexpr double POST = 0.127;

  struct ShopFace {
    engine::Rect2 illustration;
    engine::Rect2 effect;
    engine::Rect2 outcome;
    engine::Rect2 purchase;
    engine::Rect2 title;
    engine::Rect2 timing;
    engine::Rect2 inlay;  // the split-card face's frame layer; the whole card otherwise
  };

  struct OwnedFace {
    double header = 0;
    double diameter = 0;
    double stars_width = 0;
    double room = 0;  // for the school name
    engine::Rect2 school;
    engine::Rect2 stars;
    engine::Rect2 title;
    engine::Rect2 count;
  };

  SkillCardLayout() = delete;

  static ShopFace plain(engine::Vec2 size);
  static ShopFace split(engine::Vec2 size);
  static OwnedFace owned(engine::Vec2 size, int star, int temper, bool first_flag);
  // The buy caption's first font size for a button this wide.
  static int buy_caption_start(double button_width) { return button_width >= 233 ? 22 : 20; }
};

}  // namespace velkor
