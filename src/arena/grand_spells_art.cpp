// The ultimate cinematics' per-hero art: the back layer behind the fighters
// (glows, ground rings, the motif, the caster's extras and the landing
// pictures) and the front layer over them (the charging orb, the flights,
// the life streams and each strike family's landing).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/affinity_fx.h"
#include "arena/arena_view.h"
#include "arena/grand_spells.h"
#include "arena/hero_key.h"
#include "arena/velkor_hud_ink.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;
constexpr double PI = std::numbers::pi;

constexpr Color LIFE_GREEN = Color::hex(0x85ffaeff);
constexpr Color SHIELD_STAR = Color::hex(0xa5d6ffff);
constexpr Color RUNE_TINT = Color::hex(0x78c4ffff);
constexpr Color FROST_TINT = Color::hex(0xadf9ffff);
constexpr Color SOLAN_ARROW = Color::hex(0xffba42ff);
constexpr Color FANG = Color::hex(0xffdfd7ff);
constexpr Color CLOCK_RAY = Color::hex(0xffe7aeff);

constexpr auto* at = &Ink::at_alpha;  // the colour at that alpha
// White blended toward the colour by f.
Color toward(Color c, double f) { return UiKit::WHITE.lerp(c.with_alpha(1.0f), f); }
// Floor-based remainder: the result runs from 0 up to m even when x is negative, so wrap(-0.25,
// 1.0) is 0.75 where std::fmod would give -0.25. The repeating rings, motes and bubbles take their
// phase from it; m must not be zero.
double wrap(double x, double m) { return x - m * std::floor(x / m); }
bool is(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
bool is(HeroKey hero, std::initializer_list<HeroKey> heroes) {
  return std::find(heroes.begin(), heroes.end(), hero) != heroes.end();
}

enum class Family { fire, ice, venom, blades, storm, rings, clockwork, flares, light };

// The lists don't overlap, so their order is free. A hero in none of them, such as aurea or
// selene, and HeroKey::none land with the light family.
Family family_of(HeroKey hero) {
  if (is(hero, {HeroKey::ignis, HeroKey::bombur, HeroKey::iskra})) return Family::fire;
  if (is(hero, {HeroKey::slyva, HeroKey::orin})) return Family::ice;
  if (is(hero, {HeroKey::morwen, HeroKey::pest, HeroKey::nima, HeroKey::elowen})) return Family::venom;
  if (is(hero, {HeroKey::kage, HeroKey::saira, HeroKey::ragnar, HeroKey::vlad})) return Family::blades;
  if (is(hero, {HeroKey::volt, HeroKey::thrag})) return Family::storm;
  if (is(hero, {HeroKey::rune, HeroKey::bran})) return Family::rings;
  if (is(hero, {HeroKey::nyxar, HeroKey::eid})) return Family::clockwork;
  if (is(hero, {HeroKey::vesna, HeroKey::lyra, HeroKey::solan})) return Family::flares;
  return Family::light;
}

// What one flight throws: its picture, how many, how high it arcs, how wide.
struct Volley {
  std::string_view kind;
  int count = 1;
  double height = 93.0;
  double width = 178.0;
};

Volley volley_of(const GrandCue& cue) {
  const HeroKey hero = cue.hero;
  const int b = cue.branch;
  Volley v{cue.book->flight};
  if (hero == HeroKey::ignis) {
    if (b == 1) v.kind = "phoenix";
    if (b == 2) v.count = 2;
  } else if (hero == HeroKey::nyxar) {
    v.kind = b == 1 ? "clock" : (b == 2 ? "star" : "void");
    if (b == 2) v.count = 3;
  } else if (hero == HeroKey::iskra) {
    if (b == 1) v.kind = "comet";
    if (b == 2) v.count = 5;
  } else if (hero == HeroKey::bombur) {
    if (b == 1) v.count = 5;
  } else if (hero == HeroKey::vesna) {
    v.count = 2;
  } else if (is(hero, {HeroKey::saira, HeroKey::ragnar, HeroKey::kage})) {
    v.width = 291.0;
    if ((hero == HeroKey::saira && b == 2) || (hero == HeroKey::ragnar && b == 1)) v.count = 3;
  } else if (hero == HeroKey::volt) {
    if (b == 1) v.kind = "dragon";
  } else if (hero == HeroKey::morwen) {
    if (b == 1) v.kind = "cobra";
    if (b == 2) v.count = 3;
  } else if (is(hero, {HeroKey::thrag, HeroKey::slyva, HeroKey::orin})) {
    v.width = 298.0;
  } else if (hero == HeroKey::solan) {
    v.width = b == 1 ? 372.0 : 253.0;
  } else if (hero == HeroKey::lyra) {
    if (b == 2) v.count = 2;
  } else if (is(hero, {HeroKey::rune, HeroKey::bran})) {
    v.height = 0.0;
  }
  return v;
}

// The quantities every layer of a cue is written in: its scale, the
// caster's facing, the cue colour, the charge, the seconds since landing,
// the weight, and whether it is another side's team cue.
struct Terms {
  double s, dir;
  Color c;
  double a, e, w;
  bool other;
};

// The values are matched by position, here with the fields of Terms and again in the structured
// bindings of _back and _front. Several neighbours are doubles, so reordering one place alone
// still compiles and quietly swaps, say, charge and elapsed time.
Terms terms_of(const GrandCue& cue) {
  return {cue.team ? GrandSpells::TEAM_SCALE : 1.0, static_cast<double>(cue.dir), cue.color, cue.amount,
          cue.elapsed, cue.weight, cue.team && !cue.own};
}

// Pictures that _flight flips to the caster's facing by a negative width. The other kinds keep
// their orientation there, and an arrow is turned by its rotation instead.
bool mirrored_kind(std::string_view kind) { return is(kind, {"raven", "dragon", "wolf", "slash", "skull"}); }

}  // namespace

// The evolution overrides come before the book, so they hold even for a cue without a row. With
// neither, the name is empty.
std::string_view GrandSpells::motif_of(const GrandCue& cue) {
  if (cue.branch == 1 && (cue.hero == HeroKey::slyva || cue.hero == HeroKey::kage)) return "eclipse";
  if (cue.branch == 1 && cue.hero == HeroKey::morwen) return "cobra";
  if (cue.branch == 2 && cue.hero == HeroKey::nyxar) return "void";
  if (cue.branch == 2 && cue.hero == HeroKey::selene) return "star";
  return cue.book ? cue.book->motif : std::string_view();
}

// ---- the back layer

void GrandSpells::_back(Canvas& canvas, const ArenaView& view, const GrandCue& cue) const {
  // This return must stay ahead of the rest: _landing reads cue.book with no check of its own.
  if (cue.book == nullptr) return;
  const auto [s, dir, c, a, e, w, other] = terms_of(cue);

  // The charge-up glow and motif hold until 0.03 s after the blow and are gone at 0.81 s. The
  // landing pictures follow the slower pulse below, so they outlast the motif.
  const double fade = (1.0 - Ink::smoothstep(0.03, 0.81, e)) * w;
  const Vec2 focus = cue.origin - Vec2(0.0, 127.0 * s);
  const double gather = Ink::smoothstep(0.0, 0.54, a);
  const double strength = gather * fade * (other && cues.size() > 2 ? 0.82 : 1.0);
  // The emblem is full-grown once the charge reaches 0.54, then widens slowly after the blow. At
  // scale 1 it goes from 260 to 446; in another side's team cue that 446 becomes 446 * 0.65 *
  // 0.81, about 235.
  const double big = (260.0 + 186.0 * gather + 43.0 * e) * s * (other ? 0.81 : 1.0);
  _halo(canvas, focus, big * 1.52, big * 1.48, c, 0.76 * strength);
  _halo(canvas, cue.origin, big * 1.66, 110.0 * s, c, 0.91 * strength);
  if (!view._low) {
    // The ring closes in with the charge and spreads after the blow: radius 174 at charge 0, 122
    // at charge 1, then 82 more per second, times the scale. The white ring does the same from
    // 155.
    _ring(canvas, cue.origin, s * (174.0 - 52.0 * a + 82.0 * e), 0.22, at(c, 0.86 * strength), 5.0);
    _ring(canvas, cue.origin, s * (155.0 - 52.0 * a + 58.0 * e), 0.22, at(UiKit::WHITE, 0.61 * strength), 2.7);
  }
  const std::string_view motif = motif_of(cue);
  // The charge term stays in the sum after landing, so these round motifs turn on from where the
  // charge left them instead of snapping back to zero.
  const double turn = is(motif, {"clock", "void", "solar"}) ? -1.62 * a - e : 0.0;
  _sprite(canvas, motif, focus - Vec2(0.0, s * (7.0 + 69.0 * gather)), big * dir, big, 0.94 * strength, turn);

  if (!cue.landed) {
    // Rings close in under the hero targets while the charge gathers.
    for (const GrandTarget& target : cue.targets) {
      if (target.hero) _ring(canvas, target.pos, (109.0 + 60.0 * (1.0 - a)) * s, 0.18, at(c, 0.9 * gather * w), 4.0);
    }
    return;
  }

  // Full until 0.27 s and zero at 1.19 s, which is inside LIFE (1.26 s), so the landing pictures
  // have faded out before the cue's time is up.
  const double pulse = (1.0 - Ink::smoothstep(0.27, 1.19, e)) * w;
  if (cue.trace.shielded) {
    const bool aegis = cue.accent == "aegis";
    // A damped wobble. The sine is zero at landing, so the shield appears at its plain size; near
    // 0.175 s it is about 6.6 % larger, 413 growing to about 440, and the exponential then calms
    // it.
    const double size = s * (aegis ? 413.0 : 343.0) * (1.0 + 0.093 * std::sin(9.0 * e) * std::exp(-2.0 * e));
    _sprite(canvas, "aegis", focus, size, size, pulse * (aegis ? 0.99 : 0.67), 0.0, toward(c, 0.3));
  }
  if (cue.hero == HeroKey::selene && cue.trace.summoned) {
    _sprite(canvas, cue.branch == 1 ? "wolf" : "skull", focus + Vec2(-144.0 * dir, -43.0 * e) * s, 270.0 * s * dir,
            270.0 * s, pulse);
  }
  if (cue.hero == HeroKey::kage && cue.branch == 2) {
    _sprite(canvas, "raven", focus + Vec2(-100.0 * dir * e, -101.0 * e) * s, 476.0 * s * dir, 361.0 * s, pulse);
  }
  if (cue.hero == HeroKey::thrag && cue.branch == 1) {
    for (int n = 0; n < 3; ++n) {
      // Three rings 55 apart share a cycle of 165, so one restarts at the caster as another
      // reaches the rim. Radii at landing are 75, 130 and 185; at 0.6 s they are 186, 76 and 131,
      // times the scale.
      _ring(canvas, cue.origin, (75.0 + wrap(185.0 * e + 55.0 * n, 165.0)) * s, 0.27, at(c, 0.8 * pulse), 5.0);
    }
  }
  if ((cue.hero == HeroKey::eid || cue.hero == HeroKey::saira) && cue.branch == 2) {
    _sprite(canvas, "star", focus - Vec2(0.0, 64.0 * s), 409.0 * s, 409.0 * s, pulse, 1.7 * e, SHIELD_STAR);
  }

  const double r = Ink::smoothstep(0.0, 0.16, e);
  for (std::size_t i = 0; i < cue.targets.size(); ++i) {
    const GrandTarget& target = cue.targets[i];
    const bool first = i == 0;
    // z scales everything drawn for this target. A unit that is not a hero stays small even as the
    // first target. In a team cue the first hero gets 0.65, a further hero about 0.46 and another
    // unit about 0.31.
    const double z = !target.hero ? s * 0.48 : (first ? s : s * 0.71);
    const Vec2 hit = target.pos - Vec2(0.0, (target.hero ? 109.0 : 73.0) * z);
    // A quick pop followed by slow growth: 327 rises to about 413 in the first 0.16 s, then gains
    // 61 per second, times z.
    const double size = (327.0 + 76.0 * r + 61.0 * e) * z;
    // Targets after the first are dimmed to 0.74, and to about 0.56 in another side's team cue, so
    // the main blow stays the brightest.
    const double o = pulse * (first ? 1.0 : 0.74 * (other ? 0.76 : 1.0));
    _halo(canvas, hit, size * 1.84, size * 1.73, c, 0.67 * o);
    _halo(canvas, target.pos, size * 2.35, 145.0 * z, c, 0.92 * o);
    _landing(canvas, cue, target, hit, size, z, r, o, first);
  }
}

// The landing picture of one target with its hero's variant.
void GrandSpells::_landing(Canvas& canvas, const GrandCue& cue, const GrandTarget& target, Vec2 hit, double size,
                           double z, double r, double o, bool first) const {
  const HeroKey hero = cue.hero;
  const int b = cue.branch;
  const double e = cue.elapsed;
  const double dir = cue.dir;
  const Color c = cue.color;
  const Vec2 pos = target.pos;
  // From here to tint are the settings of the main picture, which is drawn last. The hero branches
  // adjust them and draw their extras at once, so those extras lie beneath it. size is a copy, and
  // a change to it also affects extras drawn after the change.
  std::string_view kind = cue.book->landing;
  double tilt = 0.0;
  double ratio = 1.0;
  double offset = 0.0;
  Color tint = toward(c, 0.22);

  if (hero == HeroKey::ignis) {
    _sprite(canvas, "cracks", pos, 552.0 * z, 145.0 * z, 0.96 * o);
    if (b == 1 && first) size *= 1.24;
    if (b == 2) {
      for (const double side : {1.0, -1.0}) {
        _sprite(canvas, "pillar", hit + Vec2(91.0 * side, -4.0) * z, size * 0.6, size * 0.76, o, -0.31 * side);
      }
    }
  } else if (hero == HeroKey::slyva) {
    // The ice grows out of the blow: r takes the height from 0.69 to 0.92 of the width over the
    // first 0.16 s.
    ratio = 0.69 + 0.23 * r;
    tint = FROST_TINT;
    if (b == 1) _sprite(canvas, "aegis", hit, size * 0.86, size * 0.86, o);
    if (b == 2) {
      for (const double side : {1.0, -1.0}) {
        _sprite(canvas, "glacier", hit + Vec2(123.0 * side, 24.0) * z, 249.0 * z, 312.0 * z, o, 0.47 * side);
      }
    }
  } else if (is(hero, {HeroKey::morwen, HeroKey::pest, HeroKey::nima})) {
    if (b != 0) kind = cue.accent;
    offset = -55.0 * e;  // it rises
    _sprite(canvas, "leaves", pos - Vec2(0.0, 32.0 * z), 464.0 * z, 128.0 * z, 0.77 * o, 0.0, c);
    if (hero == HeroKey::morwen && b == 2) {
      for (const double side : {1.0, -1.0}) {
        _sprite(canvas, "skull", hit + Vec2(135.0 * side, -72.0 * e) * z, 153.0 * z * side, 153.0 * z, o);
      }
    }
  } else if (hero == HeroKey::vlad || hero == HeroKey::ragnar) {
    tilt = hero == HeroKey::ragnar ? 2.5 * e : -2.0 * e;
    if (hero == HeroKey::vlad && b == 1) _sprite(canvas, "eclipse", hit, size * 1.18, size * 1.18, 0.94 * o);
  } else if (hero == HeroKey::volt || hero == HeroKey::thrag) {
    ratio = 1.56;
    // The picture is 1.56 times as tall as wide, and the lift keeps its foot about in place. At z
    // 1 and size 347 the lower edge would sink by 0.28 * 347, about 97; raising the centre by 91
    // nearly cancels that.
    offset = -91.0;
    // Swings between 0.78 and 0.94 of the size about seven times a second. It comes before the
    // cage is drawn, so the cage flickers along.
    size *= 0.86 + 0.08 * std::sin(46.0 * e);  // a flicker
    if (hero == HeroKey::volt && b == 2) _sprite(canvas, "cage", hit, size, size, o);
  } else if (is(hero, {HeroKey::bombur, HeroKey::iskra, HeroKey::rune})) {
    _sprite(canvas, "cracks", pos, 578.0 * z, 172.0 * z, 0.98 * o);
    if (hero == HeroKey::iskra) kind = b == 2 ? "meteor" : "pillar";
    if (hero == HeroKey::rune) {
      kind = b == 1 ? "cage" : "meteor";
      tint = RUNE_TINT;
    }
    if (hero == HeroKey::bombur && b == 2) _sprite(canvas, "meteor", hit, size * 0.67, size * 0.67, o, e);
  } else if (hero == HeroKey::elowen) {
    if (b == 1) kind = "cobra";
  } else if (hero == HeroKey::aurea || hero == HeroKey::solan) {
    tilt = 0.73 * e;
    if (b == 1) ratio = 1.52;
  } else if (hero == HeroKey::lyra) {
    tilt = 2.0 * e;
    if (b == 2) kind = "void";
  } else if (hero == HeroKey::orin) {
    kind = b == 1 ? "glacier" : "dragon";
    tint = FROST_TINT;
  } else if (hero == HeroKey::bran) {
    if (b == 1) kind = "solar";
    for (int n = 0; n < 2; ++n) {
      // Two rings cycle through radii 72 to 190, times z. With steps of 58 in a cycle of 118 they
      // stay nearly opposite in phase.
      _ring(canvas, hit, (72.0 + wrap(152.0 * e + 58.0 * n, 118.0)) * z, 0.91, at(c, 0.79 * o), 3.1);
    }
  } else if (is(hero, {HeroKey::saira, HeroKey::kage, HeroKey::vesna})) {
    if (b == 1) kind = cue.accent;
    if (hero == HeroKey::vesna && b == 2) kind = "eclipse";
    if (hero == HeroKey::kage && b == 2) kind = "raven";
  } else if (hero == HeroKey::eid || hero == HeroKey::nyxar) {
    tilt = -3.1 * e;
    // An aegis accent is kept off the target: _back draws that picture over the caster, larger for
    // this accent, when the blow gave a shield. The target then keeps the book's landing picture.
    if (b != 0 && cue.accent != "aegis") kind = cue.accent;
    if (hero == HeroKey::nyxar && b == 2) _sprite(canvas, "void", hit, size * 1.22, size * 1.22, o, e);
  } else if (hero == HeroKey::selene) {
    if (b == 1) kind = "wolf";
    if (b == 2) {
      for (int k = 0; k < 5; ++k) {
        const Vec2 at_star = hit + Vec2::from_angle(2.0 * PI * k / 5.0 + e) * (142.0 * z);
        _sprite(canvas, "star", at_star, 115.0 * z, 115.0 * z, o);
      }
    }
  }
  _sprite(canvas, kind, hit + Vec2(0.0, offset * z), size * dir, size * ratio, o, tilt, tint);
}

// ---- the front layer

void GrandSpells::_front(Canvas& canvas, const ArenaView& view, const GrandCue& cue) const {
  // As in _back, nothing below may run without a row, since _flight and volley_of rely on it.
  if (cue.book == nullptr) return;
  const auto [s, dir, c, a, e, w, other] = terms_of(cue);
  const Vec2 start = cue.origin + Vec2(62.0 * dir, -146.0) * s;  // the caster's raised hand
  const double ramp = Ink::smoothstep(0.04, 0.44, a);

  if (!cue.landed) {
    _sprite(canvas, "star", start, (38.0 + 72.0 * ramp) * s, (38.0 + 72.0 * ramp) * s, ramp * w, 2.0 * a,
            Ink::lightened(c, 0.55));
    if (!view._low && cues.size() < 3) {
      const Color mote = Ink::lightened(c, 0.58);
      const int count = cue.team ? 5 : 11;
      for (int i = 0; i < count; ++i) {
        // u is a mote's way inward: 0 is 165 out, 1 is at the hand, times the scale. With i = 1
        // and charge 0.25, u is 0.501 and the mote is about 82 away. Its alpha follows sin(PI *
        // u), zero at both ends, so the jump from 1 back to 0 is not seen.
        const double u = wrap(a + 0.251 * i, 1.0);
        const Vec2 p = start + Vec2::from_angle(2.4 * i + a) * (s * (1.0 - u) * 165.0);
        canvas.draw_circle(p, 1.9 + 2.0 * u, at(mote, std::sin(PI * u) * w));
      }
    }
  } else if (cue.trace.healed && is(cue.hero, {HeroKey::vlad, HeroKey::ragnar, HeroKey::elowen, HeroKey::aurea}) && !cue.targets.empty()) {
    // Life streams from the first target back to the casting point.
    const Vec2 source = cue.targets.front().pos - Vec2(0.0, 109.0 * s);
    // The stream's head reaches the hand at 0.63 s. Fading starts earlier, at 0.48 s, and ends at
    // 0.91 s, so the streams linger briefly after arriving.
    const double reach = Ink::smoothstep(0.0, 0.63, e);
    const double fade = w * (1.0 - Ink::smoothstep(0.48, 0.91, e));
    const bool blood = cue.hero == HeroKey::vlad || cue.hero == HeroKey::ragnar;
    const Color ink = blood ? c : LIFE_GREEN;
    const int streams = cue.branch == 2 ? 3 : 1;
    for (int n = 0; n < streams; ++n) {
      // For n = 0, 1 and 2 the factor is 128, 48 and -32, so three streams fan apart and the third
      // bends the opposite way. The sine below is zero at both ends, so they still share one start
      // and one end.
      const double bow = s * (128.0 - 80.0 * n) * dir;
      const Vec2 head = source.lerp(start, reach) - Vec2(0.0, std::sin(PI * reach) * bow);
      _trail(canvas, view, source, head, ink, fade, 6.0 * s, 0.38 * bow * dir);
      _sprite(canvas, "star", head, 80.0 * s, 80.0 * s, fade, 3.0 * e);
    }
    // The recovery picture overlaps the last of the streams: it swells from 0.28 to 0.61 s, fades
    // from 0.87 s and is gone at 1.22 s, just inside the cue's life.
    if (e >= 0.28) {
      const std::string_view recovery = cue.hero == HeroKey::elowen ? "leaves" : (blood ? "blood" : "solar");
      const double alpha =
          0.81 * w * Ink::smoothstep(0.28, 0.61, e) * (1.0 - Ink::smoothstep(0.87, 1.22, e));
      _sprite(canvas, recovery, start, 245.0 * s, 270.0 * s, alpha, 0.0, Ink::lightened(ink, 0.38));
    }
  }

  for (std::size_t i = 0; i < cue.targets.size(); ++i) {
    const GrandTarget& target = cue.targets[i];
    const bool first = i == 0;
    const double z = !target.hero ? s * 0.43 : (first ? s : s * 0.73);
    const Vec2 q = target.pos - Vec2(0.0, (target.hero ? 106.0 : 72.0) * z);
    const double o = w * (first ? 1.0 : 0.67);
    if (!cue.landed) {
      // Must match the 0.22 in _flight, where the flight's own time starts at this charge. A lower
      // limit here would keep the volley waiting at its start; a higher one would have it appear
      // partway.
      if (a <= 0.22) continue;
      // Flights to further targets are thinned out: they need a hero target, a cue that is not
      // another side's team cue, and full detail. The first target is exempt.
      if (!first && (!target.hero || other || view._low)) continue;
      _flight(canvas, view, cue, start, q, z, o, !first);
      continue;
    }
    // Two fades for one blow: glow drives the flash and is gone at 0.36 s, while power carries the
    // sparks and the strike shapes until 1.05 s.
    const double glow = o * (1.0 - Ink::smoothstep(0.025, 0.36, e));
    const double power = o * (1.0 - Ink::smoothstep(0.25, 1.05, e));
    _halo(canvas, q, 276.0 * z, 228.0 * z, c, 0.79 * glow);
    if (!view._low && e < 0.31) {
      _sprite(canvas, "star", q, z * (260.0 + 290.0 * e), 113.0 * z, 0.97 * glow, -0.18 * dir,
              Ink::lightened(c, 0.57));
    }
    if (first && e < 0.8) _sparks(canvas, view, q, c, e, 318.0 * z, power, cue.team ? 9 : 23);
    // A further target that is not a hero stops at the halo and the star flash. The first target
    // goes on to the strike whatever it is.
    if (!first && !target.hero) continue;
    if (first && e < 0.26 && !is(cue.hero, {HeroKey::ignis, HeroKey::iskra, HeroKey::bombur, HeroKey::volt, HeroKey::nyxar, HeroKey::rune})) {
      _trail(canvas, view, start, q, c, 0.82 * glow, 6.0 * z, 24.0 * z * dir);
    }
    _strike(canvas, view, cue, q, target.pos, z, power, first);
  }
}

void GrandSpells::_flight(Canvas& canvas, const ArenaView& view, const GrandCue& cue, Vec2 start, Vec2 q, double z,
                          double o, bool later) const {
  // Stretches the charge from 0.22..1 to a flight time of 0..1, so a charge of 0.61 is half-way.
  const double t = std::clamp((cue.amount - 0.22) / 0.78, 0.0, 1.0);
  const double arc = std::sin(PI * t);
  const double v = o * Ink::smoothstep(0.0, 0.13, t);
  const double dir = cue.dir;
  const Color c = cue.color;
  Volley volley = volley_of(cue);
  if (later || view._low) volley.count = 1;
  const int n = volley.count;
  const std::string_view kind = volley.kind;
  const double height = volley.height * z;
  const double width = volley.width * z;
  const Color tint = cue.hero == HeroKey::solan && kind == "arrow" ? SOLAN_ARROW : toward(c, 0.33);
  const bool sky = (cue.hero == HeroKey::ignis && kind == "comet") || (cue.hero == HeroKey::iskra && (kind == "meteor" || kind == "comet")) ||
                   (cue.hero == HeroKey::nyxar && kind == "star");
  const bool ground = cue.hero == HeroKey::rune || cue.hero == HeroKey::bran;

  for (int k = 0; k < n; ++k) {
    // The projectile's place counted from the middle of the volley: 0 for one, -0.5 and 0.5 for
    // two, -2 to 2 for five.
    const double step = k - (n - 1) / 2.0;
    // Larger volleys leave from the middle outward, the outermost of five 0.136 late. A pair needs
    // its own rule, because both have the same distance from the middle and would otherwise leave
    // together.
    const double delay = n == 2 ? 0.104 * k : 0.068 * std::abs(step);
    // The late starters fly faster, so the whole volley arrives at t = 1. In a pair, the second at
    // t = 0.552 has u = 0.448 / 0.896 = 0.5.
    const double u = std::clamp((t - delay) / (1.0 - delay), 0.0, 1.0);
    const double w1 = n > 1 ? width * 0.63 : width;
    // The arc uses the shared t, not u, and is zero at both ends, so the volley comes down
    // together. In between, the projectiles are spread by 102 * z in height: at mid-flight three
    // with height 93 sit at -9, 93 and 195, times z.
    Vec2 centre = start.lerp(q, u) - Vec2(0.0, arc * (height + 102.0 * step * z));
    double rotation = 0.0;
    double size = w1;
    if (sky) {
      // The fall starts at least 335 * z above the target, and higher when that would still be
      // below y = 38. With z 1, a target at y 500 gives a start at 38, one at y 300 a start at
      // -35.
      const Vec2 from = q + Vec2((-220.0 * dir + 162.0 * step) * z, -std::max(335.0 * z, q.y - 38.0));
      const Vec2 to = q + Vec2(58.0 * step * z, 0.0);
      centre = from.lerp(to, u * u);  // it accelerates
      // A fall straight down has the angle PI / 2 because y grows downward, so the picture is
      // unrotated then and turns only by the slant of the path.
      rotation = (to - from).angle() - PI / 2.0;
      if (n == 1) {
        size = 337.0 * z;
      } else if (n == 2) {
        size = (k == 0 ? 296.0 : 233.0) * z;
      } else {
        size = (k == 1 ? 233.0 : 183.0) * z;
      }
      // The bead tail covers the path from 26 % of the distance flown up to the projectile. Beads
      // grow and brighten toward the head, the first having alpha 0, and the cinematics' clock
      // makes them sway across the path.
      if (!view._low) {
        const Vec2 tail = from.lerp(centre, 0.26);
        const Vec2 across = Vec2(-(to - from).normalized().y, (to - from).normalized().x);
        for (int bead = 0; bead < 11; ++bead) {
          const double f = 0.085 * bead;
          const Vec2 p = tail.lerp(centre, f) + across * (12.0 * std::sin(12.0 * bead + 13.0 * clock));
          _halo(canvas, p, (14.0 + 5.0 * bead) * z, (14.0 + 5.0 * bead) * z, c, 0.8 * f * v);
          canvas.draw_circle(p, z * (1.3 + 2.7 * f), at(Ink::lightened(c, 0.5), f * v));
        }
      }
      // Comes after the beads, which run toward the unshifted point. The comet is drawn back along
      // its path by 18 % of its size, about 61 for a size of 337.
      if (kind == "comet") centre -= (to - from).normalized() * (0.18 * size);
    } else if (kind == "bolt") {
      // A bolt does not travel: it stands over the target and brightens with u, joined to the hand
      // by a jagged trail. The continue skips the shared sprite at the end of the loop.
      _sprite(canvas, "bolt", q - Vec2(0.0, 152.0 * z), 285.0 * z, 516.0 * z, v * u);
      _trail(canvas, view, start, q, c, v * u, 10.0 * z, 22.0 * dir, 25.0);
      continue;
    } else if (ground) {
      // Runs straight along the ground, ignoring the arc and the volley's width, and also skips
      // the shared sprite.
      const Vec2 p = start.lerp(q, u) + Vec2(0.0, 91.0 * z);
      _sprite(canvas, kind, p, 312.0 * z, 121.0 * z, v);
      _ring(canvas, p, 139.0 * z, 0.32, at(c, v), 6.0);
      continue;
    } else {
      if (is(kind, {"star", "blood", "void", "clock", "solar"})) rotation = 2.7 * u * dir;
      if (kind == "arrow") {
        const Vec2 span = q - start;
        // Tilts the arrow along its arc: up at the start, level at u = 0.5, down at the end. With
        // height 93 and a span of 400 the first tilt is about 36 degrees. The floor of 100 keeps a
        // close target from tilting it too steeply, and dir flips the tilt for a caster facing
        // left.
        rotation = span.angle() + std::atan2(-PI * height * std::cos(PI * u), std::max(100.0, span.length())) * dir;
      }
      if (kind == "slash") rotation = -2.1 * (u - 0.5) * dir;
      if (kind == "meteor") rotation = 3.0 * u * dir;
      if (kind == "phoenix") size = 381.0 * z;
      if (is(kind, {"arrow", "star", "meteor", "slash"}) || cue.hero == HeroKey::lyra) {
        _trail(canvas, view, start, centre, c, 0.91 * v, 9.0 * z, 26.0 * arc * dir);
      } else if (!later) {
        const double jitter = cue.hero == HeroKey::volt || cue.hero == HeroKey::thrag ? 13.0 * z : 0.0;
        _trail(canvas, view, start, centre, c, 0.74 * v, 12.0 * z, 42.0 * arc * dir, jitter);
      }
    }
    const double mirror = mirrored_kind(kind) ? dir : 1.0;
    _sprite(canvas, kind, centre, size * mirror, size, v, rotation, tint);
  }
}

void GrandSpells::_strike(Canvas& canvas, const ArenaView& view, const GrandCue& cue, Vec2 q, Vec2 g, double z,
                          double power, bool first) const {
  // Skips strike shapes too faint to matter; power already holds the fade worked out in _front.
  if (power < 0.015) return;
  const HeroKey hero = cue.hero;
  const int b = cue.branch;
  const double e = cue.elapsed;
  const double dir = cue.dir;
  const Color c = cue.color;
  // fading and brief multiply a power that is itself falling. They end at 0.86 s and 0.53 s, so a
  // shape drawn with plain power outlives the others.
  const double fading = power * (1.0 - Ink::smoothstep(0.26, 0.86, e));
  const double brief = power * (1.0 - Ink::smoothstep(0.06, 0.53, e));
  const double reach = z * (131.0 + 49.0 * e);

  switch (family_of(hero)) {
    case Family::fire: {
      _ring(canvas, g, z * (90.0 + 263.0 * e), 0.23, at(c, fading), 6.0);
      const int n = hero == HeroKey::ignis && b == 2 ? 2 : 1;
      for (int i = 0; i < n; ++i) {
        // Two pillars stand 46.5 * z to either side and lean slightly apart; a single one has
        // spread 0 and stands upright.
        const double spread = (i - (n - 1) / 2.0) * 93.0 * z;
        _sprite(canvas, "pillar", g + Vec2(spread, -46.0 * z), 292.0 * z, 130.0 * z, 0.92 * fading, 0.002 * spread);
      }
      if (hero == HeroKey::ignis && b == 1 && first) {
        _sprite(canvas, "phoenix", q - Vec2(0.0, 176.0 * e * z), 421.0 * z, 410.0 * z, 0.65 * fading);
      }
      if (hero == HeroKey::iskra && b == 1) {
        for (const double side : {1.0, -1.0}) {
          _sprite(canvas, "pillar", g + Vec2(side * (67.0 + 107.0 * e), -112.0 - 126.0 * e) * z, 159.0 * z,
                  z * (295.0 + 118.0 * e), 0.88 * fading, side * (0.36 + 0.3 * e));
        }
      }
      if (hero == HeroKey::iskra || (hero == HeroKey::bombur && b == 1)) {
        // Five fragments fly out in an upward fan, from 1.08 to 1.92 PI with y growing downward,
        // and the e * e term pulls them down like gravity. At 0.5 s each is 190 out and 48.5
        // lower, times z.
        for (int j = 0; j < 5; ++j) {
          const Vec2 d = Vec2::from_angle(PI * (1.08 + 0.21 * j));
          _sprite(canvas, "meteor", q + d * (z * (46.0 + 288.0 * e)) + Vec2(0.0, 194.0 * e * e * z), 54.0 * z,
                  54.0 * z, fading, e * j);
        }
      }
      break;
    }
    case Family::ice: {
      const int n = hero == HeroKey::slyva && b == 2 ? 7 : 4;
      for (int k = 0; k < n; ++k) {
        // x stays within -0.5..0.5: four shards give -0.375, -0.125, 0.125 and 0.375. It sets the
        // place, the outward lean and the height, which is greatest in the middle; k shifts the
        // shimmer so that neighbours do not pulse together.
        const double x = (k - (n - 1) / 2.0) / n;
        const double h = (178.0 - 98.0 * std::abs(x)) * z * (1.0 + 0.19 * std::sin(12.0 * e + k));
        _sprite(canvas, "glacier", g + Vec2(270.0 * x * z, -0.35 * h), 123.0 * z, h, 0.94 * power, 1.1 * x);
      }
      if (hero == HeroKey::slyva && b == 1) canvas.draw_arc(q, 0.98 * reach, 0.0, 2.0 * PI, 48, at(c, power), 3.0);
      break;
    }
    case Family::venom: {
      _sprite(canvas, hero == HeroKey::morwen || hero == HeroKey::pest ? "geyser" : "leaves", g - Vec2(0.0, 37.0 * z), 331.0 * z,
              159.0 * z, 0.9 * fading);
      const int bubbles = view._low ? 4 : 10;
      for (int j = 0; j < bubbles; ++j) {
        // A bubble rises 254 * z while f goes from 0 to 1, and its alpha falls to zero on the way,
        // so its return to the ground is hidden. The factor 0.371 spreads the bubbles over the
        // cycle.
        const double f = wrap(1.1 * e + 0.371 * j, 1.0);
        const Vec2 p = g + Vec2(126.0 * std::cos(23.0 * j + 4.0 * e), -254.0 * f) * z;
        const double radius = z * (4 + j % 6);
        const double alpha = power * (1.0 - f);
        canvas.draw_circle(p, radius, at(c, alpha));
        canvas.draw_arc(p, radius, 3.6, 4.95, 8, at(UiKit::WHITE, alpha), 1.6);
      }
      break;
    }
    case Family::blades: {
      const Color edge = Ink::lightened(c, 0.42);
      _sprite(canvas, "slash", q, 385.0 * z * dir, 348.0 * z, fading, -1.4 * e * dir, edge);
      // A negative height mirrors the second cut and its rotation runs the other way, so the two
      // cross and scissor apart.
      if (b == 1 || hero == HeroKey::saira) _sprite(canvas, "slash", q, 385.0 * z * dir, -348.0 * z, fading, 1.4 * e * dir, edge);
      if (hero == HeroKey::vlad && b == 1) {
        for (const double side : {1.0, -1.0}) {
          const Vec2 tip = q + Vec2(54.0 * side, 42.0 - 25.0 * e) * z;
          const std::array<Vec2, 3> fang = {tip, tip + Vec2(-16.0, -109.0) * z, tip + Vec2(16.0, -112.0) * z};
          canvas.draw_polygon(fang, at(FANG, fading));
        }
      }
      if (hero == HeroKey::saira && b == 2) _sprite(canvas, "star", q, 282.0 * z, 256.0 * z, fading, e);
      break;
    }
    case Family::storm: {
      AffinityFx::bolt(canvas, view, q + Vec2(132.0 * dir, -385.0) * z, q, fading, 1.36 * z);
      if (b == 1 || b == 2) AffinityFx::bolt(canvas, view, q + Vec2(-132.0 * dir, -385.0) * z, q, fading, 1.36 * z);
      if (hero == HeroKey::thrag && b == 2 && first) _sprite(canvas, "star", q, 533.0 * z, 270.0 * z, 0.83 * power, 0.73 * dir);
      break;
    }
    case Family::rings: {
      for (int j = 0; j < 3; ++j) {
        _ring(canvas, g - Vec2(0.0, 62.0 * e * z), z * (49.0 + 219.0 * e + 43.0 * j), 0.24, at(c, fading), 5.0);
      }
      if (hero == HeroKey::rune) _sprite(canvas, "cracks", g, 350.0 * z, 104.0 * z, fading);
      break;
    }
    case Family::clockwork: {
      // eid gets the dial with or without an evolution, nyxar with the first. Twelve short rays,
      // 30 degrees apart, fill the outer fifth of the reach and turn backwards.
      if (hero == HeroKey::eid || b == 1) {
        for (int j = 0; j < 12; ++j) {
          const Vec2 ray = Vec2::from_angle(2.0 * PI * j / 12.0 - 1.53 * e) * reach;
          canvas.draw_line(q + ray * 0.8, q + ray, at(CLOCK_RAY, power), 4.0 * z);
        }
      } else if (b == 2) {
        for (int j = 0; j < 5; ++j) {
          _sprite(canvas, "star", q + Vec2::from_angle(2.0 * PI * j / 5.0 + e) * reach, 122.0 * z, 122.0 * z, fading);
        }
      }
      break;  // nyxar without an evolution lands without strike shapes
    }
    case Family::flares: {
      _ring(canvas, q, reach, 0.98, at(c, fading), 3.0);
      if (hero == HeroKey::vesna && b == 2) {
        // Four strokes at right angles, from 0.67 to 1.13 of the reach, so that they cross the
        // ring drawn above like a sight.
        for (int j = 0; j < 4; ++j) {
          const Vec2 d = Vec2::from_angle(j * PI / 2.0) * reach;
          canvas.draw_line(q + d * 0.67, q + d * 1.13, at(c, power), 5.0 * z);
        }
      }
      const Color flare = Ink::lightened(c, 0.51);
      _sprite(canvas, "star", q, 481.0 * z, 96.0 * z, fading, -0.63 * dir, flare);
      if (hero == HeroKey::vesna || b == 1) _sprite(canvas, "star", q, 481.0 * z, 96.0 * z, fading, 0.63 * dir, flare);
      break;
    }
    case Family::light: {
      const int n = b == 1 ? 3 : 1;
      for (int k = 0; k < n; ++k) {
        // Three beams stand at -94, 0 and 94, times z; a single one stands over the target.
        const double x = n == 1 ? 0.0 : (k - 1) * 94.0;
        _sprite(canvas, "star", q + Vec2(x, -142.0) * z, 187.0 * z, 694.0 * z, fading, 0.0, Ink::lightened(c, 0.25));
      }
      // Both factors grow with e, so the ring spreads ever faster: 131 at landing and about 233 at
      // 0.5 s, times z. The brief fade removes it at 0.53 s.
      _ring(canvas, g, reach * (1.0 + e), 0.24, at(c, brief), 4.0);
      break;
    }
  }
}

}  // namespace velkor
