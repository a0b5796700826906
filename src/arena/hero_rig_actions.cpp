// What the arena asks of a figure: strikes timed to their contact, guards,
// sidesteps and hits, a fresh defence, and the side it faces.

#include <algorithm>

#include "arena/hero_rig.h"

namespace velkor {

// Turns the arena's requests into state for the coming frames: a strike sets up the route and the
// clip player, while guards, sidesteps and hits go to the reaction. A figure that is falling,
// lying or celebrating refuses all four.
bool HeroRig::strike(bool ranged, bool special, bool is_skill, double flight, double delay, Vec2 gap, bool small) {
  if (!_bound || down > 0.0 || victory > 0.0 || control) return false;
  const bool playing = player.is_playing();
  if (playing && player.current_clip() == "ultimate" && !special) return false;
  // `skill_pose` still describes the running strike here. With `wind` at 0.3, a plain strike holds
  // off a skill until `action_time` reaches 0.35.
  if (is_skill && !special && playing && !skill_pose && action_time < wind + 0.05) return false;

  const bool interrupt = playing || pose_mix < 1.0;
  variant = -variant;
  strong = special;
  skill_pose = is_skill;
  action_time = std::max(0.0, delay);
  if (flight < 0.0) flight = ranged ? route.column(DuelMotion::FLIGHT_TIME) : 0.1;
  route.set_target(gap, small);
  route.begin(PREVIEW_LEAD, flight, special, is_skill ? "skill" : "", variant);
  wind = route.release;
  // The blend takes about half the wind: 0.2 gives 0.106, and the cap of 0.21 binds from about 0.4
  // up.
  if (interrupt) start_transition(std::min(0.21, 0.53 * wind));
  recovery = route.recover();

  std::string_view clip = "ultimate";
  if (!special) {
    if (ranged || is_skill) {
      clip = variant > 0 ? "spell" : "spell_b";
    } else {
      clip = variant > 0 ? "attack_a" : "attack_b";
    }
  }
  player.play(clip);
  motion = player.value();
  return true;
}

void HeroRig::prepare_guard(double seconds) {
  if (down > 0.0 || victory > 0.0 || control) return;
  reaction.raise_guard(seconds);
}

void HeroRig::evade_hit(double seconds) {
  if (down > 0.0 || victory > 0.0 || control) return;
  reaction.slip(seconds);
}

void HeroRig::receive_hit(bool blocked, bool critical, bool heavy, bool broken) {
  // Unlike a guard or a sidestep, a hit is also taken while `control` is set.
  if (down > 0.0 || victory > 0.0) return;
  reaction.contact(blocked, critical, heavy, broken);
}

void HeroRig::reset_defense() {
  reaction = DefenseMotion();
  reaction.configure(hero);
}

void HeroRig::face_opponent(bool near, int side) {
  _side_phase = 1.72 * side;
  route.configure(hero, near, route.melee);
}

}  // namespace velkor
