#pragma once

#include <string>
#include <string_view>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "run/game_session.h"

namespace velkor::test {

// The first catalogue card of that rarity whose school is in play, with a
// temper row and both forks when `forked` is asked.
inline std::string card_of_rarity(const GameSession& session, int rarity, bool forked = false) {
  for (const auto& skill : GameDatabase::skills()) {
    if (skill.rarity != rarity) continue;
    if (std::find(session.active_schools.begin(), session.active_schools.end(), skill.school) ==
        session.active_schools.end()) {
      continue;
    }
    if (forked && (ForkPaths::option(skill.id, 1).empty() || ForkPaths::option(skill.id, 2).empty() ||
                   session.path_school(skill.id, 1).empty() || session.path_school(skill.id, 2).empty())) {
      continue;
    }
    return skill.id;
  }
  return "";
}

inline BuildEntry entry(std::string id, int star = 1, int branch = 0, int64_t temper = 0) {
  return BuildEntry{std::move(id), 1, star, branch, temper, ""};
}

// The player seat, writable.
inline TournamentSeat& player(GameSession& session) { return session.participants[0]; }

}  // namespace velkor::test
