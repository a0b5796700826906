// Duel replay and spectating: each duel shown is recomputed here from the
// mirror's rows, the active schools, the pair's seed and the round, exactly
// as the table computed it, and played at the server's time. A player whose
// own duel is over, or who is out, may watch the other live duels.
#include <algorithm>
#include <memory>
#include <utility>

#include "battle/battle_engine.h"
#include "engine/button.h"
#include "kit/ui_kit.h"
#include "online/duel_picker.h"
#include "online/match_mirror.h"
#include "online/online_screen.h"
#include "run/game_session.h"
#include "screens/battle_screen.h"

namespace velkor {

using engine::Button;
using engine::Vec2;

namespace {

// Between the clock and the right-hand buttons of the battle's top bar.
constexpr double WATCH_TOP = 26;
constexpr std::string_view REPLAY_FROZEN = "replay_frozen";  // set by the clock step and below

// A battle counts as frozen while its processing is stopped, and also afterwards for as long as it
// carries the mark.
bool frozen(const BattleScreen& battle) { return !battle.is_processing() || battle.has_meta(REPLAY_FROZEN); }

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A player without a seat counts as out, the same as an eliminated one.
bool player_out(const GameSession& game) {
  const Participant* me = MatchMirror::seat(game, game.player_id);
  return me == nullptr || me->eliminated;
}

}  // namespace

// Rebuilds the duel of the given pair and puts it on screen with its three watch buttons. A bad
// index or a missing seat ends the call before a battle is made.
void OnlineScreen::_duel(int index) {
  if (!session || index < 0 || index >= static_cast<int>(session->current_pairs.size())) return;
  _watch = index;
  const PairEntry& pair = session->current_pairs[static_cast<std::size_t>(index)];
  const Participant* a = MatchMirror::seat(*session, pair.a);
  const Participant* b = MatchMirror::seat(*session, pair.b);
  if (a == nullptr || b == nullptr) return;
  auto engine = std::make_unique<BattleEngine>();
  engine->set_clock(session->clock());
  engine->silent = false;
  // The inputs must match the table's exactly, or the replay would show another fight. A pair
  // without a seed is computed with 0.
  engine->configure(*a, *b, session->active_schools, pair.seed.value_or(0), session->round);
  auto battle = std::make_unique<BattleScreen>(nullptr, screen_links);
  // The last known server time goes in, so a duel opened late is not played from its beginning.
  battle->setup_online(*session, std::move(engine), _last_time);
  _show(std::move(battle));

  auto watch_button = [this](std::string_view text, std::string_view name, std::string_view tip, double x) {
    auto made = UiKit::button(text, UiKit::GOLD, 60, 18);
    made->set_name(std::string(name));
    made->set_tooltip_text(std::string(tip));
    // The widths fit the positions below with gaps of 10: 1180 + 150 = 1330 before 1340, and 1340
    // + 64 = 1404 before 1414.
    made->set_custom_minimum_size(Vec2(text == "›" ? 64 : 150, 60));
    made->set_position(Vec2(x, WATCH_TOP));
    // Below the pickers, which use LAYER_BANNER - 5, so an open picker covers the buttons.
    made->set_z_index(LAYER_BANNER - 10);
    // The buttons start hidden; _sync_watch_buttons decides when each may be seen.
    made->hide();
    return add_child(std::move(made));
  };
  _choose_duel = watch_button("Дуэли", "ChooseDuel", "Выбрать дуэль по портретам", 1180);
  _choose_duel->pressed.connect(*this, [this] { _open_duels(); });
  _spectate = watch_button("›", "NextDuel", "Следующая дуэль", 1340);
  _spectate->pressed.connect(*this, [this] {
    if (_spectate == nullptr || !_spectate->is_visible()) return;
    // The pair is looked up at the press, as the live list may have changed since the button was
    // shown.
    const int next = _next_pair();
    if (next != -1) _duel(next);
  });
  _my_duel = watch_button(player_out(*session) ? "Мой итог" : "Мой бой", "OwnDuel", "", 1414);
  _my_duel->pressed.connect(*this, [this] { _view_own(); });
}

// Returns the index of the pair that holds this player, or -1 without a session or when no pair
// does.
int OnlineScreen::_own_pair() const {
  if (!session) return -1;
  for (std::size_t i = 0; i < session->current_pairs.size(); ++i) {
    if (session->current_pairs[i].holds(session->player_id)) return static_cast<int>(i);
  }
  return -1;
}

int OnlineScreen::_next_pair() const {
  if (!session) return -1;
  // Asking for the next pair also records that the watched one has ended
  // on screen; the record is the screen's own state, never a const object.
  auto* self = const_cast<OnlineScreen*>(this);
  if (auto* battle = dynamic_cast<BattleScreen*>(_screen); battle != nullptr && battle->_result_shown && _watch >= 0) {
    self->_ended_pairs[_watch] = true;
  }
  const int count = static_cast<int>(session->current_pairs.size());
  for (int offset = 1; offset < count; ++offset) {
    // Walks round the table from the watched pair: with 4 pairs and _watch 2 it tries 3, 0 and 1.
    // The second remainder keeps the index from going negative. With one pair or none the loop
    // does not run and the result is -1.
    const int index = ((_watch + offset) % count + count) % count;
    if (contains(_live_pairs, index) && _ended_pairs.count(index) == 0) return index;
  }
  return -1;
}

// Offers the live pairs not yet ended on screen. Unlike _next_pair it can include the watched
// pair, which the picker is told about separately.
void OnlineScreen::_open_duels() {
  if (_choose_duel == nullptr || !_choose_duel->is_visible() || _duel_popup != nullptr || !session) return;
  std::vector<int> available;
  for (int index = 0; index < static_cast<int>(session->current_pairs.size()); ++index) {
    if (contains(_live_pairs, index) && _ended_pairs.count(index) == 0) available.push_back(index);
  }
  if (available.empty()) return;
  auto picker = std::make_unique<DuelPicker>();
  picker->set_z_index(LAYER_BANNER - 5);
  picker->closed.connect(*this, [this] { _close_duels(); });
  picker->selected.connect(*this, [this](int index) { _select_duel(index); });
  picker->pairs(*session, available, _watch);
  _duel_popup = add_child(std::move(picker));
}

// Closes either the picker or the own-result card, as both are kept in _duel_popup. Hiding comes
// first because queue_free removes the node later.
void OnlineScreen::_close_duels() {
  if (_duel_popup == nullptr) return;
  _duel_popup->hide();
  _duel_popup->queue_free();
  _duel_popup = nullptr;
}

void OnlineScreen::_select_duel(int index) {
  if (_phase != "battle" || _duel_popup == nullptr) return;
  // The picker may have been open for a while, so the choice is checked again against the current
  // lists.
  if (!contains(_live_pairs, index) || _ended_pairs.count(index) != 0) return;
  auto* battle = dynamic_cast<BattleScreen*>(_screen);
  if (battle == nullptr || frozen(*battle)) return;
  // The player's own duel cannot be left before its result has been shown.
  if (_watch == _own_pair() && !battle->_result_shown) return;
  _duel(index);
}

void OnlineScreen::_view_own() {
  if (_my_duel == nullptr || !_my_duel->is_visible() || _duel_popup != nullptr || !session) return;
  // A player still in the match returns to the own duel, while one who is out gets a result card
  // instead.
  if (!player_out(*session)) {
    const int own = _own_pair();
    if (own < 0 || own == _watch) return;
    // An own duel that is live and not yet ended on screen is not reopened from here.
    if (contains(_live_pairs, own) && _ended_pairs.count(own) == 0) return;
    _duel(own);
    return;
  }
  auto card = std::make_unique<DuelPicker>();
  card->set_z_index(LAYER_BANNER - 5);
  card->closed.connect(*this, [this] { _close_duels(); });
  card->leave.connect(*this, [this] { _leave_confirmed(); });
  card->own_result(*session);
  _duel_popup = add_child(std::move(card));
}

// Brings the three buttons and an open picker into line with the current lists. The end of the
// watched duel must be recorded first, since the conditions below read _ended_pairs.
void OnlineScreen::_sync_watch_buttons() {
  if (_spectate == nullptr || _choose_duel == nullptr || _my_duel == nullptr || !session) return;
  auto* battle = dynamic_cast<BattleScreen*>(_screen);
  if (battle == nullptr) return;
  // A replay stopped by a lost link stays frozen until a clock rebuilds it.
  if (!battle->is_processing()) battle->set_meta(REPLAY_FROZEN, true);
  if (battle->_result_shown && _watch >= 0) _ended_pairs[_watch] = true;
  const int own = _own_pair();
  // Leaving is allowed when the duel is someone else's or the own one has ended, the replay is
  // running and no notice is up.
  const bool free_view =
      (_watch != own || _ended_pairs.count(_watch) != 0) && !frozen(*battle) && _notice == nullptr;
  const bool another = free_view && _next_pair() != -1;
  _spectate->set_visible(another);
  _choose_duel->set_visible(another);
  // The way back appears when the player has a duel, is watching another, and the own one is no
  // longer live or has ended.
  const bool own_done = own >= 0 && own != _watch && (!contains(_live_pairs, own) || _ended_pairs.count(own) != 0);
  _my_duel->set_visible(free_view && (player_out(*session) || own_done));
  if (auto* picker = dynamic_cast<DuelPicker*>(_duel_popup)) picker->sync(_live_pairs, _ended_pairs);
}

}  // namespace velkor
