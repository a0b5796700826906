// The effect pass: every live effect record by its kind, and the school seals.
#include "arena/arena_view.h"
#include "arena/impact_art.h"

namespace velkor {

// The effect drawing comes with its own issue.
void ArenaView::_draw_effects(Canvas& /*canvas*/) {}
void ArenaView::_draw_seals(Canvas& /*canvas*/) {}

// At most one impact picture per unit and kind: a new one restarts the live
// one (under reduced effects the live one runs on), and a shatter takes over
// a live guard of the same unit, keeping its facing.
void ArenaView::_impact(int uid, Kind kind, Vec2 pos, int dir, Color color, Color partner) {
  if (_rig(uid) == nullptr || _down.contains(uid)) return;
  const double life = ImpactArt::life_of(kind);
  for (ArenaEffect& fx : _effects) {
    if (fx.uid != uid || fx.age >= fx.life) continue;
    if (fx.kind != kind && !(fx.kind == Kind::guard && kind == Kind::shatter)) continue;
    if (_reduced && fx.kind == kind) return;
    fx.kind = kind;
    fx.pos = pos;
    fx.age = 0.0;
    fx.life = life;
    fx.color = color;
    fx.partner = partner;
    return;
  }
  ArenaEffect made;
  made.kind = kind;
  made.uid = uid;
  made.pos = pos;
  made.dir = dir;
  made.life = life;
  made.color = color;
  made.partner = partner;
  _effects.push_back(std::move(made));
}

}  // namespace velkor
