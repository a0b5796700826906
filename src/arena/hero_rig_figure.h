/*
 * Puts the ArenaFigure interface over one HeroRig held by value, so the arena can drive and query
 * a figure without knowing the rig. Commands go in through bind, tick, strike and the reaction
 * calls, and the getters then show what those left in the rig, since nothing is cached here. bind
 * has to succeed first: until it does, the rig's tick and paint return at once. bind and
 * guard_point also deal with the rig's optional layers.
 */
#pragma once

#include "arena/arena_figure.h"
#include "arena/hero_rig.h"

namespace velkor {

// The arena figure made of a hero rig: the default figure kit's product. It
// forwards every call to the rig and reads the rig's fields.
class HeroRigFigure final : public ArenaFigure {
 public:
  // Gives up with false when the rig does not bind; the underlay is looked up only after that, and
  // only for a rig that has layers.
  bool bind(std::string_view id, const TexturePtr& art, double height) override;
  void face_opponent(bool near, int side) override { rig.face_opponent(near, side); }
  // A negative feedback_dt makes the rig age its reaction by dt; zero or more replaces dt for the
  // reaction alone, while the strike clock still uses dt.
  void tick(double dt, double clock, double progress, double travel, bool stunned,
            double feedback_dt = -1.0) override {
    rig.tick(dt, clock, progress, travel, stunned, feedback_dt);
  }
  bool strike(bool ranged, bool special, bool is_skill, double flight, double lateness, Vec2 gap,
              bool small) override {
    return rig.strike(ranged, special, is_skill, flight, lateness, gap, small);
  }
  void prepare_guard(double seconds) override { rig.prepare_guard(seconds); }
  void evade_hit(double seconds = 0.145) override { rig.evade_hit(seconds); }
  void receive_hit(bool blocked, bool critical, bool heavy, bool broken) override {
    rig.receive_hit(blocked, critical, heavy, broken);
  }
  void reset_defense() override { rig.reset_defense(); }
  void fall() override { rig.fall(); }
  void revive() override { rig.revive(); }
  void celebrate() override { rig.celebrate(); }

  void paint(engine::Canvas& canvas, engine::Color tint) const override { rig.paint(canvas, tint); }
  void paint_victory(engine::Canvas& view, bool reduced = false) const override {
    rig.paint_victory(view, reduced);
  }
  Vec2 socket() const override { return rig.socket(); }
  Vec2 local_point(Vec2 p) const override { return rig.local_point(p); }

  // Refers to the rig's own array, so the values change under the caller on later ticks.
  const JointPoints& pose() const override { return rig.pose; }
  Vec2 extent() const override { return rig.extent; }
  int variant() const override { return rig.variant; }
  std::string_view hero() const override { return rig.hero; }
  double started() const override { return rig.started; }
  void set_started(double start) override { rig.started = start; }
  double action_time() const override { return rig.action_time; }
  double wind() const override { return rig.wind; }
  bool control() const override { return rig.control; }
  double victory() const override { return rig.victory; }
  bool clip_playing() const override { return rig.clip_playing(); }

  bool route_active() const override { return rig.route.active; }
  double route_drive() const override { return rig.route.drive; }
  void route_stop() override { rig.route.stop(); }
  // Follows the route's profile pointer, which must be set before this is called.
  const std::array<double, 10>& route_profile() const override { return *rig.route.profile; }
  double route_home() const override { return rig.route.home(); }
  double route_elevation() const override { return 0.0; }  // the rig's strikes never lift it

  void gait_settle(int facing) override { rig.gait.settle(facing); }
  int gait_facing() const override { return rig.gait.facing; }
  double gait_width() const override { return 1.0; }  // the rig keeps its stance width
  bool reaction_shield() const override { return rig.reaction.shield; }
  double reaction_guard() const override { return rig.reaction.guard; }
  double reaction_evade() const override { return rig.reaction.evade; }
  // The raw point is compared with zero before the conversion, because local_point could move a
  // zero point to some other value.
  Vec2 guard_point() const override;

  HeroRig rig;
};

}  // namespace velkor
