// The lobby's side actions: rooms on a home server and on another server,
// and when the e-mail sign-in is allowed.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/text_field.h"
#include "online/home_server.h"
#include "online/home_server_node.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "server/live_rig.h"
#include "server/server.h"
#include "server/server_assembly.h"

namespace velkor {
namespace {

class OnlineScreenSideTest : public test::OnlineScreenFixture {
 protected:
  // The home server node hangs under the app's root, not under the screen, so freeing the screen
  // leaves it running. It is queued separately, and one step frees both before the other server is
  // destroyed.
  void TearDown() override {
    if (screen != nullptr) screen->queue_free();
    if (engine::Node* home = app.root().find_child(HomeServer::NODE, false)) home->queue_free();
    driver.step();
    other.reset();
    OnlineScreenFixture::TearDown();
  }
  void start_other() {
    other = ServerAssembly::build(loop);
    ASSERT_EQ(other->start(0, "127.0.0.1", folder.file("other.bin")), Error::ok);
  }
  std::string other_address() const { return "ws://127.0.0.1:" + std::to_string(other->port()); }
  // Frames of the tree and of the other server until `done` holds.
  template <class Done>
  bool served_until(Done done) {
    // Three parties share the loop here, so each round gives a turn to the other server, if
    // started, to the scripted one and to the tree.
    return test::pump_until(loop, done, [this] {
      if (other) other->poll(0.0);
      scripted.step();
      driver.step(0.0);
    });
  }
  HomeServerNode* home() { return app.root().find_child_as<HomeServerNode>(HomeServer::NODE, false); }
  HomeServer* panel() const { return screen->find_child_as<HomeServer>("HostRoom", false); }
  // An ASSERT in a helper leaves the helper, not the test, so callers still check what the press
  // should have brought about.
  void press(std::string_view name) {
    engine::Button* found = button(name);
    ASSERT_NE(found, nullptr) << name;
    found->pressed.emit();
    driver.step();
  }

  TempFolder folder;
  std::unique_ptr<Server> other;
};

TEST_F(OnlineScreenSideTest, ARoomWithoutALinkStartsTheHomeServerAndAFriendEntersIt) {
  open({});
  connected();
  screen->client.close();
  ASSERT_FALSE(screen->client.connected);

  // Creating a room needs a server. With the link closed the request is not sent but turned into
  // the offer to host one here, and teams and friendly are kept for when the room can be made.
  screen->_room_action(Value{{"type", "party_create"}, {"teams", false}, {"friendly", true}});
  ASSERT_NE(panel(), nullptr);
  // The test link is on this machine: only this computer is offered.
  EXPECT_EQ(panel()->addresses, (std::vector<std::string>{"127.0.0.1"}));
  screen->_room_action(Value{{"type", "party_create"}});  // the panel is open: nothing more
  // Port 0 takes a free port, so the test does not collide with a server already running; the real
  // address is read from the node afterwards.
  panel()->port = 0;
  press("HostStart");
  ASSERT_NE(home(), nullptr);
  home()->server().space_full_writes(0.0);  // the test's frames pass no time
  const std::string address = home()->address();
  EXPECT_EQ(screen->_home_url(), address);
  EXPECT_TRUE(screen->_host_room);
  EXPECT_TRUE(screen->_host_friendly);
  EXPECT_FALSE(screen->_show_hall_after_connect);
  EXPECT_FALSE(screen->_join_after_connect);
  EXPECT_EQ(screen->_address->text(), address);
  // Waits for the link, the home server's url and an idle lobby record together, since a link
  // alone does not yet mean that the server has signed the player in.
  ASSERT_TRUE(until([&] {
    return screen->client.connected && screen->client.url == address &&
           get_string(screen->client.lobby, "status", "") == "idle";
  }));

  // On the home server the room is created there, and a friend enters it by its code.
  screen->_room_action(Value{{"type", "party_create"}, {"teams", false}});
  ASSERT_TRUE(until([&] { return !get_string(get_dict(screen->client.lobby, "party"), "code", "").empty(); }));
  EXPECT_FALSE(screen->_expect_friendly);
  const std::string code = get_string(get_dict(screen->client.lobby, "party"), "code", "");
  test::TestClient friend_client(loop);
  friend_client.open(home()->server().port());
  ASSERT_TRUE(until([&] { return friend_client.is_open(); }));
  friend_client.send(test::LiveRig::hello(test::TestClient::token('f'), "Друг"));
  // The friend waits for a first lobby record, the sign that sign-in is done, before asking to
  // enter. Draining inside the condition collects what has arrived in each round.
  ASSERT_TRUE(until([&] {
    friend_client.drain();
    return friend_client.count("lobby") > 0;
  }));
  friend_client.send(test::request("party_enter", Value{{"code", code}}));
  ASSERT_TRUE(until([&] {
    friend_client.drain();
    // The latest record counts: earlier lobby records were sent before the friend entered and
    // carry no such code.
    const Value* lobby = test::last_of(friend_client, "lobby");
    return lobby != nullptr && get_string(get_dict(*lobby, "party"), "code", "") == code;
  }));
  // The host's own record must follow too, showing both members, not just the friend's.
  ASSERT_TRUE(until([&] { return get_dict(screen->client.lobby, "party")["members"].size() == 2u; }));

  // Offered again while it runs, the home server is entered at once.
  screen->client.close();
  screen->_offer_host(false, true);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(screen->_host_room);
  EXPECT_FALSE(screen->_show_hall_after_connect);
  ASSERT_TRUE(until([&] { return screen->client.connected && screen->client.url == address; }));
}

TEST_F(OnlineScreenSideTest, AnInvitationToAnotherServerConnectsThereWithItsCode) {
  start_other();
  open({});
  connected();
  // Set by hand to show that an invitation takes the place of a waiting search; both would
  // otherwise act on the same new connection.
  screen->_join_after_connect = true;
  screen->_enter_invite(other_address(), "A1B2C3");
  EXPECT_EQ(screen->_invitation, "A1B2C3");
  EXPECT_FALSE(screen->_join_after_connect);
  EXPECT_EQ(screen->_address->text(), other_address());
  // The fixture's plain wait does not poll the other server, so this class's own helper is needed
  // for the sign-in to finish.
  ASSERT_TRUE(served_until([&] {
    return screen->client.connected && screen->client.url == other_address() &&
           get_string(screen->client.lobby, "status", "") == "idle";
  }));
}

TEST_F(OnlineScreenSideTest, AMalformedInvitationIsRefusedAndTheLinkStays) {
  open({});
  connected();
  const std::string here = screen->client.url;
  const struct {
    const char* address;
    // The accepted form, used in the other tests, is a ws address with a six-character code. Each
    // row departs from it in one field: a different scheme, text after the address, an empty
    // address, or a code that is too short, too long or not a code at all.
    const char* code;
  } refused[] = {
      {"file:///etc/passwd", "A1B2C3"},
      {"http://127.0.0.1:8787", "A1B2C3"},
      {"ws://127.0.0.1:8787 ; rm -rf ~", "A1B2C3"},
      {"", "A1B2C3"},
      {"ws://127.0.0.1:8787", "A1B2C"},
      {"ws://127.0.0.1:8787", "A1B2C3G"},
      {"ws://127.0.0.1:8787", "ws://127.0.0.1:9 A1B2C3"},
      {"ws://127.0.0.1:8787", "$(reboot)"},
  };
  for (const auto& c : refused) {
    screen->_enter_invite(c.address, c.code);
    // A refusal must happen before anything changes: no code is kept for later and the client
    // still points at the server it was on.
    EXPECT_TRUE(screen->_invitation.empty()) << c.address << " " << c.code;
    EXPECT_EQ(screen->client.url, here) << c.address << " " << c.code;
  }
  // The frame lets a reconnect queued by one of the refusals show itself before the link is
  // checked.
  frame();
  EXPECT_TRUE(screen->client.connected);
}

TEST_F(OnlineScreenSideTest, RoomRequestsAreSentAsTheyAreAndAPreviewWithoutALinkIsAnswered) {
  open({});
  connected();
  screen->_room_action(Value{{"type", "party_enter"}, {"code", "A1B2C3"}, {"teams", true}, {"friendly", true}});
  // The request's teams flag becomes _enter_mode 1, and friendly is remembered as the kind of room
  // expected. Leaving clears that expectation, or it would be applied to the next room.
  EXPECT_EQ(screen->_enter_mode, 1);
  EXPECT_TRUE(screen->_expect_friendly);
  screen->_room_action(Value{{"type", "party_leave"}});
  EXPECT_FALSE(screen->_expect_friendly);
  // Messages arrive in the order sent, so once party_leave is there party_enter must be too, and
  // taking element 0 is valid.
  ASSERT_TRUE(until([&] { return scripted.count("party_leave") == 1; }));
  const Value entered = scripted.of_type("party_enter").at(0);
  EXPECT_EQ(entered, (Value{{"type", "party_enter"}, {"code", "A1B2C3"}, {"teams", true}, {"friendly", true}}));

  screen->client.close();
  ASSERT_NE(screen->_room, nullptr);
  // Unlike party_create, a preview without a link does not offer to host: a code refers to a room
  // on an existing server, and a new one would not know it.
  screen->_room_action(Value{{"type", "party_preview"}, {"code", "A1B2C3"}});
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(scripted.count("party_preview"), 0);
}

TEST_F(OnlineScreenSideTest, TheEmailSignInIsAllowedOnlyOnAnIdleAccountServerLobby) {
  const std::string account_server = "wss://play.example.org";
  open({});
  guard.emplace(LinkEnvironment::Fake{{}, {{"velkor/public_host", "play.example.org"}}, {}},
                std::vector<std::string>{});
  ASSERT_EQ(RecoveryDevices::endpoint(), account_server);
  struct Case {
    const char* what;
    bool account_mode;
    const char* phase;
    bool connected;
    std::string url;
    const char* status;
    Value party;
    bool allowed;
  };
  // The first row meets all the conditions and each later row breaks exactly one, so a failing row
  // names the condition that is not being honoured.
  const Case cases[] = {
      {"all hold", false, "menu", true, account_server, "idle", make_dict(), true},
      {"a verified account", true, "menu", true, account_server, "idle", make_dict(), false},
      {"in a match", false, "shop", true, account_server, "idle", make_dict(), false},
      {"no link", false, "menu", false, account_server, "idle", make_dict(), false},
      {"another server", false, "menu", true, "ws://127.0.0.1:8787", "idle", make_dict(), false},
      {"searching", false, "menu", true, account_server, "queued", make_dict(), false},
      {"in a room", false, "menu", true, account_server, "idle", Value{{"code", "A1B2C3"}}, false},
  };
  for (const Case& c : cases) {
    screen->account_mode = c.account_mode;
    screen->_phase = c.phase;
    // The fields are written directly and no connection is made; the rule is read from them alone.
    // This lets the rows combine states that would be slow to reach in play.
    screen->client.connected = c.connected;
    screen->client.url = c.url;
    screen->client.lobby = Value{{"status", c.status}, {"party", c.party}};
    EXPECT_EQ(screen->_can_recover(), c.allowed) << c.what;
  }
  // The last row leaves the flag claiming a link to a server that was never contacted, so it is
  // cleared, with the phase, before teardown.
  screen->client.connected = false;
  screen->_phase = "menu";
}

}  // namespace
}  // namespace velkor
