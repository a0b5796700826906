// The season boards, built once per revision, and what a player reads of them.
#include <string>
#include <utility>
#include <vector>

#include "run/season_books.h"
#include "run/seasons.h"

namespace velkor {

namespace {

constexpr std::string_view BOOK_NAMES[3] = {"", "solo", "team"};

const Value& book_of(const Value& fields, std::size_t book) {
  return book == 0 ? member(fields, "stats") : member(member(fields, "mode_stats"), BOOK_NAMES[book]);
}

StandingRow standing(const std::string& nick, const Value& row, bool month) {
  StandingRow out;
  out.nick = nick;
  out.score = get_int(row, "score", 0);
  out.games = get_int(row, "games", 0);
  out.wins = get_int(row, "wins", 0);
  out.top = get_int(row, "top", 0);
  out.crowns = get_int(row, "crowns", 0);
  if (month) {
    out.rating = get_int(row, "rating", Seasons::START_RATING);
    out.league = Seasons::league(out.rating);
  }
  return out;
}

}  // namespace

const Seasons::Boards& Seasons::_boards(SeasonRoster& accounts) {
  if (boards_.revision == revision_) return boards_;
  std::array<std::array<std::vector<std::pair<std::string, StandingRow>>, 3>, 3> entries;
  accounts.each([&entries](const std::string& key, SeasonAccount account) {
    for (std::size_t book = 0; book < 3; ++book) {
      const Value& rows = book_of(account.fields, book);
      for (std::size_t period = 0; period < 3; ++period) {
        const Value& row = member(rows, SeasonBooks::PERIODS[period]);
        if (!SeasonBooks::played(row)) continue;
        entries[book][period].emplace_back(key, standing(account.nick, row, period == 1));
      }
    }
  });
  constexpr SeasonBoard::Order ORDERS[3] = {SeasonBoard::Order::week, SeasonBoard::Order::month,
                                            SeasonBoard::Order::total};
  for (std::size_t book = 0; book < 3; ++book) {
    for (std::size_t period = 0; period < 3; ++period) {
      boards_.boards[book][period] = std::make_shared<const SeasonBoard>(ORDERS[period], std::move(entries[book][period]));
    }
  }
  boards_.revision = revision_;
  return boards_;
}

BookStanding Seasons::_standing(std::size_t book, const std::string& key) const {
  BookStanding out;
  PeriodStanding* periods[3] = {&out.week, &out.month, &out.total};
  const SeasonPeriod* labels[3] = {nullptr, nullptr, nullptr};
  if (calendar_) {
    labels[0] = &calendar_->week;
    labels[1] = &calendar_->month;
    labels[2] = &calendar_->total;
  }
  for (std::size_t period = 0; period < 3; ++period) {
    PeriodStanding& standing_out = *periods[period];
    standing_out.board = boards_.boards[book][period];
    if (labels[period]) standing_out.label = labels[period]->label;
    if (const StandingRow* own = standing_out.board ? standing_out.board->find(key) : nullptr) standing_out.own = *own;
  }
  return out;
}

SeasonSummary Seasons::summary(SeasonRoster& accounts, const std::string& key, bool with_modes) {
  _boards(accounts);
  SeasonSummary out;
  out.revision = revision_;
  out.overall = _standing(0, key);
  out.with_modes = with_modes;
  if (with_modes) {
    out.solo = _standing(1, key);
    out.team = _standing(2, key);
  }
  if (const auto account = accounts.find(key)) {
    // An account that has not played yet still sees its own name and rating.
    for (std::size_t book = 0; book < 3; ++book) {
      BookStanding* standing_out = book == 0 ? &out.overall : book == 1 ? &out.solo : &out.team;
      if (book > 0 && !with_modes) break;
      const Value& rows = book_of(account->fields, book);
      PeriodStanding* periods[3] = {&standing_out->week, &standing_out->month, &standing_out->total};
      for (std::size_t period = 0; period < 3; ++period) {
        if (periods[period]->own.rank > 0) continue;
        periods[period]->own = standing(account->nick, member(rows, SeasonBooks::PERIODS[period]), period == 1);
      }
    }
    const std::string frame = get_string(account->fields, "frame", NO_FRAME);
    out.frame = frame.empty() ? std::string(NO_FRAME) : frame;
    out.frames = get_array(account->fields, "frames");
  }
  return out;
}

MatchRanks Seasons::match_ranks(SeasonRoster& accounts, const std::string& key) {
  const Boards& boards = _boards(accounts);
  MatchRanks out;
  ModeRank* ranks[2] = {&out.solo, &out.team};
  const auto account = accounts.find(key);
  for (std::size_t mode = 0; mode < 2; ++mode) {
    ModeRank& rank = *ranks[mode];
    if (account) rank.rating = matchmaking(*account, mode == 1);
    rank.league = league(rank.rating);
    if (const StandingRow* row = boards.boards[mode + 1][1]->find(key)) rank.rank = row->rank;
  }
  return out;
}

}  // namespace velkor
