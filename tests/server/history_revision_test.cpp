/*
 * Checks that saved forms which take known history entries on trust still encode like a full
 * encoding. The first tests give EncodingCache::copy_changed a path to lists whose shared entries
 * the caller vouches for; the later ones pass the table's history revision to
 * TableCheckpoint::store to the same end. An unchanged revision says that the entries already
 * saved still stand, while a hand edit, a read-back or a reloaded table must end that trust.
 * Spliced bytes are compared with those of fresh, which encodes without a cache.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/value_codec.h"
#include "server/encoding_cache.h"
#include "server/table.h"
#include "server/table_checkpoint.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

std::string fresh(const Value& value) {
  const Bytes bytes = ValueCodec::encode(value);
  return std::string(bytes.begin(), bytes.end());
}

using Step = EncodingCache::Step;
// The path reads seats, then any element, then history. Step::ANY makes one path cover the
// histories of both seats that state_with builds.
constexpr std::array<Step, 3> HISTORIES = {Step{"seats"}, Step{"", Step::ANY}, Step{"history"}};

// Rounds count from 1, so entry i holds round i + 1: seat_with(3) has the rounds 1, 2 and 3.
Value seat_with(int entries) {
  Value history = make_array();
  for (int i = 0; i < entries; ++i) history.push_back(Value{{"round", i + 1}, {"journal", Value::array({i, i})}});
  return Value{{"gold", 10}, {"history", std::move(history)}};
}

// Only the first seat's history varies in length. The second has a single entry of round 1, which
// one case below changes unannounced.
Value state_with(int entries) { return Value{{"id", "t1"}, {"seats", Value::array({seat_with(entries), seat_with(1)})}}; }

// The vouched lists' shared entries are taken as they were, everything else
// is followed as ever, and the splice stays the fresh encoding of the copy.
TEST(VouchedLists, OnlyTheEntriesPastTheSharedOnesAreCopied) {
  // The change edits the source after a first copy. Each case judges the copy itself, because not
  // every copy is meant to equal its source.
  struct Case {
    const char* what;
    std::function<void(Value&)> change;
    std::function<void(const Value& copy, const Value& source)> check;
  };
  // Seat 0 starts with the rounds 1, 2 and 3. Erasing index 1 leaves 1 and 3 in the source, but
  // the two shared entries are vouched for, so the copy may keep 1 and 2 and only its length is
  // checked. In the next case the copy likewise keeps round 1 although the source says 77.
  const std::vector<Case> cases = {
      {"an appended entry is copied",
       [](Value& s) { s["seats"][0]["history"].push_back(Value{{"round", 9}}); },
       [](const Value& copy, const Value& source) { EXPECT_EQ(copy, source); }},
      {"a shorter list is cut",
       [](Value& s) { s["seats"][0]["history"].erase(s["seats"][0]["history"].begin() + 1); },
       [](const Value& copy, const Value&) { EXPECT_EQ(copy["seats"][0]["history"].size(), 2u); }},
      {"a shared entry is taken on the caller's word",
       [](Value& s) { s["seats"][1]["history"][0]["round"] = 77; },
       [](const Value& copy, const Value&) { EXPECT_EQ(get_int(copy["seats"][1]["history"][0], "round", 0), 1); }},
      {"the rest of a seat is compared",
       [](Value& s) { s["seats"][1]["gold"] = 3; },
       [](const Value& copy, const Value& source) { EXPECT_EQ(copy, source); }},
      {"a history of another kind is replaced",
       [](Value& s) { s["seats"][0]["history"] = "none"; },
       [](const Value& copy, const Value& source) { EXPECT_EQ(copy, source); }},
  };
  for (const Case& c : cases) {
    EncodingCache cache;
    Value copy = make_dict();
    const Value before = state_with(3);
    cache.copy_changed(copy, before);
    std::string first;
    // Encoded once before the change, so that the second append has kept parts it could wrongly
    // reuse.
    ASSERT_TRUE(cache.append(first, copy));
    Value source = before;
    c.change(source);
    // Only this second copy gets the path; the first had nothing saved that could be vouched for.
    cache.copy_changed(copy, source, HISTORIES);
    c.check(copy, source);
    std::string out;
    ASSERT_TRUE(cache.append(out, copy)) << c.what;
    // Held against the copy and not the source, since a vouched entry may differ between the two.
    EXPECT_EQ(out, fresh(copy)) << c.what;
  }
}

TEST(VouchedLists, APathBelowTheFollowedPartsVouchesForNothing) {
  EncodingCache cache;
  Value copy = make_dict();
  cache.copy_changed(copy, state_with(2));
  Value source = state_with(2);
  source["seats"][0]["history"][0]["journal"][0] = 5;
  // The path ends at the very journal that was changed, where the source now has 5 in place of 0.
  // If it were honoured, the copy would keep the 0 and both checks below would fail.
  const std::array<Step, 5> deep = {Step{"seats"}, Step{"", 0}, Step{"history"}, Step{"", 0}, Step{"journal"}};
  EXPECT_TRUE(cache.copy_changed(copy, source, deep));
  EXPECT_EQ(copy, source);
}

// A whole match stored with the table's history revision after every step
// and command: each journal entry is the fresh encoding of the saved form,
// through settlements, broadcasts and a restore midway.
TEST(HistoryRevision, EveryRevisedStoreOfAWholeMatchEncodesAsTheFreshForm) {
  test::TableRig rig;
  rig.make(2, 6);
  TableCheckpoint saved;
  int checked = 0;
  bool restored = false;
  const auto check = [&](const std::string& when) {
    // The revision is read together with the state it speaks for; one from another moment could
    // vouch for entries that have changed since.
    saved.store(rig.table->d, rig.table->checkpoint_game(), rig.table->history_revision());
    std::string entry;
    ASSERT_TRUE(saved.append_encoded(entry)) << when;
    ASSERT_EQ(entry, fresh(rig.table->checkpoint())) << when;
    ++checked;
    std::vector<int> seats;
    for (int seat = 0; seat < rig.table->seat_count(); ++seat) seats.push_back(seat);
    // Compared again after the snapshots are lent: a broadcast that raised the revision would cost
    // the next store its trust in the saved entries.
    const uint64_t revision = rig.table->history_revision();
    rig.table->lend_snapshots(seats, [&](int seat, const Value& snapshot) {
      std::string frame;
      if (saved.append_snapshot(frame, snapshot, seat)) {
        EXPECT_EQ(frame, fresh(snapshot)) << when << ", seat " << seat;
      }
    });
    EXPECT_EQ(rig.table->history_revision(), revision) << "lending keeps the histories: " << when;
  };
  check("created");
  rig.pick_heroes();
  int bought_in = -1;
  for (int poll = 0; poll < 40000 && rig.table->phase() != "finished"; ++poll) {
    const int64_t turn = rig.table->turn();
    const uint64_t revision = rig.table->history_revision();
    rig.step(0.25);
    if (rig.table->turn() != turn) {
      // The revision may stay the same only while earlier entries are left alone, so this holds
      // for steps that settle a round as well.
      EXPECT_EQ(rig.table->history_revision(), revision) << "a step appends to the histories only";
      check(rig.table->phase() + " of round " + std::to_string(rig.table->game.round));
    }
    // Comes after the check for the step, so the purchase gets a store of its own.
    if (rig.table->phase() == "shop" && rig.table->game.round != bought_in) {
      bought_in = rig.table->game.round;
      if (!rig.table->participant(0).eliminated) {
        rig.send(0, "buy", 0);
        check("a purchase in round " + std::to_string(rig.table->game.round));
      }
      rig.ready_humans();
    }
    if (!restored && rig.table->game.round == 4 && rig.table->phase() == "shop") {
      // A restart: the table is read back from its checkpoint under a new
      // revision, and the saved form is followed on from its last store.
      Value back;
      // Sent through the codec and back, so the new table is built from what the bytes carry and
      // not from the live value.
      ASSERT_EQ(ValueCodec::decode(ValueCodec::encode(rig.table->checkpoint()), back), Error::ok);
      auto again = std::make_unique<Table>(rig.clock, [](std::size_t count) { return Bytes(count, 7); });
      ASSERT_TRUE(again->load_checkpoint(back));
      // The saved form still knows the old table's revision, and an equal number would vouch for
      // entries on the new table's behalf. The comparison has to come before the move below, which
      // destroys the old table.
      EXPECT_NE(again->history_revision(), rig.table->history_revision());
      rig.table = std::move(again);
      restored = true;
      check("restored");
    }
  }
  EXPECT_EQ(rig.table->phase(), "finished");
  EXPECT_TRUE(restored);
  EXPECT_GT(checked, 60);
}

// A saved form changed by hand, or read back, trusts no earlier revision.
TEST(HistoryRevision, AHandEditOrAReadBackVouchesForNothing) {
  test::TableRig rig;
  rig.make(2, 6);
  rig.pick_heroes();
  // Run to the results phase, so that seat 0 has a history entry for the changes below to alter.
  ASSERT_TRUE(rig.run_to("results"));
  // Both stores in a case pass this same number, as the table does not change between them. Going
  // by the number alone, the second store could keep the altered round 99, which the comparison
  // with the table's own checkpoint would reveal.
  const uint64_t revision = rig.table->history_revision();
  const std::vector<std::pair<std::string, std::function<void(TableCheckpoint&)>>> breaks = {
      {"a hand edit", [](TableCheckpoint& s) { s.edit_table()["seats"][0]["history"][0]["round"] = 99; }},
      {"a read back",
       [](TableCheckpoint& s) {
         // The same alteration as by hand, but it arrives through from_value, so the saved form
         // never sees an edit.
         Value changed = s.to_value();
         changed["table"]["seats"][0]["history"][0]["round"] = 99;
         ASSERT_TRUE(TableCheckpoint::from_value(changed, s));
       }},
  };
  // Each case gets a saved form of its own, so the trust lost in one does not hide a fault in the
  // next.
  for (const auto& [what, change] : breaks) {
    TableCheckpoint saved;
    saved.store(rig.table->d, rig.table->checkpoint_game(), revision);
    change(saved);
    saved.store(rig.table->d, rig.table->checkpoint_game(), revision);
    std::string entry;
    ASSERT_TRUE(saved.append_encoded(entry)) << what;
    EXPECT_EQ(entry, fresh(rig.table->checkpoint())) << what;
  }
}

}  // namespace
}  // namespace velkor
