/*
 * Checks that a duel is a pure function of its two seats, its seed and its round, using hashes of
 * what the duel leaves behind. A pairing is built from one number, and `fight` plays it on a fresh
 * engine and returns the events, the summary and two hashes. The tests compare such runs with each
 * other: shown against silent, first run against re-run, and one step size against another. The
 * hash itself is held to fixed values and must change with the smallest change of its input.
 */
#include "battle/duel_fingerprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_seat.h"

namespace velkor {
namespace {

// Two seats of one run, drawn from `draw`; every third pair is fully built.
struct Pairing {
  std::vector<std::string> schools;
  Participant a;
  Participant b;
  int round = 1;
};

// All draws come from one generator in a fixed order: schools, round, first seat, second seat.
// Moving or adding a draw changes every pairing after it, and so the duels the tests play.
Pairing random_pairing(int64_t draw) {
  SeededRng rng(draw);
  Pairing pairing;
  pairing.schools = RandomSeat::active_schools(rng);
  pairing.round = static_cast<int>(rng.randi_range(1, 30));
  RandomSeat::Plan first;
  first.id = 0;
  first.round = pairing.round;
  first.full = draw % 3 == 0;
  RandomSeat::Plan second = first;
  // For the positive draws used here the id runs from 1 to 7, so it never meets the first seat's
  // 0: draw 45 gives 1 + 3 = 4.
  second.id = 1 + draw % 7;
  pairing.a = RandomSeat::make(rng, first, pairing.schools);
  pairing.b = RandomSeat::make(rng, second, pairing.schools);
  return pairing;
}

// `fingerprint` takes in the events, so it can be compared only between runs shown for the same
// stretch; `outcome` leaves them out and can be compared across silent and shown runs.
struct DuelRun {
  std::vector<BattleEvent> events;
  BattleSummary summary;
  uint64_t fingerprint = 0;
  uint64_t outcome = 0;  // moments, summary and engine state: what silence keeps
  int64_t seed_used = 0;
};

// Runs a duel to its end, silently for the first `silent_ticks` ticks (all of
// them with a negative number), stepping by `delta`.
DuelRun fight(const Pairing& pairing, int64_t seed, int silent_ticks = 0, double delta = BattleEngine::TICK) {
  BattleEngine engine;
  // Set ahead of `configure`, so the setup already runs in the chosen mode.
  engine.silent = silent_ticks != 0;
  engine.configure(pairing.a, pairing.b, pairing.schools, seed, pairing.round);
  DuelRun result;
  // The cap counts calls, not engine ticks, and turns a duel that never ends into a failed
  // expectation instead of a hang. At 1/60 s a call it allows about 166 s of duel.
  for (int tick = 0; !engine.finished && tick < 10000; ++tick) {
    // Looked at before each update, so with 150 the first update starting at or after 150 ticks is
    // already shown. A negative count never gets past the first condition and stays silent.
    if (silent_ticks > 0 && engine.elapsed >= silent_ticks * BattleEngine::TICK) engine.silent = false;
    engine.update(delta);
    for (BattleEvent& event : engine.drain_events()) result.events.push_back(std::move(event));
  }
  EXPECT_TRUE(engine.finished);
  result.summary = engine.get_summary();
  result.fingerprint = DuelFingerprint::of_duel(result.events, engine);
  DuelFingerprint outcome;
  outcome.add_moments(engine.moments());
  outcome.add_summary(result.summary);
  outcome.add_engine_state(engine);
  result.outcome = outcome.value();
  result.seed_used = engine.seed_used;
  return result;
}

// The expected values are literals, so an encoding that changes but still agrees with itself fails
// here too. The real and the value case share one number: a real wrapped in a `Value` must hash
// like the bare real.
TEST(DuelFingerprintTest, EncodingIsFrozen) {
  struct Case {
    const char* name;
    std::function<void(DuelFingerprint&)> add;
    uint64_t expected;
  };
  const Case cases[] = {
      {"nothing", [](DuelFingerprint&) {}, 0xcbf29ce484222325ULL},
      {"integer 1", [](DuelFingerprint& f) { f.add_integer(1); }, 0x7a324a84d31af0c5ULL},
      {"real 0.1", [](DuelFingerprint& f) { f.add_real(0.1); }, 0xf7a068ce23997f20ULL},
      {"text", [](DuelFingerprint& f) { f.add_text("щa"); }, 0xc052ea94df9ec30eULL},
      {"value", [](DuelFingerprint& f) { f.add_value(Value(0.1)); }, 0xf7a068ce23997f20ULL},
  };
  for (const Case& c : cases) {
    DuelFingerprint fingerprint;
    c.add(fingerprint);
    EXPECT_EQ(fingerprint.value(), c.expected) << c.name;
  }
}

TEST(DuelFingerprintTest, TellsApartWhatPrintsAlike) {
  const double tenth = 0.1;
  // Each pair would collide under a looser encoding: 0.0 and -0.0 compare equal, and both text
  // arrays join to "abc".
  const struct {
    const char* name;
    Value left;
    Value right;
  } cases[] = {
      {"one bit of a real", tenth, std::nextafter(tenth, 1.0)},
      {"integer and real", 1, 1.0},
      {"zero and minus zero", 0.0, -0.0},
      {"signed and unsigned", int64_t{7}, uint64_t{7}},
      {"boolean and integer", true, 1},
      {"where a text ends", Value::array({"ab", "c"}), Value::array({"a", "bc"})},
      {"order of keys", Value{{"a", 1}, {"b", 2}}, Value{{"b", 2}, {"a", 1}}},
      {"null and empty", Value(), Value::array()},
  };
  for (const auto& c : cases) {
    DuelFingerprint left;
    DuelFingerprint right;
    left.add_value(c.left);
    right.add_value(c.right);
    EXPECT_NE(left.value(), right.value()) << c.name;
  }
}

TEST(DuelFingerprintTest, HexHasSixteenDigits) {
  EXPECT_EQ(DuelFingerprint::hex(0), "0000000000000000");
  EXPECT_EQ(DuelFingerprint::hex(0x0123456789abcdefULL), "0123456789abcdef");
  EXPECT_EQ(DuelFingerprint::hex(std::numeric_limits<uint64_t>::max()), "ffffffffffffffff");
}

TEST(DuelFingerprintTest, SilentAndShownDuelsEndTheSame) {
  for (int64_t draw = 1; draw <= 45; ++draw) {
    const Pairing pairing = random_pairing(draw);
    const int64_t seed = 1000 + draw;
    const DuelRun shown = fight(pairing, seed);
    const DuelRun silent = fight(pairing, seed, -1);
    const DuelRun partly = fight(pairing, seed, 150);
    EXPECT_EQ(shown.summary.to_value(), silent.summary.to_value()) << draw;
    EXPECT_EQ(shown.summary.to_value(), partly.summary.to_value()) << draw;
    EXPECT_EQ(shown.outcome, silent.outcome) << draw;
    EXPECT_EQ(shown.outcome, partly.outcome) << draw;
    EXPECT_TRUE(silent.events.empty());
    // The shown part of a partly silent duel is the tail of the whole stream.
    ASSERT_LE(partly.events.size(), shown.events.size());
    // The assertion above keeps this unsigned subtraction from wrapping. With 500 shown and 380
    // partly shown events, the tail starts at index 120.
    const std::size_t offset = shown.events.size() - partly.events.size();
    for (std::size_t i = 0; i < partly.events.size(); ++i) {
      ASSERT_EQ(partly.events[i].to_value(), shown.events[offset + i].to_value()) << draw << " " << i;
    }
  }
}

TEST(DuelFingerprintTest, ReRunFromTheSeedGivesTheSameEvents) {
  for (int64_t draw = 50; draw < 80; ++draw) {
    const Pairing pairing = random_pairing(draw);
    // Seed 0 takes the clock; the seed read back repeats the duel.
    const DuelRun first = fight(pairing, draw % 2 == 0 ? 0 : draw);
    // A zero here would make the re-runs take the clock again and play other duels.
    ASSERT_NE(first.seed_used, 0);
    const DuelRun again = fight(pairing, first.seed_used);
    // Frames shorter than a tick and leaps of many ticks must give the same events as stepping
    // tick by tick.
    const DuelRun in_frames = fight(pairing, first.seed_used, 0, 1.0 / 60.0);
    const DuelRun in_leaps = fight(pairing, first.seed_used, 0, 10.0);
    ASSERT_EQ(first.events.size(), again.events.size()) << draw;
    for (std::size_t i = 0; i < first.events.size(); ++i) {
      ASSERT_EQ(first.events[i].to_value(), again.events[i].to_value()) << draw << " " << i;
    }
    EXPECT_EQ(first.fingerprint, again.fingerprint) << draw;
    EXPECT_EQ(first.fingerprint, in_frames.fingerprint) << draw;
    EXPECT_EQ(first.fingerprint, in_leaps.fingerprint) << draw;
  }
}

TEST(DuelFingerprintTest, EveryEventCounts) {
  const Pairing pairing = random_pairing(3);
  BattleEngine engine;
  engine.configure(pairing.a, pairing.b, pairing.schools, 99, pairing.round);
  engine.simulate_to_end();
  std::vector<BattleEvent> events = engine.drain_events();
  // Guarantees that index 1 exists for the edits below. The engine stays the same throughout, so
  // only the event list can move the hash.
  ASSERT_GT(events.size(), 2U);
  const uint64_t whole = DuelFingerprint::of_duel(events, engine);

  std::vector<BattleEvent> nudged = events;
  nudged[1].time = std::nextafter(nudged[1].time, 1000.0);
  EXPECT_NE(DuelFingerprint::of_duel(nudged, engine), whole);
  std::vector<BattleEvent> shorter(events.begin(), events.end() - 1);
  EXPECT_NE(DuelFingerprint::of_duel(shorter, engine), whole);
  std::vector<BattleEvent> swapped = events;
  std::swap(swapped[0], swapped[1]);
  EXPECT_NE(DuelFingerprint::of_duel(swapped, engine), whole);
  EXPECT_NE(DuelFingerprint::of_duel({}, engine), whole);
}

TEST(DuelFingerprintTest, SeedsGiveDifferentDuels) {
  const Pairing pairing = random_pairing(6);
  std::set<uint64_t> seen;
  // The pairing is fixed and the set drops duplicates, so a size under 60 means two seeds gave the
  // same fingerprint.
  for (int64_t seed = 1; seed <= 60; ++seed) seen.insert(fight(pairing, seed).fingerprint);
  EXPECT_EQ(seen.size(), 60U);
}

}  // namespace
}  // namespace velkor
