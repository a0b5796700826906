#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/button.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/vec2.h"
#include "shop/double_aid.h"
#include "shop/rematch_healing.h"

namespace velkor {

class GameSession;

// The two reminders of the seat strip and the large-card view: the healing
// mark (which enemy hero healed the most at the last meeting, and the seal
// that answers it) and the double-aid mark (two team-mates aiming at one
// seat). Stateless; the seal market reads `encounter` for its meeting line.
class RematchMarks {
 public:
  RematchMarks() = delete;

  static constexpr engine::Color MINT = engine::Color::hex(0x92ffdaff);
  static constexpr std::string_view SEAL = "eclipse";
  // Restored health at or below this is no healing at all.
  static constexpr double TRACE = 0.00001;

  using Links = std::map<int64_t, int64_t>;
  using HealingAction = std::function<void(int64_t pid, int round)>;

  // The healer of the last meeting. Every side of that meeting's report must
  // still match the current seats, else the answer is empty: a report that
  // no longer fits the table shows nothing.
  static RematchHealing encounter(const GameSession& game);
  // The first seat, in link order, that exactly two givers aim at.
  static DoubleAid aid(const GameSession& game, const Links& links);

  // The healing mark "RematchHealing": the strip's form (`full`) or the
  // large-card form. A press calls `action` with the record's seat and round.
  static std::unique_ptr<engine::Button> healing(const RematchHealing& info, bool full, HealingAction action);
  // Adds the ×2 mark "DoubleAid", (diameter + 10) x diameter, to `parent`.
  static engine::Control* badge(engine::Control& parent, engine::Vec2 at, const DoubleAid& info, int diameter);
  // The large-card view's "PairedAid" button.
  static std::unique_ptr<engine::Button> aid_button(const DoubleAid& info, std::function<void()> action);

 private:
  static std::string _price(const GameSession& game);
};

}  // namespace velkor
