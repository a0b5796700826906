#pragma once

#include <array>
#include <vector>

#include "battle/battle_side.h"
#include "battle/battle_unit.h"
#include "battle/field_position.h"

namespace velkor {

// Places the fighters of a battle on the arena floor: whether each hero fights
// at range, its rank within its group, the way it faces and its floor point,
// and a point for every summon by its slot. The simulation never reads these;
// the arena views draw by them and the engine copies them into its events.
// Serves the duel (two sides, one hero each) and the three-versus-three field
// (six sides, three heroes a team, pixel home points of a 1920×1080 canvas).
class FieldMotion {
 public:
  struct Pixel {
    double x;
    double y;
  };

  // Hero foot points of the left team by rank, and the base point of the
  // summons of the hero of each rank, and the offsets of summon slots 1 to 4.
  static constexpr std::array<Pixel, 3> HOMES = {{{262, 533}, {473, 803}, {737, 655}}};
  static constexpr std::array<Pixel, 3> PET_HOMES = {{{113, 594}, {268, 809}, {703, 809}}};
  static constexpr std::array<Pixel, 4> PET_OFFSETS = {{{0, 0}, {-61, -76}, {25, -98}, {-74, 10}}};

  // The sort key of a hero within its group: absent heroes first, then ranged
  // ones, then the others, each by side index.
  static int weight(const BattleUnit& hero);

  // Places the heroes of two sides (a duel) or six (two teams of three).
  void arrange(std::vector<BattleSide>& sides);
  // Places a new summon beside `owner`, its side's hero.
  void place_familiar(BattleUnit& unit, const BattleUnit& owner) const;

  bool team() const { return _team; }

 private:
  static FieldPosition _from_pixels(double x, double y) { return {x / 1920.0, (y - 505.0) / 305.0}; }
  void _arrange_group(std::vector<BattleSide>& sides, int first, int count, bool right);

  bool _team = false;
};

}  // namespace velkor
