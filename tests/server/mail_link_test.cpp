/*
 * Runs linking, recovery, registration and signing out other devices through real client messages
 * against a live server, reading the codes from the recorded mail requests. A send step mails a
 * code and a verify step hands it back; link and recover run both. Mails to one address must lie
 * ADDRESS_GAP apart, so tests that mail the same address twice advance the clock with rig.pass.
 * The durability tests take three changes to their last request, then let the save fail or crash
 * the server after the answer. One test skips the server and works on an AccountBook directly.
 */
#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/file_io.h"
#include "mail_rig.h"
#include "server/account_book.h"
#include "server/mail_address.h"
#include "server/mail_link.h"

namespace velkor {
namespace {

using test::FakeMailProcess;
using test::last_of;
using test::MailRig;
using test::session;
using test::TestClient;

// Already in normalised form, so it can be compared with the mailed recipient and digested
// directly.
constexpr const char* ADDRESS = "ivan@mail.ru";

// Links `address` to the client's account through the code mail.
Value link(MailRig& rig, TestClient& client, const std::string& address) {
  const Value sent = rig.ask(client, MailRig::mail_link("send", Value{{"address", address}}), "mail_result");
  EXPECT_EQ(get_string(sent, "state", ""), "sent") << sent.dump();
  // Read after the "sent" answer, when the mail request has been made.
  const std::string code = rig.mailed_code();
  return rig.ask(client, MailRig::mail_link("verify", Value{{"code", code}}), "mail_result");
}

// Recovers the profile of `address` on the account page of `token`; answers the recovery_result.
Value recover(MailRig& rig, TestClient& page, const std::string& address, char session_digit = '1') {
  // Both steps must carry the same session. The last answer is returned unchecked, because some
  // callers expect an error that opens registration.
  const Value sent = rig.ask(page, MailRig::mail_link("recover_send", Value{{"address", address},
                                                                            {"session", session(session_digit)}}),
                             "recovery_result");
  EXPECT_EQ(get_string(sent, "state", ""), "sent") << sent.dump();
  const std::string code = rig.mailed_code();
  return rig.ask(page, MailRig::mail_link("recover_verify", Value{{"session", session(session_digit)}, {"code", code}}),
                 "recovery_result");
}

void close_and_forget(MailRig& rig, TestClient& client, const std::string& key) {
  client.close();
  // Closing the client's end does not take the account offline by itself; the server notices while
  // it is pumped.
  rig.pump_until([&] { return !rig.server->online().contains(key); });
}

// Searches the info and error lines for the text as a substring, so a secret embedded in a longer
// line is found too.
bool log_mentions(const MailRig& rig, std::string_view secret) {
  for (const auto* lines : {&rig.log.info, &rig.log.errors}) {
    for (const std::string& line : *lines) {
      if (line.find(secret) != std::string::npos) return true;
    }
  }
  return false;
}

TEST(MailLink, APlayerLinksAnAddressWithTheMailedCode) {
  MailRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& player = rig.player('a');
  TestClient& other = rig.player('b');
  const std::string key = TestClient::key_of('a');

  // The host has no dot, so the address is refused before a mail goes out; the single request
  // counted below confirms it.
  const Value bad = rig.ask(player, MailRig::mail_link("send", Value{{"address", "ivan@mail"}}), "mail_result");
  EXPECT_EQ(get_string(bad, "message", ""), MailLink::TEXT_ADDRESS);

  ASSERT_EQ(get_string(rig.ask(player, MailRig::mail_link("send", Value{{"address", " Ivan@Mail.RU "}}), "mail_result"),
                       "state", ""),
            "sent");
  ASSERT_EQ(rig.mail.requests().size(), 1u);
  const Value request = rig.mail.requests()[0];
  // The mailer gets the normalised address, not the spaces and capitals the player typed.
  EXPECT_EQ(get_string(request, "to", ""), ADDRESS);
  EXPECT_EQ(get_string(request, "kind", ""), "code");
  const std::string code = rig.mailed_code();
  // Has the right form but is sure to differ, so the refusal is about the value. The real code
  // still works afterwards.
  const std::string wrong = code == "000000" ? "000001" : "000000";
  EXPECT_EQ(get_string(rig.ask(player, MailRig::mail_link("verify", Value{{"code", wrong}}), "mail_result"), "message",
                       ""),
            MailLink::TEXT_WRONG_CODE);
  const Value ok = rig.ask(player, MailRig::mail_link("verify", Value{{"code", code}}), "mail_result");
  EXPECT_EQ(get_string(ok, "state", ""), "ok");
  // The client gets the mask back, not the address.
  EXPECT_EQ(ok["mail"], (Value{{"enabled", true}, {"linked", true}, {"mask", "i•••@m•••.ru"}}));

  const AccountRecord& account = rig.server->state().accounts.at(std::string_view(key));
  EXPECT_EQ(get_string(account.rest, "mail_digest", ""), MailAddress::digest(ADDRESS));
  EXPECT_EQ(account.to_value().dump().find("ivan"), std::string::npos);  // the address is not stored
  EXPECT_FALSE(log_mentions(rig, code));
  EXPECT_FALSE(log_mentions(rig, "ivan"));

  // The address was mailed less than a minute ago, as the next request shows, yet the other player
  // is told it is taken: ownership is checked before the rate limit.
  const Value taken = rig.ask(other, MailRig::mail_link("send", Value{{"address", ADDRESS}}), "mail_result");
  EXPECT_EQ(get_string(taken, "message", ""), MailLink::TEXT_TAKEN);
  const Value again = rig.ask(player, MailRig::mail_link("send", Value{{"address", ADDRESS}}), "mail_result");
  EXPECT_EQ(get_string(again, "message", ""), MailLink::TEXT_TOO_OFTEN);
}

TEST(MailLink, RecoveryOnANewDeviceSignsItInToTheOwner) {
  MailRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  const std::string owner = TestClient::key_of('a');
  TestClient& player = rig.player('a', "Хозяин");
  ASSERT_EQ(get_string(link(rig, player, ADDRESS), "state", ""), "ok");
  // Takes the owner offline, so that finding the key online at the end proves the phone signed in
  // to this account.
  close_and_forget(rig, player, owner);
  // The recovery mail goes to the address that has just received the linking code, so the gap must
  // pass first.
  rig.pass(MailCodes::ADDRESS_GAP);

  TestClient& page = rig.page(TestClient::token('c'));
  ASSERT_EQ(page.count("welcome"), 1);
  // A malformed session is refused but echoed, so the page can match the answer to its request.
  // The refusal does not count against the address either: the recovery below gets its mail
  // without another pause.
  const Value bad_session =
      rig.ask(page, MailRig::mail_link("recover_send", Value{{"address", ADDRESS}, {"session", "xyz"}}),
              "recovery_result");
  EXPECT_EQ(get_string(bad_session, "state", ""), "error");
  EXPECT_EQ(get_string(bad_session, "session", ""), "xyz");

  const Value ok = recover(rig, page, ADDRESS);
  ASSERT_EQ(get_string(ok, "state", ""), "ok") << ok.dump();
  // A new login token for this device. The answer carries it in clear, while the account keeps its
  // SHA-256 digest and the log must not contain it.
  const std::string device = get_string(ok, "device", "");
  ASSERT_EQ(device.size(), 64u);
  EXPECT_EQ(get_string(ok, "nick", ""), "Хозяин");
  EXPECT_TRUE(ok.contains("return_state"));
  const Value& devices = rig.server->state().accounts.at(std::string_view(owner)).rest["login_devices"];
  EXPECT_EQ(devices, Value::array({Crypto::sha256_hex(device)}));
  EXPECT_FALSE(log_mentions(rig, device));

  // The hash of this token is listed in login_devices, which leads the sign-in to the owner's
  // account instead of a new one.
  TestClient& phone = rig.sign_in(MailRig::hello(device, "Другое имя"));
  ASSERT_EQ(phone.count("welcome"), 1);
  EXPECT_TRUE(rig.server->online().contains(owner));
  EXPECT_EQ(rig.server->state().accounts.at(std::string_view(owner)).nick, "Хозяин");  // a further device keeps it
}

TEST(MailLink, RecoveryWithoutAProfileOpensTheRegistrationWindow) {
  MailRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& page = rig.page(TestClient::token('c'));
  // The code is right, but no account has the address. The answer is therefore an error that also
  // offers registration, and the server remembers the proven address for this session.
  const Value missing = recover(rig, page, "new@mail.ru");
  EXPECT_EQ(get_string(missing, "state", ""), "error");
  EXPECT_EQ(get_string(missing, "message", ""), MailLink::TEXT_NO_PROFILE);
  EXPECT_TRUE(get_bool(missing, "can_register", false));

  // Sends the session and no address; the address comes from the window opened by the verified
  // code.
  const Value made = rig.ask(page, MailRig::mail_link("register", Value{{"session", session('1')}}), "recovery_result");
  ASSERT_EQ(get_string(made, "state", ""), "ok") << made.dump();
  const std::string device = get_string(made, "device", "");
  // For a newly registered account the hash of the device token is the account key itself, not an
  // entry in login_devices.
  const AccountRecord* account = rig.server->state().accounts.find(Crypto::sha256_hex(device));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->nick, "Странник");
  EXPECT_EQ(account->rating, 1000);
  EXPECT_EQ(get_string(account->rest, "mail_digest", ""), MailAddress::digest("new@mail.ru"));
  EXPECT_EQ(get_string(account->rest, "mail_mask", ""), "n•••@m•••.ru");
  EXPECT_TRUE(account->rest.contains("hero"));
  // The window is used up.
  const Value twice = rig.ask(page, MailRig::mail_link("register", Value{{"session", session('1')}}), "recovery_result");
  EXPECT_EQ(get_string(twice, "message", ""), MailLink::TEXT_WINDOW_OVER);
}

TEST(MailLink, ARegistrationWindowExpiresAfterFiveMinutes) {
  MailRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& page = rig.page(TestClient::token('c'));
  ASSERT_TRUE(get_bool(recover(rig, page, "late@mail.ru"), "can_register", false));
  // Two seconds beyond the window, with the page still connected, so the refusal comes from the
  // expired window and not from a lost session.
  rig.pass(AccessRegistration::WINDOW + 2.0, {&page});
  const Value late = rig.ask(page, MailRig::mail_link("register", Value{{"session", session('1')}}), "recovery_result");
  EXPECT_EQ(get_string(late, "message", ""), MailLink::TEXT_WINDOW_OVER);
  // Neither the page's sign-in nor the verified code creates an account; registering does.
  EXPECT_TRUE(rig.server->state().accounts.empty());
}

TEST(MailLink, ThePhoneIsMailedThatNoProfileIsLinked) {
  MailRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& phone = rig.sign_in(MailRig::hello(TestClient::token('d'), "", Value{{"preview", true}}));
  const Value sent = rig.ask(phone, MailRig::mail_link("recover_send", Value{{"address", "who@mail.ru"},
                                                                             {"session", session('2')}}),
                             "recovery_result");
  // The same answer as for a linked address. The phone is not told here that the profile is
  // missing; the mail's kind says so.
  EXPECT_EQ(get_string(sent, "state", ""), "sent");
  std::string kind;
  EXPECT_EQ(rig.mailed_code(&kind), "");
  EXPECT_EQ(kind, "no_profile");
}

TEST(MailLink, SigningOutOtherDevicesRefusesTheOnlineOnes) {
  MailRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  const std::string owner = TestClient::key_of('a');
  TestClient& player = rig.player('a');
  ASSERT_EQ(get_string(link(rig, player, ADDRESS), "state", ""), "ok");
  TestClient& first_page = rig.page(TestClient::token('c'));
  // The same address is mailed three times in this test, for linking, recovery and revoking, so
  // the gap has to pass twice.
  rig.pass(MailCodes::ADDRESS_GAP, {&player, &first_page});
  const std::string second = get_string(recover(rig, first_page, ADDRESS), "device", "");
  ASSERT_FALSE(second.empty());
  TestClient& owner_page = rig.page(TestClient::token('a'));  // the primary device's own page

  // Signed in with the recovered device token, so it belongs to the owner's account while the
  // primary device is still online.
  TestClient& page = rig.page(second);
  ASSERT_EQ(page.count("welcome"), 1);
  rig.pass(MailCodes::ADDRESS_GAP, {&player, &first_page, &owner_page, &page});
  const Value sent = rig.ask(page, MailRig::mail_link("revoke_send", Value{{"address", ADDRESS},
                                                                           {"session", session('3')}}),
                             "recovery_result");
  ASSERT_EQ(get_string(sent, "state", ""), "sent") << sent.dump();
  const std::string code = rig.mailed_code();
  const Value done =
      rig.ask(page, MailRig::mail_link("revoke_verify", Value{{"session", session('3')}, {"code", code}}),
              "recovery_result");
  ASSERT_EQ(get_string(done, "state", ""), "ok") << done.dump();
  // Revoking issues a new token to the page that asked; the one it signed in with is dropped from
  // the account like the rest.
  const std::string fresh = get_string(done, "device", "");

  // The player and its own page share the primary token, and the first page is the one that ran
  // the recovery. All three are closed, with a reject message that gives the reason and status
  // 4006.
  for (TestClient* other : {&player, &owner_page, &first_page}) {
    ASSERT_TRUE(rig.pump_until([&] { return other->is_closed(); }, 0.05));
    const Value* reject = last_of(*other, "reject");
    ASSERT_NE(reject, nullptr);
    EXPECT_EQ(get_string(*reject, "code", ""), "revoked");
    EXPECT_EQ(get_string(*reject, "message", ""), Protocol::TEXT_REVOKED_OTHERS);
    EXPECT_EQ(other->close_info().status, 4006);
  }
  // The page that asked for the revocation keeps its connection.
  EXPECT_FALSE(page.is_closed());
  const AccountRecord& account = rig.server->state().accounts.at(std::string_view(owner));
  // The primary device's key is the account key and cannot be removed from a list, so a flag
  // disables it.
  EXPECT_TRUE(get_bool(account.rest, "primary_disabled", false));
  EXPECT_EQ(account.rest["login_devices"], Value::array({Crypto::sha256_hex(fresh)}));

  // A new sign-in with the primary token is refused with a different text from the one sent to
  // devices that were online.
  TestClient& primary = rig.sign_in(MailRig::hello(TestClient::token('a')));
  ASSERT_TRUE(rig.pump_until([&] { return primary.is_closed(); }, 0.05));
  EXPECT_EQ(get_string(*last_of(primary, "reject"), "message", ""), Protocol::TEXT_REVOKED_HERE);
  TestClient& kept = rig.sign_in(MailRig::hello(fresh));
  EXPECT_EQ(kept.count("welcome"), 1);
  EXPECT_TRUE(rig.server->online().contains(owner));
}

// Checks profile_key by itself: it turns the key a client signs in with into the key of the
// account it belongs to.
TEST(MailLinkProfileKey, DevicesAndTheDisabledPrimary) {
  const std::string owner(64, 'a');
  const std::string device(64, 'd');
  const std::string unlinked_device(64, 'e');
  AccountBook book;
  AccountRecord linked;
  linked.rest["mail_digest"] = MailAddress::digest(ADDRESS);
  linked.rest["login_devices"] = Value::array({device});
  book.put(owner, linked);
  AccountRecord plain;
  plain.rest["login_devices"] = Value::array({unlinked_device});
  book.put(std::string(64, 'b'), plain);

  MailLink mail;
  // Must follow the puts, because the index is built from the accounts already in the book.
  mail.index(book);
  EXPECT_EQ(mail.profile_key(book, owner), owner);
  EXPECT_EQ(mail.profile_key(book, device), owner);
  EXPECT_EQ(mail.profile_key(book, unlinked_device), unlinked_device);  // only a mail-linked account's devices
  // A key that belongs to no account comes back unchanged, as for a new player.
  EXPECT_EQ(mail.profile_key(book, std::string(64, 'f')), std::string(64, 'f'));

  // The book changes without a new index call and the result still follows, so the flag is read
  // from the book at lookup time.
  book.at(std::string_view(owner)).rest["primary_disabled"] = true;
  EXPECT_EQ(mail.profile_key(book, owner), "");
  // Disabling the primary key leaves the linked device's way into the profile open.
  EXPECT_EQ(mail.profile_key(book, device), owner);
}

// The three changes that must be durable before they are answered, each
// under a failing storage (undone, the error written at once, nothing else
// sent) and across a crash right after its answer (kept).
struct DurableFlow {
  // Names the flow in the trace of a failed check.
  const char* name;
  // Brings the rig to the final request; answers the socket and that request.
  std::function<std::pair<TestClient*, Value>(MailRig&)> prepare;
  // The change is in the state.
  std::function<bool(const ServerState&)> present;
  // Success and failure come back under this same type, so tests tell them apart by the state
  // field.
  const char* answer_type;
};

// Builds the link, recovery and registration flows. Each preparation stops one request short of
// the change, so a test can set up the fault after the harmless steps have been saved. The lambdas
// capture the owner key by value because they outlive this call.
std::vector<DurableFlow> durable_flows() {
  const std::string owner = TestClient::key_of('a');
  return {
      {"link",
       [](MailRig& rig) {
         TestClient& player = rig.player('a');
         rig.ask(player, MailRig::mail_link("send", Value{{"address", ADDRESS}}), "mail_result");
         // Returned, not sent: this verify request is what links the address.
         return std::pair{&player, MailRig::mail_link("verify", Value{{"code", rig.mailed_code()}})};
       },
       [owner](const ServerState& state) {
         const AccountRecord* account = state.accounts.find(owner);
         return account != nullptr && MailLink::is_linked(account);
       },
       "mail_result"},
      {"recovery",
       [owner](MailRig& rig) {
         TestClient& player = rig.player('a');
         link(rig, player, ADDRESS);
         TestClient& page = rig.page(TestClient::token('c'));
         // Without the pause the recovery mail would be refused, since linking has just mailed the
         // same address.
         rig.pass(MailCodes::ADDRESS_GAP, {&player, &page});
         rig.ask(page, MailRig::mail_link("recover_send", Value{{"address", ADDRESS}, {"session", session('1')}}),
                 "recovery_result");
         return std::pair{&page, MailRig::mail_link("recover_verify",
                                                    Value{{"session", session('1')}, {"code", rig.mailed_code()}})};
       },
       [owner](const ServerState& state) {
         const AccountRecord* account = state.accounts.find(owner);
         // The account exists and is linked before the final request, so neither fact shows that
         // recovery took place; a listed device does.
         return account != nullptr && !get_array(account->rest, "login_devices").empty();
       },
       "recovery_result"},
      {"registration",
       [](MailRig& rig) {
         TestClient& page = rig.page(TestClient::token('c'));
         // Ends in the expected "no profile" error, whose effect is the open registration window.
         recover(rig, page, "new@mail.ru");
         return std::pair{&page, MailRig::mail_link("register", Value{{"session", session('1')}})};
       },
       [](const ServerState& state) { return !state.accounts.empty(); },
       "recovery_result"},
  };
}

// Clears the injected fault on the way out. The fault belongs to the process and not to a rig, so
// a failed ASSERT that returns early would otherwise leave it on for later tests.
class FaultReset {
 public:
  ~FaultReset() { FileIO::clear_fault(); }
};

TEST(MailLinkDurability, AFailedSaveUndoesTheChangeAndWritesTheErrorAtOnce) {
  FaultReset reset;
  for (const DurableFlow& flow : durable_flows()) {
    SCOPED_TRACE(flow.name);
    MailRig rig;
    ASSERT_EQ(rig.start(), Error::ok);
    auto [client, final_request] = flow.prepare(rig);
    // Marks where the messages caused by the final request begin.
    const std::size_t before = client->received.size();
    // Set after prepare, so the saves made on the way there succeed and the failure hits the one
    // under test.
    FileIO::inject_fault(FileIO::FaultPoint::rename);
    client->send(final_request);
    // The step is 0.0, so the error has to arrive without the clock moving on.
    ASSERT_TRUE(rig.pump_until([&] { return client->received.size() > before; }, 0.0, 200));
    // Gives a second, late answer the chance to show up; exactly one is accepted below.
    rig.pump_frames(20, 0.1);
    // Only the storage pause's own notice may come besides the error.
    std::vector<Value> answers;
    for (std::size_t i = before; i < client->received.size(); ++i) {
      const Value& message = client->received[i];
      // Skips the general storage notice. A storage error sent under another type still counts as
      // an answer.
      if (get_string(message, "type", "") != "error" || get_string(message, "code", "") != "storage") {
        answers.push_back(message);
      }
    }
    ASSERT_EQ(answers.size(), 1u) << testing::PrintToString(answers);
    const Value& error = answers[0];
    EXPECT_EQ(get_string(error, "type", ""), flow.answer_type);
    EXPECT_EQ(get_string(error, "state", ""), "error");
    EXPECT_EQ(get_string(error, "message", ""), MailLink::TEXT_NOT_SAVED);
    // The change must already be gone from memory, before the storage works again.
    EXPECT_FALSE(flow.present(rig.server->state()));

    // Lets the retried save succeed, so the restart below loads a state written after the failure.
    FileIO::clear_fault();
    rig.pump_frames(40, 0.1);  // the retried checkpoint holds the undone state
    rig.crash();
    ASSERT_EQ(rig.start(), Error::ok);
    // Checked again after the restart, because an undone change could still have reached the disk.
    EXPECT_FALSE(flow.present(rig.server->state()));
  }
}

TEST(MailLinkDurability, AnAnsweredChangeSurvivesACrash) {
  for (const DurableFlow& flow : durable_flows()) {
    SCOPED_TRACE(flow.name);
    MailRig rig;
    ASSERT_EQ(rig.start(), Error::ok);
    auto [client, final_request] = flow.prepare(rig);
    // The crash follows the answer with no frames pumped between, so a later periodic save cannot
    // rescue the change; it must have been stored before the answer was sent.
    const Value answer = rig.ask(*client, final_request, flow.answer_type);
    ASSERT_EQ(get_string(answer, "state", ""), "ok") << answer.dump();
    rig.crash();
    ASSERT_EQ(rig.start(), Error::ok);
    // This state was loaded from storage by the second start.
    EXPECT_TRUE(flow.present(rig.server->state()));
  }
}

}  // namespace
}  // namespace velkor
