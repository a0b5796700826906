#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/font.h"
#include "engine/label.h"

namespace velkor {

// Names of people (seats, sides, accounts) in labels: the shown name of
// PlayerProfile cut with "…" until it fits, measured with a real font.
// Stateless.
class ProfileLabel {
 public:
  ProfileLabel() = delete;

  // `prefix` and the longest form of the row's shown name that fits `width`
  // in `font` (the interface's default font when null) at `px`; the full name
  // when `width` is 0 or less.
  static std::string fitted(const Value& row, double width, std::string_view prefix = "",
                            std::shared_ptr<const engine::Font> font = nullptr, int px = 16);

  // Makes `label` show `prefix` and the row's name fitted to its width, in
  // its own font and size, at once and again on every resize; the label
  // clips and ends an overflow with "…". The row is shared, not copied, so a
  // refit shows later changes to it. With `hover` the tooltip is `prefix` and
  // the full name, and the label takes the pointer for it while passing
  // unhandled events on to its parent.
  static void fit_label(engine::Label& label, std::shared_ptr<const Value> row, std::string prefix = "",
                        bool hover = true);
};

}  // namespace velkor
