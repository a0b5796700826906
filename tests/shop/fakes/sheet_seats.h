#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/build_entry.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor::sheet_seats {

// An owned card at `star` on fork `branch`; from three stars on with the
// echo school "ice".
inline BuildEntry card(std::string_view id, int star, int branch = 0) {
  BuildEntry entry;
  entry.id = std::string(id);
  entry.star = star;
  entry.branch = branch;
  if (star == 3) entry.echo = "ice";
  return entry;
}

// Seats 0..3 against 4..7 of an eight-seat run, every build emptied.
inline void two_teams(GameSession& game) {
  for (TournamentSeat& seat : game.participants) {
    seat.extra["team"] = seat.id <= 3 ? 0 : 1;
    seat.build.clear();
  }
}

}  // namespace velkor::sheet_seats
