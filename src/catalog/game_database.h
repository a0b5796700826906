#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/ai_profile.h"
#include "catalog/build_entry.h"
#include "catalog/combination_record.h"
#include "catalog/familiar_record.h"
#include "catalog/formation_goal.h"
#include "catalog/formation_record.h"
#include "catalog/hero_path.h"
#include "catalog/hero_presentation.h"
#include "catalog/hero_record.h"
#include "catalog/recipe_record.h"
#include "catalog/relic_record.h"
#include "catalog/school_counts.h"
#include "catalog/school_record.h"
#include "catalog/seal_record.h"
#include "catalog/skill_record.h"

namespace velkor {

// All game content as constant tables, and the pure lookups over them. Never
// instantiated; reads no file; every lookup answers its stated default for a
// key outside its table, never an error. Lookups hand out the tables' own
// records: a caller that wants to change one copies it first.
//
// The order of every table is part of the determinism contract: seeded draws
// pick by position in arrays built by walking the tables in order.
class GameDatabase {
 public:
  GameDatabase() = delete;

  // ---- Schools ----------------------------------------------------------
  static constexpr std::array<std::string_view, 10> SCHOOL_ORDER = {
      "fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood", "velkor", "tactics"};
  // Per cent of a direct hit (after the hero's shield) that the necro tier-6
  // guard spirit takes instead of the hero.
  static constexpr int LIVING_GUARD_PERCENT = 25;

  // SCHOOLS, in SCHOOL_ORDER.
  static const std::vector<SchoolRecord>& schools();
  // Whether SCHOOLS holds the key: the validity test of a school key.
  static bool has_school(std::string_view school_id);
  // The record; an empty one for an unknown key.
  static const SchoolRecord& school(std::string_view school_id);
  // The name; an unknown key (also "") comes back unchanged.
  static std::string school_name(std::string_view school_id);
  // The tints; white "#ffffff" for an unknown key.
  static std::string_view school_color(std::string_view school_id);
  static std::string_view school_light(std::string_view school_id);

  // ---- Heroes -----------------------------------------------------------
  static constexpr std::array<std::string_view, 24> HERO_ORDER = {
      "ignis",  "slyva", "morwen", "kage",  "aurea", "volt",   "thrag",  "bombur",
      "elowen", "vlad",  "rune",   "pest",  "lyra",  "orin",   "saira",  "bran",
      "nima",   "eid",   "solan",  "vesna", "nyxar", "selene", "ragnar", "iskra"};

  // HEROES (in HERO_ORDER; its order carries no meaning of its own).
  static const std::vector<HeroRecord>& heroes();
  static bool has_hero(std::string_view hero_id);
  // The record; an empty one for an unknown id (the empty string included).
  static const HeroRecord& hero(std::string_view hero_id);
  // "melee" or "ranged" from the presentation row; "ranged" for an unknown id.
  static std::string_view hero_combat(std::string_view hero_id);

  // ---- Familiars, branches, presentation ---------------------------------
  // The companion of a hero; that of "ignis" ("Феникс") for an unknown id.
  static const FamiliarRecord& familiar(std::string_view hero_id);
  // Branch 1 or 2 of a known hero, a fresh copy with `school` and `bond`; an
  // empty record for any other branch or id.
  static HeroPath path_info(std::string_view hero_id, int branch);
  // The `stats` of `path_info`, without the copy.
  static const StatMods& path_stats(std::string_view hero_id, int branch);
  // The branch row of a school (PATHS); an empty record for an unknown key.
  static const HeroPath& school_path(std::string_view school_id);
  // The presentation row; for an id without one: role "", schools ["velkor"],
  // "ranged", no talents.
  static const HeroPresentation& hero_presentation(std::string_view hero_id);

  // ---- Skill cards ------------------------------------------------------
  // SKILLS, in table order: per school of SCHOOL_ORDER its first six cards,
  // then ten more, one per school in the same order.
  static const std::vector<SkillRecord>& skills();
  static bool has_skill(std::string_view skill_id);
  // The card; an empty record for an id that is not a card (ids are case-sensitive).
  static const SkillRecord& skill(std::string_view skill_id);
  // The ids of a school's seven cards in table order; [] for any other string.
  static std::vector<std::string> skills_for_school(std::string_view school_id);

  // ---- Combinations -----------------------------------------------------
  // FORMATIONS (balance, prism, mastery) and RECIPES, in table order.
  static const std::vector<FormationRecord>& formations();
  static const std::vector<RecipeRecord>& recipes();
  static bool has_formation(std::string_view id);
  static bool has_recipe(std::string_view id);
  // The typed records; empty ones for an unknown id.
  static const FormationRecord& formation(std::string_view id);
  static const RecipeRecord& recipe(std::string_view id);
  // The ten recipe ids in table order, then the three formation ids.
  static std::vector<std::string> recipe_ids();
  // The formation of that id, else the recipe, else an empty record.
  static const CombinationRecord& recipe_info(std::string_view id);
  // A formation's shape; "4 + 2" for a recipe and for any other id.
  static std::string recipe_shape(std::string_view id);
  // Progress toward a formation; an empty record when `id` is no formation.
  // `pools` lacking a school counts as the formation's threshold.
  static FormationGoal formation_goal(std::string_view id, const SchoolCounts& counts,
                                      std::span<const std::string> schools, const SchoolCounts& pools = {});
  // The combinations a build unlocks: recipes in table order, then formations.
  static std::vector<std::string> available_recipes(std::span<const BuildEntry> build);
  static std::vector<std::string> available_recipes(std::span<const std::string> build);
  // The combination that acts in a seat's duels: the chosen one while the
  // build unlocks it, else the first unlocked, else "".
  static std::string active_recipe(std::span<const BuildEntry> build, std::string_view recipe);
  // The same for a caller that holds the build's `school_counts` already.
  static std::string active_recipe(std::span<const BuildEntry> build, const SchoolCounts& counts,
                                   std::string_view recipe);
  // The number of different schools among the build's cards of type "active".
  static int active_school_count(std::span<const BuildEntry> build);
  static int active_school_count(std::span<const std::string> build);
  // The school under which a card counts for the paired grimoire, or "".
  static std::string grimoire_school(std::string_view skill_id);
  // The schools in which the build holds a paired-grimoire pair, in the order
  // the pairs completed.
  static std::vector<std::string> grimoire_pairs(std::span<const BuildEntry> build);
  static std::vector<std::string> grimoire_pairs(std::span<const std::string> build);

  // ---- Relics -----------------------------------------------------------
  static constexpr std::array<std::string_view, 22> EVENT_RELICS = {
      "familiar_echo", "time_pulse",   "seal_pair",       "kaleidoscope",  "soul_lamp",       "moon_mantle",
      "hourglass",     "moon_mirror",  "griffin_egg",     "lead_pendulum", "ember_bell",      "frost_geode",
      "soul_thread",   "dusk_feather", "sun_dial",        "sunset_shard",  "alchemist_frost", "blood_lotus",
      "tuning_fork",   "clover",       "paired_grimoire", "hunter_boots"};

  // RELICS, in table order.
  static const std::vector<RelicRecord>& relics();
  static bool has_relic(std::string_view relic_id);
  // The record; an empty one for an unknown id.
  static const RelicRecord& relic(std::string_view relic_id);
  static const RelicRecord& relic(RelicId code);
  // The code of a known relic; `count` for any other id.
  static RelicId relic_code(std::string_view relic_id);
  // TACTICAL_RELICS, in the order of RELICS.
  static const std::vector<TacticalRelic>& tactical_relics();
  static bool is_tactical_relic(std::string_view relic_id);
  // The tactical text; "" for a relic without a tactical mode.
  static std::string_view tactical_text(std::string_view relic_id);
  static bool is_event_relic(std::string_view relic_id);

  // ---- Seals ------------------------------------------------------------
  // The nine seals in the shop's order: the shop sells them, the rivals pick
  // from them, the duel reads them and the save checks against them.
  static constexpr std::array<SealRecord, 9> SEALS = {{
      {SealId::fracture, "fracture", "Раскол", "−%s щита", "_seal_fracture"},
      {SealId::eclipse, "eclipse", "Затмение", "−%s лечения", "_seal_eclipse"},
      {SealId::banish, "banish", "Изгнание", "−%s HP духа", "_seal_banish"},
      {SealId::bastion, "bastion", "Бастион", "−%s урона", "_seal_bastion"},
      {SealId::freedom, "freedom", "Свобода", "−%s с оглушения", "_seal_freedom"},
      {SealId::antidote, "antidote", "Антидот", "−%s урона ядом", "_seal_antidote"},
      {SealId::echo, "echo", "Отзвук", "+%s щита", "_seal_echo"},
      {SealId::thorns, "thorns", "Шипы", "%s ответного урона", "_seal_thorns"},
      {SealId::breath, "breath", "Второе дыхание", "+%s HP", "_seal_breath"},
  }};
  // The record of that id; an empty one (code none, texts "") for any other.
  static constexpr const SealRecord& seal(std::string_view seal_id) {
    for (const SealRecord& record : SEALS) {
      if (record.id == seal_id) return record;
    }
    return NO_SEAL;
  }
  static constexpr const SealRecord& seal(SealId code) {
    for (const SealRecord& record : SEALS) {
      if (record.code == code) return record;
    }
    return NO_SEAL;
  }
  static constexpr bool is_seal(std::string_view seal_id) { return !seal(seal_id).empty(); }

  // ---- Rivals, prices, odds and levels -----------------------------------
  static constexpr int MAX_LEVEL = 6;
  static constexpr int MAX_STARS = 3;
  static constexpr std::array<int, 5> LEVEL_COSTS = {5, 8, 12, 18, 26};
  static constexpr std::array<int, 3> RELIC_ROUNDS = {3, 6, 9};
  // Gold price by rarity, indexed by the rarity (index 0 holds no rarity).
  static constexpr std::array<int, 5> RARITY_PRICES = {0, 2, 3, 4, 5};

  // AI_PROFILES: seat i (1..7) of an offline run plays element i − 1.
  static const std::vector<AiProfile>& ai_profiles();
  // The profile of offline seat 1..7; a default profile for any other seat.
  static const AiProfile& ai_profile(int seat);

  // "—" for a number outside 1..4.
  static std::string_view rarity_name(int rarity);
  // White "#ffffff" for a number outside 1..4.
  static std::string_view rarity_color(int rarity);
  // RARITY_PRICES of the rarity; 0 for a number outside 1..4.
  static int rarity_price(int rarity);
  // The star multiplier of an entry without a branch, star clamped to 1..3.
  static double star_mult(int star);
  // The shop's rarity weights [common, rare, epic, legendary], level clamped
  // to 1..6; the table's own row.
  static const std::array<double, 4>& odds_for_level(int level);
  // The whole hero health bonus at a level clamped to 1..6.
  static int level_health_bonus(int level);
  // 3 + the level clamped to 1..6.
  static int slots_for_level(int level);
  // Gold of a paid level-up from this level; -1 from level 6 up.
  static int level_up_cost(int level);
  static bool is_relic_round(int round);

  // Distinct known cards per school, plus one for the echo school of each
  // three-star card when that is another school; keys in order of first count.
  static SchoolCounts school_counts(std::span<const BuildEntry> build);
  static SchoolCounts school_counts(std::span<const std::string> build);

 private:
  static constexpr SealRecord NO_SEAL{};
};

}  // namespace velkor
