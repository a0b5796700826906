#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The brass astrolabe behind a relic's sigil on the relics page: two
// horizontal arms studded with diamonds, a soft shadow, a disc in the relic's
// colour, two rings and 64 ticks, every fourth longer and heavier.
class RelicAstrolabe : public engine::Control {
 public:
  static constexpr int TICKS = 64;

  RelicAstrolabe() : Control("Astrolabe") { set_mouse_filter(MouseFilter::ignore); }
  std::string_view class_name() const override { return "RelicAstrolabe"; }

  void configure(engine::Color tint) { _tint = tint; }
  void draw(engine::Canvas& canvas) override;

 private:
  engine::Color _tint = engine::Color::white();
};

}  // namespace velkor
