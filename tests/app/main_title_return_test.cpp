// The title's way back to a match, through Main and the real account page,
// against a scripted account server whose answer carries the return state the
// server's rules give for its tables: a live table (seated, eliminated, timed
// out), a finished one, a team cup and a large cup, a search, and another
// connection of the same profile.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/main.h"
#include "engine/button.h"
#include "engine/label.h"
#include "main_account_fixture.h"
#include "net/return_state.h"
#include "net/map_return_view.h"
#include "net/scripted_server.h"
#include "online/access_flow.h"
#include "online/account_gate.h"
#include "online/online_screen.h"
#include "online/title_screen.h"

namespace velkor {
namespace {

using Tables = test::MapReturnView;

Tables server_state() {
  Tables tables;
  tables.accounts = {"seated", "team_seat", "out", "late", "finished", "trio", "grand", "elsewhere", "searching", "idle"};
  // One live 1 × 1 table in its shop phase, one 3 × 3 table choosing heroes.
  tables.seats["seated"] = {.round = 4, .phase = "shop"};
  tables.seats["out"] = {.eliminated = true, .round = 6, .phase = "battle"};
  tables.seats["late"] = {.technical = true, .round = 6, .phase = "battle"};
  tables.seats["team_seat"] = {.teams = true, .round = 1, .phase = "hero"};
  // A finished table whose result the player has not seen.
  tables.unread["finished"] = Value{{"id", "t-81"}, {"teams", false}, {"cup", false}, {"place", 2}};
  // A 3 × 3 cup between its stages, and the large cup.
  tables.team_cup = {"trio"};
  tables.grand_cup = {"grand"};
  tables.online_keys = {"elsewhere"};
  tables.queue = {"searching"};
  return tables;
}

class MainTitleReturnTest : public test::MainAccountFixture {
 protected:
  void more_screens(ScreenFactory& factory) override { factory.online = ScreenFactory::standard().online; }
  void before_start() override {
    scripted.emplace(game->net_loop());
    ASSERT_TRUE(scripted->listen());
  }
  void TearDown() override {
    // The server lives on Main's loop: it goes first.
    scripted.reset();
    game->queue_free();
    driver.step();
    MainAccountFixture::TearDown();
  }
  OnlineScreen* online() const { return dynamic_cast<OnlineScreen*>(game->current_screen()); }
  template <class Done>
  bool until(Done done) {
    return driver.run_until(
        [&] {
          scripted->step();
          return done();
        },
        20.0, 1.0 / 60.0);
  }

  // The account page of the current start signs in on the scripted server,
  // which answers with the return state of `key`.
  void sign_in(const Tables& tables, const std::string& key) {
    ASSERT_NE(gate(), nullptr);
    ASSERT_TRUE(until([this] { return gate() != nullptr && gate()->page() == "error"; }));
    Value lobby{{"type", "lobby"}, {"status", "preview"}, {"access", true}, {"nick", "Мирон"}};
    lobby["mail"] = Value{{"enabled", true}, {"linked", true}, {"mask", "m•••@b•••.ru"}};
    lobby["return_state"] = ReturnState::status(tables, key);
    scripted->after_welcome = {lobby};
    auto* flow = driver.find_as<AccessFlow>("AccessFlow");
    ASSERT_NE(flow, nullptr);
    flow->link_override = scripted->url();
    driver.run_for(Main::CURTAIN_FADE_OUT + 0.1);
    auto* retry = driver.find_as<engine::Button>("GateRetry", true);
    ASSERT_NE(retry, nullptr);
    ASSERT_EQ(driver.click(*retry), "");
    ASSERT_TRUE(until([this] { return title() != nullptr; })) << key;
    driver.run_for(Main::CURTAIN_FADE_OUT + 0.1);
  }
  std::string text(std::string_view name) const {
    auto* label = driver.find_as<engine::Label>(name, true);
    return label != nullptr ? label->text() : "<none>";
  }

  std::optional<test::ScriptedServer> scripted;
};

TEST_F(MainTitleReturnTest, ThePlayPortalFollowsTheServersReturnState) {
  enum class Press { online, team, recheck, chooser };
  struct Case {
    std::string key;
    std::string caption;
    std::string hint;
    Press press;
  };
  const Case cases[] = {
      {"seated", "Вернуться в матч", "Турнир 1×1  ·  Раунд 4", Press::online},
      {"team_seat", "Вернуться в матч", "Поединок 3×3  ·  Выбор героя", Press::team},
      {"out", "Наблюдать", "Турнир 1×1  ·  Вы выбыли", Press::online},
      {"late", "Наблюдать", "Время на возврат истекло", Press::online},
      {"finished", "Итоги матча", "Турнир 1×1  ·  Матч завершён", Press::online},
      {"trio", "Вернуться в матч", "Кубок 3×3  ·  Между этапами", Press::team},
      {"grand", "Вернуться в матч", "Турнир 1×1  ·  Между этапами", Press::online},
      {"elsewhere", "Проверить снова", "У профиля уже есть активное подключение", Press::recheck},
      {"searching", "Играть", "Турнир 1 × 1       ·       Команды 3 × 3", Press::chooser},
      {"idle", "Играть", "Турнир 1 × 1       ·       Команды 3 × 3", Press::chooser},
  };
  const Tables tables = server_state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    sign_in(tables, c.key);
    ASSERT_NE(title(), nullptr);
    auto* play = driver.find_as<engine::Button>("Играть", true);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text(), c.caption);
    EXPECT_EQ(text("Formats"), c.hint);
    ASSERT_EQ(driver.click(*play), "");
    driver.step();
    switch (c.press) {
      case Press::online:
      case Press::team:
        ASSERT_NE(online(), nullptr);
        EXPECT_EQ(online()->_teams, c.press == Press::team);
        EXPECT_FALSE(online()->quick_search);
        game->_show_title();
        break;
      case Press::recheck:
        // The title is shown anew, which asks the account page again.
        ASSERT_NE(gate(), nullptr);
        break;
      case Press::chooser:
        ASSERT_NE(title(), nullptr);
        EXPECT_TRUE(title()->modes_open());
        game->_show_title();
        break;
    }
    driver.step();
  }
}

TEST_F(MainTitleReturnTest, EnterTakesTheSameWayBack) {
  const Tables tables = server_state();
  sign_in(tables, "team_seat");
  ASSERT_NE(title(), nullptr);
  driver.key(engine::Key::enter);
  driver.step();
  ASSERT_NE(online(), nullptr);
  EXPECT_TRUE(online()->_teams);
}

}  // namespace
}  // namespace velkor
