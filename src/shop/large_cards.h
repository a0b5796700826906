#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/node_ref.h"

namespace velkor {

class ShopScreen;

// The shop's default view: large offer cards, the owned tiles and the
// rival, built from its host's state. The host rebuilds it with `refresh`
// and re-applies the lock state with `sync`.
class LargeCards : public engine::Control {
 public:
  LargeCards();
  std::string_view class_name() const override { return "LargeCards"; }

  // Registered controls by name (the fight button, the tiles …).
  std::map<std::string, engine::NodeRef<engine::Control>> controls;
  std::vector<engine::NodeRef<engine::Control>> _tiles;
  std::string _tapped;

  void setup(ShopScreen& host);
  void refresh();
  void sync();
  void sync_support();
  void _close_support();
  void _reset_heading();

 private:
  ShopScreen* _host = nullptr;
};

}  // namespace velkor
