/*
 * Checks who sits out a round and who meets whom. Each case makes a table of eight seats, sorts
 * them by lot, since lots settle ties, and writes eliminations, byes and past meetings straight
 * into the table before calling `_pair` or `_best_pairs`. The pairs come out in reverse, so the
 * pair of the lowest lot is the last one in `current_pairs`.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// Seats in lot order, lowest lot first.
std::vector<int> by_lot(const Table& table) {
  // In the result the index is the lot position and the value is the seat number; tests think in
  // positions and look up seats through it.
  std::vector<int> seats;
  for (int i = 0; i < table.seat_count(); ++i) seats.push_back(i);
  std::sort(seats.begin(), seats.end(),
            [&](int a, int b) { return get_int(table.seat(a), "lot", 0) < get_int(table.seat(b), "lot", 0); });
  return seats;
}

void met(Table& table, int64_t a, int64_t b, int64_t last, int64_t count) {
  // The key is the same for either order of the seats, so a second call for the same two replaces
  // the first.
  table.d["pairs"][std::to_string(Table::_pair_key(a, b))] = Value{{"last", last}, {"count", count}, {"winner", a}};
}

TEST(TablePairing, EightSeatsPairInSortedOrderLastPairFirst) {
  TableRig rig;
  Table& table = rig.make(8, 0);
  const std::vector<int> lots = by_lot(table);
  table._pair();
  EXPECT_EQ(table.game.bye_id, -1);
  ASSERT_EQ(table.game.current_pairs.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    // With no past meetings neighbours in lot order are paired: positions 0 and 1 are found at
    // index 3, positions 6 and 7 at index 0.
    const PairEntry& pair = table.game.current_pairs[3 - k];
    EXPECT_EQ(pair.a, lots[2 * k]);
    EXPECT_EQ(pair.b, lots[2 * k + 1]);
  }
  // The smaller seat is multiplied by 8 and the larger added, which gives 21 here.
  EXPECT_EQ(Table::_pair_key(5, 2), 2 * 8 + 5);
  EXPECT_EQ(Table::_pair_key(2, 5), Table::_pair_key(5, 2));
}

TEST(TablePairing, TheByeGoesToFewestByesThenOldestByeThenLowestLot) {
  struct Case {
    const char* what;
    // byes and last bye per lot position (0 = lowest lot) of the seven alive seats
    std::vector<std::pair<int64_t, int64_t>> history;
    int expected_position;
  };
  const Case cases[] = {
      {"nobody had one: lowest lot", {{0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}}, 0},
      {"fewest byes", {{1, 1}, {1, 3}, {0, -1}, {1, 2}, {0, -1}, {1, 4}, {1, 5}}, 2},
      {"equal byes: the oldest", {{1, 4}, {1, 3}, {1, 2}, {1, 5}, {1, 6}, {1, 7}, {1, 8}}, 2},
      {"equal byes and rounds: lowest lot", {{1, 2}, {1, 2}, {1, 2}, {1, 3}, {1, 3}, {1, 3}, {1, 3}}, 0},
  };
  for (const Case& c : cases) {
    TableRig rig;
    Table& table = rig.make(8, 0);
    // Later than any bye in the rows, so the new `last_bye` of 9 cannot be mistaken for an old
    // one.
    table.game.round = 9;
    const std::vector<int> lots = by_lot(table);
    // Seven seats remain, an odd number, so one has to sit out.
    table.participant(lots[7]).eliminated = true;
    for (std::size_t k = 0; k < 7; ++k) {
      table.seat(lots[k])["byes"] = c.history[k].first;
      table.seat(lots[k])["last_bye"] = c.history[k].second;
    }
    const int expected = lots[static_cast<std::size_t>(c.expected_position)];
    // Read before pairing, which raises the count.
    const int64_t byes = get_int(table.seat(expected), "byes", 0);
    table._pair();
    EXPECT_EQ(table.game.bye_id, expected) << c.what;
    EXPECT_EQ(get_int(table.seat(expected), "byes", 0), byes + 1) << c.what;
    EXPECT_EQ(get_int(table.seat(expected), "last_bye", 0), 9) << c.what;
    ASSERT_EQ(table.game.current_pairs.size(), 3u) << c.what;
    for (const PairEntry& pair : table.game.current_pairs) {
      EXPECT_FALSE(pair.holds(expected)) << c.what;
      EXPECT_FALSE(pair.holds(lots[7])) << c.what;
    }
  }
}

TEST(TablePairing, LastRoundsRivalsMeetAgainOnlyWhenEverythingElseCostsMore) {
  struct Case {
    const char* what;
    int64_t alternative;  // the count of both other pairings of the first seat
    bool rematch;
  };
  const Case cases[] = {
      {"alternatives cost 200", 200, false},
      {"alternatives cost as much: the earliest partner", 201, true},
      {"alternatives cost more", 202, true},
  };
  for (const Case& c : cases) {
    TableRig rig;
    Table& table = rig.make(8, 0);
    table.game.round = 5;
    const std::vector<int> lots = by_lot(table);
    for (std::size_t k = 4; k < 8; ++k) table.participant(lots[k]).eliminated = true;
    const int p = lots[0], q = lots[1], r = lots[2], s = lots[3];
    // Round 4 is the one just played, so this rematch costs 200 plus its count of 1, 201 in total.
    // The other two meetings are older and cost only their count: at 200 they win, at 201 the tie
    // goes to the earliest partner, and at 202 the rematch is cheaper.
    met(table, p, q, 4, 1);
    met(table, p, r, 1, c.alternative);
    met(table, p, s, 2, c.alternative);
    table._pair();
    ASSERT_EQ(table.game.current_pairs.size(), 2u) << c.what;
    const PairEntry& first_seat = table.game.current_pairs[1];
    EXPECT_EQ(first_seat.a, p) << c.what;
    EXPECT_EQ(first_seat.b == q, c.rematch) << c.what;
    if (!c.rematch) {
      EXPECT_EQ(first_seat.b, r) << c.what;
    }
  }
  // The memory of an older meeting costs only its count.
  TableRig rig;
  Table& table = rig.make(8, 0);
  table.game.round = 5;
  const std::vector<int> lots = by_lot(table);
  for (std::size_t k = 4; k < 8; ++k) table.participant(lots[k]).eliminated = true;
  met(table, lots[0], lots[1], 3, 1);
  // The first seat can still meet a seat it has never fought, so the best total is 0.
  EXPECT_EQ(table._best_pairs({lots[0], lots[1], lots[2], lots[3]}).cost, 0);
  met(table, lots[0], lots[2], 4, 0);
  met(table, lots[0], lots[3], 4, 0);
  // Both other partners were met last round and now cost 200 each even with a count of 0, which
  // leaves the old meeting as the cheapest at 1.
  EXPECT_EQ(table._best_pairs({lots[0], lots[1], lots[2], lots[3]}).cost, 1);
}

}  // namespace
}  // namespace velkor
