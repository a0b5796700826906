/*
 * Turns Unix seconds into the Moscow week, month and all-time periods, and carries the accounts'
 * rating books from a finished period into the current one. A sync compares the time with a kept
 * boundary; past it, the calendar is replaced first and then each account of the roster is
 * enrolled and rolled. Enrolment has to come before rolling, because rolling works on the rows
 * that enrolment creates. If an account changed, the revision rises and the boards go stale, so
 * their next read rebuilds them.
 */
#include "run/seasons.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "run/season_books.h"

namespace velkor {

namespace {

constexpr int64_t DAY = 86400;

constexpr std::array<std::string_view, 12> MONTH_NAMES = {"Январь", "Февраль", "Март",     "Апрель",
                                                           "Май",    "Июнь",    "Июль",     "Август",
                                                           "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
constexpr std::array<std::string_view, 12> MONTH_GENITIVES = {"января", "февраля", "марта",    "апреля",
                                                               "мая",    "июня",    "июля",     "августа",
                                                               "сентября", "октября", "ноября", "декабря"};

struct CivilDate {
  int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};

// C++ division truncates toward zero, so a remainder with differing signs takes one more off:
// floor_div(-1, 86400) is -1, which puts the last second of 1969 on day -1 instead of day 0.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back (exact for
// every date the 64-bit seconds can name).
int64_t days_from_civil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year. The leap day is then the last day
  // of the counted year, and the month formula needs no leap case.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = floor_div(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days, and 719468 moves day 0 to 1970-01-01. For that date y
  // becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(int64_t z) {
  z += 719468;
  const int64_t era = floor_div(z, 146097);
  const int64_t doe = z - era * 146097;
  // The corrections take the leap days out before dividing by 365, which keeps yoe within 0..399:
  // the era's last day, 146096, becomes 145999 and gives 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int days_in_month(int64_t year, int month) {
  static constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[static_cast<std::size_t>(month - 1)];
}

// Unix seconds of 00:00 Moscow time on that day.
int64_t moscow_midnight(int64_t year, int month, int day) {
  return days_from_civil(year, month, day) * DAY - Seasons::MOSCOW_OFFSET;
}

}  // namespace

SeasonCalendar Seasons::bounds(int64_t unix_seconds) {
  // The offset is added before the division into days, so 21:00 UTC already belongs to the next
  // Moscow day.
  const CivilDate date = civil_from_days(floor_div(unix_seconds + MOSCOW_OFFSET, DAY));
  const std::size_t month_index = static_cast<std::size_t>(date.month - 1);
  const std::string year = std::to_string(date.year);

  SeasonCalendar calendar;
  calendar.month.start = moscow_midnight(date.year, date.month, 1);
  calendar.month.end = date.month == 12 ? moscow_midnight(date.year + 1, 1, 1)
                                        : moscow_midnight(date.year, date.month + 1, 1);
  calendar.month.label = std::string(MONTH_NAMES[month_index]) + " " + year;

  // Weeks are counted from the 1st of the month, not by weekday: day 17 gives 15–21. The last one
  // is cut at the month's end, so no week spans two months, and 29 February forms a week of its
  // own with a single number in its label.
  const int first = 1 + 7 * ((date.day - 1) / 7);
  const int last = std::min(first + 6, days_in_month(date.year, date.month));
  calendar.week.start = calendar.month.start + (first - 1) * DAY;
  calendar.week.end = calendar.month.start + last * DAY;
  const std::string days = first == last ? std::to_string(first)
                                         : std::to_string(first) + "–" + std::to_string(last);
  calendar.week.label = days + " " + std::string(MONTH_GENITIVES[month_index]) + " " + year;

  calendar.total.label = "Всё время";
  return calendar;
}

namespace {

// Moves a finished period's rows of every book into the log (only when the
// player played in it) and starts fresh rows.
bool roll_period(Value& fields, SeasonBooks::Period period, int64_t start, int64_t rating_at_start) {
  const std::string name(SeasonBooks::PERIODS[static_cast<std::size_t>(period)]);
  const Value& finished_row = member(member(fields, "stats"), name);
  const int64_t old_start = get_int(finished_row, "start", 0);
  // An equal start means the row already belongs to the current period, so rolling twice logs
  // nothing twice.
  if (old_start == start) return false;

  Value entry = make_dict();
  // The label is worked out from the old start, because the calendar already names the new period
  // by now.
  const SeasonCalendar finished = Seasons::bounds(old_start);
  entry["label"] = period == SeasonBooks::Period::month ? finished.month.label : finished.week.label;
  entry["start"] = old_start;
  entry["stats"] = finished_row;
  bool played = SeasonBooks::played(finished_row);
  for (const auto mode : Seasons::MODES) {
    const Value& row = member(member(member(fields, "mode_stats"), mode), name);
    entry[std::string(mode)] = row;
    // A game in any one of the three books is enough to log the whole entry.
    played = played || SeasonBooks::played(row);
  }
  if (played) {
    Value& list = fields["period_log"][period == SeasonBooks::Period::month ? "months" : "weeks"];
    if (!list.is_array()) list = make_array();
    const std::size_t limit = period == SeasonBooks::Period::month ? Seasons::MONTH_LOG : Seasons::WEEK_LOG;
    list.insert(list.begin(), std::move(entry));
    // The newest entry stands in front, so cutting from the limit onward drops the oldest.
    if (list.size() > limit) list.erase(list.begin() + static_cast<std::ptrdiff_t>(limit), list.end());
  }
  fields["stats"][name] = SeasonBooks::row(period, start, rating_at_start);
  for (const auto mode : Seasons::MODES) {
    fields["mode_stats"][std::string(mode)][name] = SeasonBooks::row(period, start, Seasons::START_RATING);
  }
  return true;
}

}  // namespace

bool Seasons::sync(SeasonRoster& accounts, int64_t unix) {
  if (calendar_ && unix < next_boundary_) return false;
  _start(unix);
  bool changed = false;
  accounts.each([&](const std::string&, SeasonAccount account) {
    bool touched = enroll(account);
    // _roll stands on the left of || so that it also runs for an account that enrolment has just
    // changed.
    touched = _roll(account) || touched;
    changed = changed || touched;
  });
  if (changed) {
    ++revision_;
    boards_.stale = true;
  }
  return changed;
}

void Seasons::_start(int64_t unix) {
  const int64_t previous_month = calendar_ ? calendar_->month.start : 0;
  calendar_ = bounds(unix);
  // A new object is made instead of changing the old one, so standings that still share the
  // previous calendar keep their periods.
  shown_calendar_ = std::make_shared<const SeasonCalendar>(*calendar_);
  // A new week within the same month leaves the month's accuracy counts alone.
  if (previous_month != calendar_->month.start) {
    for (auto& [mode, accuracy] : accuracy_.modes) accuracy.month = {};
  }
  next_boundary_ = std::min(calendar_->week.end, calendar_->month.end);
}

bool Seasons::_roll(SeasonAccount account) {
  Value& fields = account.fields;
  const bool month = roll_period(fields, SeasonBooks::Period::month, calendar_->month.start, START_RATING);
  // The account's own rating repeats the overall month row, and valid compares the two.
  if (month) account.rating = START_RATING;
  // Only the month resets the rating; a week row keeps no rating of its own.
  const bool week = roll_period(fields, SeasonBooks::Period::week, calendar_->week.start, START_RATING);
  return month || week;
}

}  // namespace velkor
