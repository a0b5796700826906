/*
 * Books finished tables on account records and derives from them what a player sees. Settling adds
 * a match's experience to the lifetime, month and hero sums and remembers the table id, so a
 * second call for that table pays nothing. The view computes level, goals and banners from those
 * sums on each call, and equipping a look is checked against that view. Hero statistics go into a
 * separate totals value, and nick selection only reads the accounts.
 */
#include "server/journey.h"

#include <algorithm>
#include <unordered_set>

#include "base/unicode_case.h"
#include "core/utf8.h"
#include "run/seasons.h"
#include "server/hero_balance_row.h"

namespace velkor {

namespace {

// False for a value that is no array, so a journey that has no such list yet counts as an empty
// one.
bool listed(const Value& list, std::string_view text) {
  return list.is_array() && std::any_of(list.begin(), list.end(), [text](const Value& entry) {
           return entry.is_string() && entry.get<std::string>() == text;
         });
}

std::string sky_id(std::size_t index) { return "sky_" + std::to_string(index + 1); }
std::string banner_id(int64_t level) { return "banner_" + std::to_string(level); }

// The experience a seat's result is worth, before a computer-filled table halves it.
int64_t base_xp(const Value& row, bool teams) {
  // Solo places 1 to 8 give 110 down to 40 in steps of 10, and any later place stays at 40. A row
  // without a place counts as eighth.
  const int64_t place = get_int(row, "place", 8);
  if (teams) return place == 1 ? 60 : 30;
  return 40 + 10 * std::max<int64_t>(0, 8 - place);
}

// The account's journey record. Its siblings are made first, so that
// writing them later cannot move the journey a caller holds.
Value& journey_of(AccountRecord& account) {
  Value& rest = account.rest;
  if (!rest["constellation"].is_boolean()) rest["constellation"] = false;
  if (!rest["hero_month"].is_number_integer()) rest["hero_month"] = 0;
  if (!rest["hero_season"].is_object()) rest["hero_season"] = make_dict();
  Value& journey = rest["journey"];
  if (!journey.is_object()) journey = make_dict();
  return journey;
}

void remember_table(Value& journey, const std::string& id) {
  Value& tables = journey["tables"];
  if (!tables.is_array()) tables = make_array();
  // Newest first, so the cut below drops the oldest ids.
  tables.insert(tables.begin(), id);
  if (tables.size() > Journey::TABLE_MEMORY) tables.erase(tables.begin() + Journey::TABLE_MEMORY, tables.end());
}

void count_hero(Value& row, bool won, int64_t xp) {
  row["games"] = get_int(row, "games", 0) + 1;
  row["wins"] = get_int(row, "wins", 0) + (won ? 1 : 0);
  row["xp"] = get_int(row, "xp", 0) + xp;
}

// This month's per-hero figures (`hero_season`, for the month `hero_month`);
// both keys exist already (journey_of).
Value& month_heroes(AccountRecord& account, int64_t month) {
  // Compared with its own month key, not the journey's: the hero figures start afresh with the
  // first hero match counted in a new month.
  if (get_int(account.rest, "hero_month", 0) != month) {
    account.rest["hero_month"] = month;
    account.rest["hero_season"] = make_dict();
  }
  return account.rest["hero_season"];
}

// The wanted nick cut so that it fits the limit with the suffix.
std::string tagged(const std::string& wanted, const std::string& suffix) {
  // With a limit of 14, the suffix "-12" leaves 11 characters for the nick. The min keeps the
  // unsigned subtraction from wrapping when a suffix is longer than the limit.
  return Utf8::truncate(wanted, Journey::NICK_LIMIT - std::min(Journey::NICK_LIMIT, suffix.size())) + suffix;
}

}  // namespace

std::string_view Journey::mastery_rank(int64_t games) {
  std::string_view rank;
  for (std::size_t i = 0; i < MASTERY_GAMES.size(); ++i) {
    // The thresholds ascend, so the last one reached wins: 16 games pass 5 and 15 and give the
    // second rank. Below 5 games the rank stays empty.
    if (games >= MASTERY_GAMES[i]) rank = MASTERY_RANKS[i];
  }
  return rank;
}

// Keeps no memory of table ids, unlike settle: each call adds the table again, so it has to run
// once per table.
void Journey::measure(Value& hero_totals, const Value& table) {
  if (!hero_totals.is_object()) hero_totals = make_dict();
  const bool teams = get_bool(table, "teams", false);
  std::string mode = teams ? "team" : "solo";
  if (get_bool(table, "filled", false)) mode += "_mixed";
  for (const Value& row : get_array(table, "seats")) {
    const std::string hero = get_string(row, "hero", "");
    if (hero.empty() || get_bool(row, "bot", false) || get_bool(row, "technical", false)) continue;
    Value& saved = hero_totals[mode][hero];
    HeroBalanceRow totals = HeroBalanceRow::from_value(saved);
    const int64_t place = get_int(row, "place", 0);
    totals.games += 1;
    totals.wins += place == 1 ? 1 : 0;
    // In team play only the winning place counts as top, in solo play places 1 to 4. A missing
    // place reads as 0 and is neither.
    totals.top += (teams ? place == 1 : place >= 1 && place <= 4) ? 1 : 0;
    totals.place_sum += place;
    saved = totals.to_value();
  }
}

MatchReward Journey::settle(AccountRecord& account, const Value& table, int seat, int64_t stamp) {
  const std::string id = get_string(table, "id", "");
  const Value& seats = get_array(table, "seats");
  if (id.empty() || seat < 0 || static_cast<std::size_t>(seat) >= seats.size()) return {};
  Value& journey = journey_of(account);
  if (listed(member(journey, "tables"), id)) return {};
  const Value& row = seats[static_cast<std::size_t>(seat)];

  MatchReward reward;
  // The id is remembered although nothing is paid, so a later call for this table cannot pay it
  // after all. This comes before the technical check, so a row with both marks is reported as
  // withheld.
  if (get_bool(row, "inactive", false)) {
    remember_table(journey, id);
    reward.due = true;
    reward.withheld = true;
    reward.inactive = true;
    return reward;
  }
  if (get_bool(row, "technical", false) || get_bool(row, "technical_repeat", false)) return {};

  const bool teams = get_bool(table, "teams", false);
  reward.cup = get_bool(table, "cup", false);
  reward.mixed = get_bool(table, "filled", false);
  // The cup bonus is added before the halving, so a mixed table halves it too. A solo cup win is
  // 110 + 20 = 130; a seventh place at a mixed table is 50 / 2 = 25.
  int64_t xp = base_xp(row, teams) + (reward.cup ? CUP_BONUS : 0);
  if (reward.mixed) xp /= 2;
  if (xp <= 0) return {};

  // A new month starts its sky goals afresh.
  const int64_t month = Seasons::bounds(stamp).month.start;
  // Only the month's sum and the constellation start over; lifetime experience, mastery and the
  // sky looks stay.
  if (get_int(journey, "month", 0) != month) {
    journey["month"] = month;
    journey["month_xp"] = 0;
    account.rest["constellation"] = false;
  }
  // Both sums are read before they are written, because the goals and the level-up below compare
  // the state before and after the match.
  const int64_t before = get_int(journey, "xp", 0);
  const int64_t month_before = get_int(journey, "month_xp", 0);
  journey["xp"] = before + xp;
  journey["games"] = get_int(journey, "games", 0) + 1;
  journey["month_xp"] = month_before + xp;

  const std::string hero = get_string(row, "hero", "");
  if (!hero.empty()) {
    const bool won = get_int(row, "place", 0) == 1;
    count_hero(journey["mastery"][hero], won, xp);
    count_hero(month_heroes(account, month)[hero], won, xp);
  }
  for (std::size_t i = 0; i < SKY_GOALS.size(); ++i) {
    // True only for the match that crosses the goal: from 290, a win worth 110 leads to 400 and
    // crosses 300, and the next match no longer does. With places from 1 up a match brings at most
    // 130, so it cannot cross two goals and one milestone is enough.
    if (month_before < SKY_GOALS[i] && month_before + xp >= SKY_GOALS[i]) {
      reward.milestone = SkyMilestone{sky_id(i), static_cast<int64_t>(i), SKY_GOALS[i], true};
      // Looks outlast the month, so a goal reached again in a later month must not list its look
      // twice.
      if (!listed(member(journey, "skies"), sky_id(i))) journey["skies"].push_back(sky_id(i));
    }
  }
  if (month_before + xp >= SKY_GOALS.back()) account.rest["constellation"] = true;
  remember_table(journey, id);

  reward.due = true;
  reward.xp = xp;
  reward.total_xp = before + xp;
  reward.level = level(before + xp);
  // Going from 290 to 400 experience moves level 1 to level 2.
  reward.level_up = reward.level > level(before);
  reward.month_xp = month_before + xp;
  return reward;
}

// Reads without changing the account. It takes no time stamp, so the month figures are those of
// the month last booked by settle.
ProgressRecord Journey::view(const AccountRecord& account) {
  const Value& journey = get_dict(account.rest, "journey");
  ProgressRecord out;
  out.xp = get_int(journey, "xp", 0);
  out.games = get_int(journey, "games", 0);
  out.level = level(out.xp);
  // The progress within the level: 650 experience is level 3 with 50 of 300.
  out.level_xp = out.xp % LEVEL_XP;
  out.level_goal = LEVEL_XP;
  out.month_xp = get_int(journey, "month_xp", 0);
  for (std::size_t i = 0; i < SKY_GOALS.size(); ++i) {
    out.sky.push_back({sky_id(i), static_cast<int64_t>(i), SKY_GOALS[i], out.month_xp >= SKY_GOALS[i]});
  }
  out.constellation = get_bool(account.rest, "constellation", false);
  for (const auto& [hero, row] : get_dict(journey, "mastery").items()) {
    const int64_t games = get_int(row, "games", 0);
    out.mastery.push_back({hero, games, get_int(row, "wins", 0), get_int(row, "xp", 0), std::string(mastery_rank(games))});
  }
  // Most played first; the stable sort leaves heroes with equal games in the order of the record.
  std::stable_sort(out.mastery.begin(), out.mastery.end(),
                   [](const MasteryRow& a, const MasteryRow& b) { return a.games > b.games; });
  out.banner = get_string(journey, "banner", "");
  out.sky_look = get_string(journey, "sky", "");
  for (const int64_t at : BANNER_LEVELS) {
    // Banners follow from the level and are not stored: level 7 unlocks banner_1 and banner_5.
    if (out.level >= at) out.banners.push_back(banner_id(at));
  }
  // The sky looks come from the record, since the month's sum starts over and could not prove
  // goals of earlier months.
  for (const Value& sky : get_array(journey, "skies")) {
    if (sky.is_string()) out.skies.push_back(sky.get<std::string>());
  }
  return out;
}

bool Journey::equip(AccountRecord& account, const Value& slot, const Value& id) {
  if (!slot.is_string() || !id.is_string()) return false;
  const std::string look = id.get<std::string>();
  const ProgressRecord progress = view(account);
  // Points into `progress`, which therefore has to live until the check is done. It stays null for
  // an unknown slot, which is refused.
  const std::vector<std::string>* unlocked = nullptr;
  if (slot == "banner") unlocked = &progress.banners;
  if (slot == "sky") unlocked = &progress.skies;
  if (!unlocked || std::find(unlocked->begin(), unlocked->end(), look) == unlocked->end()) return false;
  // The slot names double as the journey's keys. The record is touched only here, so a refusal
  // leaves the account unchanged.
  journey_of(account)[slot.get<std::string>()] = look;
  return true;
}

namespace {

// The accounts' nicks except `key`'s, and the nick `key` has ("" without an account).
template <class Accounts>
std::string unique_among(const Accounts& accounts, const std::string& key, const std::string& current,
                         const std::string& wanted) {
  std::unordered_set<std::string> taken;
  for (const auto& [other, account] : accounts) {
    // The player's own nick is left out, so changing only its letter case is allowed.
    if (other != key) taken.insert(UnicodeCase::fold(account.nick));
  }
  const auto free = [&taken](const std::string& nick) { return taken.count(UnicodeCase::fold(nick)) == 0; };
  // A free nick is returned as it is; only tagged nicks are cut to the limit.
  if (free(wanted)) return wanted;

  // Keep the tag the player already has: "Астра-3" stays "Астра-3".
  const std::size_t dash = current.rfind('-');
  // A tag is the last dash with nothing but digits after it, at least one. The comparison uses the
  // tagged form, so a nick that was cut to make room for its tag still matches.
  if (dash != std::string::npos && dash + 1 < current.size() &&
      std::all_of(current.begin() + static_cast<std::ptrdiff_t>(dash + 1), current.end(),
                  [](char c) { return c >= '0' && c <= '9'; }) &&
      UnicodeCase::equal_ignoring_case(current, tagged(wanted, current.substr(dash))) && free(current)) {
    return current;
  }
  // Each number gives a different ending and the taken nicks are finite, so a free candidate turns
  // up and the loop ends.
  for (std::size_t number = 2;; ++number) {
    const std::string candidate = tagged(wanted, std::string("-").append(std::to_string(number)));
    if (free(candidate)) return candidate;
  }
}

}  // namespace

std::string Journey::unique_nick(const AccountMap& accounts, const std::string& key, const std::string& wanted) {
  const auto own = accounts.find(key);
  // A key without an account passes an empty current nick, which has no dash and so skips the step
  // that keeps a tag.
  return unique_among(accounts, key, own == accounts.end() ? std::string() : own->second.nick, wanted);
}

std::string Journey::unique_nick(const AccountBook& accounts, const std::string& key, const std::string& wanted) {
  const AccountRecord* own = accounts.find(key);
  return unique_among(accounts, key, own == nullptr ? std::string() : own->nick, wanted);
}

}  // namespace velkor
