#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control.h"
#include "engine/label.h"
#include "guide/stat_quote.h"
#include "screens/stat_snapshot.h"

namespace velkor {

class GameSession;

// The quote shown before paying: what a shop offer, or the next upgrade of an
// owned card, changes in the hero's numbers. Stateless; the numbers come from
// the real purchase or forge step run on a scratch copy of the seat.
// Callers that quote on every hover pass the snapshots they already hold
// (`before`, `cached`) so a quote runs no battle set-up of its own.
class StatForecast {
 public:
  // Row ids counted as general hero stats.
  static constexpr std::array<std::string_view, 18> GENERAL{
      "atk",    "hp",        "mana",       "armor",    "period",      "crit",
      "crit_dmg", "dodge",   "lifesteal",  "shield",   "reduction",   "damage_amp",
      "heal_amp", "poison_amp", "skill_amp", "double_cast", "thorns", "cooldown_reduction"};

  static constexpr std::string_view MINT = "#91f5d2";
  static constexpr std::string_view SKY = "#97dcff";

  // slot >= 0: the shop offer in that slot; slot < 0: the owned card `id`.
  // None when there is nothing to quote.
  static std::optional<StatQuote> quote(const GameSession& game, std::string_view id, int slot,
                                        const std::optional<StatSnapshot>& before = std::nullopt,
                                        const std::optional<StatSnapshot>& cached = std::nullopt);
  // A stat quote: level and school-tier tags and the ordered rows.
  static StatQuote _summary(const StatSnapshot& before, const StatSnapshot& after, std::string_view id,
                            std::string title);
  // The changes general stats first, then the card's own, then the others,
  // with short comparable labels; new or removed cooldown rows left out.
  static std::vector<StatChange> ordered(const StatSnapshot& before, const StatSnapshot& after,
                                         std::string_view id);

  // The quote as a mouse-transparent panel named "StatForecast", added to
  // `parent`; the caller positions it and reads its height.
  static engine::Control* draw_quote(engine::Control& parent, const StatQuote& data, int w, bool compact);
  // A clipped, vertically centred label whose size drops from `px` (not
  // below 15) until the text fits the width.
  static engine::Label* _text(engine::Control& parent, std::string_view value, int x, int y, int w, int h, int px,
                              engine::Color tint, engine::HAlign align = engine::HAlign::left);
  // One change: the label on the left, the value right-aligned in rose for a
  // loss and mint otherwise.
  static void _row(engine::Control& parent, const StatChange& row, int w, int y, int h, int px);
  // The value column's width: wide enough for the text, at least 130 and at
  // most 55 % of the panel, the upper bound winning on narrow panels.
  static int _value_width(std::string_view value, int w);

 private:
  static void _routes(engine::Control& panel, const StatQuote& data, int w, int h);
  static std::optional<StatQuote> _offer(const GameSession& game, std::string_view id, int slot,
                                         const StatSnapshot& before, const std::optional<StatSnapshot>& cached);
  static std::optional<StatQuote> _owned(const GameSession& game, std::string_view id, const StatSnapshot& before);
  static void _relabel(StatChange& change, std::string_view id);
};

}  // namespace velkor
