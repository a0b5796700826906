/*
 * Signs clients in with varied hellos and checks the outcome: a refusal with its code, close
 * number and text, or a welcome followed by a lobby or a match snapshot. The tests then look
 * behind the messages, at accounts, online sockets, metrics and the checkpoint file, to see what a
 * sign-in left there. The resume grant from a welcome links two connections of one player, since a
 * second one must present it while the first is still open. The closing test signs nobody in: it
 * builds a server and compares its services and their checkpoint keys with what is expected.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/crypto.h"
#include "catalog/game_database.h"
#include "base/file_io.h"
#include "live_rig.h"
#include "server/services/season_service.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::last_of;
using test::LiveRig;
using test::TestClient;

// One row of the refusal table: a hello and the exact answer it must get. The name only labels a
// failure in the trace.
struct Refusal {
  const char* name;
  Value hello;
  std::string code;
  uint16_t close;
  std::string text;
};

// Builds a dictionary from name and value pairs. It serves both as extra fields for a hello and as
// a whole message, as in a request holding only its type. A name given twice keeps the last value.
Value with(std::initializer_list<std::pair<const char*, Value>> fields) {
  Value extra = make_dict();
  for (const auto& [key, value] : fields) extra[key] = value;
  return extra;
}

TEST(SessionSignIn, EachRefusalHasItsCodeCloseAndText) {
  const std::string token = TestClient::token('a');
  Value old_rules = LiveRig::hello(token);
  old_rules["version"] = "1.9.8";
  // Dropping the first character leaves a token one short of the right length.
  Value short_token = LiveRig::hello(token.substr(1));
  // Each hello differs from an accepted one in a single point, so the refusal can be put down to
  // it. The account page row lacks the preview flag; with both flags the same kind of page is
  // welcomed in a later test.
  const Refusal refusals[] = {
      {"old rules", old_rules, "version", 1008, Protocol::text_update()},
      {"short token", short_token, "profile", 1008, std::string(Protocol::TEXT_PROFILE)},
      {"closed-test keys", LiveRig::hello(token, "Тест", with({{"beta", "x"}})), "beta", 1008,
       std::string(Protocol::TEXT_BETA_SERVER)},
      {"main-store keys", LiveRig::hello(token, "Тест", with({{"zorna_main", "x"}})), "zorna_main", 4008,
       std::string(Protocol::TEXT_ZORNA_MAIN_UNAVAILABLE)},
      {"account page without preview", LiveRig::hello(token, "Тест", with({{"account_access", true}})), "email",
       4005, std::string(Protocol::TEXT_EMAIL)},
  };
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    TestClient& client = rig.sign_in(refusal.hello);
    expect_refused(rig, client, refusal.code, refusal.close, refusal.text);
    EXPECT_EQ(client.count("welcome"), 0);
  }
  // All the refusals went through one server, so these two checks cover every row: none of them
  // left an account or an online entry behind.
  EXPECT_TRUE(rig.server->state().accounts.empty());
  EXPECT_TRUE(rig.server->online().empty());
}

TEST(SessionSignIn, ANewAccountGetsExactlyItsStartingFieldsAndALobby) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  const std::string token(64, 'A');  // upper-case hexadecimal is a valid secret
  // The spaces around the nick are there to be trimmed; the account and the lobby both show it
  // without them.
  TestClient& client = rig.sign_in(LiveRig::hello(token, "  Астра  "));
  ASSERT_TRUE(rig.pump_until([&] { return client.count("lobby") > 0; }));
  // Stops the test before the two indexed reads below could run past the end.
  ASSERT_GE(client.types().size(), 2u);
  EXPECT_EQ(client.types()[0], "welcome");
  EXPECT_EQ(client.types()[1], "lobby");
  const std::string grant = get_string(client.received[0], "resume", "");
  EXPECT_EQ(grant.size(), 64u);

  // Accounts are filed under the digest of the token exactly as it was sent. Lower-casing this one
  // first would give a different key, and the lookup below would find nothing.
  const std::string key = Crypto::sha256_hex(token);
  const AccountRecord* account = rig.server->state().accounts.find(key);
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->nick, "Астра");
  EXPECT_EQ(account->rating, 1000);
  EXPECT_EQ(account->crowns, 0);
  EXPECT_TRUE(account->history.empty());
  EXPECT_EQ(get_string(account->rest, "hero", ""), GameDatabase::HERO_ORDER[0]);
  EXPECT_TRUE(has_member(account->rest, "stats"));  // enrolled in the season books

  // Only the grant's digest is kept, and never in the checkpoint.
  const ConnectionRecord* record = rig.server->client(rig.server->online().at(key));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->grant, Crypto::sha256_hex(grant));
  // Without a file to read, the two searches below would prove nothing, so its presence and the
  // read are checked first.
  EXPECT_TRUE(std::filesystem::exists(rig.checkpoint()));
  std::string bytes;
  ASSERT_EQ(FileIO::read(rig.checkpoint(), FileIO::DEFAULT_READ_CAP, bytes), Error::ok);
  EXPECT_EQ(bytes.find(grant), std::string::npos);
  EXPECT_EQ(bytes.find(record->grant), std::string::npos);

  const Value& lobby = *last_of(client, "lobby");
  EXPECT_EQ(get_string(lobby, "status", ""), "idle");
  EXPECT_EQ(get_int(lobby, "capacity", 0), 8);
  EXPECT_EQ(get_string(lobby, "nick", ""), "Астра");
  EXPECT_EQ(get_string(lobby, "league", ""), std::string(Seasons::league(1000)));
  // The default is the opposite of the expected value, so a lobby that lacks the field fails too.
  // The linked flag of the mail part is read in the same way.
  EXPECT_FALSE(get_bool(lobby, "maintenance", true));
  EXPECT_TRUE(has_member(lobby, "season"));
  EXPECT_TRUE(has_member(lobby, "mail"));
  EXPECT_FALSE(get_bool(get_dict(lobby, "mail"), "linked", true));
}

TEST(SessionSignIn, ASecondConnectionTakesOverOnlyWithTheGrant) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  const std::string token = TestClient::token('b');
  TestClient& first = rig.sign_in(LiveRig::hello(token));
  const std::string grant = get_string(*last_of(first, "welcome"), "resume", "");

  // The first socket is still open, so the right token alone is not enough: without the grant the
  // newcomer is turned away as busy.
  TestClient& bare = rig.sign_in(LiveRig::hello(token));
  expect_refused(rig, bare, "busy", 4002, std::string(Protocol::TEXT_BUSY));
  std::string wrong = grant;
  // Swaps the first character for one that is sure to differ: a leading 0 becomes 1 and anything
  // else becomes 0. The length stays the same, so only the comparison with the real grant can
  // reject it.
  wrong[0] = wrong[0] == '0' ? '1' : '0';
  TestClient& forged = rig.sign_in(LiveRig::hello(token, "Тест", with({{"resume", wrong}})));
  expect_refused(rig, forged, "busy", 4002, std::string(Protocol::TEXT_BUSY));
  EXPECT_TRUE(first.is_open());  // a refused takeover leaves the old socket alone
  EXPECT_EQ(rig.server->metrics().resumed, 0);

  // With the true grant the roles turn round: the newcomer is welcomed and the old socket is the
  // one that gets closed. The counter goes up by one, as the two refused attempts were not
  // counted.
  TestClient& second = rig.sign_in(LiveRig::hello(token, "Тест", with({{"resume", grant}})));
  EXPECT_EQ(second.count("welcome"), 1);
  expect_refused(rig, first, "replaced", 4001, std::string(Protocol::TEXT_REPLACED));
  EXPECT_EQ(rig.server->metrics().resumed, 1);
  // The grant is the old socket's: it is spent, and the new welcome brings a new one.
  EXPECT_NE(get_string(*last_of(second, "welcome"), "resume", ""), grant);
  EXPECT_EQ(rig.server->online().size(), 1u);
}

TEST(SessionSignIn, ASeatedPlayerComesBackWithoutAGrantAndGetsItsSnapshot) {
  LiveRig rig;
  ASSERT_EQ(rig.start(false, true), Error::ok);
  const std::string token = TestClient::token('c');
  const std::string key = TestClient::key_of('c');
  TestClient& first = rig.sign_in(LiveRig::hello(token, "Сидящий"));
  // The player is listed second, which gives it seat 1 in the snapshot below, counting from 0.
  rig.server->state().tables["t1"] = test::TestServer::make_table("t1", {"other", key});
  rig.server->state().membership[key] = "t1";
  first.close();
  // The server must notice the close before the player returns. While the key is still online, a
  // hello without a grant would be a second connection, which is another case.
  ASSERT_TRUE(rig.pump_until([&] { return !rig.server->online().contains(key); }));

  TestClient& again = rig.sign_in(LiveRig::hello(token, "Новое имя"));
  ASSERT_TRUE(rig.pump_until([&] { return again.count("match") > 0; }));
  EXPECT_EQ(again.types()[0], "welcome");
  const Value& snapshot = *last_of(again, "match");
  EXPECT_EQ(get_int(snapshot, "seat", -1), 1);
  EXPECT_TRUE(get_bool(snapshot, "history", false));
  EXPECT_EQ(again.count("lobby"), 0);
  // A nick changes only outside a match.
  EXPECT_EQ(rig.server->state().accounts.at(key).nick, "Сидящий");
}

TEST(SessionSignIn, OldAndroidBuildsGetAPreviewSocket) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Value old_android = LiveRig::hello(TestClient::token('d'));
  old_android["platform"] = "Android";
  // Builds 1.8.5 and 1.8.6 stand on the two sides of the limit: the first gets a preview socket,
  // the second a full sign-in.
  old_android["build"] = "1.8.5";
  TestClient& preview = rig.sign_in(old_android);
  ASSERT_EQ(preview.count("welcome"), 1);
  EXPECT_TRUE(get_bool(*last_of(preview, "welcome"), "preview", false));
  // A preview socket gets no grant, so it has nothing with which to take over a connection.
  EXPECT_FALSE(has_member(*last_of(preview, "welcome"), "resume"));
  ASSERT_TRUE(rig.pump_until([&] { return preview.count("lobby") > 0; }));
  EXPECT_EQ(get_string(*last_of(preview, "lobby"), "status", ""), "preview");
  // The preview is online under the account's key with a prefix, so it does not occupy the plain
  // key, and no account is created for it.
  EXPECT_TRUE(rig.server->online().contains("lab:" + TestClient::key_of('d')));
  EXPECT_TRUE(rig.server->state().accounts.empty());

  // Copied from the old hello so that only the token and the build differ.
  Value android = old_android;
  android["token"] = TestClient::token('e');
  android["build"] = "1.8.6";
  TestClient& full = rig.sign_in(android);
  ASSERT_EQ(full.count("welcome"), 1);
  EXPECT_TRUE(has_member(*last_of(full, "welcome"), "resume"));
  EXPECT_TRUE(rig.server->state().accounts.contains(TestClient::key_of('e')));
}

TEST(SessionSignIn, NicksAreCleanedAndMadeUniqueWithComputerFill) {
  ServerSwitches::Settings fill;
  fill.fill_after = 30;
  LiveRig rig(fill);
  ASSERT_EQ(rig.start(), Error::ok);
  // The order of the sign-ins decides who gets a suffix. The second nick differs from the first
  // only in case, still counts as taken and becomes "астра-2" with its own spelling kept. The
  // third has nothing left after cleaning and falls back to the stock name; the fourth is no text,
  // falls back to the same name and gets -2.
  rig.sign_in(LiveRig::hello(TestClient::token('1'), "Астра"));
  rig.sign_in(LiveRig::hello(TestClient::token('2'), "астра"));
  rig.sign_in(LiveRig::hello(TestClient::token('3'), "!!!###"));
  Value not_text = LiveRig::hello(TestClient::token('4'));
  not_text["nick"] = 12;
  rig.sign_in(not_text);
  // The accounts are read with no pumping in between, so the test relies on sign_in returning only
  // after the server has handled the hello.
  const AccountBook& accounts = rig.server->state().accounts;
  EXPECT_EQ(accounts.at(TestClient::key_of('1')).nick, "Астра");
  EXPECT_EQ(accounts.at(TestClient::key_of('2')).nick, "астра-2");
  EXPECT_EQ(accounts.at(TestClient::key_of('3')).nick, "Странник");
  EXPECT_EQ(accounts.at(TestClient::key_of('4')).nick, "Странник-2");
}

TEST(SessionSignIn, ANickChangeOutsideAMatchIsKeptAndRaisesTheSeasonRevision) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& first = rig.sign_in(LiveRig::hello(TestClient::token('f'), "Первый"));
  const std::string grant = get_string(*last_of(first, "welcome"), "resume", "");
  SeasonService* seasons = test::service_of<SeasonService>(*rig.server);
  ASSERT_NE(seasons, nullptr);
  // Read after the first sign-in, so that only the effect of the nick change is counted: exactly
  // one step.
  const int64_t revision = seasons->revision();
  // The first socket is still open, so the grant is needed to get in and change the nick.
  rig.sign_in(LiveRig::hello(TestClient::token('f'), "Второй", with({{"resume", grant}})));
  EXPECT_EQ(rig.server->state().accounts.at(TestClient::key_of('f')).nick, "Второй");
  EXPECT_EQ(seasons->revision(), revision + 1);
}

TEST(SessionSignIn, AnEmailServerAdmitsOnlyReturningPlayersThatItCannotVerify) {
  ServerSwitches::Settings email;
  email.require_email = true;
  LiveRig rig(email);
  ASSERT_EQ(rig.start(), Error::ok);
  Value current = LiveRig::hello(TestClient::token('5'));
  current["build"] = "1.8.7";
  expect_refused(rig, rig.sign_in(current), "email", 4005, std::string(Protocol::TEXT_EMAIL));
  // The same player with an older build gets a different refusal: it is told to update rather than
  // to give an email.
  Value old = current;
  old["build"] = "1.8.5";
  expect_refused(rig, rig.sign_in(old), "version", 1008, Protocol::text_update_for_email());

  // Seated, the same player is let in, and told why once the match is over.
  rig.server->state().membership[TestClient::key_of('5')] = "t1";
  // The very hello that was refused above is now accepted. Only a membership entry was planted,
  // with no table behind it, and that is enough to count as seated.
  TestClient& seated = rig.sign_in(current);
  ASSERT_EQ(seated.count("welcome"), 1);
  seated.send(with({{"type", "season"}}));
  ASSERT_TRUE(rig.pump_until([&] { return seated.count("error") > 0; }));
  EXPECT_EQ(get_string(*last_of(seated, "error"), "code", ""), "email");
  // With the entry gone the player no longer counts as seated, and the server closes the socket
  // without a further request from the client.
  rig.server->state().membership.clear();
  expect_refused(rig, seated, "email", 4005, std::string(Protocol::TEXT_EMAIL));
}

TEST(SessionSignIn, ARevokedDeviceAndADrainingServerRefuse) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& first = rig.sign_in(LiveRig::hello(TestClient::token('6')));
  first.close();
  // The revoked case has to meet the sign-in check with no old socket online, since an open one
  // would raise the question of a takeover.
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->online().empty(); }));
  // The mark sits in the account itself, so the right token does not help once it is set.
  rig.server->state().accounts.at(TestClient::key_of('6')).rest["primary_disabled"] = true;
  expect_refused(rig, rig.sign_in(LiveRig::hello(TestClient::token('6'))), "revoked", 4006,
                 std::string(Protocol::TEXT_REVOKED_HERE));

  const std::filesystem::path drain = rig.folder.file("drain");
  rig.server->set_drain_marker(drain);
  // The marker file is empty: its presence is the signal, not its content. The server finds it
  // while it is being pumped, hence the wait before the next sign-in.
  ASSERT_EQ(FileIO::write_atomic(drain, ""), Error::ok);
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->draining(); }, 0.8));
  expect_refused(rig, rig.sign_in(LiveRig::hello(TestClient::token('7'))), "maintenance", 4003,
                 std::string(Protocol::TEXT_MAINTENANCE));
  // A preview hello is refused as well, although it would create no account.
  expect_refused(rig, rig.sign_in(LiveRig::hello(TestClient::token('8'), "x", with({{"preview", true}}))),
                 "maintenance", 4003, std::string(Protocol::TEXT_MAINTENANCE));
}

TEST(SessionSignIn, TheAccountPageIsAVisitorOfItsOwnKey) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& page =
      rig.sign_in(LiveRig::hello(TestClient::token('9'), "x", with({{"account_access", true}, {"preview", true}})));
  ASSERT_EQ(page.count("welcome"), 1);
  EXPECT_TRUE(get_bool(*last_of(page, "welcome"), "access", false));
  ASSERT_TRUE(rig.pump_until([&] { return page.count("lobby") > 0; }));
  EXPECT_TRUE(get_bool(*last_of(page, "lobby"), "access", false));
  // Checked with a fatal assertion because the next line dereferences the first entry.
  ASSERT_EQ(rig.server->access_sockets().size(), 1u);
  // Pages are kept in a map apart from the players. The entry's name goes on after the last colon,
  // and the test leaves that part open.
  EXPECT_TRUE(rig.server->access_sockets().begin()->first.starts_with("lab:access:" + TestClient::key_of('9') + ":"));
  page.send(with({{"type", "join"}}));
  ASSERT_TRUE(rig.pump_until([&] { return page.count("error") > 0; }));
  EXPECT_EQ(get_string(*last_of(page, "error"), "message", ""), std::string(SessionService::TEXT_SIGN_IN_FIRST));
  // The page is shown again at every pulse.
  const int lobbies = page.count("lobby");
  // No request is sent here, so a higher count can only come from the server itself.
  ASSERT_TRUE(rig.pump_until([&] { return page.count("lobby") > lobbies; }, 0.8));
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

// The order of the services is compared as a whole, so adding, removing or moving one means
// changing the list here.
TEST(ServerAssemblyTest, TheServerIsItsServicesInTheirOrder) {
  NetLoop loop;
  const std::unique_ptr<Server> server = ServerAssembly::build(loop);
  std::vector<std::string_view> names;
  int routers = 0;
  for (const ServerService* service : server->services()) {
    names.push_back(service->name());
    for (const PollStep step : service->steps()) routers += step == PollStep::route ? 1 : 0;
  }
  const std::vector<std::string_view> expected = {"session", "accounts", "seasons", "tables",
                                                  "cups",    "queue",    "reunion", "lobby"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(routers, 1);  // every message goes to the session's router

  // Every checkpoint key but the core's own two has exactly one owner.
  ServerState state;
  // Both fields are filled in so that their checkpoint keys take part in the comparison too.
  state.test_project = "4242";
  state.friendly_rooms = make_dict();
  // A multiset keeps duplicates: a key claimed by two services is held twice and no longer matches
  // the written one, which a plain set would hide. A key without an owner shows up as missing.
  std::multiset<std::string> owned = {"version", "generation"};
  for (const ServerService* service : server->services()) {
    for (const std::string_view key : service->checkpoint_keys()) owned.emplace(key);
  }
  std::multiset<std::string> written;
  const Value checkpoint = ServerCheckpoint::to_value(state, "g");
  for (auto entry = checkpoint.begin(); entry != checkpoint.end(); ++entry) written.insert(entry.key());
  EXPECT_EQ(owned, written);
}

}  // namespace
}  // namespace velkor
