// The ultimate cinematics' drawing primitives, the stage fog, the shards of
// broken shields and the quiet form drawn under reduced effects.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/arena_view.h"
#include "arena/grand_spells.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "engine/transform2d.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;
using Ink = VelkorHudInk;
constexpr double PI = std::numbers::pi;

// Sixteen equal steps: _trail divides the index by 16.0, so the last point lands exactly on its
// end. Change both together or the trail stops short or overshoots.
constexpr int TRAIL_POINTS = 17;
constexpr Color DUSK = Color::hex(0x100f28ff);
constexpr Color SHARD_LIGHT = Color::hex(0xeefbffff);
constexpr Color SHARD_BLUE = Color::hex(0x4fbfffff);
constexpr Color SHARD_EDGE = Color::hex(0x21518cff);
constexpr std::array<Color, 8> FOG = {Color::hex(0x6dc1f7ff), Color::hex(0xffd386ff), Color::hex(0xa69affff),
                                      Color::hex(0x80caffff), Color::hex(0xa4e3baff), Color::hex(0xe2afe7ff),
                                      Color::hex(0xffbb83ff), Color::hex(0x8ea4ffff)};

constexpr auto* at = &Ink::at_alpha;  // the colour at that alpha
// Perpendicular of the same length: (1, 0) gives (0, -1), which is up on screen because y grows
// downwards.
Vec2 normal(Vec2 d) { return Vec2(d.y, -d.x); }
// Floor keeps the result at or above zero for negative x, where fmod would not: wrap(-1, 8) is 7.
// The divisor m must not be zero.
double wrap(double x, double m) { return x - m * std::floor(x / m); }
bool team_battle(const ArenaView& view) { return view.engine != nullptr && view.engine->sides.size() > 2; }

}  // namespace

// The modulus must equal the length of FOG. Stage 9 takes entry 1 and stage -1 takes entry 7, so
// no stage indexes outside the table.
Color GrandSpells::fog_tint(int stage) { return FOG[static_cast<std::size_t>(wrap(stage, 8.0))]; }

// Draws a picture centred on a point. A negative w or h mirrors it on that axis, which callers use
// to face a sprite along a direction of -1.
void GrandSpells::_sprite(Canvas& canvas, std::string_view kind, Vec2 center, double w, double h, double alpha,
                          double rotation, Color tint) const {
  if (alpha < 0.012 || std::abs(w) < 1.0 || std::abs(h) < 1.0) return;
  const TexturePtr& texture = picture(kind);
  if (!texture) return;
  const Color colour = at(tint, alpha * tint.a);
  // The plain case needs no transform; any rotation or negative size goes through the local frame
  // below.
  if (rotation == 0.0 && w > 0.0 && h > 0.0) {
    canvas.draw_texture_rect(texture, Rect2(center - Vec2(w, h) * 0.5, Vec2(w, h)), colour);
    return;
  }
  // Rotated or mirrored: a local frame at the centre inside the world transform.
  canvas.push_transform(Transform2D::translation(center) * Transform2D::rotation(rotation) *
                        Transform2D::scaling(Vec2(w < 0.0 ? -1.0 : 1.0, h < 0.0 ? -1.0 : 1.0)));
  // The sign already sits in the frame's scaling, so the rectangle takes absolute sizes: w = -204
  // draws 204 wide with x scaled by -1.
  const Vec2 extent(std::abs(w), std::abs(h));
  canvas.draw_texture_rect(texture, Rect2(-extent * 0.5, extent), colour);
  canvas.pop_transform();
}

void GrandSpells::_halo(Canvas& canvas, Vec2 center, double w, double h, Color color, double power) {
  if (power < 0.008) return;
  if (const auto glow = UiKit::glow_texture()) {
    canvas.draw_texture_rect(glow, Rect2(center - Vec2(w, h) * 0.5, Vec2(w, h)), at(color, power));
  }
}

// Squashing y turns the circle into an ellipse: radius 100 with flatness 0.3 spans 200 by 60.
void GrandSpells::_ring(Canvas& canvas, Vec2 center, double radius, double flatness, Color color, double width) {
  if (radius <= 1.0 || color.a <= 0.01f) return;
  canvas.push_transform(Transform2D::translation(center) * Transform2D::scaling(Vec2(1.0, flatness)));
  canvas.draw_arc(Vec2(), radius, 0.0, 2.0 * PI, 48, color, width);
  canvas.pop_transform();
}

void GrandSpells::_trail(Canvas& canvas, const ArenaView& view, Vec2 a, Vec2 b, Color color, double power,
                         double radius, double bow, double jitter) const {
  // Ends closer than about 2.4 units draw nothing, which also keeps a zero-length vector away from
  // normalized().
  if (power < 0.02 || (b - a).length_squared() < 6.0) return;
  const Vec2 n = normal((b - a).normalized());
  std::array<Vec2, TRAIL_POINTS> points;
  for (int i = 0; i < TRAIL_POINTS; ++i) {
    const double f = i / 16.0;
    // The arch is zero at both ends and 1 at the middle point. It scales bow and jitter alike, so
    // the trail stays pinned to a and b however much it wavers between them.
    const double arch = std::sin(PI * f);
    points[static_cast<std::size_t>(i)] =
        a.lerp(b, f) + n * (arch * bow + jitter * std::sin(13.2 * i + 35.0 * clock) * arch);
  }
  if (!view._low) canvas.draw_polyline(points, at(color, 0.19 * power), 3.0 * radius);
  canvas.draw_polyline(points, at(color, 0.76 * power), radius);
  // The bright core has a minimum width: radius 4 would give 1.0, so 1.45 is used.
  canvas.draw_polyline(points, at(Ink::lightened(color, 0.7), power), std::max(1.45, 0.25 * radius));
}

void GrandSpells::_sparks(Canvas& canvas, const ArenaView& view, Vec2 center, Color color, double t, double size,
                          double alpha, int count) const {
  if (view._low || alpha < 0.01) return;
  // With three or more cues alive, each call is cut to two sparks at most.
  const int n = cues.size() >= 3 ? std::min(2, count) : count;
  for (int i = 0; i < n; ++i) {
    // Angles run from 1.08 to just under 1.94 times PI, so the sparks leave upwards. Direction and
    // speed depend on the index alone, which keeps each spark on one path from frame to frame
    // without stored state.
    const Vec2 along = Vec2::from_angle(PI * (1.08 + std::fmod(0.618 * i, 0.86)));
    const Vec2 velocity = along * (size * (0.45 + std::fmod(0.371 * i, 0.88)));
    const Vec2 head = center + velocity * (0.05 + t) + Vec2(0.0, 0.84 * size * t * t);
    // 1.68 * size * t is the derivative of the fall term in head, so the streak lies along the
    // spark's current motion. Its length factor shrinks from 0.08 at t = 0 to 0.04 at t = 1.
    const Vec2 tail = head - (velocity + Vec2(0.0, 1.68 * size * t)) * (0.08 - 0.04 * t);
    canvas.draw_line(tail, head, at(Ink::lightened(color, i % 2 == 1 ? 0.6 : 0.16), alpha), 1.6 + (i % 4));
  }
}

void GrandSpells::_fog(Canvas& canvas, const ArenaView& view) const {
  if (view._low || view._reduced) return;
  const Color tint = fog_tint(view.stage);
  const double width = view.size().x;
  const double height = view.size().y;
  for (int i = 0; i < 7; ++i) {
    // The centre wraps from 330 past the right edge to 330 before the left one, where only 40
    // units of the 740-wide halo reach into view, so the jump hardly shows.
    const double x = wrap(323.7 * i + clock * (11.0 + 2.0 * i), width + 660.0) - 330.0;
    const double y = height * (0.49 + 0.068 * std::sin(13.3 * i + 0.31 * clock));
    _halo(canvas, Vec2(x, y), 740.0, 91.0 + 29.0 * std::sin(i + 0.5 * clock), tint, 0.083);
  }
  for (int i = 0; i < 22; ++i) {
    // The floor of 1.0 keeps wrap from dividing by zero when the view has no width.
    const double x = wrap(307.1 * i + clock * (6.0 + 0.45 * i), std::max(1.0, width));
    // Motes rise from 0.62 of the height to about 0.23, then start again at the bottom.
    const double y = height * (0.62 - wrap(0.142 * i + 0.021 * clock, 0.39));
    const double glint = 0.5 + 0.5 * std::cos(2.7 * clock + 83.1 * i);
    const double b = glint * glint;
    // A square of 0.25 means a glint of 0.5, so a mote shows only while its cosine is positive,
    // about half of the time.
    if (b <= 0.25) continue;
    _halo(canvas, Vec2(x, y), 25.0, 25.0, tint, 0.29 * b);
    canvas.draw_circle(Vec2(x, y), 1.7, at(tint, 0.84 * b));
  }
}

// Each shard's place follows from the burst's age, uid and centre and the shard's index, so
// nothing is stored per shard.
void GrandSpells::_shards(Canvas& canvas, const ArenaView& view) const {
  const bool team = team_battle(view);
  const double r = team ? 70.0 : 97.0;
  const int count = view._low ? 4 : (team ? 7 : 10);
  for (const ShatterBurst& burst : bursts) {
    const double t = burst.age / BURST_LIFE;
    const double fade = 1.0 - Ink::smoothstep(0.28, 1.0, t);
    for (int i = 0; i < count; ++i) {
      // 2.4 radians is close to the golden angle, which spreads 4, 7 or 10 shards without
      // clumping; the uid turns each burst differently.
      const Vec2 d = Vec2::from_angle(2.4 * i + 0.12 * burst.uid);
      const Vec2 v = d * (r * (1.1 + 0.19 * (i % 4))) - Vec2(0.0, 45.0);
      // The launch lift of 45 and this fall balance at t = 45 / 126, about 0.36; after that the
      // fall wins.
      const Vec2 p = burst.center + d * 44.0 + v * t + Vec2(0.0, 126.0 * t * t);  // it falls
      const Vec2 tip = d.rotated(t * (3 + i % 4)) * (r * (0.16 + 0.04 * (i % 3)));
      const Vec2 cross = normal(tip) * 0.32;
      const Vec2 back = p - tip * 0.67;
      // Both triangles share the edge from back to tip, so together they form a kite with one
      // light and one blue half.
      const std::array<Vec2, 3> light = {back, p + tip, p + cross};
      const std::array<Vec2, 3> blue = {back, p + tip, p - cross};
      canvas.draw_polygon(light, at(SHARD_LIGHT, fade));
      canvas.draw_polygon(blue, at(SHARD_BLUE, fade));
      canvas.draw_line(back, p - cross, at(SHARD_EDGE, fade), 1.4);
    }
  }
}

void GrandSpells::_quiet(Canvas& canvas, const GrandCue& cue) const {
  if (cue.book == nullptr) return;
  // The mark fades in on quiet_age but fades out on elapsed; the two clocks are separate fields of
  // the cue.
  const double lead = Ink::smoothstep(0.0, 0.39, cue.quiet_age);
  const double fade = 1.0 - Ink::smoothstep(0.22, 1.08, cue.elapsed);
  const double s = cue.team ? TEAM_SCALE : 1.0;
  // Outside team fights every cue counts as one's own; in them, other players' cues are drawn
  // fainter.
  const bool mine = !cue.team || cue.own;
  const double opacity = lead * fade * (mine ? 0.64 : 0.37);
  const double dir = cue.dir;
  const Vec2 over = cue.origin + Vec2(-174.0 * dir, -157.0) * s;
  // The dark halo goes down first so that the motif stands out against the scene.
  _halo(canvas, over, 245.0 * s, 245.0 * s, DUSK, 0.84 * opacity);
  _sprite(canvas, cue.book->motif, over, 204.0 * s * dir, 204.0 * s, opacity);
  if (!cue.landed) return;
  const double hit = fade * Ink::smoothstep(0.0, 0.27, cue.elapsed);
  for (std::size_t i = 0; i < cue.targets.size(); ++i) {
    // Another player's cue marks its first target only.
    if (i > 0 && !mine) break;
    const GrandTarget& target = cue.targets[i];
    const double z = s * (target.hero ? 1.0 : 0.43);
    // At full hit, one's own cue gives 0.57 on the first target and about 0.36 on later ones;
    // another's gives 0.19.
    const double power = hit * (mine ? 0.57 : 0.19) * (i > 0 ? 0.64 : 1.0);
    const Vec2 point = target.pos + Vec2(-178.0 * dir, -126.0) * z;
    _halo(canvas, point, 210.0 * z, 210.0 * z, DUSK, 0.85 * power);
    _sprite(canvas, cue.accent, point, 167.0 * z * dir, 167.0 * z, power);
  }
}

}  // namespace velkor
