/*
 * Evaluates a smooth curve through timed 2D keys and hands the result to a target. add_clip turns
 * away clips without keys or with times that do not rise, so for a stored clip play can read the
 * first key and sample can divide by key spacing. seek works after a successful play until stop;
 * both play and seek store the value before calling the target.
 */
#include "engine/clip_player.h"

#include <algorithm>

namespace velkor::engine {
namespace {

// The Catmull-Rom tangent at key i over uneven spacing, end keys repeated.
Vec2 tangent(std::span<const ClipPlayer::Key> keys, size_t i) {
  const size_t before = i == 0 ? 0 : i - 1;
  const size_t after = std::min(i + 1, keys.size() - 1);
  // With keys at times 0, 1 and 3, key 1 divides by 3 and key 0 by 1.
  return (keys[after].value - keys[before].value) / (keys[after].time - keys[before].time);
}

}  // namespace

Vec2 ClipPlayer::sample(std::span<const Key> keys, double time) {
  if (keys.empty()) return {};
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The segment [i, i + 1] that holds `time`.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](double t, const Key& key) { return t < key.time; });
  // The checks above leave a key on either side: for keys at 0, 1 and 3 and time 1, next is key 2
  // and i is 1.
  const auto i = static_cast<size_t>(next - keys.begin()) - 1;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  const double span = b.time - a.time;
  const double s = (time - a.time) / span;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
  const double h10 = s3 - 2.0 * s2 + s;
  const double h01 = -2.0 * s3 + 3.0 * s2;
  const double h11 = s3 - s2;
  // Tangents are slopes per unit of time; span rescales them to the segment's 0..1 parameter.
  return a.value * h00 + tangent(keys, i) * (h10 * span) + b.value * h01 + tangent(keys, i + 1) * (h11 * span);
}

bool ClipPlayer::add_clip(std::string name, Clip clip) {
  if (clip.keys.empty() || !(clip.length > 0.0)) return false;
  for (size_t i = 1; i < clip.keys.size(); ++i) {
    if (!(clip.keys[i].time > clip.keys[i - 1].time)) return false;
  }
  // Compared before name is moved into the map.
  const bool replacing_current = _playing && _current == name;
  auto [it, inserted] = _clips.insert_or_assign(std::move(name), std::move(clip));
  // The map keeps its nodes in place, so the playing clip's pointer stays good.
  if (replacing_current) _clip = &it->second;
  (void)inserted;
  return true;
}

const ClipPlayer::Clip* ClipPlayer::clip(std::string_view name) const {
  const auto it = _clips.find(name);
  return it == _clips.end() ? nullptr : &it->second;
}

bool ClipPlayer::play(std::string_view name) {
  const auto it = _clips.find(name);
  if (it == _clips.end()) return false;
  _current = it->first;
  _clip = &it->second;
  _playing = true;
  _position = 0.0;
  _value = _clip->keys.front().value;
  if (_target) _target(_value);
  return true;
}

bool ClipPlayer::seek(double time) {
  if (!_playing) return false;
  _position = std::clamp(time, 0.0, _clip->length);
  apply();
  return true;
}

void ClipPlayer::apply() {
  _value = sample(_clip->keys, _position);
  if (_target) _target(_value);
}

}  // namespace velkor::engine
