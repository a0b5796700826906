/*
 * Builds a run of eight seats with small builds and turns it into the match record one seat would
 * receive, so tests can feed a client believable snapshots. The constructor fills the game once,
 * and snapshot() only reads it, so a test can take several records from the same table and compare
 * them with the game behind them.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/participant.h"
#include "catalog/game_database.h"
#include "core/value.h"
#include "run/game_session.h"

namespace velkor::test {

// The keys of a seat every other seat sees, as the table sends them.
constexpr std::array<std::string_view, 26> PUBLIC_KEYS = {
    "id",        "name",      "bot",        "nick_tag",  "player_nickname",   "hero_id",   "hero_name",
    "level",     "hp",        "wins",       "losses",    "streak",            "eliminated", "elimination_round",
    "placement", "technical", "points",     "build",     "relics",            "tactical_relic", "recipe",
    "path",      "awakening", "first_move", "first_ritual", "seal"};

// A tournament of eight seats with a few cards each, and the snapshots its
// table would send one seat.
struct MatchTable {
  GameSession game;
  MatchTable() {
    game.setup_new_run(4242, "Астра");
    game.start_run("ignis");
    for (TournamentSeat& seat : game.participants) {
      const auto school = game.active_schools[static_cast<std::size_t>(seat.id) % game.active_schools.size()];
      // The seat id modulo the number of active schools deals the schools out in turn, so the run
      // must have at least one active school by now.
      const std::vector<std::string> cards = GameDatabase::skills_for_school(school);
      seat.build.clear();
      for (std::size_t i = 0; i < 3 && i < cards.size(); ++i) {
        BuildEntry entry;
        // A refused card marks the test as failed but does not stop the constructor, so the entry
        // is still appended.
        EXPECT_EQ(Participant::entry_from_value(Value{{"id", cards[i]}}, entry), Error::ok);
        seat.build.push_back(entry);
      }
    }
  }
  // The snapshot seat `me` receives: its own row full, the others public.
  Value snapshot(std::string_view phase, int turn, int64_t me = 0, std::string_view id = "t1") const {
    Value rows = make_array();
    for (const TournamentSeat& seat : game.participants) {
      const Value full = seat.to_value();
      if (seat.id == me) {
        rows.push_back(full);
        continue;
      }
      Value row = make_dict();
      for (const std::string_view key : PUBLIC_KEYS) {
        // A key the seat does not write is left out of the row rather than sent as null.
        if (full.contains(key)) row[std::string(key)] = full[std::string(key)];
      }
      if (full.contains("team")) row["team"] = full["team"];
      rows.push_back(row);
    }
    Value pairs = make_array();
    // Neighbours are paired as 0-1, 2-3, 4-5 and 6-7, with seeds 7001, 7003, 7005 and 7007.
    for (int64_t a = 0; a < 8; a += 2) pairs.push_back(Value{{"a", a}, {"b", a + 1}, {"seed", 7001 + a}});
    Value schools = make_array();
    for (const std::string& school : game.active_schools) schools.push_back(school);
    return Value{{"type", "match"}, {"id", id},         {"phase", phase},      {"turn", turn},
                 {"round", 2},      {"player_id", me},  {"active_schools", schools},
                 {"participants", rows}, {"current_pairs", pairs}, {"left", 25.0}, {"elapsed", 0.0}};
  }
};

}  // namespace velkor::test
