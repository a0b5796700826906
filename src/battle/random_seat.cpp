/*
 * Draws a tournament seat from a seeded generator and answers which relics such a seat may be
 * offered. Control runs through `make`: hero and level first, then cards, stars, hero branch,
 * ultimate evolution, seal, relics and the optional choices, where relics and choices read what
 * the earlier steps put into the seat. No state is kept between calls except the generator's, so
 * adding, dropping or reordering a single draw changes everything drawn after it from the same
 * seed. Whatever the drawn build cannot support, such as a fork without an echo school, is left
 * out or taken back.
 */
#include "battle/random_seat.h"

#include <algorithm>
#include <numeric>

#include "battle/battle_engine.h"
#include "catalog/build_rules.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

// Heroes that bring a shield of their own, at any level and at level 6.
constexpr std::array<std::string_view, 9> SHIELD_HEROES = {"solan", "slyva", "aurea", "elowen", "rune",
                                                           "orin",  "iskra", "selene", "bran"};
constexpr std::array<std::string_view, 2> LATE_SHIELD_HEROES = {"nyxar", "nima"};
// Owning one of these is enough by itself. Relics that shield only under a further condition, such
// as `kaleidoscope`, `seal_pair` and `ember_bell`, are tested apart in `has_personal_shield`.
constexpr std::array<std::string_view, 11> SHIELD_RELICS = {
    "mirror_codex", "moon_mantle", "hourglass", "lead_pendulum", "moon_mirror",  "frost_geode",
    "dusk_feather", "sun_dial",    "blood_lotus", "familiar_echo", "tuning_fork"};
constexpr std::array<std::string_view, 3> SHIELD_RECIPES = {"balance", "echo", "sun"};
// For `alchemist_frost` these heroes stand in for an active poison school; the ice school is still
// required.
constexpr std::array<std::string_view, 3> FROST_HEROES = {"pest", "nima", "elowen"};

// Chances of the optional choices of a seat that is not full.
constexpr double SEAL_CHANCE = 0.85;
constexpr double CHOICE_CHANCE = 0.6;
// Where a drawn card comes from: the seat's first focus school, its second,
// else any active school.
constexpr double FIRST_FOCUS = 0.45;
// A cumulative bound on the same draw, not a chance of its own: below 0.45 is the first focus,
// from 0.45 to 0.75 the second (a share of 0.30), and the remaining 0.25 goes to any active
// school.
constexpr double SECOND_FOCUS = 0.75;

template <typename Table>
bool holds(const Table& table, std::string_view key) {
  return std::find(std::begin(table), std::end(table), key) != std::end(table);
}

bool owns(const Participant& seat, std::string_view relic_id) { return holds(seat.relics, relic_id); }

// Costs one draw per call. Callers test `full ||` first, so a full seat skips the roll and leaves
// the generator where it was.
bool chance(SeededRng& rng, double probability) { return rng.randf() < probability; }

// A uniform index into a non-empty range of `size` elements.
std::size_t index_below(SeededRng& rng, std::size_t size) {
  // The upper bound is inclusive, hence the minus one: three elements ask for 0..2. An empty range
  // would ask for 0..-1, so callers check for emptiness first.
  return static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(size) - 1));
}

// The answer refers into `choices`, which must outlive its use and must not be empty.
template <typename T>
const T& pick(SeededRng& rng, const std::vector<T>& choices) {
  return choices[index_below(rng, choices.size())];
}

bool owns_card(const std::vector<BuildEntry>& build, std::string_view id) {
  return std::any_of(build.begin(), build.end(), [id](const BuildEntry& entry) { return entry.id == id; });
}

// The cards of a school the build does not hold yet.
std::vector<std::string> free_cards(std::string_view school, const std::vector<BuildEntry>& build) {
  std::vector<std::string> cards = GameDatabase::skills_for_school(school);
  std::erase_if(cards, [&build](const std::string& id) { return owns_card(build, id); });
  return cards;
}

// One more card, of `school` while it has one left, else of the first active
// school from a drawn position on that has.
void add_card(SeededRng& rng, std::vector<BuildEntry>& build, std::string_view school,
              std::span<const std::string> schools) {
  std::vector<std::string> cards = free_cards(school, build);
  // Drawn even when `school` still has cards and the position goes unused, so this step always
  // costs one draw. `schools` must not be empty here; `_draw_build` returns early for that case.
  const std::size_t start = index_below(rng, schools.size());
  // Walks each active school at most once, wrapping at the end: with eight schools and start 6 the
  // order is 6, 7, 0, 1 and so on. It stops at the first school with a card left.
  for (std::size_t step = 0; cards.empty() && step < schools.size(); ++step) {
    cards = free_cards(schools[(start + step) % schools.size()], build);
  }
  // Every active school is used up: the build stays a card short rather than holding a duplicate.
  if (cards.empty()) return;
  BuildEntry& entry = build.emplace_back();
  entry.id = pick(rng, cards);
  entry.branch = 0;
}

int total_stars(const std::vector<BuildEntry>& build) {
  return std::accumulate(build.begin(), build.end(), 0,
                         [](int sum, const BuildEntry& entry) { return sum + entry.star; });
}

// The most stars a build may hold at that level without having raised it.
int star_limit(int level, std::size_t cards) {
  // The top level has no next threshold, and index `level + 1` would lie past the end of
  // STAR_LEVELS, so the limit is every card at full stars. Below it the limit is one star short of
  // the next level: level 3 gives 10 - 1 = 9.
  if (level >= GameDatabase::MAX_LEVEL) return GameDatabase::MAX_STARS * static_cast<int>(cards);
  return RandomSeat::STAR_LEVELS[static_cast<std::size_t>(level) + 1] - 1;
}

// Passive cards never count, even when one of their actions deals damage.
bool strikes(const SkillRecord& card) {
  if (!card.is_active()) return false;
  return std::any_of(card.actions.begin(), card.actions.end(), [](const ActionRecord& action) {
    return action.type == "damage" || action.type == "chain" || action.type == "execute";
  });
}

std::vector<std::string> rituals_of(const std::vector<BuildEntry>& build) {
  std::vector<std::string> rituals;
  for (const BuildEntry& entry : build) {
    if (GameDatabase::skill(entry.id).is_ritual()) rituals.push_back(entry.id);
  }
  return rituals;
}

}  // namespace

// Shuffles from the back, swapping each position with one at or before it, itself included. The
// whole order is shuffled before the cut, so each school can be among those dropped.
std::vector<std::string> RandomSeat::active_schools(SeededRng& rng) {
  std::vector<std::string> schools(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
  for (std::size_t i = schools.size() - 1; i > 0; --i) {
    std::swap(schools[i], schools[static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(i)))]);
  }
  schools.resize(8);
  return schools;
}

int RandomSeat::star_level(int stars) {
  int level = 1;
  for (int next = 2; next <= GameDatabase::MAX_LEVEL; ++next) {
    // The thresholds rise, so the last one reached wins: 12 stars pass 3, 6 and 10 but not 15,
    // which gives level 4. Fewer than 3 stars stay at level 1.
    if (stars >= STAR_LEVELS[static_cast<std::size_t>(next)]) level = next;
  }
  return level;
}

int RandomSeat::max_cards(int level) {
  level = std::clamp(level, 1, GameDatabase::MAX_LEVEL);
  const int slots = GameDatabase::slots_for_level(level);
  // Below the top level `star_limit` ignores its card count, so 0 is passed. Each card has at
  // least one star, so at level 1, where the limit is 3 - 1 = 2, a third card would already raise
  // the seat.
  return level >= GameDatabase::MAX_LEVEL ? slots : std::min(slots, star_limit(level, 0));
}

int RandomSeat::relic_count(int round) {
  return static_cast<int>(std::count_if(GameDatabase::RELIC_ROUNDS.begin(), GameDatabase::RELIC_ROUNDS.end(),
                                        [round](int relic_round) { return relic_round <= round; }));
}

std::string RandomSeat::echo_school(std::string_view skill_id, int branch, std::span<const std::string> schools) {
  return BuildRules::echo_school(skill_id, branch, schools);
}

// Runs through the possible sources one by one and stops at the first that holds. It reads the
// seat as it stands, so during the relic draw the answer can turn true as relics are added.
bool RandomSeat::has_personal_shield(const Participant& seat) {
  const std::string& hero = seat.hero_id;
  if (holds(SHIELD_HEROES, hero)) return true;
  if (holds(LATE_SHIELD_HEROES, hero) && seat.level >= GameDatabase::MAX_LEVEL) return true;
  const std::string tactical = seat.tactical_relic.value_or("");
  if (seat.seal == "echo" || tactical == "mana_prism" || tactical == "phoenix_heart") return true;
  if (seat.level >= 3 &&
      GameDatabase::path_info(hero, static_cast<int>(seat.path)).stats.has(StatKey::start_shield_pct)) {
    return true;
  }
  // Only a shield aimed at the caster counts; an action that shields another target does not make
  // the seat's own.
  for (const BuildEntry& entry : seat.build) {
    for (const ActionRecord& action : GameDatabase::skill(entry.id).actions) {
      if (action.type == "shield" && action.target_or_default() == "self") return true;
    }
  }
  const SchoolCounts counts = GameDatabase::school_counts(seat.build);
  if (counts.of("light") >= 2 || (counts.size() >= 4 && owns(seat, "kaleidoscope"))) return true;
  // The recipe tested is the one active for this build, not just the stored choice. With
  // `seal_pair` any active recipe is enough; without it only the listed ones are.
  const std::string recipe = GameDatabase::active_recipe(seat.build, seat.recipe.value_or(""));
  if (holds(SHIELD_RECIPES, recipe) || (!recipe.empty() && owns(seat, "seal_pair"))) return true;
  if (std::any_of(SHIELD_RELICS.begin(), SHIELD_RELICS.end(),
                  [&seat](std::string_view relic) { return owns(seat, relic); })) {
    return true;
  }
  // Both sources need three active cards. The hero also needs level 3, but no particular school;
  // the relic needs one of the actives to be fire. Three actives without fire therefore count for
  // the hero at level 3, but not for the relic alone.
  if (hero == "eid" || owns(seat, "ember_bell")) {
    int actives = 0;
    bool fire_active = false;
    for (const BuildEntry& entry : seat.build) {
      const SkillRecord& card = GameDatabase::skill(entry.id);
      if (!card.is_active()) continue;
      ++actives;
      fire_active = fire_active || card.school == "fire";
    }
    return actives >= 3 && ((hero == "eid" && seat.level >= 3) || (fire_active && owns(seat, "ember_bell")));
  }
  return false;
}

// Known relics without a condition here are always allowed, and unknown ids never. Ownership is
// not checked: `_draw_relics` filters out relics the seat already has.
bool RandomSeat::relic_allowed(const Participant& seat, std::string_view relic_id,
                               std::span<const std::string> schools) {
  if (!GameDatabase::has_relic(relic_id)) return false;
  if (relic_id == "paired_grimoire") return !GameDatabase::grimoire_pairs(seat.build).empty();
  if (relic_id == "clover") return GameDatabase::active_school_count(seat.build) >= 3;
  // Looks at each card with its stars, fork and temper applied, so the stars must be drawn before
  // the relics.
  if (relic_id == "tuning_fork") {
    return std::any_of(seat.build.begin(), seat.build.end(), [](const BuildEntry& entry) {
      return strikes(ForkPaths::skill(entry.id, entry.star, entry.branch.value_or(0), entry.temper));
    });
  }
  if (relic_id == "sunset_shard") return has_personal_shield(seat);
  if (relic_id == "alchemist_frost") {
    return holds(schools, "ice") &&
           (holds(schools, "poison") || holds(FROST_HEROES, seat.hero_id) || owns(seat, "poison_flask"));
  }
  return true;
}

Participant RandomSeat::make(SeededRng& rng, const Plan& plan, std::span<const std::string> schools) {
  Participant seat;
  seat.id = plan.id;
  seat.name = "Игрок " + std::to_string(plan.id);
  seat.player_nickname = seat.name;
  seat.is_player = plan.id == 0;
  // An unknown hero id is treated like an empty one. A valid id skips the draw, so the same seed
  // gives a different rest of the seat with and without a named hero.
  seat.hero_id = GameDatabase::has_hero(plan.hero_id)
                     ? plan.hero_id
                     : std::string(GameDatabase::HERO_ORDER[index_below(rng, GameDatabase::HERO_ORDER.size())]);
  seat.hero_name = GameDatabase::hero(seat.hero_id).name;
  const int level = plan.level >= 1 ? std::min(plan.level, GameDatabase::MAX_LEVEL)
                                    : static_cast<int>(rng.randi_range(1, GameDatabase::MAX_LEVEL));
  seat.level = level;

  seat.build = _draw_build(rng, level, plan.full, schools);
  _draw_stars(rng, seat.build, level, plan.full, schools);
  // A full seat must pick one of the two branches; otherwise 0 is possible too and leaves the seat
  // without one. The evolution below works the same way.
  if (level >= 3) seat.path = plan.full ? rng.randi_range(1, 2) : rng.randi_range(0, 2);
  if (level >= 5) seat.awakening = plan.full ? rng.randi_range(1, 2) : rng.randi_range(0, 2);
  if (plan.round >= SEAL_ROUND && (plan.full || chance(rng, SEAL_CHANCE))) {
    seat.seal = std::string(GameDatabase::SEALS[index_below(rng, GameDatabase::SEALS.size())].id);
    seat.seal_round = plan.round;
  }
  _draw_relics(rng, seat, relic_count(plan.round), schools);
  _draw_choices(rng, seat, plan.full);
  return seat;
}

RandomSeat::Pairing RandomSeat::full_pairing(SeededRng& rng, std::string_view hero_a, std::string_view hero_b) {
  Pairing made;
  made.schools = active_schools(rng);
  made.a = full_seat(rng, 0, hero_a, made.schools);
  made.b = full_seat(rng, 1, hero_b, made.schools);
  return made;
}

Participant RandomSeat::full_seat(SeededRng& rng, int64_t id, std::string_view hero_id,
                                  std::span<const std::string> schools) {
  Plan plan;
  plan.id = id;
  plan.hero_id = hero_id;
  plan.level = GameDatabase::MAX_LEVEL;
  // Past the last relic round and at or past the seal round at once, so the seat gets a draw for
  // each relic round and a seal.
  plan.round = GameDatabase::RELIC_ROUNDS.back() + SEAL_ROUND;
  plan.full = true;
  return make(rng, plan, schools);
}

std::vector<BuildEntry> RandomSeat::_draw_build(SeededRng& rng, int level, bool full,
                                                std::span<const std::string> schools) {
  std::vector<BuildEntry> build;
  if (schools.empty()) return build;
  const int most = max_cards(level);
  // Between half the limit, rounded down, and the limit: a limit of 5 gives 2 to 5 cards.
  const int cards = full ? most : static_cast<int>(rng.randi_range(most / 2, most));

  // Two focus schools, so that school tiers and recipes come up; a full seat
  // takes them from a recipe it can complete and opens with its 4 + 2 cards.
  std::string first(schools[index_below(rng, schools.size())]);
  // May be the same school as the first, which then gets both focus shares.
  std::string second(schools[index_below(rng, schools.size())]);
  std::vector<std::string> opening;
  if (full) {
    std::vector<const RecipeRecord*> open;
    for (const RecipeRecord& recipe : GameDatabase::recipes()) {
      if (holds(schools, recipe.schools[0]) && holds(schools, recipe.schools[1])) open.push_back(&recipe);
    }
    // When no recipe has both its schools active, `opening` stays empty and the full seat is
    // filled by focus draws like any other.
    if (!open.empty()) {
      const RecipeRecord& recipe = *pick(rng, open);
      first = recipe.schools[0];
      second = recipe.schools[1];
      opening = {first, first, first, first, second, second};
    }
  }
  for (int i = 0; i < cards; ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    if (slot < opening.size()) {
      add_card(rng, build, opening[slot], schools);
      continue;
    }
    const double draw = rng.randf();
    const std::string school = draw < FIRST_FOCUS    ? first
                               : draw < SECOND_FOCUS ? second
                                                     : std::string(schools[index_below(rng, schools.size())]);
    add_card(rng, build, school, schools);
  }
  return build;
}

// Works in three passes: draw stars, take back the excess, then fork the cards still at full
// stars. Forking earlier could leave a fork on a card that then loses a star.
void RandomSeat::_draw_stars(SeededRng& rng, std::vector<BuildEntry>& build, int level, bool full,
                             std::span<const std::string> schools) {
  for (BuildEntry& entry : build) {
    entry.star = full ? GameDatabase::MAX_STARS : static_cast<int>(rng.randi_range(1, GameDatabase::MAX_STARS));
  }
  // Stars beyond the level's limit would have raised the seat: take them back.
  const int limit = star_limit(level, build.size());
  // Takes one star at a time from a random card that can spare it. At level 2 the limit is 5, so
  // cards of 3, 2 and 2 stars lose two in all.
  while (total_stars(build) > limit) {
    std::vector<std::size_t> raised;
    for (std::size_t i = 0; i < build.size(); ++i) {
      if (build[i].star > 1) raised.push_back(i);
    }
    // Only one-star cards are left, so nothing more can be taken; going on would pick from an
    // empty list.
    if (raised.empty()) break;
    --build[pick(rng, raised)].star;
  }
  for (BuildEntry& entry : build) {
    if (entry.star < GameDatabase::MAX_STARS) continue;
    entry.branch = static_cast<int>(rng.randi_range(1, 2));
    entry.echo = echo_school(entry.id, *entry.branch, schools);
    if (entry.echo.empty()) {
      // Too few schools for a fork: the card stays at two stars.
      entry.star = 2;
      entry.branch = 0;
      continue;
    }
    // Only cards with a temper to show get one. A full seat starts from 1, so its temper is never
    // zero.
    if (!ForkPaths::temper_preview(entry).empty()) {
      entry.temper = rng.randi_range(full ? 1 : 0, MAX_DRAWN_TEMPER);
    }
  }
}

void RandomSeat::_draw_relics(SeededRng& rng, Participant& seat, int count, std::span<const std::string> schools) {
  for (int drawn = 0; drawn < count; ++drawn) {
    // Rebuilt for each draw, because the relic just taken must drop out and may also open another,
    // as a shield relic does for `sunset_shard`.
    std::vector<std::string> offered;
    for (const RelicRecord& relic : GameDatabase::relics()) {
      if (!owns(seat, relic.id) && relic_allowed(seat, relic.id, schools)) offered.push_back(relic.id);
    }
    // Nothing more may be offered, so the seat ends with fewer relics than `count`.
    if (offered.empty()) return;
    seat.relics.push_back(pick(rng, offered));
  }
}

// Runs last, since it chooses among the relics and cards already drawn. Each choice rolls its own
// chance, and one with no candidates is left unset and costs no draw.
void RandomSeat::_draw_choices(SeededRng& rng, Participant& seat, bool full) {
  std::vector<std::string> tactical;
  for (const std::string& relic : seat.relics) {
    if (GameDatabase::is_tactical_relic(relic)) tactical.push_back(relic);
  }
  if (!tactical.empty() && (full || chance(rng, CHOICE_CHANCE))) seat.tactical_relic = pick(rng, tactical);

  const std::vector<std::string> recipes = GameDatabase::available_recipes(seat.build);
  if (!recipes.empty() && (full || chance(rng, CHOICE_CHANCE))) seat.recipe = pick(rng, recipes);

  std::vector<std::string> first_moves;
  for (const BuildEntry& entry : seat.build) {
    if (BattleEngine::can_prepare_first(GameDatabase::skill(entry.id))) first_moves.push_back(entry.id);
  }
  if (!first_moves.empty() && (full || chance(rng, CHOICE_CHANCE))) seat.first_move = pick(rng, first_moves);

  const std::vector<std::string> rituals = rituals_of(seat.build);
  // With a single ritual there is no order to choose, so `first_ritual` stays empty.
  if (rituals.size() >= 2 && (full || chance(rng, CHOICE_CHANCE))) seat.first_ritual = pick(rng, rituals);
}

}  // namespace velkor
