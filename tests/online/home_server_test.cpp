// The home server panel and the server it leaves running under the root.
#include "online/home_server.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/data_folder.h"
#include "base/temp_folder.h"
#include "core/trackable.h"
#include "base/local_addresses.h"
#include "engine/button.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "net/frame_pump.h"
#include "net/transport/net_loop.h"
#include "online/home_server_node.h"
#include "online/online_screen_fixture.h"
#include "server/server.h"
#include "server/server_assembly.h"
#include "server/server_rig.h"

namespace velkor {
namespace {

// The table walks the edges of the private ranges, such as a second part of 15 or 32 just outside
// the allowed 16 to 31. The rest is malformed text that must not be repaired: three or five parts,
// a part over 255, a leading zero, blanks, a sign, a port or an empty part.
TEST(HomeServerAddresses, OnlyPrivateIpv4AddressesAreOffered) {
  struct Case {
    const char* ip;
    bool offered;
  } cases[] = {
      {"10.0.0.5", true},        {"10.255.255.255", true}, {"192.168.1.20", true}, {"172.16.0.9", true},
      {"172.31.255.1", true},    {"172.15.0.2", false},    {"172.32.0.1", false},  {"192.169.0.1", false},
      {"127.0.0.1", false},      {"8.8.8.8", false},       {"::1", false},         {"fe80::1", false},
      {"10.0.0", false},         {"10.0.0.5.1", false},    {"10.0.0.256", false},  {"010.0.0.5", false},
      {" 10.0.0.5", false},      {"10.0.0.5 ", false},     {"10.-1.0.5", false},   {"10.0.0.5:8787", false},
      {"", false},               {"10..0.5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HomeServer::private_ipv4(c.ip), c.offered) << c.ip;

  // Seven addresses go in and four come out: the public and IPv6 ones are dropped, the duplicate
  // is merged, the rest is sorted as text and loopback is moved to the end.
  EXPECT_EQ(HomeServer::offered({"127.0.0.1", "192.168.1.20", "172.15.0.2", "10.0.0.5", "fe80::1", "172.16.0.9",
                                 "10.0.0.5"}),
            (std::vector<std::string>{"10.0.0.5", "172.16.0.9", "192.168.1.20", "127.0.0.1"}));
  // Loopback is offered even when the machine reports nothing, so the list is never empty.
  EXPECT_EQ(HomeServer::offered({}), (std::vector<std::string>{"127.0.0.1"}));
  // The dots become underscores, which gives each address a checkpoint file of its own.
  EXPECT_EQ(HomeServer::checkpoint_name("127.0.0.1"), "host_127_0_0_1.bin");
  EXPECT_EQ(HomeServer::checkpoint_name("192.168.1.20"), "host_192_168_1_20.bin");
}

// Installing null brings back the real lister. What it finds depends on the machine and may be
// nothing, so the test checks just the form: a colon would mean an IPv6 address.
TEST(HomeServerAddresses, TheMachineListsOnlyDottedAddresses) {
  LocalAddresses::install(nullptr);
  for (const std::string& ip : LocalAddresses::list()) EXPECT_EQ(ip.find(':'), std::string::npos) << ip;
}

// Runs the panel with a made-up address list. A started server hangs under the root and not under
// the panel, so it survives the panel closing and has to be cleaned up separately.
class HomeServerPanel : public ::testing::Test {
 protected:
  void TearDown() override {
    LocalAddresses::install(nullptr);
    for (engine::Node* node : {app.root().find_child(HomeServer::NODE, false)}) {
      if (node != nullptr) node->queue_free();
    }
    // Carries out the queued free, so the server node is gone before the members it uses are
    // destroyed.
    driver.step();
  }

  // Port 0 lets the system pick a free port, so tests read the real one from the running server.
  // The port is set before the panel enters the tree.
  HomeServer& open(std::vector<std::string> machine, uint16_t port = 0) {
    LocalAddresses::install([machine] { return machine; });
    auto made = std::make_unique<HomeServer>(loop);
    made->port = port;
    made->hosted.connect(receiver, [this](const std::string& address) { hosted.push_back(address); });
    panel = app.root().add_child(std::move(made));
    driver.step();
    return *panel;
  }
  // Looks for a label first and then a button. A missing node gives a marker text, so absence can
  // be checked with a plain comparison.
  std::string text(std::string_view name) const {
    auto* label = driver.find_as<engine::Label>(name);
    if (label != nullptr) return label->text();
    auto* button = driver.find_as<engine::Button>(name);
    return button != nullptr ? button->text() : "<none>";
  }
  HomeServerNode* node() { return app.root().find_child_as<HomeServerNode>(HomeServer::NODE, false); }
  // Emits the signal directly, without a mouse click. A failed assertion ends this helper but not
  // the test that called it.
  void press(std::string_view name) {
    auto* button = driver.find_as<engine::Button>(name, true);
    ASSERT_NE(button, nullptr) << name;
    button->pressed.emit();
    driver.step();
  }

  test::DataFolderGuard data;
  // Declared before the app and therefore destroyed after it, since server nodes in the tree work
  // on this loop.
  NetLoop loop;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  Trackable receiver;
  HomeServer* panel = nullptr;
  std::vector<std::string> hosted;
};

TEST_F(HomeServerPanel, OffersTheNetworkAddressesInTextOrderThenThisComputer) {
  HomeServer& shown = open({"192.168.1.20", "10.0.0.5", "172.15.0.2", "172.16.0.9", "::1", "127.0.0.1"});
  EXPECT_EQ(shown.addresses, (std::vector<std::string>{"10.0.0.5", "172.16.0.9", "192.168.1.20", "127.0.0.1"}));
  EXPECT_EQ(text("Address0"), "Локальная сеть   ·   10.0.0.5");
  EXPECT_EQ(text("Address1"), "Локальная сеть   ·   172.16.0.9");
  EXPECT_EQ(text("Address2"), "Локальная сеть   ·   192.168.1.20");
  EXPECT_EQ(text("Address3"), "Только этот компьютер");
  EXPECT_EQ(text("Address4"), "<none>");
  EXPECT_EQ(shown.selected(), "10.0.0.5");
  EXPECT_EQ(text("HostStart"), "Открыть в локальной сети");
  EXPECT_EQ(text("HostNote"), HomeServer::TEXT_NOTE_NETWORK);
  EXPECT_EQ(text("HostCancel"), "Отмена");

  press("Address3");
  EXPECT_EQ(shown.selected(), "127.0.0.1");
  EXPECT_EQ(text("HostStart"), "Запустить на этом ПК");
  EXPECT_EQ(text("HostNote"), HomeServer::TEXT_NOTE_LOOPBACK);

  press("HostCancel");
  EXPECT_EQ(app.root().find_child("HostRoom", false), nullptr);
  EXPECT_TRUE(hosted.empty());
  EXPECT_EQ(node(), nullptr);
}

TEST_F(HomeServerPanel, StartsOnThisComputerThenReusesTheRunningServer) {
  open({"10.0.0.5"});
  // With one network address on offer, index 1 is the loopback entry.
  press("Address1");
  press("HostStart");
  ASSERT_NE(node(), nullptr);
  const std::string address = "ws://127.0.0.1:" + std::to_string(node()->server().port());
  EXPECT_EQ(hosted, (std::vector<std::string>{address}));
  EXPECT_EQ(node()->address(), address);
  EXPECT_EQ(HomeServer::running_address(app.root()), address);
  EXPECT_EQ(node()->server().checkpoint_path(), DataFolder::file("host_127_0_0_1.bin"));
  EXPECT_TRUE(node()->server().drain_marker().empty());
  EXPECT_EQ(app.root().find_child("HostRoom", false), nullptr);

  // A second request, whatever address is picked, joins the running server.
  HomeServerNode* first = node();
  hosted.clear();
  open({"10.0.0.5"});
  // The new panel preselects the network address, yet starting must hand back the loopback server
  // that already runs.
  EXPECT_EQ(panel->selected(), "10.0.0.5");
  press("HostStart");
  EXPECT_EQ(node(), first);
  EXPECT_EQ(hosted, (std::vector<std::string>{address}));
  // Counts the root's children by name, because a lookup would return one node and hide a second
  // server.
  int servers = 0;
  for (int index = 0; index < app.root().child_count(); ++index) {
    servers += app.root().child(index)->name() == HomeServer::NODE ? 1 : 0;
  }
  EXPECT_EQ(servers, 1);
}

TEST_F(HomeServerPanel, APortInUseKeepsThePanelOpenAndLeavesNothingRunning) {
  // The blocking server saves into a separate folder, so the failure below comes from the port and
  // not from a shared checkpoint file.
  TempFolder other;
  auto taken = ServerAssembly::build(loop);
  ASSERT_EQ(taken->start(0, "127.0.0.1", other.file("velkor_server.bin")), Error::ok);
  // An empty list leaves loopback as the selection, the same address the blocking server is bound
  // to, so the two really clash.
  open({}, taken->port());
  press("HostStart");
  EXPECT_EQ(node(), nullptr);
  EXPECT_TRUE(hosted.empty());
  EXPECT_EQ(text("HostNote"), "Сервер не открылся. Проверьте адрес, занятость порта и файл сохранения.");
  EXPECT_NE(app.root().find_child("HostRoom", false), nullptr);
  taken->stop();
}

TEST_F(HomeServerPanel, QuittingTheGameLeavesACheckpointTheServerStartsFrom) {
  open({});
  press("HostStart");
  ASSERT_NE(node(), nullptr);
  const uint16_t port = node()->server().port();
  test::TestClient friend_client(loop);
  friend_client.open(port);
  // The app has to be stepped while waiting, because the server under test lives in its tree.
  ASSERT_TRUE(test::pump_until(loop, [&] { return friend_client.is_open(); }, [this] { driver.step(0.02); }));
  friend_client.hello(test::TestClient::token('f'));
  ASSERT_TRUE(test::pump_until(loop, [&] {
    friend_client.drain();
    // The lobby reply shows that the server has dealt with the hello, so there is an account to
    // save.
    return friend_client.count("lobby") > 0;
  }, [this] { driver.step(0.02); }));

  node()->queue_free();
  driver.step();
  EXPECT_EQ(node(), nullptr);
  // The server node is already gone, so pumping the loop is enough for the client to see the
  // close.
  ASSERT_TRUE(test::pump_until(loop, [&] { return friend_client.is_closed(); }, [] {}));
  // 1001 is the WebSocket status for an endpoint that is going away.
  EXPECT_EQ(friend_client.close_info().status, 1001);
  const auto checkpoint = DataFolder::file("host_127_0_0_1.bin");
  ASSERT_TRUE(std::filesystem::exists(checkpoint));

  auto again = ServerAssembly::build(loop);
  ASSERT_EQ(again->start(0, "127.0.0.1", checkpoint), Error::ok);
  // A fresh server started from the file knows the one account, so the checkpoint was written on
  // the way out.
  EXPECT_EQ(again->state().accounts.size(), 1u);
  again->stop();
}

}  // namespace
}  // namespace velkor
