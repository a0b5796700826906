/*
 * Checks that bytes spliced from kept parts equal a full ValueCodec encoding, first for
 * EncodingCache alone and then for TableCheckpoint during a played match. The cache tests hold a
 * source and a copy: copy_changed brings the copy up to the source and append writes the copy's
 * encoding, so a changed source has to pass through copy_changed before append can show it. The
 * checkpoint tests call store first, then append_encoded for the journal entry or append_snapshot
 * for one seat's broadcast frame. The expected bytes are computed on the spot, so the tests hold
 * no fixed byte strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/value_codec.h"
#include "server/encoding_cache.h"
#include "server/table.h"
#include "server/table_checkpoint.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

// The reference for the splices: encodes the whole value with no cache involved, and returns a
// string so that it compares directly with what append writes.
std::string fresh(const Value& value) {
  const Bytes bytes = ValueCodec::encode(value);
  return std::string(bytes.begin(), bytes.end());
}

// Starts from an empty string, so the result is this value's encoding alone. EXPECT_TRUE also
// works in a function that returns a value: a refused append fails the test, yet whatever was
// written is still returned.
std::string spliced(EncodingCache& cache, const Value& value) {
  std::string out;
  EXPECT_TRUE(cache.append(out, value));
  return out;
}

// A value with parts on every followed level and below them.
Value sample() {
  // The entries have indexes 0 to 19. Tests below change entries 3 and 19, so a shorter list would
  // put those indexes out of range.
  Value deep = make_array();
  for (int i = 0; i < 20; ++i) deep.push_back(Value{{"n", i}, {"tags", Value::array({"a", "b"})}});
  Value seat{{"gold", 10}, {"hp", 37.5}, {"history", Value::array({Value{{"round", 1}, {"journal", deep}}})}};
  return Value{{"id", "t1"}, {"seats", Value::array({seat, seat})}, {"left", 3.25}, {"users", Value::array({"a", "b"})}};
}

// Every kind of change, each applied to the previous state: after each the
// copy equals the source and the spliced bytes equal a fresh encoding.
TEST(EncodingCache, EverySplicedEncodingEqualsAFreshOne) {
  // The order of the rows matters, because the source is not reset between them: "offline" must be
  // added before it can be removed, and gold must already be the integer 11 for 11.0 to change its
  // kind alone.
  const std::vector<std::pair<std::string, std::function<void(Value&)>>> changes = {
      {"nothing", [](Value&) {}},
      {"a scalar at the top", [](Value& v) { v["left"] = 2.0; }},
      {"a scalar in a seat", [](Value& v) { v["seats"][1]["gold"] = 11; }},
      {"below the followed depth",
       [](Value& v) { v["seats"][0]["history"][0]["journal"][3]["tags"][1] = "c"; }},
      {"an element appended", [](Value& v) { v["seats"][0]["history"].push_back(Value{{"round", 2}}); }},
      {"an element removed", [](Value& v) { v["seats"][0]["history"].erase(0); }},
      {"a key added", [](Value& v) { v["seats"][1]["offline"] = true; }},
      {"a key removed", [](Value& v) { v["seats"][1].erase("offline"); }},
      {"the same number of another kind", [](Value& v) { v["seats"][1]["gold"] = 11.0; }},
      {"a negative zero", [](Value& v) { v["left"] = -0.0; }},
      {"a positive zero again", [](Value& v) { v["left"] = 0.0; }},
      {"a list turned into a record", [](Value& v) { v["users"] = Value{{"a", 1}}; }},
      {"a record turned into a number", [](Value& v) { v["seats"][0] = 5; }},
      {"the number turned back into a record", [](Value& v) { v["seats"][0] = sample()["seats"][1]; }},
      {"the keys reordered", [](Value& v) {
         // Copied out first, because erase destroys the value. Setting the key again puts it at
         // the end, so only the order of the keys differs.
         const Value id = v["id"];
         v.erase("id");
         v["id"] = id;
       }},
      {"a list grown past the short headers", [](Value& v) {
         // 70000 entries no longer fit a 16-bit count, whose largest value is 65535, so the splice
         // has to write a wider header than for the one-key record this list replaces.
         v["users"] = make_array();
         for (int i = 0; i < 70000; ++i) v["users"].push_back(i);
       }},
      {"the whole value replaced", [](Value& v) { v = sample(); }},
  };
  EncodingCache cache;
  Value copy;
  Value source = sample();
  EXPECT_TRUE(cache.copy_changed(copy, source));
  EXPECT_EQ(spliced(cache, copy), fresh(source));
  for (const auto& [what, change] : changes) {
    change(source);
    // The result is not checked here, since the first row changes nothing and has no change to
    // report.
    cache.copy_changed(copy, source);
    // Tells a wrong copy from a wrong splice. Comparing bytes also catches what == hides: -0.0
    // equals 0.0 as a double, yet their bit patterns differ.
    EXPECT_EQ(fresh(copy), fresh(source)) << what;
    EXPECT_EQ(spliced(cache, copy), fresh(source)) << what;
    // Twice: the second encoding comes from the kept parts alone.
    EXPECT_EQ(spliced(cache, copy), fresh(source)) << what;
  }
}

TEST(EncodingCache, TellsWhetherAnythingChanged) {
  EncodingCache cache;
  Value copy;
  Value source = sample();
  EXPECT_TRUE(cache.copy_changed(copy, source));
  EXPECT_FALSE(cache.copy_changed(copy, source));
  // Entry 19 is the last of the journal and its n goes from 19 to 5; a change this deep still has
  // to be reported by the call at the top.
  source["seats"][0]["history"][0]["journal"][19]["n"] = 5;
  EXPECT_TRUE(cache.copy_changed(copy, source));
  EXPECT_FALSE(cache.copy_changed(copy, source));
  // NaN is unequal even to itself, so this round does not ask for a false result from a second
  // call, as the two rounds above do.
  source["left"] = std::nan("");
  EXPECT_TRUE(cache.copy_changed(copy, source));
}

TEST(EncodingCache, AValueChangedBehindItsBackIsEncodedAfreshOnceForgotten) {
  EncodingCache cache;
  Value copy;
  cache.copy_changed(copy, sample());
  EXPECT_EQ(spliced(cache, copy), fresh(sample()));
  copy["seats"][0]["hp"] = 1.0;
  // The line above writes straight into the copy, past copy_changed, so the cache has no word of
  // hp going from 37.5 to 1.0. Parts kept by the first append could then still be spliced in;
  // forget has to come before the next one.
  cache.forget();
  EXPECT_EQ(spliced(cache, copy), fresh(copy));
}

TEST(EncodingCache, HeadersTakeTheSmallestForm) {
  // The counts sit on both sides of each change of form, 15 with 16 and 65535 with 65536, so a
  // limit that is off by one shows up. Zero covers the empty list and record.
  for (const std::size_t entries : {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{65535},
                                    std::size_t{65536}}) {
    Value list = make_array();
    Value record = make_dict();
    for (std::size_t i = 0; i < entries; ++i) {
      list.push_back(nullptr);
      // Appended as they are: the keys are known to be new.
      record.get_ref<Value::object_t&>().emplace_back(std::to_string(i), nullptr);
    }
    std::string list_header;
    std::string map_header;
    EncodingCache::append_array_header(list_header, entries);
    EncodingCache::append_map_header(map_header, entries);
    // The header's own length decides how much of the full encoding is compared, which leaves out
    // the entries after it.
    EXPECT_EQ(fresh(list).substr(0, list_header.size()), list_header) << entries;
    EXPECT_EQ(fresh(record).substr(0, map_header.size()), map_header) << entries;
  }
}

// A whole match, stored after every step and every command as the server
// does it: at each point the journal's spliced entry must be byte for byte
// the fresh encoding of the table's saved form. Halfway the saved form is
// read back, as after a restart, and followed on from there.
TEST(TableCheckpointEncoding, EveryStoreOfAWholeMatchEncodesAsTheFreshForm) {
  test::TableRig rig;
  rig.make(2, 6);
  TableCheckpoint saved;
  int checked = 0;
  int spliced_histories = 0;
  // The last round in which purchases were made. A shop is polled many times, and this keeps the
  // purchases to one pass per round.
  int bought_in = -1;
  bool reread = false;
  // The saved object lives through the whole match, so each store follows on from the one before.
  // An ASSERT in a lambda leaves only the lambda: after a failure the match plays on.
  const auto check = [&](const std::string& when, bool broadcast) {
    saved.store(rig.table->d, rig.table->checkpoint_game());
    std::string entry;
    ASSERT_TRUE(saved.append_encoded(entry)) << when;
    ASSERT_EQ(entry, fresh(rig.table->checkpoint())) << when;
    ++checked;
    if (!broadcast) return;
    // The broadcast that follows a store splices each seat's history in.
    std::vector<int> seats;
    for (int seat = 0; seat < rig.table->seat_count(); ++seat) seats.push_back(seat);
    rig.table->lend_snapshots(seats, [&](int seat, const Value& snapshot) {
      std::string frame;
      // A refusal is no failure here. The count of spliced histories, checked at the end, shows
      // that enough snapshots were accepted.
      if (!saved.append_snapshot(frame, snapshot, seat)) return;
      EXPECT_EQ(frame, fresh(snapshot)) << when << ", seat " << seat;
      if (!get_array(snapshot, "history").empty()) ++spliced_histories;
    });
  };
  check("created", true);
  rig.pick_heroes();
  check("heroes picked", true);
  // At most 40000 steps of 0.25, so a match that hangs ends in the phase check after the loop
  // instead of running forever.
  for (int poll = 0; poll < 40000 && rig.table->phase() != "finished"; ++poll) {
    const int64_t turn = rig.table->turn();
    rig.step(0.25);
    if (rig.table->phase() == "shop" && rig.table->game.round != bought_in) {
      bought_in = rig.table->game.round;
      for (int seat = 0; seat < 2; ++seat) {
        if (rig.table->participant(seat).eliminated || get_bool(rig.table->seat(seat), "ready", false)) continue;
        rig.send(seat, "buy", 0);
        check("a purchase in round " + std::to_string(rig.table->game.round), false);
      }
      // Comes after the purchases, because the loop above skips a seat that is already ready.
      rig.ready_humans();
    }
    // A poll that left the turn alone is not stored; the purchases above have had their own checks
    // by now.
    if (rig.table->turn() == turn) continue;
    check(rig.table->phase() + " of round " + std::to_string(rig.table->game.round), true);
    if (!reread && rig.table->game.round == 5) {
      // The saved form is read back into the same object, so the stores that follow build on what
      // was read. The flag keeps this to once, though round 5 spans many polls.
      ASSERT_TRUE(TableCheckpoint::from_value(saved.to_value(), saved));
      reread = true;
      check("read back", true);
    }
  }
  EXPECT_EQ(rig.table->phase(), "finished");
  EXPECT_TRUE(reread);
  // Lower bounds against an empty pass: without them a match that ended early, or splices that
  // were refused throughout, would go unnoticed.
  EXPECT_GT(checked, 80);
  EXPECT_GT(spliced_histories, 100);
}

// A part changed by hand is encoded as it now reads, not as it was kept.
TEST(TableCheckpointEncoding, AHandChangeIsEncodedAsItNowReads) {
  TableCheckpoint saved;
  saved.store(sample(), Value{{"round", 3}, {"participants", Value::array({Value{{"hp", 40}}})}});
  std::string before;
  ASSERT_TRUE(saved.append_encoded(before));
  // The append above may have kept parts of both halves, so stale bytes would show after these
  // edits: n goes from 2 to 99 deep in the table, and hp from 40 to 0 in the game.
  saved.edit_table()["seats"][0]["history"][0]["journal"][2]["n"] = 99;
  saved.edit_game()["participants"][0]["hp"] = 0;
  std::string after;
  ASSERT_TRUE(saved.append_encoded(after));
  EXPECT_NE(after, before);
  // The inequality alone would accept any wrong bytes, so the result is also held against a full
  // encoding.
  EXPECT_EQ(after, fresh(saved.to_value()));
}

// A snapshot whose history is not the saved one is never spliced.
TEST(TableCheckpointEncoding, ASnapshotWithoutTheSavedHistoryIsNotSpliced) {
  test::TableRig rig;
  rig.make(2, 6);
  rig.pick_heroes();
  ASSERT_TRUE(rig.run_to("results"));
  TableCheckpoint saved;
  saved.store(rig.table->d, rig.table->checkpoint_game());
  Value snapshot = rig.table->snapshot(0, true);
  ASSERT_FALSE(get_array(snapshot, "history").empty());
  std::string frame;
  // The untouched snapshot must be accepted first; only then do the refusals below come from the
  // changes and not from the setup.
  EXPECT_TRUE(saved.append_snapshot(frame, snapshot, 0));
  EXPECT_EQ(frame, fresh(snapshot));
  const std::vector<std::pair<std::string, std::function<void(Value&)>>> unlike = {
      {"a longer history", [](Value& s) { s["history"].push_back(Value{{"round", 99}}); }},
      {"no history", [](Value& s) { s.erase("history"); }},
      {"a history that is no list", [](Value& s) { s["history"] = nullptr; }},
  };
  for (const auto& [what, change] : unlike) {
    // Each row starts from the same good snapshot, so the changes do not pile up.
    Value other = snapshot;
    change(other);
    std::string out;
    EXPECT_FALSE(saved.append_snapshot(out, other, 0)) << what;
  }
  // A summary that is not the saved one with the seat's side is encoded as shown.
  ASSERT_TRUE(snapshot.contains("last_player_summary"));
  // Unlike a foreign history, a foreign summary is no ground for refusal: the call still succeeds,
  // and the frame must carry the summary as the snapshot shows it.
  const std::vector<std::pair<std::string, std::function<void(Value&)>>> own_summary = {
      {"a key of its own", [](Value& s) { s["last_player_summary"]["extra"] = 1; }},
      {"a key less", [](Value& s) { s["last_player_summary"].erase(s["last_player_summary"].begin().key()); }},
      {"a part of another kind", [](Value& s) { s["last_player_summary"]["journal"] = "none"; }},
      {"no record", [](Value& s) { s["last_player_summary"] = nullptr; }},
  };
  for (const auto& [what, change] : own_summary) {
    Value other = snapshot;
    change(other);
    std::string spliced_frame;
    EXPECT_TRUE(saved.append_snapshot(spliced_frame, other, 0)) << what;
    EXPECT_EQ(spliced_frame, fresh(other)) << what;
  }
  std::string out;
  // A seat number outside the table, on either side, must come back as false.
  EXPECT_FALSE(saved.append_snapshot(out, snapshot, 8)) << "a seat the table lacks";
  EXPECT_FALSE(saved.append_snapshot(out, snapshot, -1)) << "a negative seat";
}

}  // namespace
}  // namespace velkor
