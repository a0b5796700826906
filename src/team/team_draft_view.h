#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

class HeroPickHint;
namespace engine {
class BoxContainer;
class Button;
class Label;
}  // namespace engine

// The hero draft of a 3 × 3 match. The six seats pick in the order of the
// draft packet, one hero each, no hero twice. The view shows the 24 heroes
// (taken ones and heroes of closed schools locked), the turn order along
// both trios with the seat on turn, the timer, what the allies pledged and
// the swap offers of the own trio with their accept buttons.
//
// It only asks: every action is `command(verb, value)` with the table's
// verbs "hero" (a hero id on the player's turn), "prefer" and "pledge" (a
// hero id, "" to withdraw) and "swap" (an ally's seat: an offer, or the
// acceptance of that ally's offer). `sync` redraws from a team snapshot
// in the hero phase, `sync_clock` from each clock record; while a command
// is pending every action button is locked. Escape asks to go back.
class TeamDraftView : public engine::Control {
 public:
  static constexpr int SEATS = 6;
  static constexpr double HINT_WIDTH = 504;
  static constexpr double HINT_HEIGHT = 441;
  static constexpr std::string_view TURN_ACCENT = "combo_switch";

  // Every text of the view.
  struct Texts {
    static constexpr std::string_view TITLE = "Выбор героев   ·   3 × 3";
    static constexpr std::string_view PICK = "Взять героя";
    static constexpr std::string_view PREFER = "Хочу этого героя";
    static constexpr std::string_view PLEDGE = "Обещать союзникам";
    static constexpr std::string_view UNPLEDGE = "Снять обещание";
    static constexpr std::string_view OFFER = "Обмен с ";
    static constexpr std::string_view ACCEPT = "Принять обмен   ·   ";
    static constexpr std::string_view OFFERED = "Вы предложили обмен: ";
    static constexpr std::string_view BACK = "Назад";
    static constexpr std::string_view YOUR_TURN = "Ваш ход   ·   ";
    static constexpr std::string_view THEIR_TURN = "Выбирает ";
    static constexpr std::string_view DONE = "Все герои выбраны";
    static constexpr std::string_view PLEDGED = "обещает: ";
    static constexpr std::string_view SECONDS = " с";
    static constexpr std::string_view AUTO = "авто";
    static constexpr std::string_view WAITING = "…";
  };

  TeamDraftView();
  ~TeamDraftView() override;
  std::string_view class_name() const override { return "TeamDraftView"; }

  Signal<std::string, Value> command;
  Signal<> back_requested;

  // Redraws from a team snapshot in the hero phase.
  void sync(const Value& snapshot);
  // The timer, the swap offers and the locks from a clock record (which
  // carries the draft while the hero phase lasts); `pending`: a command is
  // on its way and every action button stays locked.
  void sync_clock(const Value& msg, bool pending);
  // Shows `hero_id` in the hint and on the action buttons (a card's press).
  void choose(std::string_view hero_id);

  void input(engine::InputEvent& event) override;

  // ---- read by hosts and tests
  engine::Button* card(std::string_view hero_id) const;
  HeroPickHint* hint() const { return _hint; }
  engine::Button* pick_button() const { return _pick; }
  engine::Button* prefer_button() const { return _prefer; }
  engine::Button* pledge_button() const { return _pledge; }
  // The swap button of an ally's seat (an offer, or the acceptance of its
  // offer); null for a seat that is no ally.
  engine::Button* swap_button(int seat) const;
  engine::Label* timer_label() const { return _timer; }
  // The turn order's slot `index` (0 picks first).
  engine::Label* turn_label(int index) const { return _order_labels.at(static_cast<std::size_t>(index)); }
  const std::string& chosen() const { return _chosen; }
  int seat_on_turn() const { return _on_turn; }
  int player_id() const { return _player; }
  bool locked() const { return _pending; }
  // Heroes no one may pick now: taken or of a closed school.
  bool hero_closed(std::string_view hero_id) const;

 private:
  void _build();
  void _read_draft(const Value& draft);
  void _refresh();
  void _refresh_cards();
  void _refresh_order();
  void _refresh_actions();
  void _refresh_timer();
  bool _ally(int seat) const;
  std::string _seat_name(int seat) const;
  bool _offered(int from, int to) const;

  int _player = 0;
  int _on_turn = -1;
  double _left = 0.0;
  bool _pending = false;
  std::string _chosen;
  std::vector<int> _order;
  int _at = 0;
  std::array<std::string, SEATS> _heroes{};
  std::array<std::string, SEATS> _pledges{};
  std::array<std::string, SEATS> _names{};
  std::vector<int> _auto;
  std::vector<std::pair<int, int>> _offers;  // (from, to)
  std::vector<std::string> _blocked;

  HeroPickHint* _hint = nullptr;
  std::map<std::string, engine::Button*, std::less<>> _cards;
  std::array<engine::Label*, SEATS> _order_labels{};
  engine::Label* _timer = nullptr;
  engine::Button* _pick = nullptr;
  engine::Button* _prefer = nullptr;
  engine::Button* _pledge = nullptr;
  std::map<int, engine::Button*> _swaps;
  engine::Label* _offer_note = nullptr;
};

}  // namespace velkor
