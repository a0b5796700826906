#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

namespace engine {
class Label;
}  // namespace engine

// The hero branch dialog of the upgrade sheets: both branches full screen.
// A choice is offered only from level 3, with no branch chosen and not in
// preview; `picked` carries the branch (1 or 2).
class PathDialogPort : public engine::Control {
 public:
  explicit PathDialogPort(std::string name = "PathDialog") : Control(std::move(name)) {}

  virtual void open(std::string_view hero_id, int level, int branch, bool preview,
                    const std::vector<std::string>& blocked_schools) = 0;
  // The label the online countdown writes its text into; may be null.
  engine::Label* clock = nullptr;

  Signal<int> picked;
};

}  // namespace velkor
