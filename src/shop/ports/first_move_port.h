#pragma once

#include <memory>
#include <string_view>

#include "engine/button.h"

namespace velkor {

// The first-move pieces of the upgrade sheets that the full layout shows.
class FirstMovePort {
 public:
  virtual ~FirstMovePort() = default;
  // The first-move button named "FirstMove" with its flag.
  virtual std::unique_ptr<engine::Button> header() = 0;
  // "Первый ход   ·   %s   ›" with the chosen card's name or "Авто", and its tooltip.
  virtual void refresh(engine::Button& button, std::string_view chosen_id) = 0;
};

}  // namespace velkor
