// The poll loop: the order of its steps, its timers, the stall and the
// incident protection, the drain marker and the status line, the limits of a
// connection, refusals, the banner, the switches and stopping.
#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/data_folder.h"
#include "base/file_io.h"
#include "server/checkpoint_file.h"
#include "server/server_switches.h"
#include "server/stop_signal.h"
#include "server_rig.h"

namespace velkor::test {
namespace {

// A checkpoint holding one plain table "t1" of the accounts of `digits`
// (TestClient::key_of), which the server then restores and holds.
void write_table_checkpoint(const Rig& rig, std::string_view digits) {
  ServerState state;
  std::vector<std::string> users;
  for (const char digit : digits) {
    // The seats use the same SHA-256 keys that TestServices::sign_in binds, so a later
    // rig.sign_in('1') comes back as the owner of seat '1' and not as a new account.
    users.push_back(TestClient::key_of(digit));
    state.accounts[users.back()].nick = std::string("Игрок ") + digit;
  }
  TableCheckpoint table = TestServer::make_table("t1", users);
  // make_table marks each table friendly, which fits two or three seats. With more users the mark
  // is erased, so "12" stays a friendly table and "12345678" becomes a plain one.
  if (users.size() > 3) table.edit_table().erase("friendly");
  state.tables["t1"] = table;
  // Must run before rig.start(), which restores from this path. A failed ASSERT leaves only this
  // helper: the test is marked failed, but its body goes on.
  ASSERT_EQ(CheckpointFile::write(rig.checkpoint(), ServerCheckpoint::to_value(state, "0123")), Error::ok);
}


// Rig::start asks for port 0, so the system picks a free one. The banner has to show the port that
// was bound, not the 0 that was asked for.
TEST(ServerLoop, PrintsTheBannerWithThePortBound) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  ASSERT_EQ(rig.log.info.size(), 1u);
  EXPECT_EQ(rig.log.info[0], "Velkor Quorv Tormane " + Protocol::build_label() + " WebSocket 127.0.0.1:" +
                                 std::to_string(rig.server->port()) + " rules 1.9.9");
  EXPECT_NE(rig.server->port(), 0);
}

TEST(ServerLoop, RunsItsStepsInOrder) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.sign_in('a');
  // Signing in polls with dt 0: no server time passes, but those polls fill the trace, including
  // the prune_reviews of the first poll. Without the clear the exact comparison below would fail.
  rig.server->trace.clear();
  rig.server->poll(0.8);  // a pulse is due
  const std::vector<std::string> pulse = {
      "sync_seasons",         "tick_grand_cups", "expire_invites",       "serve_store_queues",
      "start_friendly_rooms", "launch_groups",   "tick_mail",            "open_team_cup_stages",
      "matchmaking_pass",     "pulse_access_visitors", "pulse_player"};
  // The whole list is compared, so a step that is added, lost or moved fails here. pulse_player
  // appears once because one account is online.
  EXPECT_EQ(rig.server->trace, pulse);

  rig.server->trace.clear();
  rig.server->poll(0.1);  // no pulse, nothing dirty: no matchmaking pass
  const std::vector<std::string> quiet = {"sync_seasons", "tick_grand_cups",      "expire_invites",
                                          "serve_store_queues", "start_friendly_rooms", "launch_groups",
                                          "tick_mail",    "open_team_cup_stages"};
  EXPECT_EQ(rig.server->trace, quiet);

  // The same 0.1 s poll as before, still without a pulse: the dirty mark alone has to bring the
  // matchmaking pass.
  rig.server->mark_dirty_lobby();
  rig.server->trace.clear();
  rig.server->poll(0.1);
  EXPECT_TRUE(rig.server->traced("matchmaking_pass"));
  EXPECT_FALSE(rig.server->traced("pulse_player"));
}

TEST(ServerLoop, TablesAdvanceAndPrecomputeInTheirSteps) {
  Rig rig;
  write_table_checkpoint(rig, "12");
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->poll(0.1);
  EXPECT_FALSE(rig.server->traced("advance_table t1"));  // held for its players
  rig.sign_in('1');
  rig.sign_in('2');
  rig.server->poll(0.1);  // both are back: the hold ends
  EXPECT_FALSE(rig.server->table_held("t1"));
  rig.server->trace.clear();
  // The poll before this one ended the hold, so this one shows the steady order: tables advance
  // right after the seasons, and their duels are prepared last.
  rig.server->poll(0.1);
  const std::vector<std::string> expected = {"sync_seasons",        "advance_table t1", "tick_grand_cups",
                                             "expire_invites",      "serve_store_queues", "start_friendly_rooms",
                                             "launch_groups",       "tick_mail",        "open_team_cup_stages",
                                             "prepare_table_duels t1"};
  EXPECT_EQ(rig.server->trace, expected);

  // A poll that has already taken 7 ms leaves the duels for later.
  rig.server->on_advance = [&] { rig.fake_ticks += 7000; };
  // on_advance runs inside advance_table, so the 7000 microseconds have passed by the time the
  // duel step looks at the clock. Elsewhere fake_ticks stands still and a poll seems to take no
  // time at all, which is why the duels were prepared above.
  rig.server->trace.clear();
  rig.server->poll(0.1);
  EXPECT_TRUE(rig.server->traced("advance_table t1"));
  EXPECT_FALSE(rig.server->traced("prepare_table_duels t1"));
}

// A hold has two ways to end, each tried on a fresh rig: the first block brings both players back,
// the second lets the time run out with nobody signed in.
TEST(ServerLoop, ARestoredTableWaitsForItsPlayersOrSixtySeconds) {
  {
    Rig rig;
    write_table_checkpoint(rig, "12");
    ASSERT_EQ(rig.start(), Error::ok);
    ASSERT_TRUE(rig.server->table_held("t1"));
    rig.sign_in('1');
    rig.server->poll(0.1);
    EXPECT_TRUE(rig.server->table_held("t1"));  // one of two is back
    rig.sign_in('2');
    rig.server->trace.clear();
    rig.server->poll(0.1);
    EXPECT_FALSE(rig.server->table_held("t1"));
    // Entry 0 is sync_seasons. The release comes before the advance and in the same poll, so a
    // table loses no step between being freed and running.
    EXPECT_EQ(rig.server->trace[1], "release_table t1");
    EXPECT_EQ(rig.server->trace[2], "advance_table t1");
  }
  {
    Rig rig;
    write_table_checkpoint(rig, "12");
    ASSERT_EQ(rig.start(), Error::ok);
    // 59 polls of 1 s leave the table held at 59 s; the sixtieth, below, reaches the limit and
    // both frees and advances it.
    for (int second = 0; second < 59; ++second) rig.server->poll(1.0);
    EXPECT_TRUE(rig.server->table_held("t1"));
    rig.server->poll(1.0);
    EXPECT_FALSE(rig.server->table_held("t1"));
    EXPECT_TRUE(rig.server->traced("advance_table t1"));
  }
}

// A poll with too large a dt is taken for a stall: its time is not added to the server clock, and
// with a live table it counts as an incident that holds the tables for 60 s from that moment.
TEST(ServerLoop, AStallIsDroppedAndHoldsTheTablesOnce) {
  Rig rig;
  write_table_checkpoint(rig, "12");
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->poll(1.0);
  rig.server->poll(9.0);
  // The 9 s are dropped whole, not cut down to some maximum: the clock stays at the 1.0 of the
  // first poll.
  EXPECT_DOUBLE_EQ(rig.server->now(), 1.0);
  EXPECT_EQ(rig.server->metrics().incidents, 1);
  EXPECT_TRUE(rig.server->modified() || FileIO::exists(rig.checkpoint()));
  // Brings the clock from 1 to 30, so the second stall comes 29 s after the first incident.
  for (int second = 0; second < 29; ++second) rig.server->poll(1.0);
  rig.server->poll(9.0);  // within the 120 s guard: no second incident, no longer hold
  EXPECT_DOUBLE_EQ(rig.server->now(), 30.0);
  EXPECT_EQ(rig.server->metrics().incidents, 1);
  while (rig.server->table_held("t1") && rig.server->now() < 100.0) rig.server->poll(1.0);
  // The hold from the restore would have ended at 60, and a second incident at 30 would have moved
  // the end to 90. Ending at 61 shows that the first stall renewed the hold and the second did
  // not. The bound of 100 in the loop keeps a hold that never ends from hanging the test.
  EXPECT_DOUBLE_EQ(rig.server->now(), 61.0);  // the first stall's hold: 1 + 60
}

TEST(ServerLoop, ACheckpointIsWrittenEveryFiveSecondsWhileATableIsLive) {
  Rig rig;
  write_table_checkpoint(rig, "12");
  ASSERT_EQ(rig.start(), Error::ok);
  // Read after the start, so the baseline is the file as the start left it and a later difference
  // can only come from the polls.
  const std::string restored = read_bytes(rig.checkpoint());
  // Nobody signs in, so the table is on hold during all ten seconds of this part. A held table
  // still counts as live and keeps the checkpoints coming.
  for (int second = 0; second < 4; ++second) rig.server->poll(1.0);
  EXPECT_EQ(read_bytes(rig.checkpoint()), restored);
  // The fifth second. The interval then starts again: four more polls write nothing and the next
  // one, at 10 s, does.
  rig.server->poll(1.0);
  const std::string first = read_bytes(rig.checkpoint());
  EXPECT_NE(first, restored);  // a new generation
  for (int second = 0; second < 4; ++second) rig.server->poll(1.0);
  EXPECT_EQ(read_bytes(rig.checkpoint()), first);
  rig.server->poll(1.0);
  EXPECT_NE(read_bytes(rig.checkpoint()), first);

  Rig idle;
  ASSERT_EQ(idle.start(), Error::ok);
  // Twelve seconds cover two of the five-second intervals, so a write that ignored the idle state
  // would have happened by now.
  for (int second = 0; second < 12; ++second) idle.server->poll(1.0);
  EXPECT_FALSE(FileIO::exists(idle.checkpoint()));  // nothing live, nothing changed
}

TEST(ServerLoop, AStallWithNothingLiveOnlyDropsTheTime) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->poll(2.0);
  rig.server->poll(9.0);
  // The time is dropped just as with a table, but with nothing to protect no incident is counted.
  EXPECT_DOUBLE_EQ(rig.server->now(), 2.0);
  EXPECT_EQ(rig.server->metrics().incidents, 0);
}

// Both runs close six sockets. What differs is whether a seventh player of the table is still
// online afterwards: one who stays shows that the server's own connection is working, and no
// incident is counted.
TEST(ServerLoop, PlayersOfTablesDroppingTogetherProtectTheTables) {
  for (const bool one_stays : {false, true}) {
    SCOPED_TRACE(one_stays ? "one table player stays" : "all drop");
    Rig rig;
    write_table_checkpoint(rig, "12345678");
    ASSERT_EQ(rig.start(), Error::ok);
    std::vector<TestClient*> clients;
    // Only six or seven of the eight seats are taken, so the protection does not need the full
    // table to have been present.
    for (const char digit : std::string(one_stays ? "1234567" : "123456")) clients.push_back(&rig.sign_in(digit));
    for (int i = 0; i < 6; ++i) clients[static_cast<std::size_t>(i)]->close();
    // Pumps with dt 0, so no server time passes between the first drop and the last and they count
    // as happening together.
    ASSERT_TRUE(rig.pump_until([&] { return rig.server->online().size() == (one_stays ? 1u : 0u); }));
    EXPECT_EQ(rig.server->metrics().incidents, one_stays ? 0 : 1);
    EXPECT_TRUE(rig.server->traced("player_dropped"));
  }
}

TEST(ServerLoop, ReviewsArePrunedOnTheFirstPollAndHourly) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  const auto prunes = [&] { return std::count(rig.server->trace.begin(), rig.server->trace.end(), "prune_reviews"); };
  // A dt of 0 is enough: the first prune hangs on being the first poll, not on time passing.
  rig.server->poll(0.0);
  EXPECT_EQ(prunes(), 1);
  while (rig.server->now() + 7.5 < 3600.0) rig.server->poll(7.5);
  EXPECT_EQ(prunes(), 1);
  // The loop stops at 3592.5 s after 479 polls, and this one makes it 3600. Steps of 7.5 s are
  // short enough not to be dropped as a stall, and they add up exactly in binary, so the boundary
  // is met without rounding.
  rig.server->poll(7.5);
  EXPECT_DOUBLE_EQ(rig.server->now(), 3600.0);
  EXPECT_EQ(prunes(), 2);
}

TEST(ServerLoop, PrintsTheStatusLineEverySixtySeconds) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  // Naming a marker is what turns the status line on; the file itself need not exist. Without this
  // call the server prints none, as the home server test shows.
  rig.server->set_drain_marker(rig.folder.file("velkor_server.drain"));
  for (int second = 0; second < 59; ++second) rig.server->poll(1.0);
  EXPECT_TRUE(rig.log.info_starting("Server online=").empty());
  rig.server->poll(1.0);
  const auto reports = rig.log.info_starting("Server online=");
  ASSERT_EQ(reports.size(), 1u);
  const std::string& line = reports[0];
  // Only the start, one total and the end of the line are pinned, so a new entry among the totals
  // does not break this test.
  EXPECT_TRUE(line.starts_with("Server online=0 queue=0 tables=0 cups=0 drain=false storage_ok=true "
                               "mean_rtt_ms=0 totals={"))
      << line;
  EXPECT_NE(line.find("\"writes_failed\":0"), std::string::npos) << line;
  EXPECT_TRUE(line.ends_with(" predictions={}")) << line;
  for (int second = 0; second < 60; ++second) rig.server->poll(1.0);
  EXPECT_EQ(rig.log.info_starting("Server online=").size(), 2u);
}

TEST(ServerLoop, AHomeServerPrintsNoStatusLineAndNeverDrains) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  // The file lies right beside the checkpoint, but set_drain_marker was never called, so it must
  // have no effect.
  write_bytes(rig.folder.file("velkor_server.drain"), "");
  // Long enough for two status lines at 60 s each, and for many pulses that could have found the
  // marker.
  for (int second = 0; second < 130; ++second) rig.server->poll(1.0);
  EXPECT_TRUE(rig.log.info_starting("Server").empty());
  EXPECT_FALSE(rig.server->draining());
}

TEST(ServerLoop, TheDrainMarkerStartsAndEndsDraining) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  const auto marker = rig.folder.file("velkor_server.drain");
  rig.server->set_drain_marker(marker);
  // Uses up a pulse while there is no marker, so the next one is 0.8 s away and the timing below
  // is known.
  rig.server->poll(0.8);
  EXPECT_FALSE(rig.server->draining());
  write_bytes(marker, "");
  rig.server->poll(0.1);  // looked at only on pulse polls
  EXPECT_FALSE(rig.server->draining());
  // 0.1 + 0.7 makes 0.8 s since the last pulse, so this poll is the one that finds the marker.
  rig.server->poll(0.7);
  EXPECT_TRUE(rig.server->draining());
  EXPECT_EQ(rig.log.info_starting("Server drain=").back(), "Server drain=true tables=0 cups=0");
  EXPECT_TRUE(rig.server->traced("begin_drain"));
  // The poll that begins the drain still runs its matchmaking pass.
  EXPECT_TRUE(rig.server->traced("matchmaking_pass"));
  EXPECT_TRUE(rig.log.info_starting("Server online=").empty());
  // Server time is only 1.7 s here, far from the 60 s of the regular report, so it is the change
  // of state that brings this one forward.
  rig.server->poll(0.1);  // the full report follows on the next poll
  ASSERT_EQ(rig.log.info_starting("Server online=").size(), 1u);
  EXPECT_NE(rig.log.info_starting("Server online=")[0].find(" drain=true "), std::string::npos);

  ASSERT_EQ(FileIO::remove(marker), Error::ok);
  rig.server->trace.clear();
  rig.server->poll(0.8);
  EXPECT_FALSE(rig.server->draining());
  EXPECT_EQ(rig.log.info_starting("Server drain=").back(), "Server drain=false tables=0 cups=0");
  // Ending a drain prints its line but does not tell the services that a drain began.
  EXPECT_FALSE(rig.server->traced("begin_drain"));
}

TEST(ServerLoop, FortyMessagesAPulseAreRoutedAndTheFortyFirstDrops) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& a = rig.sign_in('a');
  rig.server->poll(0.8);  // the pulse restarts the count (the hello counted too)
  // "noop" matches no branch of TestServices::request: it is counted in `requests` and gets no
  // answer. All pumping from here on has dt 0, so no pulse restarts the count between the first
  // message and the forty-first.
  for (int i = 0; i < 40; ++i) a.send({{"type", "noop"}});
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->requests == 40; }));
  // Extra frames give a wrongly early drop time to reach the client before the next check.
  rig.pump_frames(10);
  EXPECT_TRUE(a.is_open());
  a.send({{"type", "noop"}});
  ASSERT_TRUE(rig.pump_until([&] { return a.is_closed(); }));
  // The message over the limit is not routed, and its sender gets a plain close without a reject
  // packet.
  EXPECT_EQ(rig.server->requests, 40);
  EXPECT_EQ(a.close_info().status, Protocol::CLOSE_NORMAL);
  EXPECT_EQ(a.count("reject"), 0);
  EXPECT_TRUE(rig.server->online().empty());
}

TEST(ServerLoop, FramesThatAreNoObjectOrTooLongDropTheSocket) {
  std::string long_frame = R"({"type":"noop","pad":")";
  // The opening part is 22 characters and the closing quote and brace are 2, so MAX_PACKET + 1 -
  // 22 - 2 letters bring the frame to one byte over the limit. It is a valid object, so only its
  // length can be the reason for the drop.
  long_frame += std::string(Server::MAX_PACKET + 1 - long_frame.size() - 2, 'x') + "\"}";
  ASSERT_EQ(long_frame.size(), Server::MAX_PACKET + 1);
  // The first two are valid JSON but not objects, and the third is not JSON at all.
  for (const std::string& text : {std::string("[1,2]"), std::string("\"hello\""), std::string("{nope"), long_frame}) {
    SCOPED_TRACE(text.substr(0, 20));
    Rig rig;
    ASSERT_EQ(rig.start(), Error::ok);
    TestClient& a = rig.sign_in('a');
    a.send_text(text);
    ASSERT_TRUE(rig.pump_until([&] { return a.is_closed(); }));
    EXPECT_EQ(a.count("reject"), 0);
    EXPECT_TRUE(rig.server->clients().empty());
    EXPECT_EQ(rig.server->requests, 0);
  }
}

TEST(ServerLoop, EightSecondsOfSilenceDropASocket) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& a = rig.sign_in('a');
  TestClient& quiet = rig.connect();  // never signs in
  ASSERT_TRUE(rig.pump_until([&] { return quiet.is_open(); }));
  // Exactly 8 s of silence is still allowed; the drop comes with the ninth second. It applies
  // alike to a signed-in socket and to one that never said hello.
  for (int second = 0; second < 8; ++second) rig.server->poll(1.0);
  // dt 0 lets a close that was already sent arrive without adding to the silence.
  rig.pump_frames(5);
  EXPECT_TRUE(a.is_open());
  EXPECT_EQ(rig.server->clients().size(), 2u);
  rig.server->poll(1.0);
  ASSERT_TRUE(rig.pump_until([&] { return a.is_closed() && quiet.is_closed(); }));
  EXPECT_TRUE(rig.server->clients().empty());
}

TEST(ServerLoop, AFirstMessageThatIsNoValidHelloIsRefused) {
  struct Case {
    Value message;
    std::string code;
    std::string text;
    uint16_t status;
  };
  Value old_rules = Protocol::greeting();
  old_rules["type"] = "hello";
  // The token of this case is valid, so the version alone decides. 1.9.8 is one step below the
  // 1.9.9 that the refusal asks for.
  old_rules["version"] = "1.9.8";
  old_rules["token"] = TestClient::token('a');
  Value bad_token = Protocol::greeting();
  bad_token["type"] = "hello";
  // Has the usual 64 characters, but "x" is no hex digit, so a check of the length alone would let
  // it pass.
  bad_token["token"] = "0x" + std::string(62, 'a');
  const Case cases[] = {
      {{{"type", "pong"}}, "version", "Обновите игру до версии 1.9.9 или новее.", 1008},
      {old_rules, "version", "Обновите игру до версии 1.9.9 или новее.", 1008},
      {bad_token, "profile", "Не удалось подтвердить профиль.", 1008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Rig rig;
    ASSERT_EQ(rig.start(), Error::ok);
    TestClient& client = rig.connect();
    ASSERT_TRUE(rig.pump_until([&] { return client.is_open(); }));
    client.send(c.message);
    ASSERT_TRUE(rig.pump_until([&] { return client.count("reject") == 1; }));
    EXPECT_TRUE(client.is_open());  // the close follows about 0.3 s later
    EXPECT_EQ(client.received[0]["code"], c.code);
    EXPECT_EQ(client.received[0]["message"], c.text);
    // The refusal above was pumped with dt 0, which leaves the delayed close waiting. Now each
    // frame passes 0.05 s, so about six of them bring it due.
    ASSERT_TRUE(rig.pump_until([&] { return client.is_closed(); }, 0.05));
    EXPECT_EQ(client.close_info().status, c.status);
    // A WebSocket close reason holds at most 123 bytes, and a Cyrillic letter takes two in UTF-8.
    // The version text has 28 of them and 12 other characters, 68 bytes in all, so it arrives
    // whole. A longer text has to be measured the same way.
    EXPECT_EQ(client.close_info().reason, c.text);
    EXPECT_EQ(rig.server->metrics().rejected, 1);
    // TestServices::route asks SessionService::refuse_first_message before it signs anyone in, so
    // a refused socket never gets an account.
    EXPECT_FALSE(rig.server->traced("sign_in"));
  }
}

TEST(ServerLoop, PacketsOfAPollLeaveAfterTheWelcomeAndInOrder) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& a = rig.sign_in('a');
  // sign_in returns as soon as the welcome is there, so the lobby packet may still be on its way.
  // TestServices::sign_in sends the lobby first; the order checked next is the server's doing.
  ASSERT_TRUE(rig.pump_until([&] { return a.count("lobby") == 1; }));
  EXPECT_EQ(a.types(), (std::vector<std::string>{"welcome", "lobby"}));

  a.send({{"type", "show_clock"}});
  ASSERT_TRUE(rig.pump_until([&] { return a.count("clock") == 1; }));
  const auto& record = rig.server->clients().begin()->second;
  ASSERT_TRUE(record.visible_clock.has_value());
  // The record keeps what the client was last shown. The request sent neither "elapsed" nor
  // "ready", so 0.0 and false are filled in for them.
  EXPECT_EQ(record.visible_clock->to_value(),
            Value({{"type", "clock"}, {"id", "t1"}, {"turn", 3}, {"left", 2.5}, {"elapsed", 0.0}, {"ready", false}}));
}

TEST(ServerLoop, ASocketThatRefusesAPacketIsDroppedAndItsLaterPacketsSkipped) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& a = rig.sign_in('a');
  // All 100 packets are made while one request is handled, so they meet the socket's queue in a
  // single flush.
  a.send({{"type", "burst"}, {"count", 100}});
  ASSERT_TRUE(rig.pump_until([&] { return a.is_closed(); }));
  // One failure, not one for each packet left over: after the first refusal the rest for that
  // socket are skipped.
  EXPECT_EQ(rig.server->metrics().sent_failed, 1);
  EXPECT_LE(a.count("burst"), static_cast<int>(Protocol::MAX_QUEUED_PACKETS));
  EXPECT_TRUE(rig.server->online().empty());
}

TEST(ServerLoop, StopRequestedOrSignalledEndsTheFrameLoopCleanly) {
  {
    Rig rig;
    ASSERT_EQ(rig.start(), Error::ok);
    TestClient& a = rig.sign_in('a');
    // Asked for before the loop is entered: run_until_stopped blocks this thread, so nothing here
    // could stop it afterwards.
    rig.server->request_stop();
    EXPECT_TRUE(rig.server->run_until_stopped());
    EXPECT_FALSE(rig.server->listening());
    ASSERT_TRUE(rig.pump_until([&] { return a.is_closed(); }));
    EXPECT_EQ(a.close_info().status, Protocol::CLOSE_RESTART);
    EXPECT_TRUE(FileIO::exists(rig.checkpoint()));
  }
  {
    // The handler must be in place before the raise below, as the default action of SIGTERM would
    // end the whole test process. raise returns only after the handler has run, so the request can
    // be checked at once.
    StopSignal::install();
    Rig rig;
    ASSERT_EQ(rig.start(), Error::ok);
    std::raise(SIGTERM);
    EXPECT_TRUE(StopSignal::requested());
    EXPECT_TRUE(rig.server->run_until_stopped());
    EXPECT_FALSE(rig.server->listening());
    // An idle server writes no checkpoint while it polls, but a clean stop writes one even with no
    // table and no player.
    EXPECT_TRUE(FileIO::exists(rig.checkpoint()));
    // The request belongs to the process and not to this server, so left set it would reach tests
    // that run later.
    StopSignal::clear();
  }
}

TEST(ServerLoop, TheNextCupStartsOnTheNextQuarterHour) {
  struct Case {
    double unix_time;
    int64_t cup_start;
  };
  // A quarter hour is 900 s. At 1800000 exactly the start is 1800900, as a cup never starts on the
  // instant the server does; half a second later gives the same, and half a second earlier gives
  // 1800000.
  const Case cases[] = {{900.0 * 2000, 900 * 2001}, {900.0 * 2000 + 0.5, 900 * 2001}, {900.0 * 2000 - 0.5, 900 * 2000}};
  for (const Case& c : cases) {
    Rig rig;
    rig.clock = Clock::manual();
    // Set before the start, because Rig::start hands this clock to the server it creates.
    rig.clock.set_unix_time(c.unix_time);
    ASSERT_EQ(rig.start(), Error::ok);
    EXPECT_EQ(rig.server->cup_start(), c.cup_start);
  }
}

// start_from_args reads the per-user data folder: each case gets its own.
class ServerArgsTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv(DataFolder::OVERRIDE_VARIABLE);
    // Copied at once, since the pointer from getenv may no longer be valid after setenv.
    if (old != nullptr) _previous = old;
    setenv(DataFolder::OVERRIDE_VARIABLE, folder.path().c_str(), 1);
  }
  void TearDown() override {
    // An unset variable and one set to an empty text are different states, so the optional tells
    // them apart and each is put back as it was.
    if (_previous) {
      setenv(DataFolder::OVERRIDE_VARIABLE, _previous->c_str(), 1);
    } else {
      unsetenv(DataFolder::OVERRIDE_VARIABLE);
    }
  }

  // Members are built before SetUp and destroyed after TearDown, so the variable never names a
  // folder that is already gone. The loop and the log likewise outlive the servers made inside a
  // test.
  TempFolder folder;
  NetLoop loop;
  CapturedLog log;

 private:
  std::optional<std::string> _previous;
};

TEST_F(ServerArgsTest, WrongSwitchesEndTheStartWithTheirLine) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const std::string address(ServerSwitches::TEXT_ADDRESS);
  const Case cases[] = {
      {{"--port=0"}, "--port=0 is not a port number in 1..65535. " + address},
      {{"--bind=localhost"}, "--bind=localhost is not an IPv4 or IPv6 address. " + address},
      {{"--port", "9000"}, "Switch --port needs its value after \"=\", as in --port=9000. " + address},
      {{"--fill-after=301"},
       "--fill-after=301 is not a whole number of seconds in 5..300. " + std::string(ServerSwitches::TEXT_FILL_AFTER)},
      {{"--zorna-main"}, std::string(ServerSwitches::TEXT_ZORNA_MAIN)},
      // Valid switches, but this build has no store sign-in to configure.
      {{"--zorna-main", "--require-email"}, std::string(ServerSwitches::TEXT_ZORNA_MAIN)},
      {{"--zorna-beta"}, std::string(ServerSwitches::TEXT_ZORNA_BETA)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    log.errors.clear();
    TestServer server(loop, log.log());
    EXPECT_FALSE(server.start_from_args(c.args));
    EXPECT_EQ(server.start_error(), Error::invalid_data);
    // Compares the whole list, so a refused start prints this one line and nothing else.
    EXPECT_EQ(log.errors, std::vector<std::string>{c.line});
    EXPECT_FALSE(server.listening());
  }
  std::vector<std::string> names;
  EXPECT_EQ(FileIO::list(folder.path(), names), Error::ok);
  // The folder is shared by all the cases above, so one file left by any of them would show here.
  EXPECT_TRUE(names.empty());  // nothing was locked, read or written
}

// A closed-test server whose store service answers the given application id.
struct PlaytestServer : TestServer {
  PlaytestServer(NetLoop& loop, ServerLog log, std::string id) : TestServer(loop, std::move(log), {}, std::move(id)) {}
};

TEST_F(ServerArgsTest, AClosedTestKeepsItsStorageInItsOwnFolder) {
  // The id becomes part of a folder name, "zorna-" and the id. "../.." and "12/34" would lead to
  // another place, and the last has 21 digits, one more than the largest unsigned 64-bit number.
  for (const std::string id : {"../..", "12/34", "", "123456789012345678901"}) {
    SCOPED_TRACE(id);
    log.errors.clear();
    PlaytestServer server(loop, log.log(), id);
    EXPECT_FALSE(server.start_from_args({"--zorna-beta"}));
    EXPECT_EQ(log.errors, std::vector<std::string>{std::string(ServerSwitches::TEXT_ZORNA_BETA)});
  }
  std::vector<std::string> names;
  EXPECT_EQ(FileIO::list(folder.path(), names), Error::ok);
  EXPECT_TRUE(names.empty());

  // The switch takes only 1..65535, so port 0 cannot be asked for here. A probe server binds a
  // free port, notes it and stops to release it; its checkpoint goes to another folder to keep
  // this one empty.
  uint16_t port = 0;
  {
    TestServer probe(loop, log.log());
    TempFolder elsewhere;
    ASSERT_EQ(probe.start(0, "127.0.0.1", elsewhere.file("probe.bin")), Error::ok);
    port = probe.port();
    probe.stop();
  }
  PlaytestServer server(loop, log.log(), "4242");
  ASSERT_TRUE(server.start_from_args({"--zorna-beta", "--port=" + std::to_string(port)}))
      << testing::PrintToString(log.errors);
  EXPECT_EQ(server.checkpoint_path(), DataFolder::path() / "zorna-4242" / "server.bin");
  EXPECT_EQ(server.drain_marker(), DataFolder::path() / "zorna-4242" / "server.drain");
  // Neither mail switch was given: the closed test turns both on by itself.
  EXPECT_TRUE(server.require_email());
  EXPECT_TRUE(server.mail_enabled());
  EXPECT_TRUE(server.stop());
}

TEST_F(ServerArgsTest, StartsOnItsSwitchesInTheDataFolder) {
  uint16_t port = 0;
  {
    TestServer probe(loop, log.log());
    TempFolder elsewhere;
    ASSERT_EQ(probe.start(0, "127.0.0.1", elsewhere.file("probe.bin")), Error::ok);
    port = probe.port();
    probe.stop();
  }
  TestServer server(loop, log.log());
  // The port is given twice and the last one wins, so the server must not try to bind port 1.
  ASSERT_TRUE(server.start_from_args({"--server", "--fill-after=30", "--grand", "--mail-link",
                                      "--port=1", "--port=" + std::to_string(port)}))
      << testing::PrintToString(log.errors);
  EXPECT_EQ(server.port(), port);
  EXPECT_EQ(server.fill_after(), 30);
  EXPECT_FALSE(server.grand_enabled());
  EXPECT_TRUE(server.mail_enabled());
  // --mail-link offers the link without making an email a condition, unlike the closed test above.
  EXPECT_FALSE(server.require_email());
  EXPECT_EQ(server.checkpoint_path(), DataFolder::file("velkor_server.bin"));
  EXPECT_EQ(server.drain_marker(), DataFolder::file("velkor_server.drain"));
  EXPECT_TRUE(server.stop());
  // stop() wrote it: no player or table was there to cause an earlier write.
  EXPECT_TRUE(FileIO::exists(DataFolder::file("velkor_server.bin")));
}

}  // namespace
}  // namespace velkor::test
