// Whole duels between fully built seats: they run to their end with sound
// records, and they are the same duel for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/engine_probe.h"
#include "battle/rich_seats.h"
#include "core/value_hash.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Everything that must hold between any two ticks of any duel.
void expect_sound(const BattleEngine& engine, const std::string& where) {
  std::array<int, 2> living_summons{};
  for (const BattleUnit* unit : engine.units) {
    // An ASSERT leaves only this function, so after a failure fight goes on ticking and may report
    // the same unit again on later ticks. The uid and the tick in the message tell the first
    // breach from its echoes.
    ASSERT_GE(unit->hp, 0.0) << where << " uid " << unit->uid;
    ASSERT_LE(unit->hp, unit->max_hp + 1e-9) << where << " uid " << unit->uid;
    if (unit->alive) {
      ASSERT_GT(unit->hp, 0.0) << where << " living uid " << unit->uid << " at 0 HP";
    }
    double layers = 0.0;
    for (const auto& layer : unit->shield_layers) {
      ASSERT_GT(layer.amount, 0.0) << where;
      layers += layer.amount;
    }
    // The unit keeps its shield total apart from its layers. Both change on every grant, hit and
    // expiry, so the two are held together here, with a little room for rounding.
    ASSERT_NEAR(unit->shield, layers, 1e-6) << where << " uid " << unit->uid;
    ASSERT_LE(unit->shield, BattleEngine::SHIELD_CAP * unit->max_hp + 1e-6) << where;
    // Layers stay sorted by end time, and spending takes them from the front. An unsorted list
    // would spend a lasting layer before one that is about to run out.
    for (std::size_t i = 1; i < unit->shield_layers.size(); ++i) {
      ASSERT_LE(unit->shield_layers[i - 1].until, unit->shield_layers[i].until) << where;
    }
    ASSERT_LE(unit->dots.size(), BattleEngine::MAX_DOTS) << where;
    ASSERT_GE(unit->mana, 0.0) << where;
    ASSERT_LE(unit->mana, 100.0) << where;
    // Dead units can still be in the list, so only living ones count towards the limit of four
    // summons a side.
    if (!unit->is_hero && unit->alive) ++living_summons[static_cast<std::size_t>(unit->side)];
  }
  for (int side = 0; side < 2; ++side) {
    ASSERT_LE(living_summons[static_cast<std::size_t>(side)], 4) << where;
    const BattleSide& own = engine.sides[static_cast<std::size_t>(side)];
    ASSERT_GE(own.spell_charge, 0.0) << where;
    ASSERT_LE(own.spell_charge, 100.0) << where;
    std::set<int> held;
    // Slots are numbered from 1 and a uid of 0 marks a free one. A uid may sit in only one slot,
    // and the unit's own slot number must agree with the place that holds it.
    for (int slot = 1; slot <= 4; ++slot) {
      const int uid = own.summon_slots[static_cast<std::size_t>(slot)];
      if (uid == 0) continue;
      ASSERT_TRUE(held.insert(uid).second) << where;
      ASSERT_EQ(engine.get_unit(uid)->slot, slot) << where;
    }
  }
}

void expect_ordered_stream(const std::vector<BattleEvent>& events, const std::string& where) {
  ASSERT_FALSE(events.empty()) << where;
  for (std::size_t i = 1; i < events.size(); ++i) {
    // Equal times are allowed, as one tick can produce several events.
    ASSERT_LE(events[i - 1].time, events[i].time) << where << " event " << i;
  }
  ASSERT_EQ(events.back().t, EventType::end) << where;
  const auto ends = std::count_if(events.begin(), events.end(), [](const BattleEvent& e) { return e.t == EventType::end; });
  ASSERT_EQ(ends, 1) << where;
}

struct Fought {
  std::vector<BattleEvent> events;
  BattleSummary summary;
  int64_t fingerprint = 0;
};

// Builds the engine, ticks it to the end and gathers events and summary. With check off it skips
// expect_sound and only records.
Fought fight(const Participant& a, const Participant& b, int64_t seed, int round, bool check = true) {
  EngineProbe engine;
  engine.configure(a, b, NO_SCHOOLS, seed, round);
  Fought fought;
  const std::string where = "seed " + std::to_string(seed);
  if (check) expect_sound(engine, where + " set-up");
  // Twenty ticks make a second, so the cap lies at 100 s of battle. A duel that reaches it leaves
  // the loop with its summary unfinished, which the soundness tests catch by asserting finished.
  for (int tick = 0; !engine.finished && tick < 2000; ++tick) {
    engine.update(BattleEngine::TICK);
    if (check) expect_sound(engine, where + " tick " + std::to_string(tick + 1));
    for (auto& event : engine.drain_events()) fought.events.push_back(std::move(event));
  }
  fought.summary = engine.get_summary();
  // The texts of all events go in by order, then the summary. A changed field or two swapped
  // events therefore change the number, barring a hash collision.
  ValueHash hash;
  for (const auto& event : fought.events) hash.add_text(event.to_value().dump());
  hash.add_text(fought.summary.to_value().dump());
  fought.fingerprint = hash.finish();
  return fought;
}

TEST(FullDuelTest, RichBuildsRunToTheirEndSoundly) {
  const Participant plague = plague_seat(3);
  const Participant storm = storm_seat(5);
  std::set<std::string> cast;
  int ultimates = 0;
  for (int64_t seed = 1; seed <= 40; ++seed) {
    // The round runs through 1 to 12 as the seed grows: seed 1 gives round 2, seed 11 gives 12 and
    // seed 12 gives 1.
    const Fought fought = fight(plague, storm, seed, 1 + static_cast<int>(seed % 12));
    ASSERT_TRUE(fought.summary.finished) << seed;
    ASSERT_TRUE(fought.summary.winner_side == 0 || fought.summary.winner_side == 1) << seed;
    expect_ordered_stream(fought.events, "seed " + std::to_string(seed));
    for (const auto& side : fought.summary.sides) {
      EXPECT_EQ(side.recipe, side.participant_id == 3 ? "garden" : "balance");
      ultimates += side.ult_casts;
      for (const auto& use : side.card_uses) cast.insert(use.id);
    }
  }
  // Timed and triggered cards of both seats act (these duels are over before
  // a ritual's charge fills).
  for (const char* id : {"poison_plague_reap", "necro_siphon", "poison_decay", "storm_static", "velkor_grand",
                         "storm_chain"}) {
    // The set is gathered over all forty duels, so a card need only act once in one of them.
    EXPECT_TRUE(cast.count(id)) << id;
  }
  EXPECT_GT(ultimates, 40);
}

TEST(FullDuelTest, RandomSeatsRunToTheirEndSoundly) {
  int rituals = 0;
  int periodic = 0;
  for (int64_t seed = 1; seed <= 300; ++seed) {
    // Doubling the seed keeps the two seats apart: seed 5 builds from 10 and 11, seed 6 from 12
    // and 13, and no seat seed comes twice.
    const Participant a = random_seat(2, seed * 2);
    const Participant b = random_seat(7, seed * 2 + 1);
    const Fought fought = fight(a, b, seed, 1 + static_cast<int>(seed % 12));
    ASSERT_TRUE(fought.summary.finished) << seed;
    expect_ordered_stream(fought.events, "seed " + std::to_string(seed));
    for (const auto& side : fought.summary.sides) {
      for (const auto& use : side.card_uses) rituals += GameDatabase::skill(use.id).is_ritual() ? use.casts : 0;
    }
    for (const auto& event : fought.events) periodic += event.t == EventType::cast && event.synergy;
  }
  // These floors keep the test from passing on empty ground: without them it would succeed even if
  // random seats had stopped casting rituals or synergies.
  EXPECT_GT(rituals, 100);
  EXPECT_GT(periodic, 10);
}

TEST(FullDuelTest, SameSeedGivesTheSameDuel) {
  for (int64_t seed = 11; seed <= 30; ++seed) {
    // The two conditions mix the kinds of seats: seed 12 gives two rich seats, seed 11 two random
    // ones, seed 14 only the plague seat and seed 15 only the storm seat.
    const Participant a = seed % 2 == 0 ? plague_seat(1) : random_seat(1, seed);
    const Participant b = seed % 3 == 0 ? storm_seat(4) : random_seat(4, seed + 1000);
    EXPECT_EQ(fight(a, b, seed, 10, false).fingerprint, fight(a, b, seed, 10, false).fingerprint) << seed;
  }
}

// configure(b, a) builds the same participant first and lets the same one move
// first, so the duel is the mirror image of configure(a, b).
TEST(FullDuelTest, SwappedSeatsGiveTheMirroredDuel) {
  for (int64_t seed = 1; seed <= 12; ++seed) {
    const Participant a = seed % 2 == 0 ? plague_seat(8) : random_seat(8, seed * 31);
    const Participant b = seed % 3 == 0 ? storm_seat(2) : random_seat(2, seed * 37);
    EngineProbe forward;
    EngineProbe backward;
    forward.silent = true;
    backward.silent = true;
    forward.configure(a, b, NO_SCHOOLS, seed, 9);
    backward.configure(b, a, NO_SCHOOLS, seed, 9);
    const BattleSummary ahead = forward.simulate_to_end();
    const BattleSummary behind = backward.simulate_to_end();
    // A running duel has winner side -1, and 1 - (-1) is 2, so two unfinished duels would not pass
    // as mirror images. Duration and side records are compared exactly, without tolerance.
    EXPECT_EQ(ahead.winner_side, 1 - behind.winner_side) << seed;
    EXPECT_EQ(ahead.duration, behind.duration) << seed;
    EXPECT_EQ(ahead.sides[0].to_value(), behind.sides[1].to_value()) << seed;
    EXPECT_EQ(ahead.sides[1].to_value(), behind.sides[0].to_value()) << seed;
  }
}

TEST(FullDuelTest, SilentDuelIsTheShownDuel) {
  for (int64_t seed : {2, 3, 5, 8}) {
    const Participant a = plague_seat(1);
    const Participant b = storm_seat(2);
    EngineProbe shown;
    shown.configure(a, b, NO_SCHOOLS, seed, 4);
    EngineProbe silent;
    // Silence is set before configure, so events from the set-up would be held back as well; the
    // empty list checked at the end covers them.
    silent.silent = true;
    silent.configure(a, b, NO_SCHOOLS, seed, 4);
    EXPECT_EQ(shown.simulate_to_end().to_value(), silent.simulate_to_end().to_value()) << seed;
    EXPECT_TRUE(silent.events.empty());
  }
}

}  // namespace
}  // namespace velkor
