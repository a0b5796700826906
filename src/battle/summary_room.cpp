/*
 * Recycles the heap parts of finished summaries through two stocks of the thread, one of whole
 * summaries and one of single tallies. Giving and taking both work at the back of the stock, so
 * the room given last is taken first. Fitting a list moves single tallies between it and the
 * second stock.
 */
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

std::vector<SourceTally>* spare_tallies() {
  return ThreadStock<SourceTally, SummaryRoom::SPARE_TALLIES>::records();
}

}  // namespace

void SummaryRoom::give(BattleSummary& summary) {
  if (summary.sides.empty()) return;
  auto* rooms = kept();
  // With no stock or a full one nothing is moved, and the summary still owns its parts.
  if (rooms == nullptr || rooms->size() >= LIMIT) return;
  // The values go in by position, in the order of the record's fields. The four names are all
  // strings, so two of them swapped would still compile.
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
  // The moved lists still hold the earlier duel's moments, so they are emptied here; sides and
  // names stay filled for the maker to write over.
  summary.moments.clear();
  summary.journal.clear();
  summary.left = std::move(room.left);
  summary.right = std::move(room.right);
  summary.left_hero = std::move(room.left_hero);
  summary.right_hero = std::move(room.right_hero);
  // Only now, since `room` refers to this last element.
  rooms->pop_back();
  return true;
}

void SummaryRoom::fit(std::vector<SourceTally>& tallies, std::size_t count) {
  auto* spares = spare_tallies();
  if (spares == nullptr) {
    tallies.resize(count);
    return;
  }
  // Surplus records go to the stock until it is full. With 10 tallies, a count of 6 and 62 spares,
  // two are moved and the resize below drops the other two.
  while (tallies.size() > count && spares->size() < SPARE_TALLIES) {
    spares->push_back(std::move(tallies.back()));
    tallies.pop_back();
  }
  if (tallies.size() > count) tallies.resize(count);
  if (tallies.size() < count) tallies.reserve(count);
  while (tallies.size() < count && !spares->empty()) {
    tallies.push_back(std::move(spares->back()));
    spares->pop_back();
  }
  // Makes blank records for what the spares could not fill: from 2 tallies to 5 with one spare, it
  // adds two. After a shortening it changes nothing.
  tallies.resize(count);
}

std::size_t SummaryRoom::size() {
  const auto* rooms = kept();
  return rooms != nullptr ? rooms->size() : 0;
}

void SummaryRoom::release() {
  ThreadStock<KeptSummary, SummaryRoom::LIMIT>::release();
  ThreadStock<SourceTally, SummaryRoom::SPARE_TALLIES>::release();
}

}  // namespace velkor
