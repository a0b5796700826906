#pragma once

#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "run/game_session.h"

namespace velkor::test {

// A fresh run on a fixed seed, its hero chosen and round 1 open.
inline GameSession started_session(int64_t seed = 7, std::string_view hero = "ignis") {
  GameSession session;
  session.setup_new_run(seed, "Тестер");
  session.start_run(hero);
  return session;
}

// The player's seat at level 6 with the first three cards of each of the
// run's first two schools, at one star: a build whose cards deal damage.
inline void give_damage_cards(GameSession& session) {
  TournamentSeat& seat = session.participants[static_cast<std::size_t>(session.player_id)];
  seat.level = 6;
  seat.build.clear();
  for (const std::string& school : {session.active_schools[0], session.active_schools[1]}) {
    const std::vector<std::string> ids = GameDatabase::skills_for_school(school);
    for (std::size_t i = 0; i < 3; ++i) {
      BuildEntry entry;
      entry.id = ids[i];
      seat.build.push_back(entry);
    }
  }
}

}  // namespace velkor::test
