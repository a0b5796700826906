/*
 * Sums a build's stars, and finds a fork's echo school by walking the card school's affinities in
 * their fixed order and counting those in play.
 */
#include "catalog/build_rules.h"

#include "catalog/game_database.h"

#include <algorithm>

namespace velkor {

int BuildRules::build_stars(std::span<const BuildEntry> build) {
  int stars = 0;
  for (const BuildEntry& entry : build) stars += std::clamp(entry.star, 1, 3);
  return stars;
}

}  // namespace velkor

namespace velkor {

std::string BuildRules::echo_school(std::string_view skill_id, int64_t branch, std::span<const std::string> schools) {
  const SkillRecord& skill = GameDatabase::skill(skill_id);
  if ((branch != 1 && branch != 2) || skill.empty()) return "";
  int64_t found = 0;
  for (const auto& [school, affine] : AFFINITIES) {
    if (school != skill.school) continue;
    for (const std::string_view other : affine) {
      // `found` advances only on an affinity in play: an ice card with poison and velkor gets
      // velkor on fork 1, poison on fork 2.
      if (std::find(schools.begin(), schools.end(), other) != schools.end() && ++found == branch) {
        return std::string(other);
      }
    }
  }
  return "";
}

}  // namespace velkor
