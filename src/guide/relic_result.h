#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/control.h"
#include "engine/vec2.h"

namespace velkor {

class GameSession;

// The note of an owned relic in the shop: its name, its effect and, where the
// game can tell, what it gave the player (`benefit`). It opens beside the
// shop when the pointer rests on the relic's icon, or on a tap in touch mode,
// never over an overlay, and it closes at the first frame an overlay opens.
//
//   RelicResult::attach(icon, RelicResult::ShopView{...}, session, "golden_idol", {456, 761});
//
// Hidden it does no per-frame work and takes no input.
class RelicResult : public engine::Control {
 public:
  static constexpr double WIDTH = 1090;
  static constexpr double HEIGHT = 100;
  static constexpr double SEALS_HEIGHT = 112;
  // Where the note stands, from the shop's corner, while the large-card view
  // shows its seals or tempering.
  static constexpr engine::Vec2 SEALS_CORNER{803, 671};

  // What the note reads of the shop it belongs to.
  struct ShopView {
    engine::Control* screen = nullptr;       // the shop: its corner and its children
    std::function<int()> base_children;      // its child count with no overlay open
    std::function<bool()> simple_visible;    // the large-card view is shown
    std::function<void()> reset_heading;     // closes the large-card view's tapped card
    std::function<bool()> show_seals;        // that view shows its seals or tempering
  };

  RelicResult();
  std::string_view class_name() const override { return "RelicResult"; }

  // The benefit line of relic `id` for the session's player; "" when the
  // player does not own it or nothing can be told.
  static std::string benefit(const GameSession& game, std::string_view id);
  // The fact of one duel for a battle relic, from a side summary; "" without
  // a usable record.
  static std::string _fight(const Value& side, std::string_view id);
  // Seconds rounded to hundredths with at least one decimal: 2,5, 5,0, 4,75.
  static std::string _seconds(double value);

  // Builds the hidden note of relic `id` as a child of `icon` and wires its
  // showing and hiding; the text is fixed now.
  static RelicResult& attach(engine::Control& icon, ShopView shop, const GameSession& game, std::string_view id,
                             engine::Vec2 corner);

  // The show step: a second call hides the note again.
  void _show();
  void _hide();

  void process(double delta) override;
  void input(engine::InputEvent& event) override;

 private:
  bool overlay_open() const;
  void build(const GameSession& game, std::string_view id);

  engine::Control* _icon = nullptr;
  engine::Control* _plate = nullptr;
  ShopView _shop;
  engine::Vec2 _corner;
  bool _touch = false;
};

}  // namespace velkor
