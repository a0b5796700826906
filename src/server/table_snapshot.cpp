#include <array>

#include "server/table.h"

namespace velkor {

namespace {

// The keys of a seat that every other seat may see, in the row's order.
constexpr std::array<std::string_view, 26> PUBLIC_KEYS = {
    "id",        "name",      "bot",        "nick_tag",  "player_nickname",   "hero_id",   "hero_name",
    "level",     "hp",        "wins",       "losses",    "streak",            "eliminated", "elimination_round",
    "placement", "technical", "points",     "build",     "relics",            "tactical_relic", "recipe",
    "path",      "awakening", "first_move", "first_ritual", "seal"};

}  // namespace

Value Table::_public(const Participant& p) const {
  Value row = make_dict();
  row["is_player"] = false;
  row["profile"] = make_dict();
  row["order"] = "";
  row["recipe"] = "";
  row["shop_offers"] = make_array();
  row["gold"] = 0;
  row["income_info"] = make_dict();
  row["frozen"] = false;
  row["free_reroll_used"] = false;
  const bool seated = p.id >= 0 && p.id < seat_count();
  row["lot"] = seated ? get_int(seat(static_cast<int>(p.id)), "lot", 0) : 0;
  const Value full = p.to_value();
  for (const std::string_view key : PUBLIC_KEYS) {
    if (full.contains(key)) row[std::string(key)] = full[std::string(key)];
  }
  return row;
}

Value Table::snapshot(int, bool) const { return Value(); }

Value Table::clock_for(int) const { return Value(); }

}  // namespace velkor
