// The guide behind the shop's port: the factory, the passed-on signals, the
// holder freed with the guide, and the verdict line for the shop's tooltip.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "guide/guide.h"
#include "guide/guide_ports.h"
#include "run/session_fixture.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

class GuidePortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("VELKOR_DATA_DIR");
    _previous_data = previous != nullptr ? previous : "";
    ::setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    screen = app.root().add_new<engine::Control>("Shop");
    screen->set_size(engine::Vec2(1920, 1080));
  }
  void TearDown() override { ::setenv("VELKOR_DATA_DIR", _previous_data.c_str(), 1); }

  TempFolder folder;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Control* screen = nullptr;

 private:
  std::string _previous_data;
};

TEST_F(GuidePortsTest, TheFactoryMakesTheGuideAndTheFactsAreTheGuides) {
  ShopServices services;
  GuideShopPort::fill(services);
  ASSERT_TRUE(services.make_guide);
  ASSERT_TRUE(services.guide_facts);
  DuelRecord tie;
  tie.reason = "tie";
  EXPECT_EQ(services.guide_facts(tie), Guide::facts(tie));

  GameSession session = test::started_session(4);
  GuidePort* port = screen->add_child(services.make_guide());
  std::vector<std::string> seen;
  port->action.connect(*screen, [&seen](std::string op, std::string value) { seen.push_back(op + "=" + value); });
  port->open("history", session);
  auto* guide = static_cast<GuideShopPort*>(port)->guide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->session, &session);
  EXPECT_EQ(guide->title->text(), "Разбор дуэли");

  guide->_decision("tactic", "clover");
  EXPECT_EQ(seen, std::vector<std::string>{"tactic=clover"});
  driver.step();
  driver.step();
  EXPECT_EQ(screen->child_count(), 0);
}

TEST_F(GuidePortsTest, TheQuestionFormAcceptsOnce) {
  ShopServices services;
  GuideShopPort::fill(services);
  GuidePort* port = screen->add_child(services.make_guide());
  int accepted = 0;
  port->confirm("Продать?", "Продать", [&accepted] { ++accepted; });
  auto* accept = dynamic_cast<engine::Button*>(driver.find("Confirm"));
  ASSERT_NE(accept, nullptr);
  accept->pressed.emit();
  accept->pressed.emit();
  EXPECT_EQ(accepted, 1);
  driver.step();
  driver.step();
  EXPECT_EQ(screen->child_count(), 0);
}

}  // namespace
}  // namespace velkor
