#pragma once

#include "online/team_match_views.h"
#include "shop/shop_services.h"

namespace velkor {

// Connects the team mode's screens to the pieces that open them: the shop's
// team report and the online screen's match views. Connected while this lives, over the shop's services already
// installed; the ones before come back when it goes.
class TeamSeams {
 public:
  TeamSeams();

 private:
  ShopServices::Scope _report;
  TeamMatchViews::Scope _views;
};

}  // namespace velkor
