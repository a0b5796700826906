#pragma once

#include <string>
#include <string_view>

#include "catalog/school_counts.h"
#include "engine/control.h"

namespace velkor {

// The hero's portrait of the full layout, with its level line and the rune
// of the acting combo.
class ShopPortrait : public engine::Control {
 public:
  ShopPortrait();
  std::string_view class_name() const override { return "ShopPortrait"; }

  void configure(std::string_view hero_id);
  void set_recipe(std::string_view recipe_id, const SchoolCounts& counts);
  // "Ур. %d".
  void set_level_line(const std::string& text);
  // The figure's caption: its own tooltip, or with `as_note` a hover note.
  void set_caption(const std::string& text, bool as_note);
};

}  // namespace velkor
