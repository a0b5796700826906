#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "battle/battle_engine.h"
#include "battle/participant.h"
#include "battle/team_bond.h"
#include "battle/team_link.h"

namespace velkor {

// The three-versus-three battle: six sides on one arena, sides 0 to 2 forming
// team 0 and sides 3 to 5 team 1. It is the duel engine with the team rules
// put in through the engine's overridable operations, driven the same way
// (`update`, `drain_events`, `silent`, `elapsed`, `finished`, `get_summary`).
//
// Every side targets the living enemy hero nearest on the floor; a seat that
// is out fights as an absent hero, which never acts and is never targeted. A
// team wins once every enemy hero has fallen or is absent; at the time limit
// the team with the larger sum of health shares wins, then the one with more
// living heroes, then a hash of the seed.
//
// A battle is a pure function of the six seats, the schools, the seed and the
// round, like a duel.
// The operations are spread over files by concern:
//   team_sim_tables.cpp   the constant tables
//   team_sim_sides.cpp    set-up of the six sides, targets, the tick
//   team_sim_end.cpp      falls and the end of the battle
class TeamSim : public BattleEngine {
 public:
  static constexpr int SIDE_COUNT = 6;
  static constexpr int TEAM_SIZE = 3;
  // Seconds within which two allies' hits on one hero make a joint strike,
  // and the rest of a hero after one struck it.
  static constexpr double LINK_WINDOW = 2.5;
  static constexpr double LINK_COOLDOWN = 4.0;

  static const std::array<std::string_view, 2> TEAM_NAMES;
  static const std::array<std::string_view, 2> COLORS;
  static const std::array<TeamLink, 5> LINKS;
  // One row per hero, in the catalog's hero order.
  static const std::array<TeamBond, 24> BONDS;

  // The team of a side or seat.
  static constexpr int team_of(int side_index) { return side_index / TEAM_SIZE; }
  // The joint strike's name for two schools in either order; "" when they
  // form no pair.
  static std::string_view combo_name(std::string_view a, std::string_view b);
  // The bond of a hero; nullptr for an unknown id.
  static const TeamBond* bond(std::string_view hero_id);

  // Resets the engine and sets up a battle of six seats, seat i on side i
  // (read, never changed). An eliminated seat fights as an absent hero.
  // `support` holds each seat's chosen team-mate for its bond (-1: Auto).
  void configure_team(std::span<const Participant, SIDE_COUNT> seats, std::span<const int, SIDE_COUNT> support,
                      std::span<const std::string> active_schools, int64_t p_seed, int round_number = 1);

  // The living heroes of a team.
  int living_heroes(int team) const;
  // The sum of the remaining health shares of a team's heroes.
  double health_share(int team) const;
  int winner_team = -1;

 protected:
  int _enemy_of(int owner) const override;
  bool _hostile(int a, int b) const override;
  void _step(double dt) override;
  void _check_end() override;
  void _finish_by_timeout() override;

  std::array<int, SIDE_COUNT> _support{-1, -1, -1, -1, -1, -1};
  // The side that moves first in the next tick; the order turns round.
  int _team_turn = 0;

 private:
  bool _team_fallen(int team) const;
  void _finish_team(int team);
  // The team that wins a drawn battle: more living heroes, then the seed's hash.
  int _tie_team() const;
};

}  // namespace velkor
