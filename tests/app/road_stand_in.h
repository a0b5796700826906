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

}  // namespace velkor
