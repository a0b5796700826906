/*
 * Checks both ends of the mail folder: the server side, which posts requests and collects replies,
 * and the relay, which runs a command for each request and writes the reply. The first tests drive
 * a box directly or through a whole server with a fake mail process; the relay tests run real
 * shell commands on a temporary folder. A request file stays until its reply is collected, and
 * that file is what stops a second mailing and what tests wait on. The last test checks the mail
 * text alone, with no folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/file_io.h"
#include "base/temp_folder.h"
#include "mail_rig.h"
#include "server/mail_link.h"
#include "server/mailbox_relay.h"

namespace velkor {
namespace {

using test::FakeMailProcess;
using test::MailRig;

namespace fs = std::filesystem;

// Reads at most 1 MiB and drops the error, so an unreadable file is noticed only through the text
// a test compares.
std::string read_all(const fs::path& path) {
  std::string text;
  FileIO::read(path, 1 << 20, text);
  return text;
}

TEST(Mailbox, RequestsAreOwnerOnlyAndOnlyIssuedRepliesAreRead) {
  TempFolder folder;
  const Mailbox box(folder.file("mailbox"));
  ASSERT_EQ(box.prepare(), Error::ok);
  EXPECT_EQ(fs::status(box.folder()).permissions() & fs::perms::all, fs::perms::owner_all);

  const std::string id = box.post("code", "ivan@mail.ru", "123456");
  // A second issued id, so that its oversized reply below is refused for its size and not for
  // being unknown.
  const std::string big = box.post("code", "olga@mail.ru", "654321");
  ASSERT_TRUE(Mailbox::valid_id(id));
  const fs::path request = box.requests() / (id + ".json");
  EXPECT_EQ(fs::status(request).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const Value written = Value::parse(read_all(request));
  EXPECT_EQ(written, (Value{{"id", id}, {"kind", "code"}, {"to", "ivan@mail.ru"}, {"code", "123456"}, {"minutes", 10}}));

  // The constructor calls prepare() again on the folder in use, so prepare() must leave the two
  // requests posted above in place.
  const FakeMailProcess mail(box.folder());
  mail.reply(id);
  const std::string foreign = std::string(32, 'a');
  mail.reply(foreign);
  // One byte over the cap, under an id the server did issue.
  FileIO::write_atomic(box.replies() / (big + ".json"), std::string(Mailbox::REPLY_CAP + 1, ' '));
  FileIO::write_atomic(box.replies() / "notes.txt", "x");

  // Four files lie in the replies folder: one good, one with a foreign id, one too big and one not
  // JSON. Only the first is returned, yet the folder must end up empty. The request of the
  // oversized reply stays, since no answer to it was accepted.
  const std::vector<Mailbox::Reply> replies = box.collect({id, big});
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].id, id);
  EXPECT_TRUE(replies[0].ok);
  std::vector<std::string> left;
  FileIO::list(box.replies(), left);
  EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
  EXPECT_FALSE(FileIO::exists(request));  // handled: both files gone
  EXPECT_TRUE(FileIO::exists(box.requests() / (big + ".json")));
}

// Two ages on either side of the limit, each with its own server. The beat is written in whole
// seconds of wall time.
TEST(Mailbox, HeartbeatIsFreshAt44SecondsAndStaleAt46) {
  struct Case {
    int64_t age;
    bool enabled;
  };
  for (const Case c : {Case{44, true}, Case{46, false}}) {
    SCOPED_TRACE(c.age);
    MailRig rig;
    ASSERT_EQ(rig.start(), Error::ok);
    auto& client = rig.player('a');
    // Replaces the fresh beat that the rig wrote before the start, so the server first sees a live
    // mail process and then an aged one.
    rig.mail.beat(FakeMailProcess::unix_now() - c.age);
    rig.pump_frames(30, 0.1);  // past the next heartbeat check
    // No code was sent before; the request serves to get an answer that carries the state of the
    // mail link.
    const Value answer = rig.ask(client, MailRig::mail_link("verify", Value{{"code", "000000"}}), "mail_result");
    // The fallback is the opposite of what is expected, so an answer without the field fails in
    // both cases.
    EXPECT_EQ(get_bool(answer["mail"], "enabled", !c.enabled), c.enabled);
    const Value sent = rig.ask(client, MailRig::mail_link("send", Value{{"address", "ivan@mail.ru"}}), "mail_result");
    EXPECT_EQ(get_string(sent, "state", ""), c.enabled ? "sent" : "error");
  }
}

TEST(Mailbox, TheServerCollectsRepliesAndDeletesForeignOnesUnread) {
  MailRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  auto& client = rig.player('a');
  const std::string foreign = std::string(32, 'b');
  rig.mail.reply(foreign);
  rig.ask(client, MailRig::mail_link("send", Value{{"address", "ivan@mail.ru"}}), "mail_result");
  // Guards the index on the next line: an empty folder ends the test here.
  ASSERT_EQ(rig.mail.requests().size(), 1u);
  const std::string id = get_string(rig.mail.requests()[0], "id", "");
  rig.mail.reply(id, false);
  // The request disappears once the server has handled the reply, so its absence is the signal to
  // wait for. The limit is 200 frames of 0.05 s, 10 s of server time.
  ASSERT_TRUE(rig.pump_until([&] { return rig.mail.requests().empty(); }, 0.05, 200));
  std::vector<std::string> left;
  FileIO::list(rig.mail.box.replies(), left);
  EXPECT_TRUE(left.empty());
  // A failed delivery is logged without the address.
  ASSERT_TRUE(rig.log.has_error("could not deliver"));
  for (const std::string& line : rig.log.errors) EXPECT_EQ(line.find("ivan"), std::string::npos);
}

class MailboxRelayTest : public testing::Test {
 protected:
  MailboxRelayTest() : box(folder.file("mailbox")) { box.prepare(); }

  // A command that records its input in `record`.
  std::vector<std::string> recorder() const {
    // The shell takes the word after the script as $0 and the path as $1. The quotes keep a path
    // with spaces whole, and cat ends with 0, which the relay reports as a delivered mail.
    return {"/bin/sh", "-c", "cat > \"$1\"", "sh", folder.file("record").string()};
  }
  Value reply_of(const std::string& id) const { return Value::parse(read_all(box.replies() / (id + ".json"))); }

  // Declared before the box, because members are built in this order and the box takes its path
  // from the folder.
  TempFolder folder;
  Mailbox box;
};

TEST_F(MailboxRelayTest, RunsTheCommandWithTheMailAndRepliesOnce) {
  MailboxRelay relay(box.folder(), recorder());
  // The leading zero shows that the code travels as text: as a number it would lose a digit.
  const std::string id = box.post("code", "ivan@mail.ru", "042137");
  EXPECT_EQ(relay.serve(1'700'000'000), 1);
  EXPECT_EQ(read_all(box.heartbeat_path()), "1700000000");
  EXPECT_EQ(box.heartbeat(), 1'700'000'000);
  const std::string mail = read_all(folder.file("record"));
  EXPECT_NE(mail.find("To: ivan@mail.ru\r\n"), std::string::npos);
  EXPECT_NE(mail.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(mail.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
  EXPECT_NE(mail.find("\r\n\r\nВаш код: 042137. Он действует 10 минут."), std::string::npos);
  EXPECT_EQ(reply_of(id), (Value{{"id", id}, {"ok", true}, {"error", ""}}));
  // The request stays until the server reads the reply: it is not mailed again.
  FileIO::remove(folder.file("record"));
  // Five seconds later the request is still there but has its reply, so nothing is mailed, and the
  // beat is too recent to be rewritten. At ten seconds it is written anew.
  EXPECT_EQ(relay.serve(1'700'000'005), 0);
  EXPECT_FALSE(FileIO::exists(folder.file("record")));
  EXPECT_EQ(read_all(box.heartbeat_path()), "1700000000");
  relay.serve(1'700'000'010);
  EXPECT_EQ(read_all(box.heartbeat_path()), "1700000010");
}

TEST_F(MailboxRelayTest, TheNoProfileMailAndFailuresAreReplied) {
  const std::string no_profile = box.post("no_profile", "olga@mail.ru", "");
  MailboxRelay relay(box.folder(), recorder());
  relay.serve(1);
  EXPECT_NE(read_all(folder.file("record")).find(MailboxRelay::BODY_NO_PROFILE), std::string::npos);
  EXPECT_TRUE(get_bool(reply_of(no_profile), "ok", false));

  // A second relay on the same folder, whose command exits with a failure. The fallback of true in
  // the check below makes a reply without the field fail as well.
  MailboxRelay failing(box.folder(), {"/bin/false"});
  const std::string refused = box.post("code", "ivan@mail.ru", "111111");
  failing.serve(2);
  EXPECT_FALSE(get_bool(reply_of(refused), "ok", true));

  // A request the server would never write is not mailed.
  FileIO::remove(folder.file("record"));
  const std::string id = std::string(32, 'c');
  // Written straight into the folder, past post(). The line break in the address would end the To
  // header and start a Bcc one, and the code has one digit instead of six. The relay still has to
  // reply, with a failure, and the missing record shows that the command never ran.
  FileIO::write_atomic(box.requests() / (id + ".json"),
                       Value{{"id", id}, {"kind", "code"}, {"to", "x@y.z\r\nBcc: all@y.z"}, {"code", "1"}}.dump());
  MailboxRelay third(box.folder(), recorder());
  third.serve(3);
  EXPECT_FALSE(get_bool(reply_of(id), "ok", true));
  EXPECT_FALSE(FileIO::exists(folder.file("record")));
}

TEST(MailboxRelayMessage, SubjectIsEncodedAndTheCodeIsInTheBody) {
  const std::string mail =
      MailboxRelay::message(Value{{"id", "x"}, {"kind", "code"}, {"to", "a@b.ru"}, {"code", "123456"}});
  // "Код входа Velkor Quorv Tormane" in base64.
  EXPECT_NE(mail.find("=?UTF-8?B?0JrQvtC0INCy0YXQvtC00LAgVmVsa29yIFF1b3J2IFRvcm1hbmU=?="), std::string::npos);
  // An empty text means no mail: here the code has five digits.
  EXPECT_EQ(MailboxRelay::message(Value{{"kind", "code"}, {"to", "a@b.ru"}, {"code", "12345"}}), "");
  EXPECT_EQ(MailboxRelay::message(Value{{"kind", "other"}, {"to", "a@b.ru"}, {"code", "123456"}}), "");
  // `sendmail -t` reads the recipients from `To:`: never a second one.
  EXPECT_EQ(MailboxRelay::message(Value{{"kind", "code"}, {"to", "a,b@x.ru"}, {"code", "123456"}}), "");
  // The counterpart of the comma above: a dot in the local part is accepted.
  EXPECT_TRUE(MailboxRelay::message(Value{{"kind", "code"}, {"to", "a.b@x.ru"}, {"code", "123456"}})
                  .starts_with("To: a.b@x.ru\r\n"));
}

}  // namespace
}  // namespace velkor
