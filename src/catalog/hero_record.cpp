/*
 * Maps an empty trigger to a static string, keeping the returned reference valid.
 */
#include "catalog/hero_record.h"

namespace velkor {

const std::string& HeroPassive::trigger_or_aura() const {
  static const std::string aura = "aura";
  return trigger.empty() ? aura : trigger;
}

}  // namespace velkor
