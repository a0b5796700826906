// The strike flight: the flight paths, the ribbon behind a head, the wave of
// a melee sweep, the projectile and the sunset-shard shot.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "arena/arena_effect.h"
#include "arena/strike_trails.h"
#include "arena/velkor_hud_ink.h"
#include "catalog/game_database.h"
#include "engine/transform2d.h"
#include "kit/asset_loader.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;
using Ink = VelkorHudInk;
// Turns a strike record into one frame of drawing. paint derives the progress t, the aim point and
// the fade, then hands over to _sunset or _wave, or draws a projectile itself. Positions come from
// path or wave_path, and _trail samples the same function at earlier t with this frame's target,
// so the ribbon follows the head's current course even when the target moves. Waves and
// projectiles are layered back to front: ribbon, halo, head, glint. What outlives a frame is the
// melee table and the sunset picture, both filled on first use.
constexpr double PI = std::numbers::pi;

// (1, 0) becomes (0, −1): with y down, the normal of a strike flying right points up.
Vec2 across(Vec2 d) { return Vec2(d.y, -d.x); }

// The ribbons of these styles are thin and reach far.
bool long_style(TrailStyle id) { return id == HeroKey::vlad || id == HeroKey::thrag || id == HeroKey::vesna || id == HeroKey::volt; }
// These get two strands unless detail is low. volt is in both lists, so its strands are thin as
// well.
bool braided(TrailStyle id) { return id == HeroKey::morwen || id == HeroKey::lyra || id == HeroKey::saira || id == HeroKey::volt; }

// Progress along the straight line, lift (px, upward) and sideways drift
// (px, mirrored by the facing) of a projectile style at t.
struct Arc {
  double u, lift, lateral;
};

// path multiplies lift and lateral by sin(πt), so these are amplitudes that vanish at both ends.
// An exponent above 1 makes a style leave slowly and arrive fast, one below 1 the reverse. For
// bombur at t = 0.5 and variant 1, u is about 0.54 and the lift 91: the head is 91 px above the
// line, just past its middle. A negative lift dips below the line; a style without an entry flies
// straight.
Arc arc_of(TrailStyle id, double t, double variant) {
  const double wave2 = std::sin(2.0 * PI * t);
  if (id == HeroKey::ignis) return {std::pow(t, 1.15), 38.0 + 13.0 * variant, 0.0};
  if (id == HeroKey::morwen) return {t, 19.0 + 16.0 * wave2, 0.0};
  if (id == HeroKey::volt) return {t, -29.0 * variant, -18.0};
  if (id == HeroKey::thrag) return {t, 11.0 * std::sin(9.0 * PI * t) + 5.0 * std::sin(19.0 * PI * t), 0.0};
  if (id == HeroKey::bombur) return {std::pow(t, 0.9), 82.0 + 9.0 * variant, 0.0};
  if (id == HeroKey::elowen) return {t, 36.0 + 17.0 * std::sin(4.7 * PI * t), 0.0};
  if (id == HeroKey::pest) return {t, 118.0, 24.0};
  if (id == HeroKey::lyra) return {t, 54.0 * variant, 32.0};
  if (id == HeroKey::nima) return {Ink::smoothstep(0.0, 1.0, t), -14.0 + 15.0 * wave2, 0.0};
  // The head surges twice: the slope 1 − 0.69·cos(4πt) stays between about 0.31 and 1.69, so it
  // never moves backward. A factor above 1/(4π), about 0.08, would make it do so.
  if (id == HeroKey::eid) return {t - 0.055 * std::sin(4.0 * PI * t), 28.0, 0.0};
  if (id == HeroKey::vesna) return {t, variant > 0.0 ? 34.0 : -18.0, 0.0};
  if (id == HeroKey::nyxar) return {std::pow(t, 1.48), 31.0 * variant * wave2, -23.0};
  if (id == HeroKey::selene) return {std::pow(t, 1.22), 24.0 + 14.0 * variant * wave2, 0.0};
  if (id == TrailLook::meteor) return {std::pow(t, 1.46), 55.0, 0.0};
  if (id == TrailLook::familiar) return {t, 42.0, 0.0};
  if (id == TrailLook::spell) return {t, 28.0, 0.0};
  return {t, 0.0, 0.0};
}

// Loaded once with the painter; null when the picture cannot be had.
const AssetLoader::TexturePtr& sunset_picture() {
  // A failed load is kept too: the null stays for the rest of the process and _sunset then skips
  // the picture.
  static const AssetLoader::TexturePtr picture = [] {
    const std::array<std::string, 1> candidates = {std::string(StrikeTrails::SUNSET_PICTURE)};
    return AssetLoader::_load_first(candidates);
  }();
  return picture;
}

// Which heroes the catalog lists as melee fighters, by key, read once: the
// flight asks for every strike in every frame.
const std::array<bool, static_cast<std::size_t>(HeroKey::none)>& melee_heroes() {
  static const auto melee = [] {
    std::array<bool, static_cast<std::size_t>(HeroKey::none)> table{};
    for (const HeroRecord& hero : GameDatabase::heroes()) {
      const HeroKey key = hero_key(hero.id);
      // HeroKey::none is also the table's size, so an id without a key would write one past the
      // last slot.
      if (key != HeroKey::none && GameDatabase::hero_combat(hero.id) == "melee")
        table[static_cast<std::size_t>(key)] = true;
    }
    return table;
  }();
  return melee;
}

}  // namespace

bool StrikeTrails::is_wave(TrailStyle id) {
  // The test for none must come first, as none is no valid index into the table.
  return id.hero() != HeroKey::none && melee_heroes()[static_cast<std::size_t>(id.hero())];
}

Vec2 StrikeTrails::path(Vec2 a, Vec2 b, double t, TrailStyle id, double direction, double variant) {
  // The early returns give exact end points and let callers sample outside 0..1: paint asks for t
  // − delta, where std::pow of a negative t with a fractional exponent would yield NaN.
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  const Arc arc = arc_of(id, t, variant);
  return a + (b - a) * std::clamp(arc.u, 0.0, 1.0) + Vec2(direction * arc.lateral, -arc.lift) * std::sin(PI * t);
}

Vec2 StrikeTrails::wave_path(Vec2 a, Vec2 b, double t, double v) {
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  // Mostly even speed, with 23 % of an eased start and stop mixed in.
  const double u = t + 0.23 * (Ink::smoothstep(0.0, 1.0, t) - t);
  // Over 300 px the arc peaks at 22 px for v > 0 and 13 px otherwise; the 43 px cap is reached
  // from about 581 px on.
  const double rise = std::sin(PI * t) * std::min(43.0, 0.074 * (b - a).length()) * (v > 0.0 ? 1.0 : 0.6);
  return a + (b - a) * u - Vec2(0.0, rise);
}

Vec2 StrikeTrails::_position(Vec2 a, Vec2 b, double t, TrailStyle id, double direction, double v, bool wave) {
  return wave ? wave_path(a, b, t, v) : path(a, b, t, id, direction, v);
}

void StrikeTrails::paint(engine::Canvas& canvas, const ArenaEffect& fx, Vec2 end, bool low) {
  const double age = fx.age;
  // The floor keeps the division below defined for a strike with no flight time.
  const double flight = std::max(0.0001, fx.flight);
  if (age < 0.0 || age > fx.life) return;
  // After contact t stays at 1, so the head rests at b while alpha runs down until the record's
  // life ends.
  const double t = std::clamp(age / flight, 0.0, 1.0);
  const Vec2 a = fx.origin;
  // A dodged strike flies 70 px above the aim point and 9 px short of it.
  const Vec2 b = fx.miss ? end + Vec2(-9.0 * fx.dir, -70.0) : end;
  double alpha = 1.0;
  if (age > flight && fx.life > flight) alpha = 1.0 - Ink::smoothstep(flight, fx.life, age);
  if (fx.miss) alpha *= 1.0 - Ink::smoothstep(0.7, 1.0, t);
  const Color col = _fade(fx.color, alpha);
  // Below about 1/255 nothing would be visible, so the strike costs no drawing.
  if (col.a < 0.004f) return;

  if (fx.sunset && !fx.miss && t < 1.0) {
    _sunset(canvas, fx, b, t, low);
    return;
  }
  // The record's own flag makes a wave even of a style that the catalog does not list as melee.
  if (fx.wave || is_wave(fx.style)) {
    _wave(canvas, fx, b, t, col, low);
    return;
  }
  const TrailStyle style = fx.style;
  const double dir = fx.dir;
  const double variant = fx.variant;
  const Vec2 p = path(a, b, t, style, dir, variant);
  const double delta = style == HeroKey::thrag ? 0.097 : 0.021;  // thrag's path zig-zags
  // A central difference gives the heading. Near an end one sample clamps to a or b, so the
  // difference becomes one-sided rather than empty. thrag's wider step averages over its zig-zag,
  // which would otherwise make the head jitter.
  const Vec2 tangent = path(a, b, t + delta, style, dir, variant) - path(a, b, t - delta, style, dir, variant);
  // When both samples coincide there is no heading to normalize, so the facing decides.
  const Vec2 d = tangent.length_squared() > 0.0 ? tangent.normalized() : Vec2(dir, 0.0);
  const bool special = style == TrailLook::familiar || style == TrailLook::spell;
  // The head grows from 54 % to full over the first 18 % of the flight. A record size of 10 is
  // neutral; 5 is held at 0.62 and 20 at 1.36.
  double s = (0.54 + 0.46 * Ink::smoothstep(0.0, 0.18, t)) * std::clamp(fx.size / 10.0, 0.62, 1.36);
  if (fx.compact) {
    s *= 0.78;
  } else if (low) {
    s *= 0.88;
  }
  _trail(canvas, a, b, t, style, dir, variant, false, s, col, low, fx.compact);
  if (!low) _halo(canvas, p, (special ? 32.0 : 56.0) * s, _fade(col, fx.compact ? 0.43 : 0.76));
  _projectile(canvas, style, p, d, t, dir * variant, s, col, low || fx.compact);
  if (!special) _accent(canvas, p, d, t, s, col, low, fx.miss);
}

void StrikeTrails::_trail(engine::Canvas& canvas, Vec2 a, Vec2 b, double t, TrailStyle id, double dir,
                          double v, bool wave, double s, Color col, bool low, bool compact) {
  // Past this test the duration is above zero and b − a has a direction, which the normal h needs.
  if (t <= 0.002 || a.distance_to(b) < 2.0) return;
  const bool thin = long_style(id);
  const double reach = (thin ? 196.0 : 152.0) * s;
  // How far back in progress the ribbon goes. With s = 1 and 600 px to fly, 152 / 600 gives 0.25;
  // at t = 0.1 it is cut to 0.1, so no sample lies before the launch.
  const double duration = std::min({t, 0.44, reach / std::max((b - a).length(), 1.0)});
  double width = (wave ? 13.0 : 9.0) * s;
  if (thin) width = 5.0 * s;
  if (id == TrailLook::familiar) width = 4.0 * s;
  if (id == HeroKey::ignis || id == TrailLook::meteor || id == HeroKey::morwen) width = 15.0 * s;
  // The loop below runs to count inclusive: 6, 9 or 14 samples. The last fills the arrays exactly,
  // so a larger count needs a larger RIBBON_POINTS.
  const int count = low ? 5 : (compact ? 8 : 13);
  const double limit = 1.14 * reach;
  const Vec2 origin = _position(a, b, t, id, dir, v, wave);
  const int strands = braided(id) && !low ? 2 : 1;
  const Vec2 h = across((b - a).normalized()) * dir;
  const double turns = id == HeroKey::volt ? 2.7 : 1.15;
  const double amplitude = id == HeroKey::volt ? 9.0 : 18.0;
  const double fade_in = Ink::smoothstep(0.0, 0.1, t);

  // Scratch for one strand: no allocation per call.
  std::array<Vec2, RIBBON_POINTS> points;
  std::array<Color, RIBBON_POINTS> tones;
  std::array<Color, RIBBON_POINTS> edges;
  std::array<Color, RIBBON_POINTS> auras;
  for (int strand = 0; strand < strands; ++strand) {
    const double sway = strand == 0 ? 1.0 : -1.0;
    const Color shade = strand == 0 ? col : Ink::lightened(col, 0.44);
    std::size_t n = 0;
    for (int i = 0; i <= count; ++i) {
      const double k = static_cast<double>(i) / count;
      const double u = t - duration * k;
      // k runs from 0 at the head to 1 at the tail.
      Vec2 q = _position(a, b, u, id, dir, v, wave);
      const Vec2 offset = q - origin;
      const double distance = offset.length();
      const bool far = distance >= limit;
      // Curved or accelerating paths can cover more pixels than the straight-line estimate behind
      // duration. Such a sample is kept at the limit with zero alpha, so the strand fades out
      // there instead of stopping at its last visible point.
      if (far) q = origin + offset * (limit / distance);  // far samples are pulled in to the limit
      // With s = 1 an ordinary ribbon has a limit of about 173 px and starts this distance fade at
      // about 120 px.
      const double weight = std::pow(1.0 - k, 1.32) * fade_in *
                            (1.0 - Ink::smoothstep(0.69 * limit, limit, distance));
      if (strands == 2) {
        // sin(πk) is zero at both ends, so the strands meet at the head and at the tail and swing
        // apart between them, in opposite directions through sway.
        q += h * (sway * std::sin(PI * k) * std::sin(2.0 * PI * turns * u + 3.0 * t) * s * amplitude);
      }
      points[n] = q;
      tones[n] = far ? shade.with_alpha(0.0f) : _fade(shade, 0.74 * weight);
      edges[n] = far ? shade.with_alpha(0.0f) : _fade(Ink::lightened(shade, 0.73), weight);
      auras[n] = far ? col.with_alpha(0.0f) : _fade(col, 0.19 * weight);
      ++n;
      if (far) break;  // a far sample ends its strand
    }
    if (n < 2) continue;
    const std::span<const Vec2> line(points.data(), n);
    // Two strands share the width, so a braid weighs about as much as a single ribbon.
    const double w = width / strands * (low ? 0.67 : 1.0);
    if (!low && !compact) canvas.draw_polyline(line, std::span<const Color>(auras.data(), n), {}, 1.85 * w);
    // The floors keep the lines from vanishing when s is small.
    canvas.draw_polyline(line, std::span<const Color>(tones.data(), n), {}, std::max(1.2, w));
    if (!low) canvas.draw_polyline(line, std::span<const Color>(edges.data(), n), {}, std::max(1.0, 0.21 * w));
  }
}

void StrikeTrails::_wave(engine::Canvas& canvas, const ArenaEffect& fx, Vec2 end, double t, Color col, bool low) {
  const Vec2 start = fx.origin;
  const double dir = fx.dir;
  const Vec2 span = end - start;
  // With start and target practically on one spot the facing stands in for the missing direction.
  const Vec2 axis = span.length_squared() < 0.1 ? Vec2(dir, 0.0) : span.normalized();
  const double v = fx.variant;
  // A melee hero drawn without a figure throws its own wave under another style.
  const TrailStyle id = is_wave(fx.style) ? fx.style : TrailStyle(fx.hero);
  const bool simple = low || fx.compact;
  const Vec2 p = wave_path(start, end, t, v);
  // Short sweeps get smaller heads: 112 px would give 0.5 and is held at 0.62, while 224 px or
  // more gives 1. The head then swells from 43 % to full by t = 0.27.
  double s = std::clamp(span.length() / 224.0, 0.62, 1.0) * (0.43 + 0.57 * Ink::smoothstep(0.0, 0.27, t)) *
             (fx.compact ? 0.72 : (low ? 0.88 : 1.0)) * std::clamp(fx.size / 10.0, 1.0, 1.18);
  // The head shrinks by up to a quarter while it lingers after contact.
  const double flight = std::max(0.0001, fx.flight);
  // paint has rejected ages beyond life, so an age past flight also means life is past flight and
  // the two edges differ.
  if (fx.age > flight) s *= 1.0 - 0.24 * Ink::smoothstep(flight, fx.life, fx.age);

  _trail(canvas, start, end, t, id, dir, v, true, s, col, low, fx.compact);
  // The head starts tilted to its side and straightens as it arrives.
  const double tilt = id == HeroKey::slyva || id == HeroKey::rune || id == HeroKey::saira ? 0.26 : 0.13;
  const Vec2 e = axis.rotated(tilt * v * dir * (1.0 - t));
  if (!low) _halo(canvas, p - e * (24.0 * s), 83.0 * s, _fade(col, fx.compact ? 0.34 : 0.6));
  // The side sign is mirrored by the facing, while the raw variant goes along separately for
  // ragnar.
  _wave_head(canvas, id, p, e, t, v * dir, v, s, col, simple);
  if (!simple) _motes(canvas, p, e, t, s, col, 5, 39.0);
  _accent(canvas, p, e, t, s, col, low, fx.miss);
}

void StrikeTrails::_sunset(engine::Canvas& canvas, const ArenaEffect& fx, Vec2 b, double t, bool low) {
  if (t >= 1.0) return;  // the shot does not linger after contact
  const Vec2 a = fx.origin;
  const bool wave = fx.wave || is_wave(fx.style);
  const Vec2 p = _position(a, b, t, fx.style, fx.dir, fx.variant, wave);
  const Vec2 q = _position(a, b, std::max(0.0, t - 0.11), fx.style, fx.dir, fx.variant, wave);
  // At launch p and q coincide, so the straight line supplies the angle.
  const Vec2 axis = (p - q).length_squared() <= 0.1 ? b - a : p - q;
  const double k = fx.compact ? 0.415 : 0.48;
  const double alpha = 1.0 - Ink::smoothstep(0.88, 1.0, t);
  if (!low) _halo(canvas, p, 112.0 * k, Color(1.0f, 0.53f, 0.13f, static_cast<float>(0.68 * alpha)));
  // The picture is placed in view pixels: its anchor rides on the path and
  // its x axis points along the flight; then the camera comes back.
  const double z = fx.sunset_zoom > 0.0 ? fx.sunset_zoom : 1.0;
  const Vec2 o = fx.sunset_offset;
  if (const auto& picture = sunset_picture()) {
    // set_transform replaces the camera, so the camera is applied by hand: with z = 2 and o = (10,
    // 0), the path point (100, 50) lands at view pixel (210, 100).
    canvas.set_transform(Transform2D::translation(p * z + o) * Transform2D::rotation(axis.angle()) *
                         Transform2D::scaling(Vec2(k * z, k * z)));
    // Shifting by the negative anchor puts that pixel of the picture at the local origin, which
    // makes it the pivot of the rotation too.
    canvas.draw_texture(picture, -SUNSET_ANCHOR, Color(1.0f, 1.0f, 1.0f, static_cast<float>(alpha)));
  }
  // Rebuilt from the record rather than saved, so sunset_zoom and sunset_offset must match the
  // camera the canvas came with, or later drawing shifts.
  canvas.set_transform(Transform2D::translation(o) * Transform2D::scaling(Vec2(z, z)));
}

// Calling the accessor runs its one-time load; the result is not needed here.
void StrikeTrails::ready_pictures() { (void)sunset_picture(); }

}  // namespace velkor
