#pragma once

#include "core/scoped_install.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "battle/participant.h"
#include "catalog/build_entry.h"
#include "engine/control.h"
#include "guide/goal_close.h"
#include "guide/growth_table.h"
#include "guide/stat_quote.h"
#include "guide/temper_gain.h"
#include "screens/stat_snapshot.h"
#include "shop/combo_link.h"

namespace velkor {

class GameSession;

// What the upgrade sheets (the fork panel, the seal market) read of their
// neighbours: the guide's growth tables, temper gains, last-duel lines,
// advice and stat forecasts, the hero stat snapshots, the duel facts' seal
// texts and the team-mate's card that links with one of the player's. The
// shop links none of the guide's or the hero numbers' owners; the program
// installs one implementation at start-up and tests a fake. Several answers
// run silent battle set-ups, so the sheets ask only when their view changes
// (forecasts: when a control is hovered, focused or tapped).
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

  // In the team mode, the first team-mate's card that forms a combo link
  // with the card `id` (slot −1: an owned card); {} otherwise.
  virtual ComboLink link(const GameSession& game, std::string_view id, int slot) const = 0;
  // The seat's hero stat snapshot.
  virtual StatSnapshot snapshot(const Participant& p, std::span<const std::string> schools) const = 0;
  // The snapshot after the next forge step of an owned card (branch 0: the
  // second star or the temper; 1/2: that fork or the reforge onto it); none
  // when the step is refused.
  virtual std::optional<StatSnapshot> upgrade(const Participant& p, std::span<const std::string> schools,
                                              std::string_view id, int branch) const = 0;
  // The quote of what changes from `before` to `after`, under `title`.
  virtual StatQuote summary(const StatSnapshot& before, const StatSnapshot& after, std::string_view id,
                            std::string title) const = 0;
  // Adds the quote plate, named "StatForecast", to `parent` at its origin and
  // returns it; the caller places it (its height follows its rows).
  virtual engine::Control* draw_quote(engine::Control& parent, const StatQuote& quote, int width,
                                      bool compact) const = 0;

  // The sources in use; null until installed.
  static const SheetSources* get();
  static void install(std::shared_ptr<SheetSources> sources);
  static std::shared_ptr<SheetSources> installed_sources();
  // `sources` installed until the scope ends, then the ones before them again.
  using Scope =
      ScopedInstall<std::shared_ptr<SheetSources>, &SheetSources::installed_sources, &SheetSources::install>;
};

}  // namespace velkor
