/*
 * Turns duel and team records into rows and keeps them in a ledger of recent rows and running
 * totals. Both kinds pass through make_row, and append then adds the row to the totals and puts it
 * first in recent. store_record reads the file, appends and writes the whole ledger back; when the
 * default file is missing, the reading step replays the duel journal through the same append. The
 * stamp keeps a repeated result from counting twice while it is in recent, and the stored period
 * starts tell append and query which month and week the totals belong to.
 */
#include "run/practice_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/clock.h"
#include "base/data_folder.h"
#include "base/file_io.h"
#include "catalog/game_database.h"
#include "run/duel_journal.h"
#include "run/player_profile.h"
#include "run/seasons.h"

namespace velkor {

namespace {

constexpr std::string_view SECONDS = "seconds";

// The number before the first "-" of a duel stamp ("<unix time>-<round>").
std::optional<double> stamp_time(std::string_view stamp) {
  const std::string head(stamp.substr(0, stamp.find('-')));
  if (head.empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(head.c_str(), &end);
  // The whole head has to be a number, so "12ab" gives nothing; strtod also accepts "inf" and
  // "nan", hence the finite test.
  if (end != head.c_str() + head.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

int64_t rounded(const Value& value) {
  const double number = as_real(value, 0.0);
  // Tested before llround, whose result is unspecified outside its range. A value too large counts
  // as 0 and is not clamped; 12.5 gives 13 and -12.5 gives -13.
  if (std::fabs(number) >= static_cast<double>(MAX_EXACT_REAL_INTEGER)) return 0;
  return std::llround(number);
}

// A row's value of a summed field.
double field_of(const PracticeRow& row, std::string_view field) {
  if (field == "rounds") return static_cast<double>(row.rounds);
  if (field == "wins") return static_cast<double>(row.wins);
  if (field == "damage") return static_cast<double>(row.damage);
  if (field == "healing") return static_cast<double>(row.healing);
  if (field == "shield_granted") return static_cast<double>(row.shield_granted);
  if (field == "assists") return static_cast<double>(row.assists);
  if (field == "kills") return static_cast<double>(row.kills);
  if (field == "support_actions") return static_cast<double>(row.support_actions);
  // Seconds is the case left over, so a field added to FIELDS without its own line above would
  // read as seconds.
  return row.seconds;
}

// Adds to one field of a totals record: seconds as a real, counts as integers.
void add_field(Value& target, std::string_view field, const Value& amount) {
  const std::string key(field);
  if (field == SECONDS) {
    target[key] = as_real(member(target, key), 0.0) + as_real(amount, 0.0);
  } else {
    target[key] = as_int(member(target, key), 0) + as_int(amount, 0);
  }
}

Value& dict_member(Value& dict, const std::string& key) {
  // A value of the wrong kind is replaced by an empty record, so the caller gets a record it can
  // add to in place.
  if (!dict.is_object()) dict = make_dict();
  Value& item = dict[key];
  if (!item.is_object()) item = make_dict();
  return item;
}

bool matches_mode(std::string_view bucket_mode, std::string_view mode) { return mode == "any" || bucket_mode == mode; }

}  // namespace

Value PracticeRow::to_value() const {
  Value record = make_dict();
  record["stamp"] = stamp;
  record["at"] = at;
  record["mode"] = mode;
  record["hero"] = hero;
  record["rival"] = rival;
  record["round"] = round;
  record["rounds"] = rounds;
  record["wins"] = wins;
  record["seconds"] = seconds;
  record["level"] = level;
  record["damage"] = damage;
  record["healing"] = healing;
  record["shield_granted"] = shield_granted;
  record["assists"] = assists;
  record["kills"] = kills;
  record["support_actions"] = support_actions;
  return record;
}

Error PracticeRow::from_value(const Value& value, PracticeRow& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "a row is not a record");
  PracticeRow row;
  row.stamp = get_string(value, "stamp", "");
  row.at = get_int(value, "at", 0);
  row.mode = get_string(value, "mode", "");
  row.hero = get_string(value, "hero", "");
  row.rival = get_string(value, "rival", "");
  row.round = get_int(value, "round", 0);
  row.rounds = get_int(value, "rounds", 1);
  row.wins = get_int(value, "wins", 0);
  row.seconds = get_real(value, "seconds", 0.0);
  row.level = get_int(value, "level", 1);
  row.damage = get_int(value, "damage", 0);
  row.healing = get_int(value, "healing", 0);
  row.shield_granted = get_int(value, "shield_granted", 0);
  row.assists = get_int(value, "assists", 0);
  row.kills = get_int(value, "kills", 0);
  row.support_actions = get_int(value, "support_actions", 0);
  out = std::move(row);
  return Error::ok;
}

Value PracticeLedger::to_value() const {
  Value record = make_dict();
  record["version"] = version;
  Value rows = make_array();
  for (const auto& row : recent) rows.push_back(row.to_value());
  record["recent"] = std::move(rows);
  record["all"] = all;
  record["month"] = month;
  record["week"] = week;
  Value periods = make_dict();
  // An unset start is left out of the file, and from_value then leaves it unset as well; append
  // takes that as older than any period starting at 0 or later.
  if (month_start) periods["month"] = *month_start;
  if (week_start) periods["week"] = *week_start;
  record["periods"] = std::move(periods);
  return record;
}

Error PracticeLedger::from_value(const Value& value, PracticeLedger& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "the statistics are not a record");
  const Value& version = member(value, "version");
  if (!version.is_number() || as_real(version, 0.0) != 1.0) return refuse_read(why, "not version 1");
  if (!member(value, "recent").is_array()) return refuse_read(why, "recent is not an array");
  for (const std::string_view key : {"all", "month", "week", "periods"}) {
    if (!member(value, key).is_object()) return refuse_read(why, std::string(key) + " is not a record");
  }
  PracticeLedger ledger;
  for (const Value& item : member(value, "recent")) {
    PracticeRow row;
    // A row that is not a record is dropped and the others are kept, unlike a wrong outer shape,
    // which refuses the whole ledger.
    if (PracticeRow::from_value(item, row) == Error::ok) ledger.recent.push_back(std::move(row));
  }
  ledger.all = member(value, "all");
  ledger.month = member(value, "month");
  ledger.week = member(value, "week");
  const Value& periods = member(value, "periods");
  if (const auto start = to_int(member(periods, "month"))) ledger.month_start = *start;
  if (const auto start = to_int(member(periods, "week"))) ledger.week_start = *start;
  out = std::move(ledger);
  return Error::ok;
}

std::filesystem::path PracticeStats::path() { return DataFolder::file(FILE_NAME); }

PracticeLedger PracticeStats::empty() { return PracticeLedger{}; }

std::optional<PracticeLedger> PracticeStats::read(const std::filesystem::path& file) {
  // A missing file gives a usable ledger and a malformed one gives nothing, a difference
  // store_record relies on. Only the default path draws on the journal, so a ledger kept elsewhere
  // starts without the player's duels.
  if (!FileIO::exists(file)) return file == path() ? from_journal(DuelJournal::path()) : empty();
  std::string text;
  if (FileIO::read(file, MAX_BYTES, text) != Error::ok) return std::nullopt;
  PracticeLedger ledger;
  if (PracticeLedger::from_value(Value::parse(text, nullptr, false), ledger) != Error::ok)
    return std::nullopt;
  return ledger;
}

PracticeLedger PracticeStats::from_journal(const std::filesystem::path& journal) {
  PracticeLedger ledger = empty();
  const std::optional<Value> entries = DuelJournal::read(journal);
  if (!entries) return ledger;
  for (const Value& item : *entries) {
    // append puts each row in front, so the journal's last accepted entry ends up first in recent.
    if (_journal_item_ok(item)) append(ledger, duel(item));
  }
  return ledger;
}

bool PracticeStats::_journal_item_ok(const Value& item) {
  if (!item.is_object()) return false;
  const Value& online = member(item, "online");
  if (!online.is_boolean() || online.get<bool>()) return false;
  const Value& sides = member(item, "sides");
  if (!sides.is_array() || sides.size() != 2) return false;
  for (const std::string_view key : {"my_side", "won", "stamp", "round", "duration"}) {
    if (!has_member(item, key)) return false;
  }
  // Without a readable time duel would fall back to the clock and count an old duel in the current
  // month and week.
  if (!member(item, "stamp").is_string() || !stamp_time(member(item, "stamp").get<std::string>())) return false;
  const auto my_side = to_int(member(item, "my_side"));
  if (!my_side || (*my_side != 0 && *my_side != 1)) return false;
  if (!sides[0].is_object() || !sides[1].is_object()) return false;
  const Value& own = sides[static_cast<std::size_t>(*my_side)];
  const Value& other = sides[static_cast<std::size_t>(1 - *my_side)];
  const Value& hero = member(own, "hero_id");
  return hero.is_string() && GameDatabase::has_hero(hero.get<std::string>()) && member(other, "hero_name").is_string();
}

Error PracticeStats::store_record(const PracticeRow& row, const std::filesystem::path& file) {
  std::optional<PracticeLedger> ledger = read(file);
  if (!ledger) return Error::corrupt_file;  // never replaced: it holds the player's records
  // With the default file missing, the rebuilt ledger may already hold this duel from the journal;
  // then nothing is written and the next read rebuilds it again.
  if (!append(*ledger, row)) return Error::ok;
  if (file.has_parent_path()) FileIO::ensure_folder(file.parent_path());
  return FileIO::write_atomic(file, ledger->to_value().dump(-1, ' ', false, Value::error_handler_t::replace));
}

PracticeRow PracticeStats::duel(const Value& entry, const Clock& clock) {
  const int64_t my_side = get_int_in(entry, "my_side", 0, 1, 0);
  const Value& sides = get_array(entry, "sides");
  // The conditional makes a temporary, which the const reference keeps alive to the end of the
  // function; anything but two sides gives a null side.
  const Value& own = sides.size() == 2 ? sides[static_cast<std::size_t>(my_side)] : Value();
  const Value& other = sides.size() == 2 ? sides[static_cast<std::size_t>(1 - my_side)] : Value();
  const std::string stamp = get_string(entry, "stamp", "");
  const double time = stamp_time(stamp).value_or(0.0);
  // The range is tested first, since casting a real beyond int64_t is undefined. The 0 it falls
  // back to makes make_row take the clock.
  const int64_t at = std::fabs(time) < static_cast<double>(MAX_EXACT_REAL_INTEGER) ? static_cast<int64_t>(time) : 0;
  return make_row(own, get_bool(entry, "won", false), "duel", get_int(entry, "round", 0),
                  get_real(entry, "duration", 0.0), "duel-" + stamp, PlayerProfile::display_name(other), at,
                  clock);
}

PracticeRow PracticeStats::team(const Value& entry, std::string_view match_id, const Clock& clock) {
  const Value& sides = get_array(entry, "sides");
  const Value& player = sides.empty() ? Value() : sides[0];
  std::string rival;
  // Seats 3 to 5 are the rivals. A short array passes null for the seats it lacks, so the loop
  // still makes three turns.
  for (std::size_t index = 3; index < 6; ++index) {
    if (!rival.empty()) rival += " · ";
    rival += PlayerProfile::display_name(index < sides.size() ? sides[index] : Value());
  }
  const Value& winner = member(entry, "round_winner");
  // Without the null test a round with no winner would equal a player with a null team and count
  // as won.
  const bool won = !winner.is_null() && winner == member(player, "team");
  const int64_t number = get_int(entry, "round", 0);
  const std::string stamp = "team-" + std::string(match_id) + "-" + std::to_string(number);
  return make_row(player, won, "team", number, get_real(entry, "duration", 0.0), stamp, rival, 0, clock);
}

PracticeRow PracticeStats::make_row(const Value& side, bool won, std::string_view mode, int64_t number,
                                    double duration, std::string_view stamp, std::string_view rival,
                                    int64_t at, const Clock& clock) {
  PracticeRow row;
  row.stamp = std::string(stamp);
  row.at = at > 0 ? at : clock.unix_seconds();
  row.mode = std::string(mode);
  const Value& hero = member(side, "hero_id");
  row.hero = hero.is_string() ? hero.get<std::string>() : hero.is_null() ? "" : hero.dump();
  row.rival = std::string(rival);
  row.round = number;
  row.wins = won ? 1 : 0;
  // A NaN or infinity would spoil each sum it enters and be written to JSON as null.
  row.seconds = std::isfinite(duration) ? duration : 0.0;
  row.level = has_member(side, "level") ? rounded(member(side, "level")) : 1;
  row.damage = rounded(member(side, "damage"));
  row.healing = rounded(member(side, "healing"));
  row.shield_granted = rounded(member(side, "shield_granted"));
  row.assists = rounded(member(side, "assists"));
  row.kills = rounded(member(side, "kills"));
  row.support_actions = rounded(member(side, "support_actions"));
  return row;
}

void PracticeStats::_add(Value& target, const PracticeRow& row) {
  for (const std::string_view field : FIELDS) {
    const double amount = field_of(row, field);
    add_field(target, field, field == SECONDS ? Value(amount) : Value(static_cast<int64_t>(amount)));
  }
}

void PracticeStats::_add_totals(Value& target, const Value& totals) {
  for (const std::string_view field : FIELDS) {
    if (has_member(totals, field)) add_field(target, field, member(totals, field));
  }
}

bool PracticeStats::append(PracticeLedger& data, const PracticeRow& row) {
  const bool known = std::any_of(data.recent.begin(), data.recent.end(),
                                 [&row](const PracticeRow& other) { return other.stamp == row.stamp; });
  // Decided before anything changes, so a repeated row touches neither the totals nor recent. Only
  // recent is searched.
  if (known) return false;
  const SeasonCalendar calendar = Seasons::bounds(row.at);
  const std::string bucket = row.mode + "/" + row.hero;

  _add(dict_member(data.all, bucket), row);
  const auto add_to_period = [&](Value& record, std::optional<int64_t>& stored, int64_t start) {
    // With a stored start of 100, a row of period 200 clears the record and starts it anew, one of
    // period 100 adds to it, and one of period 50 is left out, though it still counts in all and
    // recent. An unset start acts as -1, below any start from 0 up.
    const int64_t current = stored.value_or(-1);
    if (current > start) return;  // buckets only move forward
    if (current != start) {
      stored = start;
      record = make_dict();
    }
    _add(dict_member(record, bucket), row);
  };
  add_to_period(data.month, data.month_start, calendar.month.start);
  // Week and month are judged apart, so a row can miss the week and still count in the month.
  add_to_period(data.week, data.week_start, calendar.week.start);

  // Newest means last appended; the rows' times are not compared. Rows cut at the limit stay
  // counted in the totals.
  data.recent.insert(data.recent.begin(), row);
  if (data.recent.size() > LIMIT) data.recent.resize(LIMIT);
  return true;
}

PracticeQuery PracticeStats::query(const PracticeLedger& data, std::string_view period, std::string_view mode,
                                   int64_t now) {
  const SeasonCalendar calendar = Seasons::bounds(now);
  PracticeQuery answer;
  answer.label = calendar.total.label;
  const Value* record = &data.all;
  const SeasonPeriod* bounds = nullptr;
  if (period == "month" || period == "week") {
    const bool month = period == "month";
    bounds = month ? &calendar.month : &calendar.week;
    answer.label = bounds->label;
    const std::optional<int64_t>& stored = month ? data.month_start : data.week_start;
    // The stored totals belong to another period, or to none when the start is unset. Returning
    // here gives the asked period's label with empty totals and rows, not last month's numbers
    // under this month's name.
    if (stored != bounds->start) return answer;
    record = month ? &data.month : &data.week;
  }
  if (record->is_object()) {
    for (const auto& [key, totals] : record->items()) {
      // "duel/h1" splits into mode "duel" and hero "h1"; a key without a slash is all mode and has
      // an empty hero.
      const std::size_t slash = key.find('/');
      const std::string bucket_mode = key.substr(0, slash);
      if (!matches_mode(bucket_mode, mode)) continue;
      const std::string hero = slash == std::string::npos ? "" : key.substr(slash + 1);
      // With mode "any" a hero's buckets meet here: 3 duel rounds and 2 team rounds give 5.
      _add_totals(dict_member(answer.heroes, hero), totals);
      _add_totals(answer.summary, totals);
    }
  }
  for (const auto& row : data.recent) {
    if (!matches_mode(row.mode, mode)) continue;
    // A row exactly at the end belongs to the next period. Only rows left in recent can be listed,
    // so there may be fewer of them than the rounds in the summary.
    if (bounds != nullptr && (row.at < bounds->start || row.at >= bounds->end)) continue;
    answer.recent.push_back(row);
  }
  return answer;
}

}  // namespace velkor
