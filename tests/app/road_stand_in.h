#pragma once
// A screen of Main's road stood in for by a bare control, named as the real
// class (so that Main's checks by name hold) and holding the exits Main gave
// it, for a test to raise what the real screen would.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/main.h"
#include "engine/control.h"
#include "online/title_screen.h"

namespace velkor {

template <typename Exits>
class RoadStandIn : public engine::Control {
 public:
  RoadStandIn(std::string_view name, Exits exits) : _name(name), exits(std::move(exits)) {}
  std::string_view class_name() const override { return _name; }

 private:
  std::string _name;

 public:
  Exits exits;
};

// The factory entry that makes a stand-in named `name`.
template <typename Exits>
ScreenFactory::RoadScreen<Exits> stand_in(std::string_view name) {
  return [name](GameSession&, Exits exits) { return std::make_unique<RoadStandIn<Exits>>(name, std::move(exits)); };
}

// Main's offline road on stand-ins, but for the real title and `battle`, the
// battle screen under test.
inline ScreenFactory stand_in_road(ScreenFactory::RoadScreen<BattleExits> battle) {
  ScreenFactory factory;
  factory.title = [] { return std::make_unique<TitleScreen>(); };
  factory.hero_select = stand_in<HeroSelectExits>("HeroSelectScreen");
  factory.shop = stand_in<ShopExits>("ShopScreen");
  factory.battle = std::move(battle);
  factory.round_results = stand_in<RoundResultsExits>("RoundResultsScreen");
  factory.run_end = stand_in<RunEndExits>("RunEndScreen");
  return factory;
}

}  // namespace velkor
