// The lobby's side pages: the season view's requests and local answers, the
// loading view, the clan hall, the name complaint and the e-mail sign-in.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "core/trackable.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "online/side_pages_fakes.h"
#include "run/player_profile.h"
#include "server/live_rig.h"
#include "server/server.h"
#include "server/server_assembly.h"

namespace velkor {
namespace {

using test::FakeClanView;
using test::FakeRecoveryDialog;
using test::FakeReviewDialog;
using test::FakeSeasonView;

// The accessors below cast the screen's page pointers to the fakes. A cast gives null both when no
// page is open and when the open page is not a fake, so a test checks the result before it reads
// recorded calls from it.
class OnlineScreenPagesTest : public test::OnlineScreenFixture {
 protected:
  // The screen is only marked by queue_free; the driver step then carries the freeing out. It
  // comes before the server is destroyed, so the screen's link does not outlive the server it may
  // be talking to. In tests that never fill `server`, the reset does nothing.
  void TearDown() override {
    if (screen != nullptr) screen->queue_free();
    driver.step();
    server.reset();
    OnlineScreenFixture::TearDown();
  }
  // Connected to the scripted server with an idle lobby.
  void idle_lobby(const Mode& mode = {}) {
    // The address field is given the client's own url so that the screen takes the live link for
    // the one the field names; with two different addresses, opening a page goes down the loading
    // path instead. The lobby record is written straight into the client, with an empty party,
    // meaning no room.
    open(mode);
    connected();
    screen->_address->set_text(screen->client.url);
    screen->client.lobby = Value{{"status", "idle"}, {"party", make_dict()}, {"nick", "Астра"}};
  }
  FakeSeasonView* season() const { return dynamic_cast<FakeSeasonView*>(screen->_season); }
  FakeClanView* hall() const { return dynamic_cast<FakeClanView*>(screen->_hall); }
  FakeReviewDialog* review() const { return dynamic_cast<FakeReviewDialog*>(screen->_review); }
  FakeRecoveryDialog* recovery() const { return dynamic_cast<FakeRecoveryDialog*>(screen->_recovery); }
  // The messages the scripted server got after the hello.
  std::vector<Value> sent() const {
    // The list is built afresh from everything received, so an index into it is stable while the
    // test runs. Hello and pong belong to the link itself; leaving them out keeps positions such
    // as sent()[1] free from connection traffic.
    std::vector<Value> list;
    for (const Value& message : scripted.received) {
      const std::string type = get_string(message, "type", "");
      if (type != "hello" && type != "pong") list.push_back(message);
    }
    return list;
  }
  // True means at least this many messages, not exactly this many. A test that must rule out
  // extras compares the whole list afterwards.
  bool sent_count(std::size_t count) {
    return until([&] { return sent().size() >= count; });
  }

  test::FakeSidePages pages;
  // Filled in the name complaint test, which needs real replies; the other tests talk to the
  // fixture's scripted server and leave this null.
  std::unique_ptr<Server> server;
};

TEST_F(OnlineScreenPagesTest, TheSeasonViewsSignalsBecomeTheirRequests) {
  idle_lobby({.teams = false});
  screen->_open_stats("month");
  ASSERT_NE(season(), nullptr);
  EXPECT_EQ(season()->calls.front(), "setup Астра month");
  EXPECT_EQ(season()->initial_mode, "solo");
  EXPECT_EQ(season()->source["status"], "idle");
  EXPECT_EQ(season()->source["can_recover"], false);
  EXPECT_EQ(season()->source["can_restore_local"], false);

  // Each signal from here to the team report turns into one message. The archive names are
  // translated: chronicle_solo sends cup false, chronicle_cup sends cup true, plain chronicle
  // leaves the flag out, and team_report passes as its own type.
  season()->progress_equip.emit("banner", "wolf");
  season()->frame_requested.emit("gold_frame");
  season()->months_requested.emit();
  season()->archive_request.emit("chronicle_solo");
  season()->archive_request.emit("chronicle_cup");
  season()->archive_request.emit("chronicle");
  season()->archive_request.emit("team_report");
  // Mail goes only to the account server; this one is answered here.
  season()->mail_request.emit(Value{{"type", "mail_link"}, {"email", "a@b.c"}});
  // Eight is the season request sent when the view opened plus the seven signals above. The mail
  // request is not counted, because it must not reach this server.
  ASSERT_TRUE(sent_count(8));
  const std::vector<Value> expected = {
      Value{{"type", "season"}},
      Value{{"type", "progress_equip"}, {"slot", "banner"}, {"id", "wolf"}},
      Value{{"type", "frame"}, {"id", "gold_frame"}},
      Value{{"type", "season"}, {"months", true}},
      Value{{"type", "chronicle"}, {"cup", false}},
      Value{{"type", "chronicle"}, {"cup", true}},
      Value{{"type", "chronicle"}},
      Value{{"type", "team_report"}},
  };
  // One more frame gives a stray ninth message, such as the mail request, time to arrive before
  // the exact comparison.
  frame();
  EXPECT_EQ(sent(), expected);
  ASSERT_EQ(season()->mails.size(), 1u);
  EXPECT_EQ(season()->mails[0],
            (Value{{"type", "mail_result"},
                   {"state", "error"},
                   {"message", "Почта доступна на основном сервере."},
                   {"mail", Value{{"enabled", false}, {"linked", false}, {"mask", ""}}}}));

  // Signals that open other pages.
  season()->report_requested.emit("clan", "Волки");
  ASSERT_NE(review(), nullptr);
  EXPECT_EQ(review()->kind, "clan");
  EXPECT_EQ(review()->initial, "Волки");
  // The two pages exclude each other: after the step the season pointer must be null and the hall
  // open at its default section, "board".
  season()->guild_requested.emit();  // the hall replaces the season view
  driver.step();
  EXPECT_EQ(screen->_season, nullptr);
  ASSERT_NE(hall(), nullptr);
  EXPECT_EQ(hall()->section, "board");
}

TEST_F(OnlineScreenPagesTest, ASeasonReplyRefreshesTheLobbyAndTheViewThenTheBoardMode) {
  idle_lobby({.teams = true});
  screen->_open_stats("month");
  ASSERT_NE(season(), nullptr);
  EXPECT_EQ(season()->initial_mode, "team");
  // The reply is handed to the screen directly, so no server takes part. Rating and league are
  // copied into the lobby record, while a key the lobby does not know is dropped rather than
  // merged.
  screen->_refresh_stats(Value{{"type", "season"}, {"rating", 1200}, {"league", "gold"}, {"unrelated", 1}});
  EXPECT_EQ(screen->client.lobby["rating"], 1200);
  EXPECT_EQ(screen->client.lobby["league"], "gold");
  EXPECT_FALSE(has_member(screen->client.lobby, "unrelated"));
  ASSERT_EQ(season()->refreshed.size(), 1u);
  // The reply carries no can_recover; the screen adds it before passing the record on, so a
  // refreshed view knows what is allowed just as a newly opened one does.
  EXPECT_EQ(season()->refreshed[0]["can_recover"], false);
  // The second reply shows that the board mode is chosen once, after the first refresh. Choosing
  // it on later refreshes too would throw the player back to the team board after switching away
  // from it.
  screen->_refresh_stats(Value{{"type", "season"}});
  const std::vector<std::string> calls = {"setup Астра month", "refresh", "choose_mode team", "refresh"};
  EXPECT_EQ(season()->calls, calls);

  // An open view switches section; rewards try on the unlocked goal.
  screen->_history();
  EXPECT_EQ(season()->section(), "history");
  // An unlocked reward is tried on by its index and id. A locked one cannot be worn, so the view
  // just turns to the "constellation" section and the reward's index and id go unused.
  screen->_open_reward(Value{{"unlocked", true}, {"index", 3}, {"id", "star_cloak"}});
  EXPECT_EQ(season()->calls.back(), "try_on 3 star_cloak");
  screen->_open_reward(Value{{"unlocked", false}, {"index", 4}, {"id", "moon"}});
  EXPECT_EQ(season()->calls.back(), "choose constellation");
}

TEST_F(OnlineScreenPagesTest, RequestsTheLinkCannotTakeAreAnsweredHere) {
  idle_lobby();
  screen->_open_stats("profile");
  ASSERT_NE(season(), nullptr);
  // The link goes while the view stays open, so each request has to be answered by the screen, or
  // the view would wait for a reply that cannot come.
  screen->client.close();
  season()->progress_equip.emit("banner", "wolf");
  season()->frame_requested.emit("gold_frame");
  season()->months_requested.emit();
  season()->mail_request.emit(Value{{"type", "mail_link"}});
  const std::vector<std::string> answered = {"setup Астра profile", "progress_error Нет связи с сервером.",
                                             "frame_error Нет связи с сервером.", "months_failed"};
  // Comparing the full list also shows that each request got one answer of its own kind:
  // equipping, frame and months have separate failure calls, and mail is recorded apart in
  // `mails`.
  EXPECT_EQ(season()->calls, answered);
  ASSERT_EQ(season()->mails.size(), 1u);
  EXPECT_EQ(season()->mails[0]["state"], "error");
  // An archive request has no failure call in the view, so its refusal appears as the screen's own
  // notice.
  season()->archive_request.emit("chronicle_cup");
  ASSERT_NE(screen->_notice_message, nullptr);
  EXPECT_EQ(screen->_notice_message->text(), "Нет связи с сервером. Откройте лобби заново.");
}

TEST_F(OnlineScreenPagesTest, TheLoadingViewCoversTheLobbyUntilItIsClosed) {
  open({});
  // The field names a server the screen is not linked to yet.
  screen->_address->set_text(scripted.url());
  screen->client.close();
  // Remembers which children were visible before the view opens. Those already hidden are left
  // out, since they would fail the later check that everything covered is shown again.
  std::vector<engine::Control*> shown;
  for (int index = 0; index < screen->child_count(); ++index) {
    auto* child = dynamic_cast<engine::Control*>(screen->child(index));
    if (child != nullptr && child->is_visible()) shown.push_back(child);
  }
  // With an empty list both loops below would pass without checking anything.
  ASSERT_FALSE(shown.empty());
  // Set by hand to show that opening the profile cancels a search that was waiting for the link;
  // otherwise the connection would start a match search behind the profile.
  screen->_join_after_connect = true;
  screen->_open_stats("profile");
  ASSERT_NE(season(), nullptr);
  EXPECT_TRUE(season()->awaiting_profile);
  // Without a lobby record the view gets an empty season and both permissions false. It has to
  // cope with this until the profile arrives.
  EXPECT_EQ(season()->source, (Value{{"season", make_dict()}, {"can_recover", false}, {"can_restore_local", false}}));
  EXPECT_TRUE(screen->open_stats_on_connect);
  EXPECT_FALSE(screen->_join_after_connect);
  EXPECT_EQ(screen->_stats_section, "profile");
  for (engine::Control* child : shown) EXPECT_FALSE(child->is_visible()) << child->name();
  connected();
  frame();
  EXPECT_TRUE(sent().empty());  // the lobby record asks for the season, not the loading view

  // Closing the loading view also takes back the wish to open it on connection and returns the
  // section to "month". A flag left set would bring the view back when the link comes up.
  season()->dismissed.emit();
  EXPECT_EQ(screen->_season, nullptr);
  EXPECT_FALSE(screen->open_stats_on_connect);
  EXPECT_EQ(screen->_stats_section, "month");
  for (engine::Control* child : shown) EXPECT_TRUE(child->is_visible()) << child->name();
}

TEST_F(OnlineScreenPagesTest, TheServersAnswersReachTheOpenPages) {
  idle_lobby();
  screen->_open_stats("profile");
  ASSERT_NE(season(), nullptr);
  // The count includes the setup call made on opening, so answered(2) waits for the first server
  // reply and answered(4) for the two refusals after it.
  const auto answered = [this](std::size_t count) { return until([&] { return season()->calls.size() >= count; }); };

  // A saved look is kept for the lobby and shown by the view; a refusal
  // keeps the server's words, or says that the look was not saved.
  const Value progress{{"level", 3}, {"banner", "wolf"}};
  scripted.send(Value{{"type", "progress_reply"}, {"progress", progress}});
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(season()->calls[1], "progress_result " + progress.dump());
  EXPECT_EQ(screen->client.lobby["progress"], progress);
  scripted.send(Value{{"type", "progress_reply"}, {"message", "Эта награда ещё закрыта."}});
  scripted.send(Value{{"type", "progress_reply"}});
  ASSERT_TRUE(answered(4));
  EXPECT_EQ(season()->calls[2], "progress_error Эта награда ещё закрыта.");
  EXPECT_EQ(season()->calls[3], "progress_error Не удалось сохранить облик.");
  // Neither refusal touched the look kept in the lobby record; the saved one stays valid until a
  // reply brings a new progress.
  EXPECT_EQ(screen->client.lobby["progress"], progress);
  season()->dismissed.emit();

  // A refusal while the clan hall is open is the hall's, not the status line's.
  screen->_open_hall();
  ASSERT_NE(hall(), nullptr);
  // The text is taken before the refusal so that the check below can tell an untouched status line
  // from one that was overwritten. The value of _error_left likewise shows that no error display
  // was started.
  const std::string status = screen->_status != nullptr ? screen->_status->text() : std::string();
  scripted.send(Value{{"type", "error"}, {"message", "Клан с таким тегом уже есть."}});
  ASSERT_TRUE(until([this] { return !hall()->errors.empty(); }));
  EXPECT_EQ(hall()->errors, (std::vector<std::string>{"Клан с таким тегом уже есть."}));
  frame();
  ASSERT_NE(screen->_status, nullptr);
  EXPECT_EQ(screen->_status->text(), status);
  EXPECT_LE(screen->_error_left, 0.0);
}

TEST_F(OnlineScreenPagesTest, ARefusalClosesASeasonViewStillWaitingForItsProfile) {
  open({});
  screen->_address->set_text(scripted.url());
  screen->client.close();
  screen->_open_stats("profile");
  ASSERT_NE(season(), nullptr);
  ASSERT_TRUE(season()->awaiting_profile);
  connected();
  scripted.send(Value{{"type", "error"}, {"message", "Профиль занят."}});
  // A view still waiting for its profile has nothing to show, so the refusal closes it, drops the
  // wish to reopen it and leaves the server's words on the status line.
  ASSERT_TRUE(until([this] { return screen->_season == nullptr; }));
  EXPECT_FALSE(screen->open_stats_on_connect);
  ASSERT_NE(screen->_status, nullptr);
  EXPECT_EQ(screen->_status->text(), "Профиль занят.");

  // A view that has its profile stays open over the same refusal.
  screen->client.lobby = Value{{"status", "idle"}, {"party", make_dict()}, {"nick", "Астра"}};
  screen->_open_stats("month");
  ASSERT_NE(season(), nullptr);
  // Cleared by hand so that the next refusal meets a view that is no longer waiting, the one
  // difference this half of the test is about.
  season()->awaiting_profile = false;
  scripted.send(Value{{"type", "error"}, {"message", "Слишком часто."}});
  // Staying open is not an event that can be awaited. The status text is, and once it has changed
  // the refusal has been handled, so the check that follows is not made too early.
  ASSERT_TRUE(until([this] { return screen->_status->text() == "Слишком часто."; }));
  EXPECT_NE(screen->_season, nullptr);
}

TEST_F(OnlineScreenPagesTest, NeitherTheSeasonViewNorTheHallOpensInPractice) {
  open({.teams = true, .practice = true});
  screen->_open_stats("month");
  screen->_open_hall();
  EXPECT_EQ(screen->_season, nullptr);
  EXPECT_EQ(screen->_hall, nullptr);
}

TEST_F(OnlineScreenPagesTest, TheClanHallSendsItsCommandsAndShowsWhatCannotBeSent) {
  idle_lobby();
  screen->client.lobby["status"] = "queued";
  screen->_open_hall();
  EXPECT_EQ(screen->_hall, nullptr);  // not while searching

  screen->client.lobby["status"] = "idle";
  // Opening the season view and then the hall sends a season request for each, so the join command
  // is the third message, at index 2.
  screen->_open_stats("month");
  screen->_open_hall("members");
  driver.step();
  EXPECT_EQ(screen->_season, nullptr);
  ASSERT_NE(hall(), nullptr);
  EXPECT_EQ(hall()->section, "members");
  EXPECT_EQ(hall()->lobby["status"], "idle");
  const Value join = Value{{"type", "clan"}, {"action", "join"}, {"tag", "ВЛК"}};
  hall()->command.emit(join);
  ASSERT_TRUE(sent_count(3));
  EXPECT_EQ(sent()[1], (Value{{"type", "season"}}));
  EXPECT_EQ(sent()[2], join);

  // The way back from the hall: it closes and the season view opens at "mastery", again with just
  // one of the two pages present.
  hall()->mastery_requested.emit();
  driver.step();
  EXPECT_EQ(screen->_hall, nullptr);
  ASSERT_NE(season(), nullptr);
  EXPECT_EQ(season()->section(), "mastery");
  season()->dismissed.emit();

  screen->_open_hall();
  ASSERT_NE(hall(), nullptr);
  // A command given without a link is answered in the hall's own error list, and the hall stays
  // open until it is dismissed.
  screen->client.close();
  hall()->command.emit(join);
  EXPECT_EQ(hall()->errors, (std::vector<std::string>{"Нет связи с сервером."}));
  hall()->dismissed.emit();
  EXPECT_EQ(screen->_hall, nullptr);
}

TEST_F(OnlineScreenPagesTest, ANameComplaintGoesToTheServerAndComesBackUnderItsRef) {
  // The real server shares the test's loop and its now_ms clock, so both sides see the same time
  // and it moves just when the test moves it.
  server = ServerAssembly::build(loop, ServerLog(), [this] { return now_ms; });
  TempFolder folder;
  // Port 0 lets the system pick a free one, which is read back with port() for the address. The
  // override must be in place before the screen is built, since it connects by itself.
  ASSERT_EQ(server->start(0, "127.0.0.1", folder.file("velkor_server.bin")), Error::ok);
  const std::string address = "ws://127.0.0.1:" + std::to_string(server->port());
  guard.emplace(LinkEnvironment::Fake{}, std::vector<std::string>{"--url=" + address});
  auto made = std::make_unique<OnlineScreen>(loop, [this] { return now_ms; });
  made->setup("Астра", false);
  screen = app.root().add_child(std::move(made));
  std::vector<Value> replies;
  Trackable receiver;
  screen->client.received.connect(receiver, [&](const Value& msg) {
    if (get_string(msg, "type", "") == "review_reply") replies.push_back(msg);
  });
  // Server and screen run on one thread, so each round polls the server and steps the tree.
  // Waiting without the poll would never see a reply.
  auto served = [&](auto done) {
    return test::pump_until(loop, done, [&] {
      server->poll(0.0);
      driver.step(0.0);
    });
  };
  ASSERT_TRUE(served([&] { return get_string(screen->client.lobby, "status", "") == "idle"; }));

  screen->_review_name("player", "Злодей");
  ASSERT_NE(review(), nullptr);
  EXPECT_EQ(review()->kind, "player");
  EXPECT_EQ(review()->initial, "Злодей");
  screen->_review_name("clan", "Другой");  // one dialog at a time
  EXPECT_EQ(review()->kind, "player");
  review()->submit.emit(Value{{"type", "report_name"}, {"kind", "player"}, {"name", "Злодей"}, {"ref", "r1"}});
  ASSERT_TRUE(served([&] { return !replies.empty(); }));
  EXPECT_EQ(get_string(replies[0], "ref", ""), "r1");
  // The dispatcher hands the server's reply to the open dialog.
  ASSERT_EQ(review()->answers.size(), 1u);
  EXPECT_EQ(get_string(review()->answers[0], "ref", ""), "r1");

  // Without a link the answer is made during the emit itself; no frame is pumped before the check.
  // It repeats the request's ref, r2, so the dialog can match it to what it sent.
  screen->client.close();
  review()->submit.emit(Value{{"type", "report_name"}, {"kind", "player"}, {"name", "Злодей"}, {"ref", "r2"}});
  ASSERT_EQ(review()->answers.size(), 2u);
  EXPECT_EQ(review()->answers[1],
            (Value{{"type", "review_reply"}, {"message", "Нет связи с сервером."}, {"ref", "r2"}}));
  review()->dismissed.emit();
  EXPECT_EQ(screen->_review, nullptr);
}

TEST_F(OnlineScreenPagesTest, AnEmailSignInSwitchesProfileAndReconnectsToTheAccountServer) {
  idle_lobby();
  // The scripted server stands for the account server.
  const std::string account_server = "wss://127.0.0.1:1";
  guard.emplace(LinkEnvironment::Fake{{}, {{"velkor/public_host", "127.0.0.1:1"}}, {}}, std::vector<std::string>{});
  ASSERT_EQ(RecoveryDevices::endpoint(), account_server);
  // Only the recorded url changes; the open socket still leads to the scripted server. The screen
  // therefore applies the account server's rules while the requests arrive where the test can
  // count them.
  screen->client.url = account_server;
  screen->_address->set_text(account_server);
  screen->client.lobby["mail"] = Value{{"enabled", true}};
  ASSERT_TRUE(screen->_can_recover());

  screen->_open_stats("profile");
  ASSERT_NE(season(), nullptr);
  EXPECT_EQ(season()->source["can_recover"], true);
  // On the account server mail requests go out as they are.
  season()->mail_request.emit(Value{{"type", "mail_status"}});
  EXPECT_TRUE(season()->mails.empty());
  ASSERT_TRUE(until([&] { return scripted.count("mail_status") == 1; }));
  season()->recovery_requested.emit();
  ASSERT_NE(recovery(), nullptr);
  EXPECT_EQ(recovery()->address, account_server);
  EXPECT_EQ(recovery()->nick, "Астра");
  EXPECT_TRUE(recovery()->mail_enabled);
  recovery()->requested.emit(Value{{"type", "recovery_start"}, {"email", "a@b.c"}});
  EXPECT_NE(recovery(), nullptr);
  ASSERT_TRUE(until([&] { return scripted.count("recovery_start") == 1; }));

  // The dialog has put the other profile's secret on the device.
  recovery()->switched.emit("  Северянка ");
  EXPECT_EQ(screen->_nick, "Астра");  // handled after the frame's step
  driver.step();
  EXPECT_EQ(screen->_nick, "Северянка");
  EXPECT_EQ(PlayerProfile::nickname(), "Северянка");
  EXPECT_EQ(screen->_season, nullptr);
  EXPECT_EQ(screen->_recovery, nullptr);
  // After the switch the lobby reconnects to the account server and is to open the profile section
  // once connected, now for the new profile. A search waiting for the link is not carried over.
  EXPECT_TRUE(screen->open_stats_on_connect);
  EXPECT_EQ(screen->_stats_section, "profile");
  EXPECT_FALSE(screen->_join_after_connect);
  EXPECT_EQ(screen->_address->text(), account_server);
  EXPECT_EQ(screen->client.url, account_server);
}

TEST_F(OnlineScreenPagesTest, TheSignInDialogClosesWhenItIsNoLongerAllowed) {
  idle_lobby();
  const std::string account_server = "wss://127.0.0.1:1";
  guard.emplace(LinkEnvironment::Fake{{}, {{"velkor/public_host", "127.0.0.1:1"}}, {}}, std::vector<std::string>{});
  screen->client.url = account_server;
  screen->_open_recovery();
  ASSERT_NE(recovery(), nullptr);
  // The dialog is kept under its own pointer because the screen drops its pointer on closing. The
  // resets are read before the next driver step, while the queued freeing has not yet taken
  // effect.
  FakeRecoveryDialog* dialog = recovery();
  // Permission is checked again at each request, not just on opening: a lobby that began searching
  // in the meantime closes the dialog and resets it.
  screen->client.lobby["status"] = "queued";
  dialog->requested.emit(Value{{"type", "recovery_start"}});
  EXPECT_EQ(screen->_recovery, nullptr);
  EXPECT_EQ(dialog->resets, 1);

  // With the lobby idle again, account_mode alone is enough to keep the dialog from opening.
  screen->account_mode = true;
  screen->client.lobby["status"] = "idle";
  screen->_open_recovery();
  EXPECT_EQ(screen->_recovery, nullptr);
}

}  // namespace
}  // namespace velkor
