// The account's rating books: enrolment, checks, results and titles.
#include <algorithm>
#include <string>

#include "run/season_books.h"
#include "run/seasons.h"

namespace velkor {

namespace {

constexpr int64_t TECHNICAL_LOSS = -35;

bool history_has(const Value& history, const Value& id) {
  return std::any_of(history.begin(), history.end(),
                     [&id](const Value& entry) { return entry.is_object() && member(entry, "id") == id; });
}

// The rating change of one result.
int64_t rating_change(const Value& result) {
  if (get_bool(result, "technical_repeat", false)) return 0;
  int64_t delta = 0;
  const int64_t place = get_int(result, "place", 0);
  if (get_bool(result, "technical", false)) {
    delta = TECHNICAL_LOSS;
  } else if (get_bool(result, "teams", false)) {
    delta = place == 1 ? 15 : -15;
  } else {
    delta = 45 - 10 * place;
  }
  // An inactive seat keeps its losses but gains nothing.
  if (get_bool(result, "inactive", false)) delta = std::min<int64_t>(delta, 0);
  return delta;
}

// The frames the result earns: the first rated match, each league tier the
// mode's month rating reaches, a scheduled cup won. Answers the highest new one.
std::string earn_frames(Value& fields, const Value& result, int64_t mode_rating) {
  std::string newest;
  if (Seasons::unlock_frame(fields, "copper")) newest = "copper";
  const int tier = Seasons::league_tier(mode_rating);
  for (int t = 1; t <= tier; ++t) {
    const std::string_view frame = Seasons::TIER_FRAMES[static_cast<std::size_t>(t - 1)];
    if (Seasons::unlock_frame(fields, frame)) newest = std::string(frame);
  }
  if (get_bool(result, "cup", false) && get_bool(result, "won", false)) Seasons::unlock_frame(fields, "cup");
  return newest;
}

// The strength model's update after a rated match: K × (beaten − expected beaten).
void update_strength(Value& fields, const std::string& mode, const Value& result, const RatingEstimate& estimate) {
  const bool teams = mode == "team";
  const int64_t place = get_int(result, "place", 0);
  const double opponents = teams ? 1.0 : 7.0;
  const double beaten = teams ? (place == 1 ? 1.0 : 0.0) : static_cast<double>(8 - place);
  const double expected = opponents - (estimate.expected_place - 1.0);
  Value& strength = fields["strength"];
  if (!strength.is_object()) strength = make_dict();
  strength[mode] = estimate.strength + Seasons::STRENGTH_K * (beaten - expected);
}

}  // namespace

std::string_view Seasons::league(int64_t rating) { return LEAGUES[static_cast<std::size_t>(league_tier(rating))]; }

// The floors rise with the tier, so the last one reached is the highest: 1150 passes 900, 1000 and
// 1100 and gives tier 3. Whatever lies below 900 stays at tier 0, so the result is always a valid
// index into LEAGUES.
int Seasons::league_tier(int64_t rating) {
  int tier = 0;
  for (std::size_t t = 1; t < LEAGUE_FLOORS.size(); ++t) {
    if (rating >= LEAGUE_FLOORS[t]) tier = static_cast<int>(t);
  }
  return tier;
}

bool Seasons::has_frame(const Value& fields, std::string_view id) {
  const Value& frames = get_array(fields, "frames");
  return std::any_of(frames.begin(), frames.end(),
                     [id](const Value& frame) { return frame.is_string() && frame.get<std::string>() == id; });
}

uint16_t Seasons::frame_bits(const Value& fields) {
  uint16_t bits = 0;
  for (const Value& frame : get_array(fields, "frames")) {
    if (!frame.is_string()) continue;
    for (std::size_t i = 0; i < FRAMES.size(); ++i) {
      // The bit is the position in FRAMES, so "silver" at index 2 sets the value 4. Reordering
      // FRAMES would change what the bits mean, and more than 16 entries would not fit. Unknown
      // names set no bit.
      if (frame.get_ref<const std::string&>() == FRAMES[i]) bits = static_cast<uint16_t>(bits | (1u << i));
    }
  }
  return bits;
}

bool Seasons::unlock_frame(Value& fields, std::string_view id) {
  // This check keeps each frame in the list once, and its answer lets earn_frames tell new frames
  // from old ones.
  if (has_frame(fields, id)) return false;
  if (!fields["frames"].is_array()) fields["frames"] = make_array();
  fields["frames"].push_back(std::string(id));
  return true;
}

bool Seasons::enroll(SeasonAccount account) {
  // New rows need the calendar, so nothing can be enrolled before _start; sync, record and
  // grand_title each see to it first.
  if (!calendar_) return false;
  bool changed = false;
  Value& fields = account.fields;
  if (!fields["stats"].is_object()) {
    // The overall book takes over the rating and crowns the account already has, so the two agree
    // from the start as valid demands; the mode books begin at 1000 with no crowns.
    fields["stats"] = SeasonBooks::book(*calendar_, account.rating, account.crowns);
    changed = true;
  }
  // `changed` need not be set here: an empty dictionary lacks both mode books, and the loop below
  // sets it when adding them.
  if (!fields["mode_stats"].is_object()) fields["mode_stats"] = make_dict();
  for (const auto mode : MODES) {
    Value& book = fields["mode_stats"][std::string(mode)];
    if (!book.is_object()) {
      book = SeasonBooks::book(*calendar_, START_RATING, 0);
      changed = true;
    }
  }
  if (!fields["period_log"].is_object()) {
    Value log = make_dict();
    log["months"] = make_array();
    log["weeks"] = make_array();
    fields["period_log"] = std::move(log);
    changed = true;
  }
  if (changed) {
    ++revision_;
    _touched(account);
  }
  return changed;
}

bool Seasons::valid(const SeasonAccount& account) {
  const Value& fields = account.fields;
  const Value& stats = member(fields, "stats");
  if (!SeasonBooks::book_valid(stats)) return false;
  const Value& modes = member(fields, "mode_stats");
  if (!modes.is_object()) return false;
  for (const auto mode : MODES) {
    if (!SeasonBooks::book_valid(member(modes, mode))) return false;
  }
  const Value& log = member(fields, "period_log");
  const Value& months = member(log, "months");
  const Value& weeks = member(log, "weeks");
  if (!months.is_array() || !weeks.is_array() || months.size() > MONTH_LOG || weeks.size() > WEEK_LOG) return false;
  for (const Value* list : {&months, &weeks}) {
    for (const Value& entry : *list) {
      if (!entry.is_object() || !member(entry, "label").is_string() || !member(entry, "start").is_number_integer() ||
          !member(entry, "stats").is_object()) {
        return false;
      }
    }
  }
  const Value& strength = member(fields, "strength");
  // The strength may be absent, because update_strength creates it with the first predicted match.
  if (!strength.is_null() && !strength.is_object()) return false;
  return get_int(member(stats, "month"), "rating", 0) == account.rating &&
         get_int(member(stats, "total"), "crowns", -1) == account.crowns;
}

bool Seasons::record(SeasonAccount account, Value& result, const std::optional<RatingEstimate>& prediction) {
  // The duplicate test comes before any change, so a result delivered twice within the kept
  // history is booked once.
  if (!result.is_object() || history_has(account.history, member(result, "id"))) return false;
  // The finish brings the calendar up to date first; should it not have, the
  // result's own date names the periods it is filed in.
  if (!calendar_) _start(get_int(result, "date", 0));
  enroll(account);
  // No reference into the account's fields is kept across a change of them:
  // a dictionary that gains a key may move its members.
  Value& fields = account.fields;
  const std::string mode = get_bool(result, "teams", false) ? "team" : "solo";
  // Walks down from the fields at each call, so it can be used before and after the books change.
  const auto mode_rating = [&fields, &mode] {
    return get_int(member(member(member(fields, "mode_stats"), mode), "month"), "rating", START_RATING);
  };
  const int64_t delta = rating_change(result);
  const bool repeat = get_bool(result, "technical_repeat", false);
  std::string frame;
  // A technical repeat leaves the books, frames and strength alone, but is still filed in the
  // history with a change of 0.
  if (!repeat) {
    const int64_t place = get_int(result, "place", 0);
    const bool technical = get_bool(result, "technical", false);
    SeasonBooks::Game game;
    game.delta = delta;
    // A technical loss counts neither as a win nor as a top place, whatever place the result
    // names.
    game.win = place == 1 && !technical;
    game.top = !technical && (mode == "team" ? place == 1 : place >= 1 && place <= 4);
    // The crown follows the result's `won` and not the place, so a first place alone brings none.
    game.crowns = get_bool(result, "won", false) ? 1 : 0;
    SeasonBooks::apply(fields["stats"], game);
    SeasonBooks::apply(fields["mode_stats"][mode], game);
    // Runs after the books are updated, so the tiers are judged by the rating including this
    // match.
    frame = earn_frames(fields, result, mode_rating());
    if (prediction) update_strength(fields, mode, result, *prediction);
  }
  // The account's rating and crowns are read back from the books and not counted separately, which
  // keeps the equality that valid checks.
  account.rating = get_int(member(member(fields, "stats"), "month"), "rating", START_RATING);
  account.crowns = get_int(member(member(fields, "stats"), "total"), "crowns", 0);

  const int64_t rating_of_mode = mode_rating();
  result["mode_rating"] = rating_of_mode;
  result["mode_delta"] = delta;
  if (!frame.empty()) result["league_frame"] = frame;
  result["victory"] = !repeat && get_int(result, "place", 0) == 1 && !get_bool(result, "technical", false);
  result["rating_delta"] = delta;
  result["rating"] = account.rating;
  // The league follows the mode's rating, while `rating` above is the overall one, so the two can
  // belong to different tiers.
  result["league"] = std::string(league(rating_of_mode));

  account.history.insert(account.history.begin(), result);
  if (account.history.size() > HISTORY_LIMIT) {
    // The newest result is at the front, so the oldest ones beyond the limit go.
    account.history.erase(account.history.begin() + HISTORY_LIMIT, account.history.end());
  }
  ++revision_;
  _touched(account);
  return true;
}

void Seasons::grand_title(SeasonAccount account) {
  if (!account.history.is_array() || account.history.empty()) return;
  Value& newest = account.history[0];
  // A record already marked as won is left alone, so calling this twice adds no second crown.
  if (!newest.is_object() || get_bool(newest, "won", false) || get_bool(newest, "inactive", false)) return;
  if (!calendar_) _start(get_int(newest, "date", 0));
  enroll(account);
  newest["won"] = true;
  Value& fields = account.fields;
  SeasonBooks::add_crown(fields["stats"]);
  // `mode_rating` is written by record, so its presence shows that the match went through the
  // books; without it the crown goes to the overall book alone.
  if (has_member(newest, "mode_rating") && !get_bool(newest, "teams", false)) {
    SeasonBooks::add_crown(fields["mode_stats"]["solo"]);
  }
  account.crowns = get_int(fields["stats"]["total"], "crowns", 0);
  unlock_frame(fields, "grand");
  ++revision_;
  _touched(account);
}

int64_t Seasons::matchmaking(const SeasonAccount& account, bool teams) {
  const Value& month = member(member(member(account.fields, "mode_stats"), teams ? "team" : "solo"), "month");
  // A missing month rating of the mode falls back on the account's overall rating, so an account
  // without books still gets a value.
  const std::optional<int64_t> rating = to_int(member(month, "rating"));
  return rating ? *rating : account.rating;
}

Value Seasons::played_months(const SeasonAccount& account) {
  Value out = make_array();
  for (const Value& entry : get_array(get_dict(account.fields, "period_log"), "months")) {
    if (out.size() >= MONTH_LOG) break;
    out.push_back(entry);
  }
  return out;
}

}  // namespace velkor
