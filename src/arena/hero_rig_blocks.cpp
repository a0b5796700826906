// Each hero's own way of striking and waiting: how its weapon arm and back
// arm move with the strike channels, what else of the body follows, its idle
// flourish with the rhythm's gesture and sweep, and how far its head follows
// the rhythm's gaze. Tuned to the hero pictures.

#include <algorithm>
#include <cmath>

#include "arena/figure_math.h"
#include "arena/hero_rig.h"

namespace velkor {

using engine::Vec2;

// Runs the one branch that matches `key` and shapes the offsets in `o` from the frame's channels;
// a key without a branch leaves them as they came. A plain assignment drops what the caller had
// put into a field, while += and -= build on it, so within a branch the assignment of a field must
// stay ahead of its additions. Offsets are in art units with y down and the hero facing right: a
// negative y lifts, a positive x reaches forward. Turns are in radians.
void HeroRig::hero_block(const Channels& c, Offsets& o) const {
  using enum HeroKey;
  const HeroKey h = key;
  const double attack = c.attack, arc = c.arc, prep = c.prep, jab = c.jab, pull = c.pull, rest = c.rest;
  const double gesture = c.gesture, sweep = c.sweep, gaze = c.gaze, cuff = c.cuff, hurt = c.hurt;
  // The second-side form of a block belongs to a running second-side strike.
  const bool second_side = variant < 0 && player.is_playing();

  if (h == ignis) {
    o.other += Vec2(6.0 * sweep, -15.0 * gesture);
    o.head_turn += gaze;
    o.thrust += Vec2(-9.0 * arc + 4.0 * cuff, -17.0 * jab + 8.0 * prep - 5.0 * sweep);
    // This replaces the incoming prop turn. A full attack with prep and sweep at 0 gives 0.17 rad,
    // just under 10 degrees.
    o.prop_turn = 0.17 * attack - 0.1 * prep + 0.068 * sweep;
    o.other += Vec2(9.0 * prep, -8.0 * jab);
    o.torso.x -= 4.0 * pull;
  } else if (h == slyva) {
    // Hurt works against the strike: with hurt at 1 and the other channels at 0, the offset is
    // (-10, -9), back and up.
    o.thrust = Vec2(21.0 * attack - 10.0 * hurt, -19.0 * jab + 12.0 * prep - 9.0 * hurt + 2.0 * rest);
    o.other = Vec2(-11.0 * attack, 8.0 * jab - 4.0 * rest);
    o.torso.y += 8.0 * prep;
    o.turn -= 0.035 * hurt;
    o.thrust += Vec2(7.0 * gesture, -14.0 * gesture - 5.0 * cuff);
    o.other.y += 7.0 * sweep;
    o.prop_turn -= 0.085 * gesture;
    o.head_turn += 0.68 * gaze;
  } else if (h == volt) {
    o.other = Vec2(-3.0 * prep, 11.0 * jab - 13.0 * pull + 5.0 * rest);
    // The second side overrides the line above and swaps the roles: `other` reaches 25 forward at
    // full attack, while `thrust` draws back by up to 12 with the jab.
    if (second_side) {
      o.other = Vec2(25.0 * attack, -18.0 * pull);
      o.thrust = Vec2(-12.0 * jab, 10.0 * prep + 6.0 * rest);
    } else {
      o.thrust.y -= 12.0 * pull;
    }
    // Head and twin turn against each other: a gaze of 0.1 adds 0.1 to the head and sets the twin
    // to -0.123. The sine sways the head by up to 0.048 besides.
    o.head_turn += 0.048 * std::sin(1.6 * c.phase) + gaze;
    o.twin_turn = -1.23 * gaze;
    o.twin_nod = 6.0 * sweep;
    o.other.y -= 9.0 * gesture;
    o.thrust += Vec2(6.0 * sweep, -10.0 * sweep);
  } else if (h == aurea) {
    // Jab and rest both at 1, with no prep, would give 1.12, which the clamp cuts to 1.
    o.wing_opening = std::clamp(jab - 0.68 * prep + 0.12 * rest, -1.0, 1.0);
    o.other = Vec2(16.0 * prep, -19.0 * std::abs(arc) + 6.0 * rest);
    o.thrust.y -= 15.0 * jab;
    // Added after the clamp, so the limit binds the strike's share alone and a gesture can open
    // the wings past 1.
    o.wing_opening += 0.66 * gesture;
    o.other.x -= 12.0 * gesture;
    o.thrust += Vec2(9.0 * gesture, -8.0 * sweep);
    o.head_turn -= gaze;
  } else if (h == ragnar || h == iskra) {
    // `k` scales just the strike's vertical part: at full prep the lift is 16 for ragnar and 19.84
    // for iskra, while the sweep's 7 is the same for both.
    const double k = h == iskra ? 1.24 : 1.0;
    o.other = Vec2(13.0 * attack, 10.0 * prep - 13.0 * jab + 4.0 * rest - 7.0 * sweep);
    o.thrust = Vec2(13.0 * attack - 6.0 * gesture, (-16.0 * prep + 14.0 * jab) * k + 7.0 * sweep);
    // Prep and jab pull in opposite directions: full prep alone turns the prop by -0.21, full jab
    // alone by 0.21, and equal values cancel.
    o.prop_turn += 0.21 * (jab - prep);
    o.turn += 0.07 * jab - 0.04 * prep;
    o.torso.y += 4.0 * prep + 6.0 * jab;
    o.head_turn += 0.68 * gaze;
  } else if (h == morwen || h == nyxar) {
    if (h == morwen) {
      o.thrust += Vec2(-6.0 * arc + 3.0 * cuff, -14.0 * jab + 9.0 * prep - 6.0 * sweep);
      o.other = Vec2(-7.0 * attack + 5.0 * sweep, 6.0 * jab - 9.0 * pull - 12.0 * gesture);
      o.torso += Vec2(2.0 * sweep, 1.6 * c.breath - 3.0 * gesture);
      o.prop_turn += 0.12 * attack - 0.08 * prep + 0.05 * sweep;
      o.head_turn += 0.66 * gaze;
    } else {
      // Unlike morwen's, this thrust starts afresh. Full prep alone gives (-5, 10), back and down;
      // full attack with full jab gives (17, -15), forward and up.
      o.thrust = Vec2(17.0 * attack - 5.0 * prep, -15.0 * jab + 10.0 * prep + 3.0 * rest - 8.0 * gesture);
      o.other = Vec2(-8.0 * attack + 4.0 * sweep, 9.0 * jab - 11.0 * pull + 4.0 * rest - 10.0 * gesture);
      o.torso += Vec2(-3.0 * prep + 2.0 * sweep, 5.0 * prep);
      o.head_turn += 0.05 * prep - gaze;
    }
  } else if (h == kage) {
    o.thrust += Vec2(8.0 * jab - 4.0 * prep, -10.0 * jab + 7.0 * prep - 6.0 * gesture);
    o.other += Vec2(-6.0 * attack + 5.0 * sweep, 7.0 * prep - 9.0 * gesture);
    // Prep first turns the prop the other way, so going from full prep to full attack spans 0.36
    // rad, about 21 degrees.
    o.prop_turn += 0.22 * attack - 0.14 * prep - 0.06 * gesture;
    o.turn += 0.05 * jab - 0.03 * prep;
    o.torso.x += 5.0 * jab - 3.0 * prep;
    o.head_turn += 0.8 * gaze;
  } else if (h == thrag) {
    o.thrust += Vec2(-5.0 * arc, -13.0 * jab + 10.0 * prep - 5.0 * sweep);
    o.other = Vec2(-6.0 * attack + 6.0 * sweep, 8.0 * jab - 10.0 * pull + 4.0 * rest - 13.0 * gesture);
    o.torso.y += 5.0 * prep - 3.0 * jab;
    o.turn += 0.04 * jab - 0.03 * prep;
    o.head_turn -= gaze;
  } else if (h == bombur) {
    o.thrust = Vec2(18.0 * attack + 5.0 * gesture, -12.0 * jab + 11.0 * prep + 3.0 * rest - 7.0 * sweep);
    // Needs the finished thrust, so it stays below that line: a thrust of (18, -12) moves the
    // other arm by (14.04, -9.36).
    o.other = o.thrust * 0.78;
    o.torso.x -= 6.0 * jab;
    o.prop_turn += 0.15 * attack - 0.09 * prep + 0.05 * sweep;
    o.turn += 0.05 * jab - 0.04 * prep;
    o.head_turn += gaze;
  } else if (h == elowen) {
    o.thrust += Vec2(-7.0 * arc + 3.0 * cuff, -15.0 * jab + 8.0 * prep - 4.0 * sweep);
    o.other = Vec2(-8.0 * attack + 6.0 * sweep, 7.0 * jab - 8.0 * pull + 3.0 * rest - 14.0 * gesture);
    o.prop_turn += 0.14 * attack - 0.09 * prep + 0.06 * sweep;
    o.head_turn += 0.045 * prep - gaze;
  } else if (h == vlad) {
    o.thrust = Vec2(14.0 * attack - 6.0 * prep, -11.0 * jab + 9.0 * prep + 3.0 * rest - 6.0 * gesture);
    // Both arms strike and this one goes further: with attack and jab at 1 it moves (20, -14)
    // against the thrust's (14, -11).
    o.other = Vec2(20.0 * attack - 5.0 * prep + 4.0 * sweep, -14.0 * jab + 12.0 * prep - 8.0 * gesture);
    o.prop_turn += 0.24 * attack - 0.16 * prep + 0.05 * sweep;
    o.turn += 0.06 * jab - 0.04 * prep;
    o.torso.y += 5.0 * prep + 3.0 * jab;
    o.head_turn += gaze;
  } else if (h == rune) {
    o.thrust = Vec2(16.0 * attack - 4.0 * prep + 4.0 * gesture, -13.0 * jab + 12.0 * prep + 2.0 * rest - 5.0 * sweep);
    o.other = Vec2(-7.0 * attack + 3.0 * sweep, 10.0 * jab - 8.0 * prep + 3.0 * rest - 8.0 * gesture);
    o.torso.y += 6.0 * prep + 4.0 * jab;
    o.turn += 0.05 * jab - 0.05 * prep;
    o.head_turn += gaze;
  } else if (h == pest) {
    // Just 48 % of the incoming thrust is kept, because `other` carries this strike, reaching 15
    // forward at full attack.
    o.thrust = o.thrust * 0.48;
    o.other = Vec2(15.0 * attack - 4.0 * prep + 5.0 * sweep, -12.0 * jab + 9.0 * prep - 6.0 * c.pulse - 9.0 * gesture);
    o.prop_turn += 0.2 * attack - 0.12 * prep + 0.07 * c.pulse;
    o.torso.x += 4.0 * jab - 3.0 * prep;
    o.head_turn += gaze;
  } else if (h == lyra) {
    o.thrust += Vec2(-6.0 * arc + 4.0 * gesture, -13.0 * jab + 8.0 * prep - 9.0 * gesture);
    o.other = Vec2(-9.0 * attack + 5.0 * sweep, 8.0 * jab - 9.0 * pull + 4.0 * rest - 6.0 * sweep);
    o.turn += 0.04 * jab - 0.02 * prep;
    o.prop_turn += 0.1 * attack - 0.06 * prep + 0.05 * sweep;
    o.head_turn -= gaze;
  } else if (h == orin) {
    o.thrust = Vec2(20.0 * attack - 5.0 * prep + 5.0 * gesture, -14.0 * jab + 10.0 * prep + 3.0 * rest - 6.0 * sweep);
    o.other = Vec2(-10.0 * attack + 4.0 * sweep, 9.0 * jab - 7.0 * prep + 4.0 * rest - 10.0 * gesture);
    o.turn += 0.06 * jab - 0.04 * prep;
    o.torso.y += 5.0 * prep + 2.0 * jab;
    o.head_turn += 0.58 * gaze;
  } else if (h == saira) {
    // The first side adds to both incoming offsets. The second shrinks the thrust to 58 % and
    // hands the strike to `other`; the prop and head lines below serve both.
    if (!second_side) {
      o.thrust += Vec2(6.0 * jab - 3.0 * prep + 4.0 * gesture, -9.0 * jab + 6.0 * prep - 6.0 * sweep);
      o.other += Vec2(-5.0 * attack + 4.0 * sweep, 5.0 * prep - 8.0 * gesture);
    } else {
      o.thrust = o.thrust * 0.58;
      o.other = Vec2(21.0 * attack - 6.0 * prep + 4.0 * sweep, -15.0 * jab + 10.0 * prep - 8.0 * gesture);
    }
    o.prop_turn += 0.18 * attack - 0.1 * prep + 0.05 * sweep;
    o.head_turn += 0.06 * arc + gaze;
  } else if (h == bran) {
    // The strike lies in `other` here too, so an incoming thrust of (10, -5) is cut to (4, -2).
    o.thrust = o.thrust * 0.4;
    o.other = Vec2(12.0 * attack - 6.0 * prep + 3.0 * sweep, -8.0 * jab + 10.0 * prep + 3.0 * rest - 6.0 * gesture);
    o.prop_turn += 0.26 * attack - 0.18 * prep + 0.06 * sweep;
    o.torso.y += 6.0 * prep + 3.0 * jab;
    o.head_turn += 0.67 * gaze;
  } else if (h == nima) {
    o.thrust = Vec2(16.0 * attack + 4.0 * gesture, -14.0 * jab + 9.0 * prep + 3.0 * rest - 9.0 * gesture);
    o.other = Vec2(-8.0 * attack + 5.0 * sweep, 8.0 * jab - 10.0 * pull + 3.0 * rest - 7.0 * sweep);
    o.torso.y += 4.0 * prep;
    // The prop follows the pulse alone; the strike adds no turn to it.
    o.prop_turn += 0.06 * c.pulse;
    o.head_turn += 0.05 * jab + gaze;
  } else if (h == eid) {
    o.thrust = Vec2(15.0 * attack + 3.0 * gesture, -13.0 * jab + 9.0 * prep + 3.0 * rest - 8.0 * gesture);
    o.other = Vec2(-8.0 * attack + 4.0 * sweep, 8.0 * jab - 9.0 * pull + 3.0 * rest - 6.0 * sweep);
    o.torso.x += 1.2 * c.breath;
    o.turn += 0.01 * c.breath;
    // The factor `gesture` gates the pulse: at gesture 0 the prop keeps its incoming turn,
    // whatever the pulse does.
    o.prop_turn += 0.09 * FigureMath::cubic(-0.45, 0.45, c.pulse) * gesture;
    o.head_turn += gaze;
  } else if (h == solan) {
    o.thrust = Vec2(18.0 * attack - 9.0 * hurt, -15.0 * jab + 10.0 * prep + 2.0 * rest - 11.0 * gesture);
    o.other = Vec2(-10.0 * attack + 4.0 * sweep, 7.0 * jab - 3.0 * rest - 5.0 * cuff);
    o.torso += Vec2(3.0 * jab - 2.0 * prep, 6.0 * prep);
    o.prop_turn += 0.12 * attack - 0.07 * prep - 0.06 * gesture;
    o.head_turn -= 0.68 * gaze;
  } else if (h == vesna) {
    o.thrust = Vec2(10.0 * attack - 3.0 * prep + 3.0 * gesture, -6.0 * jab + 4.0 * prep + 3.0 * rest - 5.0 * sweep);
    o.other = Vec2(-14.0 * prep + 8.0 * jab + 4.0 * sweep, -5.0 * pull + 3.0 * rest - 8.0 * gesture);
    o.torso.x -= 5.0 * jab;
    o.prop_turn += 0.06 * attack - 0.04 * prep + 0.04 * sweep;
    o.head_turn += 0.73 * gaze;
  } else if (h == selene) {
    o.thrust = Vec2(17.0 * attack - 4.0 * prep + 4.0 * gesture, -15.0 * jab + 11.0 * prep + 3.0 * rest - 7.0 * sweep);
    // The thrust above is set afresh, but this line adds, so the incoming `other` survives.
    o.other += Vec2(5.0 * prep + 4.0 * sweep, -6.0 * jab - 9.0 * gesture);
    o.prop_turn += 0.16 * attack - 0.11 * prep + 0.05 * sweep;
    o.head_turn += 0.05 * prep + gaze;
  }
}

}  // namespace velkor
