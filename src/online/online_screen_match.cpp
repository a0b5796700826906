// The online match driver: every snapshot refreshes the mirror session from
// the link's match state, and the offline screen that fits the phase is put
// in front of it or refreshed; clocks set the countdowns of the screen in
// front; the screens' commands go out as table actions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "net/constellation.h"
#include "online/league_badges.h"
#include "online/match_mirror.h"
#include "online/online_screen.h"
#include "online/team_match_views.h"
#include "online/training_link.h"
#include "run/command_result.h"
#include "run/game_session.h"
#include "screens/battle_screen.h"
#include "screens/duel_arena.h"
#include "screens/hero_select_screen.h"
#include "screens/round_card.h"
#include "screens/round_results_screen.h"
#include "screens/run_end_screen.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::Label;
using engine::Vec2;

namespace {

// The age in milliseconds, by `_now()`, up to which a verdict kept from an earlier snapshot may
// still be shown over the battle or the results.
constexpr int64_t LATE_RECEIPT_MS = 750;
// Marks a replay that was stopped by a pause or a lost link, since resuming
// the link restarts its processing before the next clock rebuilds it.
constexpr std::string_view REPLAY_FROZEN = "replay_frozen";
// The link between `_wait_for_duels`, which gives the label this name, and `_match` and `_clock`,
// which find the waiting page by it.
constexpr std::string_view WAIT_COUNTDOWN = "WaitCountdown";
constexpr std::array<std::string_view, 3> TEAM_STAGES = {"Четвертьфинал", "Полуфинал", "Финал"};

std::string with_number(std::string_view pattern, long long value) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, std::string(pattern).c_str(), value);
  return buffer;
}

// Tolerates malformed input: anything but an array gives an empty list, and entries that are not
// integers are dropped, so [0, "x", 2] becomes {0, 2}.
std::vector<int> indices(const Value& list) {
  std::vector<int> out;
  if (!list.is_array()) return out;
  for (const Value& item : list) {
    if (item.is_number_integer()) out.push_back(item.get<int>());
  }
  return out;
}

// The parts of a shop answer the shop's feedback reads.
CommandResult command_result(const Value& reply) {
  // Members missing from the reply keep the defaults of `CommandResult`, so an absent cost stays
  // distinct from one that was sent.
  CommandResult result;
  result.ok = get_bool(reply, "ok", false);
  if (has_member(reply, "message")) result.message = get_string(reply, "message", "");
  if (has_member(reply, "skill_id")) result.skill_id = get_string(reply, "skill_id", "");
  if (has_member(reply, "cost")) result.cost = get_int(reply, "cost", 0);
  if (has_member(reply, "star")) result.star = get_int(reply, "star", 0);
  if (has_member(reply, "branch")) result.branch = get_int(reply, "branch", 0);
  if (has_member(reply, "temper")) result.temper = get_int(reply, "temper", 0);
  if (has_member(reply, "level")) result.level = get_int(reply, "level", 0);
  return result;
}

std::string hero_name(std::string_view id) {
  // An id the catalog does not know is shown as it is, without a lookup.
  return GameDatabase::has_hero(id) ? GameDatabase::hero(id).name : std::string(id);
}

// Code points, not bytes: the captions are Russian.
std::size_t letters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "Сезон" takes 10 bytes
    // and yields 5.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A badge laid over the screen in front: it keeps its text as written and
// lets clicks through.
std::unique_ptr<engine::PanelContainer> badge(std::string_view name, std::string_view text, engine::Color accent,
                                              Vec2 at) {
  auto made = UiKit::panel(UiKit::INK.with_alpha(0.86f), accent, 10);
  made->set_name(std::string(name));
  made->set_position(at);
  made->set_mouse_filter(Control::MouseFilter::ignore);
  auto line = UiKit::label(text, 20, accent, engine::HAlign::center);
  line->set_mouse_filter(Control::MouseFilter::ignore);
  made->add_child(std::move(line));
  return made;
}

bool seat_out_by_loss(const Value& state) { return get_bool(state, "technical_out", false); }

// Compares by class name because the team views are created behind `TeamMatchViews` and their
// types are not named here. No screen at all counts as not in front.
bool in_front(const Control* screen, std::string_view kind) {
  return screen != nullptr && screen->class_name() == kind;
}

// The online screen's side of the team views.
TeamMatchViews::Hooks team_hooks(OnlineScreen& online) {
  // The hooks hold a reference to the online screen, so a view that uses them must not outlive it.
  TeamMatchViews::Hooks hooks;
  hooks.command = [&online](const std::string& verb, const Value& value) { online._send(verb, value); };
  hooks.back = [&online] { online._leave(); };
  hooks.again = [&online] { online._menu(); };
  hooks.regroup = [&online](const std::string& id) { online._regroup(id); };
  // The practice table leaves a round's results, by the phase's time left
  // in one step, when told to continue.
  auto once = std::make_shared<bool>(false);
  // The flag is shared, so copies of the hook still allow one "continue" between them, while a new
  // set of hooks starts afresh. It is raised before `_send`, which in practice handles the answer
  // before it returns and could come back here. A press outside the results phase does not use it
  // up.
  hooks.proceed = [&online, once] {
    if (*once || !online._practice || online._phase != "results") return;
    *once = true;
    online._send("continue", Value(0));
  };
  return hooks;
}

// The state a practice team battle starts from, for the results' replay.
std::unique_ptr<GameSession> battle_start(const GameSession& game) {
  // A separate object is needed because `_match` refreshes `session` in place; by the time the
  // results appear it describes the state after the battle.
  auto start = std::make_unique<GameSession>();
  start->round = game.round;
  start->player_id = game.player_id;
  start->active_schools = game.active_schools;
  start->blocked_schools = game.blocked_schools;
  start->participants = game.participants;
  start->current_pairs = game.current_pairs;
  return start;
}

}  // namespace

// Compares the snapshot with the remembered table, turn and phase, refreshes the mirror, and then
// builds a screen or updates the one in front. The comparisons must come before the members are
// overwritten, and the mirror must be current before a screen is set up from it.
void OnlineScreen::_match(const Value& msg) {
  // 1. The link's card verdict belongs to this table or to none.
  Value verdict = client.take_card_reply();
  const std::string id = get_string(msg, "id", "");
  // A verdict that is not an object or names another table becomes an empty object, so the later
  // steps can test `empty()` alone.
  if (!verdict.is_object() || (!verdict.empty() && get_string(verdict, "table_id", "") != id)) verdict = make_dict();
  const int turn = static_cast<int>(get_int(msg, "turn", -1));
  const std::string phase = get_string(msg, "phase", "");
  // 2.
  const bool keep_pair = _phase == "battle" && id == _match_id && turn == _turn && dynamic_cast<BattleScreen*>(_screen);
  // 3.
  _teams = get_bool(msg, "teams", false);
  _live_pairs = indices(msg.contains("live_pairs") ? msg["live_pairs"] : make_array());
  // The modes exclude each other; a team snapshot switches off a cup flag left over from the
  // lobby.
  if (_teams) _cup = false;
  // 4.
  if (id != _match_id || !session) {
    // Receipts and the practice start belong to one table and are dropped with it. Setting `_turn`
    // to -1 makes turn 3 of the new table count as a change even if the old one also stood at turn
    // 3.
    _recent_reply = make_dict();
    _last_shop_receipt.clear();
    session = std::make_unique<GameSession>();
    _training_start.reset();
    _match_id = id;
    _turn = -1;
  }
  // 5.
  const bool turn_changed = turn != _turn;
  // Drives the rebuilding of most screens below. A notice counts as a change too, so the proper
  // screen returns after one even though turn and phase are the same.
  const bool changed = turn_changed || phase != _phase || _notice != nullptr;
  _turn = turn;
  _phase = phase;
  // 6. The link's state is the one source of the mirror; `msg` is that state
  // whenever the link holds this very snapshot.
  const bool held = get_string(client.match_state, "id", "") == id && get_int(client.match_state, "turn", -2) == turn;
  // The two defaults, -1 for the message and -2 for the link's state, differ on purpose of the
  // test above: when both lack a turn they do not pass for the same snapshot.
  MatchMirror::refresh(*session, held ? client.match_state : msg);
  friendly_test = session->friendly && !_teams && !_cup;
  // 7.
  if (phase == "results" && !_teams) {
    const std::string card = get_string(msg, "last_card_id", "");
    if (!card.empty()) RoundCard::remember(*session, card);
  }
  // 8.
  if (phase == "shop" && turn_changed) _recent_reply = make_dict();
  // 9.
  auto* shop = dynamic_cast<ShopScreen*>(_screen);
  // During a shop phase a verdict from another turn is ignored: at turn 5, one with `shop_turn` 4
  // goes no further. Outside the shop it is kept whatever its turn, since it may answer a purchase
  // made just before closing.
  if (!verdict.empty() && !(phase == "shop" && get_int(verdict, "shop_turn", -1) != turn)) {
    _recent_reply = verdict;
    _reply_time = _now();
    if (get_bool(verdict, "ok", false) && get_int(verdict, "shop_turn", -1) == turn) {
      const std::string skill = get_string(verdict, "skill_id", "");
      if (!skill.empty()) RoundCard::remember(*session, skill);
      // If anything changed, the shop in front is about to be replaced, so the card is confirmed
      // just on a shop that stays.
      if (shop != nullptr && !changed) {
        shop->confirmed_card(command_result(verdict), static_cast<int>(get_int(verdict, "slot", -1)));
      }
    }
  }
  // 10. A seat out by technical loss only waits and watches.
  if (seat_out_by_loss(msg) && (phase == "hero" || phase == "shop")) {
    // The page is built on a change or when its countdown cannot be found; otherwise the clock
    // update below is enough.
    if (changed || find_child(WAIT_COUNTDOWN) == nullptr) _wait_for_duels(true);
    _clock(msg, true);
    return;
  }
  // 11.
  if (phase == "finished") {
    if (_teams) {
      _team_report(msg);
      _rating_button(msg);
      return;
    }
    if (changed) {
      const Value& record = get_dict(msg, "record");
      // Written into the player's own seat before `setup`, because the end screen is built from
      // the session and not from the record.
      if (has_member(record, "place_reason")) {
        for (TournamentSeat& seat : session->participants) {
          if (seat.id == session->player_id) seat.extra["place_reason"] = record["place_reason"];
        }
      }
      auto end = std::make_unique<RunEndScreen>(screen_links);
      end->setup(*session);
      end->menu_requested.connect(*this, [this] { _leave(); });
      end->new_run_requested.connect(*this, [this] { _menu(); });
      _show(std::move(end));
      if (session->friendly) {
        add_child(badge("FriendlyBadge", "Дружеская  ·  Без рейтинга", UiKit::BLUE, Vec2(1560, 28)));
      } else {
        _rating_button(msg);
        // Tables with `filled` set are left to `_rating_button`, which picks their badge.
        // Elsewhere a technical loss takes precedence over points, and points appear for a cup
        // match or a win; a cup record without a win therefore shows its points but not the
        // champion's mark.
        if (!session->filled && !record.empty()) {
          std::string text;
          if (get_bool(record, "technical", false)) {
            text = "Техническое поражение";
          } else if (get_bool(record, "cup", get_bool(msg, "cup", false)) || get_bool(record, "won", false)) {
            text = with_number("Кубок   ·   %d очк.", get_int(record, "points", 0));
            if (get_bool(record, "won", false)) text += "   ·   Чемпион";
          }
          if (!text.empty()) {
            add_child(badge("CupBadge", text, UiKit::GOLD, Vec2(1500, 28)));
          }
        }
      }
    }
    _clock(msg, true);
    return;
  }
  TeamMatchViews* views = _teams ? TeamMatchViews::shared() : nullptr;
  if (phase == "hero" && views != nullptr && has_member(msg, "draft")) {
    // Unlike the screens below, the draft view is kept across snapshots and brought up to date by
    // `sync`; it is rebuilt when another screen or a notice stands in its place.
    if (!in_front(_screen, "TeamDraftView") || _notice != nullptr) _show(views->draft(*session, team_hooks(*this)));
    if (_screen != nullptr) views->sync(*_screen, msg);
  } else if (phase == "hero" && changed) {
    auto pick = std::make_unique<HeroSelectScreen>(hero_figures);
    // Carries over the hero already recorded for the seat, so rebuilding the screen does not lose
    // the choice. It is set before `setup`.
    if (const Participant* me = MatchMirror::seat(*session, session->player_id); me != nullptr && !me->hero_id.empty()) {
      pick->selected_hero_id = me->hero_id;
    }
    pick->setup(*session);
    pick->hero_confirmed.connect(*this, [this](const std::string& hero) { _hero_confirmed(hero); });
    pick->back_requested.connect(*this, [this] { _leave(); });
    // Runs the clock on the link's latest state, so the confirm button follows a newly selected
    // hero without waiting for the next message.
    pick->selection_changed.connect(*this, [this] { _clock(client.match_state, false); });
    _show(std::move(pick));
  } else if (phase == "shop" && changed) {
    const Participant* me = MatchMirror::seat(*session, session->player_id);
    // An eliminated player has no shop to visit and gets the waiting page, whose countdown runs to
    // the next battle.
    if (me != nullptr && me->eliminated) {
      _wait_for_duels(false);
    } else {
      auto made = std::make_unique<ShopScreen>();
      made->online_action = [this](const std::string& verb, const Value& value) { _send(verb, value); };
      made->setup(*session);
      made->menu_requested.connect(*this, [this] { _leave(); });
      _show(std::move(made));
    }
  } else if (phase == "battle" && changed && _teams) {
    _ended_pairs.clear();
    _last_time = get_real(msg, "elapsed", 0.0);
    // Saved now because the following snapshots overwrite the mirror; `_team_report` uses it if
    // the round still matches.
    if (_practice) _training_start = battle_start(*session);
    if (views != nullptr) _show(views->battle(*session, msg));
  } else if (phase == "results" && changed && _teams) {
    _team_report(msg);
  } else if (phase == "battle" && changed) {
    _ended_pairs.clear();
    _last_time = get_real(msg, "elapsed", 0.0);
    auto live = [this](int pair) { return std::find(_live_pairs.begin(), _live_pairs.end(), pair) != _live_pairs.end(); };
    // Starts from the player's own pair. If it has ended or there is none, the first live pair is
    // taken; if none is live, the own pair stays, or pair 0 stands in for a missing one. With own
    // pair 0 and live pairs {1, 3} the choice is 1; with own pair 2 and no live pairs it remains
    // 2.
    int shown = _own_pair();
    // `keep_pair` means the same battle and turn were already on screen, so a rebuild at this
    // point comes from a notice. The pair being watched is then kept while it is still live.
    if (keep_pair && live(_watch)) shown = _watch;
    if (shown < 0 || (!live(shown) && !_live_pairs.empty())) shown = _live_pairs.empty() ? 0 : _live_pairs.front();
    _duel(shown);
  } else if (phase == "results" && changed) {
    auto results = std::make_unique<RoundResultsScreen>(nullptr, screen_links);
    results->setup(*session);
    _show(std::move(results));
  }
  // 12.
  _clock(msg, true);
  // 13. The shop's answer and its queue of quick buys.
  shop = dynamic_cast<ShopScreen*>(_screen);
  if (phase == "shop" && shop != nullptr) {
    // An answer can arrive through the link and inside the snapshot. Both go through the same
    // loop, and the receipt test below stops a repeated one from being announced twice.
    std::vector<Value> verdicts;
    if (!verdict.empty()) verdicts.push_back(verdict);
    if (const Value& answer = get_dict(msg, "answer"); !answer.empty()) verdicts.push_back(answer);
    for (const Value& reply : verdicts) {
      // An interim reply is shown but its receipt is not recorded, so the final answer with the
      // same receipt still gets through.
      if (get_bool(reply, "checking", false)) {
        RoundCard::notice(*shop, reply, 960, 128);
        continue;
      }
      const std::string receipt = get_string(reply, "receipt", "");
      // Also covers later snapshots that repeat the answer. Replies without a receipt cannot be
      // recognised as repeats and are handled as they come.
      if (!receipt.empty() && receipt == _last_shop_receipt) continue;
      _last_shop_receipt = receipt;
      if (Node* checking = shop->find_child("CheckingReceipt")) checking->queue_free();
      const bool ok = get_bool(reply, "ok", false);
      if (!get_string(reply, "message", "").empty()) {
        // The shop's own wording is preferred; the message from the reply is used when the shop
        // has none.
        std::string text = shop->card_notice(command_result(reply));
        if (text.empty()) text = get_string(reply, "message", "");
        shop->_show_toast(text, ok);
      }
      if (ok) AudioFX::play_ui_click();
    }
    shop->purchase_reply(msg, verdict);
  }
  // 14.
  if (changed && seat_out_by_loss(msg) && phase == "battle") {
    add_child(badge("WatchingBadge", "Время на возврат истекло  ·  Наблюдение", UiKit::RED, Vec2(700, 96)));
  }
  // 15. A purchase answered after the shop closed, shown once near the player.
  if (!_recent_reply.empty() && (phase == "battle" || phase == "results") && _screen != nullptr) {
    // A verdict that came with this snapshot is shown at once. An older one must be under the
    // limit: stored at 10000 ms, it still appears at 10600 but not at 10750.
    if (_recent_reply == verdict || _now() - _reply_time < LATE_RECEIPT_MS) {
      // The default place is on the left. The results move the notice to the upper right, a team
      // battle puts it at the player's card, and a duel in which the player is `b` uses the right
      // side.
      double x = 251;
      double y = 824;
      std::optional<double> own_card;
      if (TeamMatchViews* team = TeamMatchViews::shared(); team != nullptr && in_front(_screen, "TeamBattle")) {
        own_card = team->card_centre(*_screen, session->player_id);
      }
      if (phase == "results") {
        x = 1610;
        y = 35;
      } else if (own_card) {
        x = *own_card;
        y = 805;
      } else if (dynamic_cast<BattleScreen*>(_screen) != nullptr && _watch >= 0 &&
                 _watch < static_cast<int>(session->current_pairs.size()) &&
                 session->current_pairs[static_cast<std::size_t>(_watch)].b == session->player_id) {
        x = 1669;  // the player fights on the arena's right
      }
      RoundCard::notice(*_screen, _recent_reply, x, y);
    }
    // Cleared even when it was too old to show, so a later snapshot cannot bring it back.
    _recent_reply = make_dict();
  }
}

// ---- clocks

int OnlineScreen::_shop_ticks(int64_t ms) {
  // Above one second the value moves in whole seconds, below it in tenths, both rounded up: 2300
  // ms gives 30, 1000 gives 10, 250 gives 3 and 1 gives 1. Zero therefore means the time is up,
  // and `_tick_shop` has one change a second until the last second.
  if (ms > 1000) return static_cast<int>((ms + 999) / 1000 * 10);
  if (ms <= 0) return 0;
  return static_cast<int>((ms + 99) / 100);
}

// Finds out which screen is in front and updates that one, then returns. `_match` passes `refresh`
// as true because it has just refreshed the mirror; a caller that passes false has it refreshed
// here from the link's state.
void OnlineScreen::_clock(const Value& msg, bool refresh) {
  if (msg.contains("live_pairs")) _live_pairs = indices(msg["live_pairs"]);
  const double left = get_real(msg, "left", 0.0);
  // Rounded up, so 0.2 s left still reads 1, and a negative remainder reads 0.
  const int seconds = std::max(0, static_cast<int>(std::ceil(left)));
  // A message without an elapsed time keeps the last known one.
  _last_time = get_real(msg, "elapsed", _last_time);
  // A clock merged into the link's state refreshes the mirror from it.
  if (!refresh && session && get_string(client.match_state, "id", "") == _match_id) {
    MatchMirror::refresh(*session, client.match_state);
  }
  const bool paused = get_bool(msg, "paused", false);
  const bool ready = get_bool(msg, "ready", false);
  TeamMatchViews* views = TeamMatchViews::shared();
  if (views != nullptr && in_front(_screen, "TeamDraftView")) {
    const Value& draft = get_dict(client.match_state, "draft");
    const std::string chime = _match_id + "/" + std::to_string(_turn);
    // The key joins table and turn, so the sound plays once per turn even though the clock runs
    // many times. A paused table does not store the key, and the sound follows once play resumes.
    if (!paused && session && get_int(draft, "current", -1) == session->player_id && _draft_chime != chime) {
      _draft_chime = chime;
      AudioFX::play_accent("combo_switch");
    }
    views->sync_clock(*_screen, msg, client.inflight);
    return;
  }
  if (views != nullptr && (in_front(_screen, "TeamBattle") || in_front(_screen, "TeamResults"))) {
    views->sync_clock(*_screen, msg, client.inflight);
    return;
  }
  if (auto* pick = dynamic_cast<HeroSelectScreen*>(_screen)) {
    if (pick->_confirm == nullptr || !session) return;
    const Value* row = MatchMirror::row(client.match_state, session->player_id);
    const std::string seat_hero = row != nullptr ? get_string(*row, "hero_id", "") : std::string();
    // The server must report ready and hold the same hero that is selected here. Picking another
    // hero after confirming makes this false, which frees the button for a new choice unless a
    // command is in flight.
    const bool confirmed = ready && !seat_hero.empty() && seat_hero == pick->selected_hero_id;
    pick->_confirm->set_disabled(confirmed || client.inflight);
    std::string prompt;
    if (confirmed) {
      prompt = "Выбран герой " + hero_name(seat_hero);
    } else if (!_teams) {
      prompt = "В бой   ·   " + hero_name(pick->selected_hero_id);
    } else if (has_member(client.match_state, "team_stage")) {
      // The stage indexes a table of three names, so it is limited to 0 to 2; a value of 5 shows
      // the last name.
      const int64_t stage = std::clamp<int64_t>(get_int(client.match_state, "team_stage", 0), 0, 2);
      prompt = std::string(TEAM_STAGES[static_cast<std::size_t>(stage)]) + "   ·   Играть";
    } else {
      prompt = "Играть   ·   3 × 3";
    }
    pick->_confirm->set_text(prompt + "   ·   " + std::to_string(seconds) + " с");
    pick->refresh_style_hint();
    return;
  }
  if (auto* shop = dynamic_cast<ShopScreen*>(_screen)) {
    const int64_t left_ms = static_cast<int64_t>(std::ceil(left * 1000.0));
    // A local deadline lets `_tick_shop` count down between messages. The value -1 stops it during
    // a pause and in practice, where the time left comes from the snapshots alone.
    _shop_until = _practice || paused ? -1 : _now() + left_ms;
    _shop_deciseconds = _shop_ticks(left_ms);
    const bool pending = client.inflight || client.waiting_for_purchase();
    shop->update_online(seconds, ready, refresh, pending, _shop_deciseconds);
    if (refresh) shop->mark_purchase(client.pending_card());
    return;
  }
  if (auto* battle = dynamic_cast<BattleScreen*>(_screen)) {
    if (paused) {
      _pause_match(true);
      // The mark stays on this battle screen, so the first clock after the pause rebuilds the duel
      // even if the screen is processing again by then.
      battle->set_meta(REPLAY_FROZEN, true);
    } else if (!battle->is_processing() || battle->has_meta(REPLAY_FROZEN)) {
      _duel(_watch);  // the server's duel went on without this screen
    }
    return;
  }
  if (auto* results = dynamic_cast<RoundResultsScreen*>(_screen)) {
    // The countdown label is optional, while the screen's own clock is updated either way.
    if (results->online_countdown != nullptr) {
      results->online_countdown->set_text(with_number("Далее   ·   %d с", seconds));
    }
    results->sync_clock(seconds);
    return;
  }
  if (auto* line = find_child_as<Label>(WAIT_COUNTDOWN)) {
    // The text changes in the phases named below; in others the label keeps what it last showed.
    const std::string phase = get_string(client.match_state, "phase", _phase);
    if (seat_out_by_loss(client.match_state) && (phase == "hero" || phase == "shop")) {
      line->set_text(std::string(phase == "hero" ? "Выбор героя" : "До начала боя") +
                     with_number("    ·    %d с", seconds));
    } else if (phase == "shop") {
      line->set_text(with_number("ДО НАЧАЛА БОЯ    ·    %d С", seconds));
    }
  }
}

// Moves the shop's countdown between server messages, from the deadline `_clock` left behind. It
// does nothing without a deadline, outside the shop phase or under a notice.
void OnlineScreen::_tick_shop(int64_t now) {
  if (_shop_until < 0 || _phase != "shop" || _notice != nullptr) return;
  auto* shop = dynamic_cast<ShopScreen*>(_screen);
  if (shop == nullptr) return;
  const int ticks = _shop_ticks(_shop_until - now);
  // Most calls end here, since the shown value changes just once a second before the final second.
  if (ticks == _shop_deciseconds) return;
  _shop_deciseconds = ticks;
  const bool pending = client.inflight || client.waiting_for_purchase();
  // Whole seconds are rounded up from tenths, so 7 gives 1 and 20 gives 2. No new word from the
  // server has come, so the shop's own ready state is passed back to it.
  shop->update_online((ticks + 9) / 10, shop->_ready_lock, false, pending, ticks);
}

// ---- commands

void OnlineScreen::_send(std::string_view verb, const Value& value) {
  // Practice answers on the spot: the reply becomes the link's state and goes through `_receive`,
  // so the screen may already have been replaced when this returns. Over the network the command
  // is sent and the answer comes with a later snapshot.
  if (_practice) {
    if (!_training) return;
    const Value answer = _training->submit(verb, value);
    // An empty answer leaves the state and the screen as they were.
    if (!answer.is_object() || answer.empty()) return;
    client.match_state = answer;
    client.match_state["type"] = "match";
    const Value shown = client.match_state;
    _receive(shown);
    return;
  }
  const bool sent = client.action(verb, value);
  if (TeamMatchViews* views = TeamMatchViews::shared(); views != nullptr && in_front(_screen, "TeamDraftView")) {
    // Shows the command as in flight at once, without waiting for the next clock.
    views->sync_clock(*_screen, client.match_state, client.inflight);
  }
  auto* shop = dynamic_cast<ShopScreen*>(_screen);
  if (shop == nullptr) return;
  if (sent && verb == "buy") shop->purchase_sent(static_cast<int>(as_int(value, -1)), client.match_state);
  if (client.inflight) shop->set_pending(true);
  // Silent when an earlier command is still in flight, because the shop already shows itself as
  // pending then. The message is for a command that was refused with nothing outstanding.
  if (!sent && !client.inflight) shop->_show_toast("Команду не удалось отправить", false);
  if (sent) shop->mark_purchase(client.pending_card());
}

void OnlineScreen::_hero_confirmed(std::string_view id) { _send("hero", Value(std::string(id))); }

// Applies a small update about one teammate to the open shop without a full snapshot. It is
// dropped unless table, turn and phase match what is shown, so a late message cannot alter another
// round.
void OnlineScreen::_support_update(const Value& msg) {
  if (!_teams || _phase != "shop" || !session) return;
  if (get_string(msg, "id", "") != _match_id || get_int(msg, "turn", -1) != _turn) return;
  auto* shop = dynamic_cast<ShopScreen*>(_screen);
  if (shop == nullptr) return;
  const Value* me = MatchMirror::row(client.match_state, session->player_id);
  // Points into the link's state itself. The values written below therefore survive the next
  // refresh of the mirror, which reads from that same state.
  Value* mate = MatchMirror::row(client.match_state, get_int(msg, "seat", -1));
  // Both rows must exist and name the same team, so an update for an opponent's seat is ignored.
  if (me == nullptr || mate == nullptr || !me->contains("team") || !mate->contains("team") ||
      (*me)["team"] != (*mate)["team"]) {
    return;
  }
  (*mate)["support_request"] = get_bool(msg, "support_request", false);
  (*mate)["support_intent"] = get_int(msg, "support_intent", 0);
  (*mate)["opening_school"] = get_string(msg, "opening_school", "");
  (*mate)["opening_direct"] = msg.contains("opening_direct") && msg["opening_direct"] == true;
  (*mate)["disconnected"] = get_bool(msg, "disconnected", false);
  // The mirror is refreshed before the shop redraws, since the shop was set up on this session.
  MatchMirror::refresh(*session, client.match_state);
  shop->_refresh_portraits();
  shop->_sync_fork();
}

// ---- after a team match

void OnlineScreen::_refresh_reunion(const Value& offer) {
  if (_phase != "finished" || !_teams || !in_front(_screen, "TeamResults")) return;
  if (TeamMatchViews* views = TeamMatchViews::shared()) views->refresh_reunion(*_screen, offer);
}

// Accepts the offer to play again with the same group. Practice has no server to ask and is turned
// away together with an empty id.
void OnlineScreen::_regroup(std::string_view id) {
  if (_phase != "finished" || !_teams || _practice || id.empty()) return;
  Value request = make_dict();
  request["type"] = "regroup";
  request["id"] = std::string(id);
  request["yes"] = true;
  // On failure the report stays in front, its offer is emptied and the player is told. On success
  // `_menu` sets another phase, so a second press stops at the test above.
  if (!client.send(request)) {
    _refresh_reunion(make_dict());
    _banner("Нет связи. Собрать группу не удалось.");
    return;
  }
  _menu();
}

// The replay state is passed along when it was saved for the very round being reported; otherwise
// the results get a null start. Online matches take that second path.
void OnlineScreen::_team_report(const Value& msg) {
  TeamMatchViews* views = TeamMatchViews::shared();
  if (views == nullptr || !session) return;
  const GameSession* start =
      _practice && _training_start && _training_start->round == session->round ? _training_start.get() : nullptr;
  _show(views->results(*session, msg, start, team_hooks(*this)));
}

// ---- the waiting page

void OnlineScreen::_wait_for_duels(bool expired) {
  // This page is put together directly and not through `_show`, so the previous one has to be
  // cleared here.
  _clear();
  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("results", UiKit::BLUE);
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(backdrop));
  engine::BoxContainer* box = _panel(560, 380, 800, 300, expired ? UiKit::RED : UiKit::GOLD);
  std::string title;
  // A missed return deadline comes first. An eliminated team player gets the technical loss title,
  // a solo player the place reached.
  if (expired) {
    title = "Время на возврат истекло";
  } else if (_teams) {
    title = "Техническое поражение";
  } else {
    title = with_number("Ваше место   ·   %d", session ? session->player_placement() : 0);
  }
  Label* heading = box->add_child(UiKit::display(title, 40, UiKit::GOLD_2, engine::HAlign::center));
  heading->set_name("WaitTitle");
  const std::string line = expired ? std::string("Покупки недоступны. Вы можете наблюдать за боем и увидеть итог.")
                                   : with_number("За столом осталось %d игроков. Вы можете наблюдать за боем.",
                                                 session ? session->alive_count() : 0);
  Label* note = box->add_child(UiKit::label(line, 22, UiKit::MUTED, engine::HAlign::center, true));
  note->set_name("WaitLine");
  Label* countdown = box->add_child(UiKit::label("", 24, UiKit::GOLD, engine::HAlign::center));
  // The label starts empty; `_match` runs the clock right after building the page, and `_clock`
  // finds the label by this name to fill it.
  countdown->set_name(std::string(WAIT_COUNTDOWN));
  Button* menu = box->add_child(UiKit::button("В меню", UiKit::GOLD, 56, 20));
  menu->set_name("WaitMenu");
  menu->set_custom_minimum_size(Vec2(240, 56));
  menu->set_h_size_flags(engine::SizeFlags::shrink_center);
  menu->pressed.connect(*this, [this] { _leave(); });
}

// ---- final page badges

void OnlineScreen::_rating_button(const Value& msg) {
  if (!session) return;
  const Value& record = get_dict(msg, "record");
  bool technical = get_bool(record, "technical", false);
  // On a table with `filled` set, the verdict on a technical loss is read from the player's own
  // row and replaces the one in the record.
  if (session->filled) {
    const Value* own = MatchMirror::row(msg, session->player_id);
    technical = own != nullptr && get_bool(*own, "technical", false);
  }
  LeagueBadges* badges = LeagueBadges::shared();
  // Practice does not ask for a milestone. An empty goal leads to the other branches below.
  const Value goal = badges != nullptr && !_practice ? badges->milestone(msg, technical) : make_dict();
  const bool with_goal = goal.is_object() && !goal.empty();
  if (with_goal) {
    if (auto badge = badges->reward_badge(msg, goal, [this](const Value& target) { _open_reward(target); })) {
      badge->set_position(Vec2(1500, 196));
      add_child(std::move(badge));
    }
    // Tables with `filled` set end with their badge on either path and get no season button.
    // Others go on to it, with or without a goal.
    if (session->filled) return;
  } else if (session->filled) {
    if (badges != nullptr) {
      if (auto badge = badges->mixed(msg, technical, [this] { _open_stats("constellation"); })) {
        badge->set_position(Vec2(1500, 196));
        add_child(std::move(badge));
      }
    }
    return;
  } else {
    const Value& reward = get_dict(msg, "reward");
    if (!reward.empty() || technical) {
      const std::string text =
          technical ? std::string("Техническое поражение   ·   Без опыта") : Constellation::caption(reward);
      // Longer captions get the smaller font to fit the width of 600. The technical loss text has
      // exactly 37 letters and spaces, so it still takes size 20.
      auto caption = UiKit::label(text, letters(text) > 37 ? 18 : 20, UiKit::GOLD_2, engine::HAlign::center);
      caption->set_name("EarnedExperience");
      caption->set_mouse_filter(MouseFilter::ignore);
      caption->set_position(Vec2(660, 980));
      caption->set_size(Vec2(600, 40));
      add_child(std::move(caption));
    }
  }
  const Value& season = get_dict(msg, "season");
  // Without season data, or in practice, there is no standing to show and no button is added.
  if (season.empty() || _practice) return;
  // The rank for this kind of match is preferred, and the monthly one fills in when it is missing.
  // An absent rank reads as 0, which the tooltip words as having no place.
  Value line = get_dict(get_dict(season, "match_ranks"), _teams ? "team" : "solo");
  if (line.empty()) line = get_dict(season, "month");
  const std::string league = get_string(line, "league", "");
  const int64_t rank = get_int(line, "rank", 0);
  auto button = UiKit::button(league.empty() ? "Сезон" : league, UiKit::PURPLE, 56, 18);
  button->set_name("RatingButton");
  button->set_tooltip_text("Сезон и рейтинг   ·   " + league + "   ·   " +
                           (rank > 0 ? with_number("Место %d", rank) : std::string("Без места")));
  // With a goal the button sits lower, at 124, and its height of 56 takes it to 180, just clear of
  // the reward badge at 196.
  button->set_position(Vec2(1620, with_goal ? 124 : 96));
  button->pressed.connect(*this, [this] { _open_stats("month"); });
  if (badges != nullptr) badges->decorate(*button, msg, _teams, league);
  add_child(std::move(button));
}

}  // namespace velkor
