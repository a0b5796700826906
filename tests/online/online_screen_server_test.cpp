// The online screen against the real server's service list on 127.0.0.1.
#include <memory>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "server/server.h"
#include "server/server_assembly.h"

namespace velkor {
namespace {

class OnlineScreenServerTest : public test::OnlineScreenFixture {
 protected:
  void start_server() {
    server = ServerAssembly::build(loop, ServerLog(), [this] { return now_ms; });
    ASSERT_EQ(server->start(0, "127.0.0.1", folder.file("velkor_server.bin")), Error::ok);
  }
  std::string address() const { return "ws://127.0.0.1:" + std::to_string(server->port()); }
  template <class Done>
  bool served_until(Done done) {
    // The server is polled only while it exists, because the test destroys it and goes on waiting
    // with the same helper for the screen to notice.
    return test::pump_until(loop, done, [this] {
      if (server) server->poll(0.0);
      driver.step(0.0);
    });
  }
  void TearDown() override {
    // The screen is freed by the step before the server goes, so in teardown it never sees a lost
    // link.
    if (screen != nullptr) screen->queue_free();
    driver.step();
    server.reset();
    OnlineScreenFixture::TearDown();
  }

  TempFolder folder;
  std::unique_ptr<Server> server;
};

TEST_F(OnlineScreenServerTest, TheLobbySignsInAndGivesUpWhenTheServerGoes) {
  start_server();
  guard.emplace(LinkEnvironment::Fake{}, std::vector<std::string>{"--url=" + address()});
  auto made = std::make_unique<OnlineScreen>(loop, [this] { return now_ms; });
  // The padding around the name must be gone both in the screen and in the record the server sends
  // back.
  made->setup("  Астра  ", false);
  screen = app.root().add_child(std::move(made));
  ASSERT_TRUE(served_until([this] { return get_string(screen->client.lobby, "status", "") == "idle"; }));
  EXPECT_EQ(screen->_nick, "Астра");
  EXPECT_EQ(get_string(screen->client.lobby, "nick", ""), "Астра");
  EXPECT_TRUE(screen->client.connected);

  // Destroying the server drops the link without any action by the client. On a desktop with no
  // match running the screen gives up at once: a _retry of -1 means that no attempt is planned and
  // the button offers one instead.
  server.reset();
  ASSERT_TRUE(served_until([this] { return screen->_link_label->text() == "Нет связи"; }));
  EXPECT_EQ(screen->_status->text(), "Нет связи с игровым сервером. Проверьте интернет или повторите позже.");
  EXPECT_EQ(screen->_action->text(), "ПОВТОРИТЬ");
  EXPECT_EQ(screen->_retry, -1.0);
}

}  // namespace
}  // namespace velkor
