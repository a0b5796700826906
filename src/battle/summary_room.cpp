#include "battle/summary_room.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/battle_summary.h"
#include "battle/thread_stock.h"

namespace velkor {

namespace {

// What a summary owns on the heap.
struct KeptSummary {
  std::vector<SideSummary> sides;
  MomentList moments;
  MomentList journal;
  std::string left;
  std::string right;
  std::string left_hero;
  std::string right_hero;
};

std::vector<KeptSummary>* kept() { return ThreadStock<KeptSummary, SummaryRoom::LIMIT>::records(); }

}  // namespace

void SummaryRoom::give(BattleSummary& summary) {
  if (summary.sides.empty()) return;
  auto* rooms = kept();
  if (rooms == nullptr || rooms->size() >= LIMIT) return;
  rooms->push_back(KeptSummary{std::move(summary.sides), std::move(summary.moments), std::move(summary.journal),
                               std::move(summary.left), std::move(summary.right), std::move(summary.left_hero),
                               std::move(summary.right_hero)});
}

bool SummaryRoom::take(BattleSummary& summary) {
  auto* rooms = kept();
  if (rooms == nullptr || rooms->empty()) return false;
  KeptSummary& room = rooms->back();
  summary.sides = std::move(room.sides);
  summary.moments = std::move(room.moments);
  summary.journal = std::move(room.journal);
  summary.moments.clear();
  summary.journal.clear();
  summary.left = std::move(room.left);
  summary.right = std::move(room.right);
  summary.left_hero = std::move(room.left_hero);
  summary.right_hero = std::move(room.right_hero);
  rooms->pop_back();
  return true;
}

std::size_t SummaryRoom::size() {
  const auto* rooms = kept();
  return rooms != nullptr ? rooms->size() : 0;
}

void SummaryRoom::release() { ThreadStock<KeptSummary, SummaryRoom::LIMIT>::release(); }

}  // namespace velkor
