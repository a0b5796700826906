#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "arena/trail_style.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

struct ArenaEffect;

// The painter of every travelling strike: the shape kit (every hero's strike
// tint, which the figures' victory emblem reads too, the ink blended from
// it, the small vector primitives and the heads) and the flight (the head
// moved along its path with a ribbon behind it, a halo and an arrival
// glint; the sunset-shard shot; the melee wave).
// Stateless and deterministic: every flicker is a function of the flight
// progress t, an element's index and the colour's channels. Points are view
// points (y down); d⊥ = (d.y, −d.x); s is the strike's size factor.
class StrikeTrails {
 public:
  StrikeTrails() = delete;

  // Hero id -> RGB hex strike colour.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> TINT = {{
      {"ignis", "ff7320"},  {"slyva", "7edfff"},  {"morwen", "9cdc5c"}, {"kage", "a383ff"},
      {"aurea", "ffd879"},  {"volt", "58baff"},   {"thrag", "80e6ff"},  {"bombur", "ff9451"},
      {"elowen", "a5eb71"}, {"vlad", "ff4562"},   {"rune", "e8bb7b"},   {"pest", "a0eb4b"},
      {"lyra", "86f1ff"},   {"orin", "5bbdff"},   {"saira", "ef688f"},  {"bran", "ffb54b"},
      {"nima", "ddb2ff"},   {"eid", "ffe0a2"},    {"solan", "ffbf39"},  {"vesna", "6fffac"},
      {"nyxar", "a770ff"},  {"ragnar", "ff475e"}, {"selene", "63fcd2"}, {"iskra", "ff993c"},
  }};

  // The hero's strike colour; nothing for a hero without one.
  static constexpr std::optional<engine::Color> tint(std::string_view hero) {
    for (const auto& [id, hex] : TINT) {
      if (id == hero) return engine::Color::from_html(hex);
    }
    return std::nullopt;
  }

  // The colour a hero's strikes, hit marks and wind-up glyph take: its tint
  // blended 18 % toward `base` (alpha included); `base` for a hero without one.
  static constexpr engine::Color ink(std::string_view hero, engine::Color base) {
    const auto own = tint(hero);
    if (!own) return base;
    return own->lerp(base, 0.18);
  }

  // Whether the style flies as a wave (a crescent slash): it is one of the
  // catalog's melee heroes, whose ids are read from the catalog once; every
  // other hero and style fires a projectile.
  static bool is_wave(TrailStyle id);

  static constexpr int CRESCENT_SEGMENTS = 20;         // 12 in the simple form
  static constexpr int CRESCENT_SIMPLE_SEGMENTS = 12;
  static constexpr double GLINT_FROM = 0.79;           // the arrival glint swells after this
  static constexpr double HOMING_FROM = 0.73;          // a strike homes on its target after this
  static constexpr int RIBBON_POINTS = 14;             // the most points of one ribbon strand
  static constexpr engine::Vec2 SUNSET_ANCHOR{264.0, 74.0};  // the sunset picture's pixel on the path
  static constexpr std::string_view SUNSET_PICTURE = "assets/ui/sunset_192.png";

  // ---- the flight
  // Draws one "stroke" or "projectile" record for this frame on a canvas
  // under the arena's camera transform (translation by the camera offset,
  // uniform scale by the zoom). `end` is this frame's target point; `low`
  // the arena's low-detail flag. Nothing outside 0 ≤ age ≤ life.
  static void paint(engine::Canvas& canvas, const ArenaEffect& fx, engine::Vec2 end, bool low);
  // Loads the pictures a strike draws (the sunset shot's), so that the first
  // shot of a process decodes nothing in its frame.
  static void ready_pictures();
  // The projectile path of a style: a at t ≤ 0, b at t ≥ 1 exactly, and an
  // arc of the style's lift and sideways drift (mirrored by `direction`)
  // between them.
  static engine::Vec2 path(engine::Vec2 a, engine::Vec2 b, double t, TrailStyle id, double direction = 1.0,
                           double variant = 1.0);
  // The wave path: a shallow upward arc of at most 43 px, lower on the
  // second strike variant (v < 0).
  static engine::Vec2 wave_path(engine::Vec2 a, engine::Vec2 b, double t, double v);
  static engine::Vec2 _position(engine::Vec2 a, engine::Vec2 b, double t, TrailStyle id, double direction,
                                double v, bool wave);
  // The fading ribbon behind the head: one or two braided strands of at most
  // RIBBON_POINTS points, drawn as aura, tone and edge lines.
  static void _trail(engine::Canvas& canvas, engine::Vec2 a, engine::Vec2 b, double t, TrailStyle id,
                     double dir, double v, bool wave, double s, engine::Color col, bool low, bool compact);
  static void _wave(engine::Canvas& canvas, const ArenaEffect& fx, engine::Vec2 end, double t, engine::Color col,
                    bool low);
  static void _sunset(engine::Canvas& canvas, const ArenaEffect& fx, engine::Vec2 b, double t, bool low);
  // The wave head of any melee hero: `v` the side sign, `variant` the
  // figure's own strike variant (ragnar's second horn reads it alone).
  static void _wave_head(engine::Canvas& canvas, TrailStyle id, engine::Vec2 p, engine::Vec2 d, double t,
                         double v, double variant, double s, engine::Color col, bool simple);

  // `col` with its alpha multiplied by `k` (clamped to 0..1).
  static engine::Color _fade(engine::Color col, double k);
  // The shared glow sprite over the square of half-side `r` around `p`.
  static void _halo(engine::Canvas& canvas, engine::Vec2 p, double r, engine::Color hue);
  // A thin diamond along `d`, half-length `r`.
  static void _spark(engine::Canvas& canvas, engine::Vec2 p, engine::Vec2 d, double r, engine::Color col);
  // A spark along `d` and a smaller one across it.
  static void _star(engine::Canvas& canvas, engine::Vec2 p, engine::Vec2 d, double r, engine::Color col);
  // A shaded kite from `root` to `tip` with a bright spine.
  static void _facet(engine::Canvas& canvas, engine::Vec2 tip, engine::Vec2 root, double width,
                     engine::Color col);
  // A blade-shaped band whose convex edge faces along `axis`, an arc of
  // radius `r` through `tip` spanning ±`span` radians.
  static void _crescent(engine::Canvas& canvas, engine::Vec2 tip, engine::Vec2 axis, double r, double span,
                        double thick, engine::Color col, bool simple);
  // `count` sparks streaming backward from the head, recycling every 1/1.35
  // of the flight, their phase set by the colour.
  static void _motes(engine::Canvas& canvas, engine::Vec2 p, engine::Vec2 d, double t, double s,
                     engine::Color col, int count, double spread);
  // The glint that swells over the last 21 % of a flight; none at low
  // detail or for a miss.
  static void _accent(engine::Canvas& canvas, engine::Vec2 p, engine::Vec2 d, double t, double s,
                      engine::Color col, bool low, bool miss);

  // Wave heads. p: the head point, d: its unit axis, t: the flight
  // progress, v: the side sign (±1) that mirrors the asymmetric parts, s:
  // the size factor; `simple` drops the finer parts. `_blade` draws slyva,
  // kage, aurea and vlad; `_guard` rune, orin, saira, bran and solan; any
  // other id draws nothing.
  static void _blade(engine::Canvas& canvas, TrailStyle id, engine::Vec2 p, engine::Vec2 d, double t,
                     double v, double s, engine::Color col, bool simple);
  static void _guard(engine::Canvas& canvas, TrailStyle id, engine::Vec2 p, engine::Vec2 d, double t,
                     double v, double s, engine::Color col, bool simple);
  // The head of every style that flies as a projectile: the thirteen ranged
  // heroes, "meteor" (as ignis), "spell" and "familiar"; d is the unit
  // tangent of the flight, v = facing × variant. Any other id draws nothing.
  static void _projectile(engine::Canvas& canvas, TrailStyle id, engine::Vec2 p, engine::Vec2 d, double t,
                          double v, double s, engine::Color col, bool simple);
};

}  // namespace velkor
