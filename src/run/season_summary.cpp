/*
 * Turns a season summary into nested dictionaries, each level converting the one below it:
 * summary, book, then period. The overall book's dictionary is itself the top level, and the
 * revision, frame card and optional modes are added beside its three periods.
 */
#include "run/season_summary.h"

#include <algorithm>

#include "run/seasons.h"

namespace velkor {

Value PeriodStanding::to_value() const {
  Value leaders = make_array();
  int64_t players = 0;
  // Without a board the result keeps its shape, with 0 players and an empty leaders list.
  if (board) {
    players = static_cast<int64_t>(board->rows().size());
    const std::size_t count = std::min(LEADERS, board->rows().size());
    for (std::size_t i = 0; i < count; ++i) leaders.push_back(board->rows()[i].to_value());
  }
  Value out = make_dict();
  out["label"] = period ? period->label : std::string();
  out["players"] = players;
  out["leaders"] = std::move(leaders);
  out["own"] = own.to_value();
  return out;
}

Value BookStanding::to_value() const {
  Value out = make_dict();
  out["week"] = week.to_value();
  out["month"] = month.to_value();
  out["total"] = total.to_value();
  return out;
}

Value SeasonSummary::to_value() const {
  Value out = overall.to_value();
  out["revision"] = revision;
  Value card = make_dict();
  card["frame"] = std::string(frame);
  Value earned = make_array();
  for (std::size_t i = 0; i < Seasons::FRAMES.size(); ++i) {
    // The mask 5 (bits 0 and 2) lists entries 0 and 2, in the order of the known ids.
    if (frames & (1u << i)) earned.push_back(std::string(Seasons::FRAMES[i]));
  }
  card["frames"] = std::move(earned);
  out["frame"] = std::move(card);
  if (with_modes) {
    Value modes = make_dict();
    modes["solo"] = solo.to_value();
    modes["team"] = team.to_value();
    out["modes"] = std::move(modes);
  }
  return out;
}

}  // namespace velkor
