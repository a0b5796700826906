/*
 * Decides whether a relic is of use to a seat, given its hero, build, level and other relics. A
 * few relics have a condition of their own, and any other id is available. The longest condition
 * asks whether the seat has some source of a shield for itself; it goes through hero, seal,
 * tactic, path, cards, recipe and relics, and stops at the first that gives one. Nothing is
 * changed by asking.
 */
#include <algorithm>
#include <array>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "run/game_session.h"

namespace velkor {

namespace {

template <std::size_t N>
bool one_of(std::string_view id, const std::array<std::string_view, N>& ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// These count at any level, while the two heroes in the next list count only at the maximum level.
constexpr std::array<std::string_view, 9> SHIELD_HEROES = {"solan", "slyva", "aurea", "elowen", "rune",
                                                           "orin",  "iskra", "selene", "bran"};
constexpr std::array<std::string_view, 2> LATE_SHIELD_HEROES = {"nyxar", "nima"};
// Compared with the tactical relic the seat has chosen, so merely holding one of these does not
// count.
constexpr std::array<std::string_view, 2> SHIELD_TACTICS = {"mana_prism", "phoenix_heart"};
constexpr std::array<std::string_view, 3> SHIELD_RECIPES = {"balance", "echo", "sun"};
constexpr std::array<std::string_view, 11> SHIELD_RELICS = {
    "mirror_codex", "moon_mantle", "hourglass",   "lead_pendulum", "moon_mirror",  "frost_geode",
    "dusk_feather", "sun_dial",    "blood_lotus", "familiar_echo", "tuning_fork"};
constexpr std::array<std::string_view, 3> POISON_HEROES = {"pest", "nima", "elowen"};
constexpr std::array<std::string_view, 3> DAMAGE_ACTIONS = {"damage", "chain", "execute"};

// A card that is not active fails even if its actions deal damage.
bool deals_damage(const SkillRecord& card) {
  return card.is_active() && std::any_of(card.actions.begin(), card.actions.end(), [](const ActionRecord& action) {
           return one_of(action.type, DAMAGE_ACTIONS);
         });
}

bool shields_self(const SkillRecord& card) {
  return std::any_of(card.actions.begin(), card.actions.end(), [](const ActionRecord& action) {
    // An action that names no target is judged by its default one.
    return action.type == "shield" && action.target_or_default() == "self";
  });
}

int active_cards(const Participant& p) {
  return static_cast<int>(std::count_if(p.build.begin(), p.build.end(), [](const BuildEntry& entry) {
    return GameDatabase::skill(entry.id).is_active();
  }));
}

// Schools listed with a count of zero are left out.
int held_schools(const SchoolCounts& counts) {
  return static_cast<int>(std::count_if(counts.entries.begin(), counts.entries.end(),
                                        [](const auto& entry) { return entry.second > 0; }));
}

}  // namespace

bool GameSession::_relic_available(const Participant& p, std::string_view id) const {
  if (id == "paired_grimoire") return !GameDatabase::grimoire_pairs(p.build).empty();
  if (id == "clover") return GameDatabase::active_school_count(p.build) >= 3;
  if (id == "tuning_fork") {
    return std::any_of(p.build.begin(), p.build.end(), [](const BuildEntry& entry) {
      // Looks at the card as its star, branch and temper shape it, since these can change its
      // actions.
      return deals_damage(ForkPaths::skill(entry.id, entry.star, entry.branch.value_or(0), entry.temper));
    });
  }
  if (id == "sunset_shard") return _has_personal_shield(p);
  if (id == "alchemist_frost") {
    // Ice must be active in this game. Poison may come from an active school, from the hero or
    // from a held flask.
    return _is_active("ice") &&
           (_is_active("poison") || one_of(p.hero_id, POISON_HEROES) || _has_relic(p, "poison_flask"));
  }
  return true;
}

// The first test that applies decides.
bool GameSession::_has_personal_shield(const Participant& p) const {
  if (one_of(p.hero_id, SHIELD_HEROES)) return true;
  if (one_of(p.hero_id, LATE_SHIELD_HEROES) && p.level == GameDatabase::MAX_LEVEL) return true;
  if (p.seal == "echo" || one_of(p.tactical_relic.value_or(""), SHIELD_TACTICS)) return true;
  // The path is consulted only from level 3 on, so a path set on a lower level does not count yet.
  if (p.level >= 3 && GameDatabase::path_info(p.hero_id, static_cast<int>(p.path)).stats.has("start_shield_pct")) {
    return true;
  }
  if (std::any_of(p.build.begin(), p.build.end(),
                  [](const BuildEntry& entry) { return shields_self(GameDatabase::skill(entry.id)); })) {
    return true;
  }
  const SchoolCounts counts = school_counts(p);
  // Two light cards are enough alone; holding four different schools counts only together with the
  // kaleidoscope.
  if (counts.of("light") >= 2 || (held_schools(counts) >= 4 && _has_relic(p, "kaleidoscope"))) return true;
  const std::string recipe = _acting_recipe(p);
  // The pair of seals makes any acting recipe count, so the test for an empty recipe keeps a seat
  // without one from passing.
  if (one_of(recipe, SHIELD_RECIPES) || (!recipe.empty() && _has_relic(p, "seal_pair"))) return true;
  if (std::any_of(SHIELD_RELICS.begin(), SHIELD_RELICS.end(),
                  [&p](std::string_view relic) { return _has_relic(p, relic); })) {
    return true;
  }
  const bool bell = _has_relic(p, "ember_bell");
  // Both ways need three active cards. The hero also needs level 3, and the bell needs an active
  // fire card: with the bell, two ice cards and one fire card pass, but three ice cards do not.
  if (p.hero_id == "eid" || bell) {
    const bool fire_active = std::any_of(p.build.begin(), p.build.end(), [](const BuildEntry& entry) {
      const SkillRecord& card = GameDatabase::skill(entry.id);
      return card.is_active() && card.school == "fire";
    });
    return active_cards(p) >= 3 && ((p.hero_id == "eid" && p.level >= 3) || (fire_active && bell));
  }
  return false;
}

}  // namespace velkor
