/*
 * Simulates a fixed pool of particles, each slot with its own release, birth and death time on the
 * emitter's clock. restart fills those schedules and runs the preprocess time; after that process
 * calls advance once per frame, which kills, moves and releases slots in index order, and draw
 * shows the living ones. The random generator is drawn from only in spawn, so the order of births
 * decides which particle gets which numbers.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor::engine {
namespace {

// As a release time this never compares as due, which marks a one-shot slot as used up.
constexpr double NEVER = std::numeric_limits<double>::infinity();

}  // namespace

Particles::Particles(std::string name) : CanvasItem(std::move(name)) { set_process(true); }

void Particles::set_amount(int amount) { _amount = std::max(1, amount); }
// The floor also catches NaN, since the comparison is then false.
void Particles::set_lifetime(double seconds) { _lifetime = seconds > 0.001 ? seconds : 0.001; }
void Particles::set_burst_share(double share) { _burst_share = std::clamp(share, 0.0, 1.0); }

void Particles::set_direction(Vec2 direction) {
  _direction = direction.length_squared() > 0.0 ? direction.normalized() : Vec2(0.0, -1.0);
}

void Particles::set_speed_range(double low, double high) {
  _speed_min = std::min(low, high);
  _speed_max = std::max(low, high);
}

void Particles::set_damping_range(double low, double high) {
  _damping_min = std::max(0.0, std::min(low, high));
  _damping_max = std::max(0.0, std::max(low, high));
}

void Particles::set_scale_range(double low, double high) {
  _scale_min = std::min(low, high);
  _scale_max = std::max(low, high);
}

void Particles::set_color(Color color) {
  _color = color;
  request_redraw();
}

void Particles::set_emitting(bool emitting) {
  if (emitting && !_emitting && _one_shot && _started) {
    // Set before restart, because restart leaves this flag alone and its preprocess steps release
    // nothing while it is false.
    _emitting = true;
    restart();
    return;
  }
  _emitting = emitting;
}

// With 8 particles, share 0.5 and lifetime 1, indices 0 to 3 start at 0 and indices 4 to 7 at
// 0.125, 0.25, 0.375 and 0.5. When a burst exists the others count from 1, so that none of them
// joins it. If all go at once, the early return also avoids dividing by zero.
double Particles::first_release(int index) const {
  const auto at_once = static_cast<int>(std::lround(_burst_share * _amount));
  if (index < at_once) return 0.0;
  const int later = _amount - at_once;
  const int place = index - at_once + (at_once > 0 ? 1 : 0);
  return static_cast<double>(place) / later * (1.0 - _burst_share) * _lifetime;
}

void Particles::restart() {
  _started = true;
  _finished = false;
  _time = 0.0;
  _rng.set_seed(_seed);
  _particles.assign(static_cast<size_t>(_amount), Particle{});
  _release_at.resize(static_cast<size_t>(_amount));
  _born_at.assign(static_cast<size_t>(_amount), 0.0);
  _dies_at.assign(static_cast<size_t>(_amount), 0.0);
  for (int i = 0; i < _amount; ++i) _release_at[static_cast<size_t>(i)] = first_release(i);
  // A preprocess of 0.05 s runs one full step of 1/30 s and one of the remaining 1/60 s. The small
  // tolerance stops rounding from adding a tiny extra step.
  for (double done = 0.0; done + 1e-9 < _preprocess; done += PREPROCESS_STEP) {
    advance(std::min(PREPROCESS_STEP, _preprocess - done));
  }
  request_redraw();
}

void Particles::on_enter_tree() {
  CanvasItem::on_enter_tree();
  // Started by the first frame, so that settings made right after adding
  // the emitter count.
  if (!_started) _start_pending = true;
}

void Particles::process(double delta) {
  if (_start_pending) {
    _start_pending = false;
    // An explicit restart before the first frame has already started the run, so it is not
    // repeated.
    if (!_started) restart();
  }
  if (!_started) return;
  advance(delta);
  if (_ambient) {
    request_ambient_redraw();
  } else {
    request_redraw();
  }
}

void Particles::advance(double delta) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!_started || !(delta > 0.0)) return;
  const double now = _time + delta;
  for (size_t i = 0; i < _particles.size(); ++i) {
    Particle& p = _particles[i];
    // Death and the next release compare the same sum, so a continuous
    // emitter's particle is reborn in the very step it dies.
    if (p.alive && _dies_at[i] <= now) p.alive = false;
    if (p.alive) {
      integrate(p, _gravity, delta);
      // Age is measured from the scheduled birth, so it does not gather rounding errors step by
      // step.
      p.age = now - _born_at[i];
    }
    if (_emitting && _release_at[i] <= now) {
      const double release = _release_at[i];
      // A release within this step starts with the part of the step after it.
      spawn(p, now - std::max(release, _time));
      _born_at[i] = release;
      _dies_at[i] = release + _lifetime;
      // The next turn counts from the scheduled release, not from now, so frame timing does not
      // make the emitter drift.
      _release_at[i] = _one_shot ? NEVER : release + _lifetime;
      // A step longer than the lifetime can contain both birth and death.
      if (_dies_at[i] <= now) p.alive = false;
    }
  }
  _time = now;
  if (_one_shot && !_finished && alive_count() == 0 &&
      std::all_of(_release_at.begin(), _release_at.end(), [](double t) { return t == NEVER; })) {
    // The state is settled before the signal, so a handler calling set_emitting(true) starts a new
    // run.
    _finished = true;
    _emitting = false;
    finished.emit();
  }
}

void Particles::spawn(Particle& p, double age) {
  // Fixed draw order: position x, y, angle, speed, damping, scale.
  const Vec2 offset(_rng.randf_range(-_extents.x, _extents.x), _rng.randf_range(-_extents.y, _extents.y));
  const double turn = _rng.randf_range(-_spread, _spread);
  const double speed = _rng.randf_range(_speed_min, _speed_max);
  p.damping = _rng.randf_range(_damping_min, _damping_max);
  p.scale = _rng.randf_range(_scale_min, _scale_max);
  p.position = offset;
  p.velocity = _direction.rotated(turn) * speed;
  if (!_local) {
    const Transform2D to_canvas = global_transform();
    p.position = to_canvas.xform(p.position);
    // Velocity takes only the basis, because the emitter's position must not add to it. Gravity is
    // not transformed, so it pulls along canvas axes here and along the emitter's axes in local
    // mode.
    p.velocity = to_canvas.basis_xform(p.velocity);
  }
  p.alive = true;
  p.age = age;
  if (age > 0.0) integrate(p, _gravity, age);
}

void Particles::integrate(Particle& p, Vec2 gravity, double delta) {
  p.velocity += gravity * delta;
  const double speed = p.velocity.length();
  // Damping lowers the speed and keeps the direction: speed 100 with damping 50 over 0.1 s becomes
  // 95, while speed 3 stops at 0 instead of reversing.
  if (p.damping > 0.0 && speed > 0.0) p.velocity *= std::max(0.0, speed - p.damping * delta) / speed;
  p.position += p.velocity * delta;
}

void Particles::set_texture(std::shared_ptr<const Texture> texture) {
  _texture = std::move(texture);
  request_redraw();
}

void Particles::draw(Canvas& canvas) {
  // Particles kept on the canvas are drawn back through the emitter's place.
  const Transform2D to_local = _local ? Transform2D() : global_transform().inverse();
  const Vec2 size = _texture ? _texture->size() : Vec2();
  for (const Particle& p : _particles) {
    if (!p.alive) continue;
    const Vec2 at = to_local.xform(p.position);
    if (_texture) {
      const Vec2 scaled = size * p.scale;
      canvas.draw_texture_rect(_texture, Rect2(at - scaled * 0.5, scaled), _color);
    } else {
      canvas.draw_circle(at, 16.0 * p.scale, _color, false);
    }
  }
}

int Particles::alive_count() const {
  return static_cast<int>(std::count_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.alive; }));
}

}  // namespace velkor::engine
