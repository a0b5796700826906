#pragma once

#include <string>
#include <string_view>

#include "catalog/school_counts.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/label.h"

namespace velkor {

class HeroPreviewPort;

// The hero panel's picture of the full layout: the player's animated figure in
// a painted medallion over an arena skyline, the hero's name and level along
// the bottom and, in the top right corner, the rune of the combo active in
// battle. Built once per screen; the shop fills the level line, the figure's
// caption and the rune on every redraw.
class ShopPortrait : public engine::Control {
 public:
  static constexpr double RUNE_SIZE = 76.0;

  ShopPortrait();
  std::string_view class_name() const override { return "ShopPortrait"; }

  // Once, with the hero id, after the portrait joined its panel.
  void setup(std::string_view hero_id);
  // The combo active in battle ("" for none) and the counts that tint its rune.
  void set_recipe(std::string_view recipe_id, const SchoolCounts& counts);
  // "Ур. %d".
  void set_level_line(const std::string& text);
  // The figure's caption as its tooltip; with `as_note` no tooltip (the shop
  // tags the figure with a hover note holding the caption).
  void set_caption(const std::string& text, bool as_note);

  void draw(engine::Canvas& canvas) override;

  HeroPreviewPort* figure = nullptr;  // none without the figure kit
  engine::Label* name_line = nullptr;
  engine::Label* level_line = nullptr;
  engine::Control* _emblem = nullptr;
  std::string _recipe;
  SchoolCounts _schools;
  engine::Color hue = engine::Color::white();

 protected:
  void on_resized() override { _fit(); }

 private:
  void _fit();
  void _paint_rune(engine::Canvas& canvas) const;
};

}  // namespace velkor
