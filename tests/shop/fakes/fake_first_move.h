#pragma once

#include <memory>
#include <string>

#include "engine/button.h"
#include "shop/ports/first_move_port.h"

namespace velkor {

// A plain first-move button with the caption's shape.
class FakeFirstMove : public FirstMovePort {
 public:
  std::unique_ptr<engine::Button> header() override { return std::make_unique<engine::Button>("", "FirstMove"); }
  void refresh(engine::Button& button, std::string_view chosen_id) override {
    button.set_text("Первый ход   ·   " + (chosen_id.empty() ? std::string("Авто") : std::string(chosen_id)) + "   ›");
  }
};

}  // namespace velkor
