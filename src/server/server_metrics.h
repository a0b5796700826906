#pragma once

#include <cstdint>

#include "core/value.h"
#include "server/poll_phases.h"

namespace velkor {

// The operations counters: in memory only, printed in the status line.
struct ServerMetrics {
  int64_t inactive = 0;        // inactive seats of finished non-friendly tables
  int64_t poll_peak_us = 0;    // the longest poll so far
  int64_t save_peak_us = 0;    // the longest checkpoint write or journal commit so far
  int64_t full_writes = 0;     // full checkpoints written
  int64_t writes_failed = 0;   // failed checkpoint writes and journal appends
  int64_t table_batches = 0;   // journal records written
  int64_t invite_drops = 0;    // invited players whose socket dropped
  int64_t invite_returns = 0;  // invited players who signed in again
  Value matchmaking = make_dict();  // the matchmaking statistics record
  int64_t resumed = 0;         // sign-ins that took over a live connection
  int64_t rejected = 0;        // refused sockets, "replaced" not counted
  int64_t completed = 0;       // rated finishes
  int64_t sent_failed = 0;     // packets a socket would not take
  int64_t incidents = 0;       // incident protections
  PollPhases last_poll;        // the last poll's phases, not printed

  Value to_value() const;
};

}  // namespace velkor
