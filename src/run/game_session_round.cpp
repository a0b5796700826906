/*
 * Sets up a run and moves it from round to round. setup_new_run resets the session, seeds the
 * generator and creates the seats; start_run then fixes the heroes and opens round 1, and
 * advance_round opens each later one. Both go through _begin_round, which pays income, deals
 * relics, plays the rivals, pairs the seats and prepares the player's shop. The steps share one
 * generator, so their order is part of what a seed produces.
 */
#include <algorithm>
#include <cstdlib>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

// A rival keeps its own hero only on a draw of at least this.
constexpr double KEEP_PROFILE_HERO = 0.55;
constexpr int64_t STREAK_BONUS_LONG = 2;   // a streak of 4 or more
constexpr int64_t STREAK_BONUS_SHORT = 1;  // a streak of 2 or 3
constexpr int64_t IDOL_BONUS = 2;

TournamentSeat new_seat(int64_t id, std::string name) {
  TournamentSeat seat;
  seat.id = id;
  seat.name = std::move(name);
  seat.hp = GameSession::PLAYER_HP;
  seat.gold = GameSession::START_GOLD;
  seat.profile = AiProfile{};
  seat.shop_offers = {};
  return seat;
}

bool shares_school(const std::vector<std::string>& schools, const std::vector<std::string>& preferred) {
  return std::any_of(schools.begin(), schools.end(), [&preferred](const std::string& school) {
    return std::find(preferred.begin(), preferred.end(), school) != preferred.end();
  });
}

}  // namespace

void GameSession::setup_new_run(int64_t seed_value, std::string_view nickname) {
  friendly = false;
  filled = false;
  player_nickname = _clean_nickname(nickname);
  // A seed of zero or more makes the run repeatable; a negative one asks for a random start.
  // Seeding has to come before the school shuffle below, the first draw of the run.
  if (seed_value >= 0) {
    rng.set_seed(seed_value);
  } else {
    rng.randomize();
  }

  participants.clear();
  history.clear();
  team_history = make_array();
  _named.clear();
  offered_relics.clear();
  shared_pool = SchoolCounts();
  pending_relics.clear();
  current_pairs.clear();
  last_round_report = RoundReport();
  last_player_summary = BattleSummary();
  last_player_income.reset();
  round = 1;
  total_rounds = 0;
  run_started = false;
  round_finished = false;
  current_opponent_id = -1;
  bye_id = -1;
  _round_relics_granted = false;
  _rotation = PairRotation();

  std::vector<std::string> schools(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
  _shuffle_array(schools);
  // The first eight shuffled schools are in play and get stock; the rest are blocked. SCHOOL_ORDER
  // must hold at least eight.
  active_schools.assign(schools.begin(), schools.begin() + 8);
  blocked_schools.assign(schools.begin() + 8, schools.end());
  for (const auto& school : active_schools) shared_pool.set(school, POOL_PER_SCHOOL);

  TournamentSeat player = new_seat(0, player_nickname);
  player.player_nickname = player_nickname;
  player.is_player = true;
  participants.push_back(std::move(player));
  const auto& profiles = GameDatabase::ai_profiles();
  for (std::size_t row = 0; row < profiles.size(); ++row) {
    // Rivals follow the player in profile order, so a seat's id equals its index in participants
    // here.
    TournamentSeat rival = new_seat(static_cast<int64_t>(row + 1), profiles[row].name);
    rival.hero_id = profiles[row].hero;
    rival.profile = profiles[row];
    participants.push_back(std::move(rival));
  }
}

void GameSession::start_run(std::string_view hero_id) {
  if (TournamentSeat* player = _player_seat()) player->hero_id = std::string(hero_id);
  // Needs the player's hero, which no rival should share, and must run before the hero names are
  // read below.
  _rebalance_ai_heroes(hero_id);
  for (auto& seat : participants) {
    seat.hero_name = GameDatabase::hero(seat.hero_id).name;
    seat.player_nickname = seat.name;
  }
  _mark_duplicate_names();
  run_started = true;
  _begin_round();
}

// Seats choose in order, and each choice is added to taken, so an earlier rival can claim the hero
// a later one has in its profile.
void GameSession::_rebalance_ai_heroes(std::string_view player_hero) {
  std::vector<std::string> taken = {std::string(player_hero)};
  const auto is_taken = [&taken](std::string_view hero) {
    return std::find(taken.begin(), taken.end(), hero) != taken.end();
  };
  for (auto& seat : participants) {
    if (seat.id == player_id) continue;
    const AiProfile profile = seat.profile;
    // The draw is taken for every rival, whatever follows.
    const double keep = rng.randf();
    const std::string& own = profile.hero;
    if (keep >= KEEP_PROFILE_HERO && !own.empty() && !is_taken(own) && GameDatabase::has_hero(own)) {
      seat.hero_id = own;
      taken.push_back(own);
      continue;
    }
    std::vector<std::string> candidates;
    std::vector<std::string> matching;
    for (const std::string_view hero : GameDatabase::HERO_ORDER) {
      if (is_taken(hero)) continue;
      candidates.emplace_back(hero);
      const bool own_school = std::find(profile.preferred.begin(), profile.preferred.end(),
                                        GameDatabase::hero(hero).school) != profile.preferred.end();
      // A hero matches through its own school or through the schools listed in its presentation.
      if (own_school || shares_school(GameDatabase::hero_presentation(hero).schools, profile.preferred)) {
        matching.emplace_back(hero);
      }
    }
    // Prefers free heroes that suit the profile, then any free hero. The full list comes last,
    // when all are taken, and then heroes repeat.
    std::vector<std::string> pool = !matching.empty()     ? matching
                                    : !candidates.empty() ? candidates
                                                          : std::vector<std::string>(GameDatabase::HERO_ORDER.begin(),
                                                                                     GameDatabase::HERO_ORDER.end());
    _shuffle_array(pool);
    seat.hero_id = pool.front();
    taken.push_back(pool.front());
  }
}

bool GameSession::advance_round() {
  // Refused before anything changes, so a player who still has to settle a relic draft keeps the
  // current round.
  if (tournament_over() || needs_relic_draft()) return false;
  ++round;
  // Counts the rounds already behind: moving on to round 4 gives 3.
  total_rounds = round - 1;
  _begin_round();
  return true;
}

void GameSession::_begin_round() {
  round_finished = false;
  _round_relics_granted = false;
  pending_relics.clear();
  current_pairs.clear();
  current_opponent_id = -1;
  bye_id = -1;

  // Income comes first so that rivals spend it in the same round. Eliminated seats get none.
  for (auto& seat : participants) {
    if (seat.eliminated) continue;
    const IncomeInfo income = _grant_income(seat);
    seat.income_info = income;
    if (seat.id == player_id) last_player_income = income;
  }
  // From here on the run generator is drawn in exactly this order.
  if (GameDatabase::is_relic_round(round)) {
    _round_relics_granted = true;
    _grant_round_relics();
  }
  // Rivals act after the relics are dealt, and the player's shop is prepared last, when their
  // purchases have already been made.
  _play_rival_turns();
  _make_pairings();
  prepare_player_shop_for_round();
}

IncomeInfo GameSession::_grant_income(Participant& p) {
  p.free_reroll_used = false;
  p.free_rerolls_used = 0;
  // Study grows from the second round on, while a promotion still costs more than 1.
  if (round > 1 && promotion_price(p) > 1) ++p.study;

  IncomeInfo income;
  income.gold_before = p.gold;
  income.base = BASE_INCOME;
  // Interest is worked out on the gold held before this income is added.
  income.interest = savings_bonus(p.gold);
  // The sign is dropped, so a streak of -5 pays 2 just as 5 does, and -3 pays 1.
  const int64_t streak = std::llabs(p.streak);
  income.streak = streak >= 4 ? STREAK_BONUS_LONG : streak >= 2 ? STREAK_BONUS_SHORT : 0;
  if (_has_relic(p, "star_forge")) {
    // Closes the last round's forge saving and starts a new one at 0. If none was started yet,
    // forge_previous is left as it is.
    if (p.forge_saved) p.forge_previous = *p.forge_saved;
    p.forge_saved = 0;
  }
  income.relic = _has_relic(p, "golden_idol") ? IDOL_BONUS : 0;
  income.total = income.base + income.interest + income.streak + income.relic;
  p.gold += income.total;
  income.gold_after = p.gold;
  return income;
}

}  // namespace velkor
