/*
 * Sets where heroes and their familiars stand and which way they face. arrange comes first: it
 * settles whether this is a six-sided battle and gives each hero its rank, and place_familiar
 * reads both. Points are worked out for the left half and mirrored for the right.
 */
#include "battle/field_motion.h"

#include <algorithm>
#include <vector>

#include "catalog/game_database.h"

namespace velkor {

int FieldMotion::weight(const BattleUnit& hero) {
  // Absent heroes weigh -10 to -5, ranged ones 0 to 5 and the rest 6 to 11, so the groups never
  // mix: an absent side 2 (-8), a ranged side 1 (1) and a melee side 0 (6) rank in that order.
  if (hero.absent) return -10 + hero.side;
  return hero.side + (hero.ranged ? 0 : 6);
}

void FieldMotion::arrange(std::vector<BattleSide>& sides) {
  _team = sides.size() == 6;
  const int group_size = _team ? 3 : 1;
  _arrange_group(sides, 0, group_size, false);
  _arrange_group(sides, group_size, group_size, true);
}

void FieldMotion::_arrange_group(std::vector<BattleSide>& sides, int first, int count, bool right) {
  std::vector<BattleUnit*> heroes;
  for (int i = first; i < first + count && static_cast<std::size_t>(i) < sides.size(); ++i) {
    BattleUnit* hero = sides[static_cast<std::size_t>(i)].hero_unit;
    if (hero == nullptr) continue;
    // Set before the sort, since weight reads it.
    hero->ranged = GameDatabase::hero_combat(hero->hero_id) == "ranged";
    heroes.push_back(hero);
  }
  std::stable_sort(heroes.begin(), heroes.end(),
                   [](const BattleUnit* a, const BattleUnit* b) { return weight(*a) < weight(*b); });
  static constexpr std::array<double, 3> RIGHT_NUDGE = {-8.0, 5.0, -10.0};
  for (std::size_t rank = 0; rank < heroes.size(); ++rank) {
    BattleUnit& hero = *heroes[rank];
    hero.rank = static_cast<int>(rank);
    hero.facing = right ? -1 : 1;
    FieldPosition point;
    if (_team) {
      const Pixel home = HOMES[std::min<std::size_t>(rank, HOMES.size() - 1)];
      const double nudge = right ? RIGHT_NUDGE[std::min<std::size_t>(rank, RIGHT_NUDGE.size() - 1)] : 0.0;
      point = _from_pixels(home.x, home.y + nudge);
    } else {
      point = {hero.ranged ? 0.26 : 0.315, 0.51};
    }
    // Mirrored last, so an x of 0.26 becomes 0.74 while y stays.
    if (right) point.x = 1.0 - point.x;
    hero.field_pos = point;
  }
}

void FieldMotion::place_familiar(BattleUnit& unit, const BattleUnit& owner) const {
  // Slots count from 1 and are held to four places. Outside team battles slot 3 gives index 2, so
  // column 0 and row 1: x 0.072 and y about 0.042.
  const int slot = std::clamp(unit.slot - 1, 0, 3);
  FieldPosition point;
  if (_team) {
    const Pixel base = PET_HOMES[static_cast<std::size_t>(std::clamp(owner.rank, 0, 2))];
    const Pixel offset = PET_OFFSETS[static_cast<std::size_t>(slot)];
    point = _from_pixels(base.x + offset.x, base.y + offset.y);
  } else {
    const int column = slot % 2;
    const int row = slot / 2;
    point = {0.072 + 0.066 * column, (0.633 - 0.112 * row + 0.023 * column - 0.515) / 0.142};
  }
  unit.facing = owner.side >= (_team ? 3 : 1) ? -1 : 1;
  if (unit.facing < 0) point.x = 1.0 - point.x;
  unit.field_pos = point;
}

}  // namespace velkor
