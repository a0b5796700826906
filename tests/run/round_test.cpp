/*
 * Checks the life of a run: setup_new_run draws the schools and seats, start_run deals heroes and
 * pays the first income, and finish_round with advance_round moves it on. Two tests replay the
 * random draws step by step beside the session, which fixes the number and order of draws that
 * server and clients share. The rest covers the rules around that cycle on hand-made seats or a
 * started session: income, level prices, stars, placement, synergies and the text shown to the
 * player.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

// Gives a three-star card branch 1 and the others branch 0, so test builds hold cards in a
// consistent state.
BuildEntry card(std::string id, int star = 1) {
  BuildEntry entry;
  entry.id = std::move(id);
  entry.star = star;
  entry.branch = star == 3 ? 1 : 0;
  return entry;
}

// ---- Set-up -------------------------------------------------------------

TEST(RunSetUp, SchoolsAreTheShuffleOfTheCatalogueOrderWithNineDraws) {
  GameSession session;
  session.setup_new_run(42);

  // The shuffle the server and every client must agree on.
  SeededRng expected_rng(42);
  std::vector<std::string> expected(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
  // A shuffle from the back: position i swaps with one drawn from 0 to i inclusive, and position 0
  // needs no draw. Ten schools therefore take nine draws. Changing the direction or the range
  // would give another order for the same seed.
  for (std::size_t i = expected.size() - 1; i >= 1; --i) {
    std::swap(expected[i], expected[static_cast<std::size_t>(expected_rng.randi_range(0, static_cast<int64_t>(i)))]);
  }
  // The first eight of the shuffled list are in play and the rest are blocked.
  EXPECT_EQ(session.active_schools, std::vector<std::string>(expected.begin(), expected.begin() + 8));
  EXPECT_EQ(session.blocked_schools, std::vector<std::string>(expected.begin() + 8, expected.end()));
  // Nothing else is drawn during set-up.
  EXPECT_EQ(session.rng.state(), expected_rng.state());

  for (const auto& school : session.active_schools) EXPECT_EQ(session.shared_pool.of(school), 40);
  // Blocked schools get no pool entry at all, so the size equals the number of active schools.
  EXPECT_EQ(session.shared_pool.size(), 8u);
}

TEST(RunSetUp, TheSameSeedGivesTheSameSchoolsAndNoSeedANewOrder) {
  GameSession first;
  GameSession second;
  first.setup_new_run(123);
  second.setup_new_run(123);
  EXPECT_EQ(first.active_schools, second.active_schools);

  // -1 asks the session to choose a seed itself, and the two runs must not end up with the same
  // one.
  first.setup_new_run(-1);
  second.setup_new_run(-1);
  EXPECT_NE(first.rng.seed(), second.rng.seed());
}

TEST(RunSetUp, SeatsThePlayerAndTheSevenRivals) {
  GameSession session;
  // These are set before set-up to see what survives it: online and practice_stage are kept,
  // friendly is cleared.
  session.online = true;
  session.practice_stage = 3;
  session.friendly = true;
  session.setup_new_run(5, "  Тестер  ");

  EXPECT_TRUE(session.online);
  EXPECT_EQ(session.practice_stage, 3);
  EXPECT_FALSE(session.friendly);
  EXPECT_EQ(session.player_nickname, "Тестер");
  ASSERT_EQ(session.participants.size(), 8u);

  const TournamentSeat& player = session.participants[0];
  EXPECT_EQ(player.id, 0);
  EXPECT_TRUE(player.is_player);
  EXPECT_EQ(player.name, "Тестер");
  EXPECT_EQ(player.player_nickname, "Тестер");
  EXPECT_EQ(player.hp, 100.0);
  // The purse before any income. The first payment of 5 arrives with start_run and brings it to
  // 13.
  EXPECT_EQ(player.gold, 8);
  EXPECT_EQ(player.level, 1);
  EXPECT_TRUE(player.profile.empty());
  for (int seat = 1; seat < 8; ++seat) {
    const TournamentSeat& rival = session.participants[static_cast<std::size_t>(seat)];
    const AiProfile& row = GameDatabase::ai_profile(seat);
    EXPECT_EQ(rival.id, seat);
    EXPECT_FALSE(rival.is_player);
    EXPECT_EQ(rival.name, row.name);
    EXPECT_EQ(rival.hero_id, row.hero);
    EXPECT_EQ(rival.profile.style, row.style);
    EXPECT_EQ(rival.profile.preferred, row.preferred);
  }
  // Set-up only prepares the seats; the run counts as started after start_run.
  EXPECT_FALSE(session.run_started);
  EXPECT_EQ(session.round, 1);
}

struct NicknameCase {
  const char* raw;
  const char* cleaned;
};

class Nicknames : public testing::TestWithParam<NicknameCase> {};

TEST_P(Nicknames, AreCleanedForTheRun) {
  GameSession session;
  session.setup_new_run(1, GetParam().raw);
  EXPECT_EQ(session.player_nickname, GetParam().cleaned);
}

// Spaces at the ends are cut and runs of them become one, while a tab is dropped without leaving a
// space. Unsupported symbols vanish, but Greek and Cyrillic letters stay. Names end at 14
// characters, and the end is trimmed after that cut: "abcdefghijklm nop" is cut just after the
// space and comes out with 13. A name with nothing left becomes the default.
INSTANTIATE_TEST_SUITE_P(
    Table, Nicknames,
    testing::Values(NicknameCase{"", "Странник"}, NicknameCase{"    ", "Странник"}, NicknameCase{"★☆♥", "Странник"},
                    NicknameCase{"Иван   Грозный", "Иван Грозный"}, NicknameCase{" a_b.c-9 ", "a_b.c-9"},
                    NicknameCase{"Ab\tCd", "AbCd"}, NicknameCase{"abcdefghijklmnopqrst", "abcdefghijklmn"},
                    NicknameCase{"abcdefghijklm nop", "abcdefghijklm"}, NicknameCase{"Ωμέγα😀", "Ωμέγα"}));

// ---- Start and heroes -----------------------------------------------------

TEST(RunStart, EverySeatHasItsOwnHeroWhateverThePlayerPicks) {
  // Forty seeds with each of the seven rivals' favourite heroes in turn, as a clash between the
  // player's pick and a rival's wish is where duplicates could arise.
  for (int64_t seed = 0; seed < 40; ++seed) {
    for (int seat = 1; seat <= 7; ++seat) {
      // The player takes the hero this rival would like.
      const std::string& wanted = GameDatabase::ai_profile(seat).hero;
      GameSession session = test::started_session(seed, wanted);
      std::set<std::string> heroes;
      for (const auto& p : session.participants) {
        EXPECT_TRUE(GameDatabase::has_hero(p.hero_id)) << p.hero_id;
        heroes.insert(p.hero_id);
      }
      // A set drops duplicates, so eight entries for eight seats means that no hero is shared.
      EXPECT_EQ(heroes.size(), 8u) << "seed " << seed;
      EXPECT_NE(session.participants[static_cast<std::size_t>(seat)].hero_id, wanted);
    }
  }
}

// The rivals' deal replayed draw by draw: one float for every rival, always
// first; a re-dealt rival then shuffles its pool (pool size - 1 integers).
TEST(RunStart, TheRivalsDealTakesItsDrawsInSeatOrder) {
  for (int64_t seed = 0; seed < 30; ++seed) {
    GameSession session;
    session.setup_new_run(seed);
    // Copied after set-up, so the replay starts at the very state from which start_run draws.
    SeededRng replay = session.rng;
    // The player's hero is reserved before any rival is dealt one.
    std::vector<std::string> taken = {"ignis"};
    const auto is_taken = [&taken](std::string_view id) {
      return std::find(taken.begin(), taken.end(), id) != taken.end();
    };
    std::vector<std::string> expected;
    for (int seat = 1; seat <= 7; ++seat) {
      const AiProfile& profile = GameDatabase::ai_profile(seat);
      // Drawn before looking at whether the hero is free, so every rival uses one float in any
      // case. A draw of 0.40 means a new hero; 0.60 keeps the favourite unless it is taken.
      const bool keep = replay.randf() >= 0.55;
      std::string hero = profile.hero;
      if (!keep || is_taken(hero)) {
        std::vector<std::string> all;
        std::vector<std::string> matching;
        // The pool is built in HERO_ORDER, and that order matters, since the shuffle moves
        // positions and not names. A different order would give another hero from the same draws.
        for (const std::string_view id : GameDatabase::HERO_ORDER) {
          if (is_taken(id)) continue;
          all.emplace_back(id);
          const auto& schools = GameDatabase::hero_presentation(id).schools;
          const auto preferred = [&profile](std::string_view school) {
            return std::find(profile.preferred.begin(), profile.preferred.end(), school) != profile.preferred.end();
          };
          // A hero matches when its own school or one of its presentation schools is among the
          // rival's preferred ones.
          if (preferred(GameDatabase::hero(id).school) || std::any_of(schools.begin(), schools.end(), preferred)) {
            matching.emplace_back(id);
          }
        }
        // If none of the free heroes match, the choice widens to all that are free, so the rival
        // still gets one.
        std::vector<std::string> pool = matching.empty() ? all : matching;
        // The test compares before the decrement, so the body sees i from size - 1 down to 1. A
        // pool of five takes four draws and a pool of one takes none. The whole pool is shuffled
        // although only its front is used, and stopping early would shift the draws of later
        // seats.
        for (std::size_t i = pool.size(); i-- > 1;) {
          std::swap(pool[i], pool[static_cast<std::size_t>(replay.randi_range(0, static_cast<int64_t>(i)))]);
        }
        hero = pool.front();
      }
      taken.push_back(hero);
      expected.push_back(hero);
    }
    session.start_run("ignis");
    for (int seat = 1; seat <= 7; ++seat) {
      EXPECT_EQ(session.participants[static_cast<std::size_t>(seat)].hero_id, expected[static_cast<std::size_t>(seat - 1)])
          << "seed " << seed << " seat " << seat;
    }
  }
}

TEST(RunStart, NamesHeroesAndOpensRoundOne) {
  GameSession session = test::started_session(9, "ignis");
  EXPECT_TRUE(session.run_started);
  EXPECT_FALSE(session.round_finished);
  EXPECT_EQ(session.round, 1);
  EXPECT_EQ(session.total_rounds, 0);
  for (const auto& p : session.participants) {
    EXPECT_EQ(p.hero_name, GameDatabase::hero(p.hero_id).name);
    EXPECT_EQ(p.player_nickname, p.name);
    // Tags appear only when names clash, and the names here are all different.
    EXPECT_FALSE(p.nick_tag.has_value());
  }
  EXPECT_EQ(session.get_player().shop_offers.size(), 3u);
  EXPECT_GE(session.current_opponent_id, 1);
}

TEST(RunStart, EqualNamesIgnoringCaseAreTaggedBySeatNumber) {
  GameSession session;
  const std::string rival_name = GameDatabase::ai_profile(3).name;
  session.setup_new_run(4, rival_name);
  session.start_run("ignis");
  // The tag is the seat index plus one, so seat 0 gets "1" and seat 3 gets "4". Both sides of the
  // clash are tagged, and seat 1 with its own name is not.
  EXPECT_EQ(session.participants[0].nick_tag, "1");
  EXPECT_EQ(session.participants[3].nick_tag, "4");
  EXPECT_FALSE(session.participants[1].nick_tag.has_value());
}

TEST(RunStart, EverySeatIsPaidToThirteenGoldAndRivalsShopBeforeThePlayer) {
  GameSession session = test::started_session(11);
  for (const auto& p : session.participants) {
    const auto income = p.income_info;
    ASSERT_TRUE(income.has_value());
    // Eight gold earns no interest and there is no streak yet, so the payment is the base of 5
    // alone. income_info keeps these figures even after a rival has spent the money.
    EXPECT_EQ(income->total, 5);
    EXPECT_EQ(income->gold_before, 8);
    EXPECT_EQ(income->gold_after, 13);
    if (p.id == 0) {
      EXPECT_EQ(p.gold, 13);
      continue;
    }
    // A rival's turn is over by the time the player's row is dealt: it has
    // bought and its own row is gone.
    EXPECT_FALSE(p.build.empty()) << p.id;
    EXPECT_LT(p.gold, 13) << p.id;
    EXPECT_TRUE(p.shop_offers.empty());
  }
  EXPECT_EQ(session.last_player_income, session.get_player().income_info);
}

// ---- Income -----------------------------------------------------------------

struct IncomeCase {
  int64_t gold;
  // The sign does not matter for the bonus: a length of 2 or 3 pays 1, and from 4 on it pays 2,
  // for negative streaks too.
  int64_t streak;
  bool idol;
  int64_t interest;
  int64_t streak_bonus;
  int64_t total;
};

class Income : public testing::TestWithParam<IncomeCase> {};

TEST_P(Income, PaysBaseInterestStreakAndRelic) {
  const IncomeCase& c = GetParam();
  GameSession session = test::started_session();
  Participant seat;
  seat.gold = c.gold;
  seat.streak = c.streak;
  if (c.idol) seat.relics = {"golden_idol"};
  // Marked as used, so the check below shows that income hands the free reroll back for the new
  // round.
  seat.free_reroll_used = true;

  const IncomeInfo income = session._grant_income(seat);
  EXPECT_EQ(income.base, 5);
  EXPECT_EQ(income.interest, c.interest);
  EXPECT_EQ(income.streak, c.streak_bonus);
  EXPECT_EQ(income.relic, c.idol ? 2 : 0);
  EXPECT_EQ(income.total, c.total);
  EXPECT_EQ(income.gold_before, c.gold);
  EXPECT_EQ(income.gold_after, c.gold + c.total);
  EXPECT_EQ(seat.gold, c.gold + c.total);
  EXPECT_FALSE(seat.free_reroll_used);
  EXPECT_EQ(seat.free_rerolls_used, 0);
}

// Interest is 1 for each full ten gold held before the payment, up to 5: 9 gives 0, 57 gives 5 and
// 100 still gives 5. The last row combines everything: base 5, interest 2 from 25 gold, 1 for a
// streak of -2 and 2 from the idol make 10.
INSTANTIATE_TEST_SUITE_P(Table, Income,
                         testing::Values(IncomeCase{8, 0, false, 0, 0, 5}, IncomeCase{9, 0, false, 0, 0, 5},
                                         IncomeCase{10, 0, false, 1, 0, 6}, IncomeCase{57, 0, false, 5, 0, 10},
                                         IncomeCase{100, 0, false, 5, 0, 10}, IncomeCase{0, 1, false, 0, 0, 5},
                                         IncomeCase{0, 2, false, 0, 1, 6}, IncomeCase{0, -3, false, 0, 1, 6},
                                         IncomeCase{0, 4, false, 0, 2, 7}, IncomeCase{0, -6, false, 0, 2, 7},
                                         IncomeCase{25, -2, true, 2, 1, 10}));

TEST(IncomeStudy, AnIdleSeatSeesItsLevelPriceFallToOneByRoundFive) {
  GameSession session = test::started_session();
  Participant seat;
  // One entry per round for the same seat. Each income that passes without buying a level makes
  // the next level 1 cheaper, and the price stops at 1 instead of reaching zero.
  const std::vector<int64_t> prices = {5, 4, 3, 2, 1, 1, 1};
  for (std::size_t index = 0; index < prices.size(); ++index) {
    session.round = static_cast<int>(index) + 1;
    session._grant_income(seat);
    EXPECT_EQ(GameSession::promotion_price(seat), prices[index]) << "round " << session.round;
  }
  seat.level = 6;
  // At the top level there is nothing to buy, and -1 says so. Callers have to test for it before
  // comparing the price with a purse.
  EXPECT_EQ(GameSession::promotion_price(seat), -1);
}

TEST(IncomeStudy, StarForgeMovesThisRoundsSavingsToThePrevious) {
  GameSession session = test::started_session();
  Participant seat;
  seat.relics = {"star_forge"};
  session._grant_income(seat);
  EXPECT_EQ(seat.forge_saved, 0);
  // On the first income there are no earlier savings to move, so the previous value stays unset
  // rather than becoming 0.
  EXPECT_FALSE(seat.forge_previous.has_value());
  seat.forge_saved = 3;
  session._grant_income(seat);
  EXPECT_EQ(seat.forge_previous, 3);
  EXPECT_EQ(seat.forge_saved, 0);
}

TEST(SavingsBonus, IsATenthOfTheGoldUpToFive) {
  // The pairs sit on both sides of each step: 9 and 10, 49 and 50. A negative purse gives no bonus
  // and no penalty.
  const std::vector<std::pair<int64_t, int64_t>> cases = {{-5, 0}, {0, 0}, {9, 0}, {10, 1}, {49, 4}, {50, 5}, {999, 5}};
  for (const auto& [gold, bonus] : cases) EXPECT_EQ(GameSession::savings_bonus(gold), bonus) << gold;
}

// ---- Round cycle ----------------------------------------------------------

TEST(RoundCycle, AdvanceRoundWaitsForAnOpenRelicDraft) {
  GameSession session = test::started_session();
  session.finish_round(BattleSummary{});
  // Placed by hand in round 1, where no draft opens by itself, so the refusal can only come from
  // the pending list. Clearing that list is enough for the same call to succeed.
  session.pending_relics = {"golden_idol", "oracle_eye", "star_forge"};
  EXPECT_FALSE(session.advance_round());
  // The refused call left the round as it was, so it can simply be repeated later.
  EXPECT_EQ(session.round, 1);
  session.pending_relics.clear();
  EXPECT_TRUE(session.advance_round());
  EXPECT_EQ(session.round, 2);
  EXPECT_EQ(session.total_rounds, 1);
  EXPECT_FALSE(session.round_finished);
}

TEST(RoundCycle, ARelicRoundOpensThePlayersDraftAndGivesEachRivalARelic) {
  GameSession session = test::started_session();
  for (int r = 1; r < 3; ++r) {
    session.finish_round(BattleSummary{});
    ASSERT_TRUE(session.advance_round());
  }
  EXPECT_EQ(session.round, 3);
  EXPECT_TRUE(session.needs_relic_draft());
  EXPECT_EQ(session.pending_relics.size(), 3u);
  EXPECT_TRUE(session.get_player().relics.empty());
  for (const auto& p : session.participants) {
    if (p.id != 0) {
      EXPECT_EQ(p.relics.size(), 1u) << p.id;
    }
  }
}

TEST(RoundCycle, TheTournamentEndsAfterRoundThirtyIsSettledEvenWithManyAlive) {
  GameSession session = test::started_session();
  session.round = 30;
  // Round 30 alone does not end the tournament; it has to be settled as well. Until then its
  // battle still counts.
  EXPECT_FALSE(session.tournament_over());
  session.round_finished = true;
  EXPECT_TRUE(session.tournament_over());
  EXPECT_FALSE(session.advance_round());
  EXPECT_EQ(session.alive_count(), 8);
}

TEST(RoundCycle, PlacementOfTheChampionTheFallenAndTheUnplaced) {
  GameSession session = test::started_session();
  // Eight seats alive plus one would be 9, so the result is capped at the number of seats.
  EXPECT_EQ(session.player_placement(), 8);  // in play: alive + 1, at most 8
  for (int seat = 1; seat < 8; ++seat) session.participants[static_cast<std::size_t>(seat)].eliminated = true;
  EXPECT_TRUE(session.player_is_champion());
  EXPECT_EQ(session.player_placement(), 1);
  EXPECT_TRUE(session.tournament_over());

  session.participants[2].eliminated = false;
  session.participants[0].eliminated = true;
  // For a fallen player the stored placement is returned instead of one worked out from the seats
  // still alive.
  session.participants[0].placement = 4;
  EXPECT_FALSE(session.player_is_champion());
  EXPECT_EQ(session.player_placement(), 4);
}

TEST(RoundCycle, UnknownSeatsAnswerAnEmptySeat) {
  GameSession session = test::started_session();
  // An unknown id gives a default seat instead of failing, so callers can tell by comparing its id
  // with NO_ID.
  EXPECT_EQ(session.get_participant(42).id, Participant::NO_ID);
  EXPECT_EQ(session.get_participant(42).level, 1);
  session.current_opponent_id = -1;
  EXPECT_EQ(session.get_opponent().id, Participant::NO_ID);
}

// ---- Stars and levels -------------------------------------------------------

TEST(StarLevels, TargetsByLevel) {
  // Shifted by one so that level -1 sits at index 0. Levels 2 to 6 need 3, 6, 10, 15 and 21 stars,
  // and 0 marks a level without a target, below 2 or above 6.
  const std::vector<int> targets = {0, 0, 0, 3, 6, 10, 15, 21, 0};
  for (int level = -1; level <= 7; ++level) {
    EXPECT_EQ(GameSession::level_target(level), targets[static_cast<std::size_t>(level + 1)]) << level;
  }
}

TEST(StarLevels, NineThreeStarCardsStopAtLevelSix) {
  Participant seat;
  for (int index = 0; index < 9; ++index) {
    seat.build.push_back(card(GameDatabase::skills()[static_cast<std::size_t>(index)].id, 3));
  }
  // Nine cards of three stars make 27, more than the 21 needed for level 6. One call climbs all
  // five levels, and the surplus has nowhere to go.
  EXPECT_EQ(GameSession::build_stars(seat), 27);
  seat.study = 2;
  const std::string text = GameSession::advance_stars(seat);
  EXPECT_EQ(seat.level, 6);
  // Study makes the next level cheaper, so it starts over once a level has been gained.
  EXPECT_EQ(seat.study, 0);
  EXPECT_EQ(text, "Ур. 6  ·  мест 4 → 9  ·  +400 здоровья  ·  Усиление главного умения");
  EXPECT_EQ(GameSession::advance_stars(seat), "");
}

TEST(StarLevels, ThreeStarsRaiseLevelTwoWithTheFamiliar) {
  Participant seat;
  seat.hero_id = "ignis";
  seat.build = {card(GameDatabase::skills()[0].id, 2)};
  // Two stars are one short of the target of 3. The empty text tells the caller that no level was
  // gained.
  EXPECT_EQ(GameSession::advance_stars(seat), "");
  seat.build.push_back(card(GameDatabase::skills()[1].id));
  EXPECT_EQ(GameSession::advance_stars(seat), "Ур. 2  ·  мест 4 → 5  ·  +100 здоровья  ·  Спутник «" +
                                                  GameDatabase::familiar("ignis").name + "»");
  EXPECT_EQ(seat.level, 2);
}

// ---- Queries --------------------------------------------------------------

TEST(Synergies, ListActiveSchoolsInCatalogueOrderAndNeverABlockedOne) {
  GameSession session = test::started_session(3);
  Participant seat;
  std::vector<std::string> schools = session.active_schools;
  // The cards are added in reverse, so a result that merely followed the build's order would fail
  // the comparison with the catalogue order.
  std::reverse(schools.begin(), schools.end());
  schools.push_back(session.blocked_schools[0]);
  // Two cards of every active school (in reverse order) and of a blocked one.
  for (const auto& school : schools) {
    const auto ids = GameDatabase::skills_for_school(school);
    seat.build.push_back(card(ids[0]));
    seat.build.push_back(card(ids[1]));
  }
  const auto synergies = session.active_synergies(seat);
  // Nine schools have two cards each, but the blocked one is left out.
  ASSERT_EQ(synergies.size(), 8u);
  std::vector<std::string> expected;
  for (const auto school : GameDatabase::SCHOOL_ORDER) {
    if (std::find(session.active_schools.begin(), session.active_schools.end(), school) !=
        session.active_schools.end()) {
      expected.emplace_back(school);
    }
  }
  for (std::size_t index = 0; index < synergies.size(); ++index) {
    EXPECT_EQ(synergies[index].school, expected[index]);
    EXPECT_EQ(synergies[index].count, 2);
    EXPECT_EQ(synergies[index].tier, 2);
  }
  // synergy_tier is static and cannot see which schools a session blocks, so it rates the blocked
  // school by its cards alone. Code that must respect blocking has to go through active_synergies.
  EXPECT_EQ(GameSession::synergy_tier(seat, session.blocked_schools[0]), 2);
}

TEST(Queries, ProfileTitles) {
  GameSession session = test::started_session(3, "ignis");
  EXPECT_EQ(session.profile_title(session.get_player()),
            "Игрок · " + GameDatabase::school_name(GameDatabase::hero("ignis").school));
  EXPECT_EQ(session.profile_title(session.participants[1]), GameDatabase::ai_profile(1).title);
  // A seat without a known hero has no school to name, so the title falls back to the bare word.
  TournamentSeat unknown;
  unknown.is_player = true;
  EXPECT_EQ(session.profile_title(unknown), "Игрок");
  EXPECT_EQ(session.profile_title(TournamentSeat{}), "Соперник");
}

TEST(Queries, SchoolPoolsOfflineAndOnline) {
  GameSession session = test::started_session(3);
  const std::string active = session.active_schools[0];
  session.shared_pool.set(active, 12);
  EXPECT_EQ(session.school_pool(active), 12);
  EXPECT_EQ(session.school_pool(session.blocked_schools[0]), 0);
  session.online = true;
  // Online, the local count of 12 is ignored and the full 40 is shown for an active school. A
  // blocked school shows 0 either way.
  EXPECT_EQ(session.school_pool(active), 40);
  EXPECT_EQ(session.school_pool(session.blocked_schools[0]), 0);
}

TEST(Coins, AreFiftyPerGoldGroupedWithNoBreakSpaces) {
  EXPECT_EQ(GameSession::coins(0), "0");
  EXPECT_EQ(GameSession::coins(1), "50");
  EXPECT_EQ(GameSession::coins(20), "1\u00a0000");
  EXPECT_EQ(GameSession::coins(-3), "\u2212150");
  EXPECT_EQ(GameSession::coins(-1), "\u221250");
  EXPECT_EQ(GameSession::coins(2000), "100\u00a0000");
}

TEST(Intersect, KeepsTheFirstListsOrder) {
  // "a" is missing from the second list and drops out; "c" stays ahead of "b" although the second
  // list has them the other way round.
  EXPECT_EQ(GameSession::_intersect({"c", "a", "b"}, {"b", "c"}), (std::vector<std::string>{"c", "b"}));
}

}  // namespace
}  // namespace velkor
