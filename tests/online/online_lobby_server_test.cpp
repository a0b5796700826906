// A search from the lobby against the real server on 127.0.0.1: three bot
// clients join beside the player, computer seats fill the rest, and the
// player's quick search confirms the table by itself.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "server/server.h"
#include "server/server_assembly.h"
#include "server/server_switches.h"

namespace velkor {
namespace {

class OnlineLobbyServerTest : public test::OnlineScreenFixture {
 protected:
  void start_server(int fill_after) {
    server = ServerAssembly::build(loop, ServerLog(), [this] { return now_ms; });
    ServerSwitches::Settings settings;
    settings.fill_after = fill_after;
    server->apply_switches(settings);
    ASSERT_EQ(server->start(0, "127.0.0.1", folder.file("velkor_server.bin")), Error::ok);
    server->space_full_writes(0.0);  // its polls pass no time
  }
  std::string address() const { return "ws://127.0.0.1:" + std::to_string(server->port()); }
  // Frames of no time for the server, the bots and the screen until `done`.
  template <class Done>
  bool served_until(Done done) {
    return test::pump_until(loop, done, [this] { step(0.0); });
  }
  void step(double dt) {
    now_ms += static_cast<int64_t>(dt * 1000.0 + 0.5);
    if (server) server->poll(dt);
    for (auto& bot : bots) {
      bot->poll(dt);
      const Value& lobby = bot->lobby;
      if (get_string(lobby, "status", "") == "confirm" && !get_bool(lobby, "confirmed", false)) {
        const std::string id = get_string(lobby, "id", "");
        if (id != confirmed[&bot - bots.data()]) {
          confirmed[&bot - bots.data()] = id;
          bot->send(Value{{"type", "confirm"}, {"id", id}});
        }
      }
    }
    driver.step(dt);
  }
  void TearDown() override {
    if (screen != nullptr) screen->queue_free();
    driver.step();
    bots.clear();
    server.reset();
    OnlineScreenFixture::TearDown();
  }

  TempFolder folder;
  std::unique_ptr<Server> server;
  std::vector<std::unique_ptr<Client>> bots;
  std::vector<std::string> confirmed;
};

TEST_F(OnlineLobbyServerTest, AQuickSearchFillsConfirmsAndStartsATable) {
  start_server(5);
  guard.emplace(LinkEnvironment::Fake{}, std::vector<std::string>{"--url=" + address()});
  auto made = std::make_unique<OnlineScreen>(loop, [this] { return now_ms; });
  made->setup("Астра", false);
  screen = app.root().add_child(std::move(made));
  ASSERT_TRUE(served_until([this] { return get_string(screen->client.lobby, "status", "") == "idle"; }));
  EXPECT_EQ(screen->_action->text(), "НАЙТИ ТУРНИР   1 × 1");
  ASSERT_FALSE(screen->_action->is_disabled());

  // Three bot clients search first.
  const std::vector<std::string> keys = {std::string(64, 'a'), std::string(64, 'b'), std::string(64, 'c')};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    bots.push_back(std::make_unique<Client>(loop, [this] { return now_ms; }));
    confirmed.emplace_back();
    ASSERT_EQ(bots.back()->start(address(), "Бот" + std::to_string(i + 1), keys[i]), Client::StartResult::ok);
  }
  ASSERT_TRUE(served_until([this] {
    for (const auto& bot : bots) {
      if (get_string(bot->lobby, "status", "") != "idle") return false;
    }
    return true;
  }));
  for (const auto& bot : bots) bot->send(Value{{"type", "join"}, {"hero", "rune"}, {"cup", false}});

  // The player presses search.
  driver.step(0.0);
  ASSERT_EQ(driver.click(*screen->_action), "");
  EXPECT_TRUE(screen->_action->is_disabled());
  ASSERT_TRUE(served_until([this] { return get_string(screen->client.lobby, "status", "") == "queue"; }));
  EXPECT_EQ(screen->_action->text(), "КНИГА ШКОЛ");
  EXPECT_TRUE(screen->_search->is_visible());
  EXPECT_GT(screen->_intent_deadline, 0);

  // Computer seats fill the table after five seconds; the ready check is
  // confirmed without a press and the table starts.
  for (int i = 0; i < 80 && get_string(screen->client.lobby, "status", "") == "queue"; ++i) step(0.1);
  ASSERT_TRUE(served_until([this] {
    return get_string(screen->client.lobby, "status", "") == "confirm" || !screen->client.match_state.empty();
  }));
  ASSERT_TRUE(served_until([this] { return !screen->client.match_state.empty(); }))
      << screen->client.lobby.dump();
  EXPECT_FALSE(screen->_auto_invite.empty());
  EXPECT_EQ(get_string(screen->client.match_state, "type", ""), "match");
}

}  // namespace
}  // namespace velkor
