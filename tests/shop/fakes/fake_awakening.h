#pragma once

#include <span>
#include <string>

#include "engine/button.h"
#include "run/game_session.h"
#include "shop/ports/awakening_picker_port.h"

namespace velkor {

// Dresses the awakening button as the picker does: shown from level 5, wide
// before the awakening and narrow after it.
class FakeAwakening : public AwakeningPickerPort {
 public:
  void badge(engine::Button& button, const Participant& p, bool /*compact*/) override {
    button.set_visible(p.level >= GameSession::AWAKEN_LEVEL);
    button.set_custom_minimum_size(p.awakening == 0 ? engine::Vec2(205, 48) : engine::Vec2(50, 48));
    button.set_text(p.awakening == 0 ? "Усилить ульту" : "");
  }
  std::string ultimate_total(const Participant& p, std::span<const std::string> /*schools*/) const override {
    return "Итог " + std::to_string(p.awakening);
  }
};

}  // namespace velkor
