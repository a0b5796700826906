// The store editions' sign-in on the real server with the store's check in
// the test's hands: every branch's code, close number and text, the store
// profile and its identity for the rest of the run, one-time tokens, the
// check queue and what turns a waiting sign-in away.
#include <gtest/gtest.h>

#include "base/file_io.h"
#include "mail_rig.h"
#include "server/mail_address.h"
#include "store_rig.h"

namespace velkor {
namespace {

using test::last_of;
using test::request;
using test::StoreRig;
using test::TestClient;
using Edition = StoreRig::Edition;

// The fault belongs to FileIO itself and not to one server. The destructor clears it even when a
// failed ASSERT leaves the test early, so it cannot spill into later tests.
struct FaultReset {
  ~FaultReset() { FileIO::clear_fault(); }
};

// Names the pair of store user id and one-time token that a hello carries as its grant.
std::pair<std::string, std::string> grant(const std::string& uid, const std::string& otp) { return {uid, otp}; }

// Nothing the server printed names a secret, a one-time token or an e-mail address.
void expect_nothing_secret_printed(const StoreRig& rig, const std::vector<std::string>& secrets) {
  // Works on a copy with both logs joined, so the rig's own logs stay as they were.
  std::vector<std::string> lines = rig.log.info;
  lines.insert(lines.end(), rig.log.errors.begin(), rig.log.errors.end());
  for (const std::string& line : lines) {
    for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

// Builds a small account with one extra field, which lets a test mark it as holding, for example,
// a mail digest.
AccountRecord account_with(std::string_view field, const std::string& value) {
  AccountRecord account;
  account.nick = "Хранитель";
  account.rest["hero"] = "warrior";
  account.rest[std::string(field)] = value;
  return account;
}

// One row of a refusal table: the hello to send and the code, close number and text it must bring
// back. The name is only used to trace a failure.
struct Branch {
  const char* name;
  Value hello;
  std::string_view code;
  uint16_t close;
  std::string_view text;
};

TEST(ZornaSignIn, MainStoreRefusalsHaveTheirCodeCloseAndText) {
  StoreRig rig;
  ASSERT_EQ(rig.start_store(), Error::ok);
  const std::string taken = StoreRig::run_key(99);
  // Accounts are stored under the hash of the device key, so this gives the key in taken an
  // account before it signs in.
  rig.server->state().accounts.put(Crypto::sha256_hex(taken), account_with("nick_note", "x"));
  // Valid main-store keys with a closed-test key added; the mix is refused although the main part
  // is right.
  Value beta_too = StoreRig::main_keys();
  beta_too["beta"] = "zorna";
  const std::string_view zorna = ZornaMain::UNAVAILABLE;
  // The rows use different run keys and different tokens, so no refusal can come from something an
  // earlier row left behind. Other than the last one they share the same code and text, so the
  // client does not learn which condition failed.
  const Branch branches[] = {
      {"zorna_main not true", StoreRig::store_hello(StoreRig::run_key(1), Value{{"zorna_main", "x"}}, true,
                                                    grant("1001", "a1")),
       "zorna_main", 4008, zorna},
      {"with a beta key", StoreRig::store_hello(StoreRig::run_key(2), beta_too, true, grant("1001", "a2")),
       "zorna_main", 4008, zorna},
      {"a device that has an account", StoreRig::store_hello(taken, StoreRig::main_keys(), true, grant("1001", "a3")),
       "zorna_main", 4008, zorna},
      {"no grant", StoreRig::store_hello(StoreRig::run_key(4), StoreRig::main_keys(), true), "zorna_main", 4008,
       zorna},
      {"a grant outside the account page",
       StoreRig::store_hello(StoreRig::run_key(5), StoreRig::main_keys(), false, grant("1001", "a5")), "zorna_main",
       4008, zorna},
      {"a malformed user id",
       StoreRig::store_hello(StoreRig::run_key(6), StoreRig::main_keys(), true, grant("01001", "a6")), "zorna_main",
       4008, zorna},
      {"a token with a space",
       StoreRig::store_hello(StoreRig::run_key(7), StoreRig::main_keys(), true, grant("1001", "a 7")), "zorna_main",
       4008, zorna},
      {"a user not admitted",
       StoreRig::store_hello(StoreRig::run_key(8), StoreRig::main_keys(), true, grant("3003", "a8")), "zorna_main",
       4008, zorna},
      {"closed-test keys", StoreRig::store_hello(StoreRig::run_key(9), StoreRig::beta_keys("zorna"), true),
       "beta", 1008, "Нужен сервер закрытого теста."},
  };
  for (const Branch& branch : branches) {
    SCOPED_TRACE(branch.name);
    TestClient& client = rig.sign_in(branch.hello);
    expect_refused(rig, client, branch.code, branch.close, branch.text);
  }
  EXPECT_TRUE(rig.store.checks.empty());  // nothing of it reached the store

  // The path is set first and the file is created after it. The pumped frames give the server time
  // to notice it.
  rig.server->set_drain_marker(rig.folder.file("velkor_server.drain"));
  write_bytes(rig.folder.file("velkor_server.drain"), "");
  rig.pump_frames(3, 0.8);
  TestClient& draining = rig.sign_in(
      StoreRig::store_hello(StoreRig::run_key(10), StoreRig::main_keys(), true, grant("1001", "a10")));
  // This hello breaks none of the rules in the table above, so only the drain can be the reason
  // for the refusal.
  expect_refused(rig, draining, "maintenance", 4003, "Сервер готовится к обновлению.");
}

TEST(ZornaSignIn, AStoreProfileIsCreatedBoundAndFoundAgainLaterInTheRun) {
  StoreRig rig;
  ASSERT_EQ(rig.start_store(), Error::ok);
  const std::string device = StoreRig::run_key(1);
  // The hello is sent and the sign-in is left waiting for the store, so the test decides when and
  // how the check ends.
  TestClient& page = rig.say_hello(StoreRig::store_hello(device, StoreRig::main_keys(), true, grant("1001", "t-1")));
  ASSERT_EQ(rig.store.checks.size(), 1u);
  EXPECT_EQ(rig.store.checks[0].uid, "1001");
  EXPECT_EQ(rig.store.checks[0].otp, "t-1");
  // While the check runs the socket's messages are ignored.
  page.send(request("sync"));
  rig.pump_frames(4);
  EXPECT_TRUE(page.received.empty());

  // Checks are answered by their position in the list, in the order in which they were started.
  rig.store.answer(0, true);
  ASSERT_TRUE(rig.pump_until([&] { return page.count("lobby") > 0; }));
  const Value* welcome = last_of(page, "welcome");
  ASSERT_NE(welcome, nullptr);
  EXPECT_TRUE(get_bool(*welcome, "access", false));
  // The default of true makes a missing field fail too: before a profile exists the page must say
  // plainly that none is connected.
  EXPECT_FALSE(get_bool(*last_of(page, "lobby"), "zorna_connected", true));

  // Only mode "new" creates; the answer keeps the request's session, cut to 32 characters.
  const std::string session(40, 'a');
  Value other_mode = request("mail_link", Value{{"action", "zorna_create"}, {"mode", "link"}, {"session", session}});
  ASSERT_TRUE(test::answered(rig, page, other_mode, "recovery_result"));
  EXPECT_EQ(get_string(*last_of(page, "recovery_result"), "state", ""), "error");
  // A session of 40 characters comes back as its first 32.
  EXPECT_EQ(get_string(*last_of(page, "recovery_result"), "session", ""), session.substr(0, 32));

  Value create = request("mail_link", Value{{"action", "zorna_create"}, {"mode", "new"}, {"nick", "Витязь"}});
  ASSERT_TRUE(test::answered(rig, page, create, "mail_result"));
  EXPECT_EQ(get_string(*last_of(page, "mail_result"), "state", ""), "ok");
  // Looks the account up by store user. The key it gives is the 64 hex digits under which the
  // account is stored, and later steps use it to recognise the profile.
  const std::string key = ZornaMain::account_of(rig.server->state().accounts, "1001");
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(key.size(), 64u);
  EXPECT_EQ(rig.server->state().accounts.find(key)->nick, "Витязь");
  // The server sends a new lobby after the creation, so the open page learns of its profile
  // without signing in again.
  ASSERT_TRUE(rig.pump_until([&] { return get_bool(*last_of(page, "lobby"), "zorna_connected", false); }));
  // A second profile for the same store user is refused.
  ASSERT_TRUE(test::answered(rig, page, create, "mail_result"));
  EXPECT_EQ(get_string(*last_of(page, "mail_result"), "state", ""), "error");

  // Later hellos of the same run sign in without a grant, to the store profile, unrestricted.
  TestClient& player = rig.sign_in(StoreRig::store_hello(device, StoreRig::main_keys(), false));
  ASSERT_EQ(player.count("welcome"), 1) << testing::PrintToString(player.types());
  // The player is online under the profile's key, which shows that the sign-in led to the store
  // profile.
  EXPECT_EQ(rig.server->online().count(key), 1u);
  // A page sign-in is restricted; a normal request that gets its answer shows that this one is
  // not.
  ASSERT_TRUE(test::answered(rig, player, request("season"), "season"));
  EXPECT_EQ(player.count("error"), 0);

  // Another run of the same store user, after its own verified grant, opens its page on that profile.
  TestClient& next_run =
      rig.say_hello(StoreRig::store_hello(StoreRig::run_key(2), StoreRig::main_keys(), true, grant("1001", "t-2")));
  // Exactly two checks so far: the sign-in without a grant did not cause one.
  ASSERT_EQ(rig.store.checks.size(), 2u);
  rig.store.answer(1, true);
  ASSERT_TRUE(rig.pump_until([&] { return next_run.count("lobby") > 0; }));
  const Value* lobby = last_of(next_run, "lobby");
  EXPECT_TRUE(get_bool(*lobby, "zorna_connected", false));
  // The nickname given by the first run proves that the second run, with another key, reached the
  // same profile.
  EXPECT_EQ(get_string(*lobby, "nick", ""), "Витязь");

  // A run whose check the store refused is turned away, and a run never verified has no identity.
  TestClient& refused =
      rig.say_hello(StoreRig::store_hello(StoreRig::run_key(3), StoreRig::main_keys(), true, grant("1002", "t-3")));
  // The third check belongs to user 1002 and is answered with a refusal.
  rig.store.answer(2, false);
  expect_refused(rig, refused, "zorna_main", 4008, ZornaMain::UNAVAILABLE);
  // The same run key tries again without a grant. The refused check must have left no identity
  // behind for it.
  TestClient& unknown = rig.sign_in(StoreRig::store_hello(StoreRig::run_key(3), StoreRig::main_keys(), false));
  expect_refused(rig, unknown, "zorna_main", 4008, ZornaMain::UNAVAILABLE);
  // The tokens are searched for after accepted and refused checks alike.
  expect_nothing_secret_printed(rig, {StoreRig::SECRET, "t-1", "t-2", "t-3"});
}

TEST(ZornaSignIn, AStoreProfileIsOnlyAnsweredOnceItIsDurable) {
  // Declared before the rig, so it is destroyed after it: the fault is cleared once the server is
  // already gone.
  FaultReset reset;
  StoreRig rig;
  ASSERT_EQ(rig.start_store(), Error::ok);
  TestClient& page =
      rig.say_hello(StoreRig::store_hello(StoreRig::run_key(1), StoreRig::main_keys(), true, grant("1001", "d-1")));
  // The first check is finished before the second run says hello, so exactly one check is left
  // running when storage fails.
  rig.store.answer(0, true);
  ASSERT_TRUE(rig.pump_until([&] { return page.count("lobby") > 0; }));
  // A second run waits for its check while storage fails.
  TestClient& waiting =
      rig.say_hello(StoreRig::store_hello(StoreRig::run_key(2), StoreRig::main_keys(), true, grant("1002", "d-2")));
  ASSERT_EQ(rig.store.running(), 1u);

  // From here on a file cannot be moved to its final name, so the new profile cannot be saved.
  FileIO::inject_fault(FileIO::FaultPoint::rename);
  Value create = request("mail_link", Value{{"action", "zorna_create"}, {"mode", "new"}});
  ASSERT_TRUE(test::answered(rig, page, create, "mail_result"));
  // The page is told of the failure and not given a profile that would be lost with the next
  // restart.
  EXPECT_EQ(get_string(*last_of(page, "mail_result"), "state", ""), "error");
  EXPECT_TRUE(rig.server->disk_error());
  // The profile must also be missing from memory, so the store user is not bound to an account
  // that was never saved.
  EXPECT_TRUE(ZornaMain::account_of(rig.server->state().accounts, "1001").empty());
  // The waiting sign-in is turned away with the storage code, although the store has not answered
  // yet.
  expect_refused(rig, waiting, "storage", 4004, "Повторите вход позже.");
  EXPECT_EQ(rig.store.running(), 0u);  // its check was given up
}

TEST(ZornaSignIn, AUsedTokenIsRefusedAlsoAfterARestart) {
  StoreRig rig;
  ASSERT_EQ(rig.start_store(), Error::ok);
  TestClient& first =
      rig.say_hello(StoreRig::store_hello(StoreRig::run_key(1), StoreRig::main_keys(), true, grant("1001", "once")));
  rig.store.answer(0, true);
  ASSERT_TRUE(rig.pump_until([&] { return first.count("lobby") > 0; }));
  // A new run key with the old token, so the token alone can be the reason for the refusal.
  TestClient& replay =
      rig.sign_in(StoreRig::store_hello(StoreRig::run_key(2), StoreRig::main_keys(), true, grant("1001", "once")));
  expect_refused(rig, replay, "zorna_main", 4008, ZornaMain::UNAVAILABLE);

  // The new server keeps the old folder, which is where the used tokens are remembered. The store
  // side has to be started again.
  rig.restart();
  ASSERT_EQ(rig.start_store(), Error::ok);
  TestClient& after =
      rig.sign_in(StoreRig::store_hello(StoreRig::run_key(3), StoreRig::main_keys(), true, grant("1001", "once")));
  expect_refused(rig, after, "zorna_main", 4008, ZornaMain::UNAVAILABLE);
  // Still only the first check: both replays were refused without asking the store.
  EXPECT_EQ(rig.store.checks.size(), 1u);
  // The restart also forgot the verified run: it starts again from the store.
  TestClient& same_run = rig.sign_in(StoreRig::store_hello(StoreRig::run_key(1), StoreRig::main_keys(), false));
  expect_refused(rig, same_run, "zorna_main", 4008, ZornaMain::UNAVAILABLE);
  // The file name is derived from the user and the token, and its presence is what carries the
  // refusal over a restart.
  EXPECT_TRUE(FileIO::exists(rig.folder.file("zorna-tokens") / UsedTokenStore::file_name("1001", "once")));
}

TEST(ZornaSignIn, SixteenChecksRunAtOnceAndAWaitingSignInGivesUpAfterFiveSeconds) {
  StoreRig rig;
  ASSERT_EQ(rig.start_store(), Error::ok);
  std::vector<TestClient*> clients;
  for (int i = 0; i < 20; ++i) {
    // Alternates between two admitted store users, so the limit is shown to count checks across
    // users.
    const std::string uid = i % 2 ? "1001" : "1002";
    // Each client has its own run key and its own token, from q0 to q19, so none is refused as a
    // replay.
    clients.push_back(&rig.say_hello(
        StoreRig::store_hello(StoreRig::run_key(i), StoreRig::main_keys(), true, grant(uid, std::to_string(i).insert(0, 1, 'q'))),
        2));
  }
  rig.pump_frames(4);
  // Sixteen of the twenty reach the store; clients 16 to 19 wait in the queue.
  EXPECT_EQ(rig.store.checks.size(), 16u);
  EXPECT_EQ(rig.store.running(), 16u);

  // A waiting sign-in whose socket is gone never reaches the store.
  clients[19]->close();
  // Gives the server time to notice the closed socket while no slot is free yet.
  rig.pump_frames(6);
  // Answers checks 0 to 14 and leaves number 15 open, so there is still an old check among the new
  // ones.
  for (std::size_t i = 0; i < 15; ++i) rig.store.answer(i, true);
  ASSERT_TRUE(rig.pump_until([&] {
    int welcomed = 0;
    for (std::size_t i = 0; i < 15; ++i) welcomed += clients[i]->count("welcome");
    return welcomed == 15;
  }));
  rig.pump_frames(4);
  // The freed slots go to clients 16, 17 and 18, while 19 is gone: 16 + 3 = 19 checks started.
  // Number 15 and these three are still running, which makes 4.
  EXPECT_EQ(rig.store.checks.size(), 19u);
  EXPECT_EQ(rig.store.running(), 4u);

  // One microsecond short of the limit all four are still open; the single tick added below
  // reaches it and ends them.
  rig.fake_ticks += StoreSignIn::GIVE_UP_US - 1;
  rig.pump_frames(4);
  for (std::size_t i = 15; i < 19; ++i) EXPECT_FALSE(clients[i]->is_closed()) << i;
  rig.fake_ticks += 1;
  for (std::size_t i = 15; i < 19; ++i) {
    SCOPED_TRACE(i);
    // Giving up looks to the client just like a refusal by the store.
    expect_refused(rig, *clients[i], "zorna_main", 4008, ZornaMain::UNAVAILABLE);
  }
  // The abandoned checks are also cancelled, so they no longer take up slots.
  EXPECT_EQ(rig.store.running(), 0u);
}

TEST(ZornaSignIn, ClosedTestBranchesAndItsMailGate) {
  StoreRig rig(Edition::playtest);
  ASSERT_EQ(rig.start_store(), Error::ok);
  const std::string invited = TestClient::token('a');
  const std::string stranger = TestClient::token('b');
  // The account is stored under the hash of the device token and holds only a digest of the
  // address. Whether the address is invited is decided from that digest.
  rig.server->state().accounts.put(Crypto::sha256_hex(invited),
                                   account_with("mail_digest", MailAddress::digest("guest@example.com")));
  // This account exists and has an address too, but not an invited one. It separates a missing
  // account from a missing invitation.
  rig.server->state().accounts.put(Crypto::sha256_hex(stranger),
                                   account_with("mail_digest", MailAddress::digest("other@example.com")));
  const std::string_view closed = ZornaPlaytest::NOT_INVITED;
  // Main-store keys keep the main store's code and close number 4008 even on this server. The
  // other rows share code beta, close number 4007 and one text, whatever the exact reason.
  const Branch branches[] = {
      {"main-store keys", StoreRig::store_hello(StoreRig::run_key(1), StoreRig::main_keys(), true, grant("2001", "b1")),
       "zorna_main", 4008, ZornaMain::UNAVAILABLE},
      {"another edition", StoreRig::store_hello(StoreRig::run_key(2), StoreRig::beta_keys("zornamart"), true), "beta",
       4007, closed},
      {"store key without a grant", StoreRig::store_hello(StoreRig::run_key(3), StoreRig::beta_keys("zorna"), true),
       "beta", 4007, closed},
      {"a store user not invited",
       StoreRig::store_hello(StoreRig::run_key(4), StoreRig::beta_keys("zorna"), true, grant("1001", "b4")), "beta",
       4007, closed},
      {"invite without an account", StoreRig::store_hello(StoreRig::run_key(5), StoreRig::beta_keys("invite"), false),
       "beta", 4007, closed},
      {"invite of an address not invited", StoreRig::store_hello(stranger, StoreRig::beta_keys("invite"), false),
       "beta", 4007, closed},
  };
  for (const Branch& branch : branches) {
    SCOPED_TRACE(branch.name);
    TestClient& client = rig.sign_in(branch.hello);
    expect_refused(rig, client, branch.code, branch.close, branch.text);
  }
  // Also true for the rows that carried a grant: they were refused before the store was asked.
  EXPECT_TRUE(rig.store.checks.empty());

  // An invited address's account plays; its mail requests are closed off.
  TestClient& player = rig.sign_in(StoreRig::store_hello(invited, StoreRig::beta_keys("invite"), false));
  ASSERT_EQ(player.count("welcome"), 1) << testing::PrintToString(player.types());
  const std::string session(40, 'c');
  // The account plays normally, but its mail request gets the closed-test text. The session is
  // still returned, cut from 40 to 32 characters, so the client can match the answer to its
  // request.
  ASSERT_TRUE(test::answered(rig, player, request("mail_link", Value{{"action", "send"}, {"session", session}}),
                             "recovery_result"));
  const Value* gate = last_of(player, "recovery_result");
  EXPECT_EQ(get_string(*gate, "state", ""), "error");
  EXPECT_EQ(get_string(*gate, "message", ""), closed);
  EXPECT_EQ(get_string(*gate, "session", ""), session.substr(0, 32));

  // The account page sends codes only to invited addresses.
  TestClient& page = rig.sign_in(StoreRig::store_hello(StoreRig::run_key(6), StoreRig::beta_keys("invite"), true));
  ASSERT_EQ(page.count("welcome"), 1);
  const std::string page_session(32, 'd');
  // The address has an account but no invitation, and the invitation is what counts for sending a
  // code.
  Value to_stranger = request("mail_link", Value{{"action", "recover_send"}, {"address", "other@example.com"},
                                                 {"session", page_session}});
  ASSERT_TRUE(test::answered(rig, page, to_stranger, "recovery_result"));
  EXPECT_EQ(get_string(*last_of(page, "recovery_result"), "message", ""), closed);
  // The leading space and the capital letters must not matter: the address is still recognised as
  // the invited one.
  Value to_guest = request("mail_link", Value{{"action", "recover_send"}, {"address", " GUEST@example.com"},
                                              {"session", page_session}});
  ASSERT_TRUE(test::answered(rig, page, to_guest, "recovery_result"));
  // Only the invitation text is ruled out. No mail process runs in this test, so nothing is said
  // about a code being sent.
  EXPECT_NE(get_string(*last_of(page, "recovery_result"), "message", ""), closed);

  // An invited store user's grant is checked and opens the account page.
  TestClient& store_page =
      rig.say_hello(StoreRig::store_hello(StoreRig::run_key(7), StoreRig::beta_keys("zorna"), true, grant("2001", "b7")));
  // The first check of this test, and therefore the one answered as number 0.
  ASSERT_EQ(rig.store.checks.size(), 1u);
  rig.store.answer(0, true);
  ASSERT_TRUE(rig.pump_until([&] { return store_page.count("lobby") > 0; }));
  EXPECT_TRUE(get_bool(*last_of(store_page, "welcome"), "access", false));
  // The closed test keeps its used tokens in a folder of its own, apart from those of the main
  // store.
  EXPECT_TRUE(FileIO::exists(rig.folder.file("zorna-4242") / "tokens" / UsedTokenStore::file_name("2001", "b7")));

  rig.server->set_drain_marker(rig.folder.file("velkor_server.drain"));
  write_bytes(rig.folder.file("velkor_server.drain"), "");
  rig.pump_frames(3, 0.8);
  // This invited account signed in without trouble before, so the refusal now comes from the drain
  // alone.
  TestClient& draining = rig.sign_in(StoreRig::store_hello(invited, StoreRig::beta_keys("invite"), false));
  expect_refused(rig, draining, "maintenance", 4003, "Сервер готовится к обновлению.");
  // Besides the secret and the tokens, the two mail addresses must not appear in the logs either.
  expect_nothing_secret_printed(rig, {StoreRig::TEST_SECRET, "b4", "b7", "guest@example.com", "other@example.com"});
}

// The code the server mailed, once the fake mail process has taken its one request.
std::string mailed_code(StoreRig& rig, test::FakeMailProcess& mail) {
  std::vector<Value> waiting;
  // The condition also stores what it reads, so the requests that ended the wait are still at hand
  // afterwards.
  rig.pump_until([&] { return !(waiting = mail.requests()).empty(); }, 0.0, 200);
  // With no request, or more than one, the result is empty and the caller's check of the code
  // length fails.
  if (waiting.size() != 1) return std::string();
  // The request is answered by its id, and the wait below lets the server take that answer before
  // the code is used.
  mail.reply(get_string(waiting[0], "id", ""));
  rig.pump_until([&] { return mail.requests().empty(); }, 0.05, 200);
  return get_string(waiting[0], "code", "");
}

TEST(ZornaSignIn, AClosedTestStoreUserRegistersByMailAndIsBoundToThatProfile) {
  StoreRig rig(Edition::playtest);
  // The mailbox lies in the rig's own folder, and the mail process is set up before the server
  // starts.
  test::FakeMailProcess mail(rig.folder.file("mailbox"));
  mail.beat();
  ASSERT_EQ(rig.start_store(), Error::ok);
  const std::string device = StoreRig::run_key(8);
  TestClient& page = rig.say_hello(StoreRig::store_hello(device, StoreRig::beta_keys("zorna"), true, grant("2001", "r1")));
  ASSERT_EQ(rig.store.checks.size(), 1u);
  // The code may go to an address without an invitation only after this answer has verified the
  // store user.
  rig.store.answer(0, true);
  ASSERT_TRUE(rig.pump_until([&] { return page.count("lobby") > 0; }));

  // A verified store user may have codes sent to an address of its own, invited or not.
  const std::string session(32, 'e');
  ASSERT_TRUE(test::answered(rig, page, request("mail_link", Value{{"action", "recover_send"},
                                                                    {"address", "new@example.net"},
                                                                    {"session", session}}),
                             "recovery_result"));
  // Here the state must be "sent"; the whole reply is printed on failure because the later steps
  // depend on it.
  ASSERT_EQ(get_string(*last_of(page, "recovery_result"), "state", ""), "sent") << last_of(page, "recovery_result")->dump();
  const std::string code = mailed_code(rig, mail);
  ASSERT_EQ(code.size(), 6u);
  // The same session links the code, its verification and the registration, so it must not change
  // between the three requests.
  ASSERT_TRUE(test::answered(
      rig, page, request("mail_link", Value{{"action", "recover_verify"}, {"session", session}, {"code", code}}),
      "recovery_result"));
  // The code was right and no account uses the address yet, so registering must be offered before
  // it is asked for.
  ASSERT_TRUE(get_bool(*last_of(page, "recovery_result"), "can_register", false));
  ASSERT_TRUE(test::answered(rig, page, request("mail_link", Value{{"action", "register"}, {"session", session}}),
                             "recovery_result"));
  // Copied out of the page's received messages, because the reply is still read while the test
  // goes on.
  const Value made = *last_of(page, "recovery_result");
  ASSERT_EQ(get_string(made, "state", ""), "ok") << made.dump();
  // The reply contains the new device key itself, while the server stores the account under its
  // hash.
  const std::string key = Crypto::sha256_hex(get_string(made, "device", ""));
  const AccountRecord* account = rig.server->state().accounts.find(key);
  ASSERT_NE(account, nullptr);
  // The new account carries the store user's id, which ties the two together.
  EXPECT_EQ(get_string(account->rest, "zorna_playtest", ""), "2001");

  // Later hellos of the run play on that profile.
  TestClient& player = rig.sign_in(StoreRig::store_hello(device, StoreRig::beta_keys("zorna"), false));
  ASSERT_EQ(player.count("welcome"), 1) << testing::PrintToString(player.types());
  // Online under the new profile's key, not under a key made from the run.
  EXPECT_TRUE(rig.server->online().contains(key));
  // The mailed code counts as a secret as well and is searched for together with the token and the
  // address.
  expect_nothing_secret_printed(rig, {StoreRig::TEST_SECRET, "r1", "new@example.net", code});
}

}  // namespace
}  // namespace velkor
