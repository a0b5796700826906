#pragma once

#include <string_view>

namespace velkor {

// A hero figure's defence reaction: the arena's knowledge of coming and
// landing hits turned into smooth 0..1 channels the whole figure reads (a
// guard already up when a blocked blow lands, a sidestep that peaks as a
// dodged blow passes, a flinch, a jolt of the arms, a sag of the knees, a
// snap of the head, a settling motion after the hit).
//
// The rig owns one, forwards the arena's calls, advances it every frame and
// replaces it with a fresh one whenever the figure must forget its reaction.
// A fresh one has every channel at 0, `side` 1 and no dodges counted.
class DefenseMotion {
 public:
  // A pulse generator: rises from wherever it stands to a peak, holds it,
  // and decays back to 0, all on the cubic ease.
  class Envelope {
   public:
    double value = 0.0;
    double age = 1.0;  // seconds since the last pulse began
    double start = 0.0;
    double top = 0.0;
    double rise = 0.1;
    double hold = 0.0;
    double decay = 0.2;

    // A pulse arriving while an earlier one still rises or holds reaches its
    // peak no later than the earlier peak (but in no less than 0.012 s) and
    // holds no shorter than the earlier hold.
    void pulse(double peak, double up, double stay, double out);
    // Ages the envelope by `dt` and answers the new value.
    double advance(double dt);
  };

  // Channels (read every frame).
  double guard = 0.0;
  double hurt = 0.0;
  double evade = 0.0;
  double side = 1.0;  // 1 leans back, -1 tucks low
  double recoil = 0.0;
  double compress = 0.0;
  double chin = 0.0;
  double settle = 0.0;
  bool shield = false;  // the hero fights behind a shield

  Envelope brace;
  Envelope slip_envelope;
  Envelope shock;
  Envelope contact_envelope;
  Envelope knees;
  Envelope head;

  // Sets the shield and the low-first mark for the hero.
  void configure(std::string_view hero);
  // A blow a guard will meet arrives in `seconds`.
  void raise_guard(double seconds);
  // A blow to be dodged passes in `seconds`.
  void slip(double seconds);
  // A landed hit: absorbed by a shield of hit points, critical, heavy, and
  // whether it broke that shield.
  void contact(bool absorbed, bool critical, bool heavy, bool broken);
  void advance(double dt);

  int dodge_count() const { return _ordinal; }
  bool low_first() const { return _low_first; }
  double settle_strength() const { return _after; }

  static constexpr double GUARD_HOLD = 0.097;
  static constexpr double GUARD_DECAY = 0.285;
  static constexpr double SLIP_HOLD = 0.052;
  static constexpr double SLIP_DECAY = 0.282;

 private:
  double _age = 1.0;       // seconds since the last contact
  double _after = 0.0;     // severity the settling motion follows
  double _residual = 0.0;  // the settle value at the last contact
  int _ordinal = 0;
  bool _low_first = false;
};

}  // namespace velkor
