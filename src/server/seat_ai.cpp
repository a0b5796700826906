/*
 * Plays a computer seat's shop phase in a fixed order: relic, seal, purchases with free rerolls,
 * improvements, path, awakening, an order, tempering, then ready. `shop` drives the steps and asks
 * a choosing function at most of them; those functions only read the game and return an id, a slot
 * or a value. A refused purchase, reroll, improvement or temper ends its own loop, while the later
 * steps still run. Purchases and the branch choice of an upgrade share one measure of a school's
 * worth.
 */
#include "server/seat_ai.h"

#include <algorithm>
#include <utility>

#include "catalog/game_database.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

constexpr int TOP_SLOTS = 9;  // card slots at the top level
constexpr int64_t REFRESH_GOLD = 2;
constexpr int64_t TEMPER_GOLD = 2;
constexpr int HURT_LIVES = 38;
constexpr int LOW_LIVES_FOR_BREATH = 35;
// Exclusive: only cards priced below this are ordered.
constexpr int64_t ORDER_PRICE_BOUND = 6;

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool owns_relic(const Participant& p, std::string_view id) { return contains(p.relics, id); }

bool ok(const Value& result) { return get_bool(result, "ok", false); }

// Refers straight into the game's list, so it shows the seat as the last command left it; the
// index is not checked.
const TournamentSeat& seat_of(const GameSession& game, int i) { return game.participants[static_cast<std::size_t>(i)]; }

// The seat's generator, or on a 3 × 3 seat one derived for its hero and round.
SeededRng team_rng(const TableSeeds& seeds, int64_t table_seed, const Participant& p, int round) {
  // The same table seed, hero and round give the same draws each time, whatever was drawn
  // elsewhere.
  return SeededRng(seeds.derive(Value::array({table_seed, "team_shop", p.hero_id, round})));
}

// Searches the targeted schools that still have cards in their pool, skipping cards already held
// or above the seat's level. The comparison is strict, so among equal prices the first one found
// stays; "" means nothing qualified.
std::string cheapest_order(const GameSession& game, const Participant& p) {
  const SynergyTargets targets = game._ai_synergy_targets(p, GameSession::school_counts(p));
  std::string chosen;
  int64_t bound = ORDER_PRICE_BOUND;
  for (const std::string& school : targets.schools) {
    if (game.school_pool(school) <= 0) continue;
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      if (GameSession::find_build_entry(p, id) || GameSession::order_level(id) > p.level) continue;
      const int64_t price = GameDatabase::RARITY_PRICES[static_cast<std::size_t>(
          std::clamp(GameDatabase::skill(id).rarity, 0, 4))];
      if (price < bound) {
        bound = price;
        chosen = id;
      }
    }
  }
  return chosen;
}

}  // namespace

std::vector<std::string> SeatAI::own_schools(const Participant& p) {
  const HeroPresentation& presentation = GameDatabase::hero_presentation(p.hero_id);
  if (!presentation.schools.empty()) return presentation.schools;
  const std::string& school = GameDatabase::hero(p.hero_id).school;
  return school.empty() ? std::vector<std::string>{} : std::vector<std::string>{school};
}

void SeatAI::shop(const GameSession& game, const TableSeeds& seeds, int64_t table_seed, int i,
                  const std::vector<std::string>& options, SeededRng& given, const Command& command) {
  const bool team_seat = seat_of(game, i).has_team();
  SeededRng team = team_rng(seeds, table_seed, seat_of(game, i), game.round);
  // A team seat leaves the given generator untouched, so its play does not shift the draws of
  // whoever uses that generator next.
  SeededRng& rng = team_seat ? team : given;

  if (!options.empty()) command(i, "relic", relic(seat_of(game, i), options, game.round, rng));

  const int seal_from = team_seat ? GameSession::TEAM_SEAL_ROUND : GameSession::SEAL_ROUND;
  if (game.round >= seal_from && seat_of(game, i).seal.empty() &&
      seat_of(game, i).gold >= GameSession::SEAL_FIRST_COST) {
    command(i, "seal", seal(game, seat_of(game, i), table_seed));
  }

  int64_t refreshes = GameSession::free_refreshes_left(seat_of(game, i));
  // Each pass buys one card or uses one free refresh, so this bounds the loop: with 2 free
  // refreshes there are at most 11 passes.
  const int64_t tries = TOP_SLOTS + refreshes;
  for (int64_t n = 0; n < tries; ++n) {
    const TournamentSeat& p = seat_of(game, i);
    if (static_cast<int>(p.build.size()) >= GameSession::max_slots(p) || p.gold <= 0) break;
    const int slot = _pick(game, p, rng);
    if (slot < 0) {
      // With nothing worth buying, a reroll is made only while it is free and at least 2 gold is
      // in hand; otherwise buying ends.
      if (!(refreshes > 0 && p.gold >= REFRESH_GOLD && GameSession::refresh_price(p) == 0)) break;
      if (!ok(command(i, "reroll", Value(0)))) break;
      --refreshes;
      continue;
    }
    if (!ok(command(i, "buy", Value(slot)))) break;
  }

  // `_upgrade` offers cards of one or two stars only, hence two tries a card: 6 cards allow at
  // most 12 improvements.
  const std::size_t improvements = 2 * seat_of(game, i).build.size();
  for (std::size_t n = 0; n < improvements; ++n) {
    if (seat_of(game, i).gold <= 0) break;
    const std::string choice = _upgrade(game, seat_of(game, i), rng);
    if (choice.empty() || !ok(command(i, "improve", Value(choice)))) break;
  }

  const Participant& hero = seat_of(game, i);
  if (hero.level >= 3 && hero.path == 0) {
    // Both forms give 0 or 1, sent as path 1 or 2. Outside team play the seat's parity decides:
    // seat 0 takes path 1, seat 1 takes path 2.
    const int64_t b = team_seat ? (seeds.derive(Value::array({table_seed, hero.hero_id, "path"})) & 1) : (i % 2);
    command(i, "path", Value(1 + b));
  }
  if (GameSession::may_awaken(seat_of(game, i))) {
    const Value key = team_seat ? Value(seat_of(game, i).hero_id) : Value(i);
    command(i, "awaken", Value(1 + (seeds.derive(Value::array({table_seed, key, "awakening"})) & 1)));
  }

  // An order is placed only when a card slot is still free after the purchases and another round
  // can follow.
  const Participant& p = seat_of(game, i);
  if (static_cast<int>(p.build.size()) < GameSession::max_slots(p) && game.round < GameSession::ROUND_LIMIT) {
    const std::string order = cheapest_order(game, p);
    if (!order.empty()) command(i, "order", Value(order));
  }

  // There is no pass counter: the loop ends when gold falls below 2, no ticket is offered or a
  // temper is refused.
  while (seat_of(game, i).gold >= TEMPER_GOLD) {
    const std::string ticket = game.bot_temper(seat_of(game, i), seat_of(game, i).gold);
    if (ticket.empty() || !ok(command(i, "temper", Value(ticket)))) break;
  }
  command(i, "ready", Value(0));
}

std::string SeatAI::relic(const Participant& p, const std::vector<std::string>& options, int round, SeededRng& rng) {
  const SchoolCounts counts = GameSession::school_counts(p);
  int active = 0;
  int missing_stars = 0;
  for (const BuildEntry& entry : p.build) {
    if (GameDatabase::skill(entry.id).type == "active") ++active;
    // Cards of 1, 2 and 3 stars add 2, 1 and 0.
    missing_stars += 3 - entry.star;
  }
  int schools_held = 0;
  for (const auto& [school, count] : counts.entries) {
    if (count > 0) ++schools_held;
  }
  const int active_schools = GameDatabase::active_school_count(p.build);
  const bool hurt = p.hp <= HURT_LIVES || p.streak <= -2;
  // A hurt seat never counts as early, so in round 3 with 38 lives the golden idol is worth 1, not
  // 8.
  const bool early = round <= 6 && !hurt;
  const std::size_t cards = p.build.size();
  const auto at_least_two = [&](std::string_view x, std::string_view y) { return counts.of(x) >= 2 || counts.of(y) >= 2; };
  // Order matters inside a line: with six light cards the phoenix heart is worth 0 even to a hurt
  // seat. Relics without a rule here get 3.
  const auto value_of = [&](std::string_view id) -> double {
    if (id == "golden_idol") return early ? 8 : 1;
    if (id == "star_forge") return missing_stars >= 5 && !hurt ? 8 : 1;
    if (id == "oracle_eye" || id == "gambler_coin") return early && cards < 6 ? 2 : 0;
    if (id == "seal_pair") return !GameDatabase::active_recipe(p.build, p.recipe.value_or("")).empty() ? 9 : 1;
    if (id == "kaleidoscope") return schools_held >= 4 ? 8 : 1;
    if (id == "phoenix_heart") return counts.of("light") >= 6 ? 0 : (hurt ? 10 : 6);
    if (id == "moon_mantle" || id == "mirror_codex" || id == "lead_pendulum") return hurt ? 8 : 4;
    if (id == "clover") return active_schools >= 3 ? 7 : 0;
    if (id == "ember_bell") return active >= 3 ? 7 : 1;
    if (id == "chrono_orb" || id == "hourglass") return active >= 3 ? 7 : 2;
    if (id == "executioner_mask" || id == "serrated_edge") return at_least_two("lightning", "shadow") ? 7 : 3;
    if (id == "blood_lotus") return at_least_two("light", "blood") ? 7 : 1;
    if (id == "soul_thread" || id == "griffin_egg") return counts.of("necro") >= 2 ? 7 : 3;
    if (id == "thorn_crown") return counts.of("tactics") >= 2 ? 7 : 4;
    return 3;
  };
  std::string best;
  double best_total = 0.0;
  for (const std::string& id : options) {
    if (owns_relic(p, id)) continue;
    // One draw is made for each option not yet owned, so changing the filter or the order of
    // options changes the later draws too.
    const double total = value_of(id) + rng.randf();
    if (best.empty() || total > best_total) {
      best = id;
      best_total = total;
    }
  }
  return best;
}

std::string SeatAI::seal(const GameSession& game, const TournamentSeat& p, int64_t table_seed) {
  // Until the game is filled the choice rests on the table seed and the seat's id alone, not on
  // the opponents.
  if (!game.filled) return GameSession::bot_seal(table_seed, p.id);
  std::vector<std::string> foe_schools;
  if (p.has_team()) {
    const int64_t own_team = as_int(member(p.extra, "team"), -1);
    for (const TournamentSeat& other : game.participants) {
      // The two defaults differ, so a seat without a team value is counted as a foe rather than
      // matched with another that lacks one.
      if (other.id != p.id && as_int(member(other.extra, "team"), -2) != own_team) {
        foe_schools.push_back(GameDatabase::hero(other.hero_id).school);
      }
    }
  } else {
    // A seat found in no pair collects no foe schools, which leaves only the two starting scores
    // below to decide.
    for (const PairEntry& pair : game.current_pairs) {
      if (!pair.holds(p.id)) continue;
      const int64_t rival = pair.a == p.id ? pair.b : pair.a;
      foe_schools.push_back(GameDatabase::hero(game.get_participant(rival).hero_id).school);
    }
  }
  static const std::vector<std::pair<std::string_view, std::string_view>> COUNTERS = {
      {"poison", "antidote"}, {"necro", "banish"}, {"tactics", "fracture"}, {"ice", "freedom"},
      {"light", "eclipse"},   {"blood", "eclipse"}, {"shadow", "thorns"},   {"lightning", "thorns"},
      {"velkor", "echo"},     {"fire", "bastion"}};
  // Each foe school adds 3 to its counter. Light and blood foes both point to eclipse, giving 6,
  // while one fire foe lifts bastion from 2 to 5.
  std::vector<std::pair<std::string, double>> scores = {
      {"breath", p.hp < LOW_LIVES_FOR_BREATH || p.streak <= -2 ? 4.0 : 1.0}, {"bastion", 2.0}};
  for (const std::string& school : foe_schools) {
    for (const auto& [foe, counter] : COUNTERS) {
      if (foe != school) continue;
      const std::string_view wanted = counter;  // Clang cannot capture a structured binding
      auto found = std::find_if(scores.begin(), scores.end(), [&](const auto& s) { return s.first == wanted; });
      if (found == scores.end()) {
        scores.emplace_back(std::string(counter), 3.0);
      } else {
        found->second += 3.0;
      }
    }
  }
  std::string answer = "bastion";
  double best = 2.0;
  for (const auto& [key, score] : scores) {
    // Bastion's final score is the mark to beat, and only a higher one replaces it, so ties keep
    // bastion. A healthy seat facing one poison foe picks antidote, 3 against 2; a hurt one picks
    // breath with 4.
    if (key == "bastion") best = score;  // the answer's own score as it stands
  }
  for (const auto& [key, score] : scores) {
    if (score > best) {
      answer = key;
      best = score;
    }
  }
  return answer;
}

double SeatAI::_score(std::string_view school, const SchoolCounts& counts, const std::vector<std::string>& preferred,
                      const std::vector<std::string>& targets) {
  if (school.empty()) return -1.0;
  double score = contains(preferred, school) ? 3.0 : 0.0;
  const int held = counts.of(school);
  // An odd count below six means one more card completes a pair. A preferred, targeted school with
  // 3 cards scores 3 + 5 + 4 = 12; with 7 cards it scores 3 + 4 - 4 = 3.
  if (held == 1 || held == 3 || held == 5) score += 5.0;
  if (contains(targets, school)) score += 4.0;
  if (held >= 6) score -= 4.0;
  return score;
}

int SeatAI::_pick(const GameSession& game, const TournamentSeat& p, SeededRng& rng) {
  const SchoolCounts counts = GameSession::school_counts(p);
  const std::vector<std::string> targets = game._ai_synergy_targets(p, counts).schools;
  const std::vector<std::string> preferred = own_schools(p);
  const std::vector<ShopOffer> offers = p.shop_offers;
  int best = -1;
  double best_score = 0.0;
  for (std::size_t slot = 0; slot < offers.size(); ++slot) {
    const ShopOffer& offer = offers[slot];
    // A mystery offer may lack a card id, so it is judged by its own school and rarity and by a
    // separate check; other offers must name a card the seat does not hold.
    if ((!offer.mystery && offer.skill_id.empty()) || offer.sold || offer.cost > p.gold) continue;
    if (game.school_pool(offer.school) <= 0) continue;
    if (offer.mystery && !game._mystery_check(p, offer).ok) continue;
    if (!offer.mystery && GameSession::find_build_entry(p, offer.skill_id)) continue;
    const int rarity = offer.mystery ? offer.rarity : GameDatabase::skill(offer.skill_id).rarity;
    // A school score of 8 with rarity 2 and cost 3 gives 8 + 2.7 - 3 = 7.7 before the draw.
    double score = _score(offer.school, counts, preferred, targets) + rarity * 1.35 - static_cast<double>(offer.cost) +
                   rng.randf();
    if (offer.ordered.value_or(false)) score += 2.0;
    // The first eligible offer is taken even with a negative score, so -1 means that no offer
    // qualified, not that all were poor.
    if (best < 0 || score > best_score) {
      best = static_cast<int>(slot);
      best_score = score;
    }
  }
  return best;
}

std::string SeatAI::_upgrade(const GameSession& game, const Participant& p, SeededRng& rng) {
  const SchoolCounts counts = GameSession::school_counts(p);
  const std::vector<std::string> targets = game._ai_synergy_targets(p, counts).schools;
  const std::vector<std::string> preferred = own_schools(p);
  std::string best;
  double best_score = 0.0;
  const auto consider = [&](const std::string& id, int64_t branch, double score) {
    if (best.empty() || score > best_score) {
      best = id + ":" + std::to_string(branch);
      best_score = score;
    }
  };
  for (const BuildEntry& entry : p.build) {
    const int64_t price = GameSession::skill_price(p, entry.id);
    // A price below 1 rules the card out, as does one the seat cannot pay.
    if (price < 1 || price > p.gold) continue;
    const SkillRecord& card = GameDatabase::skill(entry.id);
    // A preferred school, rarity 2 and price 4 give 3 + 1.6 - 2.2 = 2.4.
    const double base = (contains(preferred, card.school) ? 3.0 : 0.0) + card.rarity * 0.8 - price * 0.55;
    if (entry.star == 1) {
      consider(entry.id, 0, base + rng.randf());
    } else if (entry.star == 2) {
      // The second star forks the card, so each branch competes as its own candidate, weighed by
      // the school it leads to and with its own draw. Three-star cards are never offered.
      for (const int64_t branch : {1, 2}) {
        const double fork = _score(game.path_school(entry.id, branch), counts, preferred, targets);
        consider(entry.id, branch, base + fork + rng.randf());
      }
    }
  }
  return best;
}

}  // namespace velkor
