#include "app/team_seams.h"

#include <memory>

#include "shop/shop_services.h"
#include "team/team_battle_link.h"
#include "team/team_report.h"

namespace velkor {

void TeamSeams::install() {
  static TeamBattleLink battles;
  TeamModeLink::install(&battles);
  ShopServices services = ShopServices::get();
  services.make_team_report = [] { return std::unique_ptr<TeamReportPort>(std::make_unique<TeamReport>()); };
  ShopServices::install(std::move(services));
}

}  // namespace velkor
