/*
 * Turns a board row into a record; an empty league, not a zero rating, is what leaves out `rating`
 * and `league`.
 */
#include "run/standing_row.h"

namespace velkor {

Value StandingRow::to_value() const {
  Value out = make_dict();
  out["rank"] = rank;
  out["nick"] = nick;
  if (!league.empty()) {
    out["rating"] = rating;
    out["league"] = std::string(league);
  }
  out["score"] = score;
  out["games"] = games;
  out["wins"] = wins;
  out["top"] = top;
  out["crowns"] = crowns;
  return out;
}

}  // namespace velkor
