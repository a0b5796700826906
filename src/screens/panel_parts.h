#pragma once

#include <memory>
#include <string_view>

#include "engine/color.h"
#include "engine/control.h"
#include "engine/node.h"

namespace velkor {

// Small helpers the seat views share when they assemble rows and cells.
class PanelParts {
 public:
  PanelParts() = delete;

  // Every control below `node` (not `node` itself) lets the pointer through,
  // so the whole of `node` is one target with one tooltip.
  static void pass_pointer(engine::Node& node);
  // A catalogue colour ("#rrggbb" or "rrggbb"); white when it does not read.
  static engine::Color color(std::string_view html);
  // The control, stretching across its row.
  static std::unique_ptr<engine::Control> expanding(std::unique_ptr<engine::Control> control);
};

}  // namespace velkor
