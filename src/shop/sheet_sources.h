#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "battle/participant.h"
#include "catalog/build_entry.h"
#include "guide/goal_close.h"
#include "guide/growth_table.h"
#include "guide/temper_gain.h"

namespace velkor {

class GameSession;

// What the upgrade sheets (the fork panel, the seal market) read of their
// neighbours: the guide's growth tables, temper gains, last-duel lines and
// advice, and the duel facts' seal texts. The shop links none of those
// owners; the program installs one implementation at start-up and tests a
// fake. Several answers run silent battle set-ups, so the sheets ask only
// when their view changes.
class SheetSources {
 public:
  virtual ~SheetSources() = default;

  // The card's growth table for the seat (CardGrowth.describe); an empty
  // table for a card without one.
  virtual GrowthTable describe(const Participant& p, std::span<const std::string> schools,
                               std::string_view id) const = 0;
  // The next temper rank of a three-star card with a fork; none otherwise.
  virtual std::optional<TemperGain> temper_gain(const Participant& p, std::span<const std::string> schools,
                                                const BuildEntry& entry) const = 0;
  // What the card did in the player's last duel; "" when nothing.
  virtual std::string trace(const GameSession& game, std::string_view id) const = 0;
  // The pinned combo that `future` completes; empty otherwise.
  virtual GoalClose closes_goal(const GameSession& game, std::string_view target,
                                std::span<const BuildEntry> future) const = 0;
  // The short label of the school tier reached at n cards, else "".
  virtual std::string school_bonus(std::string_view school, int n) const = 0;
  // The seal's three-line effect text.
  virtual std::string seal_effect(std::string_view id) const = 0;
  // A fact line of the seal from the player's last duels.
  virtual std::string seal_past(const GameSession& game, std::string_view id) const = 0;
  // The rival side's shields, healing and poison at the previous meeting; "".
  virtual std::string last_meeting(const GameSession& game) const = 0;

  // The sources in use; null until installed.
  static const SheetSources* get();
  static void install(std::shared_ptr<SheetSources> sources);
};

}  // namespace velkor
