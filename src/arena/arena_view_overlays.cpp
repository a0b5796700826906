// Relic, combo and source overlays of the heroes: the clover's bloom, the
// tuning fork's resonance, the copy relics' target plate, the formation
// wheel, the proc rune, the charged sunset shard, the source-heal timer and
// the attunement glyph at the weapon.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "arena/arena_hooks.h"
#include "arena/arena_view.h"
#include "arena/strike_trails.h"
#include "arena/velkor_hud.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;
using Ink = VelkorHudInk;
using Kind = ArenaEffect::Kind;
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * PI;

constexpr double PROC_RUNE_LIFE = 0.84;
constexpr Color CLOVER_GLOW(0.16f, 1.0f, 0.54f, 1.0f);
constexpr Color CLOVER_LINE(0.54f, 1.0f, 0.72f, 1.0f);
// Indexed by i % 3 over the six gems of the bloom, so gems half a turn apart share a colour.
constexpr std::array<Color, 3> CLOVER_GEMS = {Color::hex(0xbd93ffff), Color::hex(0x7affb5ff),
                                              Color::hex(0x82ddffff)};
constexpr Color FORK_GLINT = Color::hex(0xfff1baff);
constexpr Color SOURCE_DISC = Color::hex(0x081827ff);
constexpr Color SOURCE_LINE = Color::hex(0x89ffe3ff);
constexpr Color SHARD_DISC = Color::hex(0x100c1eff);
constexpr Color SHARD_SPARK = Color::hex(0xfff6c2ff);
constexpr double SOURCE_FLASH = 0.38;  // s
constexpr std::string_view SOURCE_PICTURE = "assets/ui/source_drop.png";

constexpr auto* at = &Ink::at_alpha;  // the colour at that alpha

// `half` is half the picture's size, so the picture reaches from centre - half to centre + half.
// An empty picture draws nothing, and a badge then still shows its disc and ring.
void picture_in(Canvas& canvas, const AssetLoader::TexturePtr& picture, Vec2 centre, Vec2 half, Color tint) {
  if (picture) canvas.draw_texture_rect(picture, Rect2(centre - half, half * 2.0), tint);
}

// A disc in ink with a ring and the relic's picture filling its square.
void badge(Canvas& canvas, Vec2 centre, double radius, double disc_alpha, Color ring,
           const AssetLoader::TexturePtr& relic, double alpha) {
  // Disc, ring and picture go down in this order because each later call paints over the earlier
  // ones.
  canvas.draw_circle(centre, radius, at(UiKit::INK, disc_alpha));
  canvas.draw_arc(centre, radius, 0.0, TAU, 40, ring, 2.0);
  picture_in(canvas, relic, centre, Vec2(radius, radius), at(Color::white(), alpha));
}

// A diamond reaching `up` above and below and `side` left and right.
void diamond(Canvas& canvas, Vec2 c, double up, double side, Color colour) {
  // The corners run round the outline (top, right, bottom, left); another order would make the
  // polygon cross itself.
  const std::array<Vec2, 4> corners = {c + Vec2(0, -up), c + Vec2(side, 0), c + Vec2(0, up), c + Vec2(-side, 0)};
  canvas.draw_polygon(corners, colour);
}

}  // namespace

const AssetLoader::TexturePtr& ArenaView::_source_picture() {
  // The function-local static loads the picture on the first call and keeps it until the program
  // ends, which is why a reference can be returned. An empty result is kept too and is not tried
  // again; picture_in skips it.
  static const AssetLoader::TexturePtr picture = [] {
    const std::array<std::string, 1> candidates = {std::string(SOURCE_PICTURE)};
    return AssetLoader::_load_first(candidates);
  }();
  return picture;
}

// The uid need not belong to a drawn hero: once the battle is ending the answer is true for every
// uid, otherwise it depends on membership in `_down`.
bool ArenaView::_overlay_hidden(int uid) const { return _ending || _down.contains(uid); }

// Turns a relic or combo event into the single live proc rune that _draw_proc_rune shows. Under
// reduced effects none is made, matching that method's own early return.
void ArenaView::_rune_event(const ArenaEvent& event) {
  if (_reduced || _overlay_hidden(event.uid)) return;
  const bool team = engine != nullptr && engine->sides.size() > 2;
  if (team && (event.id == "mirror_codex" || event.id == "twin_soul")) return;  // they get the target plate
  const bool combo = event.t == EventType::recipe;
  // The search ignores whose rune it is, so a new rune also replaces one that belongs to another
  // hero. Entries past their life do not count as live.
  const auto live = std::find_if(_effects.begin(), _effects.end(), [](const ArenaEffect& fx) {
    return fx.kind == Kind::proc_rune && fx.age < fx.life;
  });
  if (live != _effects.end()) {
    // This test has to come before the erase. A combo replaces a relic or another combo and a
    // relic replaces a relic; the one refused case is a relic arriving during a live combo.
    if (live->combo && !combo) return;  // a relic never displaces a combo rune
    _effects.erase(live);
  }
  ArenaEffect& rune = _effects.emplace_back();
  rune.kind = Kind::proc_rune;
  rune.uid = event.uid;
  rune.id = event.id;
  rune.combo = combo;
  // A colour text that cannot be parsed falls back to gold.
  rune.color = Color::from_html(event.color).value_or(UiKit::GOLD);
  // The life grows with the speed, for example 1.68 at visual_speed 2. It is compared with `age`,
  // so both have to run on the same clock.
  rune.life = PROC_RUNE_LIFE * visual_speed;
}

// Draws a flat ring that spreads from the feet, with six gems rising off it, and a clover badge
// behind the hero. `t` is the progress from 0 to 1; above 1 the power below would get a negative
// base and give NaN.
void ArenaView::_draw_bloom(Canvas& canvas, const ArenaEffect& entry, double t) {
  if (_overlay_hidden(entry.uid)) return;
  const Vec2 centre = _unit_pos(entry.uid) + Vec2(0, -12);
  const double k = engine && engine->sides.size() > 2 ? 0.77 : 1.0;
  const double fade = 1.0 - Ink::smoothstep(0.56, 1.0, t);
  // A fast start that slows down: at t = 0.5 the power is about 0.14, so p is about 0.86 and the
  // radius in a duel is already about 126 of its final 139.
  const double p = _reduced ? 0.6 : 1.0 - std::pow(1.0 - t, 1.0 / 0.35);
  if (!_reduced) {
    const double r = (45.0 + 94.0 * p) * k;
    std::array<Vec2, 40> ring;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const double a = TAU * static_cast<double>(i) / 40.0;
      // The vertical factor 0.24 flattens the circle so that it lies on the ground. The point at
      // the full turn is left out, as it would repeat point 0.
      ring[i] = centre + Vec2(r * std::cos(a), 0.24 * r * std::sin(a));
    }
    if (!_low) canvas.draw_polyline(ring, at(CLOVER_GLOW, 0.24 * fade), 14.0 * k, true, true);
    canvas.draw_polyline(ring, at(CLOVER_LINE, 0.88 * fade), 3.0 * k, true, true);
    if (!_low) {
      for (int i = 0; i < 6; ++i) {
        // The gems ride on the ring, drift 0.42 rad around it and climb up to 66 * k above it.
        // Their half height goes from 4.5 to 7.5 at half time and back, times k.
        const double a = TAU * i / 6.0 + 0.42 * p;
        const Vec2 gem = centre + Vec2(r * std::cos(a), 0.24 * r * std::sin(a) - 66.0 * k * p);
        const double h = (4.5 + 3.0 * std::sin(PI * t)) * k;
        diamond(canvas, gem, h, 0.55 * h, at(CLOVER_GEMS[static_cast<std::size_t>(i % 3)], fade));
      }
    }
  }
  // Pulses other than the first bring just the ring and gems. Reduced effects show the badge for
  // every pulse, since it is then the sole sign of the bloom; a later pulse gets radius 21 instead
  // of 32.
  if (entry.pulse == 1 || _reduced) {
    const int facing = _unit_facing(entry.uid);
    badge(canvas, centre + Vec2(-78.0 * facing, -64.0) * k, k * (entry.pulse == 1 ? 32.0 : 21.0), 0.91 * fade,
          at(CLOVER_LINE, fade), _relic_icon(RelicId::clover), fade);
  }
}

// Two facing arcs close in on the hero while they lengthen: the radius falls from 151 to 117 and
// the half angle grows from 0.25 to 1.17 rad. At full length a gap of about 0.8 rad remains
// between them, so they do not join into a circle.
void ArenaView::_draw_resonance(Canvas& canvas, const ArenaEffect& entry, double t) {
  if (_overlay_hidden(entry.uid)) return;
  const Vec2 centre = _unit_pos(entry.uid) + Vec2(0, -122);
  const double s = engine && engine->sides.size() > 2 ? 0.9 : 1.0;
  // Reduced effects take the final value at once, which puts the badge at its resting place
  // without movement.
  const double pulse = _reduced ? 1.0 : Ink::smoothstep(0.0, 0.37, t);
  const double fade = 1.0 - Ink::smoothstep(0.62, 1.0, t);
  const double radius = (151.0 - 34.0 * pulse) * s;
  if (!_reduced) {
    const double half = 0.25 + 0.92 * pulse;
    for (const double axis : {0.0, PI}) {
      if (!_low) canvas.draw_arc(centre, radius, axis - half, axis + half, 28, at(entry.color, 0.21 * fade), 13.0 * s);
      canvas.draw_arc(centre, radius, axis - half, axis + half, 28, at(entry.color, 0.91 * fade), 4.0 * s);
      for (const double end : {axis - half, axis + half}) {
        canvas.draw_circle(centre + Vec2::from_angle(end) * radius, 4.0 * s, at(FORK_GLINT, fade));
      }
    }
  }
  // The offset is about 1.02 radii long, so the badge sits on the ring, low and behind the hero,
  // and moves inward with it.
  badge(canvas, centre + Vec2(-0.73 * _unit_facing(entry.uid), 0.72) * radius, 29.0 * s, 0.95 * fade,
        at(entry.color, fade), _relic_icon(RelicId::tuning_fork), fade);
}

// Marks the unit chosen by mirror_codex or twin_soul when more than two sides fight; _rune_event
// leaves these two relics out there. The null test must stand before the size test.
void ArenaView::_draw_primary_relic(Canvas& canvas, const ArenaEffect& entry, double t) {
  if (_overlay_hidden(entry.uid) || engine == nullptr || engine->sides.size() <= 2) return;
  const Vec2 feet = _unit_pos(entry.uid);
  // Under reduced effects the plate neither fades nor pulses: it stays at full strength as long as
  // the effect is drawn.
  const double alpha = _reduced ? 1.0 : 1.0 - Ink::smoothstep(0.72, 1.0, t);
  const double pulse = _reduced ? 0.0 : 1.0 - Ink::smoothstep(0.0, 0.35, t);
  // The outline starts at 102 by 22 and settles to 82 by 16 by t = 0.35.
  _draw_ellipse_outline(canvas, feet, 82.0 + 20.0 * pulse, 16.0 + 6.0 * pulse, at(entry.color, alpha), 3.0);
  // The cap of 789 keeps the lower edge of the plate at 824 or above, however low the unit stands.
  const Rect2 plate(Vec2(feet.x - 87.0, std::min(feet.y + 13.0, 789.0)), Vec2(174.0, 35.0));
  UiKit::style_no_pad(at(UiKit::INK, 0.95 * alpha), at(entry.color, alpha), 9, 2)->draw(canvas, plate);
  if (const auto& icon = _relic_icon(entry.id)) {
    canvas.draw_texture_rect(icon, Rect2(plate.position + Vec2(5, 3), Vec2(29, 29)), at(Color::white(), alpha));
  }
  VelkorHud::label(canvas, entry.id == "mirror_codex" ? "Цель · Кодекс" : "Цель · Клон",
                   plate.position + Vec2(35, 24), 134.0, 19, at(Ink::lightened(entry.color, 0.36), alpha));
}

void ArenaView::_draw_formation(Canvas& canvas, const ArenaEffect& entry, double t) {
  // has_formation is asked before formation() is read for the same id.
  if (_reduced || _overlay_hidden(entry.uid) || !GameDatabase::has_formation(entry.id)) return;
  // At least one group, because the span and the gem count below divide by it.
  const int groups = std::max(1, GameDatabase::formation(entry.id).groups);
  const Vec2 feet = _unit_pos(entry.uid);
  // The wheel opens quickly and then keeps creeping outward: in a duel from about 82 at t = 0 to
  // about 112 at t = 0.27 and 122 at the end.
  const double radius =
      (rigs.size() > 2 ? 78.0 : 108.0) * (0.76 + 0.24 * Ink::smoothstep(0.0, 0.27, t) + 0.13 * t);
  const double opacity = Ink::smoothstep(0.0, 0.12, t) * (1.0 - Ink::smoothstep(0.6, 1.0, t));
  const auto floor = [&](double a) { return feet + Vec2(radius * std::cos(a), 0.31 * radius * std::sin(a)); };
  const double span = TAU / groups;
  // Six gems are shared out by whole division: 2 groups get 3 each, 4 groups get 1 each. With more
  // than 6 groups the count is 0 and the gem loop, which divides by it, does not run.
  const int gems = 6 / groups;
  const Color bright = Ink::lightened(entry.color, 0.5);
  for (int i = 0; i < groups; ++i) {
    const double start = span * i + 1.25 * t;
    std::array<Vec2, 17> band;
    for (std::size_t j = 0; j < band.size(); ++j) {
      // A band fills 6 to 94 percent of its span, and the 12 percent left over separates the
      // groups. With 3 groups that is a band of 105.6 degrees and a gap of 14.4.
      band[j] = floor(start + span * (0.06 + 0.88 * static_cast<double>(j) / 16.0));
    }
    canvas.draw_polyline(band, at(entry.color, 0.45 * opacity), 6.0);
    canvas.draw_polyline(band, at(bright, opacity), 2.0);
    for (int k = 0; k < gems; ++k) {
      // The half step centres the gems in their span; with 2 groups they stand at 30, 90 and 150
      // degrees, so the six are evenly spaced round the whole wheel.
      const Vec2 gem = floor(start + span * (k + 0.5) / gems);
      diamond(canvas, gem, 10.0, 6.0, at(entry.color, opacity));
      canvas.draw_circle(gem, 2.7, at(Color::white(), opacity));
    }
  }
}

void ArenaView::_draw_proc_rune(Canvas& canvas, const ArenaEffect& entry, double t) {
  // A negative accent_side must be turned away here, since it is used below for the facing and as
  // an index. The rune also gives way to an ultimate of that side.
  if (_reduced || _overlay_hidden(entry.uid) || accent_side < 0 || ultimates.contains(accent_side)) return;
  const bool team = engine != nullptr && engine->sides.size() > 2;
  const double alpha = Ink::smoothstep(0.0, 0.1, t) * (1.0 - Ink::smoothstep(0.57, 1.0, t));
  const Vec2 hand = _hand(entry.uid);
  const Vec2 feet = _unit_pos(entry.uid);
  const double radius = (team ? 23.0 : 31.0) * (0.8 + 0.2 * Ink::smoothstep(0.0, 0.26, t));
  // Beside and above the hand, away from the body, inside the view.
  const double gap = hand.x - feet.x;
  // A hand within 14 of the feet's x says little about a side, so the facing decides; otherwise
  // small swings across the body would throw the rune from side to side.
  const double outward = std::abs(gap) > 14.0 ? (gap > 0.0 ? 1.0 : -1.0) : _facing(accent_side);
  // At least 5 radii from the feet, or 1.9 radii past an outstretched hand. With radius 31 a gap
  // of 60 gives 155, a gap of 120 gives 178.9.
  const double reach = std::max(5.0 * radius, std::abs(gap) + 1.9 * radius);
  const double width = size().x;
  // The inner max keeps the upper bound from dropping below the lower one in a very narrow view;
  // std::clamp is undefined for crossed bounds.
  const Vec2 centre(std::clamp(feet.x + outward * reach, radius + 8.0, std::max(radius + 8.0, width - radius - 8.0)),
                    hand.y - 1.5 * radius);
  if (!_low) {
    std::array<Vec2, 11> thread;
    const double shot = Ink::smoothstep(0.0, 0.27, t);
    thread[0] = hand;
    for (std::size_t j = 1; j < thread.size(); ++j) {
      // `shot` runs from 0 to 1, so the thread grows out of the hand until its last point meets
      // the centre. The sine lifts its middle by up to 17 and is zero at both ends. The disc is
      // drawn afterwards and covers the end.
      const double k = 0.1 * static_cast<double>(j) * shot;
      thread[j] = hand.lerp(centre, k) - Vec2(0.0, 17.0 * std::sin(PI * k));
    }
    canvas.draw_polyline(thread, at(UiKit::RUNE_GOLD, 0.85 * alpha), 2.6);
    canvas.draw_circle(centre, 1.23 * radius, at(entry.color, 0.21 * alpha));
  }
  canvas.draw_circle(centre, radius, at(UiKit::INK, 0.87 * alpha));
  for (int k = 0; k < 4; ++k) {
    const double a = k * PI / 2.0 + 0.42 * t;
    // An arc leaves about 0.08 rad free at either end of its quarter, and the white dots sit in
    // those gaps.
    canvas.draw_arc(centre, radius, a + 0.08, a + 1.49, 10, at(UiKit::RUNE_GOLD, alpha), 2.6);
    canvas.draw_circle(centre + Vec2::from_angle(a) * radius, 2.7, at(Color::white(), alpha));
  }
  if (!entry.combo) {
    picture_in(canvas, _relic_icon(entry.id), centre, Vec2(0.75, 0.75) * radius, at(Color::white(), alpha));
  } else if (t > 0.06 && t < 0.84 && engine != nullptr &&
             accent_side < static_cast<int>(engine->sides.size())) {
    // The combo's rune opens from size 0 at t = 0.06 and shrinks back to 0 at 0.84, the same
    // bounds as the condition above, so it neither pops in nor out.
    const double inner = 0.81 * radius * Ink::smoothstep(0.06, 0.18, t) * (1.0 - Ink::smoothstep(0.65, 0.84, t));
    ArenaHooks::rune(canvas, centre, inner, entry.id,
                     engine->sides[static_cast<std::size_t>(accent_side)].counts, t);
  }
}

// Draws for each standing side hero the charged shard, the source timer and its flash. Timers come
// from `_visible_state`; a hero without an entry there is skipped.
void ArenaView::_draw_source_waves(Canvas& canvas) {
  if (_ending || engine == nullptr) return;
  const bool team = engine->sides.size() > 2;
  const double now = std::max(0.0, _clock - LEAD);
  for (std::size_t side = 0; side < engine->sides.size(); ++side) {
    const BattleUnit* hero = engine->get_side_hero(static_cast<int>(side));
    if (hero == nullptr) continue;
    const auto state = _visible_state.find(hero->uid);
    if (state == _visible_state.end() || !state->second.alive || _down.contains(hero->uid)) continue;
    const VisibleUnit& shown = state->second;
    // Drawn before the source test below, whose `continue` would otherwise drop the shard of a
    // hero with no source pending.
    if (shown.sunset) _draw_charged_shard(canvas, hero->uid, team);
    const double age = now - shown.source_flash.value_or(-1.0);
    // The optional is tested first, so the -1 filler above does not count as a flash. The small
    // negative limit absorbs rounding when the flash starts right now.
    const bool flashing = shown.source_flash && age >= -0.0001 && age < SOURCE_FLASH;
    if (!flashing && !shown.source_due) continue;
    const double facing = _unit_facing(hero->uid);
    const Vec2 centre = _unit_pos(hero->uid) + Vec2(-facing * (team ? 70.0 : 97.0), team ? -106.0 : -153.0);
    double radius = team ? 17.0 : 22.0;
    const double glow = flashing ? 1.0 - Ink::smoothstep(0.0, SOURCE_FLASH, age) : 0.0;
    // While a source is due the badge is fully opaque; after that it fades away together with the
    // flash.
    const double alpha = shown.source_due ? 1.0 : glow;
    canvas.draw_circle(centre, radius, at(SOURCE_DISC, 0.76 * alpha));
    if (shown.source_due) {
      // With 0.5 s left the value is 0.25 and a quarter of the ring remains, measured from the
      // top. A time already past clamps to 0 and drops the arc, while the disc and picture stay
      // until source_due is cleared.
      const double left = std::clamp((*shown.source_due - now) * 0.5, 0.0, 1.0);  // of the 2 s wait
      if (left > 0.0) canvas.draw_arc(centre, radius, -PI / 2.0, -PI / 2.0 + TAU * left, 40, at(SOURCE_LINE, alpha), 2.0);
    }
    if (flashing && !_reduced) {
      // The ring runs outward from one radius to two as the glow dies. It has to be drawn before
      // `radius` is enlarged, because that growth is meant for the picture below.
      canvas.draw_arc(centre, radius * (2.0 - glow), 0.0, TAU, 48, at(SOURCE_LINE, glow), 2.5);
      radius *= 1.0 + 0.18 * glow;
    }
    // It shines warmer in the flash.
    picture_in(canvas, _source_picture(), centre, Vec2(0.81, 0.92) * radius,
               Color(static_cast<float>(1.0 + 0.3 * glow), 1.0f, 1.0f, static_cast<float>(alpha)));
  }
}

// Makes no checks of its own: _draw_source_waves has already ruled out fallen heroes and the
// ending.
void ArenaView::_draw_charged_shard(Canvas& canvas, int uid, bool team) {
  const double r = team ? 19.0 : 25.0;
  const double facing = _unit_facing(uid);
  // In the same column as the source timer but lower. In a duel the centres are 59 apart while the
  // disc radii add up to 49, so the two discs do not touch.
  const Vec2 centre = _unit_pos(uid) + Vec2(-facing * (team ? 70.0 : 97.0), team ? -61.0 : -94.0);
  if (!_low && !_reduced) {
    if (const auto glow = UiKit::glow_texture()) {
      // The glow breathes between alpha 0.47 and 0.77.
      canvas.draw_texture_rect(glow, Rect2(centre - Vec2(2.0 * r, 2.0 * r), Vec2(4.0 * r, 4.0 * r)),
                               at(UiKit::SHARD_GOLD, 0.62 + 0.15 * std::sin(4.0 * _clock)));
    }
  }
  canvas.draw_circle(centre, r + 2.0, SHARD_DISC);
  picture_in(canvas, _relic_icon(RelicId::sunset_shard), centre, Vec2(0.83, 0.83) * r, Color::white());
  canvas.draw_arc(centre, r, 0.0, TAU, 40, UiKit::SHARD_GOLD, 2.4);
  StrikeTrails::_spark(canvas, centre + Vec2(0.0, -r), Vec2(0.0, -1.0), 6.0, SHARD_SPARK);
}

// Draws the side's combo glyph at the weapon's socket, or, without a recipe, a small turning star
// in the colour of a strong school.
void ArenaView::_draw_attunement(Canvas& canvas, const ArenaFigure& rig, int side) {
  if (engine == nullptr || side < 0 || side >= static_cast<int>(engine->sides.size())) return;
  const BattleSide& record = engine->sides[static_cast<std::size_t>(side)];
  // These tests repeat those under which _draw_proc_rune stays away, so the glyph is not hidden
  // for a rune that reduced effects, the ending or an ultimate suppress.
  if (side == accent_side && !_reduced && !_ending && !ultimates.contains(side)) {
    const bool rune_live = std::any_of(_effects.begin(), _effects.end(), [](const ArenaEffect& fx) {
      return fx.kind == Kind::proc_rune && fx.combo && fx.age < fx.life;
    });
    if (rune_live) return;  // the proc rune stands for the combo
  }
  const bool team = engine->sides.size() > 2;
  const Vec2 tip = rig.socket();
  const double phase = _reduced ? 0.0 : time;  // under reduced effects the glyph stands still
  if (!record.recipe.empty()) {
    ArenaHooks::rune(canvas, tip, team ? 17.0 : 21.0, record.recipe, record.counts, phase);
    return;
  }
  // Takes the first entry of tier 4 or more in stored order, which need not be the highest one.
  // With none, nothing is drawn.
  const auto main = std::find_if(record.synergy_tiers.entries.begin(), record.synergy_tiers.entries.end(),
                                 [](const auto& entry) { return entry.second >= 4; });
  if (main == record.synergy_tiers.entries.end()) return;
  const Color ink = Color::from_html(GameDatabase::school_color(main->first)).value_or(UiKit::GOLD);
  if (const auto glow = UiKit::glow_texture()) {
    canvas.draw_texture_rect(glow, Rect2(tip - Vec2(35, 35), Vec2(70, 70)), at(ink, 0.68));
  }
  // The rays start between 11.5 and 16.5 from the tip and are 5 long; with phase 0 the distance
  // rests at 14.
  const double rho = 14.0 + 2.5 * std::sin(3.0 * phase);
  for (int i = 0; i < 5; ++i) {
    const Vec2 d = Vec2::from_angle(1.5 * phase + TAU * i / 5.0);
    const Vec2 p = tip + d * rho;
    canvas.draw_line(p, p + d * 5.0, at(ink, 0.85), 2.5);
    canvas.draw_circle(p, 2.1, Color::white());
  }
}

}  // namespace velkor
