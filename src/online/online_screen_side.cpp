// The lobby's side actions: rooms on another server and on a home server
// started inside the game, the clan hall and the name complaint, the
// profile-and-season view, and the e-mail sign-in that moves this device to
// another profile. Every request the link cannot take is answered here.
#include "online/online_screen.h"

#include <memory>
#include <utility>

#include "core/text_trim.h"
#include "engine/scene_tree.h"
#include "engine/text_field.h"
#include "net/recovery_devices.h"
#include "online/clan_page.h"
#include "online/home_server.h"
#include "online/recovery_page.h"
#include "online/review_page.h"
#include "online/season_page.h"
#include "online/side_pages.h"
#include "online/team_room_controls.h"
#include "run/player_profile.h"

namespace velkor {

namespace {

// These texts are shown when a send is refused, or when mail is asked for away from the account
// server.
constexpr std::string_view TEXT_NO_LINK = "Нет связи с сервером.";
constexpr std::string_view TEXT_MAIL_ELSEWHERE = "Почта доступна на основном сервере.";
constexpr std::string_view TEXT_ARCHIVE_NO_LINK = "Нет связи с сервером. Откройте лобби заново.";

// The lobby record's fields that a season reply refreshes.
constexpr std::string_view SEASON_FIELDS[] = {"season", "history", "league", "rating", "match_ranks", "crowns",
                                              "has_team_archive", "has_solo_archive", "has_cup_archive",
                                              "chronicle", "guild", "mail", "progress"};

// The hall and the statistics view are first filled from the record already held. This request is
// sent right after mounting, and its reply brings the newer values.
Value season_request() { return Value{{"type", "season"}}; }

// The link goes to the account server, the only one with e-mail.
bool on_account_server(const Client& client) {
  // An empty account address counts as no match, so a link whose own address is also empty does
  // not pass.
  const std::string account_server = RecoveryDevices::endpoint();
  return client.connected && !account_server.empty() && client.url == account_server;
}

// A missing field reads as an empty string. The edges are trimmed because the callers compare the
// result with client.url, and a stray space would look like another server.
std::string field_text(const engine::TextField* field) {
  return field != nullptr ? std::string(TextTrim::edges(field->text())) : std::string();
}

}  // namespace

// ---- rooms and the home server

std::string OnlineScreen::_home_url() const {
  // Without a scene tree there is no root to search. The empty result is read by _offer_host as no
  // home server running.
  if (tree() == nullptr) return {};
  return HomeServer::running_address(tree()->root());
}

// Sends a room request over the link. Creating a room with no link at all goes to _offer_host
// instead, while a link still being opened has a socket and falls through to the send.
void OnlineScreen::_room_action(const Value& request) {
  const std::string type = get_string(request, "type", "");
  const bool friendly = get_bool(request, "friendly", false);
  if (type == "party_create" && !client.connected && client.socket == nullptr) {
    _offer_host(true, false, friendly);
    return;
  }
  // Remembers the mode for the room being entered: 1 for teams, 0 when the flag is false or
  // absent.
  if (type == "party_enter") _enter_mode = get_bool(request, "teams", false) ? 1 : 0;
  // A preview must leave the expectation alone, since it neither creates, enters nor leaves a
  // room.
  if (type == "party_create" || type == "party_enter" || type == "party_leave") _expect_friendly = friendly;
  // The send comes first in the condition, so it runs for each type that gets here. A refused
  // preview is answered in the room panel together with its code.
  if (!client.send(request) && type == "party_preview" && _room != nullptr) {
    _room->preview_error("Соединение с сервером потеряно.", get_string(request, "code", ""));
  }
}

// Gets a home server and connects to it. With create_room a room follows the connection, with
// neither flag the clan hall does, and with settings alone neither is requested. An existing
// HostRoom child means an offer is already open, so a second call does nothing.
void OnlineScreen::_offer_host(bool create_room, bool settings, bool friendly) {
  if (find_child("HostRoom", false) != nullptr) return;
  // Openings left pending from an earlier connection attempt are dropped, or they would fire on
  // the home server's link.
  _show_hall_after_connect = false;
  open_stats_on_connect = false;
  // Both routes below share this step. The flags are captured by value because the panel may
  // report its address long after _offer_host has returned.
  auto enter = [this, create_room, settings, friendly](const std::string& address) {
    _host_room = create_room;
    // Friendly has meaning just for a room being created, so _offer_host(false, false, true) would
    // still leave it false.
    _host_friendly = create_room && friendly;
    _show_hall_after_connect = !create_room && !settings;
    if (_address != nullptr) _address->set_text(address);
    _join_after_connect = false;
    _connect_to(address);
  };
  // A home server already running is joined at once, without a panel.
  const std::string running = _home_url();
  if (!running.empty()) {
    enter(running);
    return;
  }
  auto panel = std::make_unique<HomeServer>(client.loop());
  // A test link to this machine keeps its home server on this machine too.
  const std::string configured = Client::configured_address();
  // Both conditions are needed: with no configured address the panel is not limited to loopback.
  panel->loopback_only = !configured.empty() && TeamRoomControls::is_loopback(configured);
  panel->hosted.connect(*this, enter);
  add_child(std::move(panel));
}

void OnlineScreen::_enter_invite(std::string_view address, std::string_view code) {
  // The invitation was pasted by the player: only a well-formed server
  // address and a room code are taken from it, and nothing but a link to
  // that address follows.
  const std::string target(TextTrim::edges(address, " "));
  const auto parsed = TeamRoomControls::parse_invitation(code);
  // A code that carries an address of its own is refused, so the target can come from the address
  // argument alone.
  if (!Client::valid_address(target) || !parsed || !parsed->address.empty()) return;
  if (_address != nullptr) _address->set_text(target);
  _join_after_connect = false;
  // The code is stored before connecting, so it is in place by the time the link is up.
  _invitation = parsed->code;
  _connect_to(target);
}

// ---- e-mail sign-in

bool OnlineScreen::_can_recover() const {
  // Tells whether the e-mail dialog may run now: in the menu, outside account mode, linked to the
  // account server, idle and in no party. It is asked when the dialog opens and again for each
  // packet it sends, because the lobby can change in between.
  if (account_mode || _phase != "menu" || !client.connected) return false;
  const std::string account_server = RecoveryDevices::endpoint();
  if (account_server.empty() || client.url != account_server) return false;
  // A lobby record without a status reads as an empty string and therefore does not count as idle.
  if (get_string(client.lobby, "status", "") != "idle") return false;
  return get_dict(client.lobby, "party").empty();
}

// Opens the sign-in dialog unless one is up or _can_recover refuses. The tree owns the dialog
// after add_child; _recovery just points at it and must be cleared when it is freed.
void OnlineScreen::_open_recovery() {
  if (_recovery != nullptr || !_can_recover()) return;
  std::unique_ptr<RecoveryPage> dialog = SidePages::recovery();
  if (dialog == nullptr) return;
  dialog->setup(client.url, _nick, get_bool(get_dict(client.lobby, "mail"), "enabled", false));
  dialog->requested.connect(*this, [this](const Value& packet) {
    // A changed lobby state or a refused send ends the dialog, because its request can no longer
    // be answered on this link.
    if (!_can_recover() || !client.send(packet)) _close_recovery();
  });
  dialog->dismissed.connect(*this, [this] { _close_recovery(); });
  // Deferred because _switched closes the views, and that resets and frees the very dialog that is
  // emitting. Run directly, it would tear the dialog down in the middle of its own signal.
  dialog->switched.connect(*this, [this](const std::string& nick) { _switched(nick); }, ConnectFlags::deferred);
  _recovery = add_child(std::move(dialog));
}

// Moves the screen to the new profile. The views must close first: _close_stats may clear
// open_stats_on_connect and put _stats_section back to "month", which would undo the values set
// further down.
void OnlineScreen::_switched(std::string_view nick) {
  // The device now holds the other profile's secret for the account server.
  _close_stats();
  _join_after_connect = false;
  _nick = PlayerProfile::clean_name(nick);
  PlayerProfile::save_nickname(_nick);
  // After the reconnection the profile section is to open, so the player sees which profile the
  // device now has.
  open_stats_on_connect = true;
  _stats_section = "profile";
  const std::string account_server = RecoveryDevices::endpoint();
  if (_address != nullptr) _address->set_text(account_server);
  // The link was opened under the earlier profile and may already point at this same address, so
  // it is closed before a fresh one is made.
  client.close();
  _connect_to(account_server);
}

// May be called with no dialog open. The pointer is cleared at once, since queue_free destroys the
// node later and a new dialog must be able to open meanwhile.
void OnlineScreen::_close_recovery() {
  if (_recovery == nullptr) return;
  static_cast<RecoveryPage*>(_recovery)->reset();
  _recovery->queue_free();
  _recovery = nullptr;
}

// ---- clan hall and complaints

void OnlineScreen::_open_hall(std::string_view section) {
  // Opens the clan hall in the menu, outside practice. It may first need a server: with no link,
  // no socket and no cup a home server is offered, and otherwise the address in the field is
  // connected to and the hall is left pending.
  if (_phase != "menu" || _practice) return;
  _close_stats();
  if (!client.connected && client.socket == nullptr && !_cup) {
    _offer_host(false);
    return;
  }
  const std::string field = field_text(_address);
  // Being connected is not enough: with the link on server A and B typed into the field, the hall
  // is opened on B after reconnecting.
  if (!client.connected || field != client.url) {
    _show_hall_after_connect = true;
    _connect_to(field);
    return;
  }
  // A player who is searching or in a room is not idle, and the hall stays shut.
  if (_hall != nullptr || get_string(client.lobby, "status", "") != "idle") return;
  std::unique_ptr<ClanPage> view = SidePages::clan();
  if (view == nullptr) return;
  // The raw pointer is taken before ownership moves into the tree. The command handler uses it
  // while the hall itself is emitting.
  ClanPage* hall = view.get();
  hall->setup(client.lobby, section);
  hall->dismissed.connect(*this, [this] { _close_hall(); });
  hall->report_requested.connect(*this,
                                 [this](const std::string& kind, const std::string& name) { _review_name(kind, name); });
  hall->mastery_requested.connect(*this, [this] { _open_mastery(); });
  hall->command.connect(*this, [this, hall](const Value& msg) {
    if (!client.send(msg)) hall->error(TEXT_NO_LINK);
  });
  _hall = add_child(std::move(view));
  client.send(season_request());
}

void OnlineScreen::_close_hall() {
  if (_hall == nullptr) return;
  _hall->queue_free();
  _hall = nullptr;
}

// Opens the complaint dialog for a name, from the hall or the statistics view. One dialog exists
// at a time, so a second request is ignored until the first is dismissed.
void OnlineScreen::_review_name(std::string_view kind, std::string_view value) {
  if (_review != nullptr) return;
  std::unique_ptr<ReviewPage> dialog = SidePages::review();
  if (dialog == nullptr) return;
  ReviewPage* review = dialog.get();
  review->setup(kind, value);
  review->submit.connect(*this, [this, review](const Value& request) {
    if (client.send(request)) return;
    // A refused send is answered locally through the dialog's answer method, with the request's
    // own ref so that the reply belongs to that request.
    review->answer(Value{{"type", "review_reply"}, {"message", TEXT_NO_LINK}, {"ref", member(request, "ref")}});
  });
  review->dismissed.connect(*this, [this] {
    // The node outlives queue_free for a moment, so a repeated dismissal must find the pointer
    // already cleared.
    if (_review == nullptr) return;
    _review->queue_free();
    _review = nullptr;
  });
  _review = add_child(std::move(dialog));
}

void OnlineScreen::_open_mastery() {
  _close_hall();
  _open_stats("mastery");
}

// ---- the profile-and-season view

void OnlineScreen::_history() { _open_stats("history"); }

// Shows a section of the profile-and-season view. An open view just changes section; in the menu
// the link may first have to be moved to the typed address; in other phases the view mounts from
// the data at hand.
void OnlineScreen::_open_stats(std::string_view section) {
  if (_practice) return;
  if (_season != nullptr) {
    static_cast<SeasonPage*>(_season)->choose(section);
    return;
  }
  if (_phase == "menu") {
    const std::string field = field_text(_address);
    if (!client.connected || field != client.url) {
      _join_after_connect = false;
      // The section is stored before _begin_stats, which reads it from there when it mounts the
      // loading view.
      _stats_section = std::string(section);
      open_stats_on_connect = true;
      // These two sections get a loading view straight away, while the others wait for the
      // connection with the lobby still showing.
      if (section == "month" || section == "profile") _begin_stats();
      _connect_to(field);
      return;
    }
    if (get_string(client.lobby, "status", "") != "idle") return;
  }
  Value source = client.lobby.is_object() ? client.lobby : make_dict();
  // After a match the final match state is the source. Its history is stored under another key and
  // is copied to "history", the key the season fields use.
  if (_phase == "finished") {
    source = client.match_state.is_object() ? client.match_state : make_dict();
    source["history"] = member(client.match_state, "match_history");
  }
  _mount_stats(section, source);
}

// Covers the lobby with a loading view before the link exists. Just the controls visible now are
// hidden and remembered, so those hidden for other reasons stay hidden when _close_stats restores
// the list.
void OnlineScreen::_begin_stats() {
  if (_season != nullptr) return;
  _under_stats.clear();
  for (int index = 0; index < child_count(); ++index) {
    auto* shown = dynamic_cast<engine::Control*>(child(index));
    if (shown == nullptr || !shown->is_visible()) continue;
    shown->hide();
    _under_stats.push_back(shown);
  }
  _mount_stats(_stats_section, Value{{"season", make_dict()}}, true);
}

// Builds the view, wires its signals and adds it. With loading set, the profile is still awaited
// and no season request is sent, as the connection is yet to come.
void OnlineScreen::_mount_stats(std::string_view section, const Value& source, bool loading) {
  if (_season != nullptr) return;
  std::unique_ptr<SeasonPage> made = SidePages::season();
  if (made == nullptr) return;
  SeasonPage* view = made.get();
  Value data = source.is_object() ? source : make_dict();
  const bool can_recover = _can_recover();
  data["can_recover"] = can_recover;
  // Going back to the local profile needs both permission to recover and a previous profile
  // remembered for this server.
  data["can_restore_local"] = can_recover && !RecoveryDevices::previous(client.url).empty();
  view->awaiting_profile = loading;
  if (section == "profile") {
    // A one-time flag: the first profile view takes it and clears it, so later openings start
    // normally.
    view->android_mail_once = _android_mail_once;
    _android_mail_once = false;
  }
  // The mode is left on the view for _refresh_stats to apply when the first reply arrives.
  if (section == "month") view->initial_mode = _teams ? "team" : "solo";
  view->setup(_nick, data, section, _phase == "finished");

  view->dismissed.connect(*this, [this] { _close_stats(); });
  view->report_requested.connect(*this,
                                 [this](const std::string& kind, const std::string& name) { _review_name(kind, name); });
  view->recovery_requested.connect(*this, [this] { _open_recovery(); });
  view->guild_requested.connect(*this, [this] { _open_hall("board"); });
  view->progress_equip.connect(*this, [this, view](const std::string& slot, const std::string& id) {
    if (!client.send(Value{{"type", "progress_equip"}, {"slot", slot}, {"id", id}})) view->progress_error(TEXT_NO_LINK);
  });
  view->mail_request.connect(*this, [this, view](const Value& packet) {
    // Another server and a refused send get the same answer: an error result that also marks mail
    // as disabled and unlinked.
    if (on_account_server(client) && client.send(packet)) return;
    view->mail_result(Value{{"type", "mail_result"},
                            {"state", "error"},
                            {"message", TEXT_MAIL_ELSEWHERE},
                            {"mail", Value{{"enabled", false}, {"linked", false}, {"mask", ""}}}});
  });
  view->frame_requested.connect(*this, [this, view](const std::string& id) {
    if (!client.send(Value{{"type", "frame"}, {"id", id}})) view->frame_error(TEXT_NO_LINK);
  });
  view->months_requested.connect(*this, [this, view] {
    if (!client.send(Value{{"type", "season"}, {"months", true}})) view->months_failed();
  });
  view->archive_request.connect(*this, [this](const std::string& kind) {
    Value request = make_dict();
    // Two kinds share one request type and differ by a flag: "chronicle_cup" becomes type
    // "chronicle" with cup true, "chronicle_solo" the same with cup false. Other kinds are sent as
    // the type itself.
    if (kind == "chronicle_solo" || kind == "chronicle_cup") {
      request["type"] = "chronicle";
      request["cup"] = kind == "chronicle_cup";
    } else {
      request["type"] = kind;
    }
    if (!client.send(request)) _banner(TEXT_ARCHIVE_NO_LINK);
  });

  _season = add_child(std::move(made));
  if (!loading) client.send(season_request());
}

void OnlineScreen::_refresh_stats(const Value& msg) {
  // In the menu the reply is also merged into the lobby record, so a view opened later starts from
  // the newer values.
  if (_phase == "menu") {
    if (!client.lobby.is_object()) client.lobby = make_dict();
    for (const std::string_view field : SEASON_FIELDS) {
      // Fields absent from the reply keep their earlier value; copying them anyway would overwrite
      // known data with nothing.
      if (has_member(msg, field)) client.lobby[std::string(field)] = member(msg, field);
    }
  }
  if (_season == nullptr) return;
  auto* view = static_cast<SeasonPage*>(_season);
  Value data = msg.is_object() ? msg : make_dict();
  const bool can_recover = _can_recover();
  data["can_recover"] = can_recover;
  data["can_restore_local"] = can_recover && !RecoveryDevices::previous(client.url).empty();
  view->refresh(data);
  if (view->initial_mode.empty()) return;
  // The stored mode is taken out on the first refresh even if the player has since left the month
  // section. A later refresh therefore cannot override a mode chosen by hand.
  const std::string mode = std::exchange(view->initial_mode, std::string());
  if (view->section() == "month") view->choose_mode(mode);
}

// Closes the view and whatever depends on it. A non-empty _under_stats shows that it was the
// loading view, in which case the lobby's controls return as well.
void OnlineScreen::_close_stats() {
  if (!_under_stats.empty()) {
    // The loading view opened before connecting: the lobby comes back and
    // the pending opening is dropped.
    open_stats_on_connect = false;
    _stats_section = "month";
    // A remembered control may have been freed meanwhile. Its pointer is compared with the present
    // children first and used just on a match.
    for (engine::Control* hidden : _under_stats) {
      for (int index = 0; index < child_count(); ++index) {
        if (child(index) == hidden) hidden->show();
      }
    }
    _under_stats.clear();
  }
  // Done before the null check, so a recovery dialog is closed even when no statistics view is
  // mounted.
  _close_recovery();
  if (_season == nullptr) return;
  _season->queue_free();
  _season = nullptr;
}

void OnlineScreen::_open_reward(const Value& target) {
  _open_stats("constellation");
  // _open_stats can return without a view, for example while it connects. A locked reward still
  // opens the section but is not tried on.
  if (_season == nullptr || !get_bool(target, "unlocked", false)) return;
  const std::string id = get_string(target, "id", "");
  if (id.empty()) return;
  static_cast<SeasonPage*>(_season)->try_on(static_cast<int>(get_int(target, "index", 0)), id);
}

// Just records what to open: the profile section, with the mail flag that _mount_stats hands to
// the view once.
void OnlineScreen::request_android_mail() {
  open_stats_on_connect = true;
  _stats_section = "profile";
  _android_mail_once = true;
}

}  // namespace velkor
