#pragma once

#include "engine/control.h"

namespace velkor {

// The painted coin beside the shop's gold: a gold disc with its shadow, an
// inner ring, a lozenge and a highlight arc, 39 × 44, transparent to the mouse.
class CoinMedal : public engine::Control {
 public:
  CoinMedal();
  std::string_view class_name() const override { return "CoinMedal"; }
  void draw(engine::Canvas& canvas) override;
};

}  // namespace velkor
