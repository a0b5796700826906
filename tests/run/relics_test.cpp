/*
 * Checks how relics are offered, dealt, refreshed and claimed, by driving a GameSession and
 * reading its state back. The early tests ask _relic_available and _has_personal_shield about
 * hand-made seats, so the answer depends on the few fields set there. The draft tests play two
 * empty rounds to reach round 3, where pending_relics holds the open draft and offered_relics what
 * has been shown so far. Refreshes must quote the ticket from relic_refresh_state, and a claim
 * empties the draft. Further tests pin the random draws a deal takes and the relics rivals end up
 * with, since server and clients must deal alike.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/seeded_rng.h"
#include "run/session_fixture.h"
#include "run/shop_helpers.h"

namespace velkor {
namespace {

using test::entry;
using test::player;

// A run at the start of round 3 with the player's draft open.
GameSession relic_round(int64_t seed = 7) {
  // Two finish and advance pairs lead from round 1 to round 3, and the default BattleSummary
  // stands for a battle without a result to apply. The calls must alternate as a real run does,
  // because a round is settled before the next one opens.
  GameSession session = test::started_session(seed);
  for (int r = 1; r < 3; ++r) {
    session.finish_round(BattleSummary{});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // compile only in functions returning void.
    EXPECT_TRUE(session.advance_round());
  }
  return session;
}

bool has_event(const std::vector<std::string>& ids) {
  return std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return GameDatabase::is_event_relic(id); });
}

// ---- Which relics a seat may be offered ------------------------------------

// Two different cards that make a grimoire pair, found in the catalogue.
std::vector<BuildEntry> grimoire_pair() {
  const auto& skills = GameDatabase::skills();
  for (std::size_t i = 0; i < skills.size(); ++i) {
    // Starting j at i + 1 tries each unordered pair once and never pairs a card with itself. The
    // first match in catalogue order wins, so the result is stable for a given catalogue. An empty
    // result means no pair exists, which the caller has to check.
    for (std::size_t j = i + 1; j < skills.size(); ++j) {
      std::vector<BuildEntry> build = {entry(skills[i].id), entry(skills[j].id)};
      if (!GameDatabase::grimoire_pairs(build).empty()) return build;
    }
  }
  return {};
}

// Active cards of `count` different schools.
std::vector<BuildEntry> actives_of_schools(int count) {
  std::vector<BuildEntry> build;
  std::set<std::string> schools;
  for (const auto& skill : GameDatabase::skills()) {
    if (static_cast<int>(schools.size()) == count) break;
    // The test for an active card comes first, so a passive card does not use up its school.
    // insert().second is true only for a school not seen yet, which gives one card per school. If
    // the catalogue has fewer such schools than `count`, the build simply comes out shorter.
    if (skill.is_active() && schools.insert(skill.school).second) build.push_back(entry(skill.id));
  }
  return build;
}

std::string damage_active() {
  for (const auto& skill : GameDatabase::skills()) {
    if (!skill.is_active()) continue;
    for (const auto& action : skill.actions) {
      if (action.type == "damage") return skill.id;
    }
  }
  return "";
}

TEST(RelicAvailability, RestrictedRelicsNeedTheirCondition) {
  GameSession session = test::started_session();
  Participant bare;
  bare.hero_id = "ignis";
  for (const auto& relic : GameDatabase::relics()) {
    // These five relics carry a condition. alchemist_frost is left out of the refusals checked
    // below because its answer also depends on the schools in play, which the AlchemistFrost table
    // sets explicitly.
    const bool restricted = relic.id == "paired_grimoire" || relic.id == "clover" || relic.id == "tuning_fork" ||
                            relic.id == "sunset_shard" || relic.id == "alchemist_frost";
    if (!restricted) {
      EXPECT_TRUE(session._relic_available(bare, relic.id)) << relic.id;
    }
  }
  for (const auto* id : {"paired_grimoire", "clover", "tuning_fork", "sunset_shard"}) {
    EXPECT_FALSE(session._relic_available(bare, id)) << id;
  }

  Participant seat = bare;
  seat.build = grimoire_pair();
  ASSERT_FALSE(seat.build.empty());
  EXPECT_TRUE(session._relic_available(seat, "paired_grimoire"));

  // Two schools are refused and three accepted, which pins the clover's threshold from both sides.
  seat.build = actives_of_schools(2);
  EXPECT_FALSE(session._relic_available(seat, "clover"));
  seat.build = actives_of_schools(3);
  EXPECT_TRUE(session._relic_available(seat, "clover"));

  seat.build = {entry(damage_active())};
  EXPECT_TRUE(session._relic_available(seat, "tuning_fork"));

  // Going back to the bare seat drops the build, so the seal alone has to unlock the relic.
  seat = bare;
  seat.seal = "echo";
  EXPECT_TRUE(session._relic_available(seat, "sunset_shard"));
}

// One row of the alchemist_frost rule: whether the ice and poison schools are in play, which hero
// the seat has, whether it owns poison_flask, and the expected answer.
struct FrostCase {
  bool ice;
  bool poison;
  std::string hero;
  bool flask;
  bool allowed;
};

class AlchemistFrost : public testing::TestWithParam<FrostCase> {};

TEST_P(AlchemistFrost, NeedsIceAndAPoisonSource) {
  const FrostCase& c = GetParam();
  GameSession session = test::started_session();
  // Replacing the list removes the seed's own school shuffle from the picture; otherwise ice or
  // poison could be in play without the row asking for it.
  session.active_schools = {"fire", "light"};
  if (c.ice) session.active_schools.push_back("ice");
  if (c.poison) session.active_schools.push_back("poison");
  Participant seat;
  seat.hero_id = c.hero;
  if (c.flask) seat.relics = {"poison_flask"};
  EXPECT_EQ(session._relic_available(seat, "alchemist_frost"), c.allowed);
}

// The first row has every poison source but no ice and is refused, so ice is required. The second
// has ice but no poison source and is refused too. The last three add one source each to ice: the
// poison school, the hero nima, then the flask, and any one of them is enough.
INSTANTIATE_TEST_SUITE_P(Table, AlchemistFrost,
                         testing::Values(FrostCase{false, true, "pest", true, false},
                                         FrostCase{true, false, "ignis", false, false},
                                         FrostCase{true, true, "ignis", false, true},
                                         FrostCase{true, false, "nima", false, true},
                                         FrostCase{true, false, "ignis", true, true}));

// One seat and whether it counts as having a shield of its own. `what` is printed on failure, and
// an empty relic means that the seat owns none.
struct ShieldCase {
  std::string what;
  std::string hero;
  int64_t level;
  std::string seal;
  std::string relic;
  bool shield;
};

class PersonalShield : public testing::TestWithParam<ShieldCase> {};

TEST_P(PersonalShield, FirstApplyingTestDecides) {
  const ShieldCase& c = GetParam();
  GameSession session = test::started_session();
  Participant seat;
  seat.hero_id = c.hero;
  seat.level = c.level;
  seat.seal = c.seal;
  if (!c.relic.empty()) seat.relics = {c.relic};
  EXPECT_EQ(session._has_personal_shield(seat), c.shield) << c.what;
}

// The rows vary one thing at a time from the plain level 1 ignis seat. nyxar is refused at level 5
// and accepted at 6, which fixes the level where that hero starts to count. ember_bell and eid
// fail here because the seat has no cards.
INSTANTIATE_TEST_SUITE_P(
    Table, PersonalShield,
    testing::Values(ShieldCase{"nothing", "ignis", 1, "", "", false}, ShieldCase{"shield hero", "solan", 1, "", "", true},
                    ShieldCase{"late hero early", "nyxar", 5, "", "", false},
                    ShieldCase{"late hero at 6", "nyxar", 6, "", "", true},
                    ShieldCase{"echo seal", "ignis", 1, "echo", "", true},
                    ShieldCase{"shield relic", "ignis", 1, "", "hourglass", true},
                    ShieldCase{"bell without cards", "ignis", 1, "", "ember_bell", false},
                    ShieldCase{"eid without cards", "eid", 4, "", "", false}));

// The cards are picked so that nothing but the hero's own rule can grant the shield. The same
// three cards fail at level 2 and pass at level 3, and removing one card at level 3 fails again,
// so both the level and the number of cards are needed.
TEST(PersonalShield, EidNeedsThreeActiveCardsFromLevelThree) {
  GameSession session = test::started_session();
  Participant seat;
  seat.hero_id = "eid";
  // Three active cards of three schools, none of light, none shielding.
  std::set<std::string> schools;
  for (const auto& skill : GameDatabase::skills()) {
    if (seat.build.size() == 3) break;
    const bool shields = std::any_of(skill.actions.begin(), skill.actions.end(),
                                     [](const ActionRecord& action) { return action.type == "shield"; });
    if (!skill.is_active() || shields || skill.school == "light" || schools.count(skill.school) > 0) continue;
    schools.insert(skill.school);
    seat.build.push_back(entry(skill.id));
  }
  seat.level = 2;
  EXPECT_FALSE(session._has_personal_shield(seat));
  seat.level = 3;
  EXPECT_TRUE(session._has_personal_shield(seat));
  seat.build.pop_back();
  EXPECT_FALSE(session._has_personal_shield(seat));
}

// ---- Dealing the draft ----------------------------------------------------------

TEST(RelicDraft, OpensWithThreeUnownedRelicsIncludingAnEventRelic) {
  // Twenty seeds, because a single deal could contain an event relic by luck.
  for (int64_t seed = 1; seed <= 20; ++seed) {
    GameSession session = relic_round(seed);
    ASSERT_EQ(session.pending_relics.size(), 3u) << seed;
    EXPECT_TRUE(has_event(session.pending_relics)) << seed;
    // The first deal is also recorded as offered. Later refreshes rely on that record to avoid
    // showing a relic again.
    EXPECT_EQ(session.offered_relics, session.pending_relics);
    for (const auto& id : session.pending_relics) {
      EXPECT_TRUE(session._relic_available(session.get_player(), id)) << id;
    }
  }
}

// Follows one draft through its whole refresh allowance. The first refresh is free and replaces
// three relics, the second costs 2 gold and keeps one, and a third is refused. `shown` collects
// the ids seen so far, so a failed insert means a relic came back.
TEST(RelicDraft, TwoRefreshesFreeThenPaidWithKeepTicketsThenNone) {
  GameSession session = relic_round();
  player(session).gold = 10;
  std::set<std::string> shown(session.pending_relics.begin(), session.pending_relics.end());

  RelicRefreshState state = session.relic_refresh_state();
  EXPECT_TRUE(state.available);
  EXPECT_EQ(state.left, 2);
  EXPECT_EQ(state.cost, 0);
  // The ticket contains the id of the first pending relic, so it stops matching once that relic is
  // replaced. This is how a repeated or late request is told apart from a new one.
  EXPECT_EQ(state.ticket, "0:" + session.pending_relics[0]);
  EXPECT_TRUE(state.keep.empty());
  const std::string first_ticket = state.ticket;
  CommandResult result = session.refresh_relics(state.ticket);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, "Доступны три новые реликвии.");
  EXPECT_EQ(result.cost, 0);
  EXPECT_EQ(player(session).gold, 10);
  EXPECT_TRUE(has_event(session.pending_relics));
  for (const auto& id : session.pending_relics) EXPECT_TRUE(shown.insert(id).second) << id << " shown twice";

  // The sheet's old ticket no longer matches.
  const std::vector<std::string> before = session.pending_relics;
  // Refused before anything changes: the draft compared on the next line is the same as before the
  // call.
  EXPECT_EQ(session.refresh_relics(first_ticket).message, "Набор реликвий уже изменился.");
  EXPECT_EQ(session.pending_relics, before);

  state = session.relic_refresh_state();
  EXPECT_EQ(state.left, 1);
  EXPECT_EQ(state.cost, 2);
  ASSERT_EQ(state.keep.size(), 3u);
  // A keep ticket is the plain ticket followed by the slot and the id of the relic to hold on to,
  // here slot 1. There is one for each slot of the draft.
  EXPECT_EQ(state.keep[1], state.ticket + ":1:" + session.pending_relics[1]);
  const std::string kept = session.pending_relics[1];
  result = session.refresh_relics(state.keep[1]);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, "Две реликвии обновлены.");
  EXPECT_EQ(result.cost, 2);
  EXPECT_EQ(player(session).gold, 8);
  // The kept relic stays in its own slot, while slots 0 and 2 get relics that neither of the
  // earlier deals showed. Gold drops from 10 to 8.
  EXPECT_EQ(session.pending_relics[1], kept);
  EXPECT_TRUE(shown.insert(session.pending_relics[0]).second);
  EXPECT_TRUE(shown.insert(session.pending_relics[2]).second);
  EXPECT_EQ(player(session).relic_refreshes, 2);

  state = session.relic_refresh_state();
  EXPECT_FALSE(state.available);
  EXPECT_EQ(state.reason, "Обновления закончились.");
  // A cost of -1 means there is no refresh to buy, which keeps it distinct from 0, the price of
  // the free one.
  EXPECT_EQ(state.cost, -1);
  EXPECT_EQ(session.refresh_relics(state.ticket).message, "Обновления закончились.");
}

TEST(RelicDraft, PaidRefreshNeedsGold) {
  GameSession session = relic_round();
  // Marks the free refresh as used, so the next one costs 2 gold. With 1 gold the seat is 1 short,
  // and the message shows that as 50 coins.
  player(session).relic_refreshes = 1;
  player(session).gold = 1;
  EXPECT_EQ(session.relic_refresh_state().reason, "Не хватает 50 монет.");
}

TEST(RelicDraft, TooFewAcceptableRelicsOpenNoDraftAndDrawNothing) {
  GameSession session = test::started_session();
  for (const auto& relic : GameDatabase::relics()) session.offered_relics.push_back(relic.id);
  // Dropping the last two ids leaves just two relics not offered yet, one fewer than a draft
  // needs.
  session.offered_relics.resize(session.offered_relics.size() - 2);
  const auto state = session.rng.state();
  EXPECT_FALSE(session._generate_player_relic_choices());
  // The refusal has to come before the shuffle. Draws spent on a draft that never opens would
  // shift every later random result of the run.
  EXPECT_EQ(session.rng.state(), state);
  EXPECT_FALSE(session.needs_relic_draft());
  EXPECT_EQ(session.relic_refresh_state().reason, "Выбор реликвии закрыт.");

  // Reaching round 3 without a draft must not block the run: advance_round still succeeds, the
  // player gets nothing and each rival gets one relic.
  for (int r = 1; r < 3; ++r) {
    session.finish_round(BattleSummary{});
    ASSERT_TRUE(session.advance_round());
  }
  EXPECT_FALSE(session.needs_relic_draft());
  // Without a draft each rival takes a relic from the whole catalogue.
  for (const auto& seat : session.participants) {
    EXPECT_EQ(seat.relics.size(), seat.id == 0 ? 0u : 1u) << seat.id;
  }
}

TEST(RelicDraft, AKeepIndexNeedsARefreshOfAFullDraft) {
  GameSession session = relic_round();
  // Three separate refusals: a keep index on a first deal, an index past the last slot (0 to 2),
  // and a keep on a draft that no longer holds three relics.
  EXPECT_FALSE(session._generate_player_relic_choices(false, 0));
  EXPECT_FALSE(session._generate_player_relic_choices(true, 3));
  session.pending_relics.pop_back();
  EXPECT_FALSE(session._generate_player_relic_choices(true, 0));
}

TEST(RelicDraft, RefreshWithoutEnoughNewRelicsChargesNothing) {
  GameSession session = relic_round();
  // Marks every relic outside the draft as offered. Those in the draft are already recorded, so a
  // refresh has no candidates left.
  for (const auto& relic : GameDatabase::relics()) {
    if (std::find(session.pending_relics.begin(), session.pending_relics.end(), relic.id) ==
        session.pending_relics.end()) {
      session.offered_relics.push_back(relic.id);
    }
  }
  player(session).gold = 10;
  const RelicRefreshState state = session.relic_refresh_state();
  EXPECT_EQ(session.refresh_relics(state.ticket).message, "Недостаточно новых реликвий.");
  // The counter is still unset, so the failed attempt did not use up the free refresh.
  EXPECT_FALSE(player(session).relic_refreshes.has_value());
}

// ---- Claiming -----------------------------------------------------------------

TEST(RelicClaim, ChecksTheSlotAndEmptiesTheDraft) {
  GameSession session = relic_round();
  // Set so that the reset made by a successful claim can be seen further down.
  player(session).relic_refreshes = 1;
  const std::vector<std::string> draft = session.pending_relics;
  EXPECT_EQ(session.claim_relic(3).message, "Реликвия недоступна.");
  EXPECT_EQ(session.claim_relic(-1).message, "Реликвия недоступна.");
  // The second argument is the id the caller believes is in the slot. Slot 0 holds draft[0], so
  // quoting draft[1] is refused, which protects a player whose screen shows an older draft.
  EXPECT_EQ(session.claim_relic(0, draft[1]).message, "Выберите реликвию из текущего набора.");
  EXPECT_FALSE(session.advance_round());
  const CommandResult result = session.claim_relic(1, draft[1]);
  ASSERT_TRUE(result.ok);
  EXPECT_FALSE(result.message.has_value());
  EXPECT_EQ(result.relic_id, draft[1]);
  EXPECT_EQ(result.to_value()["relic"]["name"], GameDatabase::relic(draft[1]).name);
  EXPECT_EQ(player(session).relics, std::vector<std::string>{draft[1]});
  EXPECT_FALSE(player(session).relic_refreshes.has_value());
  EXPECT_FALSE(session.needs_relic_draft());
  EXPECT_EQ(session.claim_relic(0).message, "Реликвия недоступна.");
}

TEST(RelicClaim, StarForgeStartsItsSavingsAtZeroAndASettledRoundRefuses) {
  GameSession session = relic_round();
  session.pending_relics[0] = "star_forge";
  // A leftover value, so the zero after the claim can only come from the claim itself.
  player(session).forge_saved = 4;
  ASSERT_TRUE(session.claim_relic(0).ok);
  EXPECT_EQ(player(session).forge_saved, 0);

  GameSession settled = relic_round();
  // The three relics are still pending, but a settled round closes both claiming and refreshing.
  settled.round_finished = true;
  EXPECT_EQ(settled.claim_relic(0).message, "Реликвия недоступна.");
  EXPECT_EQ(settled.relic_refresh_state().reason, "Выбор реликвии закрыт.");
}

// ---- Rivals' relics ---------------------------------------------------------

// Server and clients deal the same draft only when the draws do not depend on
// what the seat may be offered: the whole candidate list is shuffled.
TEST(RelicDraft, ShufflesEveryCandidateEvenTheOnesTheSeatCannotBeOffered) {
  GameSession session = test::started_session();
  TournamentSeat& p = player(session);
  p.build.clear();  // no grimoire pair, no three schools, no damage card
  // One relic is owned and a different one already offered. Both leave the candidate list, hence
  // the catalogue size minus 2 below.
  p.relics = {GameDatabase::relics().front().id};
  session.offered_relics = {GameDatabase::relics()[1].id};
  ASSERT_FALSE(session._relic_available(p, "clover"));
  const auto candidates = static_cast<int64_t>(GameDatabase::relics().size()) - 2;
  SeededRng expected = session.rng;
  // Replays the draws of a shuffle from the last index down to 1, one fewer than there are
  // candidates: 20 candidates would take 19 draws. Filtering out unavailable relics before
  // shuffling would take fewer and leave the generator in another state.
  for (int64_t i = candidates - 1; i >= 1; --i) expected.randi_range(0, i);
  ASSERT_TRUE(session._generate_player_relic_choices());
  EXPECT_EQ(session.rng.state(), expected.state());
  for (const auto& id : session.pending_relics) EXPECT_TRUE(session._relic_available(p, id)) << id;
}

TEST(RivalRelic, TakesOneOfThePlayersDraftWhenOneSuits) {
  for (int64_t seed = 1; seed <= 10; ++seed) {
    GameSession session = relic_round(seed);
    for (const auto& seat : session.participants) {
      if (seat.id == 0) continue;
      ASSERT_EQ(seat.relics.size(), 1u);
      // The rival's turn came after its relic, so test against its state now
      // only for relics that do not depend on the build.
      const std::string& got = seat.relics[0];
      const bool from_draft =
          std::find(session.pending_relics.begin(), session.pending_relics.end(), got) != session.pending_relics.end();
      // Relics outside these five are available even to a bare seat. If the draft holds one, each
      // rival has something it can take, so its relic must come from the draft. With seven rivals
      // and three relics some must share, so a pick does not remove the relic for others.
      const bool plain_in_draft = std::any_of(session.pending_relics.begin(), session.pending_relics.end(),
                                              [](const std::string& id) {
                                                return id != "paired_grimoire" && id != "clover" &&
                                                       id != "tuning_fork" && id != "sunset_shard" &&
                                                       id != "alchemist_frost";
                                              });
      if (plain_in_draft) {
        EXPECT_TRUE(from_draft) << seed << " seat " << seat.id << " took " << got;
      }
    }
  }
}

}  // namespace
}  // namespace velkor
