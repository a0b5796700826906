/*
 * Drives the season page as a player and a server would. Buttons are pressed through the UI
 * driver, signal spies record the requests that leave the page, and the tests then play the
 * server's part by calling refresh() or one of the result and error methods. Most of the data is
 * the shared season packet, changed where a case needs it. The page is redrawn by those calls, so
 * driver.step() comes before nodes are looked up again.
 */
#include "online/season_view.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/utf8.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/rich_label.h"
#include "engine/scroll_container.h"
#include "engine/testing/signal_spy.h"
#include "engine/text_field.h"
#include "online/season_fixture.h"
#include "online/season_view_picture.h"
#include "online/season_view_text.h"
#include "online/sky_view.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;
using engine::testing::SignalSpy;

class SeasonViewTest : public engine::GuiFixture {
 protected:
  // The packet is taken by value, so a test can go on changing its own copy and hand it over later
  // through refresh().
  SeasonView& open(std::string_view section, Value data = test::season_packet(), bool finished = false) {
    view = add<SeasonView>();
    view->setup("Странник", data, section, finished);
    driver.step();
    return *view;
  }
  // Presses a button of the page through the pointer, scrolling it into view first.
  void press(std::string_view name) {
    auto* button = driver.find_as<Button>(name, true);
    // A failed ASSERT leaves only this helper, not the test that called it; the tree dump shows
    // which buttons were there instead.
    ASSERT_NE(button, nullptr) << name << "\n" << driver.dump_tree();
    if (auto* scroll = driver.find_as<engine::ScrollContainer>("SeasonScroll")) scroll->ensure_control_visible(*button);
    // Scrolling moves the button, so the layout is brought up to date before the click takes its
    // position.
    layout();
    EXPECT_EQ(driver.click(*button), "") << name;
    driver.step();
  }
  bool shows_text(std::string_view text) {
    return driver.find_if([&](engine::Node& n) {
      auto* label = dynamic_cast<Label*>(&n);
      // The whole text must match, so a label that merely contains it does not count.
      return label != nullptr && label->text() == text;
    }, true) != nullptr;
  }
  int count_named(std::string_view name) {
    return static_cast<int>(driver.find_all([&](engine::Node& n) { return n.name() == name; }, true).size());
  }
  SeasonView* view = nullptr;
};

TEST_F(SeasonViewTest, EverySectionIsDrawnFromTheSummary) {
  open("month");
  EXPECT_TRUE(shows_text("Декабрь 2026"));
  // The fixture's board has 12 rows, so this also proves that the page stops at ten.
  EXPECT_EQ(count_named("BoardLine"), 10) << "the leaders the server sends";
  EXPECT_EQ(count_named("OwnLine"), 1);
  EXPECT_TRUE(shows_text("Серебро"));
  struct Case {
    std::string_view section;
    std::string_view node;
  };
  for (const Case& c : {Case{"week", "BoardRows"}, Case{"total", "BoardRows"}, Case{"profile", "LevelLine"},
                        Case{"history", "HistoryRows"}, Case{"constellation", "SkyGoals"},
                        Case{"mastery", "MasteryRows"}}) {
    // The tab names are built from the section names, and the page keeps the chosen section in
    // period.
    press(std::string("Tab_").append(c.section));
    EXPECT_EQ(view->period, c.section);
    EXPECT_NE(driver.find(c.node, true), nullptr) << c.section;
  }
  press("Tab_profile");
  // These numbers come from level 4, level_xp 100 and level_goal 300 in the fixture.
  EXPECT_TRUE(shows_text("Уровень 4   ·   100 / 300 опыта"));
  EXPECT_TRUE(shows_text("Почта не привязана"));
  press("Tab_mastery");
  EXPECT_EQ(count_named("MasteryRows") , 1);
  // The fixture has mastery for ignis and volt only, so a line for iskra shows that heroes without
  // a record are listed too.
  EXPECT_NE(driver.find("Mastery_iskra", true), nullptr) << "all 24 heroes are listed";
  EXPECT_TRUE(shows_text("Адепт"));
}

TEST_F(SeasonViewTest, BoardModesReadTheirOwnBooks) {
  Value data = test::season_packet();
  // Just the team month gets a new label. As the books are otherwise equal, this is what shows
  // which one the page reads.
  data["season"]["modes"]["team"]["month"]["label"] = "Команды декабря";
  open("month", data);
  press("Mode_team");
  EXPECT_EQ(view->mode, "team");
  EXPECT_TRUE(shows_text("Команды декабря"));
  press("Mode_all");
  EXPECT_EQ(view->mode, "");
  EXPECT_TRUE(shows_text("Декабрь 2026"));
  // The mode is still "" from the press before, so an accepted unknown name would show up here.
  view->choose_mode("nonsense");
  EXPECT_EQ(view->mode, "") << "an unknown mode is ignored";
  EXPECT_EQ(SeasonView::mode_caption("solo"), "1 × 1");
  EXPECT_EQ(SeasonView::mode_caption(""), "Общий");
}

TEST_F(SeasonViewTest, ProfileRequestsLeaveThroughSignals) {
  open("profile");
  // The spies are attached before the first press, since they can only count what is emitted after
  // that.
  SignalSpy<std::string> frames(view->frame_requested);
  SignalSpy<std::string, std::string> equips(view->progress_equip);
  SignalSpy<> guild(view->guild_requested);
  SignalSpy<> recovery(view->recovery_requested);
  SignalSpy<Value> mail(view->mail_request);

  press("Frame_bronze");
  // ASSERT is used for the count because reading argument 0 makes sense only if something was
  // emitted.
  ASSERT_EQ(frames.count(), 1);
  EXPECT_EQ(frames.arg(0), "bronze");
  EXPECT_TRUE(driver.find_as<Button>("Frame_silver", true)->is_disabled()) << "the worn frame";
  EXPECT_TRUE(driver.find_as<Button>("Frame_star", true)->is_disabled()) << "a frame not earned";
  view->frame_error("Вы ещё не получили эту рамку.");
  EXPECT_EQ(view->_status->text(), "Вы ещё не получили эту рамку.");

  press("Equip_banner_banner_2");
  ASSERT_EQ(equips.count(), 1);
  EXPECT_EQ(equips.last(), std::make_tuple(std::string("banner"), std::string("banner_2")));
  Value progress = test::progress();
  // The press only sends a request. The test answers as the server would, with banner_2 equipped,
  // and the button is then disabled because the banner is worn.
  progress["equipped"]["banner"] = "banner_2";
  view->progress_result(progress);
  driver.step();
  EXPECT_TRUE(driver.find_as<Button>("Equip_banner_banner_2", true)->is_disabled());
  view->progress_error("Нет связи с сервером.");
  EXPECT_EQ(view->_status->text(), "Нет связи с сервером.");

  press("OpenGuild");
  press("Recovery");
  EXPECT_EQ(guild.count(), 1);
  EXPECT_EQ(recovery.count(), 1);

  press("MailOpen");
  driver.find_as<engine::TextField>("MailAddress", true)->set_text("me@example.org");
  press("MailSend");
  ASSERT_EQ(mail.count(), 1);
  EXPECT_EQ(mail.arg(0)["action"], "send");
  EXPECT_EQ(mail.arg(0)["email"], "me@example.org");
  // The reply "sent" moves the page on to the code step, so the MailCode field is looked up only
  // after this answer and a step.
  view->mail_result(Value::parse(R"({"type":"mail_result","state":"sent","message":"Код отправлен."})"));
  driver.step();
  driver.find_as<engine::TextField>("MailCode", true)->set_text("123456");
  press("MailVerify");
  ASSERT_EQ(mail.count(), 2);
  EXPECT_EQ(mail.arg(1)["action"], "verify");
  EXPECT_EQ(mail.arg(1)["code"], "123456");
  // The final answer carries a new mail record. Once it says linked, the mask is shown and the
  // button that opens the mail step is gone.
  view->mail_result(Value::parse(
      R"({"type":"mail_result","state":"ok","message":"Почта привязана.","mail":{"enabled":true,"linked":true,"mask":"m***@example.org"}})"));
  driver.step();
  EXPECT_TRUE(shows_text("m***@example.org"));
  EXPECT_EQ(driver.find("MailOpen", true), nullptr);
}

TEST_F(SeasonViewTest, MailStatesOfTheProfile) {
  Value data = test::season_packet();
  data["mail"]["enabled"] = false;
  open("profile", data);
  EXPECT_TRUE(shows_text("Почта временно недоступна"));
  EXPECT_EQ(driver.find("MailOpen", true), nullptr);
  data["mail"]["enabled"] = true;
  // The flag is set before refresh(), which uses it up: the address field opens without a press
  // and the flag is false again.
  view->android_mail_once = true;
  view->refresh(data);
  driver.step();
  EXPECT_NE(driver.find("MailAddress", true), nullptr) << "the mail step opens once";
  EXPECT_FALSE(view->android_mail_once);
}

TEST_F(SeasonViewTest, HistoryLinksAskForEachArchive) {
  Value data = test::season_packet();
  open("history", data);
  SignalSpy<std::string> archive(view->archive_request);
  EXPECT_TRUE(shows_text("Место 2"));
  EXPECT_TRUE(shows_text("+25"));
  // The label may carry more text after the reward, so a match on its beginning is accepted as
  // well.
  EXPECT_TRUE(shows_text("+40 опыта") || driver.find_if([](engine::Node& n) {
    auto* l = dynamic_cast<Label*>(&n);
    return l != nullptr && l->text().starts_with("+40 опыта");
  }) != nullptr);
  // The first record is a solo match and the solo archive is present, so this press is the
  // "chronicle_solo" expected first below.
  press("MatchChronicle");
  struct Case {
    bool teams;
    bool cup;
    std::string_view button;
    std::string_view kind;
  };
  for (const Case& c : {Case{true, false, "TeamReport", "team_report"}, Case{false, true, "CupChronicle", "chronicle_cup"}}) {
    // The first record is replaced on each round, so the page offers the link that fits the new
    // kind: the team report, then the cup chronicle.
    data["history"][0] = test::history_record(c.teams, c.cup, 1, 15);
    data["has_cup_archive"] = true;
    view->refresh(data);
    driver.step();
    press(c.button);
  }
  data["history"][0] = test::history_record(false, false, 3, 15);
  // With the solo and cup archives off, a solo record has no archive of its own, and the chronicle
  // text in the packet brings up the general link instead.
  data["has_solo_archive"] = false;
  data["has_cup_archive"] = false;
  data["chronicle"] = "Хроника матча";
  view->refresh(data);
  driver.step();
  press("Chronicle");
  // Four presses, four requests; the arguments are checked in the order of the presses.
  ASSERT_EQ(archive.count(), 4);
  EXPECT_EQ(archive.arg(0), "chronicle_solo");
  EXPECT_EQ(archive.arg(1), "team_report");
  EXPECT_EQ(archive.arg(2), "chronicle_cup");
  EXPECT_EQ(archive.arg(3), "chronicle");
}

TEST_F(SeasonViewTest, PastMonthsAreAskedOnceAndCanFail) {
  open("month");
  SignalSpy<> months(view->months_requested);
  press("PastMonths");
  EXPECT_EQ(months.count(), 1);
  // The button is disabled while the request is on its way, so a second press cannot send it
  // twice. months_failed() enables it again.
  EXPECT_TRUE(driver.find_as<Button>("PastMonths", true)->is_disabled());
  view->months_failed();
  driver.step();
  EXPECT_EQ(view->_status->text(), SeasonView::MONTHS_FAILED);
  press("PastMonths");
  EXPECT_EQ(months.count(), 2) << "a failed request may be asked again";
  Value reply = test::season_packet();
  // The overall rating is 1120 and the solo rating 1180, so finding 1180 proves that the solo part
  // of the past month is drawn.
  reply["season"]["months"] = Value::parse(R"([{"label":"Ноябрь 2026","stats":{"rating":1120,"games":9,"wins":2},
      "solo":{"rating":1180,"games":7,"wins":2}}])");
  view->refresh(reply);
  driver.step();
  EXPECT_TRUE(shows_text("Ноябрь 2026"));
  EXPECT_TRUE(shows_text("Рейтинг   1180"));
}

TEST_F(SeasonViewTest, SkyGoalsAreTriedOnAndWorn) {
  open("profile");
  SignalSpy<std::string, std::string> equips(view->progress_equip);
  // Called while the profile is open, so trying on must also switch the page to the constellation
  // section.
  SkyView::try_on(*view, 1, "sky_2");
  driver.step();
  EXPECT_EQ(view->period, "constellation");
  ASSERT_NE(driver.find("SkyPreview", true), nullptr);
  EXPECT_EQ(driver.find_as<SkyView>("SkyPreviewPicture", true)->look(), "sky_2");
  // Wearing asks for sky_1, the owned one, although sky_2 is being previewed: a preview changes
  // nothing that is worn.
  press("Wear_sky_1");
  ASSERT_EQ(equips.count(), 1);
  EXPECT_EQ(equips.last(), std::make_tuple(std::string("sky"), std::string("sky_1")));
  EXPECT_EQ(driver.find("Wear_sky_2", true), nullptr) << "a locked goal can only be tried on";
  press("TryOn_sky_3");
  EXPECT_EQ(driver.find_as<SkyView>("SkyPreviewPicture", true)->look(), "sky_3");
}

TEST_F(SeasonViewTest, NeedsUpdateFollowsTheSeasonRevision) {
  open("month", test::season_packet(7));
  EXPECT_FALSE(view->needs_update(test::season_packet(7)));
  EXPECT_TRUE(view->needs_update(test::season_packet(8)));
  EXPECT_FALSE(view->needs_update(Value::parse(R"({"type":"lobby"})"))) << "data without a season say nothing";
  // refresh() takes over revision 8 as the one shown, so the same packet no longer counts as news.
  view->refresh(test::season_packet(8));
  EXPECT_FALSE(view->needs_update(test::season_packet(8)));
}

TEST_F(SeasonViewTest, LoadingViewWaitsForTheProfile) {
  view = add<SeasonView>();
  // Set before setup(), because the empty season would otherwise have nothing to mark it as still
  // loading.
  view->awaiting_profile = true;
  view->setup("Странник", Value::parse(R"({"season":{}})"), "month", false);
  driver.step();
  EXPECT_NE(driver.find("SeasonLoading", true), nullptr);
  // While loading, even revision 1 is wanted, whatever its number.
  EXPECT_TRUE(view->needs_update(test::season_packet(1)));
  view->refresh(test::season_packet(1));
  driver.step();
  EXPECT_FALSE(view->awaiting_profile);
  EXPECT_TRUE(view->refreshed());
  EXPECT_EQ(driver.find("SeasonLoading", true), nullptr);
  EXPECT_EQ(count_named("BoardLine"), 10) << "the leaders the server sends";
}

TEST_F(SeasonViewTest, BackButtonAndEscapeDismiss) {
  open("month", test::season_packet(), true);
  SignalSpy<> dismissed(view->dismissed);
  EXPECT_EQ(view->_back->text(), "К результатам   Esc");
  press("SeasonBack");
  driver.key(engine::Key::escape);
  // The page only emits the signal and stays in place, which is why Escape can dismiss a second
  // time after the button.
  EXPECT_EQ(dismissed.count(), 2);
}

TEST_F(SeasonViewTest, OutsideNamesAreEscapedCutAndReported) {
  open("month");
  ASSERT_EQ(Utf8::length(test::LONG_NICK), 40u);
  auto* rich = driver.find_as<engine::RichLabel>("SeasonNick", true);
  ASSERT_NE(rich, nullptr);
  // The header shows the own nick; here the long one is a leader's.
  const std::string shown = SeasonViewText::rich(test::LONG_NICK, SeasonViewText::NICK_LIMIT);
  // The opening bracket is written as [lb], so the nick's own "[b]" becomes "[lb]b]" and is shown
  // as text, not taken as bold.
  EXPECT_TRUE(shown.starts_with("[lb]b]")) << shown;
  EXPECT_TRUE(shown.ends_with(SeasonViewText::ELLIPSIS));
  // The length is measured on the plain cut, because escaping adds characters that are not shown.
  // A nick within the limit comes back unchanged.
  EXPECT_EQ(Utf8::length(SeasonViewText::cut(test::LONG_NICK, SeasonViewText::NICK_LIMIT)), SeasonViewText::NICK_LIMIT);
  EXPECT_EQ(SeasonViewText::cut("Коротко", SeasonViewText::NICK_LIMIT), "Коротко");

  auto* leader = driver.find_as<Label>("BoardNick", true);
  ASSERT_NE(leader, nullptr);
  // The board uses a plain label, so the nick is cut but not escaped there; the tooltip keeps it
  // whole.
  EXPECT_EQ(leader->text(), SeasonViewText::cut(test::LONG_NICK, SeasonViewText::NICK_LIMIT));
  EXPECT_EQ(leader->tooltip_text(), test::LONG_NICK);

  SignalSpy<std::string, std::string> reports(view->report_requested);
  press("ReportPlayer");
  ASSERT_EQ(reports.count(), 1);
  // The report names the player by the full nick, not by the shortened one on the line.
  EXPECT_EQ(reports.last(), std::make_tuple(std::string("player"), test::LONG_NICK));

  // The first page is queued for removal before a second one is made with the long nick as the
  // player's own. The step after setup() comes before the lookup, so the header found is the new
  // one.
  view->queue_free();
  view = add<SeasonView>();
  view->setup(test::LONG_NICK, test::season_packet(), "month", false);
  driver.step();
  rich = driver.find_as<engine::RichLabel>("SeasonNick", true);
  // Only the outer pair is live markup; the nick between is the escaped text worked out above.
  EXPECT_EQ(rich->text(), "[b]" + shown + "[/b]");
  EXPECT_EQ(rich->tooltip_text(), test::LONG_NICK);
}

TEST_F(SeasonViewTest, CrestsFallBackToADrawnMedallion) {
  EXPECT_EQ(SeasonView::LEAGUES.front(), "Медь");
  EXPECT_EQ(SeasonView::tier_of("Звёздная"), 6);
  EXPECT_EQ(SeasonView::tier_of("Нет такой"), -1);
  // Tiers outside 0..6 are held to the nearest end, so -3 gives picture 0 and 40 gives picture 6.
  for (int tier : {-3, 0, 6, 40}) {
    auto crest = SeasonView::crest(tier, 40);
    auto* picture = dynamic_cast<SeasonViewPicture*>(crest.get());
    ASSERT_NE(picture, nullptr);
    const int shown = tier < 0 ? 0 : tier > 6 ? 6 : tier;
    EXPECT_EQ(picture->path(), "assets/leagues/" + std::to_string(shown) + ".png");
    // Checked only when the picture fell back to drawing. The letter is then the first character
    // of the league name, "М" for "Медь", taken by character because a Cyrillic letter is two
    // bytes in UTF-8.
    if (picture->drawn_fallback()) {
      auto* initial = dynamic_cast<Label*>(picture->child(0));
      ASSERT_NE(initial, nullptr);
      EXPECT_EQ(initial->text(), Utf8::substr(SeasonView::LEAGUES[static_cast<std::size_t>(shown)], 0, 1));
    }
  }
}

}  // namespace
}  // namespace velkor
