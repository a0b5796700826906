/*
 * Tells which school an opening card would strike an enemy with, by growing the card as its entry
 * says and looking through the actions of the grown form.
 */
#include "battle/team_opening.h"

#include <algorithm>
#include <string_view>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

// A target word that names the enemy side: not the caster ("" or "self") and
// not an ally.
bool aims_at_enemy(std::string_view target) {
  // Both searches are needed, as "allies" does not contain "ally". A word that matches none of
  // these counts as an enemy target.
  return !target.empty() && target != "self" && target.find("ally") == std::string_view::npos &&
         target.find("allies") == std::string_view::npos;
}

}  // namespace

std::string TeamOpening::hit_school(const BuildEntry& entry) {
  if (!GameDatabase::has_skill(entry.id)) return {};
  const int star = std::clamp(entry.star, 1, GameDatabase::MAX_STARS);
  // An entry without a branch is grown at star 1 on branch 0, whatever its own star says.
  const ForkPaths::GrownCard grown =
      ForkPaths::grown(entry.id, entry.branch ? star : 1, entry.branch.value_or(0), entry.temper);
  if (grown.record == nullptr || grown.record->empty()) return {};
  const bool strikes = std::any_of(grown.actions.begin(), grown.actions.end(), [](const ActionRecord& action) {
    return (action.type == "damage" || action.type == "chain") && aims_at_enemy(action.target);
  });
  return strikes ? grown.record->school : std::string();
}

}  // namespace velkor
