#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/panel.h"

namespace velkor {

// A scroll page of the tavern sheets: its flat box (fill, border and shadow,
// from the "panel" style), the parchment picture inset by 3 px, an inner rule
// inset by 10 px and the kit's corner ornaments, both in the page's ink. Dark
// ink reads on the parchment; without the picture the flat box shows alone.
class ScrollPaper : public engine::Panel {
 public:
  static constexpr double PICTURE_INSET = 3.0;
  static constexpr double RULE_INSET = 10.0;

  explicit ScrollPaper(engine::Color ink, std::string_view name = "Paper");
  std::string_view class_name() const override { return "ScrollPaper"; }
  void draw(engine::Canvas& canvas) override;

 private:
  engine::Color _ink;
};

}  // namespace velkor
