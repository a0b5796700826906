// A seat the thread built before is copied rather than built again: the duel
// it fights must be the one a fresh build fights, to the last bit, and a seat
// changed in anything its build reads must be built afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/duel_fingerprint.h"
#include "battle/side_templates.h"
#include "random_duels.h"

namespace velkor {
namespace {

// Everything the duel tells the outside world, its events included.
uint64_t fight(const RandomDuel& duel, int64_t seed, int round = 1) {
  BattleEngine engine;
  engine.configure(duel.a, duel.b, duel.schools, seed, round);
  std::vector<BattleEvent> events = engine.drain_events();
  while (!engine.finished) {
    engine.update(0.5);
    for (BattleEvent& event : engine.drain_events()) events.push_back(std::move(event));
  }
  return DuelFingerprint::of_duel(events, engine);
}

// The same duel with no side kept by the thread: every side built afresh.
uint64_t fight_fresh(const RandomDuel& duel, int64_t seed, int round = 1) {
  SideTemplates::release();
  return fight(duel, seed, round);
}

TEST(SideTemplatesTest, ASeatMetAgainFightsAsWhenBuiltAfresh) {
  const std::vector<RandomDuel> duels = random_duels(71, 8);
  // A new text table for the thread, which first grows to hold the texts of
  // all of them: a table that outgrew its room, as one that served many
  // other duels may have, starts over with a new generation, which the kept
  // sides' cards do not know.
  BattleEngine::release_kept_records();
  for (const RandomDuel& duel : duels) fight(duel, 1, 10);
  for (const RandomDuel& duel : duels) {
    for (const int64_t seed : {3, 11}) {
      const uint64_t fresh = fight_fresh(duel, seed, 10);
      ASSERT_EQ(SideTemplates::size(), 2u);
      EXPECT_EQ(fight(duel, seed, 10), fresh) << duel.a.hero_id << " v " << duel.b.hero_id << " seed " << seed;
      // Both sides were copies: nothing new was kept.
      EXPECT_EQ(SideTemplates::size(), 2u);
      // A kept side's draws are the duel's own: another seed, another duel.
      const uint64_t copied = fight(duel, seed + 1, 10);
      EXPECT_EQ(copied, fight_fresh(duel, seed + 1, 10));
    }
  }
}

// `text` made `one`, or `other` when it already is `one`.
void other_than(std::string& text, const std::string& one, const std::string& other) {
  text = text == one ? other : one;
}

TEST(SideTemplatesTest, ASeatChangedInWhatItsBuildReadsIsBuiltAfresh) {
  const RandomDuel original = random_duels(72, 1).front();
  const std::vector<std::function<void(Participant&)>> changes{
      [](Participant& seat) { seat.id += 10; },
      [](Participant& seat) { seat.name = "Другой"; },
      [](Participant& seat) { seat.nick_tag = "7"; },
      [](Participant& seat) { seat.hero_id = seat.hero_id == "ignis" ? "vlad" : "ignis"; },
      [](Participant& seat) { seat.level = seat.level > 1 ? seat.level - 1 : 2; },
      [](Participant& seat) { seat.awakening = seat.awakening == 1 ? 2 : 1; },
      [](Participant& seat) { seat.path = seat.path == 1 ? 2 : 1; },
      [](Participant& seat) { seat.build.front().star = seat.build.front().star == 3 ? 2 : 3; },
      [](Participant& seat) { seat.build.pop_back(); },
      [](Participant& seat) { seat.relics.clear(); },
      [](Participant& seat) { seat.relics.push_back("moon_mantle"); },
      [](Participant& seat) { seat.tactical_relic = seat.tactical_relic ? std::nullopt : std::optional<std::string>("clover"); },
      [](Participant& seat) { other_than(seat.seal, "echo", ""); },
      [](Participant& seat) { seat.recipe = seat.recipe ? std::nullopt : std::optional<std::string>("nothing_such"); },
      [](Participant& seat) { other_than(seat.first_move, seat.build.back().id, ""); },
      [](Participant& seat) { other_than(seat.first_ritual, seat.build.front().id, ""); },
  };
  for (std::size_t at = 0; at < changes.size(); ++at) {
    RandomDuel changed = original;
    changes[at](changed.a);
    const uint64_t fresh = fight_fresh(changed, 5, 10);
    SideTemplates::release();
    fight(original, 5, 10);
    ASSERT_EQ(SideTemplates::size(), 2u);
    EXPECT_EQ(fight(changed, 5, 10), fresh) << "change " << at;
    // The changed seat was built and kept; the other was a copy.
    EXPECT_EQ(SideTemplates::size(), 3u) << "change " << at;
  }
}

TEST(SideTemplatesTest, AnEngineWithAnotherTextTableBuildsAfresh) {
  const RandomDuel duel = random_duels(73, 1).front();
  const uint64_t fresh = fight_fresh(duel, 9);
  // This engine takes the table the thread kept; the one made while it
  // lives has a new table of its own, whose ids the kept sides' cards lack.
  BattleEngine holding;
  holding.configure(duel.a, duel.b, duel.schools, 9);
  ASSERT_EQ(SideTemplates::size(), 2u);
  EXPECT_EQ(fight(duel, 9), fresh);
  EXPECT_EQ(SideTemplates::size(), 4u);
}

TEST(SideTemplatesTest, AFullStockKeepsOnlySeatsMetAgain) {
  BattleEngine::release_kept_records();  // a new text table, which all these duels fit
  const std::vector<RandomDuel> duels = random_duels(74, SideTemplates::LIMIT / 2 + 1);
  for (std::size_t at = 0; at < SideTemplates::LIMIT / 2; ++at) fight(duels[at], 1);
  EXPECT_EQ(SideTemplates::size(), SideTemplates::LIMIT);
  // Two new seats take the places of the two met first, but only as seats.
  const uint64_t fresh = fight(duels.back(), 1);
  EXPECT_EQ(SideTemplates::size(), SideTemplates::LIMIT - 2);
  // Met again, they are kept.
  EXPECT_EQ(fight(duels.back(), 1), fresh);
  EXPECT_EQ(SideTemplates::size(), SideTemplates::LIMIT);
  EXPECT_EQ(fight(duels.back(), 1), fresh);
  EXPECT_EQ(SideTemplates::size(), SideTemplates::LIMIT);
  BattleEngine::release_kept_records();
  EXPECT_EQ(SideTemplates::size(), 0u);
}

}  // namespace
}  // namespace velkor
