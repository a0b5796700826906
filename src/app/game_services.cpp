#include "app/game_services.h"

#include <memory>
#include <utility>

#include "app/main.h"
#include "guide/card_readout.h"
#include "screens/battle_screen.h"
#include "screens/round_results_screen.h"

namespace velkor {

// The skill cards word an upgraded card's figures through the guide.
GameServices::GameServices() : _card_metrics(&CardReadout::metrics) {}

ScreenFactory GameServices::screens() {
  ScreenFactory factory = ScreenFactory::standard();
  factory.battle = [this](GameSession& session, BattleExits exits) -> std::unique_ptr<engine::Control> {
    auto battle = std::make_unique<BattleScreen>(&_screen_links.reviews());
    battle->setup(session);
    BattleScreen& signals = *battle;
    if (exits.battle_finished) signals.battle_finished.connect(signals, std::move(exits.battle_finished));
    return battle;
  };
  factory.round_results = [this](GameSession& session, RoundResultsExits exits) -> std::unique_ptr<engine::Control> {
    auto results = std::make_unique<RoundResultsScreen>(&_screen_links.replays());
    results->setup(session);
    RoundResultsScreen& signals = *results;
    if (exits.continue_requested) {
      signals.continue_requested.connect(signals, std::move(exits.continue_requested));
    }
    return results;
  };
  return factory;
}

}  // namespace velkor
