// The pulse's clock records are encoded straight from the table's state; the
// bytes must be exactly those of the clock record built as a Value and
// encoded, whatever the table, phase, seat and pause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/value_codec.h"
#include "battle/pace.h"
#include "server/msgpack_writer.h"
#include "server/seat_clock.h"
#include "team_table_rig.h"

namespace velkor {
namespace {

using test::TableRig;
using test::TeamRig;

// The codec's bytes are copied into a std::string because append_clock and the MsgpackWriter calls
// append to one, so both sides compare with a plain equality.
std::string encoded(const Value& value) {
  const Bytes bytes = ValueCodec::encode(value);
  return std::string(bytes.begin(), bytes.end());
}

// The record the pulse sent before it was encoded straight: the clock as a
// Value with its pause mark.
std::string value_path(const Table& table, int seat, bool paused) {
  // The pause mark is added to the clock's own dictionary, so the straight encoder has to count it
  // among the map's entries and write it where the codec does.
  Value clock = table.clock_for(seat);
  clock["paused"] = paused;
  return encoded(clock);
}

// Every seat, paused and not: the same bytes both ways, and the seat clock
// answered is the one the record shows.
void expect_same_records(const Table& table, const std::string& label) {
  // The range runs one below the first seat and one past the last: a table of eight seats is asked
  // for -1 to 8, ten values. Both ways must therefore also agree on numbers that belong to no
  // seat.
  for (int seat = -1; seat <= table.seat_count(); ++seat) {
    for (const bool paused : {false, true}) {
      SCOPED_TRACE(label + " seat " + std::to_string(seat) + (paused ? " paused" : ""));
      std::string frame;
      // The frame starts empty, so the comparison covers everything append_clock wrote.
      const SeatClock shown = table.append_clock(frame, seat, paused);
      EXPECT_EQ(frame, value_path(table, seat, paused));
      // The right side comes from a clock without a pause mark, so the answered seat clock must be
      // the same whether or not the record was paused. A record that shows no clock would be an
      // empty optional and fail.
      EXPECT_EQ(std::optional<SeatClock>(shown), SeatClock::shown_by(table.clock_for(seat)));
    }
  }
}

TEST(PulseClock, EncodedRecordsOfAPlainTableMatchTheValueRecordsInEveryPhase) {
  struct Case {
    std::string label;
    std::function<void(TableRig&)> to;
  };
  // Each step starts from a newly made table and plays it forward through the rig, so the phases
  // are reached by real play and not by setting the phase field.
  const std::vector<Case> cases = {
      {"hero", [](TableRig&) {}},
      {"hero, one seat chose", [](TableRig& rig) { rig.send(0, "hero", std::string(GameDatabase::HERO_ORDER[0])); }},
      {"shop, one seat ready",
       [](TableRig& rig) {
         rig.pick_heroes();
         ASSERT_TRUE(rig.run_to("shop"));
         rig.send(1, "ready");
       }},
      {"battle, its pairs on screen",
       [](TableRig& rig) {
         rig.pick_heroes();
         ASSERT_TRUE(rig.run_to("battle"));
       }},
      {"battle, some pairs done",
       [](TableRig& rig) {
         rig.pick_heroes();
         ASSERT_TRUE(rig.run_to("battle"));
         // Moves the clock to the moment when the intro and the first pair's wall time have both
         // passed. A pair without a wall time adds 0.0, which leaves only the intro.
         rig.table->d["elapsed"] = Pace::INTRO + rig.table->game.current_pairs[0].wall.value_or(0.0);
       }},
      {"results",
       [](TableRig& rig) {
         rig.pick_heroes();
         ASSERT_TRUE(rig.run_to("results"));
       }},
  };
  for (const Case& c : cases) {
    TableRig rig;
    rig.make(2, 6);
    // A failed ASSERT inside a step returns from that step alone. The comparison below still runs,
    // on whatever phase the table had reached, and the test is still reported as failed.
    c.to(rig);
    expect_same_records(*rig.table, c.label);
  }
}

TEST(PulseClock, EncodedRecordsMatchWhenTheStateLacksOrBendsItsFields) {
  struct Case {
    std::string label;
    // The bend gets only the state dictionary and is applied after normal play has ended, so the
    // rig never has to play on with missing or odd fields.
    std::function<void(Value&)> bend;
  };
  const std::vector<Case> cases = {
      {"no turn", [](Value& d) { d.erase("turn"); }},
      {"no times", [](Value& d) {
         d.erase("left");
         d.erase("elapsed");
       }},
      {"times as integers", [](Value& d) {
         // MessagePack has separate formats for integers and reals, so both ways must settle on
         // the same one when the state holds 12 instead of 12.0.
         d["left"] = 12;
         d["elapsed"] = 3;
       }},
      {"a large turn", [](Value& d) { d["turn"] = int64_t{1} << 40; }},
      {"turn as a whole real", [](Value& d) { d["turn"] = 7.0; }},
      {"no seats", [](Value& d) { d.erase("seats"); }},
      {"seats not a list", [](Value& d) { d["seats"] = make_dict(); }},
      {"battle without pairs", [](Value& d) { d["phase"] = "battle"; }},
      {"teams flag on a plain table", [](Value& d) {
         d["phase"] = "battle";
         d["teams"] = true;
       }},
  };
  for (const Case& c : cases) {
    TableRig rig;
    rig.make(2, 6);
    rig.pick_heroes();
    ASSERT_TRUE(rig.run_to("shop"));
    rig.send(0, "ready");
    // The pairs live in the game and not in the dictionary that bend receives, so this case is
    // recognised by its label. Changing the label in the list alone would silently drop this step.
    if (c.label == "battle without pairs") rig.table->game.current_pairs.clear();
    c.bend(rig.table->d);
    expect_same_records(*rig.table, c.label);
  }
}

TEST(PulseClock, EncodedRecordsOfATeamTableCarryItsKeysAndTheDraftAsTheValueRecords) {
  struct Case {
    std::string label;
    std::function<void(TeamRig&)> to;
  };
  const std::vector<Case> cases = {
      {"draft", [](TeamRig&) {}},
      {"draft, two picks", [](TeamRig& rig) {
         // The seat to pick is asked for again in each round, since a pick moves the draft on. A
         // negative seat means nobody is to pick, which ends the loop before two picks.
         for (int pick = 0; pick < 2 && rig.team().draft_seat() >= 0; ++pick) {
           const int seat = rig.team().draft_seat();
           rig.send(seat, "hero", Value(rig.team().auto_hero(seat)));
         }
       }},
      {"shop", [](TeamRig& rig) { rig.to_shop(); }},
      {"battle", [](TeamRig& rig) {
         rig.to_shop();
         ASSERT_TRUE(rig.run_to("battle"));
       }},
      {"with its stage", [](TeamRig& rig) {
         rig.to_shop();
         rig.table->d["team_stage"] = Value{{"stage", 2}, {"of", 3}};
       }},
      {"training", [](TeamRig& rig) {
         rig.to_shop();
         rig.table->d["training"] = true;
       }},
  };
  for (const Case& c : cases) {
    TeamRig rig;
    rig.make({3, 4, 5});
    c.to(rig);
    expect_same_records(*rig.table, c.label);
  }
}

TEST(PulseClock, AFrozenClockIsSentAgainAsItsRecordWithThePause) {
  // The values sit at awkward spots of the encoding: an id of two-byte letters, one of 40
  // characters that exceeds the 31-byte short string form, a turn beyond 32 bits, a negative turn,
  // a negative zero and an infinity.
  const std::vector<SeatClock> clocks = {
      {},
      {"m1", 14, 2.25, 0.5, true},
      {"стол-7", -3, -0.0, std::numeric_limits<double>::infinity(), false},
      {std::string(40, 't'), int64_t{1} << 33, 1e-300, 25.0, true},
  };
  for (const SeatClock& clock : clocks) {
    for (const bool paused : {false, true}) {
      Value record = clock.to_value();
      record["paused"] = paused;
      EXPECT_EQ(clock.pulse_frame(paused), encoded(record)) << clock.id;
      // Reading the record back must give the same clock although it now carries a pause mark,
      // which is no part of a SeatClock.
      EXPECT_EQ(SeatClock::shown_by(record), clock) << clock.id;
    }
  }
}

// Only the id and the turn are required. Absent times read as 0.0 and an absent ready as false, so
// a clock with just left 2.5 shows an elapsed of 0.0.
TEST(PulseClock, OnlyMatchAndClockRecordsWithAnIdAndATurnShowAClock) {
  const struct {
    Value record;
    std::optional<SeatClock> shown;
  } cases[] = {
      {Value{{"type", "clock"}, {"id", "t1"}, {"turn", 3}, {"left", 2.5}}, SeatClock{"t1", 3, 2.5, 0.0, false}},
      {Value{{"type", "match"}, {"id", "t2"}, {"turn", 4}, {"elapsed", 1.0}, {"ready", true}, {"phase", "shop"}},
       SeatClock{"t2", 4, 0.0, 1.0, true}},
      {Value{{"type", "clock"}, {"id", "t1"}}, std::nullopt},
      {Value{{"type", "clock"}, {"turn", 3}}, std::nullopt},
      {Value{{"type", "lobby"}, {"id", "t1"}, {"turn", 3}}, std::nullopt},
      {Value(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SeatClock::shown_by(c.record), c.shown) << c.record.dump();
}

// Each block stores the writer's bytes beside the equivalent Value, and the last loop compares
// them all with the codec.
TEST(PulseClock, TheWriterEncodesEachItemAsTheCodecDoes) {
  std::vector<std::pair<std::string, Value>> items;
  // The numbers stand on both sides of each change of width in MessagePack: 127 and 128, 255 and
  // 256, -32 and -33, and so on up to the 64-bit limits.
  for (const int64_t number : {int64_t{0}, int64_t{1}, int64_t{127}, int64_t{128}, int64_t{255}, int64_t{256},
                               int64_t{65535}, int64_t{65536}, int64_t{4294967295}, int64_t{4294967296},
                               std::numeric_limits<int64_t>::max(), int64_t{-1}, int64_t{-32}, int64_t{-33},
                               int64_t{-128}, int64_t{-129}, int64_t{-32768}, int64_t{-32769},
                               int64_t{-2147483648LL}, int64_t{-2147483649LL}, std::numeric_limits<int64_t>::min()}) {
    std::string out;
    MsgpackWriter::integer(out, number);
    items.emplace_back(out, Value(number));
  }
  for (const double number : {0.0, -0.0, 1.5, 3.0, -1e300, std::numeric_limits<double>::infinity()}) {
    std::string out;
    MsgpackWriter::real(out, number);
    items.emplace_back(out, Value(number));
  }
  // The literal is split because a hex escape takes every hex digit that follows, and b is one.
  // The bytes ff and fe never occur in valid UTF-8.
  const std::string invalid_utf8 = "a\xff\xfe" "b";
  // Lengths 31 and 32, then 255 and 256, straddle changes of the string header; 65536 is the first
  // length that needs 32 bits.
  for (const std::string& text : {std::string(), std::string(31, 'x'), std::string(32, 'x'), std::string(255, 'x'),
                                  std::string(256, 'x'), std::string(65536, 'x'), std::string("Готовы"),
                                  invalid_utf8}) {
    std::string out;
    MsgpackWriter::string(out, text);
    items.emplace_back(out, Value(text));
  }
  for (const std::string& ascii : {std::string(), std::string("live_pairs"), std::string(31, 'k')}) {
    std::string out;
    MsgpackWriter::key(out, ascii);
    items.emplace_back(out, Value(ascii));
  }
  for (const bool flag : {false, true}) {
    std::string out;
    MsgpackWriter::flag(out, flag);
    items.emplace_back(out, Value(flag));
  }
  for (const std::size_t size : {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{65536}}) {
    std::string out;
    MsgpackWriter::array_header(out, size);
    // The header only announces the count, so the items must follow it to match the codec's whole
    // array.
    for (std::size_t i = 0; i < size; ++i) MsgpackWriter::flag(out, false);
    items.emplace_back(out, Value(Value::array_t(size, Value(false))));
  }
  for (const auto& [written, value] : items) EXPECT_EQ(written, encoded(value)) << value.dump().substr(0, 40);
}

}  // namespace
}  // namespace velkor
