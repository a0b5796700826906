// Accounts that change between the server's checkpoints (in place, added,
// erased, grown past a group boundary) come back from a crash exactly as
// the last successful checkpoint held them, also when a write failed in
// between and its changes went into the retry.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "server_rig.h"

namespace velkor::test {
namespace {

struct FaultGuard {
  ~FaultGuard() { FileIO::clear_fault(); }
};

std::string key_of(int i) { return "round-trip-" + std::to_string(100000 + i); }

std::map<std::string, Value> accounts_of(const Server& server) {
  std::map<std::string, Value> out;
  for (const auto& [key, account] : server.state().accounts) out.emplace(key, account.to_value());
  return out;
}

// One round of changes spread over the whole key range.
void change_accounts(Server& server, int round) {
  AccountBook& accounts = server.state().accounts;
  for (int i = round; i < 2000; i += 97) {
    if (AccountRecord* account = accounts.edit(key_of(i))) account->crowns += 1;
  }
  for (int i = 40 + round; i < 2000; i += 151) accounts.erase(key_of(i));
  for (int i = 7 + round; i < 2000; i += 211) accounts[key_of(i) + "-new"].nick = "Новый " + std::to_string(round);
  for (int i = 3 + round; i < 2000; i += 307) {
    if (AccountRecord* account = accounts.edit(key_of(i))) account->rest["notes"] = std::string(30000 + i, 'q');
  }
  server.mark_modified();
}

TEST(ServerCheckpointRoundTrip, EveryAccountComesBackAsTheLastCheckpointHeldIt) {
  FaultGuard guard;
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  for (int i = 0; i < 2000; ++i) {
    AccountRecord& account = rig.server->state().accounts[key_of(i)];
    account.nick = "Игрок " + std::to_string(i);
    account.rest["notes"] = std::string(1000 + i % 700, static_cast<char>('a' + i % 26));
  }
  rig.server->mark_modified();
  rig.server->poll(0.0);
  ASSERT_FALSE(rig.server->disk_error());
  ASSERT_GT(rig.server->state().accounts.group_count(), 10u);

  for (int round = 0; round < 3; ++round) {
    change_accounts(*rig.server, round);
    rig.server->poll(0.0);
    ASSERT_FALSE(rig.server->disk_error());
  }
  // A failed write leaves the changes in memory only; the retry writes them.
  FileIO::inject_fault(FileIO::FaultPoint::rename);
  change_accounts(*rig.server, 3);
  rig.server->poll(0.0);
  ASSERT_TRUE(rig.server->disk_error());
  FileIO::clear_fault();
  change_accounts(*rig.server, 4);
  rig.server->poll(Server::RETRY_SECONDS);
  ASSERT_FALSE(rig.server->disk_error());

  const std::map<std::string, Value> saved = accounts_of(*rig.server);
  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok) << (rig.log.errors.empty() ? "" : rig.log.errors.back());
  EXPECT_TRUE(accounts_of(*rig.server) == saved);
}

}  // namespace
}  // namespace velkor::test
