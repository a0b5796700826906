// Lobby messages and the dispatcher: every message of the server enters the
// screen through `_receive`, which hands it to the lobby, the match driver,
// the cup pages, the side overlays or the refusal path. Lobby records are
// rendered here into the lobby that `_menu` built.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "base/clock.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/text_field.h"
#include "guide/guide.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "net/competition.h"
#include "net/protocol.h"
#include "net/recovery_devices.h"
#include "net/return_state.h"
#include "online/lobby_text.h"
#include "online/clan_page.h"
#include "online/online_screen.h"
#include "online/queue_art.h"
#include "online/recovery_page.h"
#include "online/review_page.h"
#include "online/season_page.h"
#include "online/search_candles.h"
#include "online/team_room_controls.h"
#include "run/player_profile.h"
#include "screens/hero_styles.h"

namespace velkor {

using engine::Button;

namespace {

// A refusal loads this into `_error_left`, and `_lobby` rewrites the status line only when that
// value is zero or below, so a lobby record arriving right after a refusal does not wipe its
// message.
constexpr double ERROR_SHOWN_SECONDS = 3.5;
// Seconds before a cup's start from which participation can be confirmed. The idle cup text spells
// the same span out as 10 minutes, so the two have to change together.
constexpr int64_t CUP_CHECK_OPENS = 600;
// A capacity of exactly this value selects the large cup's heading and description; any other
// value, a missing one included, gets the small cup's.
constexpr int64_t LARGE_CUP_SEATS = 64;
constexpr std::string_view PAUSED_MATCH = "Восстановление матча. Таймер остановлен.";
constexpr std::string_view TEXT_LOOK_NOT_SAVED = "Не удалось сохранить облик.";

// A missing field reads as 0. The value is narrowed to int, which suits counts and ratings; a
// cup's start time is read with `get_int` directly and kept in 64 bits.
int int_of(const Value& msg, std::string_view key) {
  return static_cast<int>(get_int(msg, key, 0));
}

// The lobby's caption of a rating mode.
const char* mode_caption(bool teams) {
  return teams ? "3 × 3" : "1 × 1";
}

// Anything but an array gives an empty string, which the ready check tests before it adds the line
// about allies. Names A and B with the separator "  /  " give "A  /  B".
std::string joined(const Value& names, std::string_view separator) {
  std::string text;
  if (!names.is_array()) return text;
  for (const Value& name : names) {
    if (!text.empty()) text += separator;
    text += as_string(name, "");
  }
  return text;
}

// The status line's parts, an empty one (no month yet) left out.
std::string status_line(std::initializer_list<std::string> parts) {
  std::string line;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!line.empty()) line += "   ·   ";
    line += part;
  }
  return line;
}

// An empty object counts as no room, so a record without the field and one with an empty field are
// treated alike. `_lobby` applies the same test to a regroup offer.
bool has_room(const Value& party) {
  return party.is_object() && !party.empty();
}

void show_ready_check(OnlineScreen& screen, const Value& msg);
void show_queue(OnlineScreen& screen, const Value& msg);

// The rest of an idle lobby record: rooms entered by code or to be made on
// the home server, the idle texts, pending wishes and the cup's schedule.
void show_idle(OnlineScreen& screen, const Value& msg) {
  const Value& party = get_dict(msg, "party");
  const bool in_room = has_room(party);
  // A wish to enter a room is fulfilled by the first idle record that shows one. The room's mode
  // wins over the chosen one: if they differ, the menu is rebuilt for it and the rest of this
  // record is not applied here. The wish is dropped before the rebuild, so it cannot trigger a
  // second one.
  if (screen._enter_mode >= 0 && in_room) {
    screen._enter_mode = -1;
    const bool teams = get_bool(party, "teams", true);
    if (teams != screen._teams) {
      screen.friendly_test = false;
      screen._teams = teams;
      screen._cup = false;
      screen._menu();
      return;
    }
  }
  const std::string home = screen._home_url();
  // The wish to host waits until the client's address is the home server's. It is cleared before
  // the request goes out, otherwise the next idle record would ask for another room. If the player
  // already has a room, the wish lapses without a request.
  if (screen._host_room && !home.empty() && screen.client.url == home) {
    screen._host_room = false;
    if (!in_room) {
      Value create = make_dict();
      create["type"] = "party_create";
      create["teams"] = screen._teams;
      // The friendly flag is sent for solo rooms only; a team room is created without it even when
      // it was chosen.
      if (screen._host_friendly && !screen._teams) create["friendly"] = true;
      screen._room_action(create);
    }
  }
  // Comes before the pending wishes and the cup texts, so whatever they write or open is applied
  // on top of the idle state.
  screen._idle();
  // The code is used once and cleared even if there is no room panel to inspect it. Dropping the
  // automatic join keeps `_primary` below from starting something else in the same pass.
  if (!screen._invitation.empty()) {
    if (screen._room != nullptr) screen._room->inspect_code(screen._invitation);
    screen._invitation.clear();
    screen._join_after_connect = false;
  }
  // With a hall already open the flag stays set and is looked at again on a later idle record.
  if (screen._show_hall_after_connect && screen._hall == nullptr) {
    screen._show_hall_after_connect = false;
    screen._open_hall();
  }
  if (screen.open_stats_on_connect && screen._season == nullptr) {
    screen.open_stats_on_connect = false;
    // The section is copied first because the member is reset to "month" before the page opens;
    // passing the member itself would lose the wanted section.
    const std::string section = screen._stats_section;
    screen._stats_section = "month";
    screen._join_after_connect = false;
    screen._open_stats(section);
  }
  if (screen._cup) {
    const std::string start = OnlineScreen::_local_time(get_int(msg, "start", 0));
    const int capacity = int_of(msg, "capacity");
    const bool large = capacity == LARGE_CUP_SEATS;
    if (screen._heading != nullptr) {
      screen._heading->set_text((large ? "БОЛЬШОЙ КУБОК    ·    " : "МАЛЫЙ КУБОК    ·    ") + start);
    }
    if (screen._description != nullptr) {
      // Both texts hold exactly one %d, filled with the capacity; a reworded text must keep that
      // single integer placeholder.
      screen._description->set_text(LobbyText::fill(
          large
              ? "%d места. Две игры в группе, проходят двое. Две игры полуфинала, проходят четверо. Три игры "
                "финала. Перерывы от 5 минут. Время местное."
              : "%d мест, один матч до победителя. Время местное. Подтверждение открывается за 10 минут до "
                "старта. При нехватке игроков регистрация продолжится.",
          capacity));
    }
  }
  // Stands last because the invitation and the statistics page above may withdraw the join. The
  // flag is cleared before `_primary`, so the action runs once and not again with each idle
  // record.
  if (screen._join_after_connect) {
    screen._join_after_connect = false;
    screen._primary();
  }
}

// The lobby of a search ("queue") or a ready check ("confirm"): locked, with
// the cancel button and the texts of the state.
void show_search(OnlineScreen& screen, const Value& msg) {
  const std::string status = get_string(msg, "status", "");
  const bool confirm = status == "confirm";
  // From here down to the cancel button, everything that would change the address, mode, hero or
  // room is closed or disabled. The state's own texts and main button are set afterwards by one of
  // the two functions at the end.
  screen.dismiss_room_code();
  if (screen._address != nullptr) screen._address->set_editable(false);
  if (screen._settings != nullptr) screen._settings->set_disabled(true);
  if (screen._action != nullptr) {
    screen._action->show();
    screen._action->set_tooltip_text("");
  }
  screen._browse_heroes(false);
  if (screen._poster != nullptr) screen._poster->update_phase(true, confirm);
  if (screen._styles != nullptr) screen._styles->lock(true);
  for (const auto& [id, button] : screen._portraits) button->set_disabled(true);
  screen._close_stats();
  screen._close_hall();
  for (Button* button : {screen._clan_button, screen._profile_button}) {
    if (button != nullptr) button->set_disabled(true);
  }
  if (screen._links != nullptr) screen._links->hide();
  if (screen._description != nullptr) screen._description->show();
  // A cup keeps the room panel as it is; other searches hide it.
  if (screen._room != nullptr && !screen._cup) screen._room->hide();
  if (screen._cancel != nullptr) {
    screen._cancel->show();
    screen._cancel->set_text(confirm ? "Отказаться" : (screen._cup ? "Снять регистрацию" : "Отменить поиск"));
  }
  if (confirm) {
    show_ready_check(screen, msg);
  } else {
    show_queue(screen, msg);
  }
}

void show_ready_check(OnlineScreen& screen, const Value& msg) {
  screen._confirm_over_book(msg);
  const std::string id = get_string(msg, "id", "");
  // The same check is reported repeatedly while its countdown runs. Remembering its id makes the
  // sound play once per check, not once per record.
  if (id != screen._confirm_id) {
    screen._confirm_id = id;
    AudioFX::play_sfx("level", -6.0);
  }
  const int left = LobbyText::seconds_up(get_real(msg, "left", 0.0));
  const int ready = int_of(msg, "ready");
  const int count = int_of(msg, "count");
  const bool returning = get_int(msg, "returning", 0) > 0;
  const bool filled = get_bool(msg, "filled", false);
  const bool team_cup = get_bool(msg, "team_cup", false);
  const std::string allies = joined(get_array(msg, "allies"), "  /  ");
  // This heading and the description after it are defaults. Further down, a table filled with bots
  // takes precedence over a team cup, and that over an ordinary team match, each replacing the
  // description.
  std::string heading =
      LobbyText::fill(returning ? "ЖДЁМ ВОЗВРАТА    ·    %d С" : "СТОЛ СОБРАН    ·    %d С", left);
  std::string description;
  if (get_array(get_dict(msg, "party"), "members").size() > 1) {
    description = LobbyText::fill(
        "Готовы %d из %d\nЕсли друг откажется, группа вернётся в комнату. При отказе другого игрока у вас "
        "приоритет.",
        ready, count);
  } else {
    description = LobbyText::fill(
        "Готовы %d из %d\n\nЕсли кто-то откажется, вы получите приоритет при повторном поиске.", ready,
        count);
  }
  if (filled) {
    heading = LobbyText::fill("МАТЧ С БОТАМИ   ·   %d С", left);
    // With bots at the table, readiness is counted against `human_count` instead of `count`.
    description =
        screen._composition(msg) + LobbyText::fill("\nГотовы %d из %d", ready, int_of(msg, "human_count"));
    if (screen._teams && !allies.empty()) description += "\nВаша тройка   ·   " + allies;
  } else if (team_cup) {
    // `count` is in players and a team has three, so 24 players are shown as 8 teams.
    description = LobbyText::fill("Команд %d   ·   Готовы %d из %d\nВаша тройка   ·   %s", count / 3, ready,
                                  count, allies.c_str());
  } else if (screen._teams) {
    description = LobbyText::fill(
        "Готовы  %d из 6    ·    Средний рейтинг команд\nВаша  %d     ·     Соперники  %d\n\nВаша тройка    "
        "·    %s",
        ready, int_of(msg, "team_rating"), int_of(msg, "enemy_rating"), allies.c_str());
  }
  // The result decides the button below. Once accepted, it is disabled and reads as waiting for
  // players if the record already carries `confirmed`, or as entering the match until then.
  const bool accepted = screen._quick_accept(msg);
  // Team matches and team cups name their format in the heading. Tables with bots and waits for a
  // returning player are left out because their headings already tell the player what is going on.
  if ((screen._teams || team_cup) && !filled && !returning) {
    heading = LobbyText::fill("%s    ·    %d с", Competition::format(msg).c_str(), left);
  }
  if (screen._heading != nullptr) screen._heading->set_text(heading);
  if (screen._description != nullptr) screen._description->set_text(description);
  if (screen._action == nullptr) return;
  if (accepted) {
    screen._action->set_text(get_bool(msg, "confirmed", false) ? "ЖДЁМ ИГРОКОВ" : "ВХОДИМ В МАТЧ…");
    screen._action->set_disabled(true);
  } else {
    screen._action->set_text("ПОДТВЕРДИТЬ ГОТОВНОСТЬ");
    screen._action->set_disabled(false);
  }
}

void show_queue(OnlineScreen& screen, const Value& msg) {
  // A negative wait is shown as zero. Minutes are not wrapped into hours: 125 seconds give 02:05
  // and 3725 give 62:05.
  const int wait = std::max(0, int_of(msg, "wait"));
  const std::string wait_text = LobbyText::fill("В очереди   %02d:%02d", wait / 60, wait % 60);
  if (screen._cup) {
    const int64_t start = get_int(msg, "start", 0);
    if (screen._heading != nullptr) {
      screen._heading->set_text(
          LobbyText::fill("РЕГИСТРАЦИЯ    ·    %d / %d", int_of(msg, "count"), int_of(msg, "capacity")));
    }
    if (screen._description != nullptr) {
      screen._description->set_text(LobbyText::fill("Ближайший старт    %s\nПодтвердили участие    %d\n%s",
                                                    OnlineScreen::_local_time(start).c_str(),
                                                    int_of(msg, "ready"), wait_text.c_str()));
    }
    const bool checked = get_bool(msg, "checked", false);
    if (screen._action != nullptr) {
      screen._action->set_text(checked ? "УЧАСТИЕ ПОДТВЕРЖДЕНО" : "ПОДТВЕРДИТЬ УЧАСТИЕ");
      const int64_t now = static_cast<int64_t>(Clock::unix_time_seconds());
      // The button stays disabled after confirming and while the start is more than 600 seconds
      // away: at 601 seconds it is locked, at 600 it opens. This is evaluated when a queue record
      // arrives, against the time from `Clock`.
      screen._action->set_disabled(checked || start - now > CUP_CHECK_OPENS);
    }
    return;
  }
  const std::string caption = screen._search_caption(msg);
  if (screen._heading != nullptr) screen._heading->set_text(wait_text);
  if (screen._description != nullptr) screen._description->set_text(caption);
  if (screen._action != nullptr) {
    screen._action->set_text("КНИГА ШКОЛ");
    // Unlike the other lobby controls, the main button stays usable during a search, since it now
    // stands for the book. The open book shows the same caption, so the search can be followed
    // from there too.
    screen._action->set_disabled(false);
  }
  if (screen._book != nullptr && screen._book->time_label != nullptr)
    screen._book->time_label->set_text(caption);
}

}  // namespace

// ---- the dispatcher

void OnlineScreen::_receive(const Value& msg) {
  // Anything but an object is dropped, and a type that matches no branch below has no effect.
  if (!msg.is_object()) return;
  const std::string type = get_string(msg, "type", "");
  // These types end the recovery attempt and its retry time. A plain "error" is not among them and
  // leaves both untouched.
  if (type == "lobby" || type == "match" || type == "team_bracket" || type == "reject" || type == "grand" ||
      type == "grand_end") {
    _touch_recovery = false;
    _retry_until = 0;
  }
  if (type == "party_preview") {
    if (_phase == "menu" && _room != nullptr) _room->show_preview(msg);
  } else if (type == "progress_reply") {
    auto* view = dynamic_cast<SeasonPage*>(_season);
    // The new progress is stored in the kept lobby record even when the season page is closed; the
    // page is updated only if it is open, as the cast of a null pointer gives null. A reply
    // without `progress` is a failure and shows its message.
    if (has_member(msg, "progress")) {
      client.lobby["progress"] = member(msg, "progress");
      if (view != nullptr) view->progress_result(member(msg, "progress"));
    } else if (view != nullptr) {
      view->progress_error(get_string(msg, "message", TEXT_LOOK_NOT_SAVED));
    }
  } else if (type == "mail_result") {
    if (has_member(msg, "mail")) client.lobby["mail"] = member(msg, "mail");
    if (auto* view = dynamic_cast<SeasonPage*>(_season)) view->mail_result(msg);
  } else if (type == "season") {
    _refresh_stats(msg);
    if (auto* hall = dynamic_cast<ClanPage*>(_hall)) hall->refresh(msg);
  } else if (type == "review_reply") {
    if (auto* review = dynamic_cast<ReviewPage*>(_review)) review->answer(msg);
  } else if (type == "recovery_result") {
    // A result arriving after the page was closed, or when recovery is no longer possible, is
    // ignored.
    if (auto* recovery = dynamic_cast<RecoveryPage*>(_recovery); recovery != nullptr && _can_recover()) {
      recovery->result(msg);
    }
  } else if (type == "team_bracket") {
    _team_stage(msg);
    if (get_bool(msg, "finished", false)) _ack_result(get_string(msg, "id", ""));
  } else if (type == "support_update") {
    _support_update(msg);
  } else if (type == "lobby") {
    // An idle record may carry a result the player has not seen. It then replaces the lobby with
    // the result page, and the record is not rendered. `_missed_result` puts the id into
    // `_seen_result`, so the next record with the same result passes. The page is held back while
    // the season view is open, or while that view or the hall is waiting to open.
    if (_phase != "finished" && get_string(msg, "status", "idle") == "idle") {
      const Value& unread = get_dict(msg, "unread_result");
      const std::string id = get_string(unread, "id", "");
      const bool season_wanted = _season != nullptr || open_stats_on_connect || _show_hall_after_connect;
      if (!unread.empty() && !_seen_result.contains(id) && !season_wanted) {
        _missed_result(unread);
        return;
      }
    }
    // Done before the phase checks because `_lobby` ignores records outside the menu, while the
    // regroup offer must also be refreshed on a finished match's screen.
    _refresh_reunion(get_dict(msg, "regroup"));
    // A lobby record during a match, with a notice up and no retry pending, leads back to a
    // freshly built menu. This record itself is not rendered into it.
    if (_phase != "menu" && _phase != "finished" && _retry < 0.0 && _notice != nullptr) {
      _menu();
      return;
    }
    _lobby(msg);
  } else if (type == "reject" || type == "error") {
    // A refusal cancels the pending wishes; left standing, they would be carried out by the next
    // idle record.
    _intent_deadline = 0;
    _auto_invite.clear();
    _join_after_connect = false;
    _enter_mode = -1;
    const std::string message = get_string(msg, "message", Protocol::TEXT_REJECTED);
    // A version refusal ends here: retry and reservation are cleared and the connection closed
    // before the signal is emitted, so its listeners find no attempt still running.
    if (get_string(msg, "code", "") == Protocol::CODE_VERSION) {
      _retry = -1.0;
      _reservation_until = 0;
      client.close();
      update_required.emit();
      return;
    }
    // Only a rejection gives up the retry and the reservation; an error leaves them in force.
    if (type == "reject") {
      _retry = -1.0;
      _reservation_until = 0;
    }
    // An error is offered to the most specific place first: the room panel, if it recognises its
    // preview code, then an open hall. Only what neither takes reaches the banner or the status
    // line.
    if (type == "error" && _phase == "menu" && _room != nullptr &&
        _room->preview_error(message, get_string(msg, "preview_code", ""))) {
      return;
    }
    if (type == "error") {
      if (auto* hall = dynamic_cast<ClanPage*>(_hall)) {
        hall->error(message);
        return;
      }
    }
    if (_phase != "menu") {
      _banner(message);
      return;
    }
    // A season view still waiting for its first profile will not get it now.
    if (auto* view = dynamic_cast<SeasonPage*>(_season); view != nullptr && view->awaiting_profile) _close_stats();
    const bool linked = client.connected;
    // The lobby is reset only when the link is gone or the last lobby record was idle, so an error
    // during a search does not unlock its controls. The reset precedes the texts below, which
    // would otherwise be overwritten.
    if (!linked || get_string(client.lobby, "status", "idle") == "idle") _idle();
    if (!linked) {
      _link_state("Вход отклонён", UiKit::RED);
      if (_action != nullptr) {
        _action->set_text("ПОВТОРИТЬ");
        _action->set_disabled(false);
      }
    }
    if (_status != nullptr) _status->set_text(message);
    _error_left = ERROR_SHOWN_SECONDS;
  } else if (type == "team_report") {
    _team_report(msg);
  } else if (type == "chronicle") {
    _chronicle(get_dict(msg, "game"));
  } else if (type == "grand") {
    _retry = -1.0;
    // Each bracket record is answered with a pong before it is drawn.
    Value pong = make_dict();
    pong["type"] = "pong";
    client.send(pong);
    _bracket(msg);
  } else if (type == "grand_end") {
    _cup_end(msg);
    const Value& history = get_array(msg, "history");
    // The emptiness test guards the index: only the first history entry is acknowledged, and an
    // empty history acknowledges nothing.
    if (!history.empty()) _ack_result(get_string(history[0], "id", ""));
  } else if (type == "match") {
    _retry = -1.0;
    _match(msg);
    if (get_string(msg, "phase", "") == "finished") _ack_result(get_string(msg, "id", ""));
    // The banner is raised only if no notice stands, so repeated paused records do not stack
    // banners. `_match` runs first, and the test sees whatever notice it left.
    if (get_bool(msg, "paused", false) && _notice == nullptr) _banner(PAUSED_MATCH);
  } else if (type == "clock") {
    if (get_bool(msg, "paused", false)) {
      if (_notice == nullptr) _banner(PAUSED_MATCH);
    } else {
      // The loop takes the addresses of the members so that the members themselves become null.
      // `queue_free` releases the nodes later, and a pointer kept until then would dangle.
      for (engine::Control** shown : {&_notice, &_retry_cover}) {
        if (*shown == nullptr) continue;
        (*shown)->queue_free();
        *shown = nullptr;
      }
      _notice_message = nullptr;
      _pause_match(false);
    }
    // Runs for paused and running clocks alike, after the notice and the pause state have been
    // settled.
    _clock(msg, false);
  }
}

// ---- a lobby record

void OnlineScreen::_lobby(const Value& msg) {
  // The controls written below belong to the menu, so a record arriving in another phase is not
  // rendered.
  if (_phase != "menu") return;
  const std::string status = get_string(msg, "status", "idle");
  const Value& party = get_dict(msg, "party");
  const bool in_room = has_room(party);
  const bool has_offer = has_room(get_dict(msg, "regroup"));
  const bool searching = status == "queue" || status == "confirm";
  if (status == "idle") _close_exit_prompt();
  // A player who is already searching, in a room or offered a regroup must not be joined
  // automatically; clearing the flag here keeps `show_idle` from calling `_primary`.
  if (status != "idle" || in_room || has_offer) _join_after_connect = false;
  if (searching) {
    const bool teams = get_bool(msg, "teams", false);
    // The mode in the record overrides the one on screen, and a team search never counts as the
    // solo cup even if `cup` is set. The members are assigned before the menu is rebuilt, so the
    // next record finds them equal and is rendered instead of rebuilding again.
    const bool cup = get_bool(msg, "cup", false) && !teams;
    if (friendly_test || teams != _teams || cup != _cup) {
      friendly_test = false;
      _teams = teams;
      _cup = cup;
      _menu();
      return;
    }
  }
  _retry = -1.0;
  // Turns the seconds left into a deadline in milliseconds, rounded up: 12.3 seconds left end
  // 12300 after `_now()`. Any status but a ready check clears it.
  _reservation_until =
      status == "confirm" ? _now() + static_cast<int64_t>(std::ceil(get_real(msg, "left", 0.0) * 1000.0)) : 0;

  const std::string nick = get_string(msg, "nick", "");
  if (!nick.empty()) {
    // The name is saved to the profile only when the client is on the recovery endpoint, so a name
    // given by another server changes this screen but not the stored one.
    if (client.url == RecoveryDevices::endpoint() && nick != _nick) PlayerProfile::save_nickname(nick);
    _nick = nick;
  }
  if (_stats != nullptr) {
    _stats->set_mouse_filter(MouseFilter::stop);
    if (in_room && get_bool(party, "friendly", false)) {
      _stats->set_text(_nick);
      _stats->set_tooltip_text("Дружеский матч не меняет рейтинг.");
      _expect_friendly = false;
    } else if (get_dict(get_dict(msg, "match_ranks"), _teams ? "team" : "solo").empty() &&
               get_dict(get_dict(msg, "season"), "month").empty()) {
      // Nothing rated yet (an older server or a fresh account): the name alone.
      _stats->set_text(_nick);
    } else {
      const Value& month = get_dict(get_dict(msg, "season"), "month");
      const Value& ranks = get_dict(get_dict(msg, "match_ranks"), _teams ? "team" : "solo");
      // The mode's own rank line is preferred and the month's stands in when it is empty. The
      // month label in the tooltip comes from the season in either case.
      const Value& line = ranks.empty() ? month : ranks;
      const int rank = int_of(line, "rank");
      // A rank of 0, also the reading of a missing one, means the player has no place yet.
      const std::string place = rank > 0 ? LobbyText::fill("Место %d", rank) : std::string("Без места");
      _stats->set_text(LobbyText::fill("%s   ·   %s   %d   ·   %s", _nick.c_str(),
                                       get_string(line, "league", "").c_str(), int_of(line, "rating"),
                                       place.c_str()));
      _stats->set_tooltip_text(LobbyText::fill("%s   ·   %s   ·   Подбор по %s   ·   Титулов в кубках   %d",
                                               _nick.c_str(), get_string(month, "label", "").c_str(),
                                               mode_caption(_teams), int_of(msg, "crowns")));
    }
  }
  _search_info(msg);
  _link_state("В сети", UiKit::GREEN);
  if (status != "confirm") {
    _close_invitation();
    _auto_invite.clear();
    // The deadline survives an idle record only while the player's room is marked ready, since
    // that room may still be on its way into a search.
    if (status == "idle" && !(in_room && get_bool(party, "ready", false))) _intent_deadline = 0;
  }
  if (_error_left <= 0.0 && _status != nullptr) {
    const std::string month = get_string(get_dict(get_dict(msg, "season"), "month"), "label", "");
    const std::string home = _home_url();
    if (!home.empty() && client.url == home) {
      _status->set_text(status_line({"Свой сервер", month, "Работает до закрытия игры"}));
    } else {
      std::string where = "Сервер по адресу";
      // Loopback is tested before the configured address, so a configured address pointing at this
      // machine is still described as local only. The player's own server was already ruled out
      // above.
      if (TeamRoomControls::is_loopback(client.url)) {
        where = "Только этот компьютер";
      } else if (client.url == Client::configured_address()) {
        where = "Общий сервер";
      }
      _status->set_text(status_line({where, month, Protocol::build_label()}));
    }
  }
  if (searching) {
    show_search(*this, msg);
  } else {
    show_idle(*this, msg);
  }
}

void OnlineScreen::_search_info(const Value& msg) {
  if (_search == nullptr) return;
  // Hidden first and shown again only at the end, so the early return for cups and other states
  // cannot leave an old search panel visible.
  _search->hide();
  if (_cup || get_string(msg, "status", "") != "queue") return;
  const int teams_gathered = int_of(msg, "team_count");
  // From two gathered teams on, the candles count teams out of 8. Before that a team search counts
  // compatible players out of 6, and a solo search counts them out of 8.
  const bool gathering = _teams && teams_gathered >= 2;
  if (_candles != nullptr) {
    _candles->show_progress(gathering, gathering ? teams_gathered : int_of(msg, "compatible"),
                            _teams && !gathering ? 6 : 8);
  }
  const int rating = int_of(msg, "search_rating");
  const bool in_room = has_room(get_dict(msg, "party"));
  std::string title =
      LobbyText::fill("%s %s   %d", in_room ? "Среднее группы" : "Ваш рейтинг", mode_caption(_teams), rating);
  std::string note = "Диапазон расширяется на 25 очков каждые 5 секунд.";
  const int window = int_of(msg, "window");
  // A negative window stands for a search without rating limits.
  if (window < 0) {
    title += "     ·     Рейтинг без ограничений";
    note = "Ищем игроков из всех лиг.";
  } else {
    // The lower bound stops at zero: rating 80 with window 125 shows 0–205.
    title += LobbyText::fill("     ·     Поиск   %d–%d", std::max(0, rating - window), rating + window);
  }
  const bool filling = has_member(msg, "fill_left") && !gathering;
  if (filling) note = "С ботами рейтинг останется прежним.";
  // Priority replaces the note set above, so the remark about bots is added again in a shorter
  // form when filling is expected.
  if (get_bool(msg, "priority", false))
    note = std::string("Поиск с приоритетом.") + (filling ? " С ботами без рейтинга." : "");
  if (_search_title != nullptr) _search_title->set_text(title);
  if (_search_note != nullptr) _search_note->set_text(note);
  _search->show();
}

void OnlineScreen::_missed_result(const Value& item) {
  // Stops the retry and the automatic join, then leaves the menu phase, so later lobby records are
  // not drawn over this page.
  _retry = -1.0;
  _join_after_connect = false;
  _phase = "finished";
  _teams = get_bool(item, "teams", false);
  _clear();
  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("results", UiKit::GOLD);
  add_child(std::move(backdrop));
  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = UiKit::glass_panel(UiKit::GOLD, 32);
  panel->set_name("MissedResult");
  panel->set_custom_minimum_size(engine::Vec2(860, 0));
  auto column = UiKit::vbox(18);
  column->add_child(UiKit::display("Итоги матча", 44, UiKit::GOLD_2, engine::HAlign::center));
  column->add_child(UiKit::label(ReturnState::mode(item), 20, UiKit::MUTED, engine::HAlign::center));
  const bool technical = get_bool(item, "technical", false);
  auto outcome = UiKit::display(ReturnState::outcome(item), 34, technical ? UiKit::RED : UiKit::GOLD,
                                engine::HAlign::center);
  outcome->set_name("Outcome");
  column->add_child(std::move(outcome));
  auto earnings = UiKit::label(ReturnState::earnings(item), 20, UiKit::TEXT, engine::HAlign::center, true);
  earnings->set_name("Earnings");
  column->add_child(std::move(earnings));
  // `add_child` hands back a plain pointer while the column takes ownership. The pointer stays
  // valid when the column itself is moved into the panel, because moving a unique_ptr does not
  // move the object it owns.
  Button* leave = column->add_child(UiKit::button("В главное меню", UiKit::GOLD, 64, 20));
  leave->set_name("MissedResultLeave");
  leave->set_h_size_flags(engine::SizeFlags::shrink_center);
  leave->pressed.connect(*this, [this] { _leave_confirmed(); });
  // The tree is closed from the inside out: after each move the local pointer is empty, so
  // everything has to be added to a container before it is handed on.
  panel->add_child(std::move(column));
  centre->add_child(std::move(panel));
  _screen = add_child(std::move(centre));
  _ack_result(get_string(item, "id", ""));
}

void OnlineScreen::_ack_result(std::string_view id) {
  // A result without an id cannot be acknowledged, and practice results are not reported to the
  // server.
  if (id.empty() || _practice) return;
  // The id is remembered locally as well as sent, so a lobby record that still lists the result as
  // unread does not open its page again. Repeated calls leave the set unchanged but send the
  // message again.
  _seen_result.insert(std::string(id));
  Value seen = make_dict();
  seen["type"] = "result_seen";
  seen["id"] = std::string(id);
  client.send(seen);
}

}  // namespace velkor
