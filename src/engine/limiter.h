#pragma once

#include <atomic>

#include "engine/audio_effect.h"

namespace velkor::engine {

// A peak limiter for the master bus. The signal first passes the soft-clip
// gain; then, with a stereo-linked envelope that follows a rise at once and
// falls with the release time, levels above the threshold are bent by a
// soft knee that approaches the ceiling and never reaches it:
//   out(x) = x                                   for x <= t
//   out(x) = t + (c - t)(1 - exp(-(x - t)/(c - t)))  above,
// which leaves the slope 1 at the threshold. Since the envelope is never
// below the sample it scales, no sample leaves the ceiling; a final clamp
// guards it all the same.
class Limiter : public AudioEffect {
 public:
  static constexpr double DEFAULT_CEILING_DB = -3.0;
  static constexpr double DEFAULT_THRESHOLD_DB = -5.0;
  static constexpr double DEFAULT_SOFT_CLIP_DB = -1.0;
  static constexpr double DEFAULT_RELEASE_SECONDS = 0.1;

  void process(float* stereo, int frames, int sample_rate) override;
  void reset() override { _envelope = 0.0; }

  // The threshold is held at or below the ceiling.
  void set_ceiling_db(double db) { _ceiling_db.store(db); }
  double ceiling_db() const { return _ceiling_db.load(); }
  void set_threshold_db(double db) { _threshold_db.store(db); }
  double threshold_db() const { return _threshold_db.load(); }
  void set_soft_clip_db(double db) { _soft_clip_db.store(db); }
  double soft_clip_db() const { return _soft_clip_db.load(); }
  void set_release_seconds(double seconds) { _release_seconds.store(seconds); }
  double release_seconds() const { return _release_seconds.load(); }

  // The static curve, for a level that has already passed the soft-clip
  // gain (linear amplitudes).
  static double curve(double level, double threshold, double ceiling);

 private:
  std::atomic<double> _ceiling_db{DEFAULT_CEILING_DB};
  std::atomic<double> _threshold_db{DEFAULT_THRESHOLD_DB};
  std::atomic<double> _soft_clip_db{DEFAULT_SOFT_CLIP_DB};
  std::atomic<double> _release_seconds{DEFAULT_RELEASE_SECONDS};
  double _envelope = 0.0;  // mixing thread only
};

}  // namespace velkor::engine
