#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vec2.h"

namespace velkor::engine {

// Named clips of one 2D value track each, played only by hand: the player
// never advances by itself; its owner seeks it (each frame, say) and every
// play or seek hands the value to the target at once.
//
// Between keys the track is a cubic Hermite curve with Catmull-Rom tangents
// made from the neighbouring keys over their uneven spacing,
//   m_i = (p_{i+1} - p_{i-1}) / (t_{i+1} - t_{i-1}),
// with the end keys repeated (so m_0 = (p_1 - p_0) / (t_1 - t_0)). The curve
// passes through every key; before the first key and after the last it
// holds their values.
class ClipPlayer {
 public:
  struct Key {
    double time = 0.0;
    Vec2 value;
  };
  struct Clip {
    double length = 1.0;
    std::vector<Key> keys;  // ascending, distinct times
  };

  // The track's value at `time`.
  static Vec2 sample(std::span<const Key> keys, double time);

  // False (and nothing is stored) for a clip without keys, with times that
  // do not rise, or with a length not above 0. A clip of a known name is
  // replaced.
  bool add_clip(std::string name, Clip clip);
  bool has_clip(std::string_view name) const { return _clips.find(name) != _clips.end(); }
  const Clip* clip(std::string_view name) const;

  // Receives the value on every play and seek.
  void set_target(std::function<void(Vec2)> target) { _target = std::move(target); }

  // Starts `name` from its start, applying its first key now; false for an
  // unknown clip (then nothing changes).
  bool play(std::string_view name);
  // Moves the playing clip to `time` (held inside 0..length) and applies
  // the value there; false when nothing plays.
  bool seek(double time);
  void stop() { _playing = false; }
  bool is_playing() const { return _playing; }
  // The playing clip's name; empty when stopped.
  std::string_view current_clip() const { return _playing ? std::string_view(_current) : std::string_view(); }
  double position() const { return _position; }
  // The last value applied.
  Vec2 value() const { return _value; }

 private:
  void apply();

  std::map<std::string, Clip, std::less<>> _clips;
  std::function<void(Vec2)> _target;
  std::string _current;
  const Clip* _clip = nullptr;
  double _position = 0.0;
  Vec2 _value;
  bool _playing = false;
};

}  // namespace velkor::engine
