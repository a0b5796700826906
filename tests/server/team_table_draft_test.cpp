// The hero draft of a 3 × 3 table.
#include <gtest/gtest.h>

#include <algorithm>

#include "team_table_rig.h"

namespace velkor {
namespace {

using test::TeamRig;

// Reads the seats in picking order from the draft record, so tests can name a seat by its turn
// instead of assuming which team starts.
std::vector<int> order_of(const TeamTable& table) {
  std::vector<int> order;
  for (const Value& seat : get_array(get_dict(table.d, "draft"), "order")) order.push_back(static_cast<int>(seat));
  return order;
}

// The list keeps the sequence of HERO_ORDER. The keyed draw is an index into it, so another order
// would name another hero.
std::vector<std::string> free_heroes(const TeamTable& table) {
  std::vector<std::string> free;
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    if (!table.hero_taken(hero)) free.emplace_back(hero);
  }
  return free;
}

TEST(TeamTableDraft, PicksRunFirstTeamThenTwoOfTheOtherInSeatOrder) {
  // Both draws of the first team occur among a few seeds.
  std::set<int> firsts;
  for (int64_t seed = 1; seed <= 12; ++seed) {
    TeamRig rig;
    TeamTable& table = rig.make({}, seed);
    // The lowest bit of the keyed value names the starting team, repeated here from the seed to
    // predict the table's own draw.
    const int first = static_cast<int>(table.seeds().derive(Value::array({seed, "draft"})) & 1);
    firsts.insert(first);
    const int a = first * 3;
    const int b = (1 - first) * 3;
    // With first = 0 this gives seats 0, 3, 4, 1, 2, 5; with first = 1 it gives 3, 0, 1, 4, 5, 2.
    // Both teams have three picks, and the second team closes the draft.
    EXPECT_EQ(order_of(table), (std::vector<int>{a, b, b + 1, a + 1, a + 2, b + 2})) << seed;
  }
  EXPECT_EQ(firsts.size(), 2u);
}

TEST(TeamTableDraft, OnlyTheSeatOnTurnPicksAndOnlyAFreeHero) {
  TeamRig rig;
  TeamTable& table = rig.make();
  const std::vector<int> order = order_of(table);
  const std::string first_hero(GameDatabase::HERO_ORDER[4]);
  // The hero is still free here, so the refusal is about the turn alone. The same request is
  // repeated once the seat is on turn and then fails for the hero instead.
  EXPECT_EQ(TeamRig::message(rig.send(order[1], "hero", first_hero)), "Сейчас не ваша очередь выбора.");
  const int64_t turn = table.turn();
  EXPECT_TRUE(get_bool(rig.send(order[0], "hero", first_hero), "ok", false));
  EXPECT_GT(table.turn(), turn);  // every pick opens a new turn
  EXPECT_EQ(table.participant(order[0]).hero_id, first_hero);
  EXPECT_EQ(table.draft_seat(), order[1]);
  EXPECT_EQ(TeamRig::message(rig.send(order[1], "hero", first_hero)), "Этот герой уже выбран.");
  // A pick hands the next seat a full turn, and the refused request before this line took nothing
  // from it.
  EXPECT_DOUBLE_EQ(table.left(), TeamTable::TURN_SECONDS);
  // The snapshot shows every picked hero and hides the rest.
  const Value rows = table.snapshot(order[1])["participants"];
  EXPECT_EQ(rows[static_cast<std::size_t>(order[0])]["hero_id"], first_hero);
  // The third seat in order has not picked yet, so its row carries an empty hero id.
  EXPECT_EQ(rows[static_cast<std::size_t>(order[2])]["hero_id"], "");
  const Value draft = table.snapshot(order[1])["draft"];
  EXPECT_EQ(draft["seat"], order[1]);
  EXPECT_EQ(draft["order"].size(), 6u);
}

TEST(TeamTableDraft, ATimedOutTurnTakesThePreferenceOrTheKeyedFreeHero) {
  TeamRig rig;
  TeamTable& table = rig.make();
  const std::vector<int> order = order_of(table);
  const std::string wanted(GameDatabase::HERO_ORDER[7]);
  ASSERT_TRUE(get_bool(rig.send(order[0], "prefer", wanted), "ok", false));
  // An unknown hero id is refused and must leave the earlier preference in place, which the
  // timeout below then uses.
  EXPECT_EQ(TeamRig::message(rig.send(order[0], "prefer", "nobody")), "Команда не поддерживается");
  rig.step(TeamTable::TURN_SECONDS);
  EXPECT_EQ(table.participant(order[0]).hero_id, wanted);

  // The second seat prefers the hero already taken: the keyed draw decides.
  ASSERT_TRUE(get_bool(rig.send(order[1], "prefer", wanted), "ok", false));
  // The free heroes have to be listed before the clock moves, because the automatic pick removes
  // one of them.
  const std::vector<std::string> free = free_heroes(table);
  const int64_t draw = table.seeds().derive(Value::array({table.seed(), "auto", order[1]}));
  // The remainder maps the draw to an index: a draw of 17 among 10 free heroes would take index 7.
  const std::string keyed = free[static_cast<std::size_t>(draw % static_cast<int64_t>(free.size()))];
  rig.step(TeamTable::TURN_SECONDS);
  EXPECT_EQ(table.participant(order[1]).hero_id, keyed);
  // A hero taken by preference counts as an automatic pick just as a drawn one does, so both seats
  // are listed.
  EXPECT_EQ(get_array(table.d["draft"], "auto"), Value::array({order[0], order[1]}));
  // Running out of time does not intercept a seat by itself; the player must also be cut off, as
  // the next seat is.
  EXPECT_FALSE(get_bool(table.seat(order[1]), "intercepted", false));

  // A seat whose player is cut off is intercepted when its turn runs out.
  table.set_dropped(order[2], true);
  rig.step(TeamTable::TURN_SECONDS);
  EXPECT_TRUE(get_bool(table.seat(order[2]), "intercepted", false));
  EXPECT_TRUE(table.picked(order[2]));
}

TEST(TeamTableDraft, ThePhaseEndsTwoSecondsAfterTheLastPick) {
  TeamRig rig;
  TeamTable& table = rig.make();
  rig.draft();
  // Once the last seat has picked, no seat is on turn, yet the phase stays open for the tail.
  EXPECT_EQ(table.draft_seat(), -1);
  EXPECT_EQ(table.phase(), "hero");
  EXPECT_DOUBLE_EQ(table.left(), TeamTable::DRAFT_TAIL);
  EXPECT_TRUE(get_array(table.d["draft"], "auto").empty());
  rig.step(1.9);
  EXPECT_EQ(table.phase(), "hero");
  // The two steps add up to 2.1 seconds, so the change is caught between 1.9 and 2.1 without
  // relying on the exact moment.
  rig.step(0.2);
  EXPECT_EQ(table.phase(), "shop");
  std::set<std::string> heroes;
  for (int i = 0; i < 6; ++i) heroes.insert(table.participant(i).hero_id);
  // A set drops duplicates, so six entries mean that no two seats hold the same hero.
  EXPECT_EQ(heroes.size(), 6u);
}

TEST(TeamTableDraft, ComputerSeatsPickAtOnceWhenTheirTurnComes) {
  TeamRig rig;
  TeamTable& table = rig.make({2, 4, 5});
  rig.draft();
  for (const int bot : {2, 4, 5}) EXPECT_TRUE(table.picked(bot));
  // Picks of computer seats are not timeouts and must not appear in the automatic list.
  EXPECT_TRUE(get_array(table.d["draft"], "auto").empty());
}

TEST(TeamTableDraft, SwapsAreOfferedAndCompletedBetweenPickedAlliesOnly) {
  TeamRig rig;
  TeamTable& table = rig.make();
  const std::vector<int> order = order_of(table);
  const int a = order[0];  // the first team's first seat
  // The fourth pick goes back to the first team, so this is the neighbour of order[0]: seats 0 and
  // 1, or 3 and 4.
  const int mate = order[3];
  rig.send(a, "hero", std::string(GameDatabase::HERO_ORDER[1]));
  EXPECT_EQ(TeamRig::message(rig.send(a, "swap", mate)), "Союзник ещё не выбрал героя.");
  // An opponent, the seat itself, a number outside the six seats and a value that is no number all
  // get the same refusal.
  for (const Value& other : {Value(order[1]), Value(a), Value(9), Value("x")}) {
    EXPECT_EQ(TeamRig::message(rig.send(a, "swap", other)), "Обмен возможен только с союзником.") << other.dump();
  }
  rig.draft();
  const std::string hero_a = table.participant(a).hero_id;
  const std::string hero_mate = table.participant(mate).hero_id;

  // The first request merely records an offer, and the heroes change hands when the ally answers
  // with the mirrored request.
  const Value offer = rig.send(a, "swap", mate);
  EXPECT_TRUE(get_bool(offer, "ok", false));
  EXPECT_EQ(offer["ally"], mate);
  EXPECT_FALSE(offer.contains("exchanged"));
  EXPECT_EQ(get_array(table.d["draft"], "offers").size(), 1u);
  // Withdrawn when the seat's player drops: the answer is only a new offer.
  table.cancel_exchanges(mate);
  EXPECT_TRUE(get_array(table.d["draft"], "offers").empty());
  EXPECT_FALSE(rig.send(mate, "swap", a).contains("exchanged"));

  // The mate's request above is now the standing offer, so this one from the other side completes
  // it.
  const Value done = rig.send(a, "swap", mate);
  EXPECT_EQ(done["ally"], mate);
  EXPECT_EQ(done["exchanged"], true);
  EXPECT_EQ(table.participant(a).hero_id, hero_mate);
  EXPECT_EQ(table.participant(mate).hero_id, hero_a);
  EXPECT_TRUE(get_array(table.d["draft"], "offers").empty());
  EXPECT_TRUE(get_bool(table.seat(mate), "participated", false));
}

TEST(TeamTableDraft, PledgesAreShownToTheTrioOnly) {
  TeamRig rig;
  TeamTable& table = rig.make();
  const std::string hero(GameDatabase::HERO_ORDER[9]);
  ASSERT_TRUE(get_bool(rig.send(0, "pledge", hero), "ok", false));
  EXPECT_EQ(table.snapshot(1)["draft"]["pledges"][0], hero);
  // Seat 3 is on the other team: its snapshot keeps the entry for seat 0 but leaves it empty.
  EXPECT_EQ(table.snapshot(3)["draft"]["pledges"][0], "");
}

}  // namespace
}  // namespace velkor
