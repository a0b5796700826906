/*
 * Runs a knockout cup from stage 0 to the final, stage 2. create forms the teams, open_stage pairs
 * those in `active`, and book records results while `waiting` counts the matches still to be
 * played. When it reaches zero before the final, the winners become `active` and `next` holds the
 * time at which the pause ends; open_next_stage then goes on. to_value and from_value save and
 * restore the whole cup.
 */
#include "server/team_cup_series.h"

#include <algorithm>
#include <cmath>

namespace velkor {

bool TeamCupSeries::accepts(std::size_t players) {
  return players % 3 == 0 && players >= 3 * MIN_TEAMS && players <= 3 * MAX_TEAMS;
}

TeamCupSeries TeamCupSeries::create(const std::string& id, const std::vector<std::string>& users,
                                    std::vector<TeamCupSquad> squads, Value friend_rooms) {
  TeamCupSeries cup;
  cup.id = id;
  // Users are taken three at a time in order, and an incomplete trio at the end is left out: 7
  // users make 2 teams.
  for (std::size_t i = 0; i + 2 < users.size(); i += 3) {
    cup.teams.push_back({users[i], users[i + 1], users[i + 2]});
    cup.active.push_back(static_cast<int64_t>(cup.teams.size() - 1));
  }
  cup.squads = std::move(squads);
  // Two pairs hold at most four teams, so a cup of that size or smaller skips stage 0.
  cup.stage = cup.teams.size() > 4 ? 0 : 1;
  cup.friend_rooms = std::move(friend_rooms);
  return cup;
}

std::size_t TeamCupSeries::_pairs() const { return stage == 0 ? 4 : stage == 1 ? 2 : 1; }

std::vector<std::size_t> TeamCupSeries::open_stage() {
  next = -1.0;
  const std::size_t pairs = _pairs();
  // Each pair takes one team, and each team beyond that turns a pair into a real match. Six teams
  // in four pairs give 6 - 4 = 2 matches and 2 byes, which uses up 2 × 2 + 2 = 6 teams.
  const std::size_t real = active.size() > pairs ? active.size() - pairs : 0;
  waiting = static_cast<int64_t>(real);
  std::vector<std::size_t> opened;
  std::size_t taken = 0;
  for (std::size_t j = 0; j < pairs && taken < active.size(); ++j) {
    TeamCupMatch match;
    match.stage = stage;
    match.a = active[taken++];
    const std::size_t position = stage == 0 ? QUARTER_BYES[j] : j;
    if (position >= real || taken >= active.size()) {
      // Won at once, so book finds a winner here when it gathers the stage. Byes are not counted
      // in `waiting` and are not returned as opened.
      match.bye = true;
      match.winner = match.a;
    } else {
      match.b = active[taken++];
      opened.push_back(matches.size());
    }
    matches.push_back(match);
  }
  return opened;
}

// Records one result. An unknown index, a bye or a match already decided gives back an unbooked
// Booking and changes nothing, so a repeated report is harmless. `released` names the loser, and
// after the final the winner too.
TeamCupSeries::Booking TeamCupSeries::book(std::size_t index, bool a_won, std::array<int64_t, 2> rounds,
                                           double now) {
  Booking booking;
  if (index >= matches.size()) return booking;
  TeamCupMatch& match = matches[index];
  if (match.bye || match.winner >= 0) return booking;
  booking.booked = true;
  match.winner = a_won ? match.a : match.b;
  match.rounds = rounds;
  --waiting;
  booking.released.push_back(a_won ? match.b : match.a);
  if (match.stage == 2) {
    booking.released.push_back(match.winner);
    booking.over = true;
    return booking;
  }
  if (waiting > 0) return booking;
  active.clear();
  // Winners are gathered in match order, byes included, so neighbours in this stage are paired in
  // the next one.
  for (const TeamCupMatch& played : matches) {
    if (played.stage == stage) active.push_back(played.winner);
  }
  next = now + STAGE_PAUSE;
  return booking;
}

std::vector<std::size_t> TeamCupSeries::open_next_stage() {
  ++stage;
  return open_stage();
}

int64_t TeamCupSeries::team_of(const std::string& key) const {
  for (std::size_t t = 0; t < teams.size(); ++t) {
    if (std::find(teams[t].begin(), teams[t].end(), key) != teams[t].end()) return static_cast<int64_t>(t);
  }
  return -1;
}

int64_t TeamCupSeries::seconds_left(double now) const {
  if (next < 0.0) return -1;
  // Rounded up and held at zero: with `next` at 100.0 and now at 98.2 it gives 2, and after 100.0
  // it gives 0. -1 means that no pause is running.
  return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(next - now)));
}

// A team beaten in the current stage is still listed until the stage's last match is booked,
// because `active` is replaced only then.
std::vector<std::string> TeamCupSeries::members() const {
  std::vector<std::string> keys;
  for (const int64_t team : active) {
    const auto& trio = teams[static_cast<std::size_t>(team)];
    keys.insert(keys.end(), trio.begin(), trio.end());
  }
  return keys;
}

bool TeamCupSeries::_lost_in_stage(int64_t team) const {
  return std::any_of(matches.begin(), matches.end(), [&](const TeamCupMatch& match) {
    return match.stage == stage && match.winner >= 0 && match.winner != team && (match.a == team || match.b == team);
  });
}

Value TeamCupSeries::to_value() const {
  Value out = make_dict();
  out["id"] = id;
  Value trios = make_array();
  for (const auto& team : teams) {
    Value keys = make_array();
    for (const std::string& key : team) keys.push_back(key);
    trios.push_back(std::move(keys));
  }
  out["teams"] = std::move(trios);
  Value shown = make_array();
  for (const TeamCupSquad& squad : squads) shown.push_back(squad.to_value());
  out["squads"] = std::move(shown);
  out["active"] = active;
  Value rows = make_array();
  for (const TeamCupMatch& match : matches) rows.push_back(match.to_value());
  out["matches"] = std::move(rows);
  // The set is saved as keys mapped to true, and from_value takes back the keys whose value reads
  // as true.
  Value away = make_dict();
  for (const std::string& key : continuing) away[key] = true;
  out["continuing"] = std::move(away);
  out["stage"] = stage;
  out["friend_rooms"] = friend_rooms;
  out["next"] = next;
  out["waiting"] = waiting;
  return out;
}

// Fills a local cup and moves it to `out` at the very end, so a refused record leaves `out` as it
// was and `why` names the part that failed.
bool TeamCupSeries::from_value(const std::string& key, const Value& saved, double now, TeamCupSeries& out,
                               std::string& why) {
  auto fail = [&](const char* reason) {
    why = reason;
    return false;
  };
  if (!saved.is_object()) return fail("cup");
  TeamCupSeries cup;
  const Value& continuing = member(saved, "continuing");
  if (!continuing.is_null() && !continuing.is_object()) return fail("continuing");
  if (continuing.is_object()) {
    for (const auto& [player, away] : continuing.items()) {
      if (as_bool(away, false)) cup.continuing.insert(player);
    }
  }
  const Value& teams = member(saved, "teams");
  const Value& squads = member(saved, "squads");
  if (!teams.is_array() || !squads.is_array()) return fail("teams");
  if (get_string(saved, "id", "") != key || !member(saved, "id").is_string()) return fail("id");
  cup.id = key;
  if (teams.size() < MIN_TEAMS || teams.size() > MAX_TEAMS || squads.size() != teams.size()) return fail("teams");
  for (const Value& team : teams) {
    if (!team.is_array()) return fail("teams");
    std::vector<std::string> keys;
    for (const Value& player : team) keys.push_back(as_string(player, ""));
    cup.teams.push_back(std::move(keys));
  }
  for (const Value& squad : squads) {
    TeamCupSquad shown;
    if (!TeamCupSquad::from_value(squad, shown)) return fail("squads");
    cup.squads.push_back(std::move(shown));
  }
  const std::optional<int64_t> stage = to_int(member(saved, "stage"));
  if (!stage || *stage < 0 || *stage > 2) return fail("stage");
  cup.stage = *stage;
  const Value& active = member(saved, "active");
  const Value& matches = member(saved, "matches");
  if (!active.is_array() || !matches.is_array()) return fail("matches");
  for (const Value& row : matches) {
    TeamCupMatch match;
    if (!TeamCupMatch::from_value(row, match)) return fail("matches");
    cup.matches.push_back(match);
  }
  cup.friend_rooms = get_dict(saved, "friend_rooms");
  // A saved pause starts again in full from now; the stored time serves just to tell whether one
  // was running.
  cup.next = get_real(saved, "next", -1.0) >= 0.0 ? now + STAGE_PAUSE : -1.0;
  cup.waiting = get_int(saved, "waiting", 0);
  for (const Value& number : active) {
    const std::optional<int64_t> team = to_int(number);
    if (!team || *team < 0 || *team >= static_cast<int64_t>(cup.teams.size())) return fail("active");
    // Needs the stage and the matches loaded above. Teams already beaten in this stage are dropped
    // from `active`, and they are skipped before the trio check, so three named players are
    // demanded just of the teams still in.
    if (cup._lost_in_stage(*team)) continue;
    if (cup.teams[static_cast<std::size_t>(*team)].size() != 3) return fail("teams");
    for (const std::string& player : cup.teams[static_cast<std::size_t>(*team)]) {
      if (player.empty()) return fail("teams");
    }
    cup.active.push_back(*team);
  }
  out = std::move(cup);
  return true;
}

}  // namespace velkor
