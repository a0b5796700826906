#pragma once

#include "battle/side_summary.h"
#include "battle/source_tally.h"
#include "core/value.h"

namespace velkor {

// The one damage rule every result view and the server's season books share:
// a source or a side counts what reached health or shields, without overkill.
// The plain-record forms read stored duels and wire copies, where presence
// matters (a source without `hp_loss` falls back to its damage less overkill;
// a missing number counts 0); the typed forms read the duel's own records.
class AppliedDamage {
 public:
  AppliedDamage() = delete;

  static double of_source(const Value& source);
  static double of_source(const SourceTally& source);
  // The sum over the side's sources; a side without sources gives its `damage`.
  static double of_side(const Value& side);
  static double of_side(const SideSummary& side);

 private:
  static double rule(bool has_hp_loss, double hp_loss, double absorbed, double damage, double overkill);
};

}  // namespace velkor
