// The view's geometry: where a unit stands, where a side's hero is, which
// way a side faces, how far from the middle a hero rests, the side inks and
// the ground ellipses. The zero point means "no position".
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "arena/arena_view.h"
#include "arena/field_track.h"
#include "battle/battle_engine.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

constexpr int ELLIPSE_POINTS = 28;
constexpr double PLAIN_REST = 214.0;  // a unit without a figure
constexpr double REST_SHARE = 0.26;   // of the view's width, at most

// Points round an ellipse, in a fixed buffer: drawn every frame for every
// unit, it must not allocate.
std::array<engine::Vec2, ELLIPSE_POINTS> ellipse(engine::Vec2 centre, double rx, double ry) {
  std::array<engine::Vec2, ELLIPSE_POINTS> points;
  for (int k = 0; k < ELLIPSE_POINTS; ++k) {
    const double a = k * 2.0 * std::numbers::pi / ELLIPSE_POINTS;
    points[static_cast<size_t>(k)] = engine::Vec2(centre.x + rx * std::cos(a), centre.y + ry * std::sin(a));
  }
  return points;
}

}  // namespace

engine::Vec2 ArenaView::_field_point(FieldPosition p) const {
  return FieldTrack::duel(p, size());
}

engine::Vec2 ArenaView::_unit_pos(int uid) const {
  if (!engine || uid <= 0) return {};
  if (const auto fallen = _fallen_pos.find(uid); fallen != _fallen_pos.end()) return fallen->second;
  const BattleUnit* unit = engine->get_unit(uid);
  if (!unit || !unit->field_pos) return {};
  return _field_point(*unit->field_pos);
}

engine::Vec2 ArenaView::_side_center(int side) const {
  const BattleUnit* hero = engine ? engine->get_side_hero(side) : nullptr;
  return hero ? _unit_pos(hero->uid) : Vec2();
}

int ArenaView::_facing(int side) const {
  return side == 0 ? 1 : -1;
}

double ArenaView::_rest_distance(const BattleUnit& unit) const {
  const ArenaFigure* figure = _rig(unit.uid);
  return std::min(figure ? figure->route_home() : PLAIN_REST, REST_SHARE * size().x);
}

engine::Color ArenaView::_side_ink(int side) const {
  if (side == viewer_side) return NameTag::YOU;
  if (viewer_side < 0 && side == 0) return NameTag::ALLY;
  return NameTag::RIVAL;
}

void ArenaView::_draw_ellipse(Canvas& canvas, Vec2 centre, double rx, double ry, Color colour) const {
  const auto points = ellipse(centre, rx, ry);
  canvas.draw_polygon(points, colour);
}

void ArenaView::_draw_ellipse_outline(Canvas& canvas, Vec2 centre, double rx, double ry, Color colour,
                                      double width) const {
  const auto points = ellipse(centre, rx, ry);
  canvas.draw_polyline(points, colour, width, true, true);
}

void ArenaView::_owner_ring(Canvas& canvas, Vec2 centre) const {
  _draw_ellipse_outline(canvas, centre, 99.0, 22.0, UiKit::GOLD.with_alpha(0.92f), 2.2);
}

}  // namespace velkor
