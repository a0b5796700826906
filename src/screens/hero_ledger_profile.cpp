// Opening the hero profile from the shop.
#include <memory>
#include <utility>

#include "engine/control.h"
#include "run/game_session.h"
#include "screens/hero_abilities.h"
#include "screens/hero_ledger.h"

namespace velkor {

engine::Control* HeroLedger::_show(engine::Control& shop, const GameSession& game, bool abilities_first,
                                   std::function<std::string()> clock) {
  // The popup is a drawing layer; the shop keeps its open sheet as a control,
  // so a bare holder carries it and leaves with it.
  auto made = std::make_unique<engine::Control>("HeroProfile");
  made->set_mouse_filter(engine::Control::MouseFilter::ignore);
  engine::Control* holder = shop.add_child(std::move(made));
  HeroAbilities* popup = holder->add_child(std::make_unique<HeroAbilities>());
  popup->tree_exiting.connect(*holder, [holder] {
    if (!holder->is_queued_for_deletion()) holder->queue_free();
  });
  popup->setup(game.get_player(), game.active_schools, abilities_first ? 1 : 0,
               game.online ? std::move(clock) : HeroAbilities::Clock{});
  return holder;
}

engine::Control* HeroLedger::show_all(engine::Control& shop, const GameSession& game,
                                    std::function<std::string()> clock) {
  return _show(shop, game, false, std::move(clock));
}

engine::Control* HeroLedger::show_abilities(engine::Control& shop, const GameSession& game,
                                          std::function<std::string()> clock) {
  return _show(shop, game, true, std::move(clock));
}

}  // namespace velkor
