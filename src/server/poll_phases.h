#pragma once

#include <cstdint>

namespace velkor {

// Where the last poll's time went, in monotonic microseconds, cleared at the
// start of every poll. Kept in memory only, for benchmarks and profiling: a
// slow poll is named by its largest phase rather than guessed at.
struct PollPhases {
  int64_t advance_us = 0;    // every table's advance, its store and its broadcast
  int64_t step_us = 0;       // the tables' own phase steps (the fight among them)
  int64_t store_us = 0;      // the stepped tables' saved forms
  int64_t broadcast_us = 0;  // the stepped tables' snapshots to their seats
  int64_t pulse_us = 0;      // the pulse step
  int64_t persist_us = 0;    // the journal record or the full checkpoint
  int64_t commit_store_us = 0;   // within a journal commit: the tables stored late
  int64_t commit_encode_us = 0;  // the changed tables encoded
  int64_t commit_record_us = 0;  // the record framed and checksummed
  int64_t commit_write_us = 0;   // the record appended to the file
  int64_t prepare_us = 0;    // the duel precomputation at the poll's end
  int64_t prepare_late_us = 0;  // how far the precomputation ran past its own end
  int64_t tables_stepped = 0;
  int64_t journal_bytes = 0;     // the journal record's size
  // The duels the stepped tables' fights ran: taken whole from the
  // precomputation, finished from its duel in progress, or run afresh.
  int64_t duels_reused = 0;
  int64_t duels_finished = 0;
  int64_t duels_fresh = 0;
};

}  // namespace velkor
