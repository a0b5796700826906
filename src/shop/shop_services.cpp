/*
 * Keeps the one set of shop services in use and the names of the missing ports already logged.
 * install replaces the whole set and forgets those names, so a port still empty after it is logged
 * once more. Both stores are created on first use, which makes them usable from other static
 * initialisers.
 */
#include "shop/shop_services.h"

#include <iostream>
#include <set>
#include <string>
#include <utility>

namespace velkor {

namespace {

ShopServices& installed() {
  static ShopServices services;
  return services;
}

std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

const ShopServices& ShopServices::get() { return installed(); }

void ShopServices::install(ShopServices services) {
  installed() = std::move(services);
  reported().clear();
}

// The names are views of string literals, so they stay valid after the services are replaced. A
// new field needs its own row here, or it would never be listed as empty.
std::vector<std::string_view> ShopServices::unfilled() const {
  const std::pair<std::string_view, bool> ports[] = {
      {"CardGrowthPort", card_growth != nullptr},
      {"ShopAdvicePort", shop_advice != nullptr},
      {"CardImpactPort", card_impact != nullptr},
      {"RoundCardPort", round_card != nullptr},
      {"HeroSpeechPort", hero_speech != nullptr},
      {"FirstMovePort", first_move != nullptr},
      {"AwakeningPickerPort", awakening != nullptr},
      {"SkillGuidePort", skill_guide != nullptr},
      {"guide_facts", static_cast<bool>(guide_facts)},
      {"forecast_plate", static_cast<bool>(forecast_plate)},
      {"make_guide", static_cast<bool>(make_guide)},
      {"RelicDraftOverlayPort", static_cast<bool>(make_relic_draft)},
      {"BuildOverlayPort", static_cast<bool>(make_build_overlay)},
      {"PathDialogPort", static_cast<bool>(make_path_dialog)},
      {"TeamReportPort", static_cast<bool>(make_team_report)},
      {"ArenaStagePort", static_cast<bool>(arena_stage)},
      {"relic_note", static_cast<bool>(relic_note)},
      {"recipe_rune", static_cast<bool>(recipe_rune)},
      {"HeroPreviewPort", static_cast<bool>(make_hero_preview)},
      {"HeroLedgerPort", static_cast<bool>(make_hero_ledger)},
      {"show_profile", static_cast<bool>(show_profile)},
  };
  std::vector<std::string_view> out;
  for (const auto& [name, filled] : ports) {
    if (!filled) out.push_back(name);
  }
  return out;
}

void ShopServices::missing(std::string_view port) {
  // emplace answers false for a name already in the set, which ends repeat calls without a line.
  if (!reported().emplace(port).second) return;
  std::clog << "shop: " << port << " is not installed\n";
}

}  // namespace velkor
