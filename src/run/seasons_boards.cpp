// The season boards, built once per revision, and what a player reads of them.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/season_books.h"
#include "run/seasons.h"

namespace velkor {

namespace {

constexpr std::string_view BOOK_NAMES[3] = {"", "solo", "team"};

// Index 0 is the overall book under `stats`; 1 and 2 lie one level deeper under `mode_stats`. The
// numbering is that of the first index of the boards array.
const Value& book_of(const Value& fields, std::size_t book) {
  return book == 0 ? member(fields, "stats") : member(member(fields, "mode_stats"), BOOK_NAMES[book]);
}

// Counts missing from the row read as 0, and rating and league are filled for the month alone. The
// rank is not set here: summary takes a rank above 0 as the sign that a row came from a board.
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
  // Staleness goes before pending keys, since a full build reads each account anyway and empties
  // the pending set itself.
  if (boards_.stale) {
    _build_boards(accounts);
  } else if (!boards_.pending.empty()) {
    // A key the roster no longer finds arrives as an empty optional, which leads _move_rows to
    // pass empty rows for it.
    for (const std::string& key : boards_.pending) _move_rows(key, accounts.find(key));
    boards_.pending.clear();
  }
  return boards_;
}

// Numbers the accounts in the order the roster visits them and collects nine lists of rows, one
// for each book and period. An account without games still gets a slot, so a later first game
// finds it there, but it adds no row.
void Seasons::_build_boards(SeasonRoster& accounts) {
  boards_.slots.clear();
  boards_.slot_keys.clear();
  boards_.pending.clear();
  std::array<std::array<std::vector<SeasonBoard::Entry>, 3>, 3> entries;
  accounts.each([this, &entries](const std::string& key, SeasonAccount account) {
    const auto [slot, added] = boards_.slots.emplace(key, boards_.slots.size());
    // The kept pointer leads to the key inside the map's node. An unordered_map does not move its
    // nodes when it rehashes, so the pointer holds until the slots are cleared, which is why both
    // containers are cleared together.
    if (added) boards_.slot_keys.push_back(&slot->first);
    for (std::size_t book = 0; book < 3; ++book) {
      const Value& rows = book_of(account.fields, book);
      for (std::size_t period = 0; period < 3; ++period) {
        const Value& row = member(rows, SeasonBooks::PERIODS[period]);
        if (!SeasonBooks::played(row)) continue;
        entries[book][period].push_back({slot->second, &slot->first, standing(account.nick, row, period == 1)});
      }
    }
  });
  constexpr SeasonBoard::Order ORDERS[3] = {SeasonBoard::Order::week, SeasonBoard::Order::month,
                                            SeasonBoard::Order::total};
  for (std::size_t book = 0; book < 3; ++book) {
    for (std::size_t period = 0; period < 3; ++period) {
      // Fresh board objects replace the old ones, so a standing handed out earlier still owns the
      // board it was given.
      boards_.boards[book][period] =
          std::make_shared<SeasonBoard>(ORDERS[period], std::move(entries[book][period]), boards_.slots.size());
    }
  }
  boards_.stale = false;
}

// One account's rows, as a rebuild would place them: the boards' order is
// total (ties by key), so moving the one row gives the same board.
void Seasons::_move_rows(const std::string& key, const std::optional<SeasonAccount>& account) {
  auto found = boards_.slots.find(key);
  if (found == boards_.slots.end()) {
    // A key without a slot has no rows on the boards, so without an account there is nothing to
    // move.
    if (!account) return;
    // The new slot is the present size of the map, which continues the numbering of _build_boards
    // and keeps slot_keys[slot] pointing at the right key.
    found = boards_.slots.emplace(key, boards_.slots.size()).first;
    boards_.slot_keys.push_back(&found->first);
  }
  const std::size_t slot = found->second;
  const auto key_of = [this](std::size_t at) -> const std::string& { return *boards_.slot_keys[at]; };
  for (std::size_t book = 0; book < 3; ++book) {
    for (std::size_t period = 0; period < 3; ++period) {
      // Stays empty when the account is gone or has no game in the period, for instance after a
      // nick change without a match this week.
      std::optional<StandingRow> placed;
      if (account) {
        const Value& row = member(book_of(account->fields, book), SeasonBooks::PERIODS[period]);
        if (SeasonBooks::played(row)) placed = standing(account->nick, row, period == 1);
      }
      boards_.boards[book][period]->place(slot, std::move(placed), key_of);
    }
  }
}

// Slots count up from 0, so SIZE_MAX stands for none. The callers hand it on to the board's find
// and go by whether a row comes back.
std::size_t Seasons::_slot(const std::string& key) const {
  const auto found = boards_.slots.find(key);
  return found == boards_.slots.end() ? SIZE_MAX : found->second;
}

BookStanding Seasons::_standing(std::size_t book, std::size_t slot) const {
  BookStanding out;
  PeriodStanding* periods[3] = {&out.week, &out.month, &out.total};
  const SeasonPeriod* labels[3] = {nullptr, nullptr, nullptr};
  if (shown_calendar_) {
    labels[0] = &shown_calendar_->week;
    labels[1] = &shown_calendar_->month;
    labels[2] = &shown_calendar_->total;
  }
  // Each period shares the ownership of the calendar it lies in.
  for (std::size_t period = 0; period < 3; ++period) {
    PeriodStanding& standing_out = *periods[period];
    standing_out.board = boards_.boards[book][period];
    // The pointer leads to one period but owns the whole calendar, so the period stays valid after
    // _start has replaced shown_calendar_.
    if (labels[period]) standing_out.period = std::shared_ptr<const SeasonPeriod>(shown_calendar_, labels[period]);
    if (const StandingRow* own = standing_out.board->find(slot)) standing_out.own = *own;
  }
  return out;
}

SeasonSummary Seasons::summary(SeasonRoster& accounts, const std::string& key, bool with_modes) {
  // Has to run before _slot and _standing, which read the boards as they stand and do not bring
  // them up to date.
  _boards(accounts);
  const std::size_t slot = _slot(key);
  SeasonSummary out;
  out.revision = revision_;
  out.overall = _standing(0, slot);
  out.with_modes = with_modes;
  if (with_modes) {
    out.solo = _standing(1, slot);
    out.team = _standing(2, slot);
  }
  if (const auto account = accounts.find(key)) {
    // An account that has not played yet still sees its own name and rating.
    for (std::size_t book = 0; book < 3; ++book) {
      BookStanding* standing_out = book == 0 ? &out.overall : book == 1 ? &out.solo : &out.team;
      // The overall book comes first, so leaving here skips just the two mode books, which were
      // not requested.
      if (book > 0 && !with_modes) break;
      const Value& rows = book_of(account->fields, book);
      PeriodStanding* periods[3] = {&standing_out->week, &standing_out->month, &standing_out->total};
      for (std::size_t period = 0; period < 3; ++period) {
        // A row found on the board carries its rank and is kept; the others are filled from the
        // account's books and stay without a rank.
        if (periods[period]->own.rank > 0) continue;
        periods[period]->own = standing(account->nick, member(rows, SeasonBooks::PERIODS[period]), period == 1);
      }
    }
    const Value& frame = member(account->fields, "frame");
    // A frame name that is not in FRAMES leaves the summary's frame at its default.
    for (const auto known : FRAMES) {
      if (frame.is_string() && frame.get_ref<const std::string&>() == known) out.frame = known;
    }
    out.frames = frame_bits(account->fields);
  }
  return out;
}

MatchRanks Seasons::match_ranks(SeasonRoster& accounts, const std::string& key) {
  const Boards& boards = _boards(accounts);
  const std::size_t slot = _slot(key);
  MatchRanks out;
  ModeRank* ranks[2] = {&out.solo, &out.team};
  std::optional<SeasonAccount> account;
  for (std::size_t mode = 0; mode < 2; ++mode) {
    ModeRank& rank = *ranks[mode];
    // Book mode + 1 skips the overall book, and period 1 is the month, the one period whose rows
    // carry a rating.
    if (const StandingRow* row = boards.boards[mode + 1][1]->find(slot)) {
      rank.rank = row->rank;
      rank.rating = row->rating;
    } else {
      // Not on the board: no game this month, the account's own books tell.
      if (!account) {
        if (const auto found = accounts.find(key)) account.emplace(*found);
      }
      if (account) rank.rating = matchmaking(*account, mode == 1);
    }
    rank.league = league(rank.rating);
  }
  return out;
}

}  // namespace velkor
