/*
 * Holds the installed views in one shared pointer; shared() lends a raw pointer without ownership,
 * while installed_views() returns a copy that keeps them alive.
 */
#include "online/team_match_views.h"

#include <utility>

namespace velkor {

namespace {

std::shared_ptr<TeamMatchViews>& installed() {
  static std::shared_ptr<TeamMatchViews> views;
  return views;
}

}  // namespace

void TeamMatchViews::install(std::shared_ptr<TeamMatchViews> views) { installed() = std::move(views); }

TeamMatchViews* TeamMatchViews::shared() { return installed().get(); }
std::shared_ptr<TeamMatchViews> TeamMatchViews::installed_views() { return installed(); }

}  // namespace velkor
