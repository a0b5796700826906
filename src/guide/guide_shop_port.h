#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "battle/participant.h"
#include "engine/control.h"

namespace velkor {

class GameSession;

// What the guide's offer, replace and compare pages use of the shop: its
// replacement panel, its star and figure lines and the savings note of a
// payment. The shop implements it and whoever opens a guide that takes
// decisions hands it one; without it the guide only reads (no way to the
// replace page, no savings note on the buy button).
class GuideShopPort {
 public:
  using CardChoice = std::function<void(const std::string& owned_id)>;

  virtual ~GuideShopPort() = default;

  // Adds the replacement panel of `incoming` at `cost` to `parent` and
  // answers it: `confirm` gets the owned card chosen to go, `detail` goes
  // back to the offer, `inspect` compares with an owned card.
  virtual engine::Control* add_replacement_panel(engine::Control& parent, GameSession& game, std::string incoming,
                                                 int64_t cost, CardChoice confirm, std::function<void()> detail,
                                                 CardChoice inspect) const = 0;
  // One "★" per star.
  virtual std::string stars(int count) const = 0;
  // The card's growth row values in the seat's current column.
  virtual std::string metrics(const Participant& seat, std::span<const std::string> schools,
                              std::string_view id) const = 0;
  // What paying `cost` now does to the next income's savings bonus; "" when nothing.
  virtual std::string savings(const GameSession& game, int64_t cost) const = 0;
};

}  // namespace velkor
