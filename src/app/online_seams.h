#pragma once

#include "online/league_badges.h"
#include "online/side_pages.h"
#include "online/training_link.h"

namespace velkor {

// Connects the online screen's links to the pieces that answer them: the
// local 3 × 3 practice table of the team mode, the season view, the clan
// hall, the review and recovery dialogs and the season's badges. Connected
// while this lives; the ones before come back when it goes.
class OnlineSeams {
 public:
  OnlineSeams();

 private:
  TrainingLink::Scope _training;
  SidePages::Scope _pages;
  LeagueBadges::Scope _badges;
};

}  // namespace velkor
