#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"

#include "shop/ports/awakening_picker_port.h"
#include "shop/ports/build_overlay_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/first_move_port.h"
#include "shop/ports/guide_port.h"
#include "shop/ports/hero_speech_port.h"
#include "shop/ports/relic_draft_overlay_port.h"
#include "shop/ports/round_card_port.h"
#include "shop/ports/shop_advice_port.h"

namespace velkor {

class GameSession;

// The shop's neighbours that call back into it, gathered once at start-up by
// the program (each owner installs its implementation). The shop links none
// of them. A port left empty leaves its part of the shop out: entries that
// need it refuse silently and queries answer empty; the first use of each
// missing port is logged once.
struct ShopServices {
  std::shared_ptr<CardGrowthPort> card_growth;
  std::shared_ptr<ShopAdvicePort> shop_advice;
  std::shared_ptr<CardImpactPort> card_impact;
  std::shared_ptr<RoundCardPort> round_card;
  std::shared_ptr<HeroSpeechPort> hero_speech;
  std::shared_ptr<FirstMovePort> first_move;
  std::shared_ptr<AwakeningPickerPort> awakening;
  GuideFacts guide_facts;
  // The guide's forecast of the hero's figures after buying the offer in
  // `slot` (an owned card: slot -1); an empty record for none.
  std::function<Value(GameSession&, const std::string& id, int slot)> stat_forecast;
  std::function<std::unique_ptr<GuidePort>()> make_guide;
  std::function<std::unique_ptr<RelicDraftOverlayPort>()> make_relic_draft;
  std::function<std::unique_ptr<BuildOverlayPort>()> make_build_overlay;

  // The services in use; empty until install.
  static const ShopServices& get();
  static void install(ShopServices services);
  // Logs "shop: <port> is not installed" the first time a port is missed.
  static void missing(std::string_view port);
};

}  // namespace velkor
