/*
 * Runs the skill forge and the sheets around it: forks, tempering, seals, the guide, first moves,
 * hero paths and awakening. Views report choices through signals, and the handlers check the locks
 * again before they act, because the state may have changed since the view opened. Most changes go
 * through _send or, when it returns false, straight to the session. _popup and _fork track the
 * open sheet, while _show_seals and _tempering decide which page the large-card view shows.
 */
#include <algorithm>
#include <memory>

#include "engine/label.h"
#include "kit/audio_fx.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/awakening_picker.h"
#include "shop/fork_panel.h"
#include "shop/large_cards.h"
#include "shop/ports/first_move_port.h"
#include "shop/ports/guide_port.h"
#include "shop/ports/path_dialog_port.h"
#include "shop/ports/round_card_port.h"
#include "shop/quick_hover.h"
#include "shop/seal_market.h"
#include "shop/rematch_marks.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {

namespace {

constexpr int64_t TEMPER_DEBOUNCE_MS = 300;
constexpr std::string_view READY_BLOCK = "Снимите готовность, чтобы изменить сборку.";

// The answer to a successful upgrade or temper: the round's card, the gold
// rim on the owned tile (no star flies), a redraw and the save.
void forged(ShopScreen& shop, const CommandResult& result) {
  // The result is not checked here, so callers must have returned already on a failure.
  if (const auto& round_card = ShopServices::get().round_card) {
    round_card->remember(*shop.session, result.skill_id.value_or(""));
  } else {
    ShopServices::missing("RoundCardPort");
  }
  shop.confirmed_card(result);
  shop._refresh_all();
  shop.shop_changed.emit();
  AudioFX::play_sfx("merge", -3.0);
}

}  // namespace

// ---- fork sheet

bool ShopScreen::_fork_open() const {
  // A live panel is not enough: its sheet may be waiting for deletion, or _popup may already hold
  // a different sheet. The ancestor test rules out the second case.
  ForkPanelPort* panel = _fork.get();
  Control* sheet = _popup.get();
  return panel != nullptr && sheet != nullptr && !sheet->is_queued_for_deletion() && sheet->is_ancestor_of(*panel);
}

void ShopScreen::_sync_fork() {
  if (!_fork_open()) return;
  ForkPanelPort& panel = *_fork.get();
  // The skill can leave the build while its sheet is open, and the sheet is then closed rather
  // than offering upgrades for a card the player no longer has.
  if (!GameSession::find_build_entry(session->get_player(), panel.skill_id)) {
    _popup->queue_free();
    return;
  }
  panel.sync(_ready_lock, _pending_server, _online() && _timer != nullptr ? _timer->text() : std::string());
}

void ShopScreen::_show_fork(const std::string& id) {
  if (!_built || _ready_lock || _pending_server || _overlay_open()) return;
  // The id must belong to the player's build, since _sync_fork would close a sheet for any other
  // card straight away.
  if (!GameSession::find_build_entry(session->get_player(), id)) return;
  _notes->reset();
  _reset_preview();
  AudioFX::play_ui_click();
  engine::BoxContainer* column = _sheet("Развилка", 1212);
  // The name is set after _sheet has put the new sheet in _popup.
  _popup->set_name("SkillFork");
  // Only a pinned plan is passed on; otherwise the panel gets an empty id.
  ForkPanel& panel = ForkPanel::open(*column, *session, id, _plan.pinned ? _plan.id : std::string());
  _fork = &panel;
  panel.improve.connect(*this, [this](std::string value) { _improve(value); });
  panel.reforge.connect(*this, [this](std::string value) { _improve(value, true); });
  panel.temper.connect(*this, [this](std::string value) { _temper(value); });
  _sync_fork();
}

// Serves both improving and reforging, which differ only in the command name and the session call.
// A refusal is shown inside the open panel rather than as a toast.
void ShopScreen::_improve(const std::string& value, bool reforge) {
  if (!_fork_open() || _ready_lock || _pending_server) return;
  if (_send(reforge ? "reforge" : "improve", Value(value))) {
    // Once the request is out, the panel is synced so that it shows the waiting state.
    _sync_fork();
    return;
  }
  const CommandResult result = reforge ? session->reforge_skill(value) : session->improve_skill(value);
  if (!result.ok) {
    _fork->reject(result.message.value_or(""));
    _sync_fork();
    return;
  }
  forged(*this, result);
}

bool ShopScreen::_can_temper() const {
  if (session == nullptr) return false;
  const auto& build = session->get_player().build;
  return std::any_of(build.begin(), build.end(), [](const BuildEntry& entry) {
    // An entry with no branch counts as 0, so a three-star skill whose path is still open cannot
    // be tempered.
    const int branch = static_cast<int>(entry.branch.value_or(0));
    return entry.star >= 3 && (branch == 1 || branch == 2);
  });
}

void ShopScreen::_temper(const std::string& value) {
  if (!_built || _ready_lock || _pending_server || session->needs_relic_draft()) return;
  const bool in_sheet = _fork_open();
  // Tempering is accepted from two places only: the open fork sheet, or the temper page of the
  // large-card view with nothing lying over it.
  if (!in_sheet && !(_simple->is_visible() && _show_seals && _tempering && !_overlay_open())) return;
  // The value begins with the skill id, followed by a colon: "fire_ember:x" gives "fire_ember".
  // With no colon the whole string is taken as the id.
  const std::string id = value.substr(0, value.find(':'));
  const TemperState state = session->temper_state(id);
  // The whole value must match the skill's present state, so a button drawn before the last temper
  // does nothing.
  if (!state.available || state.value != value) return;
  const int64_t now = _now_ms();
  if (now - _temper_time < TEMPER_DEBOUNCE_MS) return;
  // Stored only after all checks have passed, so a rejected click does not lengthen the delay.
  _temper_time = now;
  if (_send("temper", Value(value))) {
    _sync_fork();
    return;
  }
  const CommandResult result = session->temper_skill(value);
  if (!result.ok) {
    if (in_sheet) {
      _fork->reject(result.message.value_or(""));
      _sync_fork();
    } else {
      _show_toast(result.message.value_or(""), false);
    }
    return;
  }
  if (!in_sheet) {
    // Asked for after the temper, because card_notice compares the reply with the build. With the
    // fork sheet open it would return the plain message, and no toast is shown then.
    const std::string notice = card_notice(result);
    _show_toast(notice.empty() ? result.message.value_or("") : notice);
  }
  forged(*this, result);
}

// ---- forge pages of the large-card view

void ShopScreen::_switch_forge(bool to_temper) {
  if (!_built || _pending_server || _ready_lock || session->needs_relic_draft() || _overlay_open()) return;
  // Each page has its own condition: tempering needs a skill that qualifies, seals need their
  // round to have come. The temper page can therefore open before the seal round.
  if (to_temper ? !_can_temper() : session->round < session->seal_round()) return;
  _tempering = to_temper;
  _show_seals = true;
  session->set_named("shop_forge_tab", to_temper ? "temper" : "seals");
  _simple->refresh();
}

void ShopScreen::_toggle_seals() {
  if (!_built || _pending_server || _ready_lock || _overlay_open() || session->needs_relic_draft()) return;
  const bool page_shown = _simple->is_visible() && _show_seals;
  auto close_page = [this] {
    _show_seals = false;
    _tempering = false;
    session->set_named("shop_forge_tab", "shop");
    _simple->refresh();
  };
  // Before the seal round the button can only close a page, for instance the temper page, and
  // never open one.
  if (session->round < session->seal_round()) {
    if (page_shown) close_page();
    return;
  }
  _notes->reset();
  _reset_preview();
  AudioFX::play_ui_click();
  if (!_simple->is_visible()) {
    // Remembers that the player came from the full view, so the next press leads back there. The
    // page flags are set before _set_compact changes the view.
    _seal_from_full = true;
    _show_seals = true;
    _tempering = false;
    session->set_named("shop_forge_tab", "seals");
    _set_compact(true);
  } else if (page_shown && _seal_from_full) {
    _seal_from_full = false;
    _show_seals = false;
    _tempering = false;
    session->set_named("shop_forge_tab", "shop");
    _set_compact(false);
  } else if (page_shown) {
    close_page();
  } else {
    // Reached from the large-card view with no page showing; the seals page opens without leaving
    // that view.
    _switch_forge(false);
  }
}

void ShopScreen::_preview_eclipse(int64_t pid, int previous_round) {
  if (!_built || _pending_server || _ready_lock || _overlay_open() || session->needs_relic_draft()) return;
  // The mark may be older than the table: only a meeting that still holds opens the seal.
  const RematchHealing meeting = RematchMarks::encounter(*session);
  if (meeting.empty() || meeting.pid != pid || meeting.round != previous_round) return;
  // Too early for the seal, the click still explains what the meeting costs but opens nothing.
  if (session->round < session->seal_round()) {
    _show_toast(meeting.price, true);
    return;
  }
  // Set before the page opens, because _mount_seals passes this choice to the new market.
  _seal_choice = std::string(RematchMarks::SEAL);
  // With a page already showing, _toggle_seals would close it, so the page is switched instead.
  // The other branch leaves the resets to _toggle_seals.
  if (_simple->is_visible() && _show_seals) {
    _notes->reset();
    _reset_preview();
    _switch_forge(false);
  } else {
    _toggle_seals();
  }
}

void ShopScreen::_preview_skill(const std::string& id) {
  // On the temper page a skill that can be tempered is focused in the list. In all other cases its
  // fork sheet opens.
  if (auto* market = dynamic_cast<SealMarket*>(_seals.get()); market != nullptr && _show_seals && _tempering) {
    const auto& build = session->get_player().build;
    const bool listed = std::any_of(build.begin(), build.end(), [&](const BuildEntry& entry) {
      return entry.id == id && session->temper_state(id).available;
    });
    if (listed) {
      market->focus_card(id);
      return;
    }
  }
  _show_fork(id);
}

void ShopScreen::_review_path(const std::string& id) {
  _show_fork(id);
  // _show_fork may have refused, or the sheet may belong to another skill, so both are checked
  // before the panel is touched.
  if (!_fork_open() || _fork->skill_id != id) return;
  // _switch is called only while the comparison is off, so asking for a review twice does not turn
  // it off again.
  if (auto* panel = dynamic_cast<ForkPanel*>(_fork.get()); panel != nullptr && !panel->_compare) panel->_switch();
}

void ShopScreen::_mount_seals(engine::Control& parent) {
  auto* market = parent.add_new<SealMarket>();
  _seals = market;
  // Copied so that the selection handler keeps writing to the choice of the page this market was
  // built for, even after _tempering has changed.
  const bool tempering = _tempering;
  market->mount(*session, tempering ? _temper_choice : _seal_choice, tempering);
  market->equip.connect(*this, [this](std::string id) { _choose_seal(id); });
  market->temper.connect(*this, [this](std::string value) { _temper(value); });
  market->switch_page.connect(*this, [this](bool to_temper) { _switch_forge(to_temper); });
  market->review.connect(*this, [this](std::string id) { _review_path(id); });
  market->selection.connect(*this, [this, tempering](std::string id) {
    (tempering ? _temper_choice : _seal_choice) = std::move(id);
  });
  market->sync(_ready_lock, _pending_server);
}

void ShopScreen::_choose_seal(const std::string& id) {
  if (!_built || _tempering || !_simple->is_visible() || !_show_seals) return;
  if (_ready_lock || _pending_server || _overlay_open()) return;
  if (_send("seal", Value(id))) return;
  const CommandResult result = session->set_seal(id);
  // The redraw comes before the result is checked, so a refused seal also brings the page back to
  // the session's state.
  _refresh_all();
  if (!result.ok) {
    _show_toast(result.message.value_or(""), false);
    return;
  }
  shop_changed.emit();
  AudioFX::play_sfx("relic", -4.0);
}

// ---- guide and previous duel

void ShopScreen::_open_guide(std::string_view page, std::string_view key, int slot) {
  if (!_built) return;
  if (_pending_server) {
    _show_toast("Ждём ответ сервера", false);
    return;
  }
  const auto& make = ShopServices::get().make_guide;
  if (!make) {
    ShopServices::missing("make_guide");
    return;
  }
  std::unique_ptr<GuidePort> made = make();
  if (session->get_player().has_team()) made->team_report = [this] { _open_history(); };
  made->suggested_recipe = _plan.id;
  // A ready player may read the guide but not act from it: the reason is handed over and the
  // action signal below stays unconnected.
  if (_ready_lock) made->action_block_reason = std::string(READY_BLOCK);
  made->set_z_index(GUIDE_Z);
  GuidePort* guide = add_child(std::move(made));
  if (!_ready_lock) {
    guide->action.connect(*this, [this](std::string op, std::string value) { _action(op, value); });
  }
  // The plan is read again after the redraw and given back to the open guide, which otherwise
  // would keep the suggestion it was created with.
  guide->plan_changed.connect(*this, [this, guide] {
    _refresh_all();
    guide->set_suggested_recipe(_plan.id);
  });
  guide->open(page, *session, key, slot);
}

void ShopScreen::_prior_report(const DuelRecord& item) {
  if (!_built) return;
  const auto& make = ShopServices::get().make_guide;
  if (!make) {
    ShopServices::missing("make_guide");
    return;
  }
  std::unique_ptr<GuidePort> made = make();
  made->set_z_index(GUIDE_Z);
  GuidePort* guide = add_child(std::move(made));
  // Unlike _open_guide, this opens even while a reply is awaited, but then without the action
  // signal.
  if (!_ready_lock && !_pending_server) {
    guide->action.connect(*this, [this](std::string op, std::string value) { _action(op, value); });
  }
  guide->open("history", *session);
  const auto& history = session->history;
  // The duel is found by its round and selected by its position in the history. With no match the
  // guide stays on the history page.
  const auto found = std::find_if(history.begin(), history.end(),
                                  [&](const DuelRecord& record) { return record.round == item.round; });
  if (found != history.end()) guide->select_round(static_cast<int>(found - history.begin()));
}

// ---- first move

void ShopScreen::_show_first_move() {
  if (!_built || _ready_lock || _pending_server || session->needs_relic_draft()) return;
  const auto& first_move = ShopServices::get().first_move;
  if (!first_move) {
    ShopServices::missing("FirstMovePort");
    return;
  }
  AudioFX::play_ui_click();
  engine::BoxContainer* column = _sheet("Первый ход", 1450);
  _popup->set_name("FirstMovePicker");
  if (auto* title = dynamic_cast<engine::Label*>(_popup->find_child("Heading"))) {
    title->set_name("FirstMoveTitle");
    if (_online() && _timer != nullptr) title->set_text("Первый ход    ·    " + _timer->text());
  }
  const TournamentSeat& player = session->get_player();
  FirstMovePort::Pick share;
  // The callback stays empty when requests are not enabled, which tells the port that sharing is
  // not on offer.
  if (_requests_enabled(player)) share = [this](const std::string& id) { _share_opening(id); };
  first_move->fill(
      *column, player, [this](const std::string& id) { _select_first_move(id); },
      [this](const std::string& id) { _select_first_ritual(id); }, std::move(share), session->participants);
}

namespace {

// Closes the first-move sheet when it is the one open.
void close_first_move(engine::Control* popup) {
  if (popup != nullptr && popup->name() == "FirstMovePicker") popup->queue_free();
}

}  // namespace

void ShopScreen::_select_first_move(const std::string& id) {
  // The sheet may have opened before the player became ready or a request went out, so the locks
  // are checked again.
  if (_ready_lock || _pending_server || session == nullptr || session->needs_relic_draft()) return;
  close_first_move(_popup.get());
  _action("first_move", id);
}

void ShopScreen::_select_first_ritual(const std::string& id) {
  if (_ready_lock || _pending_server || session == nullptr || session->needs_relic_draft()) return;
  close_first_move(_popup.get());
  _action("first_ritual", id);
}

void ShopScreen::_share_opening(const std::string& id) {
  if (_ready_lock || _pending_server || session == nullptr || session->needs_relic_draft()) return;
  if (!_requests_enabled(session->get_player())) return;
  close_first_move(_popup.get());
  // Sharing has no local counterpart: the result of _send is ignored and the session is left
  // unchanged.
  _send("share_opening", Value(id));
}

// ---- hero branch

void ShopScreen::_show_paths() {
  if (!_built || _modal.get() != nullptr) return;
  const auto& make = ShopServices::get().make_path_dialog;
  if (!make) {
    ShopServices::missing("PathDialogPort");
    return;
  }
  const TournamentSeat& player = session->get_player();
  PathDialogPort* dialog = add_child(make());
  _modal = dialog;
  // The dialog opens even when the player is ready or a reply is awaited; that state is passed in
  // with the current path.
  dialog->open(player.hero_id, static_cast<int>(player.level), static_cast<int>(player.path),
               _ready_lock || _pending_server, session->blocked_schools);
  dialog->picked.connect(*this, [this](int branch) { _on_path(branch); });
}

// ---- awakening

// An awakened hero's button opens the abilities sheet instead, even while
// ready; the picker itself opens only while nothing is locked or shown.
void ShopScreen::_show_awakening() {
  if (!_built || session == nullptr) return;
  const TournamentSeat& player = session->get_player();
  if (player.awakening != 0) return _show_abilities();
  if (_ready_lock || _pending_server || session->needs_relic_draft() || !GameSession::may_awaken(player)) return;
  if (_overlay_open()) return;
  _notes->reset();
  _reset_preview();
  auto* picker = add_child(std::make_unique<AwakeningPicker>());
  // Kept in _popup like the other sheets, so the picker is tracked as the one open.
  _popup = picker;
  picker->open(player, _online() && _timer != nullptr ? _timer->text() : std::string(), session->active_schools);
  picker->confirmed.connect(*this, [this](int choice) { _on_awakening(choice); });
}

void ShopScreen::_on_awakening(int choice) {
  if (_ready_lock || _pending_server || session == nullptr || session->needs_relic_draft()) return;
  // The choice is sent as a 64-bit integer value. Only when nothing is sent does the session
  // awaken the hero here, and a refusal then brings just a toast, with no redraw or signal.
  if (_send("awaken", Value(static_cast<int64_t>(choice)))) return;
  const CommandResult result = session->awaken(choice);
  if (result.ok) {
    AudioFX::play_sfx("level", -5.0);
    _refresh_all();
    shop_changed.emit();
  }
  _show_toast(result.message.value_or(""), result.ok);
}

}  // namespace velkor
