// A side's set-up takes what the catalog says of its build from the records
// it looks up for its cards; these tests hold it to the catalog's own answers,
// on fresh engines and on records reused from earlier duels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "battle/unit_pool.h"
#include "catalog/game_database.h"
#include "core/seeded_rng.h"

namespace velkor {
namespace {

// Full seats, then the same seats with builds the catalog counts in its own
// ways: a repeated card, an unknown one, an echo of the card's own school,
// an unknown echo and an echo below three stars.
std::vector<Participant> seats() {
  SeededRng rng(57);
  std::vector<Participant> made;
  for (std::size_t n = 0; n < 2 * GameDatabase::HERO_ORDER.size(); ++n) {
    const std::vector<std::string> schools = RandomSeat::active_schools(rng);
    const std::string_view hero = GameDatabase::HERO_ORDER[n % GameDatabase::HERO_ORDER.size()];
    made.push_back(RandomSeat::full_seat(rng, static_cast<int64_t>(n), hero, schools));
  }
  const std::size_t full = made.size();
  for (std::size_t n = 0; n < full; ++n) {
    Participant odd = made[n];
    odd.id += static_cast<int64_t>(full);
    std::vector<BuildEntry>& build = odd.build;
    build.push_back(build.front());
    build.push_back(BuildEntry{"no_such_card", 1, 3, 1, 0, "fire"});
    build[1].echo = GameDatabase::skill(build[1].id).school;
    build[2].echo = "no_such_school";
    build[3].star = 2;
    build[3].echo = "ice";
    made.push_back(std::move(odd));
  }
  return made;
}

void expect_catalog_answers(const BattleSide& side) {
  EXPECT_EQ(side.counts, GameDatabase::school_counts(side.build)) << side.hero_id;
  for (const std::vector<BattleCard>* cards : {&side.actives, &side.triggers}) {
    for (const BattleCard& card : *cards) {
      const std::string_view color = card.id == "_hero_passive" ? GameDatabase::school_light(card.school)
                                                                : GameDatabase::school_color(card.school);
      EXPECT_EQ(card.color, color) << card.id;
    }
  }
  EXPECT_EQ(side.ult_entry.color, GameDatabase::school_color(side.ult_entry.school)) << side.hero_id;
}

TEST(SideSetUpTest, CountsAndColoursAreTheCatalogsOnFreshAndReusedRecords) {
  const std::vector<Participant> all = seats();
  const std::vector<std::string> schools = {"fire", "ice", "poison", "light"};
  BattleEngine reused;
  for (std::size_t n = 0; n + 1 < all.size(); n += 2) {
    BattleEngine fresh;
    fresh.configure(all[n], all[n + 1], schools, static_cast<int64_t>(n + 1));
    reused.configure(all[n], all[n + 1], schools, static_cast<int64_t>(n + 1));
    for (const BattleEngine* engine : {&fresh, &reused}) {
      ASSERT_EQ(engine->sides.size(), 2U);
      for (const BattleSide& side : engine->sides) expect_catalog_answers(side);
    }
    if (HasFailure()) return;
  }
}

TEST(SideSetUpTest, APreviewSideCountsItsBuildToo) {
  Participant seat;
  seat.hero_id = "ignis";
  seat.level = 3;
  seat.build = {BuildEntry{"fire_ember", 1, 3, 1, 0, "ice"}, BuildEntry{"fire_ember", 1, 1, 0, 0, ""},
                BuildEntry{"ice_shard", 1, 1, 0, 0, ""}};
  BattleEngine engine;
  engine._reset_battle(1);
  engine._add_participant(seat, {});
  ASSERT_EQ(engine.sides.size(), 1U);
  expect_catalog_answers(engine.sides.front());
  EXPECT_FALSE(engine.sides.front().counts.empty());
}

TEST(SideSetUpTest, RelicCodesFollowTheSeatsIdsOnReusedRecords) {
  Participant seat;
  seat.hero_id = "ignis";
  seat.relics = {"no_such_relic", std::string(GameDatabase::relic(RelicId::moon_mantle).id),
                 std::string(GameDatabase::relic(RelicId::lead_pendulum).id),
                 std::string(GameDatabase::relic(RelicId::moon_mantle).id)};
  Participant fewer = seat;
  fewer.relics.resize(2);
  for (const Participant* built : {&seat, &fewer, &seat}) {
    BattleEngine engine;
    engine._reset_battle(1);
    engine._add_participant(*built, {});
    const SideRelics& relics = engine.sides.front().relics;
    ASSERT_EQ(relics.ids(), built->relics);
    ASSERT_EQ(relics.codes().size(), built->relics.size());
    for (std::size_t at = 0; at < built->relics.size(); ++at) {
      EXPECT_EQ(relics.codes()[at], GameDatabase::relic_code(built->relics[at])) << built->relics[at];
    }
    EXPECT_TRUE(relics.has(RelicId::moon_mantle));
    EXPECT_EQ(relics.has(RelicId::lead_pendulum), built == &seat);
  }
}

// Every record a duel hands back to its thread's pool, the spares it never
// used included, comes out blank for the next duel.
TEST(SideSetUpTest, AFinishedDuelLeavesOnlyBlankUnitsInThePool) {
  std::thread([] {
    const std::vector<Participant> all = seats();
    for (std::size_t n = 0; n + 1 < all.size(); n += 2) {
      BattleEngine engine;
      engine.silent = true;
      engine.configure(all[n], all[n + 1], {}, static_cast<int64_t>(n + 1));
      engine.simulate_to_end();
    }
    const BattleUnit fresh;
    std::vector<std::unique_ptr<BattleUnit>> taken;
    while (UnitPool::size() > 0) taken.push_back(UnitPool::take());
    EXPECT_GE(taken.size(), 8U);
    for (const auto& unit : taken) {
      EXPECT_EQ(unit->uid, fresh.uid);
      EXPECT_EQ(unit->alive, fresh.alive);
      EXPECT_EQ(unit->hp, fresh.hp);
      EXPECT_EQ(unit->name, fresh.name);
      EXPECT_EQ(unit->source_key, fresh.source_key);
      EXPECT_TRUE(unit->buffs.empty());
      EXPECT_TRUE(unit->dots.empty());
      EXPECT_TRUE(unit->shield_layers.empty());
    }
  }).join();
}

// The moments of a duel, one line each.
std::vector<std::string> moment_lines(const BattleEngine& engine) {
  std::vector<std::string> lines;
  for (const BattleMoment& moment : engine.moments()) {
    lines.push_back(std::to_string(moment.time) + " " + std::to_string(static_cast<int>(moment.type)) + " " +
                    std::to_string(moment.side) + " " + moment.source + " " + moment.source_key + " " +
                    moment.school + " " + std::to_string(moment.amount) + " " + moment.subject + " " +
                    moment.detail + " " + moment.suffix);
  }
  return lines;
}

// An engine made after others on its thread starts from their kept lists and
// journal: it holds nothing of their duels and records its own as an engine
// of a fresh thread does.
TEST(SideSetUpTest, AnEngineOnKeptRoomRecordsAsAFreshOne) {
  const std::vector<Participant> all = seats();
  const auto run = [&all](std::size_t n, std::vector<std::string>& lines, std::string& reason) {
    BattleEngine engine;
    EXPECT_TRUE(engine.moments().empty());
    engine.configure(all[n], all[n + 1], {}, static_cast<int64_t>(n + 3));
    engine.simulate_to_end();
    lines = moment_lines(engine);
    reason = std::string(engine.reason());
  };
  for (const std::size_t n : {std::size_t{0}, std::size_t{6}, all.size() - 2}) {
    std::vector<std::string> fresh_lines;
    std::string fresh_reason;
    std::thread([&] { run(n, fresh_lines, fresh_reason); }).join();
    std::vector<std::string> kept_lines;
    std::string kept_reason;
    std::thread([&] {
      std::vector<std::string> before;
      std::string before_reason;
      for (std::size_t m = 0; m + 1 < all.size(); m += 4) run(m, before, before_reason);
      BattleEngine idle;  // never configured: its journal is empty too
      EXPECT_TRUE(idle.moments().empty());
      run(n, kept_lines, kept_reason);
    }).join();
    ASSERT_FALSE(fresh_lines.empty());
    EXPECT_EQ(kept_lines, fresh_lines) << n;
    EXPECT_EQ(kept_reason, fresh_reason) << n;
  }
}

}  // namespace
}  // namespace velkor
