/*
 * Simulates the swap, takes a snapshot of the hero as it stands, and turns the ordered differences
 * between the two into rows for the panel.
 */
#include "app/hero_stats_forecast.h"

#include <algorithm>

#include "guide/stat_forecast.h"
#include "screens/hero_ledger.h"
#include "screens/hero_stats.h"

namespace velkor {

std::vector<ReplacementForecast::Row> HeroStatsForecast::rows(const Participant& p,
                                                              std::span<const std::string> schools,
                                                              const std::string& incoming, int at) const {
  const std::optional<StatSnapshot> after = HeroStats::preview(p, schools, incoming, at);
  if (!after) return {};
  const StatSnapshot before = HeroStats::snapshot(p, schools);
  std::vector<Row> rows;
  for (const StatChange& change : StatForecast::ordered(before, *after, incoming)) {
    // Changes outside the general stats are dropped; the rest keep the forecast's order.
    const bool general = std::find(StatForecast::GENERAL.begin(), StatForecast::GENERAL.end(), change.id) !=
                         StatForecast::GENERAL.end();
    if (!general) continue;
    // The tint alone decides whether a row is worse, so this relies on the forecast colouring
    // losses with ROSE.
    rows.push_back({change.label, change.value, change.tint == HeroLedger::ROSE});
  }
  return rows;
}

}  // namespace velkor
