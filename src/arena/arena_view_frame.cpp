// The frame's composition: the stage, the world layer under shake and zoom
// (seals, rings, fighters, effects), the screen layer (plates, floaters,
// panels, bubble), banners, notices, flash and the inspection hint; the
// fighters in depth order, the fallen marks, the accents and centred text.
#include <algorithm>
#include <cmath>

#include "arena/arena_frame_rules.h"
#include "arena/arena_view.h"
#include "arena/arena_hooks.h"
#include "arena/velkor_status.h"
#include "battle/battle_engine.h"
#include "engine/font.h"
#include "engine/theme.h"
#include "engine/transform2d.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

constexpr Color FLASH = Color(1.0f, 0.9f, 0.7f, 1.0f);
constexpr Color STUN_TINT = Color::hex(0x8fe9fcff);
constexpr Color BAR_TRACK = Color::hex(0x181223ff);
constexpr double NOTICE_W = 540.0;
constexpr double NOTICE_H = 112.0;
constexpr double CRITICAL_GAP = 0.22;  // one critical accent per unit per this
// The cap is compared with the whole effect list, whatever the kinds, so a busy field drops new
// critical accents first while other accents still enter.
constexpr std::size_t CRITICAL_CAP = 80;
constexpr double FALLEN_MARK_CLEAR2 = 1200.0;  // 34.6 px, squared

// What the status art reads of a shown fighter, written over the view's one
// record, whose list keeps its room: it is read for every fighter every frame.
const VelkorStatus::Held& held_of(const BattleUnit& unit, VelkorStatus::Held& held) {
  held.control_type = unit.control_type;
  held.control_remaining = unit.control_remaining;
  held.max_hp = unit.max_hp;
  // Resizing cuts off what the previous fighter left: after three dots, a fighter with one leaves
  // one entry. The loop then rewrites the type and time of those that remain.
  held.dots.resize(unit.dots.size());
  for (size_t i = 0; i < unit.dots.size(); ++i) {
    held.dots[i].type = UnitDot::kind_name(unit.dots[i].type);
    held.dots[i].remaining = unit.dots[i].remaining;
  }
  return held;
}

// Builds a transform that scales about the local origin and then moves it to origin. A negative
// scale.x mirrors the drawing: with scale (-1, 1) and origin (200, 100), the local point (10, 0)
// lands at (190, 100).
Transform2D frame_at(Vec2 origin, Vec2 scale) { return Transform2D({scale.x, 0}, {0, scale.y}, origin); }

}  // namespace

// The clip is pushed and popped here and the frame is drawn in between, so the early return in
// _draw_frame for a tiny view cannot leave the clip stack unbalanced.
void ArenaView::draw(Canvas& canvas) {
  canvas.push_clip(Rect2(Vec2(), size()));
  _draw_frame(canvas);
  canvas.pop_clip();
}

void ArenaView::_draw_frame(Canvas& canvas) {
  const Vec2 view = size();
  if (view.x <= 10.0 || view.y <= 10.0) return;
  // The two axes swing at different rates, so the shake wanders instead of running along one line;
  // it reaches at most 0.6 of _shake on each axis. The scenery below gets this offset before the
  // zoom shift is added to it.
  _camera_offset = _reduced ? Vec2() : Vec2(std::sin(92.0 * time), std::cos(77.0 * time)) * _shake * 0.6;
  scenery.paint(canvas, view, stage, _camera_offset);

  if (engine) {
    const double zoom = spells.zoom;
    // The world zooms about 50 % of the width and 46 % of the height, shaking with it.
    _camera_offset += Vec2((1.0 - zoom) * view.x * 0.5, (1.0 - zoom) * view.y * 0.46);
    // The offset must be complete by now, because _draw_unit and _draw_strike read it again. At
    // zoom 1.1 on a view 1000 wide the shift is -50, so x = 500 maps to 500 * 1.1 - 50 = 500 and
    // the middle stays put.
    canvas.set_transform(frame_at(_camera_offset, Vec2(zoom, zoom)));
    spells.background(canvas, *this);
    _draw_seals(canvas);
    _health_ring.paint(canvas, _ground);
    _draw_units(canvas);
    _draw_effects(canvas);
    spells.foreground(canvas, *this);

    // Back to plain screen coordinates: plates, floaters and panels neither shake nor zoom with
    // the world.
    canvas.set_transform(Transform2D());
    _arrange_tags();
    _draw_floaters(canvas);
    for (const auto& [uid, rect] : _tags) {
      if (const BattleUnit* unit = _state(uid)) _nameplate(canvas, *unit);
    }
    _draw_hero_panels(canvas);
    _draw_reaction(canvas);
  }
  canvas.set_transform(Transform2D());
  _draw_banners(canvas);
  for (const auto& [side, notice] : ultimates) {
    VelkorHud::notice(canvas, _notice_box(side), notice, NOTICE_ROLE, _friendly(side), _reduced);
  }
  canvas.set_transform(Transform2D());
  if (_flash > 0.0 && !_reduced) {
    canvas.draw_rect(Rect2(Vec2(), view), FLASH.with_alpha(static_cast<float>(0.12 * _flash)));
  }
  if (_inspected >= 0 && _inspect_age >= 0.3 && !_ending) {
    const double y = frame_rules::hint_y(!ultimates.empty(), !_banners.empty());
    const BattleUnit* unit = _state(_inspected);
    // A unit that can no longer be found counts as not friendly, so the hint falls back to the
    // enemy ink.
    const bool own = unit && _friendly(unit->side);
    draw_fighter_hint(canvas, _inspected, y, own ? VelkorHud::ALLY : VelkorHud::ENEMY);
  }
}

bool ArenaView::_friendly(int side) const { return frame_rules::friendly(side, viewer_side); }

// The two notices stand side by side over the middle of the screen.
engine::Rect2 ArenaView::_notice_box(int side) const {
  // The step of 572 is the width of 540 plus a gap of 32. On a screen 1280 wide, side 0 spans 84
  // to 624 and side 1 spans 656 to 1196, 16 px either side of the middle.
  return engine::Rect2(size().x / 2.0 - 556.0 + 572.0 * side, 23.0, NOTICE_W, NOTICE_H);
}

namespace {

// A unit in the order the field is drawn: by depth, the fallen behind.
struct Placed {
  const BattleUnit* unit;
  Vec2 pos;
  double depth;
};

// Kept: the units are placed every frame.
std::vector<Placed>& placed_units() {
  // The list belongs to the calling thread, so room reserved on one thread does not help drawing
  // on another. The unit pointers in it are good only for the current frame, which is why
  // _draw_units clears it before use.
  thread_local std::vector<Placed> order;
  return order;
}

}  // namespace

// The engine must already be set when this is called; unlike _draw_units, it does not check.
void ArenaView::_keep_placing_room() {
  // Every unit the duel keeps a record for, its summons to come included.
  placed_units().reserve(engine->units.capacity());
}

void ArenaView::_draw_units(Canvas& canvas) {
  if (!engine) return;
  std::vector<Placed>& order = placed_units();
  order.clear();
  // Taking the view height off a fallen unit's depth puts it before the standing ones as long as
  // positions lie within the view. At height 720, a fallen unit at y = 600 gets -120 and is drawn
  // before a standing one at 430.
  const double height = size().y;
  for (const BattleUnit* unit : engine->get_render_units()) {
    if (!unit || !_is_drawn(*unit)) continue;
    const Vec2 pos = _unit_pos(unit->uid);
    // Every fallen unit lies behind every standing one.
    order.push_back({unit, pos, pos.y - (_down.contains(unit->uid) ? height : 0.0)});
  }
  // Equal depths keep the engine's order. An insertion sort: stable without
  // the scratch buffer std::stable_sort takes, and the units are few.
  for (std::size_t i = 1; i < order.size(); ++i) {
    // The unit is copied out first because the shifting overwrites its slot. The strict comparison
    // stops at an equal depth: for 5, 3, 3 the second 3 moves past the 5 but stays behind the
    // first 3.
    const Placed unit = order[i];
    std::size_t j = i;
    for (; j > 0 && unit.depth < order[j - 1].depth; --j) order[j] = order[j - 1];
    order[j] = unit;
  }
  for (const Placed& placed : order) _draw_unit(canvas, *placed.unit);
}

// Shadow and foot ring are drawn first, in world coordinates, then the body under a transform of
// its own, and last the summon's bar in world coordinates again. A unit with a rig is painted by
// its figure; one without gets the plain hero or summon body.
void ArenaView::_draw_unit(Canvas& canvas, const BattleUnit& unit) {
  const int uid = unit.uid;
  const Vec2 pos = _unit_pos(uid);
  const Transform2D world = canvas.transform();
  const double zoom = spells.zoom;
  const int facing = _unit_facing(uid);
  const Color accent = Color::from_html(unit.color).value_or(UiKit::GOLD);
  const auto flash_it = _hit_flash.find(uid);
  const double flash = (_reduced || flash_it == _hit_flash.end()) ? 0.0 : flash_it->second;
  const auto down = _down.find(uid);
  const bool fallen = down != _down.end();
  const Color ink = _side_ink(unit.side);
  const bool hero = unit.is_hero;

  // The shadow slides back against the facing and widens while the body comes to rest. For a hero
  // 0.39 into the fall, settled is 0.5: the shadow has moved 14.5 px and its first size has gone
  // from 88 to 106.
  const double settled = fallen ? UiKit::smoothstep(0.17, hero ? 0.61 : 0.40, down->second) : 0.0;
  const Vec2 foot = pos - Vec2(facing * settled * (hero ? 29.0 : 20.0), 0.0);
  _draw_ellipse(canvas, foot, hero ? 88.0 + 36.0 * settled : 29.0 + 8.0 * settled, hero ? 14.0 : 6.0,
                Color(0, 0, 0, 0.33f));
  if (!fallen) {
    _draw_ellipse_outline(canvas, pos, hero ? 92.0 : 32.0, hero ? 17.0 : 7.0,
                          ink.with_alpha(unit.side == viewer_side ? 0.75f : 0.52f), 2.0);
    if (hero && unit.side == viewer_side) _owner_ring(canvas, pos);
  }

  if (ArenaFigure* figure = _rig(uid)) {
    const Vec2 scale = _actor_scale(uid) * zoom;
    // set_transform replaces the world transform instead of adding to it, so zoom and camera
    // offset are worked in by hand. The elevation comes off before the zoom, so a leap scales with
    // the world while the shadow stays on the ground.
    canvas.set_transform(frame_at((pos - Vec2(0, figure->route_elevation())) * zoom + _camera_offset, scale));
    const float bright = static_cast<float>(1.0 + 0.47 * flash);
    Color tint(bright, bright, bright, 1.0f);
    // Stunned: a third of the way to ice; above 1 the canvas adds the light.
    if (figure->control()) tint = tint.lerp(STUN_TINT, 0.33).with_alpha(1.0f);
    figure->paint(canvas, tint);
    if (figure->victory() > 0.0) {
      figure->paint_victory(canvas, _low);
    } else if (!fallen) {
      _draw_attunement(canvas, *figure, unit.side);
      _draw_preparation(canvas, *figure, accent);
    }
    if (!fallen && !_ending) {
      const auto health = _health.find(uid);
      const double shield = health == _health.end() ? 0.0 : health->second.shield;
      if (const BattleUnit* state = _state(uid)) {
        VelkorStatus::draw(canvas, held_of(*state, _held), figure->extent().y, shield, time, _low, _reduced);
      }
    }
  } else {
    double amount = 1.0;
    if (!fallen) {
      const auto born = _born.find(uid);
      // Without a birth record the -1.0 puts the birth one second before the clock's zero, so the
      // body is full size at once. A birth 0.135 ago gives half size, and one still to come gives
      // zero, which hides the body.
      amount = UiKit::smoothstep(0.0, 0.27, _clock - (born == _born.end() ? -1.0 : born->second));
    }
    canvas.set_transform(frame_at(pos * zoom + _camera_offset, Vec2(facing * amount * zoom, amount * zoom)));
    if (hero)
      _draw_hero_body(canvas, unit, accent);
    else
      _draw_summon_body(canvas, unit, accent);
  }
  // The bar and the fallen mark below use world positions, so the transform saved on entry has to
  // be back first.
  canvas.set_transform(world);

  if (hero) return;
  const auto health = _health.find(uid);
  const double hp = health == _health.end() ? unit.hp : health->second.hp;
  // The floor of 1 keeps a maximum of zero from dividing. With 30 of 80 hit points, life is 0.375
  // and the bar is 24 of its 64 px wide.
  const double life = std::clamp(hp / std::max(1.0, unit.max_hp), 0.0, 1.0);
  if (fallen) {
    _draw_fallen_mark(canvas, uid, pos);
    return;
  }
  canvas.draw_rect(Rect2(pos.x - 34.0, pos.y - 96.0, 68.0, 9.0), BAR_TRACK);
  canvas.draw_rect(Rect2(pos.x - 32.0, pos.y - 94.0, 64.0 * life, 5.0), ink);
}

void ArenaView::_draw_fallen_mark(Canvas& canvas, int uid, Vec2 pos) {
  const auto down = _down.find(uid);
  // A unit without a fall record counts as age 1.0, which is past the limit of 0.95, so it shows
  // no mark.
  const double age = down == _down.end() ? 1.0 : down->second;
  if (age >= 0.95 || !engine) return;
  const BattleUnit* shown = _state(uid);
  if (!shown || shown->source_key != "_familiar") return;  // only the hero's own familiar
  for (const BattleUnit* other : engine->units) {
    if (!other || other->uid == uid || other->is_hero || _down.contains(other->uid)) continue;
    // A summon whose birth still lies ahead of the clock has not appeared yet, so it does not hide
    // the mark.
    if (const auto born = _born.find(other->uid); born != _born.end() && born->second > _clock) continue;
    if ((_unit_pos(other->uid) - pos).length_squared() < FALLEN_MARK_CLEAR2) return;  // it took the place
  }
  const double alpha = 1.0 - UiKit::smoothstep(0.7, 0.95, age);
  _center_text(canvas, "0 HP", pos - Vec2(0, 82), 72.0, 21, VelkorHud::ENEMY.with_alpha(static_cast<float>(alpha)));
}

// ---- accents

void ArenaView::_accent(std::string_view art, int uid, Vec2 point, double life, double diameter) {
  if (_low || _reduced || !_rig(uid)) return;
  if (art == "critical") {
    if (_effects.size() >= CRITICAL_CAP) return;
    const bool recent = std::any_of(_effects.begin(), _effects.end(), [uid](const ArenaEffect& e) {
      return e.kind == Kind::accent && e.uid == uid && e.age < CRITICAL_GAP;
    });
    if (recent) return;
  }
  ArenaEffect& entry = _effects.emplace_back();
  entry.kind = Kind::accent;
  entry.art = std::string(art);
  entry.uid = uid;
  entry.pos = point;
  entry.life = life;
  entry.diameter = diameter;
}

void ArenaView::_victory_crown(int uid) {
  const double gap = engine && engine->sides.size() > 2 ? 180.0 : 246.0;
  _accent("triumph", uid, _unit_pos(uid) - Vec2(0, gap), 1.65, 226.0);
}

void ArenaView::_paint_accent(Canvas& canvas, std::string_view art, Vec2 pos, double t, double diameter) {
  // Checked when painting as well as in _accent, so accents already in the list vanish as soon as
  // the settings change.
  if (_reduced || _low) return;
  const auto& picture = _accent_pictures.get(art);
  if (!picture) return;
  const double alpha = UiKit::smoothstep(0.0, 0.085, t) * (1.0 - UiKit::smoothstep(0.24, 0.98, t));
  // The picture opens quickly and then keeps creeping: 0.72 of the diameter at t = 0 and 0.72 +
  // 0.28 + 0.12 = 1.12 at the end. The shock replaces this with a square root, which is already at
  // about 0.81 by t = 0.25 and ends at 1.25.
  double grow = 0.72 + 0.28 * UiKit::smoothstep(0.0, 0.29, t) + 0.12 * t;
  if (art == "shock") grow = 0.36 + 0.89 * std::sqrt(std::max(0.0, t));  // a burst
  Vec2 centre = pos;
  if (art == "triumph") centre.y -= 17.0 * UiKit::smoothstep(0.1, 0.94, t);
  double side = diameter * grow;
  if (engine && engine->sides.size() > 2) side *= 0.72;
  canvas.draw_texture_rect(picture, Rect2(centre.x - side / 2.0, centre.y - side / 2.0, side, side),
                           Color(1, 1, 1, static_cast<float>(alpha * 0.96)));
}

void ArenaView::_center_text(Canvas& canvas, std::string_view text, Vec2 baseline, double width, int px,
                             Color color) {
  thread_local std::string fitted;  // its room is kept between frames
  const int size = VelkorHud::fit_into(fitted, text, width, px);
  engine::Canvas::TextStyle style;
  style.align = engine::HAlign::center;
  style.width = width;
  style.outline_size = 4;
  // The outline's alpha is scaled by the text's own, so fading text does not leave a dark outline
  // behind.
  style.outline_color = Color(0, 0, 0, 0.86f * color.a);
  // The point passed in is the middle of the baseline, while drawing starts at the left edge of
  // the box: x = 400 with width 72 starts at 364. Rounding keeps the glyphs on whole pixels.
  const Vec2 start(std::round(baseline.x - width / 2.0), std::round(baseline.y));
  canvas.draw_text(engine::Theme::fallback_font(), start, fitted, size, color, style);
}

}  // namespace velkor
