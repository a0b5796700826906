// The guide behind the shop's port: the factory, the passed-on signals, the
// holder freed with the guide, and the verdict line for the shop's tooltip.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/label.h"
#include "guide/guide.h"
#include "guide/guide_page_fixture.h"
#include "guide/guide_ports.h"
#include "run/session_fixture.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

// Adds nothing to the page fixture. Each test fills its own services and makes its own port,
// because the port is freed along with its guide.
class GuidePortsTest : public test::GuidePageFixture {
 protected:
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
  // Connected before opening, so that a listener is there for the decision made later.
  port->action.connect(*screen, [&seen](std::string op, std::string value) { seen.push_back(op + "=" + value); });
  port->open("history", session);
  // The cast relies on the factory making exactly this type of port.
  auto* guide = static_cast<GuideShopPort*>(port)->guide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->session, &session);
  EXPECT_EQ(guide->title->text(), "Разбор дуэли");

  // The decision travels from the guide through the port, which must hand on the same pair once.
  guide->_decision("tactic", "clover");
  EXPECT_EQ(seen, std::vector<std::string>{"tactic=clover"});
  // The deletions are deferred, so two steps run before the screen is checked: both the guide and
  // the port that holds it must be gone.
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
  // The button still exists, as no step has run since the first press, so the second has to be
  // ignored.
  accept->pressed.emit();
  EXPECT_EQ(accepted, 1);
  driver.step();
  driver.step();
  EXPECT_EQ(screen->child_count(), 0);
}

}  // namespace
}  // namespace velkor
