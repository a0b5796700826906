/*
 * Turns server state and saved account fields into small dictionaries, and those dictionaries into
 * the texts shown to the player. status() picks the account's present situation, while remember()
 * stores a finished result in the account's fields and cup() later rewrites that same entry with
 * the totals of a series. A stored result is reported only when no connection, seat, cup or search
 * comes first. The text functions read missing members as defaults, so an empty dictionary still
 * gives a usable caption.
 */
#include "net/return_state.h"

#include <algorithm>
#include <cstdio>

namespace velkor {

namespace {

constexpr std::string_view DOT = "  ·  ";
constexpr std::string_view WIDE_DOT = "   ·   ";

std::string format_int(const char* pattern, int64_t value) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, static_cast<long long>(value));
  return text;
}

}  // namespace

Value ReturnState::status(const ReturnView& view, const std::string& key) {
  Value info = make_dict();
  if (!view.has_account(key)) return info;
  if (view.online(key)) {
    info["kind"] = "busy";
    return info;
  }
  // A seat is asked for before the cup memberships because it carries the round and phase. The
  // technical flag is tested first, so a seat with both flags set gives "expired", not "watch".
  if (const std::optional<ReturnView::Seat> seat = view.seat(key)) {
    info["kind"] = seat->technical ? "expired" : seat->eliminated ? "watch" : "active";
    info["teams"] = seat->teams;
    info["cup"] = seat->cup;
    info["round"] = seat->round;
    info["phase"] = seat->phase;
    return info;
  }
  // No phase is set here, and hint() takes the missing member as its sign for "Между этапами". An
  // empty phase would instead lead it to print "Раунд 0".
  if (view.team_cup_member(key)) {
    info["kind"] = "active";
    info["teams"] = true;
    info["cup"] = true;
    return info;
  }
  if (view.grand_cup_member(key)) {
    info["kind"] = "active";
    info["teams"] = false;
    return info;
  }
  // A searching account gets the empty dictionary even while a result waits; the result is passed
  // over, not removed.
  if (view.queued(key)) return info;
  const Value unread = view.unread_result(key);
  if (unread.is_object()) {
    info["kind"] = "finished";
    info["teams"] = get_bool(unread, "teams", false);
    info["cup"] = get_bool(unread, "cup", false);
  }
  return info;
}

void ReturnState::remember(Value& fields, const Value& result, const Value& reward, const Value& record) {
  if (get_string(fields, "mail_digest", "").empty()) return;
  Value missed = make_dict();
  missed["id"] = member(result, "id");
  missed["teams"] = get_bool(result, "teams", false);
  missed["cup"] = get_bool(result, "cup", false);
  missed["round"] = get_int(result, "round", 0);
  missed["technical"] = get_bool(result, "technical", false);
  missed["place"] = get_int(result, "place", 0);
  missed["mixed"] = get_bool(result, "mixed", false);
  missed["xp"] = get_int(reward, "xp", 0);
  // The rating members are copied only from a record of this very result that has both of them.
  // Without them earnings() keeps its unrated text.
  if (get_string(record, "id", "") == as_string(member(result, "id"), "") && has_member(record, "mode_delta") &&
      has_member(record, "mode_rating")) {
    missed["delta"] = member(record, "mode_delta");
    missed["rating"] = member(record, "mode_rating");
  }
  missed["inactive"] = get_bool(reward, "withheld", false) || get_bool(record, "inactive", false);
  // Replaces an earlier unread result, so only the latest one is kept.
  fields["unread_result"] = std::move(missed);
}

void ReturnState::cup(Value& fields, const Value& history, const std::string& series_id, int64_t stage) {
  if (!fields.is_object() || !fields.contains("unread_result")) return;
  Value& missed = fields["unread_result"];
  if (!get_bool(missed, "cup", false)) return;
  int64_t xp = 0;
  int64_t change = 0;
  // Two games of the series with xp 30 and 20 and deltas +12 and -5 give xp 50 and delta 7. The
  // rating is not summed: the one stored by remember() stays.
  if (history.is_array()) {
    for (const Value& record : history) {
      if (get_string(record, "team_series", "") != series_id) continue;
      xp += get_int(get_dict(record, "reward"), "xp", 0);
      change += get_int(record, "mode_delta", 0);
    }
  }
  missed["id"] = series_id;
  missed["stage"] = stage;
  // Any xp earned in the series drops the inactive mark that its last game may have left.
  if (xp > 0) missed.erase("inactive");
  missed["xp"] = xp;
  missed["delta"] = change;
}

std::string ReturnState::mode(const Value& info) {
  if (!get_bool(info, "teams", false)) return "Турнир 1×1";
  return get_bool(info, "cup", false) ? "Кубок 3×3" : "Поединок 3×3";
}

std::string ReturnState::caption(const Value& info) {
  const std::string kind = get_string(info, "kind", "");
  if (kind == "finished") return "Итоги матча";
  if (kind == "busy") return "Проверить снова";
  if (kind == "expired" || kind == "watch") return "Наблюдать";
  if (kind == "active") return "Вернуться в матч";
  return "Играть";
}

std::string ReturnState::hint(const Value& info) {
  const std::string kind = get_string(info, "kind", "");
  if (kind == "busy") return "У профиля уже есть активное подключение";
  if (kind == "expired") return "Время на возврат истекло";
  std::string text = mode(info).append(DOT);
  if (kind == "watch") return text.append("Вы выбыли");
  if (kind == "finished") return text.append("Матч завершён");
  if (!has_member(info, "phase")) return text.append("Между этапами");
  if (get_string(info, "phase", "") == "hero") return text.append("Выбор героя");
  return text.append(format_int("Раунд %lld", get_int(info, "round", 0)));
}

std::string ReturnState::outcome(const Value& info) {
  if (get_bool(info, "technical", false)) return "Техническое поражение";
  if (!get_bool(info, "teams", false)) return format_int("%lld-е место", get_int(info, "place", 0));
  const bool cup = get_bool(info, "cup", false);
  if (get_int(info, "place", 0) == 1) return cup ? "Кубок выигран" : "Победа";
  if (cup) {
    // Clamping keeps odd stages in range: -1 reads as 0 and 5 as 2. A missing stage counts as the
    // final.
    switch (std::clamp<int64_t>(get_int(info, "stage", STAGE_FINAL), 0, STAGE_FINAL)) {
      case 0: return "Четвертьфинал";
      case 1: return "Полуфинал";
      default: return "Второе место";
    }
  }
  return "Поражение";
}

std::string ReturnState::earnings(const Value& info) {
  std::string text = get_bool(info, "mixed", false) ? std::string("С ботами").append(DOT).append("Без рейтинга")
                                                    : std::string("Без рейтинга");
  // Both numbers are needed, since a delta alone cannot fill the line. Delta 12 with rating 1512
  // shows "+12" and "1512", and this text replaces the one built above.
  if (has_member(info, "delta") && has_member(info, "rating")) {
    char rated[96];
    std::snprintf(rated, sizeof rated, "Рейтинг   %+lld   →   %lld", static_cast<long long>(get_int(info, "delta", 0)),
                  static_cast<long long>(get_int(info, "rating", 0)));
    text = rated;
  }
  if (get_bool(info, "inactive", false)) text.append(WIDE_DOT).append("Без действий");
  const int64_t xp = get_int(info, "xp", 0);
  if (xp > 0) text.append(WIDE_DOT).append(format_int("+%lld опыта", xp));
  return text;
}

}  // namespace velkor
