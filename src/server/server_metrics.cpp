/*
 * Copies operations counters into a dictionary that the status line prints as JSON.
 */
#include "server/server_metrics.h"

namespace velkor {

// The keys are part of the printed status line, so renaming one changes what its readers see.
Value ServerMetrics::to_value() const {
  Value out = make_dict();
  out["inactive"] = inactive;
  out["poll_peak_us"] = poll_peak_us;
  out["save_peak_us"] = save_peak_us;
  out["writes_failed"] = writes_failed;
  out["table_batches"] = table_batches;
  out["invite_drops"] = invite_drops;
  out["invite_returns"] = invite_returns;
  out["matchmaking"] = matchmaking;
  out["resumed"] = resumed;
  out["rejected"] = rejected;
  out["completed"] = completed;
  out["sent_failed"] = sent_failed;
  out["incidents"] = incidents;
  return out;
}

}  // namespace velkor
