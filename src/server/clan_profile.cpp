/*
 * Builds the dictionaries the lobby receives from a profile. The shared roll and board may be
 * null, as for a player without a clan, and then give empty lists rather than missing keys.
 */
#include "server/clan_profile.h"

#include <algorithm>

namespace velkor {

Value ClanRow::to_value() const {
  Value out = make_dict();
  out["rank"] = rank;
  out["code"] = code;
  out["name"] = name;
  out["points"] = points;
  out["total"] = total;
  out["members"] = members;
  return out;
}

Value ClanProfile::to_value() const {
  Value out = make_dict();
  out["member"] = member;
  out["founder"] = founder;
  if (member) out["clan"] = clan.to_value();
  Value rows = make_array();
  if (roll) {
    for (std::size_t i = 0; i < roll->members.size(); ++i) {
      Value entry = make_dict();
      entry["nick"] = roll->members[i].nick;
      entry["founder"] = roll->members[i].founder;
      // Marked by position, as `self` counts in the order of the roll.
      entry["self"] = i == self;
      rows.push_back(std::move(entry));
    }
  }
  out["members"] = std::move(rows);
  Value leaders = make_array();
  if (board) {
    const std::size_t count = std::min(ClanBoard::LEADERS, board->rows.size());
    for (std::size_t i = 0; i < count; ++i) {
      Value row = board->rows[i].to_value();
      // Erased from the copy, so the shared board and the member's own `clan` entry keep it.
      row.erase("code");  // a clan's code is its invitation: only members see it
      leaders.push_back(std::move(row));
    }
  }
  out["board"] = std::move(leaders);
  return out;
}

}  // namespace velkor
