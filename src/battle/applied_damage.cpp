/*
 * Stored and typed records both pass their numbers through one private rule, and a side sums that
 * rule over its sources.
 */
#include "battle/applied_damage.h"

#include <algorithm>

namespace velkor {

double AppliedDamage::rule(bool has_hp_loss, double hp_loss, double absorbed, double damage, double overkill) {
  if (has_hp_loss) return hp_loss + absorbed;
  // Damage 120 with overkill 30 gives 90; overkill above the damage gives 0, not a negative
  // amount.
  return std::max(0.0, damage - overkill);
}

double AppliedDamage::of_source(const Value& source) {
  // Presence is asked separately: the 0.0 default alone could not tell a missing `hp_loss` from a
  // stored 0.
  return rule(has_member(source, "hp_loss"), get_real(source, "hp_loss", 0.0), get_real(source, "absorbed", 0.0),
              get_real(source, "damage", 0.0), get_real(source, "overkill", 0.0));
}

double AppliedDamage::of_source(const SourceTally& source) {
  // The duel's own record always carries its health loss.
  return rule(true, source.hp_loss, source.absorbed, source.damage, source.overkill);
}

double AppliedDamage::of_side(const Value& side) {
  const Value& sources = get_array(side, "sources");
  if (sources.empty()) return get_real(side, "damage", 0.0);
  double total = 0.0;
  for (const Value& source : sources) total += of_source(source);
  return total;
}

double AppliedDamage::of_side(const SideSummary& side) {
  // This total is returned as it stands, with no overkill taken off.
  if (side.sources.empty()) return side.damage;
  double total = 0.0;
  for (const SourceTally& source : side.sources) total += of_source(source);
  return total;
}

}  // namespace velkor
