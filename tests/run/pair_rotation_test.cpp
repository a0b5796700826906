/*
 * Checks how PairRotation orders the seats for each round's duels. A draw is a flat list in which
 * neighbours form pairs, the first of a pair is side 0, and the last seat of an odd list sits out.
 * Most tests call choose round by round, handing it the duel records and the report of the round
 * before, because the rotation keeps its past draws between calls. A fresh rotation given old
 * records has to rebuild those draws. The helpers behind choose are also tested directly against
 * fixed tables.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "run/pair_rotation.h"

namespace velkor {
namespace {

using Pair = std::pair<int64_t, int64_t>;

// Reduces a draw to unordered pairs, smaller seat first, so two draws compare equal whatever the
// sides. A seat left over at the end is dropped: {0, 4, 2, 6, 1} becomes (0, 4) and (2, 6).
std::set<Pair> pairs_of(const DrawOrder& draw) {
  std::set<Pair> pairs;
  for (std::size_t index = 0; index + 1 < draw.size(); index += 2) {
    pairs.insert({std::min(draw[index], draw[index + 1]), std::max(draw[index], draw[index + 1])});
  }
  return pairs;
}

// A settled round in which side 0 won every duel, for feeding the rotation.
RoundReport report_of(int round, const DrawOrder& draw) {
  RoundReport report;
  report.round = round;
  for (std::size_t index = 0; index + 1 < draw.size(); index += 2) {
    MatchEntry entry;
    entry.winner_id = draw[index];
    entry.loser_id = draw[index + 1];
    entry.winner_side = 0;
    report.entries.push_back(entry);
  }
  // An odd draw ends with the seat that sits out; -1 means that everyone plays.
  report.bye_id = draw.size() % 2 == 1 ? draw.back() : -1;
  return report;
}

// The record names only the rival and leaves the draw unfilled, so the rotation knows just the
// player's own pair.
DuelRecord record_of(int round, int64_t opponent) {
  DuelRecord record;
  record.round = round;
  record.opponent = opponent;
  return record;
}

// A row lists positions in the opening order, and the table repeats every seven rounds: round 8
// equals the opening, and rounds 9 and 16 equal round 2. In the last check, round 4 reads
// positions 0, 4, 5, 1 of {0, 5, 3, 7, 1, 6, 2, 4}, which gives seats 0, 1, 6, 5.
TEST(PairRotation, TheRoundRobinTableByRound) {
  const DrawOrder opening = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<std::pair<int, DrawOrder>> table = {
      {2, {0, 2, 1, 3, 4, 6, 5, 7}},  {3, {0, 3, 1, 2, 4, 7, 5, 6}}, {4, {0, 4, 5, 1, 6, 2, 7, 3}},
      {5, {0, 5, 1, 4, 7, 2, 3, 6}},  {6, {0, 6, 7, 1, 2, 4, 3, 5}}, {7, {0, 7, 6, 1, 2, 5, 3, 4}},
      {8, {0, 1, 2, 3, 4, 5, 6, 7}},  {9, {0, 2, 1, 3, 4, 6, 5, 7}}, {16, {0, 2, 1, 3, 4, 6, 5, 7}},
      {14, {0, 7, 6, 1, 2, 5, 3, 4}},
  };
  for (const auto& [turn, expected] : table) EXPECT_EQ(PairRotation::_circle(opening, turn), expected) << turn;
  // Positions, not seats: the table applies to any first-round order.
  EXPECT_EQ(PairRotation::_circle({0, 5, 3, 7, 1, 6, 2, 4}, 4), (DrawOrder{0, 1, 6, 5, 2, 3, 4, 7}));
}

TEST(PairRotation, EightSeatsMeetEveryOtherOnceInRoundsOneToSeven) {
  PairRotation rotation;
  std::vector<DuelRecord> history;
  // The player is seat 3 here, so being first in the list is what keeps it in front, not having
  // the lowest id.
  const DrawOrder ids = {3, 6, 0, 7, 2, 5, 1, 4};
  RoundReport report;
  std::set<Pair> met;
  std::vector<DrawOrder> draws;
  for (int turn = 1; turn <= 9; ++turn) {
    const DrawOrder draw = rotation.choose(ids, turn, history, report);
    ASSERT_EQ(draw.size(), 8u);
    EXPECT_EQ(draw.front(), 3);
    if (turn == 1) {
      EXPECT_EQ(draw, ids);
    }
    if (turn <= 7) {
      // insert reports false for a pair already in the set, which is how a rematch shows up.
      for (const auto& pair : pairs_of(draw)) EXPECT_TRUE(met.insert(pair).second) << "rematch in round " << turn;
    }
    draws.push_back(draw);
    report = report_of(turn, draw);
  }
  // Eight seats form 8 * 7 / 2 = 28 pairs, exactly seven rounds of four duels.
  EXPECT_EQ(met.size(), 28u);
  EXPECT_EQ(draws[7], draws[0]);
  EXPECT_EQ(draws[8], draws[1]);
  // Round 4: round-1 positions 1 and 5 meet, position 5 on side 0.
  EXPECT_EQ(draws[3][2], ids[5]);
  EXPECT_EQ(draws[3][3], ids[1]);
}

TEST(PairRotation, OptionsCoverEveryPairingWithThePlayerFirstAndNeverSittingOut) {
  // An even count gives the product of odd numbers, so 8 seats give 7 * 5 * 3 = 105. An odd count
  // multiplies the choices of who sits out, the player excepted, by the pairings of the rest: 7
  // seats give 6 * 15 = 90 and 5 seats give 4 * 3 = 12.
  const std::vector<std::pair<std::size_t, std::size_t>> counts = {{8, 105}, {7, 90}, {6, 15}, {5, 12},
                                                                   {4, 3},   {3, 2},  {2, 1}};
  for (const auto& [seats, expected] : counts) {
    DrawOrder ids;
    for (std::size_t seat = 0; seat < seats; ++seat) ids.push_back(static_cast<int64_t>(7 - seat));
    const auto options = PairRotation::_options(ids);
    EXPECT_EQ(options.size(), expected) << seats;
    std::set<std::set<Pair>> distinct;
    for (const auto& option : options) {
      ASSERT_EQ(option.size(), seats);
      EXPECT_EQ(option.front(), ids.front());
      if (seats % 2 == 1 && seats > 1) {
        EXPECT_NE(option.back(), ids.front());
      }
      distinct.insert(pairs_of(option));
    }
    if (seats % 2 == 0) {
      // As many distinct pairings as options means that none is listed twice.
      EXPECT_EQ(distinct.size(), expected);
    }
  }
  EXPECT_EQ(PairRotation::_options({0, 1, 2, 3}),
            (std::vector<DrawOrder>{{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}}));
}

TEST(PairRotation, SevenSeatsSpreadByesAndAvoidLastRoundsPairs) {
  PairRotation rotation;
  std::vector<DuelRecord> history;
  RoundReport report;
  const DrawOrder full = {0, 1, 2, 3, 4, 5, 6, 7};
  DrawOrder draw = rotation.choose(full, 1, history, report);
  report = report_of(1, draw);
  // Seat 7 is out from round 2 on.
  const DrawOrder seven = {0, 4, 2, 6, 1, 5, 3};
  std::map<int64_t, int> byes;
  std::set<Pair> previous = pairs_of(draw);
  for (int turn = 2; turn <= 8; ++turn) {
    draw = rotation.choose(seven, turn, history, report);
    ASSERT_EQ(draw.size(), 7u);
    EXPECT_EQ(draw.front(), 0);
    EXPECT_NE(draw.back(), 0);
    for (const auto& pair : pairs_of(draw)) EXPECT_EQ(previous.count(pair), 0u) << "round " << turn;
    // The bye goes to a seat with the fewest byes so far.
    int fewest = 99;
    // Reading byes[seat] creates a zero entry for a seat without a bye, so all six rivals are
    // compared.
    for (const int64_t seat : {1, 2, 3, 4, 5, 6}) fewest = std::min(fewest, byes[seat]);
    EXPECT_EQ(byes[draw.back()], fewest) << "round " << turn;
    ++byes[draw.back()];
    previous = pairs_of(draw);
    report = report_of(turn, draw);
  }
  // Seven rounds hand out seven byes among six seats, so one seat must get a second and none
  // should reach a third.
  for (const auto& [seat, count] : byes) EXPECT_LE(count, 2) << seat;
}

TEST(PairRotation, AfterAnEliminationTheSearchTakesOverForGood) {
  PairRotation rotation;
  std::vector<DuelRecord> history;
  const DrawOrder full = {0, 1, 2, 3, 4, 5, 6, 7};
  DrawOrder draw = rotation.choose(full, 1, history, RoundReport{});
  draw = rotation.choose({0, 1, 2, 3, 4, 5}, 2, history, report_of(1, draw));
  // Even if eight seats were handed again, the stored first round decides,
  // and a round with six seats is searched, not circled.
  EXPECT_EQ(draw.size(), 6u);
  EXPECT_NE(draw[1], 1);  // the player's round-1 rival is not met again
}

TEST(PairRotation, ARestoredRunRebuildsItsMemoryFromTheDuelRecords) {
  // Rounds 1 to 3 known only by the player's rivals, no report of round 3.
  std::vector<DuelRecord> history = {record_of(1, 1), record_of(2, 2), record_of(3, 3)};
  // Only round 2 carries a full draw. Rounds 1 and 3 can be rebuilt only as the player and its
  // rival.
  history[1].draw = DrawOrder{0, 2, 1, 3, 4, 5};
  PairRotation rotation;
  const DrawOrder draw = rotation.choose({0, 1, 2, 3, 4, 5}, 4, history, RoundReport{});
  // Three draws rebuilt from the records, plus the one just chosen for round 4.
  ASSERT_EQ(rotation.draws().size(), 4u);
  EXPECT_EQ(rotation.draws()[0], (DrawOrder{0, 1}));
  EXPECT_EQ(rotation.draws()[1], (DrawOrder{0, 2, 1, 3, 4, 5}));
  EXPECT_EQ(rotation.draws()[2], (DrawOrder{0, 3}));
  // The player meets a seat it has not met: 4 or 5.
  EXPECT_TRUE(draw[1] == 4 || draw[1] == 5) << draw[1];
}

TEST(PairRotation, TheReportTeachesTheNewestRecordItsWholeDraw) {
  std::vector<DuelRecord> history = {record_of(1, 6)};
  PairRotation rotation;
  rotation.choose({0, 6, 1, 2}, 1, history, RoundReport{});
  RoundReport report = report_of(1, {0, 6, 1, 2});
  // With the winner on side 1, the rebuilt pair must read 1, 2. Listing winners first would give
  // 2, 1 and fail the check below.
  report.entries[1].winner_id = 2;  // side 1 won the second pair
  report.entries[1].loser_id = 1;
  report.entries[1].winner_side = 1;
  // This call also writes to history: the round 1 record receives the full draw taken from the
  // report.
  rotation.choose({0, 6, 1, 2}, 2, history, report);
  EXPECT_EQ(history[0].draw, (DrawOrder{0, 6, 1, 2}));
}

// A valid draw starts with the given player and holds distinct whole numbers from 0 to 7, at least
// two of them. 3.0 counts as whole, 2.5 and the string "2" do not. An empty result stands for an
// invalid draw.
TEST(PairRotation, ValidDraws) {
  const std::vector<std::pair<const char*, DrawOrder>> cases = {
      {"[0, 3]", {0, 3}},
      {"[0, 3.0, 5]", {0, 3, 5}},
      {"[0,1,2,3,4,5,6,7]", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"[3, 0]", {}},
      {"[0]", {}},
      {"[0, 3, 3]", {}},
      {"[0, 8]", {}},
      {"[0, -1]", {}},
      {"[0, 2.5]", {}},
      {"[0, \"2\"]", {}},
      {"[0,1,2,3,4,5,6,7,1]", {}},
      {"{\"a\": 1}", {}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(PairRotation::_valid_draw(Value::parse(text), 0), expected) << text;
  }
  EXPECT_EQ(PairRotation::_key(5, 2), PairRotation::_key(2, 5));
  // The smaller seat comes first in the key: 2 * 8 + 5 = 21.
  EXPECT_EQ(PairRotation::_key(2, 5), 21);
}

TEST(PairRotation, AnInvalidRecordedDrawFallsBackToTheOpponent) {
  // The three draws fail for different reasons: the player is not first, a seat repeats, and a
  // seat is out of range.
  for (const DrawOrder& bad : {DrawOrder{2, 0}, DrawOrder{0, 2, 2}, DrawOrder{0, 9}}) {
    std::vector<DuelRecord> history = {record_of(1, 5)};
    history[0].draw = bad;
    PairRotation rotation;
    rotation.choose({0, 1, 2, 3}, 2, history, RoundReport{});
    EXPECT_EQ(rotation.draws()[0], (DrawOrder{0, 5}));
  }
}

}  // namespace
}  // namespace velkor
