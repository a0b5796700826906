#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/control.h"
#include "engine/label.h"

namespace velkor {

// The one text fitting of the upgrade sheets: a line keeps its box, its font
// shrinks one pixel at a time from its design size down to `floor`, and what
// still does not fit ends in "…".
class SheetText {
 public:
  SheetText() = delete;
  static constexpr int FLOOR = 17;       // the sheets' lines
  static constexpr int PAGE_FLOOR = 16;  // the forge page's lines

  static engine::Label& fit(engine::Label& label, int floor = FLOOR);
  // A fitted line added to `parent` that takes the row's spare width; the
  // heading face when `heading`.
  static engine::Label& add(engine::Control& parent, std::string_view text, int px, engine::Color color,
                            bool heading = false, std::string_view name = "", int floor = FLOOR);
};

}  // namespace velkor
