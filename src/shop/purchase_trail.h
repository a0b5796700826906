#pragma once

#include "engine/control.h"

namespace velkor {

// The marks that lead the eye from a bought offer to its owned tile.
class PurchaseTrail : public engine::Control {
 public:
  PurchaseTrail();
  std::string_view class_name() const override { return "PurchaseTrail"; }
};

}  // namespace velkor
