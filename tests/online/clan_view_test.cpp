/*
 * Drives the clan page through its buttons and fields and checks the signals that come out. The
 * page gets one info record in `setup` and sends commands, reports, mastery requests and dismissal
 * as separate signals, so each test attaches a spy after opening the page and before pressing. The
 * tests also check which controls are absent, for members who are not the founder and in the
 * read-only hall.
 */
#include "online/clan_view.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/text_field.h"
#include "online/season_fixture.h"
#include "online/season_view_text.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;
using engine::testing::SignalSpy;

// `view` is set by `open()`, which every test calls first; `press()` then works on whatever page
// is in the tree.
class ClanViewTest : public engine::GuiFixture {
 protected:
  // Puts the info record together as the page expects it. A `hero` or the type "team_bracket"
  // makes the page read-only, so the defaults give the ordinary page.
  ClanView& open(const Value& guild, std::string_view section = "clan", std::string_view hero = {},
                 std::string_view type = "lobby") {
    Value info = make_dict();
    info["type"] = std::string(type);
    info["guild"] = guild;
    info["progress"] = test::progress();
    view = add<ClanView>();
    view->setup(info, section, hero);
    driver.step();
    return *view;
  }
  // The ASSERT leaves only this helper, not the calling test, so a missing button also shows up
  // later as a wrong signal count. The tree dump tells which nodes were there instead.
  void press(std::string_view name) {
    auto* button = driver.find_as<Button>(name, true);
    ASSERT_NE(button, nullptr) << name << "\n" << driver.dump_tree();
    EXPECT_EQ(driver.click(*button), "") << name;
    driver.step();
  }
  ClanView* view = nullptr;
};

TEST_F(ClanViewTest, FormsSendTheirCommandsAndShowARefusal) {
  open(test::guild(false, false));
  SignalSpy<Value> commands(view->command);
  press("ClanNameFieldSend");
  EXPECT_TRUE(commands.empty()) << "an empty name is not sent";
  driver.find_as<engine::TextField>("ClanNameField", true)->set_text("Стая");
  press("ClanNameFieldSend");
  driver.find_as<engine::TextField>("ClanCodeField", true)->set_text("k7q2");
  press("ClanCodeFieldSend");
  // An ASSERT, since the two `arg` calls below need both commands to exist.
  ASSERT_EQ(commands.count(), 2);
  EXPECT_EQ(commands.arg(0), Value::parse(R"({"type":"clan","action":"create","name":"Стая"})"));
  EXPECT_EQ(commands.arg(1), Value::parse(R"({"type":"clan","action":"join","code":"k7q2"})"));
  view->error("Сначала завершите поиск соперников.");
  EXPECT_EQ(view->_status->text(), "Сначала завершите поиск соперников.");
}

// Three presses give two commands, because a report leaves through its own signal with the kind
// and the clan's name.
TEST_F(ClanViewTest, MembersClanAndFounderActions) {
  open(test::guild(true, true));
  SignalSpy<Value> commands(view->command);
  SignalSpy<std::string, std::string> reports(view->report_requested);
  EXPECT_EQ(driver.find_as<Label>("ClanCode", true)->text(), "Код приглашения   K7Q2");
  press("KickMember");
  press("LeaveClan");
  press("ReportClan");
  ASSERT_EQ(commands.count(), 2);
  EXPECT_EQ(commands.arg(0), Value::parse(R"({"type":"clan","action":"kick","member":1})"));
  EXPECT_EQ(commands.arg(1), Value::parse(R"({"type":"clan","action":"leave"})"));
  ASSERT_EQ(reports.count(), 1);
  EXPECT_EQ(reports.last(), std::make_tuple(std::string("clan"), std::string("Северные Волки")));

  auto* long_name = driver.find_if([](engine::Node& n) {
    auto* label = dynamic_cast<Label*>(&n);
    return label != nullptr && label->tooltip_text() == test::LONG_NICK;
  }, true);
  ASSERT_NE(long_name, nullptr) << "a long member nick is cut and keeps its whole text as the tooltip";
  // The limit comes from the same function and constant as the page text, so a new limit needs no
  // change here.
  EXPECT_EQ(static_cast<Label*>(long_name)->text(), SeasonViewText::cut(test::LONG_NICK, SeasonViewText::NICK_LIMIT));

  // The founder's page has to go first, or its "KickMember" button could still be found. The step
  // inside `open()` completes the removal.
  view->queue_free();
  open(test::guild(true, false));
  EXPECT_EQ(driver.find("KickMember", true), nullptr) << "only the founder may remove members";
}

// Opens straight on the board, then reaches the heroes by their tab, so both ways to a section are
// used.
TEST_F(ClanViewTest, BoardAndHeroesPages) {
  open(test::guild(true, false), "board");
  EXPECT_NE(driver.find("ClanBoard", true), nullptr);
  SignalSpy<std::string, std::string> reports(view->report_requested);
  press("ReportBoardClan");
  EXPECT_EQ(reports.count(), 1);
  SignalSpy<> mastery(view->mastery_requested);
  press("ClanTab_heroes");
  press("OpenMastery");
  EXPECT_EQ(mastery.count(), 1);
  SignalSpy<> dismissed(view->dismissed);
  press("ClanBack");
  EXPECT_EQ(dismissed.count(), 1);
}

// The guild is the founder's own, which would normally offer kicking and leaving; read-only mode
// must hide both. Passing a hero also overrides the requested section "clan" with "heroes".
TEST_F(ClanViewTest, AHeroOrATeamBracketMakesTheHallReadOnly) {
  open(test::guild(true, true), "clan", "volt");
  EXPECT_TRUE(view->read_only());
  EXPECT_EQ(view->section(), "heroes");
  EXPECT_NE(driver.find("MarkedHero", true), nullptr);
  press("ClanTab_clan");
  EXPECT_EQ(driver.find("LeaveClan", true), nullptr);
  EXPECT_EQ(driver.find("KickMember", true), nullptr);

  view->queue_free();
  // No hero here: the type alone makes the page read-only.
  open(test::guild(false, false), "clan", {}, "team_bracket");
  EXPECT_TRUE(view->read_only());
  EXPECT_EQ(driver.find("ClanNameField", true), nullptr) << "no forms on a bracket's hall";
}

}  // namespace
}  // namespace velkor
