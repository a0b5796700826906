// The kept season boards against boards built afresh from every account,
// over a random run of results, renames, new accounts and titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/seeded_rng.h"
#include "fake_roster.h"
#include "run/seasons.h"

namespace velkor {
namespace {

constexpr int64_t JAN_10_2026 = 1767214800 + 9 * 86400;

std::vector<Value> rows_of(const SeasonBoard& board) {
  std::vector<Value> rows;
  for (const StandingRow& row : board.rows()) rows.push_back(row.to_value());
  return rows;
}

// Every board of `kept` equals the board a fresh build gives.
void expect_boards_as_built(Seasons& kept, FakeRoster& roster, int step) {
  Seasons fresh;
  for (std::size_t book = 0; book < 3; ++book) {
    for (std::size_t period = 0; period < 3; ++period) {
      ASSERT_EQ(rows_of(kept.board(roster, book, period)), rows_of(fresh.board(roster, book, period)))
          << "step " << step << ", book " << book << ", period " << period;
    }
  }
}

TEST(SeasonBoardsKept, MoveOnlyTheChangedAccountAndStayAsARebuildWouldMakeThem) {
  FakeRoster roster;
  std::vector<std::string> keys;
  // Few distinct places and nicks: many ties, which the keys must order.
  for (int i = 0; i < 60; ++i) {
    keys.push_back(std::string("k").append(std::to_string((i * 7919) % 1000)));
    roster.keyed(keys.back());
    roster.accounts[keys.back()].nick = std::string("Игрок ").append(std::to_string(i % 5));
  }
  Seasons seasons;
  seasons.sync(roster, JAN_10_2026);
  expect_boards_as_built(seasons, roster, -1);
  SeededRng rng(20260110);
  for (int step = 0; step < 400; ++step) {
    const auto choice = static_cast<int>(rng.randi_range(0, 9));
    std::string key = keys[static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(keys.size()) - 1))];
    if (choice == 0) {
      // A new account signs in: enrolled, on no board yet.
      key = std::string("new").append(std::to_string(step));
      keys.push_back(key);
      seasons.enroll(roster.keyed(key));
    } else if (choice == 1) {
      roster.accounts[key].nick = std::string("Новое имя ").append(std::to_string(rng.randi_range(0, 3)));
      seasons.renamed(key);
    } else if (choice == 2) {
      seasons.grand_title(roster.keyed(key));
    } else {
      Value result{{"id", std::string("t").append(std::to_string(step))},
                   {"teams", choice % 3 == 0},
                   {"place", rng.randi_range(1, choice % 3 == 0 ? 2 : 8)},
                   {"technical", rng.randi_range(0, 9) == 0}};
      seasons.enroll(roster.keyed(key));
      seasons.record(roster.keyed(key), result, std::nullopt);
    }
    // Read now and then, so that several changes are kept at once.
    if (step % 3 == 0) expect_boards_as_built(seasons, roster, step);
  }
  expect_boards_as_built(seasons, roster, 400);
  // A change through a view without its key rebuilds; the boards still agree.
  Value result{{"id", "keyless"}, {"teams", false}, {"place", 1}, {"technical", false}};
  seasons.record(roster[keys[0]], result, std::nullopt);
  expect_boards_as_built(seasons, roster, 401);
}

}  // namespace
}  // namespace velkor
