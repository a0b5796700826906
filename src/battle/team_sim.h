#pragma once

#include <array>
#include <memory>
#include <vector>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "battle/battle_engine.h"
#include "battle/participant.h"
#include "battle/fall_record.h"
#include "battle/team_battle_summary.h"
#include "battle/team_bond.h"
#include "battle/team_link.h"

namespace velkor {

// The three-versus-three battle: six sides on one arena, sides 0 to 2 forming
// team 0 and sides 3 to 5 team 1. It is the duel engine with the team rules
// put in through the engine's overridable operations, driven the same way
// (`update`, `drain_events`, `silent`, `elapsed`, `finished`, `get_summary`).
//
// After every side's start and first move, each team's opening strikes are
// spaced as one volley by the duel's volley rule. Every side targets the
// living enemy hero nearest on the floor; a seat that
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
//   team_sim_opening.cpp  the team volley
//   team_sim_aid.cpp      the bonds
//   team_sim_links.cpp    friendly fire, area shares, the joint strike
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
  // The area share of a side's area damage and area control: less while
  // more enemy heroes live.
  double area_scale(int owner) const;
  // The team-mate a side's bond goes to now: its chosen ally while that one
  // lives, else the living team-mate with the lowest health share (ties to
  // the lower seat); -1 when none lives.
  int aid_target(int giver) const;

  // The duel summary of the six sides, its survivors being the two teams'
  // living heroes and its right side the other team's first seat.
  BattleSummary get_summary() const override;
  // The summary with the team facts and the falls; built afresh on every call.
  TeamBattleSummary get_team_summary() const;

  static constexpr double ASSIST_WINDOW = 5.0;
  int winner_team = -1;
  std::vector<FallRecord> falls;  // in order
  // Per side: what its bond gave and its support actions (bond casts and
  // joint strikes taken part in).
  std::array<double, SIDE_COUNT> aid_given{};
  std::array<int, SIDE_COUNT> support_actions{};
  static constexpr double AREA_SCALE_THREE = 0.6;
  static constexpr double AREA_SCALE_TWO = 0.78;
  static constexpr double JOINT_STRIKE_DAMAGE = 46.0;

 protected:
  int _enemy_of(int owner) const override;
  bool _hostile(int a, int b) const override;
  void _step(double dt) override;
  void _check_end() override;
  void _finish_by_timeout() override;
  double _deal_damage(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                      std::string_view source_key, std::string_view source_name, std::string_view source_color,
                      HitOptions& opts) override;
  void _after_damage(BattleUnit& target, BattleSide& source_side, BattleUnit* attacker, double amount,
                     HitOptions& opts, const HitSource& hit) override;
  void _apply_action(const CastContext& cast, const ActionRecord& action) override;
  void _damage_all_enemies(BattleSide& side, double amount, std::string_view key, std::string_view name,
                           std::string_view color, const HitOptions& opts) override;
  void _handle_lethal(BattleUnit& unit) override;

  // The last card hit of each side on each hero, for the joint strike.
  struct LinkHit {
    double time = -1000.0;
    std::string_view school;
  };
  std::array<std::array<LinkHit, SIDE_COUNT>, SIDE_COUNT> _link_hits{};  // [target side][hitter side]
  std::array<double, SIDE_COUNT> _link_ready{};                          // a hero's strike rest ends
  bool _striking = false;
  std::array<double, SIDE_COUNT> _bond_next{};
  // What each giver's bond shields absorbed, shared by all its layers.
  std::array<std::shared_ptr<double>, SIDE_COUNT> _bond_absorbed{};
  std::array<double, SIDE_COUNT> _bond_restored{};
  // The last time each side hit each hero: [victim side][hitter side].
  std::array<std::array<double, SIDE_COUNT>, SIDE_COUNT> _last_struck{};
  // Fall records with room for their texts, taken by the falls in turn.
  std::vector<FallRecord> _fall_spares;
  std::array<int, SIDE_COUNT> _kills{};
  std::array<int, SIDE_COUNT> _assists{};

  std::array<int, SIDE_COUNT> _support{-1, -1, -1, -1, -1, -1};
  // The side that moves first in the next tick; the order turns round.
  int _team_turn = 0;

  // What the volley rule reads of a team's living heroes.
  struct VolleyFacts {
    double stars = 0.0;  // the mean of their build stars
    int direct = 0;      // their opening strikes
    int timed = 0;       // their timed cards
  };
  VolleyFacts _volley_facts(int team) const;
  // After every living side's start and first move: the team's opening
  // strikes spaced as one volley by the duel's rule, a team's build being
  // its heroes' mean and its burst opening counted over all their cards.
  void _space_team_volley(int team);

 private:
  // Room for the units of six sides, taken once at set-up.
  void _take_team_room();
  bool _team_fallen(int team) const;
  void _finish_team(int team);
  // Casts every living giver's bond that is due.
  void _cast_due_bonds();
  void _cast_bond(int giver, const TeamBond& bond, BattleUnit& target);
  void _joint_strike(BattleSide& side, BattleUnit* attacker, BattleUnit& target, std::string_view school);
  // The team that wins a drawn battle: more living heroes, then the seed's hash.
  int _tie_team() const;
};

}  // namespace velkor
