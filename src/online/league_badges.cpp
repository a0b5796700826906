/*
 * Holds the installed badges in one function-local static, null until `install` is called;
 * `shared` lends a plain pointer without taking a share in ownership.
 */
#include "online/league_badges.h"

#include <utility>

namespace velkor {

namespace {

std::shared_ptr<LeagueBadges>& installed() {
  static std::shared_ptr<LeagueBadges> badges;
  return badges;
}

}  // namespace

void LeagueBadges::install(std::shared_ptr<LeagueBadges> badges) { installed() = std::move(badges); }

LeagueBadges* LeagueBadges::shared() { return installed().get(); }
std::shared_ptr<LeagueBadges> LeagueBadges::installed_badges() { return installed(); }

}  // namespace velkor
