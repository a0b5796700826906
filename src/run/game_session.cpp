/*
 * Creates a session with a random seed and answers questions about seats, standings, builds and
 * pools. Seats are found by scanning for their id; a miss gives a shared empty seat, so the
 * getters can return references and callers need no null check. The standings build on each other:
 * placement asks for the champion, and both the champion and the end of the tournament rest on the
 * count of seats not eliminated.
 */
#include "run/game_session.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "catalog/school_record.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

// What a query answers for a seat that does not exist.
const TournamentSeat& empty_seat() {
  // One const object serves every session and lives until the program ends, so references to it
  // stay valid.
  static const TournamentSeat seat;
  return seat;
}

}  // namespace

GameSession::GameSession() { rng.randomize(); }

// The pointer goes into `participants`, so adding or removing seats can invalidate it.
TournamentSeat* GameSession::_seat(int64_t pid) {
  for (auto& seat : participants) {
    if (seat.id == pid) return &seat;
  }
  return nullptr;
}

const TournamentSeat& GameSession::get_participant(int64_t pid) const {
  for (const auto& seat : participants) {
    if (seat.id == pid) return seat;
  }
  return empty_seat();
}

const TournamentSeat& GameSession::get_player() const { return get_participant(player_id); }

const TournamentSeat& GameSession::get_opponent() const {
  if (current_opponent_id < 0) return empty_seat();
  return get_participant(current_opponent_id);
}

int GameSession::alive_count() const {
  // Only the `eliminated` flag counts; lives are not looked at.
  return static_cast<int>(
      std::count_if(participants.begin(), participants.end(), [](const Participant& p) { return !p.eliminated; }));
}

std::vector<TournamentSeat> GameSession::alive_participants() const {
  std::vector<TournamentSeat> alive;
  for (const auto& seat : participants) {
    if (!seat.eliminated) alive.push_back(seat);
  }
  return alive;
}

bool GameSession::tournament_over() const {
  // At the round limit the tournament ends only once that round is settled: round 30 still open
  // gives false unless another condition holds.
  return get_player().eliminated || alive_count() <= 1 || (round_finished && round >= ROUND_LIMIT);
}

bool GameSession::player_is_champion() const {
  const TournamentSeat& player = get_player();
  // The id test rejects the empty seat returned when `player_id` matches nobody.
  return player.id != Participant::NO_ID && !player.eliminated && alive_count() == 1;
}

int GameSession::player_placement() const {
  if (player_is_champion()) return 1;
  const TournamentSeat& player = get_player();
  if (player.placement > 0) return static_cast<int>(player.placement);
  // Without a stored placement the player ranks just behind the seats still alive: 4 alive gives
  // 5, and 8 alive gives 8, not 9.
  return std::min(PARTICIPANT_COUNT, alive_count() + 1);
}

const HeroRecord& GameSession::hero_of(const Participant& p) { return GameDatabase::hero(p.hero_id); }

int GameSession::max_slots(const Participant& p) { return GameDatabase::slots_for_level(static_cast<int>(p.level)); }

std::optional<BuildEntry> GameSession::find_build_entry(const Participant& p, std::string_view skill_id) {
  for (const auto& entry : p.build) {
    if (entry.id == skill_id) return entry;
  }
  return std::nullopt;
}

SchoolCounts GameSession::school_counts(const Participant& p) { return GameDatabase::school_counts(p.build); }

int GameSession::synergy_tier(const Participant& p, std::string_view school_id) {
  return SchoolRecord::tier_for_count(school_counts(p).of(school_id));
}

std::vector<ActiveSynergy> GameSession::active_synergies(const Participant& p) const {
  const SchoolCounts counts = school_counts(p);
  std::vector<ActiveSynergy> synergies;
  // Walking the fixed catalogue order, not the shuffled `active_schools`, keeps the result's order
  // the same in every run.
  for (const std::string_view school : GameDatabase::SCHOOL_ORDER) {
    if (!_is_active(school)) continue;
    const int count = counts.of(school);
    const int tier = SchoolRecord::tier_for_count(count);
    if (tier > 0) synergies.push_back({std::string(school), count, tier});
  }
  return synergies;
}

int GameSession::school_pool(std::string_view school_id) const {
  if (online && _is_active(school_id)) return POOL_PER_SCHOOL;
  return shared_pool.of(school_id);
}

std::string GameSession::profile_title(const TournamentSeat& p) const {
  if (p.is_player) {
    const HeroRecord& hero = hero_of(p);
    // Without a hero record there is no school to name.
    if (hero.empty()) return "Игрок";
    return "Игрок · " + GameDatabase::school_name(hero.school);
  }
  return p.profile.title;
}

bool GameSession::_is_active(std::string_view school_id) const {
  return std::find(active_schools.begin(), active_schools.end(), school_id) != active_schools.end();
}

bool GameSession::_has_relic(const Participant& p, std::string_view relic_id) {
  return std::find(p.relics.begin(), p.relics.end(), relic_id) != p.relics.end();
}

bool GameSession::_owns(const Participant& p, std::string_view skill_id) {
  return std::any_of(p.build.begin(), p.build.end(), [skill_id](const BuildEntry& e) { return e.id == skill_id; });
}

std::vector<std::string> GameSession::_intersect(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> both;
  // Repeats in `a` survive: {x, y, x} with {x} gives {x, x}.
  for (const auto& item : a) {
    if (std::find(b.begin(), b.end(), item) != b.end()) both.push_back(item);
  }
  return both;
}

}  // namespace velkor
