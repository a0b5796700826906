#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The round emblem of an attribute cell: a faint disc and ring in the
// colour and a glyph stroked in it, chosen by the kind of the row id (the
// part before the first ":"): a sword for attack and damage, a heart for
// health, a drop for mana and lifesteal, a cross for heals, a flask for
// poison, a shield for armour and shields, else an eight-pointed star.
class StatRune : public engine::Control {
 public:
  enum class Glyph { sword, heart, drop, cross, flask, shield, star };

  StatRune(std::string_view id, engine::Color colour);
  std::string_view class_name() const override { return "StatRune"; }
  void draw(engine::Canvas& canvas) override;

  static Glyph glyph_for(std::string_view id);
  Glyph glyph() const { return _glyph; }
  engine::Color colour() const { return _colour; }
  // Takes the glyph of row `id` and the colour.
  void configure(std::string_view id, engine::Color colour);

 private:
  Glyph _glyph;
  engine::Color _colour;
};

}  // namespace velkor
