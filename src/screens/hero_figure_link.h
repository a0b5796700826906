#pragma once

#include <memory>
#include <string_view>

#include "engine/control.h"

namespace velkor {

// The hero sheet's animated figure, owned by the arena's hero figures: a
// clickable rig of the hero that strikes once when first shown and again on
// a click. The sheet names what it gets "HeroFigure" and gives it its place;
// a sheet made without figures keeps the place an empty control.
class HeroFigureLink {
 public:
  virtual ~HeroFigureLink() = default;

  // A new figure of the hero, `height` pixels tall; null when it has none.
  virtual std::unique_ptr<engine::Control> make_figure(std::string_view hero_id, double height) = 0;
};

}  // namespace velkor
