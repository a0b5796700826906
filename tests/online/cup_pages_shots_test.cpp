// Pictures of the cup pages for the record, written to screenshots/online/
// beside the test binary: the 64-player cup between games, the team cup's
// bracket, and both modes of the archive page.
#include <string>

#include <gtest/gtest.h>

#include "online/archive_view.h"
#include "online/chronicle_samples.h"
#include "online/online_shots_fixture.h"

namespace velkor {
namespace {

using test::ChronicleSamples;

// Eligibility follows from `played`, so a row with no games can never be marked as going on.
Value standing(int rank, int total, const Value& places, const std::string& nick, int played = 1) {
  return Value{{"rank", rank},     {"total", total},         {"places", places},
               {"played", played}, {"eligible", played > 0}, {"nick", nick}};
}

// One table for both the cup page and the cup archive. It has a bye, a no-show, a technical
// result, a long nick and a player without a game, so the pictures show each kind of row.
Value pool() {
  return Value::array(
      {standing(1, 15, Value::array({1, 2}), "Северный_ветер"),
       standing(2, 12, Value::array({2, 1}), "Астра"),
       standing(3, 9, Value::array({3, 0}), "Очень_длинное_имя_игрока"),
       standing(4, 6, Value::array({5, 4}), "Рыжий"), standing(5, 4, Value::array({4, -1}), "Тихоня"),
       standing(6, 2, Value::array({-2, 6}), "Грач"), standing(7, 0, make_array(), "Новичок", 0)});
}

// Each test hands `shoot` a picture name, the screen's options and a function that feeds in a
// message. The page is thus reached through `_receive`, as with server data, and not built
// directly.
class CupPagesShots : public test::OnlineShotsFixture {};

// `left` is above 60 and `playing` is false, so `GrandCupText::status` counts down to the next
// start: 245 minus 60 is 185 seconds, or 03:05. Rank 2 is the row of "Астра".
TEST_F(CupPagesShots, GrandPage) {
  shoot("cup_grand", {.cup = true}, [this] {
    screen->_receive(Value{{"type", "grand"},
                           {"id", "cup-1"},
                           {"stage", "Квалификация"},
                           {"pool", 3},
                           {"advance", 2},
                           {"game", 1},
                           {"games", 2},
                           {"playing", false},
                           {"left", 245.0},
                           {"ready", false},
                           {"rank", 2},
                           {"rows", pool()}});
  });
}

// `mine` is a squad index, so 1 is "Клан 2", which lost the first match. The second match stands
// at 1 to 1 with winner -1, which keeps one result pending.
TEST_F(CupPagesShots, TeamBracket) {
  shoot("cup_team_bracket", {.teams = true}, [this] {
    Value squads = make_array();
    for (int t = 0; t < 4; ++t) {
      squads.push_back(Value{{"name", "Клан " + std::to_string(t + 1)},
                             {"members", Value::array({"Астра", "Грач", "Тихоня"})}});
    }
    Value matches = Value::array(
        {Value{{"a", 0}, {"b", 1}, {"stage", 1}, {"winner", 0}, {"rounds", Value::array({2, 1})}},
         Value{{"a", 2}, {"b", 3}, {"stage", 1}, {"winner", -1}, {"rounds", Value::array({1, 1})}}});
    screen->_receive(Value{{"type", "team_bracket"},
                           {"id", "series-1"},
                           {"stage", 1},
                           {"squads", squads},
                           {"mine", 1},
                           {"matches", matches},
                           {"finished", false},
                           {"pending", 1},
                           {"seconds", 42}});
  });
}

TEST_F(CupPagesShots, ChronicleArchive) {
  shoot("archive_chronicle", {}, [this] {
    Value duels = make_array();
    // Round 4 has neither a duel nor a log entry, so the strip has a gap there. Rounds 3 and 6 are
    // lost, the others won.
    for (int round = 1; round <= 6; ++round) {
      if (round != 4) duels.push_back(ChronicleSamples::duel(round, round % 3 != 0));
    }
    // All entries belong to round 6, the last one, because the page opens there and its log is
    // what the picture shows.
    const Value log = Value::array({
        ChronicleSamples::entry(6, "buy", 0, "fire_ember", 9),
        ChronicleSamples::entry(6, "seal", "thorns", "", 7),
        ChronicleSamples::entry(6, "improve", "fire_ember:1", "fire_ember", 4),
        ChronicleSamples::entry(6, "relic", "time_pulse", "", 4),
        ChronicleSamples::entry(6, "level", "", "", 1),
        ChronicleSamples::entry(6, "reroll", "", "", 0),
    });
    screen->_receive(Value{{"type", "chronicle"}, {"game", ChronicleSamples::item(duels, log)}});
  });
}

TEST_F(CupPagesShots, CupArchive) {
  shoot("archive_cup", {.cup = true}, [this] {
    // Two equal tables in two equal stages are enough to draw both the stage tabs and the table
    // buttons.
    const Value stage = Value::array({pool(), pool()});
    screen->_receive(Value{{"type", "grand_end"}, {"won", false}, {"archive", Value::array({stage, stage})}});
  });
}

}  // namespace
}  // namespace velkor
