#pragma once

#include "engine/canvas_item.h"

namespace velkor {

class GameSession;

// The glow over an offer slot in which a legendary card newly appears.
class LegendaryGlow : public engine::CanvasItem {
 public:
  LegendaryGlow() : CanvasItem("LegendaryGlow") {}
  std::string_view class_name() const override { return "LegendaryGlow"; }

  void observe(GameSession& game);
};

}  // namespace velkor
