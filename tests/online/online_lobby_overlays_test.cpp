// The lobby's refusals, the missed-result page, local times and the
// room-code panel of phones, on a scripted server on 127.0.0.1.
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/text_field.h"
#include "net/return_state.h"
#include "online/connection_settings.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "online/queue_art.h"
#include "online/team_room_controls.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

class OnlineLobbyOverlaysTest : public test::OnlineScreenFixture {
 protected:
  // Puts the same record where the link would hold it and through the dispatcher, so code reading
  // either one agrees. The stored lobby is replaced whole: a field left out of a record is gone
  // from client.lobby, though the screen may keep what it copied earlier.
  void lobby(Value record) {
    record["type"] = "lobby";
    screen->client.lobby = record;
    screen->_receive(record);
  }
  // Several frames, so that controls added or queued for deletion by the previous step are in
  // place or gone before the next click.
  void settle() {
    for (int i = 0; i < 4; ++i) frame();
  }
  engine::Label* label(std::string_view name) const { return driver.find_as<engine::Label>(name); }
};

// Sets the process's time zone for one test.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv changes the variable.
    if (const char* before = getenv("TZ")) _before = before;
    setenv("TZ", zone, 1);
    // The C library keeps the zone it parsed last, so the changed variable is re-read here
    // explicitly, and again after the destructor restores it.
    tzset();
  }
  ~ZoneGuard() {
    // An unset TZ and an empty one mean different things to the C library, so the optional keeps
    // them apart and an unset variable is unset again.
    if (_before) {
      setenv("TZ", _before->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> _before;
};

TEST(OnlineLocalTime, ServerTimesReadInTheSystemsZone) {
  {
    // POSIX zone strings count the hours to add to reach UTC, so "UTC-3" lies three hours east of
    // it: second 0 reads 03:00, and 21:00 UTC on 31 December becomes midnight of the next day.
    ZoneGuard east("UTC-3");
    EXPECT_EQ(OnlineScreen::_local_time(0), "01.01   03:00");
    EXPECT_EQ(OnlineScreen::_local_time(1767214800), "01.01   00:00");  // 2025-12-31 21:00 UTC
  }
  // The inner block has ended, so the first zone is already undone when this one is set. "UTC+5"
  // lies five hours west, which moves midnight of 1 January back to 19:00 on 31 December.
  ZoneGuard west("UTC+5");
  EXPECT_EQ(OnlineScreen::_local_time(0), "31.12   19:00");
}

TEST_F(OnlineLobbyOverlaysTest, TheCupHeadingsShowTheStartInLocalTime) {
  ZoneGuard east("UTC-3");
  open({.cup = true});
  connected();
  // A start of 0 counts as a real moment here, not as a missing one. The capacity picks the
  // heading: 8 seats give the small cup and 64 the big one.
  lobby(Value{{"status", "idle"}, {"start", 0}, {"capacity", 8}});
  EXPECT_EQ(text_of(screen->_heading), "МАЛЫЙ КУБОК    ·    01.01   03:00");
  // rfind with position 0 can match only at the very start, so this is a prefix check; the rest of
  // the description is left open.
  EXPECT_EQ(text_of(screen->_description).rfind("8 мест, один матч до победителя.", 0), 0u);
  lobby(Value{{"status", "idle"}, {"start", 0}, {"capacity", 64}});
  EXPECT_EQ(text_of(screen->_heading), "БОЛЬШОЙ КУБОК    ·    01.01   03:00");
  EXPECT_EQ(text_of(screen->_description).rfind("64 места. Две игры в группе", 0), 0u);
}

TEST_F(OnlineLobbyOverlaysTest, ALobbyRecordRendersTheIdentityAndTheLink) {
  open({});
  connected();
  lobby(Value{
      {"status", "idle"},
      {"nick", "Вега"},
      {"crowns", 2},
      {"season", Value{{"month", Value{{"label", "Месяц Вьюги"}, {"league", "Медь"}, {"rating", 990}}}}},
      {"match_ranks", Value{{"solo", Value{{"league", "Серебро"}, {"rating", 1040}, {"rank", 7}}}}}});
  EXPECT_EQ(screen->_nick, "Вега");
  // Both a month rating of 990 and a solo rating of 1040 are in the record. The solo line wins
  // because the screen was opened for 1 × 1.
  EXPECT_EQ(text_of(screen->_stats), "Вега   ·   Серебро   1040   ·   Место 7");
  EXPECT_EQ(screen->_stats->tooltip_text(),
            "Вега   ·   Месяц Вьюги   ·   Подбор по 1 × 1   ·   Титулов в кубках   2");
  EXPECT_EQ(text_of(screen->_link_label), "В сети");
  EXPECT_EQ(text_of(screen->_status).rfind("Только этот компьютер   ·   Месяц Вьюги   ·   ", 0), 0u)
      << text_of(screen->_status);
  EXPECT_EQ(screen->_action->text(), "НАЙТИ ТУРНИР   1 × 1");
  EXPECT_FALSE(screen->_action->is_disabled());
  // Without a line for the mode the month's place is shown.
  lobby(Value{
      {"status", "idle"},
      {"season", Value{{"month", Value{{"label", "Месяц Вьюги"}, {"league", "Медь"}, {"rating", 990}}}}}});
  // This record carries no nick, so the name comes from what the screen kept from the first one.
  // The month has no rank, which reads as "Без места".
  EXPECT_EQ(text_of(screen->_stats), "Вега   ·   Медь   990   ·   Без места");
}

TEST_F(OnlineLobbyOverlaysTest, ErrorsStayOnTheStatusLineForThreeAndAHalfSeconds) {
  open({});
  connected();
  lobby(Value{{"status", "idle"}});
  // A pending request is planted by hand so that the error can be seen to cancel it by setting the
  // deadline back to 0.
  screen->_intent_deadline = now_ms + 10000;
  screen->_receive(Value{{"type", "error"}, {"message", "Сначала выйдите из комнаты."}});
  EXPECT_EQ(text_of(screen->_status), "Сначала выйдите из комнаты.");
  EXPECT_EQ(screen->_intent_deadline, 0);
  // An idle record would normally rewrite the status line; while the error's time runs it must
  // leave the message standing.
  lobby(Value{{"status", "idle"}});
  EXPECT_EQ(text_of(screen->_status), "Сначала выйдите из комнаты.");
  // 3.6 seconds is just past the three and a half the message is held for, so the next lobby
  // record may write over it.
  frame(3.6);
  lobby(Value{{"status", "idle"}});
  EXPECT_NE(text_of(screen->_status), "Сначала выйдите из комнаты.");
  // Away from the lobby the refusal is a banner.
  screen->_phase = "shop";
  screen->_receive(Value{{"type", "error"}, {"message", "Ход уже сделан."}});
  ASSERT_NE(screen->_notice, nullptr);
  EXPECT_EQ(text_of(screen->_notice_message), "Ход уже сделан.");
}

TEST_F(OnlineLobbyOverlaysTest, ARefusalWhileUnlinkedLetsThePlayerRetry) {
  open({});
  // connected() is not called first, so the rejection reaches a screen without a link. The main
  // button must then become an enabled retry, with the server's reason on the status line.
  screen->_receive(Value{{"type", "reject"}, {"message", "Имя занято."}, {"code", "name"}});
  EXPECT_EQ(text_of(screen->_link_label), "Вход отклонён");
  EXPECT_EQ(screen->_action->text(), "ПОВТОРИТЬ");
  EXPECT_FALSE(screen->_action->is_disabled());
  EXPECT_EQ(text_of(screen->_status), "Имя занято.");
}

TEST_F(OnlineLobbyOverlaysTest, AnOutdatedClientIsSentToTheUpdatePage) {
  open({});
  connected();
  // The spy is attached before the server refuses, otherwise the signal could fire unseen.
  SignalSpy<> update(screen->update_required);
  // A running reservation is planted so that its clearing shows. After the refusal the socket is
  // gone, the reservation is 0 and _retry is negative.
  screen->_reservation_until = now_ms + 5000;
  scripted.refuse("version", "Обновите игру.");
  ASSERT_TRUE(until([&] { return update.count() == 1; }));
  EXPECT_EQ(screen->client.socket, nullptr);
  EXPECT_EQ(screen->_reservation_until, 0);
  EXPECT_EQ(screen->_retry, -1.0);
}

TEST_F(OnlineLobbyOverlaysTest, AMissedResultIsShownOnceAndAcknowledged) {
  open({});
  connected();
  const Value item{{"id", "t42"}, {"teams", false}, {"place", 3},
                   {"delta", 14}, {"rating", 1114}, {"xp", 30}};
  lobby(Value{{"status", "idle"}, {"unread_result", item}});
  EXPECT_EQ(screen->_phase, "finished");
  ASSERT_NE(driver.find("MissedResult"), nullptr);
  // Checked twice on purpose: against ReturnState, so the page and that helper agree, and against
  // the literal, so a change of wording in the helper is noticed too.
  EXPECT_EQ(text_of(label("Outcome")), ReturnState::outcome(item));
  EXPECT_EQ(text_of(label("Outcome")), "3-е место");
  EXPECT_EQ(text_of(label("Earnings")), ReturnState::earnings(item));
  EXPECT_NE(driver.find_text("Итоги матча"), nullptr);
  // The acknowledgement travels over a real socket, so the test waits for it. The next check then
  // reads the newest message received, which has to be this one.
  ASSERT_TRUE(until([this] { return scripted.count("result_seen") == 1; }));
  EXPECT_EQ(get_string(scripted.received.back(), "id", ""), "t42");
  // Back in the lobby the same result is not shown again.
  screen->_menu();
  settle();
  // The same id t42 is offered again and ignored. The later record with id t43 does open the page,
  // so it is the id that decides, not the mere presence of a result.
  lobby(Value{{"status", "idle"}, {"unread_result", item}});
  EXPECT_EQ(screen->_phase, "menu");
  EXPECT_EQ(driver.find("MissedResult"), nullptr);
  // A technical loss is red; the button leaves the online area.
  SignalSpy<> back(screen->back_requested);
  lobby(Value{{"status", "idle"}, {"unread_result", Value{{"id", "t43"}, {"technical", true}}}});
  EXPECT_EQ(text_of(label("Outcome")), "Техническое поражение");
  settle();
  ASSERT_EQ(driver.click(*button("MissedResultLeave")), "");
  EXPECT_EQ(back.count(), 1);
}

TEST_F(OnlineLobbyOverlaysTest, AMissedResultWaitsWhileTheSeasonViewIsWanted) {
  open({});
  connected();
  // The flag must be set before the record arrives, since the record is what would open the result
  // page.
  screen->open_stats_on_connect = true;
  screen->_receive(Value{{"type", "lobby"}, {"status", "idle"}, {"unread_result", Value{{"id", "t9"}}}});
  EXPECT_EQ(screen->_phase, "menu");
  EXPECT_EQ(driver.find("MissedResult"), nullptr);
}

TEST_F(OnlineLobbyOverlaysTest, AGoneMatchReturnsToTheLobbyOnlyUnderABanner) {
  open({});
  connected();
  // The phase is set by hand. An idle lobby record alone leaves the shop in place; the same record
  // with a banner up goes back to the menu.
  screen->_phase = "shop";
  lobby(Value{{"status", "idle"}});
  EXPECT_EQ(screen->_phase, "shop");
  screen->_banner("Связь прервалась.");
  lobby(Value{{"status", "idle"}});
  EXPECT_EQ(screen->_phase, "menu");
}

TEST_F(OnlineLobbyOverlaysTest, APausedMatchShowsOneBannerUntilTheClockRuns) {
  open({});
  connected();
  screen->_phase = "shop";
  screen->_receive(Value{{"type", "match"}, {"id", "t1"}, {"phase", "shop"}, {"paused", true}});
  ASSERT_NE(screen->_notice, nullptr);
  // The pointer is remembered to show that a second paused message keeps the existing banner
  // instead of building another. The first running clock takes it down.
  engine::Control* first = screen->_notice;
  EXPECT_EQ(text_of(screen->_notice_message), "Восстановление матча. Таймер остановлен.");
  screen->_receive(Value{{"type", "clock"}, {"paused", true}});
  EXPECT_EQ(screen->_notice, first);
  screen->_receive(Value{{"type", "clock"}, {"paused", false}, {"left", 20}});
  EXPECT_EQ(screen->_notice, nullptr);
}

TEST_F(OnlineLobbyOverlaysTest, ThePhonesRoomCodePanelChecksTheCode) {
  // An empty hint marks a code that must be accepted. The code field is compared on those rows
  // alone, so refused rows leave it empty.
  struct Case {
    std::string typed;
    std::string hint;  // "" accepted
    std::string code;  // handed to the room panel
  };
  open({.touch = true});
  connected();
  // Lower case is accepted and raised to capitals. Five characters, or a letter outside A–F, give
  // the same hint. A server address may precede the code, but it has to be the one the screen is
  // connected to. The last row is an accepted one, because the steps after the loop expect B0B0B0
  // in the room panel.
  const std::vector<Case> cases = {
      {"a3df45", "", "A3DF45"},
      {"A3DF4", "Введите 6 знаков   ·   цифры и латинские буквы A–F", ""},
      {"A3DF4G", "Введите 6 знаков   ·   цифры и латинские буквы A–F", ""},
      {"ws://192.0.2.7:8787 A3DF45", "Код относится к другому серверу", ""},
      {scripted.url() + " b0b0b0", "", "B0B0B0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    screen->_open_room_code();
    ASSERT_NE(screen->_code_panel, nullptr);
    EXPECT_EQ(screen->_code_panel->name(), "RoomCodePanel");
    ASSERT_NE(screen->_entry, nullptr);
    EXPECT_EQ(screen->_entry->name(), "RoomCodeField");
    EXPECT_EQ(screen->_entry->placeholder(), "Например, A3DF45");
    EXPECT_TRUE(screen->_entry->has_focus());
    screen->_entry->set_text(c.typed);
    settle();
    ASSERT_EQ(driver.click(*button("PreviewCode")), "");
    // Acceptance closes the panel by itself and hands the code on. A refusal keeps the panel open
    // with the hint, so it is cancelled here before the next row opens a new one.
    if (c.hint.empty()) {
      EXPECT_EQ(screen->_code_panel, nullptr);
      EXPECT_EQ(screen->_room->current_code(), c.code);
    } else {
      ASSERT_NE(screen->_code_panel, nullptr);
      EXPECT_EQ(text_of(label("RoomCodeHint")), c.hint);
      ASSERT_EQ(driver.click(*button("CancelCode")), "");
      EXPECT_EQ(screen->_code_panel, nullptr);
    }
    settle();
  }
  // With a code in the room panel the panel offers to clear it.
  screen->_open_room_code();
  settle();
  // The field starts with the code the room panel holds, which is the one left by the last
  // accepted row.
  EXPECT_EQ(screen->_entry->text(), "B0B0B0");
  ASSERT_NE(button("ResetCode"), nullptr);
  ASSERT_EQ(driver.click(*button("ResetCode")), "");
  EXPECT_EQ(screen->_code_panel, nullptr);
  EXPECT_EQ(screen->_room->current_code(), "");
  // The phone's back key while typing only ends the typing; the next press
  // (the application's dismiss step) closes the panel, and only then walks on.
  screen->_open_room_code();
  settle();
  ASSERT_TRUE(screen->_entry->has_focus());
  driver.key(engine::Key::back);
  EXPECT_FALSE(screen->_entry->has_focus());
  EXPECT_FALSE(app.display().is_text_input_active());
  ASSERT_NE(screen->_code_panel, nullptr);
  // The return value tells the caller whether there was a panel to close: true the first time,
  // false once it is gone, so the back step can go on to something else.
  EXPECT_TRUE(screen->dismiss_room_code());
  EXPECT_FALSE(screen->dismiss_room_code());
  EXPECT_EQ(screen->_entry, nullptr);
}

TEST_F(OnlineLobbyOverlaysTest, NetworkSettingsOpenOnlyWhileTheAddressMayChange) {
  open({});
  connected();
  lobby(Value{{"status", "idle"}});
  screen->_network_settings();
  auto* settings = dynamic_cast<ConnectionSettings*>(screen->_network_overlay);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->z_index(), OnlineScreen::LAYER_SETTINGS);
  EXPECT_EQ(text_of(settings->state), ConnectionSettings::TEXT_UP);
  screen->_network_settings();
  // A second request while the overlay is open must keep the same object, along with whatever was
  // typed into it.
  EXPECT_EQ(screen->_network_overlay, settings) << "one at a time";
  // A picked address is connected to at once.
  settings->input->set_text("ws://127.0.0.1:1");
  settle();
  ASSERT_EQ(driver.click(*button("Connect")), "");
  settle();
  EXPECT_EQ(screen->_network_overlay, nullptr);
  EXPECT_EQ(screen->_address->text(), "ws://127.0.0.1:1");
  // The page's address field and the client's url must change together. The test looks at these
  // two values and does not wait for a link.
  EXPECT_EQ(screen->client.url, "ws://127.0.0.1:1");
  // A search holds the server.
  screen->queue_free();
  // queue_free defers the deletion, so a frame is run to let the old screen go before open() makes
  // another.
  frame();
  open({});
  connected();
  lobby(Value{{"status", "queue"}});
  screen->_network_settings();
  EXPECT_EQ(screen->_network_overlay, nullptr);
}

TEST_F(OnlineLobbyOverlaysTest, ARoomPreviewErrorStaysInTheRoomPanel) {
  open({});
  connected();
  lobby(Value{{"status", "idle"}});
  const std::string before = text_of(screen->_status);
  // The preview_code field marks the error as an answer to a room preview. That keeps it off the
  // status line, and the error timer stays at 0.
  screen->_receive(Value{{"type", "error"}, {"message", "Комната не найдена."}, {"preview_code", "A3DF45"}});
  EXPECT_EQ(text_of(screen->_status), before);
  EXPECT_EQ(screen->_error_left, 0.0);
}

TEST_F(OnlineLobbyOverlaysTest, AQuickSearchFromTheTitleSearchesOnTheFirstIdleLobby) {
  open({.quick = true});
  connected();
  ASSERT_TRUE(screen->_join_after_connect);
  lobby(Value{{"status", "idle"}});
  EXPECT_FALSE(screen->_join_after_connect);
  ASSERT_TRUE(until([this] { return scripted.count("join") == 1; }));
  EXPECT_GT(screen->_intent_deadline, 0);
  lobby(Value{{"status", "idle"}});
  // The extra frames give a wrongly repeated join the chance to reach the server before the count
  // is read.
  settle();
  EXPECT_EQ(scripted.count("join"), 1) << "once";
}

TEST_F(OnlineLobbyOverlaysTest, TheCodexSwitchesViewsAndMarksTheHero) {
  open({});
  screen->_toggle_styles(true);
  // The button names the view it would switch to: with the styles open it offers all heroes, with
  // the heroes open the three styles.
  EXPECT_EQ(screen->_style_toggle->text(), "Все герои   ·   24");
  screen->_toggle_styles(false);
  EXPECT_EQ(screen->_style_toggle->text(), "Три стиля");
  screen->_choose("rune");
  EXPECT_EQ(screen->_hero, "rune");
  EXPECT_EQ(text_of(screen->_chosen),
            GameDatabase::hero("rune").name + "    ·    " + GameDatabase::hero("rune").title);
  screen->_browse_heroes(true);
  EXPECT_TRUE(screen->_codex_panel->is_visible());
  EXPECT_FALSE(screen->_poster->is_visible());
}

}  // namespace
}  // namespace velkor
