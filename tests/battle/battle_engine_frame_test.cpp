/*
 * Runs duels through EngineProbe, which lets tests read and set the engine's inner state, and
 * checks set-up, stepping and the end. Apart from the idle test, a test configures two seats with
 * a seed, may adjust the heroes, moves time on with update or simulate_to_end and compares state,
 * drained events or the summary. The seed fixes the random parts, so expected draws are recomputed
 * from ValueHash or from a copy of the engine's generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/engine_probe.h"
#include "core/value_hash.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// The battle time after `ticks` additions of the tick length.
double time_after(int ticks) {
  // The sum is repeated rather than taken as ticks * TICK: 0.05 has no exact binary form, so the
  // two can differ in the last bits, and the exact checks on duration need the engine's own
  // rounding.
  double time = 0.0;
  for (int i = 0; i < ticks; ++i) time += BattleEngine::TICK;
  return time;
}

// Before configure there are no sides, so update has nothing to step and both lookups return null.
// A winner_side of -1 stands for no winner yet.
TEST(BattleEngineSetUpTest, IdleUntilConfigured) {
  EngineProbe engine;
  engine.update(1.0);
  EXPECT_TRUE(engine.sides.empty());
  EXPECT_FALSE(engine.finished);
  EXPECT_EQ(engine.winner_side, -1);
  EXPECT_EQ(engine.get_unit(1), nullptr);
  EXPECT_EQ(engine.get_side_hero(0), nullptr);
}

// Which participant is built first and which side moves first: the participant
// with the lower id, flipped by one bit of a hash of the seed.
TEST(BattleEngineSetUpTest, BuildOrderAndFirstMoverComeFromTheSeed) {
  struct Case {
    int64_t id_a;
    std::string hero_a;
    int64_t id_b;
    std::string hero_b;
    // Side index of the participant that ranks lower, by id and then by hero id. With ids 5 and 2
    // it is 1; with equal ids and heroes slyva and ignis it is also 1, because ignis sorts first.
    int lower;
  };
  const Case cases[] = {
      {2, "ignis", 5, "slyva", 0},
      {5, "ignis", 2, "slyva", 1},
      {Participant::NO_ID, "ignis", 3, "slyva", 0},
      {4, "slyva", 4, "ignis", 1},  // equal ids: the greater hero id is the higher one
      {4, "ignis", 4, "slyva", 0},
  };
  for (const auto& c : cases) {
    for (int64_t seed = 1; seed <= 8; ++seed) {
      EngineProbe engine;
      engine.configure(seat(c.id_a, c.hero_a), seat(c.id_b, c.hero_b), NO_SCHOOLS, seed);
      // The XOR flips the index when the hash bit is 1: lower 1 with bit 1 gives side 0. The
      // labels "opening" and "initiative" give separate hashes, so the hero built first need not
      // be the one that moves first.
      const int first = c.lower ^ static_cast<int>(ValueHash::of({seed, "opening"}) & 1);
      const int mover = c.lower ^ static_cast<int>(ValueHash::of({seed, "initiative"}) & 1);
      EXPECT_EQ(engine.hero(first).uid, 1) << c.id_a << " " << c.id_b << " seed " << seed;
      EXPECT_EQ(engine.hero(1 - first).uid, 2);
      EXPECT_EQ(engine._duel_turn, mover);
      ASSERT_EQ(engine.units.size(), 2u);
      // The unit list stays in side order even when side 1 was built first and holds uid 1, so a
      // unit's position must not be derived from its uid.
      EXPECT_EQ(engine.units[0]->side, 0);
      EXPECT_EQ(engine.units[1]->side, 1);
      EXPECT_EQ(engine.sides[0].hero_id, c.hero_a);
      EXPECT_EQ(engine.seed_used, seed);
      EXPECT_EQ(engine.rng.seed(), seed);
    }
  }
}

// configure(b, a) swaps the side indices but keeps which participant is built
// first and which moves first, so the whole duel is the mirror image.
TEST(BattleEngineSetUpTest, SwappedParticipantsGiveTheMirroredDuel) {
  for (int64_t seed : {3, 17, 99, 1234}) {
    EngineProbe forward;
    EngineProbe backward;
    // The lower id, 2, belongs to slyva, on side 1 in forward and side 0 in backward. The rank
    // follows the participant, so the hash bit picks the same one in both engines.
    const Participant a = seat(6, "ignis");
    const Participant b = seat(2, "slyva");
    forward.configure(a, b, NO_SCHOOLS, seed);
    backward.configure(b, a, NO_SCHOOLS, seed);
    EXPECT_EQ(forward.hero(0).uid, backward.hero(1).uid);
    EXPECT_EQ(forward._duel_turn, 1 - backward._duel_turn);
    const BattleSummary ahead = forward.simulate_to_end();
    const BattleSummary behind = backward.simulate_to_end();
    EXPECT_EQ(ahead.winner_side, 1 - behind.winner_side);
    EXPECT_EQ(ahead.duration, behind.duration);
    EXPECT_EQ(ahead.sides[0].to_value(), behind.sides[1].to_value());
    EXPECT_EQ(ahead.sides[1].to_value(), behind.sides[0].to_value());
  }
}

TEST(BattleEngineSetUpTest, SideKeepsValidatedChoicesOfTheSeat) {
  // The unknown hero falls back to ignis and level 9 is cut to 6, while choices that are valid at
  // that level, such as awakening 2 and path 1, are kept.
  Participant a = seat(0, "nobody", 9);
  a.name = "  Ива  ";
  a.nick_tag = "2";
  a.awakening = 2;
  a.path = 1;
  a.seal = "bastion";
  // A tactical relic is kept only if the seat also lists it in relics; the other seat names it
  // without owning it and ends with an empty string.
  a.relics = {"storm_seed"};
  a.tactical_relic = "storm_seed";
  a.first_move = "not_a_card";
  Participant b = seat(1, "slyva", 4);
  b.awakening = 1;  // below level 5
  b.path = 2;
  b.seal = "made_up";
  b.tactical_relic = "storm_seed";  // not owned
  EngineProbe engine;
  engine.configure(a, b, NO_SCHOOLS, 5);
  const BattleSide& left = engine.sides[0];
  const BattleSide& right = engine.sides[1];
  EXPECT_EQ(left.hero_id, "ignis");
  EXPECT_EQ(left.level, 6);
  EXPECT_EQ(left.awakening, 2);
  EXPECT_EQ(left.path, 1);
  EXPECT_EQ(left.seal, SealId::bastion);
  EXPECT_EQ(left.tactical_relic, "storm_seed");
  EXPECT_EQ(left.first_move, "");  // not an owned card
  EXPECT_EQ(left.display_name, "Ива #2");
  EXPECT_EQ(right.awakening, 0);
  EXPECT_EQ(right.path, 2);
  EXPECT_EQ(right.seal, SealId::none);
  EXPECT_EQ(right.tactical_relic, "");
  EXPECT_EQ(right.participant_id, 1);
  EXPECT_EQ(right.ult_entry.id, "_ult");
  EXPECT_EQ(right.ult_entry.rarity, 4);
}

TEST(BattleEngineSetUpTest, SeedZeroDrawsItsSeedFromTheHandedClock) {
  Clock clock = Clock::manual(1'800'000'000);
  clock.advance(0.25);
  EngineProbe engine;
  // The clock is set before configure, because a seed of 0 is replaced there: 1,800,000,000.25 s
  // counted in microseconds is 1,800,000,000,250,000.
  engine.set_clock(clock);
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 0);
  EXPECT_EQ(engine.seed_used, 1'800'000'000'250'000);
  // The seed it used repeats the duel.
  const BattleSummary first = engine.simulate_to_end();
  EngineProbe again;
  again.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, engine.seed_used);
  EXPECT_EQ(again.simulate_to_end().to_value(), first.to_value());
}

TEST(BattleEngineSetUpTest, HeroUnitFromTheCatalogRecord) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis", 3), seat(1, "slyva"), NO_SCHOOLS, 11);
  const BattleUnit& hero = engine.hero(0);
  const HeroRecord& record = engine.sides[0].hero;
  EXPECT_TRUE(hero.is_hero);
  EXPECT_TRUE(hero.alive);
  EXPECT_EQ(hero.name, record.name);
  EXPECT_DOUBLE_EQ(hero.max_hp, record.hp + 125.0);  // level 3 health bonus
  EXPECT_DOUBLE_EQ(hero.hp, hero.max_hp);
  EXPECT_DOUBLE_EQ(hero.base_attack, record.attack);
  EXPECT_DOUBLE_EQ(hero.base_interval, record.interval);
  EXPECT_DOUBLE_EQ(hero.base_armor, record.armor);
  EXPECT_EQ(hero.source_key, "_basic");
  EXPECT_EQ(hero.source_name, "Автоатаки");
  EXPECT_GE(hero.attack_timer, 0.3);
  EXPECT_LE(hero.attack_timer, 1.1);
  EXPECT_EQ(hero.school, record.school);
  ASSERT_TRUE(hero.field_pos.has_value());
}

// ---- Stepping -----------------------------------------------------------------

TEST(BattleEngineStepTest, UpdateRunsTheWholeTicksThatFit) {
  struct Case {
    double delta;
    int ticks;
  };
  // A delta short of a tick by 0.00000005 s still counts as one, so small rounding in frame times
  // loses no step. 0.12 s holds two ticks with 0.02 s left over. 10 s would hold 200, but one call
  // stops at 80.
  const Case cases[] = {{0.04, 0}, {0.05 - 0.00000005, 1}, {0.05, 1}, {0.12, 2}, {10.0, 80}, {-1.0, 0}};
  for (const auto& c : cases) {
    EngineProbe engine;
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 7);
    engine.plain_heroes();
    engine.update(c.delta);
    EXPECT_DOUBLE_EQ(engine.elapsed, time_after(c.ticks)) << c.delta;
  }
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 7);
  engine.plain_heroes();
  engine.update(0.04);
  engine.update(0.01);  // the kept 0.04 completes a tick
  EXPECT_DOUBLE_EQ(engine.elapsed, time_after(1));
  engine.update(10.0);  // 80 ticks, 6 s kept for later
  // A zero delta still works off the time kept from the call before, giving 1 + 80 + 80 = 161
  // ticks: the cap delays time rather than dropping it.
  engine.update(0.0);
  EXPECT_DOUBLE_EQ(engine.elapsed, time_after(161));
}

// Nobody falls: the duel ends by the time limit in tick 1801, at 90.05 s
// within rounding, both heroes at full HP, and the tie is drawn.
TEST(BattleEngineStepTest, TimeoutInTick1801AndTheTieDraw) {
  for (int64_t seed : {1, 2, 3, 4, 5, 6}) {
    EngineProbe engine;
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, seed);
    engine.hold_attacks();
    // 1800 ticks come to 90 s on paper, but the rounded sum stays just below, so the limit is
    // reached only in the next tick.
    for (int tick = 0; tick < 1800; ++tick) engine.update(BattleEngine::TICK);
    ASSERT_FALSE(engine.finished);
    EXPECT_LT(engine.elapsed, 90.0);
    // Read before the last tick, because each tick passes the turn to the other side.
    const int mover = engine._duel_turn;
    SeededRng peek = engine.rng;
    const int drawn = static_cast<int>(peek.randi_range(0, 1));
    engine.update(BattleEngine::TICK);
    ASSERT_TRUE(engine.finished);
    EXPECT_NEAR(engine.elapsed, 90.05, 1e-9);
    const BattleSummary summary = engine.get_summary();
    EXPECT_EQ(summary.reason, "tie");
    EXPECT_EQ(summary.duration, time_after(1801));
    // The side that would move next wins on a 0, the other on a 1.
    EXPECT_EQ(summary.winner_side, (1 - mover) ^ drawn) << seed;
    ASSERT_FALSE(summary.moments.empty());
    EXPECT_EQ(summary.moments.back().text(), "Равенство · победитель определён жребием");
    EXPECT_EQ(summary.moments.back().source, "Итог");
    // Equal states mean that the tie took exactly one draw and that nothing else in the last tick
    // used the generator.
    EXPECT_EQ(engine.rng.state(), peek.state());
  }
}

TEST(BattleEngineStepTest, TimeoutGoesToTheLargerShareOfHp) {
  struct Case {
    double left_share;
    double right_share;
    std::string reason;
    int winner;  // -1: drawn
  };
  // 0.500000 and 0.500004 are only 0.000004 apart and count as equal, so a tie does not need
  // shares that match to the last bit. The drawn winner depends on the generator and is not
  // checked here.
  const Case cases[] = {
      {1.0, 0.5, "timeout", 0},
      {0.25, 0.75, "timeout", 1},
      {0.500000, 0.500004, "tie", -1},
      {1.0, 1.0, "tie", -1},
  };
  for (const auto& c : cases) {
    EngineProbe engine;
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 21);
    engine.hold_attacks();
    engine.hero(0).hp = engine.hero(0).max_hp * c.left_share;
    engine.hero(1).hp = engine.hero(1).max_hp * c.right_share;
    // The argument is the time limit in seconds: 1.0 ends the duel in tick 20 instead of tick
    // 1801.
    const BattleSummary summary = engine.simulate_to_end(1.0);
    EXPECT_EQ(summary.reason, c.reason);
    EXPECT_TRUE(summary.finished);
    if (c.winner >= 0) {
      EXPECT_EQ(summary.winner_side, c.winner);
      EXPECT_EQ(summary.moments.back().text(), "Время вышло · победил герой с большей долей HP");
    }
    EXPECT_EQ(summary.duration, time_after(20));
  }
}

TEST(BattleEngineStepTest, TheMoverAlternatesAndHeroesActBeforeSummons) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 41);
  engine.plain_heroes();
  engine.add_summon(0, 500, 5);
  engine.add_summon(1, 500, 5);
  engine.add_summon(0, 500, 5);
  for (int tick = 0; tick < 4; ++tick) {
    const int mover = engine._duel_turn;
    for (BattleUnit* unit : engine.units) unit->attack_timer = 0.0;
    engine.drain_events();
    engine.update(BattleEngine::TICK);
    EXPECT_EQ(engine._duel_turn, 1 - mover);
    std::vector<int> attackers;
    for (const auto& event : engine.drain_events()) {
      if (event.t == EventType::attack) attackers.push_back(event.uid);
    }
    const int hero_first = engine.hero(mover).uid;
    const int hero_second = engine.hero(1 - mover).uid;
    // The mover's hero strikes first, then the other hero, then the mover's summons in the order
    // they were made, then the other side's. Uids 3 and 5 are on side 0 and 4 is on side 1, so the
    // list ends in 3, 5, 4 or in 4, 3, 5.
    const std::vector<int> expected = mover == 0 ? std::vector<int>{hero_first, hero_second, 3, 5, 4}
                                                 : std::vector<int>{hero_first, hero_second, 4, 3, 5};
    EXPECT_EQ(attackers, expected) << "tick " << tick;
  }
}

// Fallen summons are passed over, wherever they stand in the list, and a
// summon made after the first ones fell still gets its turns.
TEST(BattleEngineStepTest, FallenSummonsAreSkippedAndLaterOnesStillAct) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 41);
  engine.plain_heroes();
  engine.add_summon(0, 500, 5);  // uid 3
  engine.add_summon(1, 500, 5);  // uid 4
  engine.add_summon(0, 500, 5);  // uid 5
  struct Step {
    std::vector<int> fall;  // uids that fall before the tick
    bool add_summon;        // a summon of side 1 is made before the tick
    std::vector<int> summons_acting;
  };
  const Step steps[] = {
      {{}, false, {3, 4, 5}},
      {{3}, false, {4, 5}},
      {{5}, false, {4}},
      {{4}, true, {6}},
  };
  for (std::size_t n = 0; n < std::size(steps); ++n) {
    const Step& step = steps[n];
    for (int uid : step.fall) {
      engine.get_unit(uid)->alive = false;
      engine.get_unit(uid)->hp = 0.0;
    }
    if (step.add_summon) engine.add_summon(1, 500, 5);
    for (BattleUnit* unit : engine.units) unit->attack_timer = 0.0;
    engine.drain_events();
    engine.update(BattleEngine::TICK);
    std::vector<int> acting;
    for (const auto& event : engine.drain_events()) {
      if (event.t == EventType::attack && event.uid > 2) acting.push_back(event.uid);
    }
    // The mover changes each tick and with it the order of the sides; sorting leaves only the
    // question of who acted.
    std::sort(acting.begin(), acting.end());
    EXPECT_EQ(acting, step.summons_acting) << "step " << n;
  }
}

// Control counts down before the attack check: a hero whose stun runs out
// strikes in that tick, then waits a full interval.
TEST(BattleEngineStepTest, StunnedHeroStrikesInTheTickItsStunEnds) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 13);
  engine.plain_heroes();
  engine.hero(1).attack_timer = 1.0e9;
  BattleUnit& hero = engine.hero(0);
  hero.control_remaining = 2.0;
  hero.control_type = "stun";
  // Much shorter than the 2 s stun, so the attack is already due when control ends and the strike
  // needs no further wait.
  hero.attack_timer = 0.1;
  std::vector<double> swings;
  double stun_ended = -1.0;
  for (int tick = 0; tick < 120; ++tick) {
    engine.drain_events();
    const bool stunned = hero.control_remaining > 0.0;
    engine.update(BattleEngine::TICK);
    if (stunned && hero.control_remaining <= 0.0) stun_ended = engine.elapsed;
    for (const auto& event : engine.drain_events()) {
      if (event.t == EventType::attack && event.uid == hero.uid) swings.push_back(event.time);
    }
  }
  ASSERT_GE(swings.size(), 2u);
  EXPECT_EQ(swings[0], stun_ended);
  EXPECT_GE(swings[1] - swings[0], hero.base_interval - 1e-9);
  // Attacks fall only on ticks, so the gap is the interval rounded up to whole ticks: not shorter,
  // and less than one tick longer.
  EXPECT_LT(swings[1] - swings[0], hero.base_interval + BattleEngine::TICK);
  EXPECT_NEAR(engine.sides[0].control_seconds, 2.0, 1e-9);
}

// ---- The end ----------------------------------------------------------------

TEST(BattleEngineEndTest, EndCheckDecidesByTheFallenHeroes) {
  struct Case {
    bool left_dead;
    bool right_dead;
    int winner;  // -1: drawn
    std::string reason;
  };
  // A winner of -2 means that the duel goes on. Its reason already reads "death", so the reason
  // alone does not tell that a duel is over; finished does.
  const Case cases[] = {
      {false, false, -2, "death"}, {true, false, 1, "death"}, {false, true, 0, "death"}, {true, true, -1, "tie"}};
  for (const auto& c : cases) {
    EngineProbe engine;
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 29);
    engine.hero(0).alive = !c.left_dead;
    engine.hero(1).alive = !c.right_dead;
    SeededRng peek = engine.rng;
    const int drawn = static_cast<int>(peek.randi_range(0, 1));
    const int mover = engine._duel_turn;
    // Called directly, without a tick, so _duel_turn itself names the side that wins on a 0. In
    // the timeout test the last tick passes the turn before the draw, hence 1 - mover there.
    engine._check_end();
    EXPECT_EQ(engine.finished, c.winner != -2);
    EXPECT_EQ(engine.reason(), c.reason);
    if (c.winner >= 0) {
      EXPECT_EQ(engine.winner_side, c.winner);
    }
    if (c.winner == -1) {
      EXPECT_EQ(engine.winner_side, mover ^ drawn);
      EXPECT_EQ(engine.rng.state(), peek.state());
    }
  }
}

TEST(BattleEngineEndTest, FinishedDuelChangesNoMore) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 31);
  const BattleSummary summary = engine.simulate_to_end();
  ASSERT_TRUE(summary.finished);
  EXPECT_EQ(summary.reason, "death");
  const double elapsed = engine.elapsed;
  engine.update(5.0);
  engine.simulate_to_end();
  EXPECT_EQ(engine.elapsed, elapsed);
  const BattleUnit* winner = engine.get_side_hero(summary.winner_side);
  const BattleUnit* loser = engine.get_side_hero(1 - summary.winner_side);
  EXPECT_TRUE(winner->alive);
  EXPECT_FALSE(loser->alive);
  EXPECT_EQ(loser->hp, 0.0);
  EXPECT_EQ(summary.winner_survivors, 1);
  EXPECT_EQ(summary.loser_survivors, 0);
  HitOptions opts;
  // A direct hit for 50 on the living winner returns 0, so the end of the duel also stops damage
  // that does not come through update.
  EXPECT_EQ(engine._deal_damage(nullptr, engine.get_unit(winner->uid), 50.0, 0, "_basic", "x", "#fff", opts), 0.0);
}

}  // namespace
}  // namespace velkor
