// The team arena's name plates: one over each of the six heroes, in the
// team size, the player's own marked with the gem band and the focused
// seat's with the chevron, inked by team as the player sees it.
#include <algorithm>
#include <cmath>

#include "arena/grand_spells.h"
#include "battle/battle_engine.h"
#include "battle/team_sim.h"
#include "team/team_arena.h"

namespace velkor {

namespace {

constexpr double MIN_PLATE_WIDTH = 420.0;  // smaller views show no plates
constexpr double MIN_PLATE_HEIGHT = 560.0;
constexpr double ZOOM_PIVOT_Y = 0.46;
constexpr double PLATE_MARGIN = 8.0;
constexpr double HEAD_ROOM = 18.0;

}  // namespace

engine::Vec2 TeamArena::plate_size() const {
  return _nametags.phone() ? NameTag::PHONE_PLATE : NameTag::DESKTOP_PLATE;
}

engine::Color TeamArena::plate_ink(int side) const {
  if (side == viewer_side) return NameTag::YOU;
  const int own_team = TeamSim::team_of(std::clamp(viewer_side, 0, SIDES - 1));
  return TeamSim::team_of(std::clamp(side, 0, SIDES - 1)) == own_team ? NameTag::ALLY : NameTag::RIVAL;
}

void TeamArena::_arrange_tags() {
  _tags.clear();
  const Vec2 view = size();
  if (engine == nullptr || view.x < MIN_PLATE_WIDTH || view.y < MIN_PLATE_HEIGHT) return;
  const double z = spells.zoom;
  const Vec2 plate = plate_size();
  const int focus = _watched_side();
  for (int side = 0; side < SIDES; ++side) {
    const BattleUnit* hero = engine->get_side_hero(side);
    const ArenaFigure* figure = hero != nullptr && !hero->absent ? _rig(hero->uid) : nullptr;
    if (figure == nullptr || _down.contains(hero->uid)) continue;
    // The feet under the cinematic zoom, pivoting at (0.5, 0.46) of the view.
    const Vec2 feet = _unit_pos(hero->uid) * z + Vec2(0.5 * view.x, ZOOM_PIVOT_Y * view.y) * (1.0 - z);
    const double w = plate.x;
    const double h = plate.y + NameTag::band(side == viewer_side, side == focus);
    const double x = std::clamp(feet.x, w / 2.0 + PLATE_MARGIN,
                                std::max(w / 2.0 + PLATE_MARGIN, view.x - w / 2.0 - PLATE_MARGIN));
    const double y = feet.y - z * (figure->extent().y + HEAD_ROOM) - h;
    _tags[hero->uid] = Rect2(std::round(x - w / 2.0), std::max(0.0, std::round(y)), w, h);
  }
}

void TeamArena::_nameplate(Canvas& canvas, const BattleUnit& unit) {
  const bool own = unit.side == viewer_side;
  _draw_plate(canvas, unit, own, !own && unit.side == _watched_side(), plate_ink(unit.side), true);
}

}  // namespace velkor
