// The checkpoint's bytes made from the account book's encoded entries are
// the bytes of encoding the whole checkpoint dictionary, however the book
// changed in between; and only the changed accounts are encoded again.
#include "server/checkpoint_encoder.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/temp_folder.h"
#include "base/value_codec.h"
#include "server/account_book_groups.h"
#include "server/checkpoint_file.h"
#include "server/server_checkpoint.h"

namespace velkor {
namespace {

constexpr std::string_view GENERATION = "0123456789abcdef0123456789abcdef";

std::string key(int i) { return "account-" + std::to_string(100000 + i); }

ServerState state_of(int accounts) {
  ServerState state;
  for (int i = 0; i < accounts; ++i) {
    AccountRecord record;
    record.nick = "Игрок " + std::to_string(i);
    record.rating = 900 + i;
    record.history.push_back({{"place", i % 8}, {"delta", -3.5}});
    record.rest["stats"] = {{"weekly", i}};
    state.accounts.put(key(i), std::move(record));
  }
  TableCheckpoint table;
  table.edit_table()["id"] = "t1";
  table.edit_table()["users"] = {key(0), key(1)};
  table.edit_table()["hidden"] = Value::binary(Bytes(32, 7));
  table.edit_game()["round"] = 3;
  state.tables["t1"] = table;
  state.series["g1"] = {{"stage", 1}};
  state.friendly_rooms = {{"rooms", make_array()}};
  state.test_project = "480";
  return state;
}

// The payload of the encoder's framed file.
std::string payload(const std::string& buffer) {
  std::string bytes;
  std::string why;
  EXPECT_TRUE(CheckpointFile::unframe(buffer, bytes, why)) << why;
  return bytes;
}

std::string reference(const ServerState& state) {
  const Bytes bytes = ValueCodec::encode(ServerCheckpoint::to_value(state, GENERATION));
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(CheckpointEncoder, GivesTheBytesOfTheWholeDictionaryForEveryHeaderSize) {
  // Dictionary headers of 0..15 entries, up to 65535 and beyond.
  for (const int accounts : {0, 1, 15, 16, 300, 65535, 65536}) {
    SCOPED_TRACE(accounts);
    ServerState state = state_of(accounts);
    std::string buffer;
    const CheckpointEncoder::Outcome outcome = CheckpointEncoder::encode(state, GENERATION, buffer);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.accounts_encoded, static_cast<std::size_t>(accounts));
    EXPECT_EQ(payload(buffer), reference(state));
  }
}

TEST(CheckpointEncoder, GivesTheBytesOfAJournalRecordsTablesForAnySelection) {
  ServerState state = state_of(2);
  for (int i = 2; i <= 17; ++i) {
    TableCheckpoint table;
    table.edit_table()["id"] = "t" + std::to_string(i);
    table.edit_table()["seats"] = Value::array({{{"gold", i}, {"rate", 0.5 * i}}});
    table.edit_game()["round"] = i;
    state.tables[table.id()] = table;
  }
  std::vector<std::string> all;
  for (const auto& [id, table] : state.tables) all.push_back(id);
  // None, one, one that is gone, and sixteen (the first header past the short form).
  const std::vector<std::vector<std::string>> selections = {
      {}, {"t5"}, {"t5", "gone", "t1"}, std::vector<std::string>(all.begin(), all.begin() + 16), all};
  for (const std::vector<std::string>& ids : selections) {
    SCOPED_TRACE(ids.size());
    Value expected = make_dict();
    for (const std::string& id : ids) {
      if (state.tables.contains(id)) expected[id] = state.tables.at(id).to_value();
    }
    std::string encoded;
    ASSERT_TRUE(CheckpointEncoder::append_tables(encoded, state, ids));
    const Bytes bytes = ValueCodec::encode(expected);
    EXPECT_EQ(encoded, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}

TEST(CheckpointEncoder, EncodesAgainOnlyTheAccountsReachedForAChange) {
  ServerState state = state_of(500);
  std::string buffer;
  ASSERT_TRUE(CheckpointEncoder::encode(state, GENERATION, buffer).ok);

  // Reading never marks an account.
  const ServerState& reader = state;
  EXPECT_EQ(reader.accounts.at(key(3)).nick, "Игрок 3");
  EXPECT_NE(reader.accounts.find(key(4)), nullptr);
  for (const auto& [name, account] : reader.accounts) EXPECT_FALSE(account.nick.empty());
  CheckpointEncoder::Outcome outcome = CheckpointEncoder::encode(state, GENERATION, buffer);
  EXPECT_EQ(outcome.accounts_encoded, 0u);
  EXPECT_EQ(payload(buffer), reference(state));

  // Each kind of change access marks exactly its account.
  state.accounts[key(10)].rating = 1;
  state.accounts.at(key(20)).history = make_array();
  state.accounts.edit(key(30))->rest["mail"] = "x@example.org";
  state.accounts["new-account"].nick = "Новый";
  state.accounts.erase(key(40));
  EXPECT_EQ(state.accounts.stale_count(), 5u);  // the erased one is left out, not encoded
  outcome = CheckpointEncoder::encode(state, GENERATION, buffer);
  EXPECT_EQ(outcome.accounts_encoded, 4u);
  EXPECT_EQ(payload(buffer), reference(state));

  // A walk that may change every account marks them all.
  state.accounts.edit_each([](const std::string&, AccountRecord& account) { account.crowns += 1; });
  outcome = CheckpointEncoder::encode(state, GENERATION, buffer);
  EXPECT_EQ(outcome.accounts_encoded, state.accounts.size());
  EXPECT_EQ(payload(buffer), reference(state));
}

TEST(CheckpointEncoder, StaysExactThroughRoundsOfChangesAdditionsAndRemovals) {
  // Keys of every length form of an encoded text, and changes at the first
  // and last keys as well as in between.
  ServerState state = state_of(40);
  for (const std::size_t length : {40u, 300u, 70000u}) state.accounts[std::string(length, 'k')].nick = "длинный";
  std::mt19937 random(7);
  std::string buffer;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    for (int change = 0; change < 6; ++change) {
      const std::string name = key(static_cast<int>(random() % 60));  // some absent, some present
      switch (random() % 3) {
        case 0:
          state.accounts[name].crowns += round;
          break;
        case 1:
          state.accounts.erase(name);
          break;
        default:
          if (AccountRecord* account = state.accounts.edit(name)) account->history.push_back(round);
      }
    }
    if (round % 5 == 0) state.accounts[std::string(300, 'k')].rating = round;
    if (round == 10) state.accounts.erase(std::string(40, 'k'));
    const CheckpointEncoder::Outcome outcome = CheckpointEncoder::encode(state, GENERATION, buffer);
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(payload(buffer), reference(state));
  }
}

// Accounts of about 1.5 KB: enough of them to fill a few dozen groups.
ServerState grouped_state(int accounts) {
  ServerState state = state_of(0);
  for (int i = 0; i < accounts; ++i) {
    AccountRecord& record = state.accounts[key(i)];
    record.nick = "Игрок " + std::to_string(i);
    record.rest["notes"] = std::string(1200 + i % 500, static_cast<char>('a' + i % 26));
  }
  return state;
}

// The keys whose entries end their group now: the boundaries a change can move.
std::vector<std::string> boundary_keys(const ServerState& state) {
  std::vector<std::string> keys;
  for (const auto& [name, account] : state.accounts) {
    if (AccountBookGroups::ends_group(name, AccountBookGroups::encode_entry(name, account).size())) keys.push_back(name);
  }
  return keys;
}

// The groups' lengths and digests: equal for two books exactly when they cut
// the same entries into the same groups.
std::vector<std::pair<uint64_t, Crypto::Digest>> groups_of(const ServerState& state) {
  std::vector<const CheckpointFile::Segment*> segments;
  state.accounts.append_segments(segments);
  std::vector<std::pair<uint64_t, Crypto::Digest>> out;
  for (const CheckpointFile::Segment* segment : segments) out.emplace_back(segment->raw_size, segment->digest);
  return out;
}

// Rounds of changes at, before and after group boundaries (changed in
// place, grown past a boundary, erased, added between two keys and after
// the last): every file reads back as the whole state, only the groups
// around a change are packed again, and the groups are always those a fresh
// book of the same accounts makes.
TEST(CheckpointEncoder, ChangesAcrossGroupBoundariesRepackOnlyTheirGroupsAndReadBackWhole) {
  ServerState state = grouped_state(3000);
  std::string buffer;
  ASSERT_TRUE(CheckpointEncoder::encode(state, GENERATION, buffer).ok);
  ASSERT_GT(state.accounts.group_count(), 15u);
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  std::mt19937 random(11);
  int added = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    const std::vector<std::string> boundaries = boundary_keys(state);
    ASSERT_FALSE(boundaries.empty());
    std::vector<std::string> touched;
    for (int change = 0; change < 4; ++change) {
      const std::string& boundary = boundaries[random() % boundaries.size()];
      auto at = state.accounts.begin();
      std::advance(at, static_cast<long>(random() % state.accounts.size()));
      const std::string somewhere = at->first;
      switch ((round + change) % 6) {
        case 0:
          state.accounts.at(boundary).crowns += 1;  // same length: the boundary stays
          touched.push_back(boundary);
          break;
        case 1:
          state.accounts.erase(boundary);  // two groups become one
          touched.push_back(boundary);
          break;
        case 2:
          state.accounts.at(somewhere).rest["notes"] = std::string(40000, 'g');  // a likely new boundary
          touched.push_back(somewhere);
          break;
        case 3:
          state.accounts[somewhere + "+" + std::to_string(added++)].nick = "Новый";  // between two keys
          touched.push_back(somewhere);
          break;
        case 4:
          state.accounts["zz-last-" + std::to_string(100 + added++)].rest["notes"] = std::string(3000, 'z');
          touched.push_back("zz");
          break;
        default:
          state.accounts.at(somewhere).rest["notes"] = "";  // a likely lost boundary
          touched.push_back(somewhere);
      }
    }
    const CheckpointEncoder::Outcome outcome = CheckpointEncoder::encode(state, GENERATION, buffer);
    ASSERT_TRUE(outcome.ok);
    // A change packs its own group and, when it moved a boundary, the one beside it.
    EXPECT_LE(outcome.groups_packed, 2 * touched.size());
    ASSERT_EQ(payload(buffer), reference(state));
    if (round % 10 == 9) {
      ASSERT_EQ(CheckpointFile::write_buffer(path, buffer), Error::ok);
      Value back;
      std::string why;
      ASSERT_EQ(CheckpointFile::read(path, back, why), Error::ok) << why;
      EXPECT_EQ(back, ServerCheckpoint::to_value(state, GENERATION));
    }
  }
  ServerState fresh;
  for (const auto& [name, account] : state.accounts) fresh.accounts.put(name, account);
  ASSERT_TRUE(CheckpointEncoder::encode(fresh, GENERATION, buffer).ok);
  EXPECT_EQ(groups_of(state), groups_of(fresh));
}

TEST(CheckpointEncoder, ABookEmptiedAndFilledAgainStaysExact) {
  ServerState state = grouped_state(400);
  std::string buffer;
  ASSERT_TRUE(CheckpointEncoder::encode(state, GENERATION, buffer).ok);
  std::vector<std::string> keys;
  for (const auto& [name, account] : state.accounts) keys.push_back(name);
  for (const std::string& name : keys) state.accounts.erase(name);
  ASSERT_TRUE(CheckpointEncoder::encode(state, GENERATION, buffer).ok);
  EXPECT_EQ(state.accounts.group_count(), 0u);
  EXPECT_EQ(payload(buffer), reference(state));
  state.accounts["only"].nick = "Один";
  ASSERT_TRUE(CheckpointEncoder::encode(state, GENERATION, buffer).ok);
  EXPECT_EQ(state.accounts.group_count(), 1u);
  EXPECT_EQ(payload(buffer), reference(state));
}

TEST(CheckpointEncoder, AValueThatCannotBeEncodedFailsTheWholeCheckpoint) {
  ServerState state = state_of(2);
  state.accounts[key(1)].rest["broken"] = Value(Value::value_t::discarded);
  std::string buffer;
  EXPECT_FALSE(CheckpointEncoder::encode(state, GENERATION, buffer).ok);
  state.accounts[key(1)].rest.erase("broken");
  state.hero_totals = Value(Value::value_t::discarded);
  EXPECT_FALSE(CheckpointEncoder::encode(state, GENERATION, buffer).ok);
}

}  // namespace
}  // namespace velkor
