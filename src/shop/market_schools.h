#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalog/school_counts.h"
#include "engine/color.h"
#include "engine/control.h"
#include "guide/combo_route.h"

namespace velkor {

class GameSession;
class LargeCards;

namespace engine {
class Button;
class Label;
class Panel;
class StyleBox;
class TextureRect;
}  // namespace engine

// The large-card view's school rail down the left side (one row per school in
// play: its card count, six count bars and the next tier's bonus) and the
// combo goal button above the offer cards.
//
// Built by `mount` through the view's builders and rebuilt with the view at
// every refresh; `highlight` lights the hovered card's school (and its echo)
// and, for a buyable offer, previews the row and the goal after the purchase.
class MarketSchools : public engine::Control {
 public:
  static constexpr engine::Color MINT = engine::Color::hex(0x89f8d4ff);
  static constexpr double RAIL_ROWS_HEIGHT = 611;
  static constexpr double COMPACT_BELOW = 72;

  struct Row {
    engine::Panel* box = nullptr;
    engine::Label* meter = nullptr;
    std::vector<engine::Panel*> bars;
    std::shared_ptr<engine::StyleBox> base;
    engine::Color color;  // the school's light tint
    int count = 0;
    int next = 2;
    engine::TextureRect* icon = nullptr;
    engine::Label* bonus = nullptr;
    int bonus_px = 20;  // the bonus line's size before fitting
    std::string gain;
    engine::Color gain_ink;
    bool hero_school = false;
  };

  MarketSchools();
  std::string_view class_name() const override { return "MarketSchools"; }

  // Tiers of a count (integer halves): reached 0, 2, 4 or 6; next 2, 4 or 6.
  static int tier_of(int count) { return std::min(6, 2 * (count / 2)); }
  static int next_tier(int count) { return std::min(6, 2 + 2 * (count / 2)); }

  void mount(LargeCards& view, GameSession& game, const ComboRoute& plan);
  void highlight(const std::string& id, bool preview, const std::string& echo = "");
  // The goal's progress while an offer that completes it is shown.
  void show_close(const std::string& step);
  // The goal's resting progress line for a route with a combo.
  static std::string progress_text(const ComboRoute& route, const SchoolCounts& counts);

  SchoolCounts counts;
  std::vector<std::string> hero_schools;
  std::string native_school;
  engine::Label* progress = nullptr;
  std::map<std::string, Row> rows;
  std::vector<std::string> order;  // the rows top to bottom
  ComboRoute route;
  std::string focus;
  std::string secondary;
  engine::Label* plan_label = nullptr;
  std::vector<engine::Panel*> parts;
  std::string _goal;
  std::string _base;
  double pitch = 0;

 private:
  std::vector<std::string> _order(const GameSession& game) const;
  void _rail(LargeCards& view, GameSession& game);
  void _row(LargeCards& view, GameSession& game, const std::string& school, double y, double height);
  void _goal_button(LargeCards& view, GameSession& game);
  void _paint(const std::string& school, bool lit, bool preview);
};

}  // namespace velkor
