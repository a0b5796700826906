/*
 * Turns the per-mode Brier scores into one nested record, the month's row inside the all-time row;
 * a score without samples gives a mean of 0.0.
 */
#include "run/prediction_accuracy.h"

namespace velkor {

Value PredictionAccuracy::to_value() const {
  Value out = make_dict();
  for (const auto& [mode, accuracy] : modes) {
    Value monthly = make_dict();
    monthly["samples"] = accuracy.month.samples;
    monthly["brier"] = accuracy.month.mean();
    Value row = make_dict();
    row["samples"] = accuracy.all.samples;
    row["brier"] = accuracy.all.mean();
    row["monthly"] = std::move(monthly);
    out[mode] = std::move(row);
  }
  return out;
}

}  // namespace velkor
