#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "guide/temper_gain.h"
#include "shop/ports/seal_market_port.h"

namespace velkor {

class GameSession;

// The forge page of the shop's large-card view, 1090 × 681: one instance
// shows either the seal page (nine seals in three tabs; the first costs 3
// gold, a change 2, one per round, from the seal round on) or the temper page
// (every owned three-star card with a fork, three per tab). It never changes
// the run: `equip` carries a seal id, `temper` the ticket of the shown rank,
// `switch_page` the other page, `review` a card for the path change view and
// `selection` every change of the selection, which the shop passes back as
// `choice` at the next mount. Within an instance only the tab, the selection
// and the two locks change.
class SealMarket : public SealMarketPort {
 public:
  static constexpr double WIDTH = 1090.0;
  static constexpr double HEIGHT = 681.0;
  static constexpr engine::Color ICE = engine::Color::hex(0x93f4ffff);
  static constexpr engine::Color VIOLET = engine::Color::hex(0xbc9bd8ff);

  SealMarket();
  std::string_view class_name() const override { return "SealMarket"; }

  void mount(GameSession& session, std::string choice, bool tempering = false);
  // Selects card i (0..2) of the open tab.
  void choose(int i) override;
  // Temper page: selects the card and opens its tab.
  void focus_card(std::string_view id);
  void sync(bool ready_lock, bool pending) override;

  // The seal tooltip of the page, with its line breaks.
  static std::string_view seal_tooltip(std::string_view id);
  // The seal's effect as the seat reads it: a relic that strengthens the seal
  // turns its every "60" into "100". `relic` gets that relic's id, or "".
  static std::string effect_for(std::string_view effect, std::string_view seal,
                                const std::vector<std::string>& relics, std::string* relic = nullptr);

  bool sharpening = false;
  std::vector<std::string> _list;
  int _group = 0;
  std::string selected;
  std::map<std::string, TemperGain> _projections;
  std::string _quote;
  bool _ready = false;
  bool _pending = false;

  std::vector<engine::Button*> _cards;
  std::vector<engine::Button*> _tabs;
  engine::Button* _switch_tab = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _wallet = nullptr;
  engine::Label* _fact = nullptr;
  engine::Label* _meeting = nullptr;
  engine::Label* _change = nullptr;
  engine::Label* _price = nullptr;
  engine::Button* _pay = nullptr;
  engine::Button* _review = nullptr;

 private:
  void _page(int i);
  void _deal();
  void _card(engine::Control& deck, const std::string& id, int index, bool worn);
  void _temper_card(engine::Control& body, engine::Button& card, const std::string& id);
  void _seal_card(engine::Control& body, engine::Button& card, const std::string& id);
  void _submit();
  void _render();
  void _render_temper();
  void _render_seal();
  int _position(std::string_view id) const;
  int _tab_count() const;
  std::string _worn() const;

  GameSession* _game = nullptr;
  engine::Control* _deck = nullptr;
};

}  // namespace velkor
