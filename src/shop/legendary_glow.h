#pragma once

#include <map>
#include <string_view>

#include "engine/canvas_item.h"
#include "shop/shop_screen.h"

namespace velkor {

class GameSession;

// A drawing node of the shop, between the large-card view and the toast, that
// paints a short golden flare over every offer slot in which a legendary card
// has just appeared. What each slot last held lives on the session, so a new
// screen of the same run does not flare again for offers already seen. The
// flares stand still while an overlay, the forge page or the support choices
// cover the shop; with reduced effects nothing flares, but the hand is still
// recorded.
class ShopScreen::LegendaryGlow : public engine::CanvasItem {
 public:
  static constexpr std::string_view HAND = "shop_legendary_hand";
  static constexpr double DURATION = 1.15;
  static constexpr double MIN_WIDTH = 50.0;

  LegendaryGlow() : CanvasItem("LegendaryGlow") {}
  std::string_view class_name() const override { return "LegendaryGlow"; }

  // Records the legendary offers by slot and starts the flare of each slot
  // whose legendary card is new there.
  void observe(GameSession& game);

  // Slot -> seconds since its flare began.
  std::map<int, double> ages;

  void draw(engine::Canvas& canvas) override;

 protected:
  void process(double delta) override;

 private:
  ShopScreen* _host() const;
  // Whether the shop is uncovered, so the flares may run.
  bool _shown() const;
  // The widget slot `slot` is drawn on, or null.
  engine::Control* _target(int slot) const;
  void _update_running();
};

}  // namespace velkor
