// What each shown engine event draws and plays, the strike launch and the
// two points every strike leaves from and lands on.
#include "arena/arena_view.h"
#include "battle/battle_engine.h"

namespace velkor {

engine::Vec2 ArenaView::_hand(int uid) const {
  const Vec2 p = _unit_pos(uid);
  if (const ArenaFigure* figure = _rig(uid)) return p + figure->socket() * _actor_scale(uid);
  const BattleUnit* unit = _state(uid);
  return p + Vec2(24.0 * _facing(unit ? unit->side : 0), -48.0);
}

engine::Vec2 ArenaView::_aim_at(int uid) const {
  const Vec2 p = _unit_pos(uid);
  const double d = _actor_scale(uid).x;
  const BattleUnit* unit = _state(uid);
  if (!unit || !unit->is_hero) return p + Vec2(0.0, -38.0);
  const ArenaFigure* figure = _rig(uid);
  if (!figure) return p + Vec2(58.0 * d, -125.0);
  const Vec2 guard = figure->guard_point();
  if (figure->reaction_shield() && guard != Vec2() && figure->reaction_guard() > 0.01) {
    return p + Vec2(guard.x * d, guard.y);
  }
  if (unit->shield > 0.0) return p + Vec2(105.0 * d, -122.0);  // the shield bubble
  const Vec2 chest = figure->local_point(figure->pose()[1]);
  return p + Vec2(d * (chest.x + 40.0), chest.y + 13.0);
}

int ArenaView::_enemy_hero_uid(int side) const {
  if (!engine || engine->sides.size() != 2) return 0;
  const BattleUnit* hero = engine->get_side_hero(side == 0 ? 1 : 0);
  return hero ? hero->uid : 0;
}

// The per-type playback comes with its own issue: until then a shown engine
// event changes only the shown health (the update's part), and a release
// launches nothing.
void ArenaView::_play(const ArenaEvent& /*event*/) {}
void ArenaView::_release(const ViewEvent& /*event*/) {}
void ArenaView::_handle_attack(const ArenaEvent& /*event*/) {}
void ArenaView::_handle_cast(const ArenaEvent& /*event*/) {}
void ArenaView::_handle_death(const ArenaEvent& /*event*/) {}
void ArenaView::_handle_status_event(const ArenaEvent& /*event*/) {}

}  // namespace velkor
