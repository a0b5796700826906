/*
 * Builds, checks and updates rating books held as plain dictionaries. A new book takes its three
 * rows from one row builder, and validation requires the same counters that builder writes. A
 * counted game is added to all three rows in place; then the month row alone also moves its rating
 * and its highest league tier.
 */
#include "run/season_books.h"

#include <algorithm>

#include "run/seasons.h"

namespace velkor {

namespace {

constexpr std::string_view COUNTERS[] = {"score", "games", "wins", "top", "crowns"};

bool whole(const Value& value) { return value.is_number_integer(); }

}  // namespace

Value SeasonBooks::row(Period period, int64_t start, int64_t rating) {
  Value out = make_dict();
  if (period != Period::total) out["start"] = start;
  if (period == Period::month) out["rating"] = rating;
  for (const auto counter : COUNTERS) out[std::string(counter)] = 0;
  if (period == Period::month) {
    // Replaces the zero set by the loop: a new month row at rating 1040 starts with score 40, so
    // the rating check in row_valid holds before any game is played.
    out["score"] = rating - Seasons::START_RATING;
    out["high"] = Seasons::league_tier(rating);
  }
  return out;
}

Value SeasonBooks::book(const SeasonCalendar& calendar, int64_t rating, int64_t crowns) {
  Value out = make_dict();
  out["week"] = row(Period::week, calendar.week.start, rating);
  out["month"] = row(Period::month, calendar.month.start, rating);
  Value total = row(Period::total, 0, rating);
  total["crowns"] = crowns;
  out["total"] = std::move(total);
  return out;
}

bool SeasonBooks::row_valid(const Value& row, Period period) {
  if (!row.is_object()) return false;
  for (const auto counter : COUNTERS) {
    if (!whole(member(row, counter))) return false;
  }
  const int64_t games = get_int(row, "games", -1);
  const int64_t wins = get_int(row, "wins", -1);
  const int64_t top = get_int(row, "top", -1);
  // The score is left out of this check because lost rating can take it below zero.
  if (games < 0 || wins < 0 || top < 0 || get_int(row, "crowns", -1) < 0) return false;
  if (wins > games || top > games) return false;
  if (period != Period::total && !whole(member(row, "start"))) return false;
  if (period == Period::month) {
    if (!whole(member(row, "rating")) || !whole(member(row, "high"))) return false;
    const int64_t high = get_int(row, "high", -1);
    if (high < 0 || high >= static_cast<int64_t>(Seasons::LEAGUES.size())) return false;
    if (get_int(row, "rating", 0) != Seasons::START_RATING + get_int(row, "score", 0)) return false;
  }
  return true;
}

bool SeasonBooks::book_valid(const Value& book) {
  return book.is_object() && row_valid(member(book, "week"), Period::week) &&
         row_valid(member(book, "month"), Period::month) && row_valid(member(book, "total"), Period::total);
}

void SeasonBooks::apply(Value& book, const Game& game) {
  for (const auto period : PERIODS) {
    Value& row = book[std::string(period)];
    row["score"] = get_int(row, "score", 0) + game.delta;
    row["games"] = get_int(row, "games", 0) + 1;
    row["wins"] = get_int(row, "wins", 0) + (game.win ? 1 : 0);
    row["top"] = get_int(row, "top", 0) + (game.top ? 1 : 0);
    row["crowns"] = get_int(row, "crowns", 0) + game.crowns;
  }
  // The loop has already moved the month's score by the same delta, so rating and score stay in
  // step: 1000 and 0 become 1025 and 25 after a gain of 25.
  Value& month = book["month"];
  const int64_t rating = get_int(month, "rating", Seasons::START_RATING) + game.delta;
  month["rating"] = rating;
  // A loss can lower the rating but not this mark: with 3 stored and a new tier of 2, it stays 3.
  month["high"] = std::max<int64_t>(get_int(month, "high", 0), Seasons::league_tier(rating));
}

// Leaves the game count alone, so a row can hold a crown with no games; `played` accepts such a
// row.
void SeasonBooks::add_crown(Value& book) {
  for (const auto period : PERIODS) {
    Value& row = book[std::string(period)];
    row["crowns"] = get_int(row, "crowns", 0) + 1;
  }
}

}  // namespace velkor
