/*
 * Turns the solo and team standings into nested records, copying each league view into a string of
 * its own.
 */
#include "run/match_ranks.h"

#include <string>

namespace velkor {

Value ModeRank::to_value() const {
  Value out = make_dict();
  out["rating"] = rating;
  out["league"] = std::string(league);
  out["rank"] = rank;
  return out;
}

Value MatchRanks::to_value() const {
  Value out = make_dict();
  out["solo"] = solo.to_value();
  out["team"] = team.to_value();
  return out;
}

}  // namespace velkor
