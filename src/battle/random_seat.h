#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "catalog/build_entry.h"
#include "core/seeded_rng.h"

namespace velkor {

// Random seats that a tournament could field, drawn from the catalog's
// records with a seeded generator, for the checks and benchmarks that fight
// many different duels. The same generator state always gives the same seat.
//
// A seat keeps the tournament's rules on what it can own: distinct cards of
// the run's active schools, no more than its level's slots, stars that would
// not have raised it past its level, forks, echo schools and temper only at
// three stars, a hero branch from level 3, an ultimate evolution from level 5,
// one relic per relic round passed (offered only as the drafts allow), a seal
// only from the seal round, and a recipe, first move and first ritual chosen
// only among those its build allows.
class RandomSeat {
 public:
  // What to draw; the rest comes from the generator.
  struct Plan {
    int64_t id = 0;
    std::string hero_id;  // "" draws a hero
    int level = 0;        // 1..6; 0 draws one
    int round = 1;        // the round the seat fights in: its relics and seal follow it
    // As many cards as the level holds, all upgraded as far as the level
    // allows, with every choice made that the build allows.
    bool full = false;
  };

  // Total build stars that raise a seat to the level equal to the index.
  static constexpr std::array<int, 7> STAR_LEVELS = {0, 0, 3, 6, 10, 15, 21};
  static constexpr int SEAL_ROUND = 10;
  static constexpr int64_t MAX_DRAWN_TEMPER = 4;

  RandomSeat() = delete;

  // Eight of the ten schools in a shuffled order, as a run draws them.
  static std::vector<std::string> active_schools(SeededRng& rng);
  static Participant make(SeededRng& rng, const Plan& plan, std::span<const std::string> schools);
  // A level 6 seat with nine three-star cards on forks with temper, three
  // relics, a recipe, a seal, a first move and a first ritual when its build
  // has two rituals: the heaviest duel a tournament fields.
  static Participant full_seat(SeededRng& rng, int64_t id, std::string_view hero_id,
                               std::span<const std::string> schools);

  // Two full seats of one run: the run's schools, then seat 0 of hero_a and
  // seat 1 of hero_b, drawn in that order.
  struct Pairing {
    std::vector<std::string> schools;
    Participant a;
    Participant b;
  };
  static Pairing full_pairing(SeededRng& rng, std::string_view hero_a, std::string_view hero_b);

  // The level a build's stars alone raise a seat to.
  static int star_level(int stars);
  // The most cards a seat of that level can own: its slots, and fewer at the
  // levels where that many one-star cards would already raise it.
  static int max_cards(int level);
  // The relics a living seat holds when it fights in that round.
  static int relic_count(int round);
  // The second school of a card's fork: the fork-th of the card school's
  // affine schools that are active; "" for another fork or an unknown card.
  static std::string echo_school(std::string_view skill_id, int branch, std::span<const std::string> schools);
  // Whether a relic draft may offer that relic to the seat.
  static bool relic_allowed(const Participant& seat, std::string_view relic_id,
                            std::span<const std::string> schools);
  // Whether the seat has a shield of its own (the condition of `sunset_shard`).
  static bool has_personal_shield(const Participant& seat);

 private:
  static std::vector<BuildEntry> _draw_build(SeededRng& rng, int level, bool full,
                                             std::span<const std::string> schools);
  static void _draw_stars(SeededRng& rng, std::vector<BuildEntry>& build, int level, bool full,
                          std::span<const std::string> schools);
  static void _draw_relics(SeededRng& rng, Participant& seat, int count, std::span<const std::string> schools);
  static void _draw_choices(SeededRng& rng, Participant& seat, bool full);
};

}  // namespace velkor
