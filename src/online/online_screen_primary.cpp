// The primary action and the idle lobby: what the one big button sends, and
// the texts and enabling of a lobby that is not searching.
#include <cstdio>
#include <ctime>
#include <string>

#include "catalog/game_database.h"
#include "core/text_trim.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "online/online_screen.h"
#include "online/queue_art.h"
#include "online/team_room_controls.h"
#include "screens/hero_styles.h"

namespace velkor {

using engine::Button;

namespace {

// Turns the lobby state into one button and turns its press back into a request. _idle draws the
// state and _primary reads the same dictionary again when pressed, so a condition changed in one
// usually has to change in the other; _room_mismatch serves both. _idle sets defaults first and
// lets later blocks override them, which makes the order of its blocks significant. A join that
// was sent starts a window of 45000 ms, in which _quick_accept in the overlays code may confirm a
// ready check.
constexpr int64_t QUICK_ACCEPT_MS = 45000;

// Hides two platform differences: Windows takes the output argument first and returns 0 on
// success, POSIX takes it last and returns a null pointer on failure. The content of `out` counts
// only when this returns true.
bool broken_down(int64_t unix_seconds, bool local, std::tm& out) {
  const std::time_t at = static_cast<std::time_t>(unix_seconds);
#if defined(_WIN32)
  return (local ? localtime_s(&out, &at) : gmtime_s(&out, &at)) == 0;
#else
  return (local ? localtime_r(&at, &out) : gmtime_r(&at, &out)) != nullptr;
#endif
}

// The machine's time-zone offset from UTC at `unix_seconds`, in minutes.
int64_t zone_offset_minutes(int64_t unix_seconds) {
  std::tm local{};
  std::tm utc{};
  // If either conversion fails the offset is 0, so the time is shown in UTC.
  if (!broken_down(unix_seconds, true, local) || !broken_down(unix_seconds, false, utc)) return 0;
  // The two wall clocks are less than two days apart.
  int64_t days = local.tm_yday - utc.tm_yday;
  // Day numbers restart at New Year. Local 1 January 02:00 against 31 December 23:00 UTC would
  // give a difference of about minus a year; the year comparison makes it 1 day, and the result is
  // (24 + 2 - 23) * 60 = 180 minutes.
  if (local.tm_year != utc.tm_year) days = local.tm_year > utc.tm_year ? 1 : -1;
  return (days * 24 + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min;
}

// Leaving out the tooltip erases the old one, so a hint from an earlier state doesn't stay on the
// button.
void set_action(Button* action, std::string_view text, std::string_view tooltip = "") {
  if (action == nullptr) return;
  action->set_text(std::string(text));
  action->set_tooltip_text(std::string(tooltip));
}

}  // namespace

// ---- the press

void OnlineScreen::_primary() {
  // The refusals come first because the button isn't the only caller: the accept button over the
  // book runs this too. After them a press means, in order, open the book, connect, confirm,
  // check, withdraw readiness or join.
  const Value& lobby = client.lobby;
  const std::string status = get_string(lobby, "status", "idle");
  const bool linked = client.connected;
  // Without a connection the room counts as empty, so a party left in the last lobby data has no
  // effect.
  const Value& group = linked ? get_dict(lobby, "party") : Value::object();
  const bool in_room = group.is_object() && !group.empty();
  if (!_cup && linked && status == "idle") {
    // A friendly game needs a room first; _idle hides the button in this state.
    if (!in_room && friendly_test && !_teams) return;
    if (in_room && _room_mismatch(group)) return;
  }
  // The player wanted a friendly room but is in a rated one, so the press must not make them ready
  // for a rated search.
  if (_expect_friendly && in_room && !get_bool(group, "friendly", false)) return;
  const Value& offer = get_dict(lobby, "regroup");
  // Consent to regroup is already given, and a separate search has to wait until it is withdrawn.
  if (_teams && linked && offer.is_object() && get_bool(offer, "accepted", false)) return;
  if (linked && status == "queue" && !_cup) {
    _open_book();
    return;
  }
  const std::string typed = _address != nullptr ? std::string(TextTrim::edges(_address->text())) : client.url;
  // Without a link, or with another address typed, the press only connects. Joining takes a
  // further press once the address matches client.url.
  if (!linked || typed != client.url) {
    _join_after_connect = false;
    _connect_to(typed);
    return;
  }
  // Prevents a second request before the state is redrawn; _idle enables the button again.
  if (_action != nullptr) _action->set_disabled(true);
  Value request = make_dict();
  if (status == "confirm") {
    request["type"] = "confirm";
    request["id"] = get_string(lobby, "id", "");
    client.send(request);
    return;
  }
  // Only the cup gets here, since a "queue" status outside it has already opened the book.
  if (status == "queue") {
    request["type"] = "check";
    client.send(request);
    return;
  }
  // For a player who is already ready the same button withdraws readiness, and the intent to
  // confirm automatically goes with it.
  if (!_cup && in_room && get_bool(group, "ready", false)) {
    _intent_deadline = 0;
    request["type"] = "party_unready";
    client.send(request);
    return;
  }
  request["type"] = _teams ? "team_join" : "join";
  request["hero"] = _draft_default();
  request["cup"] = _cup;
  if (!_teams && !_cup && in_room && get_bool(group, "friendly", false)) request["friendly"] = true;
  _browse_heroes(false);
  // The id of an earlier check is dropped before a new search starts.
  _auto_invite.clear();
  // The window opens only if the request went out, and not in modes where _quick_accept would
  // refuse anyway.
  if (client.send(request) && !_cup && !friendly_test && !_asleep)
    _intent_deadline = _now() + QUICK_ACCEPT_MS;
}

// ---- the idle lobby

void OnlineScreen::_idle() {
  // Everything is first released to its unlocked state; the room and regroup blocks below lock
  // again what they need. Without this reset, locks from a finished search or a left room would
  // remain.
  if (_poster != nullptr) _poster->update_phase(false);
  _close_book();
  for (Button* button : {_clan_button, _profile_button, _standings}) {
    if (button != nullptr) button->set_disabled(false);
  }
  if (_cancel != nullptr) _cancel->hide();
  if (_links != nullptr) _links->show();
  if (_search != nullptr) _search->hide();
  const bool linked = client.connected;
  if (_archive != nullptr) _archive->set_disabled(!(linked && has_member(client.lobby, "history")));
  if (_description != nullptr) _description->show();
  if (_action != nullptr) {
    _action->set_tooltip_text("");
    _action->set_disabled(false);
  }
  if (_address != nullptr) _address->set_editable(true);
  if (_settings != nullptr) _settings->set_disabled(false);
  if (_styles != nullptr) _styles->lock(false);
  for (const auto& [id, button] : _portraits) button->set_disabled(false);

  // The cup uses neither rooms nor regrouping, so it ends here.
  if (_cup) {
    if (_heading != nullptr) _heading->set_text("ОНЛАЙН-КУБОК");
    if (_description != nullptr) {
      _description->set_text("Подключитесь к серверу, чтобы узнать формат кубка и время старта.");
    }
    set_action(_action, "ЗАРЕГИСТРИРОВАТЬСЯ");
    return;
  }

  const Value group = linked ? get_dict(client.lobby, "party") : Value::object();
  const bool in_room = group.is_object() && !group.empty();
  const bool wrong_mode = in_room && _room_mismatch(group);
  const Value& offer = get_dict(client.lobby, "regroup");
  const bool has_offer = offer.is_object() && !offer.empty();
  if (_room != nullptr) {
    _room->show();
    _room->refresh(in_room ? group : Value::object(), linked, client.url,
                   has_offer ? offer : Value::object());
    if (!_touch && !linked && !client.socket) _room->enable_creation(true);
  }
  // Once the player is in a room, entering a code has no purpose, so an open panel is closed.
  if (in_room) dismiss_room_code();

  if (_teams) {
    if (_heading != nullptr) _heading->set_text("Команды  ·  от 2 до 8 троек");
    if (_description != nullptr) {
      _description->set_text(
          "Две тройки играют Поединок 3×3. От трёх до восьми команд разыгрывают Кубок. С ботами игра идёт "
          "без "
          "рейтинга.");
    }
    set_action(_action, "НАЙТИ ИГРУ   3 × 3");
  } else {
    if (_heading != nullptr) _heading->set_text("Турнир на 8 игроков");
    // Outside a room the 1 × 1 explanation lives in the tooltip, and the description is hidden.
    if (_description != nullptr) _description->set_visible(in_room);
    set_action(
        _action, "НАЙТИ ТУРНИР   1 × 1",
        "Каждый за себя. Сначала ищем людей. В матчах с ботами рейтинг не меняется. Героя выберете после "
        "подбора.");
  }
  if (_action != nullptr) _action->show();
  if (!_teams && friendly_test && !in_room) {
    if (_heading != nullptr) _heading->set_text("Тест без рейтинга");
    // Without a room the friendly test needs the button only to connect; when linked it is hidden,
    // matching the early return in _primary.
    if (_action != nullptr) _action->set_visible(!linked);
    set_action(_action, "ПОДКЛЮЧИТЬСЯ");
  }

  if (in_room) {
    // The server must not change while the player sits in a room. The locked address field also
    // keeps _network_settings from opening.
    if (_settings != nullptr) _settings->set_disabled(true);
    if (_address != nullptr) _address->set_editable(false);
    if (_action != nullptr) _action->set_tooltip_text("");
    const bool ready = get_bool(group, "ready", false);
    if (get_bool(group, "friendly", false)) {
      _friendly_idle(group);
    } else {
      const int members = static_cast<int>(get_array(group, "members").size());
      const int capacity = static_cast<int>(get_int(group, "capacity", _teams ? 3 : 8));
      // The size counts bytes, and a Cyrillic letter takes two in UTF-8. The longest text below
      // comes to about 150 bytes with a four-digit rating, so a longer sentence would be cut off
      // by snprintf.
      char line[160];
      std::snprintf(line, sizeof line, "%s   ·   %d / %d", _teams ? "Ваша тройка" : "Рейтинговая комната",
                    members, capacity);
      if (_heading != nullptr) _heading->set_text(line);
      const int rating = static_cast<int>(get_int(client.lobby, "search_rating", 0));
      std::snprintf(
          line, sizeof line,
          _teams ? "Средний рейтинг группы   %d. Когда все будут готовы, начнём поиск."
                 : "Средний рейтинг группы   %d. Каждый за себя. Поиск начнётся, когда все будут готовы.",
          rating);
      if (_description != nullptr) _description->set_text(line);
      set_action(_action, ready ? "СНЯТЬ ГОТОВНОСТЬ"
                                : (get_bool(group, "again", false) ? "ЕЩЁ РАЗ ВМЕСТЕ" : "ГОТОВ К ПОИСКУ"));
      // A ready check that failed because of the group replaces the rating line with the reason
      // and tells the players that their room is kept.
      const std::string stop = get_string(group, "invite_stop", "");
      if (stop == "decline" || stop == "timeout") {
        if (_description != nullptr) {
          _description->set_text(std::string(stop == "decline"
                                                 ? "В группе отменили вход."
                                                 : "Участник вашей группы не подтвердил вход.") +
                                 " Комната сохранена.");
        }
        set_action(_action, "ГОТОВ К ПОИСКУ");
      }
    }
    // Placed after the normal room texts so that these messages win. Both disabled cases match
    // refusals in _primary; the unwanted rated room is named before a mere difference of mode.
    if (_expect_friendly && !get_bool(group, "friendly", false)) {
      if (_heading != nullptr) _heading->set_text("Дружеская игра недоступна");
      if (_description != nullptr) {
        _description->set_text(
            "Сервер открыл рейтинговую комнату. Выйдите из неё и обновите сервер до версии 1.8.2 или новее.");
      }
      set_action(_action, "НУЖНО ОБНОВИТЬ СЕРВЕР");
      if (_action != nullptr) _action->set_disabled(true);
    } else if (wrong_mode) {
      if (_heading != nullptr) _heading->set_text("Сохранена прежняя комната");
      if (_description != nullptr)
        _description->set_text("Нажмите «Выйти из комнаты», чтобы перейти в выбранный режим.");
      set_action(_action, "ДРУГОЙ РЕЖИМ");
      if (_action != nullptr) _action->set_disabled(true);
    }
    // Readiness fixes the hero choice: styles and portraits stay locked until it is withdrawn.
    if (ready) {
      if (_styles != nullptr) _styles->lock(true);
      for (const auto& [id, button] : _portraits) button->set_disabled(true);
    }
  }

  // The offer comes last and overrides the button text set for the room. It is left out in the
  // wrong mode, where the player must first leave the room.
  if (_teams && !wrong_mode && linked && has_offer) {
    if (_description != nullptr) {
      _description->show();
      _description->set_text("Можно собрать прошлую тройку, если все согласны. Поиск начнётся отдельно.");
    }
    if (get_bool(offer, "accepted", false)) {
      set_action(_action, "ЖДЁМ ОТВЕТА СОЮЗНИКОВ", "Чтобы начать другой поиск, снимите согласие.");
      // _primary ignores the press in this state as well, until the consent is withdrawn.
      if (_action != nullptr) _action->set_disabled(true);
    } else if (in_room && get_array(group, "members").size() == 2) {
      set_action(_action, "ИСКАТЬ ВДВОЁМ",
                 "Отменить сбор прошлой тройки и подтвердить готовность в своей паре.");
    } else {
      set_action(_action, "ИСКАТЬ ОДНОМУ", "Отменить сбор прошлой тройки и начать поиск других союзников.");
    }
  }
}

// Counts who is ready and derives the texts and the button from that. An absent member matters
// more than a missing second player.
void OnlineScreen::_friendly_idle(const Value& group) {
  const Value& members = get_array(group, "members");
  const int count = static_cast<int>(members.size());
  int ready = 0;
  bool offline = false;
  for (const Value& member : members) {
    const bool online = get_bool(member, "online", true);
    if (!online) offline = true;
    // Readiness counts only for members who are online: with three members, two marked ready and
    // one of those offline, the count is 1.
    if (online && get_bool(member, "ready", false)) ++ready;
  }
  if (_heading != nullptr) _heading->set_text("Дружеская игра   ·   без рейтинга");
  char first[160];
  std::snprintf(first, sizeof first, "Готовы %d из %d. Старт сразу после согласия всех.", ready, count);
  std::string text = first;
  if (offline) {
    text = "Ждём возврата в комнату. Затем подтвердите готовность заново.";
  } else if (count <= 1) {
    text = "Скопируйте код и отправьте его одному или двум друзьям.";
  }
  // The second line depends on the count alone, so it follows any of the three texts above.
  text += count < 3 ? "\nИграете втроём? Сначала дождитесь третьего игрока."
                    : "\nИграют только участники комнаты, без добора.";
  if (_description != nullptr) {
    _description->show();
    _description->set_text(text);
  }
  const bool self_ready = get_bool(group, "ready", false);
  std::string_view label = "ГОТОВ";
  if (self_ready) {
    label = "СНЯТЬ ГОТОВНОСТЬ";
  } else if (offline) {
    label = "ЖДЁМ ВОЗВРАТА";
  } else if (count <= 1) {
    label = "ЖДЁМ ВТОРОГО ИГРОКА";
  }
  set_action(_action, label,
             "При изменении состава готовность сбрасывается. После согласия всех начнётся выбор героев без "
             "повторного подтверждения.");
  // A player who is ready can always take it back, even alone or with someone offline; becoming
  // ready needs at least two members, all online.
  if (_action != nullptr) _action->set_disabled(!self_ready && (count <= 1 || offline));
}

// A room without a "teams" field counts as a team room. The friendly test applies to 1 × 1 only:
// with it on, a rated 1 × 1 room is a mismatch, while in team mode any friendly room is one.
bool OnlineScreen::_room_mismatch(const Value& group) const {
  const bool teams = get_bool(group, "teams", true);
  const bool friendly = get_bool(group, "friendly", false);
  return teams != _teams || friendly != (friendly_test && !_teams);
}

// Takes the first usable history entry of the same mode, skipping technical ones and heroes the
// catalogue doesn't know. The fallback is the first hero in the fixed order, so a join request
// carries a hero even with no history.
std::string OnlineScreen::_draft_default() const {
  for (const Value& entry : get_array(client.lobby, "history")) {
    if (!entry.is_object() || get_bool(entry, "technical", false)) continue;
    if (get_bool(entry, "teams", false) != _teams) continue;
    const std::string hero = get_string(entry, "hero", "");
    if (GameDatabase::has_hero(hero)) return hero;
  }
  return std::string(GameDatabase::HERO_ORDER.front());
}

std::string OnlineScreen::_local_time(int64_t unix_seconds) {
  // The offset moves the instant; the date is then read as UTC.
  std::tm shown{};
  // With an offset of 180 minutes, 31 December 21:30 UTC becomes «01.01   00:30». A failed
  // conversion returns an empty string.
  if (!broken_down(unix_seconds + zone_offset_minutes(unix_seconds) * 60, false, shown)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d   %02d:%02d", shown.tm_mday, shown.tm_mon + 1, shown.tm_hour,
                shown.tm_min);
  return text;
}

}  // namespace velkor
