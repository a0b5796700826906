#pragma once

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
};

}  // namespace velkor
