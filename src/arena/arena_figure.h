#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "arena/figure_joint.h"
#include "engine/color.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "engine/vec2.h"

namespace velkor::engine {
class Canvas;
}

namespace velkor {

// An animated hero figure as the arena drives it: the arena creates one per
// side hero with art (through `ArenaHooks`), adds it as its child, binds it,
// ticks it by hand every frame, calls its actions from the battle events it
// shows, and paints it into its own drawing (origin at the feet). A figure
// never reads the simulation. The figure kit owns the real implementation;
// tests install a recording fake.
class ArenaFigure : public engine::Node {
 public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;
  using Vec2 = engine::Vec2;

  // Builds the figure of hero `id` from its art at `height` px; false when
  // the art cannot make one.
  virtual bool bind(std::string_view id, const TexturePtr& art, double height) = 0;
  // Marks the figure an arena fighter facing its opponent (`near`: a melee
  // opponent) and offsets its idle rhythm by the side.
  virtual void face_opponent(bool near, int side) = 0;
  // One frame: a fallen figure only continues its fall; stunned freezes its
  // clip and travel; the defence reaction advances by `feedback_dt` when >= 0.
  virtual void tick(double dt, double clock, double progress, double travel, bool stunned,
                    double feedback_dt = -1.0) = 0;
  // True when the strike starts; the wind-up ends at max(0.04, LEAD − flight).
  virtual bool strike(bool ranged, bool special, bool is_skill, double flight, double lateness, Vec2 gap,
                      bool small) = 0;
  virtual void prepare_guard(double seconds) = 0;
  virtual void evade_hit(double seconds = 0.145) = 0;
  virtual void receive_hit(bool blocked, bool critical, bool heavy, bool broken) = 0;
  virtual void reset_defense() = 0;
  virtual void fall() = 0;
  virtual void revive() = 0;
  virtual void celebrate() = 0;

  virtual void paint(engine::Canvas& canvas, engine::Color tint) const = 0;
  virtual void paint_victory(engine::Canvas& view, bool reduced = false) const = 0;
  // Figure-local points: the weapon point, and a point of the 300 × 300 art square.
  virtual Vec2 socket() const = 0;
  virtual Vec2 local_point(Vec2 p) const = 0;

  // ---- state the arena reads
  virtual const JointPoints& pose() const = 0;  // art-square units
  virtual Vec2 extent() const = 0;              // drawn size, y = the bound height
  virtual int variant() const = 0;              // +1 / −1, flips on every accepted strike
  virtual std::string_view hero() const = 0;
  virtual double started() const = 0;
  virtual void set_started(double start) = 0;
  virtual double action_time() const = 0;
  virtual double wind() const = 0;
  virtual bool control() const = 0;
  virtual double victory() const = 0;  // 0..1 progress of the salute
  virtual bool clip_playing() const = 0;

  // ---- the strike travel (`route`)
  virtual bool route_active() const = 0;
  virtual double route_drive() const = 0;
  virtual void route_stop() = 0;
  // The motion profile: its seventh value is the basic strike's flight time.
  virtual const std::array<double, 10>& route_profile() const = 0;
  // Rest distance from the arena's middle, px.
  virtual double route_home() const = 0;
  // How high the strike lifts the figure, px; 0 for a figure that does not lift.
  virtual double route_elevation() const = 0;

  // ---- stance (`gait`) and defence (`reaction`)
  virtual void gait_settle(int facing) = 0;
  virtual int gait_facing() const = 0;
  virtual double gait_width() const = 0;
  virtual bool reaction_shield() const = 0;
  virtual double reaction_guard() const = 0;
  virtual double reaction_evade() const = 0;
  // The local guard point of a shield bearer; zero when none.
  virtual Vec2 guard_point() const = 0;
};

}  // namespace velkor
