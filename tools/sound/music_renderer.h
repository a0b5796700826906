#pragma once

#include <cstdint>
#include <vector>

#include "music_score.h"

namespace velkor {

// The step sequencer: renders a score into one seamless stereo loop
// (interleaved, at the generator's rate). Every note is written into the loop
// with wrap-around and the room runs over the loop twice, so the tail of the
// last bar sounds under the first and the join has no seam.
class MusicRenderer {
 public:
  static int64_t loop_frames(const MusicScore& score);
  static std::vector<float> render(const MusicScore& score);

 private:
  struct Buses {
    std::vector<float> left, right, send;
  };

  static void render_pad(const MusicScore& score, Buses& buses);
  static void render_bass(const MusicScore& score, Buses& buses);
  static void render_lead(const MusicScore& score, Buses& buses);
  static void render_arp(const MusicScore& score, Buses& buses);
  static void render_drums(const MusicScore& score, Buses& buses);
  static void add_room(const MusicScore& score, Buses& buses);
};

}  // namespace velkor
