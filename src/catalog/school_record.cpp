/*
 * Turns card counts into tier levels and tier levels into records: a count of 5 gives level 4,
 * which reads tiers[1].
 */
#include "catalog/school_record.h"

namespace velkor {

const SchoolTier& SchoolRecord::tier(int level) const {
  static const SchoolTier none;
  switch (level) {
    case 2:
      return tiers[0];
    case 4:
      return tiers[1];
    case 6:
      return tiers[2];
    default:
      return none;
  }
}

int SchoolRecord::tier_for_count(int count) {
  if (count >= 6) return 6;
  if (count >= 4) return 4;
  if (count >= 2) return 2;
  return 0;
}

}  // namespace velkor
