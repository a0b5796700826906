// The practice statistics and the duel journal they are rebuilt from.
#include "fuzz_file.h"
#include "run/duel_journal.h"
#include "run/practice_stats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  const auto stats = fuzz::write_scratch("practice_stats.json", data, size);
  // The queries need an accepted ledger, so refused input skips them; their arguments are
  // constants, so an input replays alike.
  if (const auto ledger = PracticeStats::read(stats)) {
    for (const char* period : {"all", "month", "week"}) (void)PracticeStats::query(*ledger, period, "any", 1767214800);
  }
  // The same bytes serve again as a journal, under a second name.
  const auto journal = fuzz::write_scratch("journal.json", data, size);
  (void)DuelJournal::read(journal);
  (void)PracticeStats::from_journal(journal);
  return 0;
}
