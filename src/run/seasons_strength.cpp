// The hidden strength model: pairwise Elo chances, estimates and their accuracy.
#include <set>
#include <string>

#include "core/det_math.h"
#include "run/seasons.h"

namespace velkor {

namespace {

// Stands in for an account with no strength stored for the mode. Two players who both start here
// have a rating gap of 0, so win_chance gives each of them 0.5.
constexpr double START_STRENGTH = 1000.0;

// The chance that a player of strength `a` finishes ahead of one of strength `b`.
double win_chance(double a, double b) { return 1.0 / (1.0 + DetMath::pow(10.0, (b - a) / 400.0)); }

// The key that is present decides: `placement` is read only when the row has no `place`, and a row
// with neither counts as place 0.
int64_t seat_place(const Value& seat) {
  if (has_member(seat, "place")) return get_int(seat, "place", 0);
  return get_int(seat, "placement", 0);
}

// Team places agree: each trio shares one place, and they are 1 and 2.
bool team_places_agree(const std::vector<int64_t>& places) {
  // Seats 0 to 2 are compared with seat 0 and seats 3 to 5 with seat 3, so the caller must pass
  // six places. 1,1,1,2,2,2 passes, 1,1,2,2,2,2 fails here, and six equal places fail the test
  // after the loop.
  for (std::size_t seat = 0; seat < 6; ++seat) {
    if (places[seat] != places[seat < 3 ? 0 : 3]) return false;
  }
  return (places[0] == 1 && places[3] == 2) || (places[0] == 2 && places[3] == 1);
}

}  // namespace

// Gives each user the expected place and the strength it was worked out from, and adds the match
// to the accuracy totals. Every refusal returns {} before `accuracy_` is touched, so a refused
// match leaves no trace there. Strengths are only read.
std::map<std::string, RatingEstimate> Seasons::shadow_match(SeasonRoster& accounts,
                                                            const std::vector<std::string>& users,
                                                            const Value& participants, bool teams) {
  const std::size_t seats = teams ? 6 : 8;
  if (users.size() != seats || !participants.is_array() || participants.size() != seats) return {};
  const std::string mode = teams ? "team" : "solo";
  std::set<std::string> seen;
  std::vector<double> strength;
  std::vector<int64_t> places;
  for (std::size_t seat = 0; seat < seats; ++seat) {
    const Value& row = participants[seat];
    if (get_bool(row, "technical", false)) return {};
    // The result is keyed by user, so a user in two seats would overwrite their own estimate.
    if (!seen.insert(users[seat]).second) return {};
    const auto account = accounts.find(users[seat]);
    if (!account) return {};
    strength.push_back(get_real(get_dict(account->fields, "strength"), mode, START_STRENGTH));
    places.push_back(seat_place(row));
  }
  if (teams && !team_places_agree(places)) return {};

  std::map<std::string, RatingEstimate> out;
  BrierScore table;
  if (teams) {
    const double first = (strength[0] + strength[1] + strength[2]) / 3.0;
    const double second = (strength[3] + strength[4] + strength[5]) / 3.0;
    const double first_wins = win_chance(first, second);
    for (std::size_t seat = 0; seat < seats; ++seat) {
      // The expected place is 1 plus the chance that the other trio wins: with `first_wins` 0.75,
      // seats 0 to 2 get 1.25 and seats 3 to 5 get 1.75.
      const double other_wins = seat < 3 ? 1.0 - first_wins : first_wins;
      out[users[seat]] = {1.0 + other_wins, strength[seat]};
    }
    table.add(first_wins, places[0] == 1 ? 1.0 : 0.0);
  } else {
    for (std::size_t seat = 0; seat < seats; ++seat) {
      double ahead = 0.0;
      for (std::size_t other = 0; other < seats; ++other) {
        if (other == seat) continue;
        // Summing the chances that each rival finishes ahead gives the expected place: eight equal
        // players get 1 + 7 × 0.5 = 4.5.
        ahead += win_chance(strength[other], strength[seat]);
        // `other > seat` scores each pair once, and a tied pair has no winner to score. Eight
        // different places give 28 samples, while a team match gives one.
        if (other > seat && places[other] != places[seat]) {
          table.add(win_chance(strength[seat], strength[other]), places[seat] < places[other] ? 1.0 : 0.0);
        }
      }
      out[users[seat]] = {1.0 + ahead, strength[seat]};
    }
  }
  ModeAccuracy& accuracy = accuracy_.modes[mode];
  for (BrierScore* score : {&accuracy.all, &accuracy.month}) {
    score->samples += table.samples;
    score->sum += table.sum;
  }
  return out;
}

}  // namespace velkor
