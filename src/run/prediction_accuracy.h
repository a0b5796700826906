#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/value.h"

namespace velkor {

// Brier score of the hidden model's pairwise predictions: the mean of
// (predicted chance − outcome)² over every pair of players at rated tables.
struct BrierScore {
  int64_t samples = 0;
  double sum = 0.0;

  void add(double chance, double outcome) {
    const double miss = chance - outcome;
    sum += miss * miss;
    ++samples;
  }
  double mean() const { return samples > 0 ? sum / static_cast<double>(samples) : 0.0; }
};

// Per mode: over all time, and over this month.
struct ModeAccuracy {
  BrierScore all;
  BrierScore month;
};

// The model's accuracy per mode ("solo", "team"), for the operations report.
struct PredictionAccuracy {
  std::map<std::string, ModeAccuracy> modes;

  // {mode: {"samples", "brier", "monthly": {"samples", "brier"}}}
  Value to_value() const;
};

}  // namespace velkor
