/*
 * Tests the generator of random tournament seats: first its level, relic and echo rules against
 * fixed tables, then whole seats drawn from seeded generators. expect_legal works out from a
 * finished seat whether the rules were kept, and expect_sound checks an engine's state between
 * ticks. The last test joins the two ends by fighting random seats against each other in
 * BattleEngine, tick by tick, until a side wins. Draws advance a shared generator, so adding or
 * reordering them changes the seats and duels that come later.
 */
#include "battle/random_seat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "catalog/build_rules.h"
#include "core/duel_seed.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

const std::vector<std::string> ALL_SCHOOLS(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Every rule a seat of a tournament keeps, as far as the seat record shows it.
void expect_legal(const Participant& seat, const std::vector<std::string>& schools, int round) {
  // Puts the whole seat into each failure message, since a random seat can't be told from the
  // failed line alone.
  SCOPED_TRACE(seat.to_value().dump());
  const int level = static_cast<int>(seat.level);
  ASSERT_TRUE(GameDatabase::has_hero(seat.hero_id));
  ASSERT_GE(level, 1);
  ASSERT_LE(level, GameDatabase::MAX_LEVEL);

  // Three separate limits on the build: the card count for the level, the slots of the level, and
  // the stars, whose sum must not belong to a higher level. Nine three-star cards make 27 stars,
  // which is level 6.
  EXPECT_LE(static_cast<int>(seat.build.size()), RandomSeat::max_cards(level));
  EXPECT_LE(static_cast<int>(seat.build.size()), GameDatabase::slots_for_level(level));
  EXPECT_LE(RandomSeat::star_level(BuildRules::build_stars(seat.build)), level);
  std::set<std::string> ids;
  for (const BuildEntry& entry : seat.build) {
    // insert reports false for a card already present, so this catches duplicates while gathering
    // the ids that the first move and first ritual are looked up in below.
    EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
    EXPECT_TRUE(contains(schools, GameDatabase::skill(entry.id).school)) << entry.id;
    EXPECT_EQ(entry.copies, 1);
    ASSERT_GE(entry.star, 1);
    ASSERT_LE(entry.star, 3);
    if (entry.star == 3) {
      // Has to be an ASSERT: the next line dereferences the optional branch, and leaving here
      // keeps an absent one from being read.
      ASSERT_TRUE(entry.branch == 1 || entry.branch == 2) << entry.id;
      EXPECT_EQ(entry.echo, RandomSeat::echo_school(entry.id, *entry.branch, schools)) << entry.id;
      EXPECT_FALSE(entry.echo.empty()) << entry.id;
      // Temper is allowed only on a card whose fork has something to show for it; an empty preview
      // means there is nothing to temper.
      if (entry.temper > 0) {
        EXPECT_FALSE(ForkPaths::temper_preview(entry).empty()) << entry.id;
      }
    } else {
      // Below three stars an absent branch and branch 0 both count as no fork.
      EXPECT_EQ(entry.branch.value_or(0), 0) << entry.id;
      EXPECT_EQ(entry.temper, 0) << entry.id;
      EXPECT_TRUE(entry.echo.empty()) << entry.id;
    }
  }

  // A path needs level 3 and an awakening level 5; before that both must be 0, meaning not chosen,
  // and afterwards 0 is still legal.
  if (level < 3) {
    EXPECT_EQ(seat.path, 0);
  }
  EXPECT_TRUE(seat.path >= 0 && seat.path <= 2);
  if (level < 5) {
    EXPECT_EQ(seat.awakening, 0);
  }
  EXPECT_TRUE(seat.awakening >= 0 && seat.awakening <= 2);

  EXPECT_LE(static_cast<int>(seat.relics.size()), RandomSeat::relic_count(round));
  const std::set<std::string> relics(seat.relics.begin(), seat.relics.end());
  EXPECT_EQ(relics.size(), seat.relics.size());
  for (const std::string& relic : seat.relics) EXPECT_TRUE(GameDatabase::has_relic(relic)) << relic;
  // The tactical relic is one of the seat's relics named a second time, not an additional one.
  if (seat.tactical_relic) {
    EXPECT_TRUE(GameDatabase::is_tactical_relic(*seat.tactical_relic));
    EXPECT_TRUE(contains(seat.relics, *seat.tactical_relic));
  }
  if (!seat.seal.empty()) {
    EXPECT_GE(round, RandomSeat::SEAL_ROUND);
    EXPECT_TRUE(GameDatabase::is_seal(seat.seal));
  }
  if (seat.recipe) {
    EXPECT_TRUE(contains(GameDatabase::available_recipes(seat.build), *seat.recipe));
  }
  if (!seat.first_move.empty()) {
    EXPECT_TRUE(ids.count(seat.first_move));
    EXPECT_TRUE(BattleEngine::can_prepare_first(GameDatabase::skill(seat.first_move)));
  }
  if (!seat.first_ritual.empty()) {
    // A first ritual is a choice between rituals, so it may be set only when the build holds at
    // least two, and it must be one of them.
    int rituals = 0;
    for (const BuildEntry& entry : seat.build) rituals += GameDatabase::skill(entry.id).is_ritual() ? 1 : 0;
    EXPECT_GE(rituals, 2);
    EXPECT_TRUE(GameDatabase::skill(seat.first_ritual).is_ritual());
    EXPECT_TRUE(ids.count(seat.first_ritual));
  }
}

TEST(RandomSeatTest, LevelRules) {
  // Both ends of several star ranges are listed: 3 and 5 stars give level 2, while 2 stays at
  // level 1 and 6 reaches level 3.
  const struct {
    int stars;
    int level;
  } star_levels[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {10, 4}, {15, 5}, {20, 5}, {21, 6}, {27, 6}};
  for (const auto& c : star_levels) EXPECT_EQ(RandomSeat::star_level(c.stars), c.level) << c.stars;

  // Level 1 holds four slots, but a third one-star card would raise it.
  const int most_cards[] = {2, 5, 6, 7, 8, 9};
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(RandomSeat::max_cards(level), most_cards[level - 1]) << level;

  // A relic is added at rounds 3, 6 and 9, and the count then stays at three, as round 30 shows.
  const struct {
    int round;
    int relics;
  } relic_counts[] = {{1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {30, 3}};
  for (const auto& c : relic_counts) EXPECT_EQ(RandomSeat::relic_count(c.round), c.relics) << c.round;
}

TEST(RandomSeatTest, EchoSchoolsFollowTheActiveAffineSchools) {
  const std::string fire_card = GameDatabase::skills_for_school("fire").front();
  std::vector<std::string> without_lightning = ALL_SCHOOLS;
  std::erase(without_lightning, "lightning");
  // Inactive schools are dropped before the branch picks by position. For a fire card the order
  // begins lightning, blood, velkor: with lightning gone, branch 1 moves to blood and branch 2 to
  // velkor. The card's own school does not count, so fire alone gives no echo.
  const struct {
    const char* name;
    std::vector<std::string> schools;
    int branch;
    std::string expected;
  } cases[] = {
      {"first fork", ALL_SCHOOLS, 1, "lightning"},
      {"second fork", ALL_SCHOOLS, 2, "blood"},
      {"first affine school blocked", without_lightning, 1, "blood"},
      {"second fork moves on", without_lightning, 2, "velkor"},
      {"no fork", ALL_SCHOOLS, 0, ""},
      {"none active", {"fire"}, 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RandomSeat::echo_school(fire_card, c.branch, c.schools), c.expected) << c.name;
  EXPECT_EQ(RandomSeat::echo_school("no_such_card", 1, ALL_SCHOOLS), "");
}

TEST(RandomSeatTest, SameGeneratorStateGivesTheSameSeat) {
  RandomSeat::Plan plan;
  plan.round = 12;
  SeededRng first(42);
  SeededRng second(42);
  const std::vector<std::string> schools = RandomSeat::active_schools(first);
  // This call also advances the second generator by the same draws as the first; without it the
  // two seats below would be made from different states.
  EXPECT_EQ(RandomSeat::active_schools(second), schools);
  EXPECT_EQ(RandomSeat::make(first, plan, schools).to_value(), RandomSeat::make(second, plan, schools).to_value());
  // Equal states afterwards mean that both runs used up the same draws, so whatever is drawn next
  // agrees too.
  EXPECT_EQ(first.state(), second.state());
}

TEST(RandomSeatTest, SeatsKeepTheTournamentsRules) {
  SeededRng rng(7);
  std::set<std::string> heroes;
  for (int draw = 0; draw < 600; ++draw) {
    const std::vector<std::string> schools = RandomSeat::active_schools(rng);
    ASSERT_EQ(schools.size(), 8U);
    RandomSeat::Plan plan;
    // Level, round and fullness cycle with the draw number. Draw 8 gives level 3, round 9 and a
    // full seat, which must hold 6 cards and 3 relics.
    plan.level = 1 + draw % 6;
    plan.round = 1 + draw % 30;
    plan.full = draw % 4 == 0;
    const Participant seat = RandomSeat::make(rng, plan, schools);
    heroes.insert(seat.hero_id);
    expect_legal(seat, schools, plan.round);
    EXPECT_EQ(seat.level, plan.level);
    if (plan.full) {
      EXPECT_EQ(static_cast<int>(seat.build.size()), RandomSeat::max_cards(plan.level));
      EXPECT_EQ(static_cast<int>(seat.relics.size()), RandomSeat::relic_count(plan.round));
    }
    // A failed ASSERT inside expect_legal leaves just that function, so the loop has to stop
    // itself or one fault would be reported for hundreds of seats.
    if (HasFailure()) return;
  }
  // The plan names no hero, so the 600 draws must have reached the whole catalog by themselves.
  EXPECT_EQ(heroes.size(), GameDatabase::HERO_ORDER.size());
}

TEST(RandomSeatTest, FullSeatHoldsEverything) {
  SeededRng rng(11);
  for (int draw = 0; draw < 40; ++draw) {
    const std::vector<std::string> schools = RandomSeat::active_schools(rng);
    const std::string hero(GameDatabase::HERO_ORDER[static_cast<std::size_t>(draw) % GameDatabase::HERO_ORDER.size()]);
    const Participant seat = RandomSeat::full_seat(rng, 3, hero, schools);
    // A full seat is judged as one of round 30, late enough for three relics and a seal.
    expect_legal(seat, schools, 30);
    EXPECT_EQ(seat.hero_id, hero);
    EXPECT_EQ(seat.level, 6);
    ASSERT_EQ(seat.build.size(), 9U);
    for (const BuildEntry& entry : seat.build) {
      EXPECT_EQ(entry.star, 3) << entry.id;
      // Not every fork can be tempered, so a temper is demanded just where the preview offers one.
      if (!ForkPaths::temper_preview(entry).empty()) {
        EXPECT_GE(entry.temper, 1) << entry.id;
      }
    }
    EXPECT_TRUE(seat.path == 1 || seat.path == 2);
    EXPECT_TRUE(seat.awakening == 1 || seat.awakening == 2);
    EXPECT_EQ(seat.relics.size(), 3U);
    EXPECT_FALSE(seat.seal.empty());
    EXPECT_TRUE(seat.recipe.has_value());
    EXPECT_FALSE(seat.first_move.empty());
  }
}

TEST(RandomSeatTest, RelicsAreOfferedOnlyWhereDraftsAllow) {
  // A bare seat without cards, relics or seal, so the answers below depend on the hero, the level
  // and the active schools.
  Participant seat;
  seat.hero_id = "ignis";
  seat.level = 1;
  EXPECT_FALSE(RandomSeat::relic_allowed(seat, "clover", ALL_SCHOOLS));
  EXPECT_FALSE(RandomSeat::relic_allowed(seat, "paired_grimoire", ALL_SCHOOLS));
  EXPECT_FALSE(RandomSeat::relic_allowed(seat, "tuning_fork", ALL_SCHOOLS));
  EXPECT_FALSE(RandomSeat::relic_allowed(seat, "sunset_shard", ALL_SCHOOLS));
  EXPECT_FALSE(RandomSeat::relic_allowed(seat, "no_such_relic", ALL_SCHOOLS));
  EXPECT_TRUE(RandomSeat::relic_allowed(seat, "storm_seed", ALL_SCHOOLS));
  EXPECT_TRUE(RandomSeat::relic_allowed(seat, "alchemist_frost", ALL_SCHOOLS));
  std::vector<std::string> no_poison = ALL_SCHOOLS;
  std::erase(no_poison, "poison");
  EXPECT_FALSE(RandomSeat::relic_allowed(seat, "alchemist_frost", no_poison));
  // Holding poison_flask makes up for the missing poison school, so the relic refused a line
  // earlier is now allowed.
  seat.relics = {"poison_flask"};
  EXPECT_TRUE(RandomSeat::relic_allowed(seat, "alchemist_frost", no_poison));

  // A shield of its own: from the hero, from the seal, from a relic.
  EXPECT_FALSE(RandomSeat::has_personal_shield(seat));
  Participant shielded = seat;
  shielded.hero_id = "solan";
  EXPECT_TRUE(RandomSeat::has_personal_shield(shielded));
  // Starts again from the unshielded seat each time, so that one source of a shield is tested by
  // itself.
  shielded = seat;
  shielded.seal = "echo";
  EXPECT_TRUE(RandomSeat::has_personal_shield(shielded));
  shielded = seat;
  shielded.relics = {"mirror_codex"};
  EXPECT_TRUE(RandomSeat::has_personal_shield(shielded));
  shielded = seat;
  shielded.hero_id = "nima";
  EXPECT_FALSE(RandomSeat::has_personal_shield(shielded));
  // The same hero has no shield of its own at level 1 but does at level 6.
  shielded.level = 6;
  EXPECT_TRUE(RandomSeat::has_personal_shield(shielded));
}

// What must hold after every tick of any duel.
void expect_sound(const BattleEngine& engine, double last_event_time, const char* when) {
  for (const BattleUnit* unit : engine.units) {
    SCOPED_TRACE(std::string(when) + " unit " + std::to_string(unit->uid));
    EXPECT_TRUE(std::isfinite(unit->hp));
    EXPECT_LE(unit->hp, unit->max_hp + 1e-9);
    EXPECT_GE(unit->hp, 0.0);
    if (unit->alive) {
      EXPECT_GT(unit->hp, 0.0);
    }
    double layers = 0.0;
    for (const ShieldLayer& layer : unit->shield_layers) layers += layer.amount;
    // The unit's shield total is kept beside its layers and must agree with their sum. The
    // tolerance grows with the size: 1e-6 up to a sum of 1, 5e-4 for a sum of 500.
    EXPECT_NEAR(unit->shield, layers, 1e-6 * std::max(1.0, layers));
    EXPECT_GE(unit->shield, -1e-9);
    EXPECT_GE(unit->mana, 0.0);
    EXPECT_LE(unit->mana, unit->max_mana + 1e-9);
  }
  for (const BattleEvent& event : engine.events) {
    // last_event_time is a copy that moves along with the loop, so events are checked in order
    // within the batch as well as against the previous one. Equal times are fine.
    EXPECT_GE(event.time, last_event_time) << when;
    last_event_time = event.time;
  }
}

TEST(RandomSeatTest, RandomSeatsFightSoundDuels) {
  SeededRng rng(2024);
  for (int duel = 0; duel < 150; ++duel) {
    const std::vector<std::string> schools = RandomSeat::active_schools(rng);
    const int round = static_cast<int>(rng.randi_range(1, 30));
    RandomSeat::Plan first;
    first.id = 0;
    first.round = round;
    first.full = duel % 3 == 0;
    // Copied after round and fullness are set, so both seats share them and differ in the plan by
    // id alone.
    RandomSeat::Plan second = first;
    second.id = 1;
    const Participant a = RandomSeat::make(rng, first, schools);
    const Participant b = RandomSeat::make(rng, second, schools);
    SCOPED_TRACE("duel " + std::to_string(duel) + ": " + a.to_value().dump() + " against " + b.to_value().dump());

    BattleEngine engine;
    engine.configure(a, b, schools, DuelSeed::nonzero(rng.randi()), round);
    std::vector<BattleEvent> events;
    expect_sound(engine, 0.0, "set-up");
    // The tick cap turns a duel that never ends into a failure of the ASSERT after the loop
    // instead of a hang.
    for (int tick = 0; !engine.finished && tick < 2000; ++tick) {
      const double last = events.empty() ? 0.0 : events.back().time;
      engine.update(BattleEngine::TICK);
      // Reads engine.events, so it must come before drain_events collects them. On the first tick
      // the batch still includes the events of the set-up, checked against time 0.
      expect_sound(engine, last, "tick");
      for (BattleEvent& event : engine.drain_events()) events.push_back(std::move(event));
      if (HasFailure()) return;
    }
    ASSERT_TRUE(engine.finished);
    EXPECT_TRUE(engine.winner_side == 0 || engine.winner_side == 1);
    // The limit may be passed by at most one tick, because time advances in whole ticks.
    EXPECT_LE(engine.elapsed, BattleEngine::DEFAULT_TIME_LIMIT + BattleEngine::TICK + 1e-6);
    ASSERT_FALSE(events.empty());
    // The end event closes the stream, and the count below makes sure it was sent exactly once.
    EXPECT_EQ(events.back().t, EventType::end);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const BattleEvent& e) { return e.t == EventType::end; }),
              1);
    const BattleSummary summary = engine.get_summary();
    EXPECT_TRUE(summary.finished);
    EXPECT_EQ(summary.winner_side, engine.winner_side);
    // Compared without a tolerance: the summary must report the engine's own time, not a rounded
    // one.
    EXPECT_EQ(summary.duration, engine.elapsed);
    ASSERT_EQ(summary.sides.size(), 2U);
    EXPECT_EQ(summary.sides[static_cast<std::size_t>(engine.winner_side)].participant_id,
              engine.winner_side == 0 ? a.id : b.id);
  }
}

}  // namespace
}  // namespace velkor
