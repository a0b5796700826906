// The support signals of a team table's shop: the chosen team-mate for the
// seat's bond, the request for help and the announced opening school.
#include "battle/battle_engine.h"
#include "battle/team_opening.h"
#include "catalog/game_database.h"
#include "core/utf8.h"
#include "net/protocol.h"
#include "run/player_profile.h"
#include "server/team_table.h"

namespace velkor {

namespace {

constexpr std::string_view CHOOSE_BEFORE_READY = "Выберите союзника до подтверждения готовности";
constexpr std::string_view RELIC_FIRST = "Сначала выберите реликвию";
constexpr std::string_view ALLY_UNAVAILABLE = "Союзник недоступен";
constexpr std::string_view SUPPORT_SET = "Приоритет помощи   ·   ";
constexpr std::string_view AUTO = "Авто";
constexpr std::string_view REQUEST_UNAVAILABLE = "Запрос недоступен";
constexpr std::string_view REQUEST_WAIT = "Подождите секунду перед изменением просьбы";
constexpr std::string_view REQUEST_ON = "Просьба о помощи";
constexpr std::string_view REQUEST_OFF = "Просьба снята";
constexpr std::string_view MARK_UNAVAILABLE = "Отметка недоступна";
constexpr std::string_view MARK_CLOSED = "Сначала завершите выбор и снимите готовность";
constexpr std::string_view MARK_WAIT = "Подождите немного перед новой отметкой";
constexpr std::string_view MARK_OFF = "Отметка снята";
constexpr std::string_view MARK_ON = "Команда видит школу   ·   ";

Value success(std::string message) { return Value{{"ok", true}, {"message", std::move(message)}}; }

}  // namespace

// The phase is read before the command runs, because the command itself may change it. After a
// successful base command in the shop the announced card is checked again, as the build or the
// first move may have changed.
Value TeamTable::_execute(int i, std::string_view verb, const Value& value) {
  const std::string now = phase();
  if (now == "hero" && (verb == "hero" || verb == "prefer" || verb == "pledge" || verb == "swap")) {
    return _draft_verb(i, verb, value);
  }
  if (verb == "support") return _support(i, value);
  if (verb == "support_request") return _support_request(i, value);
  if (verb == "share_opening") return _share_opening(i, value);
  Value result = Table::_execute(i, verb, value);
  if (now == "shop" && get_bool(result, "ok", false)) _check_signal(i);
  return result;
}

bool TeamTable::_guard_passed(int64_t since_us, double seconds) const {
  return static_cast<double>(_clock.ticks_usec() - since_us) >= seconds * 1e6;
}

// Returns the refusal text, or an empty string while the choice is open. A seat that is ready or
// still has entries in its "relics" list may change neither its support nor its request.
std::string TeamTable::_choice_closed(int i) const {
  if (phase() != "shop" || _seat_ready(i)) return std::string(CHOOSE_BEFORE_READY);
  if (!get_array(seat(i), "relics").empty()) return std::string(RELIC_FIRST);
  return {};
}

// The range is tested on the 64-bit value before it is narrowed to a seat number. _battle asks
// again for each seat, so a choice that has become invalid since the shop counts there as -1.
bool TeamTable::_valid_ally(int i, int64_t ally) const {
  if (ally < 0 || ally >= seat_count() || ally == i || team_of(static_cast<int>(ally)) != team_of(i)) return false;
  const int mate = static_cast<int>(ally);
  return !participant(mate).eliminated && !get_bool(seat(mate), "technical", false);
}

// -1 means that no team-mate was chosen, which players see as AUTO.
int64_t TeamTable::_support_of(int i) const { return get_int(participant(i).extra, "support", -1); }

Value TeamTable::_support(int i, const Value& value) {
  if (const std::string closed = _choice_closed(i); !closed.empty()) return reject(closed);
  const std::optional<int64_t> ally = value.is_number() ? Protocol::client_int(value) : std::nullopt;
  // -1 is a valid answer that returns the seat to AUTO, so it skips the team-mate check.
  if (!ally || (*ally != -1 && !_valid_ally(i, *ally))) return reject(ALLY_UNAVAILABLE);
  participant(i).extra["support"] = *ally;
  const std::string whom =
      *ally < 0 ? std::string(AUTO) : PlayerProfile::display_name(participant(static_cast<int>(*ally)));
  return success(std::string(SUPPORT_SET) + whom);
}

// Repeating the current state succeeds without touching the timer; only a real change has to wait
// for REQUEST_GUARD. A change also redirects the computer team-mates at once.
Value TeamTable::_support_request(int i, const Value& value) {
  if (const std::string closed = _choice_closed(i); !closed.empty()) return reject(closed);
  if (!value.is_boolean() || training() || get_bool(seat(i), "technical", false)) return reject(REQUEST_UNAVAILABLE);
  const bool wanted = value.get<bool>();
  Participant& p = participant(i);
  if (get_bool(p.extra, "support_request", false) != wanted) {
    if (!_guard_passed(_request_changed[static_cast<std::size_t>(i)], REQUEST_GUARD)) return reject(REQUEST_WAIT);
    p.extra["support_request"] = wanted;
    _request_changed[static_cast<std::size_t>(i)] = _clock.ticks_usec();
    _aim_computer_mates(i);
  }
  return success(std::string(wanted ? REQUEST_ON : REQUEST_OFF));
}

// Collects the human seats of the team that ask for help, in seat order, and points every computer
// seat still in play at one of them. The seats of a team are consecutive, starting at team *
// TEAM_SIZE.
void TeamTable::_aim_computer_mates(int i) {
  const int first = team_of(i) * TEAM_SIZE;
  std::vector<int64_t> askers;
  for (int j = first; j < first + TEAM_SIZE; ++j) {
    if (!is_bot(j) && !participant(j).eliminated && get_bool(participant(j).extra, "support_request", false)) {
      askers.push_back(j);
    }
  }
  for (int j = first; j < first + TEAM_SIZE; ++j) {
    if (!is_bot(j) || participant(j).eliminated) continue;
    // Without askers the aim stays automatic. With askers [0, 2], round 4 helps seat 0 and round 5
    // seat 2.
    int64_t aim = -1;
    if (askers.size() == 1) aim = askers.front();
    // Two askers: the computer team-mate helps each in turn, round by round.
    if (askers.size() >= 2) aim = askers[static_cast<std::size_t>(game.round % 2)];
    participant(j).extra["support"] = aim;
  }
}

// Announcing a card also makes it the seat's first move. The allies learn its school and whether
// it is an opening strike; an empty card takes the mark back.
Value TeamTable::_share_opening(int i, const Value& value) {
  if (!can_signal(i) || !value.is_string() || Utf8::length(value.get_ref<const std::string&>()) > TEXT_LIMIT) {
    return reject(MARK_UNAVAILABLE);
  }
  if (_seat_ready(i) || !get_array(seat(i), "relics").empty()) return reject(MARK_CLOSED);
  const std::string card = value.get<std::string>();
  // Sending the same card again is not held up by the guard and does not restart it.
  const bool different = card != get_string(seat(i), "opening_card", "");
  if (different && !_guard_passed(_signal_changed[static_cast<std::size_t>(i)], SIGNAL_GUARD)) {
    return reject(MARK_WAIT);
  }
  if (card.empty()) {
    _withdraw_signal(i);
    if (different) _signal_changed[static_cast<std::size_t>(i)] = _clock.ticks_usec();
    return success(std::string(MARK_OFF));
  }
  // This calls the base version directly, so _check_signal does not run between the change of
  // first move and the update of the mark. A refusal is handed back with the old mark untouched.
  Value moved = Table::_execute(i, "first_move", value);
  if (!get_bool(moved, "ok", false)) return moved;
  // The wait starts only after the card was accepted, so a refused card costs the player no time.
  if (different) _signal_changed[static_cast<std::size_t>(i)] = _clock.ticks_usec();
  Participant& p = participant(i);
  const std::optional<BuildEntry> entry = GameSession::find_build_entry(p, card);
  const std::string school = entry ? TeamOpening::hit_school(*entry) : std::string();
  if (school.empty()) {
    // A card that strikes no enemy shows the allies nothing.
    _withdraw_signal(i);
    return success(std::string(MARK_OFF));
  }
  // The card id stays with the seat; support_packet and signal_key read only the two values stored
  // in `extra`.
  seat(i)["opening_card"] = card;
  p.extra["opening_school"] = school;
  p.extra["opening_direct"] = BattleEngine::is_opening_strike(GameDatabase::skill(card).actions);
  return success(std::string(MARK_ON) + GameDatabase::school_name(school));
}

// All three values are cleared together, otherwise allies could still see the school of a card
// that is no longer announced.
void TeamTable::_withdraw_signal(int i) {
  seat(i)["opening_card"] = "";
  Participant& p = participant(i);
  p.extra["opening_school"] = "";
  p.extra["opening_direct"] = false;
}

// A mark holds only while its card is both the first move and part of the build. Losing either one
// withdraws it.
void TeamTable::_check_signal(int i) {
  const std::string card = get_string(seat(i), "opening_card", "");
  if (card.empty()) return;
  const Participant& p = participant(i);
  if (p.first_move != card || !GameSession::find_build_entry(p, card)) _withdraw_signal(i);
}

// Requests and marks last for one shop. A human's chosen ally carries over while still valid,
// whereas computer seats return to -1 because the requests that aimed them have just been cleared.
void TeamTable::_shop_opening() {
  for (int i = 0; i < seat_count(); ++i) {
    Participant& p = participant(i);
    p.extra["support_request"] = false;
    _withdraw_signal(i);
    if (is_bot(i) || (_support_of(i) >= 0 && !_valid_ally(i, _support_of(i)))) p.extra["support"] = -1;
  }
}

// Packs the mark into one comparable string: school "a" gives "a", or "a+" for an opening strike.
// An empty result means there is no mark or no such seat.
std::string TeamTable::signal_key(int seat) const {
  if (seat < 0 || seat >= seat_count()) return {};
  const Value& extra = participant(seat).extra;
  std::string key = get_string(extra, "opening_school", "");
  if (!key.empty() && get_bool(extra, "opening_direct", false)) key += "+";
  return key;
}

// A dropped connection, a positive offline value or a technical loss each count as away.
bool TeamTable::away(int seat) const {
  const Value& s = this->seat(seat);
  return get_bool(s, "dropped", false) || get_real(s, "offline", 0.0) > 0.0 || get_bool(s, "technical", false);
}

Value TeamTable::support_packet(int seat) const {
  const Value& extra = participant(seat).extra;
  const bool gone = away(seat);
  Value packet = make_dict();
  packet["type"] = "support_update";
  packet["id"] = id();
  packet["turn"] = turn();
  packet["seat"] = seat;
  packet["disconnected"] = gone;
  packet["support_request"] = get_bool(extra, "support_request", false);
  packet["support_intent"] = _support_of(seat);
  // An absent seat's school is hidden from the packet but stays stored, so it shows again once the
  // seat is back.
  packet["opening_school"] = gone ? std::string() : get_string(extra, "opening_school", "");
  packet["opening_direct"] = get_bool(extra, "opening_direct", false);
  return packet;
}

// The seat range is tested before the seat and participant are read, so the order of these
// conditions matters.
bool TeamTable::can_signal(int seat) const {
  return phase() == "shop" && !training() && seat >= 0 && seat < seat_count() &&
         !get_bool(this->seat(seat), "technical", false) && !participant(seat).eliminated && !is_bot(seat);
}

void TeamTable::set_dropped(int seat, bool dropped) {
  if (seat < 0 || seat >= seat_count()) return;
  Value& s = this->seat(seat);
  s["dropped"] = dropped;
  // Without this reset a returning seat would still count as away through its old offline time.
  if (!dropped) s["offline"] = 0.0;
  dirty = true;
}

}  // namespace velkor
