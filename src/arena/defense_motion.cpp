/*
 * Turns announced blows and landed hits into eased pulses, then mixes those pulses into the
 * channels once a frame. raise_guard, slip and contact start pulses on the envelopes; apart from
 * side, the channels move only in advance, so a reaction shows from the next advance on. configure
 * sets the dodge order and whether an unabsorbed hit also raises the guard.
 */
#include "arena/defense_motion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/figure_math.h"

namespace velkor {
namespace {

// Heroes whose first sidestep tucks low.
constexpr std::array<std::string_view, 10> LOW_FIRST = {"kage", "saira", "vesna",  "bran", "slyva",
                                                        "rune", "pest",  "bombur", "nima", "thrag"};
constexpr std::array<std::string_view, 2> SHIELDED = {"solan", "slyva"};

template <size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view hero) {
  return std::find(list.begin(), list.end(), hero) != list.end();
}

}  // namespace

void DefenseMotion::Envelope::pulse(double peak, double up, double stay, double out) {
  start = value;
  // During a rise the old target still counts, later just the value reached, so a weaker new pulse
  // cannot pull a running one down.
  peak = age < rise ? std::max(peak, top) : std::max(peak, value);
  if (age < rise + hold) {
    // The hold is measured from the shortened rise, so that it really ends
    // no sooner than the earlier one.
    up = std::min(up, std::max(0.012, rise - age));
    // With rise 0.2, hold 0.097 and age 0.15, an up of 0.3 becomes 0.05 and stay at least 0.297 -
    // 0.15 - 0.05 = 0.097.
    stay = std::max(stay, rise + hold - age - up);
  }
  top = peak;
  rise = std::max(0.001, up);
  hold = stay;
  decay = out;
  age = 0.0;
}

double DefenseMotion::Envelope::advance(double dt) {
  age += dt;
  if (age < rise) {
    value = start + (top - start) * FigureMath::cubic(0.0, rise, age);
  } else if (age < rise + hold) {
    value = top;
  } else {
    value = top * (1.0 - FigureMath::cubic(rise + hold, rise + hold + decay, age));
  }
  return value;
}

void DefenseMotion::configure(std::string_view hero) {
  shield = listed(SHIELDED, hero);
  _low_first = listed(LOW_FIRST, hero);
}

void DefenseMotion::raise_guard(double seconds) {
  brace.pulse(1.0, seconds, GUARD_HOLD, GUARD_DECAY);
}

void DefenseMotion::slip(double seconds) {
  // Only a sidestep that begins from (nearly) rest counts; one announced
  // again while the last still runs keeps its side.
  if (slip_envelope.value < 0.08 && slip_envelope.age > 0.28) {
    ++_ordinal;
    // With _low_first odd dodges give -1 and even ones 1; without it the order is reversed.
    side = ((_ordinal % 2 == 1) == _low_first) ? -1.0 : 1.0;
  }
  slip_envelope.pulse(1.0, seconds, SLIP_HOLD, SLIP_DECAY);
}

void DefenseMotion::contact(bool absorbed, bool critical, bool heavy, bool broken) {
  if (absorbed || shield) raise_guard(brace.value < 0.8 ? 0.073 : 0.012);
  double severity = critical ? 1.0 : (heavy ? 0.88 : 0.66);
  if (absorbed) {
    contact_envelope.pulse(broken ? 1.0 : 0.68, 0.071, 0.016, 0.185);
    severity *= broken ? 0.73 : 0.32;
  } else if (shield) {
    contact_envelope.pulse(0.55, 0.073, 0.0, 0.165);
    severity *= 0.89;
  }
  shock.pulse(severity, critical ? 0.098 : 0.082, 0.008, 0.194);
  knees.pulse(severity, 0.139, 0.007, 0.217);
  head.pulse(severity, 0.109, 0.0, 0.183);
  // Hits less than 0.1 s apart keep the stronger severity, so _age must be read before its reset
  // below.
  _after = std::max(severity, _age < 0.1 ? _after : 0.0);
  // advance fades this out over 0.075 s, so settle does not snap when _age restarts.
  _residual = settle;
  _age = 0.0;
}

void DefenseMotion::advance(double dt) {
  _age += dt;
  const double slipping = slip_envelope.advance(dt);
  const double shocked = shock.advance(dt);
  // A full flinch cuts a full dodge to 0.48, which leaves 0.7456 of the brace: shock, evade and
  // guard must be worked out in this order.
  evade = slipping * (1.0 - 0.52 * shocked);
  guard = brace.advance(dt) * (1.0 - 0.53 * evade);
  hurt = shocked;
  recoil = contact_envelope.advance(dt);
  compress = knees.advance(dt);
  chin = head.advance(dt);
  settle = _age < 0.455 ? _after * std::sin(std::numbers::pi * FigureMath::cubic(0.193, 0.455, _age)) : 0.0;
  if (_age < 0.075) settle += _residual * (1.0 - FigureMath::cubic(0.0, 0.075, _age));
}

}  // namespace velkor
