#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/seeded_rng.h"
#include "core/signal.h"
#include "engine/canvas_item.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Texture;

// A CPU particle emitter. `amount` particles, each living `lifetime`
// seconds, are released in turns of one lifetime: the `burst_share` of them
// at the start of the turn, the rest evenly over the first (1 - share) of
// it (share 0: evenly over the whole lifetime). A continuous emitter
// releases each particle again when its turn comes round; a one-shot one
// releases them once and then signals `finished`. Particles are born in a box of half-size `emission_extents`
// around the emitter, thrown along `direction` turned by up to ±`spread`
// radians at a speed between the bounds, pulled by `gravity` (px/s²) and
// slowed by their damping (px/s², never past standing still).
//
// Everything random comes from a SeededRng set from `seed` at each
// (re)start, drawn in a fixed order per birth, so equal settings and seed
// give equal particles. The emitter starts in its first frame in the tree
// (or on restart()), running `preprocess` seconds ahead in 1/30 s steps.
//
// Each particle is drawn as the texture centred on it at its scale, tinted
// by the colour (a disc of radius 16 × scale without a texture); the item's
// blend mode and z index apply, so additive glows are set_blend_mode(add).
class Particles : public CanvasItem {
 public:
  struct Particle {
    Vec2 position;  // local coordinates, or canvas coordinates when not local
    Vec2 velocity;
    double age = 0.0;
    double damping = 0.0;
    double scale = 1.0;
    bool alive = false;
  };

  static constexpr double PREPROCESS_STEP = 1.0 / 30.0;
  static constexpr int64_t DEFAULT_SEED = 20240601;

  explicit Particles(std::string name = {});
  std::string_view class_name() const override { return "Particles"; }

  // ---- settings (take effect at the next restart, except where noted)
  void set_amount(int amount);
  int amount() const { return _amount; }
  void set_lifetime(double seconds);
  double lifetime() const { return _lifetime; }
  void set_one_shot(bool one_shot) { _one_shot = one_shot; }
  // Slow drifting motes: their frames are ambient redraws (see
  // CanvasItem::request_ambient_redraw); bursts and trails stay immediate.
  void set_ambient(bool ambient) { _ambient = ambient; }
  bool is_ambient() const { return _ambient; }
  bool one_shot() const { return _one_shot; }
  void set_burst_share(double share);
  double burst_share() const { return _burst_share; }
  void set_preprocess(double seconds) { _preprocess = seconds > 0.0 ? seconds : 0.0; }
  double preprocess() const { return _preprocess; }
  void set_emission_extents(Vec2 half_size) { _extents = half_size.abs(); }
  Vec2 emission_extents() const { return _extents; }
  // A direction (normalised; a zero vector means up).
  void set_direction(Vec2 direction);
  Vec2 direction() const { return _direction; }
  void set_spread(double radians) { _spread = radians; }
  double spread() const { return _spread; }
  void set_speed_range(double low, double high);
  double speed_min() const { return _speed_min; }
  double speed_max() const { return _speed_max; }
  // Gravity and the colour apply at once.
  void set_gravity(Vec2 gravity) { _gravity = gravity; }
  Vec2 gravity() const { return _gravity; }
  void set_damping_range(double low, double high);
  void set_scale_range(double low, double high);
  double scale_min() const { return _scale_min; }
  double scale_max() const { return _scale_max; }
  void set_color(Color color);
  Color color() const { return _color; }
  // Local: particles move with the emitter. Otherwise they are born at the
  // emitter's place on the canvas and stay there when it moves.
  void set_local_coords(bool local) { _local = local; }
  bool local_coords() const { return _local; }
  void set_texture(std::shared_ptr<const Texture> texture);
  const std::shared_ptr<const Texture>& texture() const { return _texture; }
  void set_seed(int64_t seed) { _seed = seed; }
  int64_t seed() const { return _seed; }

  // ---- running
  // Stops releasing new particles (those alive live on) or resumes.
  void set_emitting(bool emitting);
  bool is_emitting() const { return _emitting; }
  // Starts over: all particles gone, generator reseeded, pre-run done.
  void restart();
  // One step of the simulation (the frame's process step calls it).
  void advance(double delta);

  int alive_count() const;
  int particle_count() const { return static_cast<int>(_particles.size()); }
  const Particle& particle(int index) const { return _particles[static_cast<size_t>(index)]; }
  // Seconds of simulation since the start (pre-run included).
  double time() const { return _time; }

  void process(double delta) override;
  void draw(Canvas& canvas) override;

  // A one-shot emitter whose particles have all died; the owner frees it.
  Signal<> finished;

 protected:
  void on_enter_tree() override;

 private:
  void spawn(Particle& particle, double age);
  static void integrate(Particle& particle, Vec2 gravity, double delta);
  // When particle `index` is first released, counted from the start.
  double first_release(int index) const;

  int _amount = 8;
  double _lifetime = 1.0;
  bool _one_shot = false;
  bool _ambient = false;
  double _burst_share = 0.0;
  double _preprocess = 0.0;
  Vec2 _extents;
  Vec2 _direction{0.0, -1.0};
  double _spread = 0.0;
  double _speed_min = 0.0;
  double _speed_max = 0.0;
  Vec2 _gravity;
  double _damping_min = 0.0;
  double _damping_max = 0.0;
  double _scale_min = 1.0;
  double _scale_max = 1.0;
  Color _color;
  bool _local = true;
  std::shared_ptr<const Texture> _texture;
  int64_t _seed = DEFAULT_SEED;

  SeededRng _rng;
  std::vector<Particle> _particles;
  std::vector<double> _release_at;  // the next release of each particle
  std::vector<double> _born_at;
  std::vector<double> _dies_at;
  double _time = 0.0;
  bool _emitting = true;
  bool _started = false;
  bool _start_pending = false;
  bool _finished = false;
};

}  // namespace velkor::engine
