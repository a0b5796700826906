/*
 * Picks the one growth row that stands for a card and can also print the whole table at its
 * current column. The describe method gets the table from CardGrowth, chooses the row and moves
 * the table into the result, which metrics then reads.
 */
#include "guide/card_readout.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "guide/card_growth.h"

namespace velkor {

namespace {

constexpr std::string_view TOTAL_PREFIX = "Всего за ";
constexpr std::string_view HEADLINE_PREFIX = "Урон за ";
constexpr std::string_view JOINER = "   ·   ";

// The first total row; before one, the first row that changes between the
// owned star's column and the next star's, else the top row.
const GrowthRow& headline_row(const std::vector<GrowthRow>& rows, int star, int target) {
  // Star n sits in column n - 1. At three stars the target is also 3, so both columns are the
  // same, no row changes, and the first total or the top row is chosen.
  const auto from = static_cast<std::size_t>(star - 1);
  const auto to = static_cast<std::size_t>(target - 1);
  const GrowthRow* candidate = &rows.front();
  for (const GrowthRow& row : rows) {
    if (row.total) return row;
    // Once the candidate is a changing row it stays; only a total can still replace it.
    const bool candidate_steady = candidate->values[from] == candidate->values[to];
    if (candidate_steady && row.values[from] != row.values[to]) candidate = &row;
  }
  return *candidate;
}

}  // namespace

std::optional<HeadlineMetric> CardReadout::describe(const GameSession* game, std::string_view id) {
  if (id.empty() || !GameDatabase::has_skill(id)) return std::nullopt;
  std::optional<GrowthTable> data = game != nullptr
                                        ? CardGrowth::describe(game->get_player(), game->active_schools, id)
                                        : CardGrowth::describe(Participant{}, {}, id);
  // headline_row takes the front row, so an empty table must stop here.
  if (!data || data->rows.empty()) return std::nullopt;

  HeadlineMetric headline;
  // A star of 0 is read as 1, which keeps the column index from going below zero.
  headline.star = std::max(1, data->star);
  headline.target = std::min(3, headline.star + 1);
  const GrowthRow& row = headline_row(data->rows, headline.star, headline.target);
  headline.label = row.label;
  if (headline.label.starts_with(TOTAL_PREFIX)) {
    headline.label.replace(0, TOTAL_PREFIX.size(), HEADLINE_PREFIX);
  }
  // Read before the table is moved out, since both row and index belong to it.
  headline.value = row.values[static_cast<std::size_t>(data->index)];
  headline.data = std::move(*data);
  return headline;
}

std::string CardReadout::metrics(const HeadlineMetric& headline) {
  const GrowthTable& data = headline.data;
  const auto column = static_cast<std::size_t>(std::clamp(data.index, 0, 3));
  std::string text;
  for (const GrowthRow& row : data.rows) {
    if (!text.empty()) text.append(JOINER);
    text.append(row.label).append(" ").append(row.values[column]);
  }
  return text;
}

}  // namespace velkor
