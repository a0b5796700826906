/*
 * Drives the player's shop through a real GameSession: how rows are dealt, what a purchase changes
 * or refuses, and how orders, mystery cards, refreshes and freezing alter the row. Tests start
 * from a seeded run and then write seat fields, pools or the round by hand to reach the state they
 * need. Many copy the whole session first, generator included, so that two deals can be compared
 * from one starting point or each case can begin from the same state. Refusal tests also check
 * that seat data stayed as it was.
 */
#include <algorithm>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

// A build entry for a card the seat already has. Only the id and branch are written, the rest
// keeps BuildEntry's defaults. Pushing it straight into a build bypasses the shop, so no gold,
// pool card or purchase count moves.
BuildEntry owned(std::string id) {
  BuildEntry entry;
  entry.id = std::move(id);
  entry.branch = 0;
  return entry;
}

bool active(const GameSession& session, std::string_view school) {
  return std::find(session.active_schools.begin(), session.active_schools.end(), school) !=
         session.active_schools.end();
}

// The first cards of the catalogue from active schools, skipping `skip`.
std::vector<std::string> active_cards(const GameSession& session, std::size_t count,
                                      const std::vector<std::string>& skip = {}) {
  // Catalogue order makes the answer repeatable for a given set of active schools. The list is
  // shorter than `count` if the catalogue runs out, and the seat's build is not consulted: a
  // caller that needs cards outside the build or the row must name them in `skip`.
  std::vector<std::string> ids;
  for (const auto& skill : GameDatabase::skills()) {
    if (ids.size() == count) break;
    if (!active(session, skill.school) || std::find(skip.begin(), skip.end(), skill.id) != skip.end()) continue;
    ids.push_back(skill.id);
  }
  return ids;
}

// Common ground for the shop tests: a run on seed 21 with round 1 open and the player in seat 0.
// row() hands out a copy, so a test that edits offers must write them back with set_row().
class Shop : public testing::Test {
 protected:
  void SetUp() override { session = test::started_session(21); }

  TournamentSeat& player() { return session.participants[0]; }
  std::vector<ShopOffer> row() { return player().shop_offers; }
  void set_row(const std::vector<ShopOffer>& offers) { player().shop_offers = offers; }
  // A row of three card offers, none of them owned.
  std::vector<ShopOffer> card_row(const std::vector<std::string>& skip = {}) {
    std::vector<ShopOffer> offers;
    for (const auto& id : active_cards(session, 3, skip)) offers.push_back(ShopOffer::card(id));
    return offers;
  }

  GameSession session;
};

// ---- Odds and dealing -------------------------------------------------------

TEST_F(Shop, OddsFollowTheLevelAndTheOracleEye) {
  Participant seat;
  for (int level = 1; level <= 6; ++level) {
    const auto odds = GameSession::shop_odds(level, seat);
    const auto& table = GameDatabase::odds_for_level(level);
    // Both sides are copied into vectors so that they compare element by element whatever
    // containers the two calls return.
    EXPECT_EQ(std::vector<double>(odds.begin(), odds.end()), std::vector<double>(table.begin(), table.end()));
  }
  seat.relics = {"oracle_eye"};
  const auto& base = GameDatabase::odds_for_level(1);
  const auto odds = GameSession::shop_odds(1, seat);
  // Index 0 is rarity 1. The relic takes 0.08 from commons and splits it evenly between rarities 3
  // and 4, so the sum is unchanged: a common share of 0.55 at level 1 becomes 0.47.
  EXPECT_DOUBLE_EQ(odds[0], base[0] - 0.08);
  EXPECT_DOUBLE_EQ(odds[1], base[1]);
  EXPECT_DOUBLE_EQ(odds[2], base[2] + 0.04);
  EXPECT_DOUBLE_EQ(odds[3], base[3] + 0.04);
}

TEST_F(Shop, HigherLevelsDealRarerCards) {
  // Many rows at level 1 and at level 6 from the same run: the share of
  // commons must follow the odds (0.55 against 0.1).
  int commons[2] = {0, 0};
  const int levels[2] = {1, 6};
  for (int side = 0; side < 2; ++side) {
    // A blank participant owns no cards and no relics, so the level is the only thing that differs
    // between the two sides.
    Participant owner;
    for (int draw = 0; draw < 400; ++draw) {
      for (const auto& offer : session._roll_offers(levels[side], 3, owner, false)) {
        if (GameDatabase::skill(offer.skill_id).rarity == 1) ++commons[side];
      }
    }
  }
  // Each side deals 400 rows of 3, or 1200 cards. The odds predict about 660 commons at level 1
  // and 120 at level 6; the limits of 540 and 240 leave room for chance and still keep the two
  // levels apart.
  EXPECT_GT(commons[0], 1200 * 0.45);
  EXPECT_LT(commons[1], 1200 * 0.2);
}

TEST_F(Shop, ARowShowsThreeDistinctUnownedCardsOfActiveSchoolsAtTheirPrices) {
  // The owned card comes from an active school, so it would be eligible for the row if ownership
  // were not taken into account.
  player().build = {owned(active_cards(session, 1)[0])};
  for (int draw = 0; draw < 200; ++draw) {
    const auto offers = session._roll_offers(3, 3, player(), false);
    ASSERT_EQ(offers.size(), 3u);
    std::set<std::string> ids;
    for (const auto& offer : offers) {
      const SkillRecord& skill = GameDatabase::skill(offer.skill_id);
      ASSERT_FALSE(skill.empty());
      EXPECT_TRUE(active(session, skill.school));
      EXPECT_EQ(offer.school, skill.school);
      EXPECT_EQ(offer.cost, GameDatabase::rarity_price(skill.rarity));
      EXPECT_FALSE(offer.sold);
      EXPECT_NE(offer.skill_id, player().build[0].id);
      ids.insert(offer.skill_id);
    }
    // The set drops repeated ids, so a size of 3 means that no card appeared twice in the row.
    EXPECT_EQ(ids.size(), 3u);
  }
}

TEST_F(Shop, EmptyPoolsDealEmptySlotsThatCannotBeBought) {
  for (const auto& school : session.active_schools) session.shared_pool.set(school, 0);
  // The round's first refresh is free, so this deal does not depend on the seat's gold.
  session.refresh_shop();
  const auto offers = row();
  ASSERT_EQ(offers.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_TRUE(offers[static_cast<std::size_t>(slot)].is_empty());
    const OfferState state = session.offer_state(slot);
    EXPECT_FALSE(state.available);
    EXPECT_EQ(state.reason, "");
  }
  // An empty slot inside the row gets the same answer as a sold one, while offer_state gives it no
  // reason text. "Слот пуст." is the answer for an index outside the row, as the refusal table
  // further down shows.
  EXPECT_EQ(session.buy_offer(0).message, "Карта уже куплена.");
}

TEST_F(Shop, WeightedSchoolFavoursFullerPoolsAndSkipsEmptyOnes) {
  const std::string full = session.active_schools[0];
  const std::string thin = session.active_schools[1];
  const std::string empty = session.active_schools[2];
  session.shared_pool.set(full, 40);
  session.shared_pool.set(thin, 2);
  session.shared_pool.set(empty, 0);
  int picks_full = 0;
  for (int draw = 0; draw < 1000; ++draw) {
    const std::string school = session._weighted_available_school({full, thin, empty});
    ASSERT_NE(school, empty);
    if (school == full) ++picks_full;
  }
  // 40^0.72 ≈ 14.3 against 2^0.72 ≈ 1.65.
  EXPECT_GT(picks_full, 850);
  // Those weights give the full school about 0.896 of the draws, or 896 in 1000. The limits also
  // tell the formula from its neighbours: weights equal to the pool size would give 40/42, about
  // 952, and equal weights about 500.
  EXPECT_LT(picks_full, 940);
  EXPECT_EQ(session._weighted_available_school({empty}), "");
}

// ---- The opening offer --------------------------------------------------------

TEST(OpeningOffer, TheFirstRowAlwaysHoldsACheapCardOfTheHerosSchools) {
  // Counts the runs where the plain deal had no cheap card of the hero's schools and slot 0 had to
  // be replaced.
  int forced = 0;
  for (int64_t seed = 0; seed < 60; ++seed) {
    for (const std::string_view hero : {"ignis", "kage", "rune", "vesna", "thrag"}) {
      GameSession session = test::started_session(seed, hero);
      const auto& schools = GameDatabase::hero_presentation(hero).schools;
      const auto own_cheap = [&](const ShopOffer& offer) {
        return std::find(schools.begin(), schools.end(), offer.school) != schools.end() && offer.cost <= 3;
      };
      // A hero's schools may all be out of play in a run. Then there is nothing to guarantee, and
      // the row must equal the plain deal in all three slots.
      const bool any_active = std::any_of(schools.begin(), schools.end(), [&](const std::string& school) {
        return std::find(session.active_schools.begin(), session.active_schools.end(), school) !=
               session.active_schools.end();
      });

      // The plain deal from the same generator state, then the shop's.
      GameSession plain = session;
      // The copy is taken before either deal, so both start from the same generator state and can
      // be compared slot by slot. Slots 1 and 2 must match in each run; only slot 0 may be
      // replaced.
      const auto dealt = plain._roll_offers(1, 3, plain.participants[0], false);
      session.prepare_player_shop_for_round();
      const auto offers = session.get_player().shop_offers;
      EXPECT_EQ(offers[1], dealt[1]);
      EXPECT_EQ(offers[2], dealt[2]);
      if (!any_active) {
        EXPECT_EQ(offers[0], dealt[0]);
        continue;
      }
      EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), own_cheap)) << seed << " " << hero;
      // A cheap card of the hero's schools anywhere in the plain row already meets the guarantee,
      // so slot 0 stays as dealt. Cheap means a cost of up to 3 here, while a replacement is
      // stricter: rarity 1 at cost 2.
      if (std::any_of(dealt.begin(), dealt.end(), own_cheap)) {
        EXPECT_EQ(offers[0], dealt[0]);
        continue;
      }
      ++forced;
      EXPECT_EQ(GameDatabase::skill(offers[0].skill_id).rarity, 1);
      EXPECT_EQ(offers[0].cost, 2);
      // These two ids must not be picked as the replacement card.
      EXPECT_NE(offers[0].skill_id, "velkor_echo");
      EXPECT_NE(offers[0].skill_id, "necro_corpse_burst");
    }
  }
  // Without this count the test could pass with the replacement branch hardly reached in its 300
  // runs (60 seeds for 5 heroes).
  EXPECT_GT(forced, 10);
}

// ---- The ordered card ---------------------------------------------------------

TEST_F(Shop, TheOrderedCardTakesTheLastSlotAndMovesItsCopyOut) {
  // Level 5 is enough for a legendary order, as the next test shows, so the order holds whatever
  // rarity fresh[1] has. It is set before the copy because the level also shapes the deal.
  player().level = 5;
  GameSession plain = session;
  plain.prepare_player_shop_for_round();
  const auto fresh = plain.get_player().shop_offers;

  player().order = fresh[1].skill_id;
  session.prepare_player_shop_for_round();
  const auto offers = row();
  // Ordering a card that the deal had already drawn must not show it twice. A fresh row A, B, C
  // with B on order becomes A, C, B, with B marked as ordered and sold at its normal price.
  EXPECT_EQ(offers[0], fresh[0]);
  EXPECT_EQ(offers[1], fresh[2]);
  EXPECT_EQ(offers[2].skill_id, fresh[1].skill_id);
  EXPECT_TRUE(offers[2].is_ordered());
  EXPECT_EQ(offers[2].cost, GameDatabase::rarity_price(GameDatabase::skill(fresh[1].skill_id).rarity));
  EXPECT_EQ(player().order, "");
}

TEST_F(Shop, AnOrderTheSeatNoLongerQualifiesForIsDropped) {
  const std::string common = active_cards(session, 1)[0];
  std::string legendary;
  for (const auto& skill : GameDatabase::skills()) {
    // There is no break, so the last legendary of an active school is kept; which one it is does
    // not matter to the cases.
    if (skill.rarity == 4 && active(session, skill.school)) legendary = skill.id;
  }
  struct Case {
    std::string order;
    int level;
    bool own;
    bool empty_pool;
    bool placed;
  };
  // The same legendary is refused at level 4 and placed at level 5. The other cases drop an order
  // for a card already owned, one whose school pool is empty and one with an unknown id.
  const std::vector<Case> cases = {
      {legendary, 4, false, false, false}, {legendary, 5, false, false, true}, {common, 1, true, false, false},
      {common, 1, false, true, false},     {"no_such_card", 6, false, false, false},
  };
  for (const auto& c : cases) {
    GameSession copy = session;
    TournamentSeat& seat = copy.participants[0];
    seat.level = c.level;
    seat.order = c.order;
    if (c.own) seat.build = {owned(c.order)};
    if (c.empty_pool) copy.shared_pool.set(GameDatabase::skill(c.order).school, 0);
    copy.prepare_player_shop_for_round();
    const auto offers = seat.shop_offers;
    EXPECT_EQ(offers[2].is_ordered(), c.placed) << c.order << " at level " << c.level;
    // The order is used up whether it was placed or not, so a failed one does not wait for the
    // next round.
    EXPECT_EQ(seat.order, "");
  }
}

// ---- Mystery cards ------------------------------------------------------------

TEST(MysteryCard, RoundFourDealsOneInTheFirstTwoSlotsOnce) {
  for (int64_t seed = 0; seed < 40; ++seed) {
    GameSession session = test::started_session(seed);
    session.round = 4;
    session.prepare_player_shop_for_round();
    TournamentSeat& player = session.participants[0];
    auto offers = player.shop_offers;
    int mysteries = 0;
    for (std::size_t slot = 0; slot < offers.size(); ++slot) {
      if (!offers[slot].mystery) continue;
      ++mysteries;
      EXPECT_LT(slot, 2u);
      EXPECT_EQ(offers[slot].skill_id, "");
      // The hidden card sells for one less than an open card of its rarity: a rarity that costs 2
      // would be offered at 1. The id stays empty until the purchase, so the row does not give the
      // card away.
      EXPECT_EQ(offers[slot].cost, GameDatabase::rarity_price(offers[slot].rarity) - 1);
      EXPECT_GE(session.mystery_candidates(player, offers[slot].school, offers[slot].rarity, offers).size(), 2u);
    }
    EXPECT_EQ(mysteries, 1) << seed;
    EXPECT_EQ(player.mystery_round, 4);

    // Only the first refresh is free, so gold is needed for the second. The seat has already
    // recorded round 4 in mystery_round, and neither refresh may deal another mystery.
    session.participants[0].gold = 50;
    session.refresh_shop();
    session.refresh_shop();
    offers = player.shop_offers;
    EXPECT_TRUE(std::none_of(offers.begin(), offers.end(), [](const ShopOffer& o) { return o.mystery; }));
  }
}

TEST(MysteryCard, OtherRoundsAndFullBuildsGetNone) {
  GameSession session = test::started_session(2);
  // One session walks through the rounds in rising order: 3 and 5 bring no mystery, 8 does.
  for (const int r : {3, 5, 8}) {
    session.round = r;
    session.prepare_player_shop_for_round();
    const auto offers = session.get_player().shop_offers;
    const bool any = std::any_of(offers.begin(), offers.end(), [](const ShopOffer& o) { return o.mystery; });
    EXPECT_EQ(any, r == 8) << r;
  }
  GameSession full = test::started_session(2);
  full.round = 4;
  TournamentSeat& seat = full.participants[0];
  seat.level = 6;
  // Nine cards fill the build at level 6, and a mystery needs a free place, so round 4 deals none
  // here.
  for (const auto& id : active_cards(full, 9)) seat.build.push_back(owned(id));
  full.prepare_player_shop_for_round();
  const auto offers = seat.shop_offers;
  EXPECT_TRUE(std::none_of(offers.begin(), offers.end(), [](const ShopOffer& o) { return o.mystery; }));
}

// Adds a round 4 row with a mystery card to the base fixture and remembers its slot. The round has
// to be set before the row is prepared, since it decides whether a mystery is dealt.
class MysteryShop : public Shop {
 protected:
  void SetUp() override {
    Shop::SetUp();
    session.round = 4;
    player().gold = 40;
    session.prepare_player_shop_for_round();
    const auto offers = row();
    for (std::size_t slot = 0; slot < offers.size(); ++slot) {
      if (offers[slot].mystery) mystery_slot = static_cast<int>(slot);
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body. The tests cast mystery_slot to
    // an unsigned index, so -1 must not reach them.
    ASSERT_GE(mystery_slot, 0);
  }

  int mystery_slot = -1;
};

TEST_F(MysteryShop, BuyingRevealsTheCardInItsSlotAndDoesNotRefill) {
  const ShopOffer hidden = row()[static_cast<std::size_t>(mystery_slot)];
  // Taken before the purchase, because the bought card joins the build and would no longer count
  // as a candidate.
  const auto candidates = session.mystery_candidates(player(), hidden.school, hidden.rarity, row());
  GameSession probe = session;
  probe.rng.randi();  // the one draw a mystery purchase takes
  const CommandResult result = session.buy_offer(mystery_slot);
  ASSERT_TRUE(result.ok) << result.message.value_or("");
  EXPECT_EQ(session.rng.state(), probe.rng.state());

  const ShopOffer revealed = row()[static_cast<std::size_t>(mystery_slot)];
  // Unlike a regular purchase, this one keeps the slot: it stays marked as mystery and sold, and
  // now carries the id of the card and the price paid.
  EXPECT_TRUE(revealed.mystery);
  EXPECT_TRUE(revealed.sold);
  EXPECT_EQ(revealed.skill_id, result.skill_id);
  EXPECT_EQ(revealed.sold_for, hidden.cost);
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), revealed.skill_id), candidates.end());
  const SkillRecord& skill = GameDatabase::skill(revealed.skill_id);
  EXPECT_EQ(skill.school, hidden.school);
  EXPECT_EQ(skill.rarity, hidden.rarity);
  EXPECT_EQ(player().gold, 40 - hidden.cost);
  EXPECT_EQ(player().build.back().id, revealed.skill_id);
}

TEST_F(MysteryShop, ChecksRefuseInTheirOrder) {
  const ShopOffer hidden = row()[static_cast<std::size_t>(mystery_slot)];
  struct Case {
    const char* reason;
    const char* message;
    std::function<void(GameSession&)> change;
  };
  // Each case breaks one condition on a fresh copy. Four owned cards fill the seat at its starting
  // level, which gives the missing slot.
  const std::vector<Case> cases = {
      {"ПУЛ ШКОЛЫ ИСЧЕРПАН", "В общем пуле школы не осталось карт.",
       [&](GameSession& s) { s.shared_pool.set(hidden.school, 0); }},
      {"НЕТ СЛОТА", "Для тайной карты нужно свободное место.",
       [&](GameSession& s) {
         for (const auto& id : active_cards(s, 4, {})) s.participants[0].build.push_back(owned(id));
       }},
      {"НЕТ ВАРИАНТОВ", "Для тайной карты нужно хотя бы два доступных навыка.",
       [&](GameSession& s) {
         // Owns all candidates but one, which leaves fewer than the two a mystery needs. Level 6
         // then makes room for them, so that the refusal is about the variants and not about a
         // full build.
         auto candidates = s.mystery_candidates(s.participants[0], hidden.school, hidden.rarity);
         for (std::size_t i = 0; i + 1 < candidates.size(); ++i) s.participants[0].build.push_back(owned(candidates[i]));
         s.participants[0].level = 6;
       }},
      {"НЕ ХВАТАЕТ ЗОЛОТА", "Недостаточно золота.", [&](GameSession& s) { s.participants[0].gold = hidden.cost - 1; }},
  };
  for (const auto& c : cases) {
    GameSession copy = session;
    c.change(copy);
    const OfferState state = copy.offer_state(mystery_slot);
    EXPECT_FALSE(state.available);
    EXPECT_EQ(state.reason, c.reason);
    // Read after the case's change and before the purchase, so the comparison covers the refused
    // purchase alone.
    const int64_t gold = copy.participants[0].gold;
    const auto build = copy.participants[0].build;
    const CommandResult result = copy.buy_offer(mystery_slot);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(copy.participants[0].gold, gold);
    EXPECT_EQ(copy.participants[0].build, build);
  }
  // The untouched session can still buy, so the refusals above come from the changes made to the
  // copies.
  EXPECT_TRUE(session.offer_state(mystery_slot).available);
}

TEST_F(MysteryShop, TheNinthCardTurnsAnUnsoldMysteryIntoARegularOffer) {
  player().level = 6;
  const ShopOffer hidden = row()[static_cast<std::size_t>(mystery_slot)];
  std::vector<std::string> skip;
  for (const auto& offer : row()) skip.push_back(offer.skill_id);
  // The eight filler cards avoid the open offers and everything of the hidden card's school and
  // rarity. The regular slot thus stays buyable, and the mystery does not run out of candidates
  // before the ninth card arrives.
  for (const auto& id : GameSession::_skills_of_school_and_rarity(hidden.school, hidden.rarity)) skip.push_back(id);
  for (const auto& id : active_cards(session, 8, skip)) player().build.push_back(owned(id));
  // The mystery lies in slot 0 or 1, so the other of the two is a regular offer.
  const int regular = mystery_slot == 0 ? 1 : 0;

  // This purchase takes the build from 8 to 9 cards, the limit at level 6. The mystery could no
  // longer be bought, so its slot has to turn into an open offer for a card the seat does not own.
  ASSERT_TRUE(session.buy_offer(regular).ok);
  ASSERT_EQ(player().build.size(), 9u);
  const ShopOffer replaced = row()[static_cast<std::size_t>(mystery_slot)];
  EXPECT_FALSE(replaced.mystery);
  EXPECT_FALSE(replaced.is_empty());
  EXPECT_FALSE(GameSession::find_build_entry(player(), replaced.skill_id).has_value());
}

// ---- Buying ---------------------------------------------------------------------

TEST_F(Shop, BuyingPaysTakesAPoolCardAddsTheCardAndRefillsTheSlot) {
  player().gold = 20;
  const auto before = row();
  const ShopOffer bought = before[1];
  const std::string school = bought.school;
  const int pool = session.shared_pool.of(school);

  const CommandResult result = session.buy_offer(1);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.skill_id, bought.skill_id);
  EXPECT_EQ(result.cost, bought.cost);
  EXPECT_EQ(result.level_up, "");
  EXPECT_TRUE(result.add->ok);
  EXPECT_EQ(player().gold, 20 - bought.cost);
  EXPECT_EQ(session.shared_pool.of(school), pool - 1);
  EXPECT_EQ(player().shop_deals, 1);
  ASSERT_EQ(player().build.size(), 1u);
  // One copy at one star, with no branch and no temper: the state of a newly bought card.
  EXPECT_EQ(player().build[0], (BuildEntry{bought.skill_id, 1, 1, 0, 0, ""}));

  const auto after = row();
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_FALSE(after[1].sold);
  // The refill must repeat neither the card just bought nor the two still on show.
  EXPECT_NE(after[1].skill_id, bought.skill_id);
  EXPECT_NE(after[1].skill_id, before[0].skill_id);
  EXPECT_NE(after[1].skill_id, before[2].skill_id);

  const Value answer = result.to_value();
  std::vector<std::string> keys;
  for (const auto& item : answer.items()) keys.push_back(item.key());
  // Compared as an ordered list, so the order of the keys in the answer is fixed as well as their
  // names.
  EXPECT_EQ(keys, (std::vector<std::string>{"ok", "message", "skill_id", "add", "cost", "level_up"}));
  EXPECT_EQ(answer["add"], Value::parse(R"({"ok":true,"new":true,"copies":1,"star":1,"old_star":0,)"
                                        R"("merged":false,"star_forge":false})"));
}

TEST_F(Shop, ARefillDependsOnTheSeedRoundSlotSeatAndPurchasesNotOnTheGeneratorState) {
  player().gold = 20;
  GameSession other = session;
  // Moves the second session's generator 17 draws ahead. Equal refills then show that slot 0 was
  // not filled from session.rng.
  for (int draw = 0; draw < 17; ++draw) other.rng.randi();
  ASSERT_TRUE(session.buy_offer(0).ok);
  ASSERT_TRUE(other.buy_offer(0).ok);
  EXPECT_EQ(row()[0], other.get_player().shop_offers[0]);

  // One more purchase over the run changes the refill's generator.
  GameSession later = session;
  later.participants[0].shop_deals = 5;
  // At this point the session has one purchase and `later` has five. The next two lines change
  // only the slot, then only the seat.
  EXPECT_NE(session._offer_rng(player(), 0).state(), later._offer_rng(later.get_player(), 0).state());
  EXPECT_NE(session._offer_rng(player(), 0).state(), session._offer_rng(player(), 1).state());
  EXPECT_NE(session._offer_rng(player(), 0).state(), session._offer_rng(session.participants[1], 0).state());
  session.online = true;
  Participant elsewhere = session.participants[1];
  // Seat 1 gets the same purchase count, so the seat is the only difference left. Offline it
  // changed the generator; online it must not, and equal purchases give equal refills on any seat.
  elsewhere.shop_deals = player().shop_deals;
  EXPECT_EQ(session._offer_rng(player(), 0).state(), session._offer_rng(elsewhere, 0).state());
}

TEST_F(Shop, OnlinePurchasesLeaveThePoolsFull) {
  session.online = true;
  player().gold = 20;
  const std::string school = row()[0].school;
  ASSERT_TRUE(session.buy_offer(0).ok);
  // Offline the same purchase would leave 39. Online both the stored count and the school_pool
  // query stay at 40.
  EXPECT_EQ(session.shared_pool.of(school), 40);
  EXPECT_EQ(session.school_pool(school), 40);
}

TEST_F(Shop, PurchaseRefusalsLeaveTheSeatUnchanged) {
  struct Case {
    const char* name;
    int slot;
    const char* message;
    // std::function is needed because some of the changes capture offer0 from the test.
    std::function<void(GameSession&)> change;
  };
  const auto offer0 = [](GameSession& s) { return s.participants[0].shop_offers[0]; };
  const std::vector<Case> cases = {
      {"index below", -1, "Слот пуст.", [](GameSession&) {}},
      {"index above", 3, "Слот пуст.", [](GameSession&) {}},
      {"sold", 0, "Карта уже куплена.",
       [&](GameSession& s) {
         auto offers = s.participants[0].shop_offers;
         offers[0].sold = true;
         s.participants[0].shop_offers = offers;
       }},
      {"unknown", 0, "Неизвестный навык.",
       [&](GameSession& s) {
         auto offers = s.participants[0].shop_offers;
         offers[0].skill_id = "no_such_card";
         s.participants[0].shop_offers = offers;
       }},
      {"pool", 0, "В общем пуле школы не осталось карт.",
       [&](GameSession& s) { s.shared_pool.set(offer0(s).school, 0); }},
      {"owned", 0, "Уже изучено. Нажмите «Улучшить» на своём навыке.",
       [&](GameSession& s) { s.participants[0].build = {owned(offer0(s).skill_id)}; }},
      {"full", 0, "Нет места. Увеличьте число звёзд или замените навык.",
       [&](GameSession& s) {
         // The filler cards avoid the row, otherwise the offer could be refused as already owned
         // instead of for lack of space.
         std::vector<std::string> skip;
         for (const auto& o : s.participants[0].shop_offers) skip.push_back(o.skill_id);
         for (const auto& id : active_cards(s, 4, skip)) s.participants[0].build.push_back(owned(id));
       }},
      {"gold", 0, "Недостаточно золота.", [&](GameSession& s) { s.participants[0].gold = offer0(s).cost - 1; }},
  };
  for (const auto& c : cases) {
    GameSession copy = session;
    c.change(copy);
    // The whole seat is compared as a value, so a refused purchase that touched any serialised
    // field would show up.
    const Value seat = copy.participants[0].to_value();
    const SchoolCounts pools = copy.shared_pool;
    const CommandResult result = copy.buy_offer(c.slot);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(result.to_value().size(), 2u) << c.name;  // ok and message alone
    EXPECT_EQ(copy.participants[0].to_value(), seat) << c.name;
    EXPECT_EQ(copy.shared_pool, pools) << c.name;
  }
}

TEST_F(Shop, OfferStateTestsGoldBeforeSlotsWhileAPurchaseTestsSlotsFirst) {
  auto offers = card_row();
  // One fixed cost in place of the rarity prices makes the gold amounts below exact: 2 is too
  // little for each offer and 5 is enough.
  for (auto& offer : offers) offer.cost = 3;
  set_row(offers);
  std::vector<std::string> skip;
  for (const auto& offer : offers) skip.push_back(offer.skill_id);
  for (const auto& id : active_cards(session, 4, skip)) player().build.push_back(owned(id));
  // Now both conditions fail at once, four cards in a full build and 2 gold against a cost of 3,
  // so the reason given reveals which check comes first. With 5 gold only the missing slot
  // remains.
  player().gold = 2;
  EXPECT_EQ(session.offer_state(0).reason, "НЕ ХВАТАЕТ ЗОЛОТА");
  EXPECT_EQ(session.buy_offer(0).message, "Нет места. Увеличьте число звёзд или замените навык.");
  player().gold = 5;
  EXPECT_EQ(session.offer_state(0).reason, "НЕТ СЛОТА");
  player().build.pop_back();
  EXPECT_TRUE(session.offer_state(0).available);
  player().build = {owned(offers[1].skill_id)};
  EXPECT_EQ(session.offer_state(1).reason, "УЖЕ ИЗУЧЕНО");
  session.shared_pool.set(offers[2].school, 0);
  EXPECT_EQ(session.offer_state(2).reason, "ПУЛ ШКОЛЫ ИСЧЕРПАН");
  offers[0].sold = true;
  set_row(offers);
  EXPECT_EQ(session.offer_state(0).reason, "ПРОДАНО");
}

TEST_F(Shop, PurchaseMessagesNameTheCardTheTierAndALevelGained) {
  // Two cards of one school: the second reaches the school's first tier.
  const std::string school = session.active_schools[0];
  const auto ids = GameDatabase::skills_for_school(school);
  player().gold = 50;
  set_row({ShopOffer::card(ids[0]), ShopOffer::card(ids[1]), ShopOffer::card(active_cards(session, 1)[0])});
  const CommandResult first = session.buy_offer(0);
  EXPECT_EQ(first.message, "Куплено: " + GameDatabase::skill(ids[0]).name);
  // The row is laid out again because the first purchase refilled slot 0. Buying slot 1 next
  // leaves ids[2] waiting in slot 0 for the third purchase.
  set_row({ShopOffer::card(ids[2]), ShopOffer::card(ids[1]), ShopOffer{}});
  const CommandResult second = session.buy_offer(1);
  EXPECT_EQ(second.message,
            "Куплено: " + GameDatabase::skill(ids[1]).name + "  ·  " + GameDatabase::school(school).tier(2).title);

  // A third star over the build raises level 2.
  player().build[0].star = 2;
  const CommandResult third = session.buy_offer(0);
  ASSERT_TRUE(third.ok);
  EXPECT_EQ(player().level, 2);
  EXPECT_FALSE(third.level_up->empty());
  // A gained level changes the message: the "Куплено: " prefix goes and the level text follows the
  // card's name.
  EXPECT_EQ(third.message, GameDatabase::skill(ids[2]).name + "   ·   " + *third.level_up);
}

TEST_F(Shop, BuyingTheOrderedCardClearsTheOrder) {
  player().gold = 20;
  auto offers = card_row();
  offers[2].ordered = true;
  set_row(offers);
  // Dealing an ordered card already empties the seat's order, so it is put back by hand to see the
  // purchase clear it.
  player().order = offers[2].skill_id;
  ASSERT_TRUE(session.buy_offer(2).ok);
  EXPECT_EQ(player().order, "");
}

// ---- Refreshes and freezing -------------------------------------------------

TEST_F(Shop, OneFreeRefreshThenOneGold) {
  player().gold = 1;
  const CommandResult free = session.refresh_shop();
  EXPECT_TRUE(free.ok);
  EXPECT_EQ(free.cost, 0);
  EXPECT_EQ(free.message, "Витрина обновлена — бесплатно");
  EXPECT_EQ(player().free_refreshes, 1);
  EXPECT_EQ(GameSession::refresh_price(player()), 1);

  const CommandResult paid = session.refresh_shop();
  EXPECT_TRUE(paid.ok);
  EXPECT_EQ(paid.cost, 1);
  // The text counts in coins, 50 for each unit of gold: a cost of 1 reads as 50.
  EXPECT_EQ(paid.message, "Витрина обновлена за 50 монет");
  EXPECT_EQ(player().gold, 0);

  const CommandResult refused = session.refresh_shop();
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "Для обновления нужно 50 монет.");

  // The round's income also renews the free refresh.
  session._grant_income(player());
  EXPECT_EQ(GameSession::free_refreshes_left(player()), 1);
}

TEST_F(Shop, TheGamblersCoinGivesASecondFreeRefresh) {
  player().relics = {"gambler_coin"};
  player().gold = 5;
  const std::vector<int64_t> costs = {0, 0, 1, 1};
  const std::vector<int64_t> left_after = {1, 0, 0, 0};
  for (std::size_t index = 0; index < costs.size(); ++index) {
    EXPECT_EQ(GameSession::refresh_price(player()), costs[index]) << index;
    EXPECT_EQ(session.refresh_shop().cost, costs[index]) << index;
    EXPECT_EQ(GameSession::free_refreshes_left(player()), left_after[index]) << index;
  }
  // Only free refreshes are counted, so four refreshes leave 2 here, and the two paid ones take
  // the gold from 5 to 3.
  EXPECT_EQ(player().free_refreshes, 2);
  EXPECT_EQ(player().gold, 3);
}

TEST_F(Shop, ARefreshUnfreezesAndDealsAFreshRow) {
  session.toggle_freeze();
  EXPECT_TRUE(player().frozen);
  const auto before = row();
  session.refresh_shop();
  EXPECT_FALSE(player().frozen);
  EXPECT_NE(row(), before);
}

TEST_F(Shop, AFrozenRowCarriesIntoTheNextRoundWithItsSoldSlots) {
  player().gold = 20;
  ASSERT_TRUE(session.buy_offer(0).ok);
  player().order = "anything";
  session.toggle_freeze();
  // Freezing drops a pending order.
  EXPECT_EQ(player().order, "");
  const auto kept = row();
  session.finish_round(BattleSummary{});
  ASSERT_TRUE(session.advance_round());
  EXPECT_EQ(row(), kept);
  // A freeze lasts for one change of round: the row is carried over and the flag falls, so the
  // next advance deals again.
  EXPECT_FALSE(player().frozen);

  // Unfrozen, the next round deals afresh; an all-sold frozen row does too.
  session.finish_round(BattleSummary{});
  ASSERT_TRUE(session.advance_round());
  EXPECT_NE(row(), kept);
  auto sold = row();
  for (auto& offer : sold) offer.sold = true;
  set_row(sold);
  // Two calls cancel out and leave the row unfrozen. The third asks to keep it, yet preparing the
  // shop deals anew, since a fully sold row has nothing left to buy.
  session.toggle_freeze();
  session.toggle_freeze();
  EXPECT_FALSE(player().frozen);
  session.toggle_freeze();
  session.prepare_player_shop_for_round();
  EXPECT_NE(row(), sold);
}

}  // namespace
}  // namespace velkor
