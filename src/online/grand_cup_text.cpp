/*
 * Turns one cup message, or one row of its standings, into the page's texts. Nothing is stored
 * between calls, so each text depends on the message or row alone. Numbers taken from the message
 * itself go through `whole`, and the row texts share `played` to decide whether a place counts
 * yet.
 */
#include "online/grand_cup_text.h"

#include <algorithm>
#include <cmath>

#include "online/lobby_text.h"
#include "server/championship.h"

namespace velkor {

namespace {

// The range of a million either way fits an int, so the narrowing cast loses nothing.
int whole(const Value& msg, std::string_view key, int fallback) {
  return static_cast<int>(get_int_in(msg, key, -1000000, 1000000, fallback));
}

}  // namespace

// The time left is kept out, so a running countdown does not change the stamp. Stage "A", pool 2,
// game 3 while playing gives "A-2-3-1".
std::string GrandCupText::stamp(const Value& msg) {
  return get_string(msg, "stage", "") + "-" + std::to_string(whole(msg, "pool", 0)) + "-" +
         std::to_string(whole(msg, "game", 0)) + "-" + (get_bool(msg, "playing", false) ? "1" : "0");
}

std::string GrandCupText::header(const Value& msg) {
  return LobbyText::fill("%s    ·    Стол %d", get_string(msg, "stage", "").c_str(), whole(msg, "pool", 1));
}

std::string GrandCupText::place(const Value& msg) {
  const Value& rows = get_array(msg, "rows");
  const int rank = whole(msg, "rank", 0);
  // Ranks start at 1 and `rows` at 0, so the bounds are tested before the row is read. Rank 3 with
  // two rows falls through to the text without a place.
  if (rank >= 1 && rank <= static_cast<int>(rows.size()) &&
      played(rows[static_cast<std::size_t>(rank - 1)])) {
    return LobbyText::fill("Ваше место    %d", rank);
  }
  return "Пока без места";
}

std::string GrandCupText::progress(const Value& msg) {
  const int advance = whole(msg, "advance", 1);
  const std::string rule = advance == 1
                               ? std::string("Титул только за сыгранный финал")
                               : LobbyText::fill("Проходят до %d игроков. Без соперника очков нет.", advance);
  return LobbyText::fill("Игр завершено  %d / %d      ·      %s", whole(msg, "game", 0),
                         whole(msg, "games", 0), rule.c_str());
}

std::string GrandCupText::status(const Value& msg) {
  if (get_bool(msg, "playing", false)) return "Ожидаем результатов остальных столов";
  // The last RETURN_SECONDS of the break are shown as a separate countdown. With 95 seconds
  // remaining the line reads 00:35; from 60 down `before_return` is 0 and the plain seconds are
  // shown.
  const int remaining = LobbyText::seconds_up(get_real(msg, "left", 0.0));
  const int before_return = std::max(0, remaining - RETURN_SECONDS);
  if (before_return > 0) {
    return LobbyText::fill("До следующего старта   %02d:%02d", before_return / 60, before_return % 60);
  }
  return LobbyText::fill("На возврат игроков осталось   %d с", remaining);
}

std::string GrandCupText::rank(const Value& row) {
  return played(row) ? std::to_string(get_int(row, "rank", 0)) : std::string("—");
}

bool GrandCupText::advancing(const Value& row, int64_t advance) {
  const int64_t rank = get_int(row, "rank", 0);
  // A missing rank reads as 0 and fails, while a missing `eligible` counts as true. With `advance`
  // 4, rank 4 goes on and rank 5 does not.
  return played(row) && rank >= 1 && rank <= advance && get_bool(row, "eligible", true);
}

std::string GrandCupText::places(const Value& row) {
  const std::string shown = marks(member(row, "places"), "   /   ");
  return shown.empty() ? shown : "Места   " + shown;
}

std::string GrandCupText::marks(const Value& places, std::string_view joiner) {
  std::string text;
  if (!places.is_array()) return text;
  for (const Value& place : places) {
    const std::optional<int64_t> number = to_int(place);
    if (!number) continue;
    // The joiner goes in only once there is text, so a skipped entry leaves no doubled or leading
    // joiner.
    if (!text.empty()) text += joiner;
    text += Championship::mark(*number);
  }
  return text;
}

}  // namespace velkor
