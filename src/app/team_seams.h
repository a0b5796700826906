#pragma once

#include "online/team_match_views.h"
#include "screens/team_mode_link.h"
#include "shop/shop_services.h"
#include "team/team_battle_link.h"

namespace velkor {

// Connects the team mode's screens to the pieces that open them: the shop's
// team report, the finish replay of a team round and the online screen's
// match views. Connected while this lives, over the shop's services already
// installed; the ones before come back when it goes.
class TeamSeams {
 public:
  TeamSeams();

  TeamModeLink& battles() { return _battles; }

 private:
  TeamBattleLink _battles;
  TeamModeLink::Scope _battle_link;
  ShopServices::Scope _report;
  TeamMatchViews::Scope _views;
};

}  // namespace velkor
