/*
 * Holds the subsystem services and makes a screen factory in which five screens are built with
 * links to them. Four of the makers create a screen, hand it the session, connect the exits that
 * the caller filled in and return it; the online one adds its links to what the standard maker
 * built. The makers keep a pointer to this object, so none may be called once it is gone.
 */
#include "app/game_services.h"

#include <memory>
#include <utility>

#include "app/main.h"
#include "guide/card_readout.h"
#include "online/online_screen.h"
#include "screens/battle_screen.h"
#include "screens/hero_select_screen.h"
#include "screens/round_results_screen.h"
#include "screens/run_end_screen.h"

namespace velkor {

// The skill cards word an upgraded card's figures through the guide.
GameServices::GameServices() : _shop(_screen_links.links()), _card_metrics(&CardReadout::metrics) {}

ScreenFactory GameServices::screens() {
  ScreenFactory factory = ScreenFactory::standard();
  // The capture copies the standard maker before the assignment replaces factory.online; the new
  // function calls that copy.
  factory.online = [this, made = factory.online](NetLoop& loop) {
    std::unique_ptr<OnlineScreen> online = made(loop);
    online->hero_figures = &_screen_links.figures();
    online->screen_links = _screen_links.links();
    return online;
  };
  factory.hero_select = [this](GameSession& session, HeroSelectExits exits) -> std::unique_ptr<engine::Control> {
    auto screen = std::make_unique<HeroSelectScreen>(&_screen_links.figures());
    screen->setup(session);
    HeroSelectScreen& signals = *screen;
    // An exit left empty is skipped, so its signal gets no listener here. The exits arrive by
    // value, which lets the handlers be moved out.
    if (exits.hero_confirmed) signals.hero_confirmed.connect(signals, std::move(exits.hero_confirmed));
    if (exits.back_requested) signals.back_requested.connect(signals, std::move(exits.back_requested));
    return screen;
  };
  factory.battle = [this](GameSession& session, BattleExits exits) -> std::unique_ptr<engine::Control> {
    auto battle = std::make_unique<BattleScreen>(&_screen_links.reviews(), _screen_links.links());
    // Runs before the exits are connected, so a signal emitted during setup would not reach them.
    battle->setup(session);
    BattleScreen& signals = *battle;
    if (exits.battle_finished) signals.battle_finished.connect(signals, std::move(exits.battle_finished));
    return battle;
  };
  factory.round_results = [this](GameSession& session, RoundResultsExits exits) -> std::unique_ptr<engine::Control> {
    auto results = std::make_unique<RoundResultsScreen>(&_screen_links.replays(), _screen_links.links());
    results->setup(session);
    RoundResultsScreen& signals = *results;
    if (exits.continue_requested) {
      signals.continue_requested.connect(signals, std::move(exits.continue_requested));
    }
    return results;
  };
  factory.run_end = [this](GameSession& session, RunEndExits exits) -> std::unique_ptr<engine::Control> {
    auto run_end = std::make_unique<RunEndScreen>(_screen_links.links());
    run_end->setup(session);
    RunEndScreen& signals = *run_end;
    if (exits.new_run_requested) {
      signals.new_run_requested.connect(signals, std::move(exits.new_run_requested));
    }
    if (exits.menu_requested) signals.menu_requested.connect(signals, std::move(exits.menu_requested));
    return run_end;
  };
  return factory;
}

}  // namespace velkor
