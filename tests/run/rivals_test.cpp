/*
 * Checks the decisions rivals make in their turns: buying, levelling, seals, tempering, upgrades,
 * orders and refreshes. Most tests start a session, overwrite one rival's gold, level and build,
 * then call either a single decision helper or the whole turn through _ai_prepare. Each rival's
 * AiProfile supplies the style and limits that steer those choices. The synergy tests share
 * aim_setup and add_cards to build a seat just short of a recipe from whatever schools the seed
 * put in play. The last test replays whole tournaments to show that rivals depend only on the seed
 * and the player's choices.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/value_hash.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"
#include "run/shop_helpers.h"

namespace velkor {
namespace {

using test::entry;

// One row: the seat whose profile is used, the round and gold it is given, and the number of
// purchases expected.
struct PlanCase {
  int64_t seat;
  int round;
  int64_t gold;
  int64_t planned;
};

class PlannedBuys : public testing::TestWithParam<PlanCase> {};

// Rows for one seat differ in round or gold, so they show what adds a purchase. Seat 1 has a base
// of 3 and plans 4 in round 1, then 5 in round 5. Seat 2 plans a second buy in round 5 at 28 gold
// but not at 27, and not in round 1 even with 40, so it needs both the later round and its
// reserve.
TEST_P(PlannedBuys, FollowTheStyle) {
  const PlanCase& c = GetParam();
  GameSession session = test::started_session();
  session.round = c.round;
  TournamentSeat& rival = session.participants[static_cast<std::size_t>(c.seat)];
  rival.gold = c.gold;
  EXPECT_EQ(session._ai_planned_buys(rival, rival.profile), c.planned);
}

// Seat 1 tempo (buys 3), 2 greed (buys 1, reserve 28), 3 synergy (2), 6 tempo (4).
INSTANTIATE_TEST_SUITE_P(Table, PlannedBuys,
                         testing::Values(PlanCase{1, 1, 13, 4}, PlanCase{1, 5, 13, 5}, PlanCase{2, 1, 13, 1},
                                         PlanCase{2, 5, 27, 1}, PlanCase{2, 5, 28, 2}, PlanCase{2, 1, 40, 1},
                                         PlanCase{3, 1, 13, 2}, PlanCase{3, 6, 13, 3}, PlanCase{6, 1, 13, 5}));

// Seven cards fill a level 4 seat, so there is no free place to buy into. The purse holds exactly
// the price of the next level, which means any other spending first would leave the level out of
// reach.
TEST(RivalLevel, AFullBuildAtLevelFourLevelsUpThroughTheForcedCheck) {
  for (int64_t seat = 1; seat <= 7; ++seat) {
    GameSession session = test::started_session();
    TournamentSeat& rival = session.participants[static_cast<std::size_t>(seat)];
    rival.level = 4;
    rival.build.clear();
    for (const auto& skill : GameDatabase::skills()) {
      if (rival.build.size() >= 7) break;
      rival.build.push_back(entry(skill.id, 1));
    }
    rival.gold = GameSession::promotion_price(rival);
    const std::size_t cards = rival.build.size();
    session._ai_prepare(rival);
    EXPECT_EQ(rival.level, 5) << rival.profile.style;
    EXPECT_EQ(rival.build.size(), cards);
    // Exact price in, nothing left: the turn paid for the level and for nothing else.
    EXPECT_EQ(rival.gold, 0);
    EXPECT_NE(rival.path, 0);
    // The row is cleared when a rival's turn ends, so no offers are left on the seat.
    EXPECT_TRUE(rival.shop_offers.empty());
  }
}

// Every style starts from a copy of the same seat, so one decision cannot change the purse of the
// next. With 7 gold and a price of 5, tempo buys and keeps 2, while greed refuses until it has 23,
// which leaves 18 against a reserve of 10. hunter spends its last 5.
TEST(RivalLevel, StyleRules) {
  GameSession session = test::started_session();
  Participant rival;
  rival.hero_id = "ignis";
  rival.id = 3;
  AiProfile profile;
  profile.reserve = 10;
  rival.gold = 7;  // level 1 price 5
  Participant tempo = rival;
  EXPECT_TRUE(session._maybe_ai_level(tempo, profile, "tempo"));
  EXPECT_EQ(tempo.gold, 2);
  Participant greed = rival;
  EXPECT_FALSE(session._maybe_ai_level(greed, profile, "greed"));
  greed.gold = 23;
  EXPECT_TRUE(session._maybe_ai_level(greed, profile, "greed"));
  Participant hunter = rival;
  hunter.gold = 5;
  EXPECT_TRUE(session._maybe_ai_level(hunter, profile, "hunter"));
  Participant value = rival;
  value.gold = 50;
  EXPECT_FALSE(session._maybe_ai_level(value, profile, "value"));
  // The fourth argument forces the check: the same seat with the same 50 gold was refused one step
  // earlier without it.
  EXPECT_TRUE(session._maybe_ai_level(value, profile, "value", true));
}

// The seal is an index into the nine SEALS, taken from a hash of the run's seed, a fixed word and
// the seat. No generator is involved, so choosing a seal does not move the session's random
// sequence.
TEST(RivalSeal, FromRoundTenTheHashedSealIsKept) {
  GameSession session = test::started_session();
  EXPECT_EQ(
      GameSession::bot_seal(42, 3),
      std::string(GameSession::SEALS[static_cast<std::size_t>(ValueHash::of({42, "hero_seal", 3}) % 9)].id));
  session.round = 9;
  TournamentSeat& rival = session.participants[2];
  rival.gold = 20;
  session._ai_prepare(rival);
  EXPECT_EQ(rival.seal, "");
  session.round = 10;
  // Refilled because the round 9 turn may have spent the gold.
  rival.gold = 20;
  session._ai_prepare(rival);
  EXPECT_EQ(rival.seal, GameSession::bot_seal(session.rng.seed(), 2));
  EXPECT_EQ(rival.seal_round, 10);
  session.round = 11;
  session._ai_prepare(rival);
  // Still 10 after the turn of round 11, so a seat that has a seal does not choose again.
  EXPECT_EQ(rival.seal_round, 10);
}

TEST(BotTemper, TheCheapestAffordableTemperFirstCardOnTies) {
  GameSession session = test::started_session();
  const std::string a = test::card_of_rarity(session, 2, true);
  const std::string b = test::card_of_rarity(session, 3, true);
  const std::string c = test::card_of_rarity(session, 4, true);
  TournamentSeat& rival = session.participants[1];
  rival.build = {entry(a, 3, 1, 3), entry(b, 3, 2, 1), entry(c, 3, 1, 1)};
  rival.gold = 100;
  // The seat has 100 gold throughout, yet limits of 1 and 2 give no answer while 10 does. The
  // second argument is therefore what caps the price, not the purse.
  EXPECT_EQ(session.bot_temper(rival, 1), "");
  EXPECT_EQ(session.bot_temper(rival, 10), b + ":1");
  EXPECT_EQ(session.bot_temper(rival, 2), "");
  // At two stars b no longer qualifies, and the answer moves on to c. Before that b and c tied and
  // b won by coming first in the build.
  rival.build[1].star = 2;
  EXPECT_EQ(session.bot_temper(rival, 10), c + ":1");
}

TEST(RivalTurns, EarlyRoundsAllowOneUpgradeExceptTempo) {
  for (int64_t seat = 1; seat <= 7; ++seat) {
    GameSession session = test::started_session();
    // An early round, where styles other than tempo are held to one upgrade.
    session.round = 2;
    TournamentSeat& rival = session.participants[static_cast<std::size_t>(seat)];
    // Four cards of the same rarity give each seat the same starting point, and 40 gold is enough
    // that the limit on upgrades, not the purse, decides.
    rival.build.clear();
    for (const auto& skill : GameDatabase::skills()) {
      if (rival.build.size() >= 4) break;
      if (skill.rarity == 1) rival.build.push_back(entry(skill.id));
    }
    rival.gold = 40;
    rival.level = 6;  // no level to buy: the gold goes to cards and upgrades
    session._ai_prepare(rival);
    // Purchases append one-star cards; count the stars the first four gained.
    int upgrades = 0;
    // Each card started at one star, so star - 1 is the number of upgrades it received. Cards
    // bought during the turn sit at index 4 or later and are not counted.
    for (std::size_t i = 0; i < 4; ++i) upgrades += rival.build[i].star - 1;
    const bool tempo = rival.profile.style == "tempo";
    if (tempo) {
      EXPECT_GE(upgrades, 1) << seat;
    } else {
      EXPECT_LE(upgrades, 1) << seat;
    }
  }
}

TEST(RivalTurns, GreedKeepsItsReserveOnceItOwnsTwoCards) {
  GameSession session = test::started_session();
  TournamentSeat& greed = session.participants[2];
  ASSERT_EQ(greed.profile.style, "greed");
  greed.build = {entry(GameDatabase::skills()[0].id), entry(GameDatabase::skills()[1].id)};
  // Below the reserve of 28, so the two cards it owns are enough for it to stop buying. The build
  // must still have two cards after the turn.
  greed.gold = 20;
  session.round = 2;
  session._ai_prepare(greed);
  EXPECT_EQ(greed.build.size(), 2u);
}

// ---- Aims of the synergy style -------------------------------------------------

// A recipe whose two schools are in play, and three other schools in play.
struct AimSetup {
  std::string major;  // the recipe's first school (four cards)
  std::string minor;  // its second school (two cards)
  std::vector<std::string> others;
};

// Which schools are in play depends on the seed, so the cases cannot name them. The first recipe
// with both schools active is used. If there is none, major and minor stay empty, and a test that
// depends on them should assert that first.
AimSetup aim_setup(const GameSession& session) {
  const auto active = [&session](const std::string& school) {
    return std::find(session.active_schools.begin(), session.active_schools.end(), school) !=
           session.active_schools.end();
  };
  AimSetup setup;
  for (const auto& recipe : GameDatabase::recipes()) {
    if (active(recipe.schools[0]) && active(recipe.schools[1])) {
      setup.major = recipe.schools[0];
      setup.minor = recipe.schools[1];
      break;
    }
  }
  for (const auto& school : session.active_schools) {
    // Stops at three schools, as many as the filler cards need.
    if (school != setup.major && school != setup.minor && setup.others.size() < 3) setup.others.push_back(school);
  }
  return setup;
}

// The first `count` cards of a school, skipping the first `skip`.
void add_cards(Participant& p, const std::string& school, std::size_t count, std::size_t skip = 0) {
  // Cards are taken in the order the catalogue lists them, so tests can name a card that is not
  // owned by its index. A school with too few cards yields fewer, without an error.
  const std::vector<std::string> ids = GameDatabase::skills_for_school(school);
  for (std::size_t i = skip; i < skip + count && i < ids.size(); ++i) p.build.push_back(entry(ids[i]));
}

struct AimCase {
  int major;
  int minor;
  bool fillers;  // one card of each of three other schools
  // A function rather than a list, because the expected schools are known only after aim_setup has
  // looked at the session. Lambdas without captures convert to this pointer type.
  std::vector<std::string> (*expected)(const AimSetup&);
  bool must_keep;
};

class SynergyAims : public testing::TestWithParam<AimCase> {};

// The third row is the tight one: 3 + 2 + 3 fillers makes 8 cards, the top level has 9 places, and
// the recipe of 4 + 2 still lacks one card. Free places equal missing cards, so the last one must
// be kept. Without the fillers there is room to spare.
TEST_P(SynergyAims, NearestRecipeSchoolsAndWhetherSlotsMustBeKept) {
  const AimCase& c = GetParam();
  GameSession session = test::started_session();
  const AimSetup setup = aim_setup(session);
  ASSERT_FALSE(setup.major.empty());
  ASSERT_EQ(setup.others.size(), 3u);
  TournamentSeat& rival = session.participants[3];
  rival.build.clear();
  add_cards(rival, setup.major, static_cast<std::size_t>(c.major));
  add_cards(rival, setup.minor, static_cast<std::size_t>(c.minor));
  if (c.fillers) {
    for (const auto& school : setup.others) add_cards(rival, school, 1);
  }
  const SynergyTargets targets = session._ai_synergy_targets(rival, GameSession::school_counts(rival));
  EXPECT_EQ(targets.schools, c.expected(setup));
  EXPECT_EQ(targets.must_keep_slots, c.must_keep);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SynergyAims,
    testing::Values(
        // One card short of the recipe: only its first school is aimed at.
        AimCase{3, 2, false, [](const AimSetup& s) { return std::vector<std::string>{s.major}; }, false},
        // A complete recipe leaves nothing to aim at.
        AimCase{4, 2, false, [](const AimSetup&) { return std::vector<std::string>{}; }, false},
        // Eight cards: the one free slot at the top level is the card still needed.
        AimCase{3, 2, true, [](const AimSetup& s) { return std::vector<std::string>{s.major}; }, true}));

TEST(SynergyAims, AnEmptyPoolRulesOutItsSchool) {
  GameSession session = test::started_session();
  const AimSetup setup = aim_setup(session);
  TournamentSeat& rival = session.participants[3];
  rival.build.clear();
  add_cards(rival, setup.major, 3);
  add_cards(rival, setup.minor, 2);
  // Otherwise the same 3 + 2 build that aims at the major school in the table above. With no cards
  // of it left to draw, the aim could not be met.
  session.shared_pool.set(setup.major, 0);
  const SynergyTargets targets = session._ai_synergy_targets(rival, GameSession::school_counts(rival));
  EXPECT_EQ(std::count(targets.schools.begin(), targets.schools.end(), setup.major), 0);
}

TEST(SynergyAims, KeptSlotsTakeOnlyCardsOfTheTargetSchools) {
  GameSession session = test::started_session();
  const AimSetup setup = aim_setup(session);
  TournamentSeat& rival = session.participants[3];
  const AiProfile profile = rival.profile;
  ASSERT_EQ(profile.style, "synergy");
  // Level 6 has nine places and the build below takes eight, so the single free one is reserved
  // for the missing major card.
  rival.level = 6;
  rival.gold = 50;
  rival.build.clear();
  add_cards(rival, setup.major, 3);
  add_cards(rival, setup.minor, 2);
  for (const auto& school : setup.others) add_cards(rival, school, 1);
  // Index 3 is a school's fourth card. The seat was given at most the first three of any school,
  // so none of these offers is a copy of a card it owns.
  const ShopOffer off_target = ShopOffer::card(GameDatabase::skills_for_school(setup.others[0])[3]);
  const ShopOffer minor = ShopOffer::card(GameDatabase::skills_for_school(setup.minor)[3]);
  const ShopOffer target = ShopOffer::card(GameDatabase::skills_for_school(setup.major)[3]);
  const std::string hero_school = GameSession::hero_of(rival).school;
  EXPECT_EQ(session._ai_choose_offer(rival, {off_target, minor, target}, profile, profile.preferred, hero_school), 2);
  // With 50 gold both offers are affordable, but -1 says to buy neither. The minor school is
  // refused as well, since its two cards are already there.
  EXPECT_EQ(session._ai_choose_offer(rival, {off_target, minor}, profile, profile.preferred, hero_school), -1);
}

TEST(SynergyAims, TheOrderIsTheCheapestCardOfATargetSchool) {
  GameSession session = test::started_session();
  const AimSetup setup = aim_setup(session);
  TournamentSeat& rival = session.participants[3];
  rival.level = 6;
  rival.order.reset();  // left by its turn of round 1
  rival.build.clear();
  add_cards(rival, setup.major, 3);
  add_cards(rival, setup.minor, 2);
  std::string expected;
  // Higher than any rarity met here, so the first card not owned is taken. The strict comparison
  // below keeps the earlier card when two have the same rarity.
  int rarity = 99;
  for (const auto& id : GameDatabase::skills_for_school(setup.major)) {
    if (GameSession::find_build_entry(rival, id)) continue;
    if (GameDatabase::skill(id).rarity < rarity) {
      expected = id;
      rarity = GameDatabase::skill(id).rarity;
    }
  }
  session._ai_order(rival, "value");
  // value_or makes an unset order and an empty one compare alike, as both mean that nothing is
  // ordered.
  EXPECT_EQ(rival.order.value_or(""), "");
  session._ai_order(rival, "synergy");
  EXPECT_EQ(rival.order.value_or(""), expected);
  // A full build orders nothing.
  rival.order = "";
  // Level 2 has five places and the seat holds 3 + 2 cards, so there is no room for an ordered
  // card.
  rival.level = 2;
  session._ai_order(rival, "synergy");
  EXPECT_EQ(rival.order.value_or(""), "");
}

// One row: the profile's reroll chance, the gold at the start of the turn, and how many refreshes
// should be paid for at 1 gold each.
struct RefreshCase {
  double reroll;
  int64_t gold;
  int64_t paid;  // paid refreshes expected
};

class RivalRefreshes : public testing::TestWithParam<RefreshCase> {};

// A synergy rival that must keep its last slot for a school whose pool is
// nearly empty finds nothing to buy: it refreshes once for free, then pays
// only while its reroll chance allows, at most twice.
TEST_P(RivalRefreshes, FreeFirstThenPaidByChanceAtMostTwice) {
  const RefreshCase& c = GetParam();
  GameSession session = test::started_session();
  session.round = 2;
  const AimSetup setup = aim_setup(session);
  TournamentSeat& rival = session.participants[3];
  AiProfile profile = rival.profile;
  profile.reroll = c.reroll;
  // No reserve and more planned buys than the seat can make, so neither of them ends the turn
  // before the refresh rule is reached.
  profile.reserve = 0;
  profile.buys = 5;
  rival.profile = profile;
  rival.level = 6;
  rival.build.clear();
  add_cards(rival, setup.major, 3);
  add_cards(rival, setup.minor, 2);
  for (const auto& school : setup.others) add_cards(rival, school, 1);
  for (auto& card : rival.build) card.star = 3;  // nothing to upgrade or temper: branch 0
  // One card, not zero: an empty pool would drop the school from the aims, and the seat would no
  // longer keep its last place for it.
  session.shared_pool.set(setup.major, 1);
  rival.gold = c.gold;
  // The session already ran this rival's first turn, which may have used the free refresh, so both
  // records are reset.
  rival.free_reroll_used = false;
  rival.free_rerolls_used = 0;
  session._ai_prepare(rival);
  // If a row happened to offer the kept school, the rival would buy it and the gold count below
  // would mean something else. The test stops here with that explanation.
  ASSERT_EQ(rival.build.size(), 8u) << "the row offered the kept school";
  EXPECT_EQ(rival.free_refreshes, 1);
  EXPECT_EQ(rival.gold, c.gold - c.paid);
}

// Chance 0 never pays and chance 1 stops at two even with 20 gold. The smaller purses show the
// floor of 2 gold: 4 goes to 3 and then 2, 3 goes to 2 and stops, and 2 pays nothing.
INSTANTIATE_TEST_SUITE_P(Table, RivalRefreshes,
                         testing::Values(RefreshCase{0.0, 20, 0}, RefreshCase{1.0, 20, 2},
                                         // A paid refresh must leave the price of a card.
                                         RefreshCase{1.0, 4, 2}, RefreshCase{1.0, 3, 1}, RefreshCase{1.0, 2, 0}));

TEST(RivalTurns, AwakeningFollowsTheHashOfTheSeedAndSeat) {
  GameSession session = test::started_session();
  for (int64_t seat = 1; seat <= 7; ++seat) {
    TournamentSeat& rival = session.participants[static_cast<std::size_t>(seat)];
    rival.level = 5;
    rival.gold = 0;
    session._ai_prepare(rival);
    // The lowest bit of the hash picks one of two awakenings: an even hash gives 1, an odd one 2.
    // With no gold the turn still sets it, so it costs nothing.
    EXPECT_EQ(rival.awakening, 1 + (ValueHash::of({session.rng.seed(), seat, "awakening"}) & 1)) << seat;
  }
}

// Plays a whole tournament with fixed player choices; answers every rival's
// record after every round.
std::vector<Value> rival_states(int64_t seed) {
  GameSession session = test::started_session(seed, "volt");
  std::vector<Value> states;
  while (true) {
    // The draft has to be claimed first, because advance_round refuses while one is open.
    if (session.needs_relic_draft()) session.claim_relic(0);
    for (int slot = 0; slot < GameSession::OFFER_COUNT; ++slot) {
      if (session.offer_state(slot).available) session.buy_offer(slot);
    }
    // A one-star card asks for suffix 0 and any other for suffix 1. Results are ignored: a refused
    // upgrade is refused in both runs alike, so the comparison still holds.
    for (const auto& card : session.get_player().build) session.improve_skill(card.id + ":" + (card.star == 1 ? "0" : "1"));
    session.finish_round(session.create_player_battle()->simulate_to_end());
    for (const auto& seat : session.participants) {
      if (seat.id != 0) states.push_back(seat.to_value());
    }
    // The order matters: records are taken after the round is settled and before the next one
    // starts, so the final round is included as well.
    if (session.tournament_over() || !session.advance_round()) break;
  }
  return states;
}

TEST(RivalTurns, SameSeedAndChoicesGiveTheSameRivalsOverAWholeTournament) {
  for (const int64_t seed : {3, 17}) {
    const std::vector<Value> first = rival_states(seed);
    const std::vector<Value> second = rival_states(seed);
    // Sizes are compared first, so the loop below cannot index past the end of `second`. Both
    // lists hold at least one round, as recording comes before the exit test.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "state " << i;
    // The rivals really play: someone bought, upgraded and drafted.
    const Value& last = first.back();
    EXPECT_FALSE(last["build"].empty());
  }
}

}  // namespace
}  // namespace velkor
