// The client link against a scripted server: sign-in, silence, refusals, the
// frames it handles itself and the reconnect window.

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "net/protocol.h"

namespace velkor {
namespace {

using test::clock_of;
using test::ClientFixture;
using test::snapshot;

using ClientLink = ClientFixture;

// Exercises the client link over a real local socket, from the hello to the end of the reconnect
// window. `until`, `deliver` and `settle` move the bytes while polling with zero seconds, so time
// passes only where a test says so: `poll(seconds)` counts silence and `now_ms` drives the
// reconnect window. What the owner is told ends up in `received` for packets and refusals, and in
// `lost` for broken links, and many tests check that just one of the two grew. This lobby is the
// first state packet where no match is wanted.
const Value kLobby = Value{{"type", "lobby"}, {"status", "idle"}, {"rating", 1000}};

TEST_F(ClientLink, SignsInWithOneHelloAndKeepsTheWelcomeToItself) {
  client->profile_preview = true;
  scripted.after_welcome = {kLobby};
  ASSERT_EQ(start("Игрок"), Client::StartResult::ok);
  EXPECT_EQ(client->url, scripted.url());
  ASSERT_TRUE(until([&] { return !received.empty(); }));

  // Stops the test before the first hello is read from what could be an empty list.
  ASSERT_GE(scripted.received.size(), 1u);
  const Value& hello = scripted.received[0];
  EXPECT_EQ(hello["type"], "hello");
  EXPECT_EQ(hello["token"], KEY);
  EXPECT_EQ(hello["nick"], "Игрок");
  EXPECT_EQ(hello["preview"], true);
  EXPECT_FALSE(hello.contains("account_access"));
  EXPECT_FALSE(hello.contains("resume")) << "no grant before the first welcome";
  EXPECT_TRUE(Protocol::compatible(hello));
  EXPECT_EQ(scripted.count("hello"), 1);

  EXPECT_TRUE(client->connected);
  ASSERT_EQ(received.size(), 1u) << "the welcome is not passed on";
  EXPECT_EQ(received[0]["type"], "lobby");
  EXPECT_EQ(client->lobby, kLobby);
  // The lobby reaches the owner in the client's own poll, but the pong still has to travel to the
  // server, so the loop must keep running.
  EXPECT_TRUE(until([&] { return scripted.count("pong") == 1; })) << "every lobby is answered";

  // A lost link keeps the grant: the next hello carries it.
  scripted.close_all(Protocol::CLOSE_RESTART, "Restart");
  ASSERT_TRUE(until([&] { return !lost.empty(); }));
  // The owner gets the client's own text, not the "Restart" the server closed with.
  EXPECT_EQ(lost, std::vector<std::string>{"Нет ответа сервера"});
  EXPECT_FALSE(client->connected);
  EXPECT_FALSE(client->socket);
  ASSERT_EQ(client->reconnect_saved("Игрок"), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return scripted.count("hello") == 2; }));
  // Index 1 is the second hello. The first one had no `resume` field, so this value can only have
  // come from the welcome in between.
  EXPECT_EQ(scripted.of_type("hello")[1]["resume"], std::string(64, 'e'));
}

TEST_F(ClientLink, StartTellsItsFailuresApart) {
  // Nothing has been started yet, so there is no saved address to go back to.
  EXPECT_EQ(client->reconnect_saved("x"), Client::StartResult::unconfigured);
  EXPECT_EQ(client->start("ws://bad host", "x", KEY), Client::StartResult::invalid_parameter);
  EXPECT_EQ(client->url, "") << "nothing changes";
  EXPECT_EQ(client->start("ws://play.example.org", "x", KEY), Client::StartResult::invalid_parameter)
      << "the device secret never goes in plain text to another machine";
  // The loop isn't run after this call, so `ok` means that the attempt has begun, not that a
  // server answered. The close below drops the attempt.
  EXPECT_EQ(client->start("ws://[::1]:1/a", "x", KEY), Client::StartResult::ok) << "loopback may be plain";
  client->close();
}

TEST_F(ClientLink, CannotWriteWithoutADeviceKey) {
  const auto folder = std::filesystem::temp_directory_path() / ("velkor_client_nokey_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const char* previous = ::getenv("VELKOR_DATA_DIR");
  // Copied because the next `setenv` may invalidate the pointer from `getenv`. After that,
  // `previous` serves only to tell whether the variable was set.
  const std::string kept = previous ? previous : "";
  ::setenv("VELKOR_DATA_DIR", folder.c_str(), 1);
  // The file exists but can't be parsed as settings. `start` is called below without a key, so the
  // client has to find one in this folder and fails.
  std::ofstream(folder / "online.cfg") << "not a settings file [";
  EXPECT_EQ(client->start(scripted.url(), "x"), Client::StartResult::cannot_write);
  EXPECT_EQ(client->url, scripted.url()) << "the address is stored all the same";
  EXPECT_FALSE(client->socket);
  std::filesystem::remove_all(folder);
  // An unset variable has to become unset again. Otherwise later tests in this process would be
  // pointed at the folder just deleted.
  if (previous) {
    ::setenv("VELKOR_DATA_DIR", kept.c_str(), 1);
  } else {
    ::unsetenv("VELKOR_DATA_DIR");
  }
}

TEST_F(ClientLink, SilenceCountsFromStartAndTheHelloDoesNotRestartIt) {
  scripted.answer_hello = false;
  ASSERT_EQ(start(), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return scripted.count("hello") == 1; }));
  // 7.9 s is just under the limit of 8, and the 0.2 s below brings the count to 8.1. Had sending
  // the hello restarted the count, the link would have lasted longer.
  client->poll(7.9);
  EXPECT_TRUE(lost.empty());
  EXPECT_TRUE(client->socket);
  client->poll(0.2);
  EXPECT_EQ(lost, std::vector<std::string>{"Нет ответа сервера"});
  EXPECT_FALSE(client->socket);
  EXPECT_TRUE(received.empty());
}

TEST_F(ClientLink, AnyServerMessageRestartsTheSilenceCount) {
  sign_in(kLobby);
  client->poll(7.0);
  // Restarts the count between the two long polls. Without it the second would reach 14 s; with it
  // the count stands at 7.0 and the last poll takes it to 8.1.
  deliver(kLobby);
  client->poll(7.0);
  EXPECT_TRUE(lost.empty()) << "8 s are counted from the last message";
  client->poll(1.1);
  EXPECT_EQ(lost.size(), 1u);
}

class TouchClientLink : public ClientFixture {
 protected:
  // The argument goes in through the constructor because `SetUp` makes the client afterwards, and
  // the option has to be in place by then.
  TouchClientLink() : ClientFixture({"--touch-match"}) {}
};

TEST_F(TouchClientLink, SignedInMatchLinkIsLostAfterFourAndAHalfSeconds) {
  ASSERT_TRUE(client->touch_match);
  scripted.answer_hello = false;
  ASSERT_EQ(start(), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return scripted.count("hello") == 1; }));
  // Past the touch limit of 4.5 s, yet the link holds because no welcome has come: the shorter
  // limit starts with the sign-in.
  client->poll(4.6);
  EXPECT_TRUE(lost.empty()) << "before the welcome the limit is 8 s";
  client->close();

  scripted.answer_hello = true;
  sign_in(kLobby);
  // After the sign-in 4.4 s is still within the limit, and 0.2 s more makes 4.6 and loses the
  // link.
  client->poll(4.4);
  EXPECT_TRUE(lost.empty());
  client->poll(0.2);
  EXPECT_EQ(lost.size(), 1u);
}

TEST_F(TouchClientLink, PreviewLinkKeepsEightSeconds) {
  // Set before the sign-in, this keeps the 8 s limit although the touch option is on: 7.9 s passes
  // and 8.1 s doesn't.
  client->profile_preview = true;
  sign_in(kLobby);
  client->poll(7.9);
  EXPECT_TRUE(lost.empty());
  client->poll(0.2);
  EXPECT_EQ(lost.size(), 1u);
}

TEST_F(ClientLink, IncompatibleWelcomeIsTheClientsOwnVersionReject) {
  Value welcome = scripted.welcome;
  welcome["rules"] = "1.9.8";
  scripted.welcome = welcome;
  // The lobby follows directly behind the bad welcome. It must not reach the owner, which the
  // count of one below proves.
  scripted.after_welcome = {kLobby};
  ASSERT_EQ(start(), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return !received.empty(); }));
  // Gives the lobby time to arrive, so that its absence means it was not read and not that the
  // check came too early.
  settle(30);
  ASSERT_EQ(received.size(), 1u) << "reading stops at the reject";
  EXPECT_EQ(received[0], (Value{{"type", "reject"}, {"message", Protocol::text_server_rules()}, {"code", "version"}}));
  EXPECT_FALSE(client->socket);
  EXPECT_FALSE(client->connected);
  EXPECT_TRUE(lost.empty());
}

TEST_F(ClientLink, RejectFollowedByItsCloseGivesOneReject) {
  sign_in(kLobby);
  scripted.refuse("maintenance", Protocol::TEXT_MAINTENANCE);
  ASSERT_TRUE(until([&] { return !received.empty(); }));
  // The close comes after the reject. Waiting for it shows that it adds neither a second reject
  // nor an entry in `lost`.
  settle(50);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (Value{{"type", "reject"}, {"message", Protocol::TEXT_MAINTENANCE}, {"code", "maintenance"}}));
  EXPECT_TRUE(lost.empty());
}

TEST_F(ClientLink, CloseStatusAloneIsMappedToARefusal) {
  sign_in(kLobby);
  // With the last argument false the server sends no reject frame, just the close, and the client
  // has to build the refusal from that.
  scripted.refuse("email", Protocol::TEXT_EMAIL, false);
  ASSERT_TRUE(until([&] { return !received.empty(); }));
  EXPECT_EQ(received[0]["type"], "reject");
  EXPECT_EQ(received[0]["code"], "email");
  EXPECT_EQ(received[0]["message"], Protocol::TEXT_EMAIL);
}

TEST_F(ClientLink, BusyIsALostLinkWhileResumingAndARejectOtherwise) {
  // With a match copy (and a grant), "busy" keeps the owner reconnecting.
  sign_in(snapshot(4));
  scripted.refuse("busy", Protocol::TEXT_BUSY);
  ASSERT_TRUE(until([&] { return !lost.empty(); }));
  EXPECT_EQ(lost, std::vector<std::string>{std::string(Protocol::TEXT_BUSY)});
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(client->retry_seconds_left(), 60) << "the window opened for the unfinished match";

  // The same refusal with no window, grant or match copy is a reject.
  client->close();
  // Each of these steps removes one reason to keep retrying: `close()` ended the window, this
  // empties the match copy, and erasing `resume` from the welcome keeps the next sign-in from
  // getting a grant.
  client->match_state = make_dict();
  scripted.welcome.erase("resume");
  sign_in(kLobby);
  scripted.refuse("busy", Protocol::TEXT_BUSY);
  ASSERT_TRUE(until([&] { return !received.empty(); }));
  EXPECT_EQ(received[0]["code"], "busy");
  // Still the one entry from the first half, so the second refusal was not reported as a lost link
  // as well.
  EXPECT_EQ(lost.size(), 1u);
}

TEST_F(ClientLink, ReconnectWindowRunsOutEvenWithoutASocket) {
  sign_in(snapshot(4));
  scripted.close_all(Protocol::CLOSE_RESTART, "Restart");
  ASSERT_TRUE(until([&] { return !lost.empty(); }));
  EXPECT_FALSE(client->socket);
  EXPECT_EQ(client->retry_seconds_left(), 60);
  // Leaves 999 ms of the 60 s, which is shown as 1: the remaining time is rounded up, so 0 doesn't
  // appear while the window is still open.
  now_ms += 59001;
  client->poll(0.0);
  EXPECT_EQ(client->retry_seconds_left(), 1);
  EXPECT_TRUE(received.empty());
  // 59001 + 999 is exactly 60000 ms, so the window ends on the limit itself and not one
  // millisecond later. `poll` notices it with no socket open.
  now_ms += 999;
  client->poll(0.0);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0],
            (Value{{"type", "reject"}, {"message", "Время возврата истекло. Подключитесь снова."}, {"code", "timeout"}}));
  EXPECT_EQ(client->retry_seconds_left(), 0);
  EXPECT_FALSE(client->match_state.empty()) << "the match copy stays for the owner";
}

TEST_F(TouchClientLink, WindowIsNinetySecondsOnTouch) {
  sign_in(snapshot(4));
  // The client gives up the link by itself here. The server has closed nothing, and the window
  // opens for the match copy just as after a real loss.
  client->resume_after_sleep();
  EXPECT_EQ(lost, std::vector<std::string>{"Сверяем состояние с сервером…"});
  EXPECT_EQ(client->retry_seconds_left(), 90);
}

TEST_F(ClientLink, AStatePacketClosesTheWindow) {
  sign_in(snapshot(4));
  scripted.close_all(Protocol::CLOSE_RESTART);
  ASSERT_TRUE(until([&] { return !lost.empty(); }));
  ASSERT_EQ(client->retry_seconds_left(), 60);
  // `sign_in` emptied this list, so the state packet has to be queued again. It is the same
  // snapshot as before, and that is enough to close the window.
  scripted.after_welcome = {snapshot(4)};
  ASSERT_EQ(client->reconnect_saved("Тест"), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return !received.empty(); }));
  EXPECT_EQ(client->retry_seconds_left(), 0);
  // Twice the length of the window, so a deadline left running would show up as a timeout reject.
  now_ms += 120000;
  client->poll(0.0);
  EXPECT_EQ(received.size(), 1u) << "no timeout after the window closed";
}

TEST_F(ClientLink, ClocksMergeOnlyIntoTheirOwnTableAndTurn) {
  const Value match = snapshot(4);
  sign_in(match);
  // Marks how far the server's list has got, so that the hello and earlier answers stay out of the
  // comparison.
  std::size_t mark = scripted.received.size();
  deliver(clock_of(match));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["type"], "clock");
  EXPECT_EQ(client->match_state["left"], 12.5);
  // Merging takes over the time left but not the clock's own `type`; otherwise the copy would stop
  // being a match.
  EXPECT_EQ(client->match_state["type"], "match");
  EXPECT_EQ(client->match_state["participants"], match["participants"]);
  EXPECT_TRUE(until([&] { return scripted.received.size() > mark; }));
  EXPECT_EQ(types_sent_since(mark), std::vector<std::string>{"pong"});

  mark = scripted.received.size();
  Value other_turn = clock_of(match);
  // The table is at turn 3, so this clock belongs to a turn the client has no state for. It
  // answers with the usual pong and then asks for the state with a sync.
  other_turn["turn"] = 4;
  other_turn["left"] = 1.0;
  deliver(other_turn);
  EXPECT_TRUE(until([&] { return scripted.received.size() >= mark + 2; }));
  EXPECT_EQ(types_sent_since(mark), (std::vector<std::string>{"pong", "sync"}));
  EXPECT_EQ(received.size(), 1u) << "not passed on";
  EXPECT_EQ(client->match_state["left"], 12.5) << "not merged";
}

TEST_F(ClientLink, ClockBeforeTheFirstStateAsksForSync) {
  // A clock straight after the welcome has no match copy to merge into. The client asks for a
  // sync, passes nothing on and refuses actions until a state comes.
  scripted.after_welcome = {clock_of(snapshot(4))};
  ASSERT_EQ(start(), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return scripted.count("sync") == 1; }));
  EXPECT_TRUE(received.empty());
  EXPECT_FALSE(client->action("reroll")) << "no action while awaiting state";
}

TEST_F(ClientLink, LobbyEmptiesAnUnfinishedMatchOnly) {
  sign_in(snapshot(4));
  deliver(kLobby);
  EXPECT_TRUE(client->match_state.empty());

  // The lobby above emptied the copy, so a new snapshot is needed. With its phase set to finished,
  // the same lobby leaves it in place.
  Value finished = snapshot(5);
  finished["phase"] = "finished";
  deliver(finished);
  deliver(kLobby);
  EXPECT_EQ(client->match_state["phase"], "finished");
}

TEST_F(ClientLink, SeasonFieldsAreCopiedIntoTheLobby) {
  sign_in(kLobby);
  // `other` is not among the fields taken over, and `status`, which this packet lacks, keeps its
  // value from the lobby. The packet still goes on to the owner.
  deliver(Value{{"type", "season"}, {"rating", 1234}, {"league", "gold"}, {"guild", {{"name", "К"}}}, {"other", 1}});
  EXPECT_EQ(client->lobby["rating"], 1234);
  EXPECT_EQ(client->lobby["league"], "gold");
  EXPECT_EQ(client->lobby["guild"]["name"], "К");
  EXPECT_FALSE(client->lobby.contains("other"));
  EXPECT_EQ(client->lobby["status"], "idle");
  EXPECT_EQ(received.back()["type"], "season");
}

TEST_F(ClientLink, StorageErrorPausesTheMatchCopy) {
  sign_in(snapshot(4));
  deliver(Value{{"type", "error"}, {"code", "storage"}, {"message", "x"}});
  EXPECT_EQ(client->match_state["paused"], true);
  EXPECT_FALSE(client->action("reroll"));
  // Same table and turn as the copy, so the clock is merged and its `paused` value replaces the
  // one set by the error. Actions work again after that.
  deliver(clock_of(snapshot(4), false));
  EXPECT_EQ(client->match_state["paused"], false) << "a clock that is not paused lifts it";
  EXPECT_TRUE(client->action("reroll"));
}

TEST_F(ClientLink, SkipsFramesThatAreNoMessages) {
  sign_in(kLobby);
  scripted.send_bytes("\x81\x01");                       // a MessagePack map that ends early
  scripted.send_bytes(Protocol::encode_server_frame(Value{{"no_type", 1}}));
  scripted.send_bytes(std::string(1, '\x93'));           // an array header
  // Sent last on purpose: frames arrive in order, so once this notice is received the three before
  // it have been read and skipped without breaking the link.
  deliver(Value{{"type", "notice"}, {"text", "ok"}});
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["type"], "notice");
  EXPECT_TRUE(client->connected);
}

TEST_F(ClientLink, OwnerMayRestartFromInsideTheSignal) {
  sign_in(kLobby);
  int restarts = 0;
  client->received.connect([&](const Value& packet) {
    // The count goes up only for notices, because `||` stops at the first true part. The first
    // notice sees 0 and goes on to restart; any later one would return here.
    if (get_string(packet, "type", "") != "notice" || restarts++ > 0) return;
    client->close();
    // A failed ASSERT inside a lambda leaves just the lambda. The test itself is stopped by the
    // wait for the new hello below.
    ASSERT_EQ(start(), Client::StartResult::ok);
  });
  const std::size_t hellos = static_cast<std::size_t>(scripted.count("hello"));
  scripted.send(Value{{"type", "notice"}});
  // Sent right behind the notice on the old socket, so it may already be waiting when the handler
  // closes that link. It must not be passed on after the restart.
  scripted.send(Value{{"type", "after"}});
  ASSERT_TRUE(until([&] { return static_cast<std::size_t>(scripted.count("hello")) == hellos + 1; }));
  settle(30);
  for (const Value& packet : received) EXPECT_NE(packet["type"], "after") << "the old socket is no longer read";
  EXPECT_EQ(restarts, 1);
}

}  // namespace
}  // namespace velkor
