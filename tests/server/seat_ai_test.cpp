/*
 * Checks how a computer seat plays its shop phase and picks relics and seals. Most shop tests run
 * a table up to the shop, adjust one seat and let play() take the turn through a Recorder, which
 * notes each command and passes it on to the table. Other tests call the choice functions directly
 * with chosen health, rounds and heroes. Fixed seeds make the turns repeatable, and the last test
 * plays a whole table twice to compare the end states.
 */
#include "server/seat_ai.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "run/tournament_seat.h"
#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// The commands a computer seat sent, run on the table as its own would be.
struct Recorder {
  Table& table;
  std::vector<std::pair<std::string, Value>> sent;

  // The returned command captures `this`, so the recorder must outlive it. An entry is stored
  // before the table runs it, which means a command the table refuses is recorded as well.
  SeatAI::Command command() {
    return [this](int seat, std::string_view verb, const Value& value) {
      sent.emplace_back(std::string(verb), value);
      return table._bot_command(seat, verb, value);
    };
  }
  int count(std::string_view verb) const {
    return static_cast<int>(
        std::count_if(sent.begin(), sent.end(), [&](const auto& entry) { return entry.first == verb; }));
  }
};

// Offers the seat its current relic draft and takes one shop turn. The generator is made anew from
// `rng_seed`, so equal tables with equal seeds get equal turns.
void play(Table& table, int seat, Recorder& recorder, int64_t rng_seed = 5) {
  SeededRng rng(rng_seed);
  std::vector<std::string> options;
  for (const Value& id : get_array(table.seat(seat), "relics")) options.push_back(id.get<std::string>());
  SeatAI::shop(table.game, table.seeds(), table.seed(), seat, options, rng, recorder.command());
}

// Having a free refresh is not enough: with 1 gold the seat leaves it unused, with 2 gold it
// rerolls once. Both turns end with ready.
TEST(SeatAI, AFreeRefreshNeedsTwoGoldWhenNothingIsAffordable) {
  struct Case {
    int64_t gold;
    int rerolls;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}}) {
    TableRig rig;
    Table& table = rig.make(8, 0);
    ASSERT_TRUE(rig.run_to("shop"));
    TournamentSeat& p = table.participant(0);
    ASSERT_EQ(GameSession::free_refreshes_left(p), 1);
    p.gold = c.gold;
    p.shop_offers = {ShopOffer::card("fire_meteor"), ShopOffer::card("ice_absolute_zero"),
                                     ShopOffer::card("necro_lich")};
    Recorder recorder{table, {}};
    play(table, 0, recorder);
    EXPECT_EQ(recorder.count("reroll"), c.rerolls) << c.gold;
    // Without a reroll the seat still faces the three cards it cannot pay for. After one the
    // offers are new, so purchases are not checked in that case.
    if (c.rerolls == 0) {
      EXPECT_EQ(recorder.count("buy"), 0);
    }
    ASSERT_FALSE(recorder.sent.empty());
    EXPECT_EQ(recorder.sent.back().first, "ready");
    // The default is the opposite of the expected value, so a missing key fails the check too.
    EXPECT_TRUE(get_bool(table.seat(0), "ready", false));
  }
}

// The seat already owns all three options. The draft therefore stays open with its three entries,
// and the seat does not become ready.
TEST(SeatAI, ADraftOfOwnedRelicsLeavesTheSeatUnready) {
  TableRig rig;
  Table& table = rig.make(8, 0);
  ASSERT_TRUE(rig.run_to("shop"));
  const std::vector<std::string> owned = {"clover", "hourglass", "ember_bell"};
  table.participant(0).relics = owned;
  table.seat(0)["relics"] = Value::array({"clover", "hourglass", "ember_bell"});
  Recorder recorder{table, {}};
  play(table, 0, recorder);
  ASSERT_FALSE(recorder.sent.empty());
  EXPECT_EQ(recorder.sent.front().first, "relic");
  EXPECT_EQ(recorder.sent.front().second, "");
  EXPECT_FALSE(get_bool(table.seat(0), "ready", true));
  EXPECT_EQ(get_array(table.seat(0), "relics").size(), 3u);
  SeededRng rng(1);
  EXPECT_EQ(SeatAI::relic(table.participant(0), owned, 3, rng), "");
}

TEST(SeatAI, TheRelicChoiceFollowsItsScores) {
  struct Case {
    const char* what;
    double hp;
    int round;
    std::vector<std::string> options;
    std::vector<std::string> owned;
    const char* expected;
  };
  // The first two rows differ only in the round, 3 against 9, and the last two only in what is
  // owned, so each pair shows the effect of one input.
  const Case cases[] = {
      {"early the idol", 80.0, 3, {"clover", "golden_idol", "thorn_crown"}, {}, "golden_idol"},
      {"later the crown", 80.0, 9, {"clover", "golden_idol", "thorn_crown"}, {}, "thorn_crown"},
      {"hurt: the phoenix", 30.0, 3, {"golden_idol", "phoenix_heart", "moon_mantle"}, {}, "phoenix_heart"},
      {"an owned option is never chosen", 30.0, 3, {"golden_idol", "phoenix_heart", "moon_mantle"},
       {"phoenix_heart"}, "moon_mantle"},
  };
  for (const Case& c : cases) {
    Participant p;
    p.hp = c.hp;
    p.relics = c.owned;
    SeededRng rng(3);
    EXPECT_EQ(SeatAI::relic(p, c.options, c.round, rng), c.expected) << c.what;
  }
}

TEST(SeatAI, TheSealAnswersTheFoesSchools) {
  // A filled table: the seal counters this round's opponent.
  TableRig rig;
  Table& table = rig.make(7, 1);
  ASSERT_TRUE(rig.run_to("shop"));
  TournamentSeat& bot = table.participant(7);
  bot.hp = 60.0;
  bot.streak = 0;
  PairEntry pair;
  pair.a = 7;
  pair.b = 2;
  // Replaces the pairs the table drew, so the foe of seat 7 is known to be seat 2.
  table.game.current_pairs = {pair};
  table.participant(2).hero_id = "selene";  // necro
  EXPECT_EQ(SeatAI::seal(table.game, bot, table.seed()), "banish");
  // Low health outweighs the foe: the same pairing now gives breath instead of banish.
  bot.hp = 30.0;
  EXPECT_EQ(SeatAI::seal(table.game, bot, table.seed()), "breath");
  table.game.current_pairs.clear();  // a bye: no foe
  // Health goes back up, because at 30 the answer would be breath again with or without a foe.
  bot.hp = 60.0;
  EXPECT_EQ(SeatAI::seal(table.game, bot, table.seed()), "bastion");

  // A 3 × 3 seat counts every hero of the other team: two fire, one ice.
  for (int i = 0; i < 6; ++i) table.participant(i).extra["team"] = i / 3;
  table.participant(3).hero_id = "ignis";
  table.participant(4).hero_id = "bombur";
  table.participant(5).hero_id = "slyva";
  table.participant(0).hp = 60.0;
  EXPECT_EQ(SeatAI::seal(table.game, table.participant(0), table.seed()), "bastion");

  // A table without computer seats takes the model's seal of the seed and seat.
  TableRig plain;
  Table& other = plain.make(8, 0, 31);
  for (int seat = 0; seat < 8; ++seat) {
    // The seed must be the one the table was made with, 31, for the two choices to agree.
    EXPECT_EQ(SeatAI::seal(other.game, other.participant(seat), 31), GameSession::bot_seal(31, seat));
  }
}

TEST(SeatAI, TheSchoolValueAddsItsParts) {
  const SchoolCounts counts = {{"fire", 1}, {"ice", 2}, {"light", 6}, {"necro", 5}};
  const std::vector<std::string> preferred = {"fire", "light"};
  const std::vector<std::string> targets = {"ice", "necro"};
  struct Case {
    const char* school;
    double expected;
  };
  // A preferred school adds 3 and a target 4. Counts of 1 and 5 add 5, a count of 2 adds nothing
  // and a count of 6 takes 4 away. So fire is 3 + 5 = 8, necro 5 + 4 = 9 and light 3 - 4 = -1.
  const Case cases[] = {{"", -1.0},       {"fire", 3 + 5}, {"ice", 4},        {"light", 3 - 4},
                        {"necro", 5 + 4}, {"blood", 0},    {"poison", 0.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(SeatAI::_score(c.school, counts, preferred, targets), c.expected) << c.school;
  }
}

TEST(SeatAI, TheSameStateAndGeneratorGiveTheSameTurn) {
  std::vector<std::pair<std::string, Value>> turns[2];
  for (auto& turn : turns) {
    TableRig rig;
    Table& table = rig.make(8, 0, 12);
    ASSERT_TRUE(rig.run_to("shop"));
    // Gives the seat enough to spend, so that the turn holds more than a closing command; the size
    // check below depends on it.
    table.participant(4).gold = 30;
    Recorder recorder{table, {}};
    play(table, 4, recorder, 99);
    turn = recorder.sent;
  }
  EXPECT_EQ(turns[0], turns[1]);
  EXPECT_GE(turns[0].size(), 3u);
}

// Eight computer seats from the hero phase to the finish.
Value whole_table(int64_t seed, uint8_t key) {
  TableRig rig;
  Table& table = rig.make(0, 8, seed, key);
  // An ASSERT needs a function that returns void, so a failed run is reported here and the state
  // is still returned.
  EXPECT_TRUE(rig.run_to("finished", 5000.0, 0.05));
  Value state{{"table", table.d}};
  Value seats = make_array();
  for (const TournamentSeat& p : table.game.participants) seats.push_back(p.to_value());
  state["seats"] = seats;
  return state;
}

TEST(SeatAI, AWholeTableOfComputerSeatsFinishesTheSameWayTwice) {
  const Value first = whole_table(2026, 3);
  const Value second = whole_table(2026, 3);
  EXPECT_TRUE(first == second);
  std::vector<int64_t> places;
  int64_t bought = 0;
  for (const Value& seat : first["seats"]) {
    places.push_back(get_int(seat, "placement", 0));
    bought += static_cast<int64_t>(get_array(seat, "build").size());
  }
  // The seats come in seat order, so the places are sorted first; the comparison then shows that
  // each place from 1 to 8 is given once.
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_GT(bought, 8);
  EXPECT_EQ(get_string(first["table"], "phase", ""), "finished");
  // The seed is the same and only the last argument differs, which shows that it affects the
  // result too.
  EXPECT_FALSE(whole_table(2026, 4) == first);
}

}  // namespace
}  // namespace velkor
