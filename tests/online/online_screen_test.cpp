/*
 * Checks the online screen's lobby, its answers to a lost link, and its leave and sleep behaviour,
 * mostly against a scripted server. A test opens the screen in a given mode, brings the link up if
 * it needs one, and then closes the link, pauses the app or writes the screen's fields directly to
 * reach a state. Two kinds of time matter: retry delays run on the seconds passed to frame(),
 * while deadlines compare with now_ms, which tests move by hand. Button names, status text and the
 * count of hello and sync messages then show which path was taken.
 */
#include "online/online_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grid_container.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/text_field.h"
#include "online/online_screen_fixture.h"
#include "online/queue_art.h"
#include "online/team_room_controls.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;
using test::OnlineScreenFixture;

class OnlineScreenTest : public OnlineScreenFixture {
 protected:
  engine::Label* label(std::string_view name) const { return driver.find_as<engine::Label>(name); }
  std::string status() const { return text_of(screen->_status); }
  std::string lamp() const { return text_of(screen->_link_label); }
  // A lobby record as the server last sent it; the client keeps it.
  void had_lobby(std::string_view status = "idle") { screen->client.lobby = Value{{"type", "lobby"}, {"status", status}}; }
  // The screen as if a match snapshot had put a match screen in front.
  void in_match(std::string_view phase = "shop") {
    screen->client.match_state = Value{{"type", "match"}, {"id", "t1"}, {"phase", phase}, {"turn", 2}};
    screen->_phase = std::string(phase);
  }
};

TEST_F(OnlineScreenTest, BuildsTheLobbyOfEachMode) {
  struct Case {
    const char* what;
    Mode mode;
    std::string title;
    bool room;
    bool duels_button;
    std::string footer_start;
  };
  const std::vector<Case> cases = {
      {"1x1", {}, "Турнир   1 × 1", true, false, "После обрыва есть 60 секунд"},
      {"3x3", {.teams = true}, "Команды 3×3", true, false, "Шесть героев сражаются"},
      {"cup", {.cup = true}, "Кубок   1 × 1", false, false, "Очки за места с 1 по 8"},
      {"friendly", {.friendly = true}, "Тестовая игра", true, false, "После обрыва есть 60 секунд"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.mode);
    EXPECT_EQ(screen->_phase, "menu");
    EXPECT_EQ(text_of(label("LobbyTitle")), c.title);
    EXPECT_EQ(screen->_room != nullptr, c.room);
    if (screen->_room != nullptr) {
      EXPECT_EQ(screen->_room->teams, c.mode.teams);
      EXPECT_EQ(screen->_room->friendly_test, c.mode.friendly);
      EXPECT_EQ(screen->_room->shared_server, scripted.url());
    }
    EXPECT_EQ(button("OrdinaryDuels") != nullptr, c.mode.cup);
    // rfind with position 0 looks at the start alone, so this is a prefix test; the rest of the
    // footer may change freely.
    EXPECT_EQ(text_of(screen->_footer).rfind(c.footer_start, 0), 0u) << text_of(screen->_footer);
    // The picture first, the codex behind it with eight columns of heroes.
    EXPECT_TRUE(screen->_poster->is_visible());
    EXPECT_FALSE(screen->_codex_panel->is_visible());
    EXPECT_EQ(screen->_codex_panel->name(), "HeroCodex");
    EXPECT_EQ(dynamic_cast<engine::GridContainer*>(screen->_roster)->columns(), 8);
    // Twenty-four portraits in eight columns make three full rows.
    EXPECT_EQ(screen->_portraits.size(), 24u);
    EXPECT_EQ(screen->_poster->_teams, c.mode.teams);
    EXPECT_NE(button("OpenProfile"), nullptr);
    EXPECT_NE(button("OpenClan"), nullptr);
    EXPECT_NE(button("NetworkSettings"), nullptr);
    EXPECT_EQ(screen->_address->text(), scripted.url());
    EXPECT_FALSE(screen->_address->is_visible());
    // The link is not awaited here, so the lobby is seen as it first appears: connecting, with its
    // action disabled until there is a server to send a search to.
    EXPECT_EQ(lamp(), "Подключаемся");
    EXPECT_EQ(status(), "Устанавливаем соединение…");
    EXPECT_TRUE(screen->_action->is_disabled());
    // Each round frees its screen and runs a frame, so the next lookup by name cannot find a
    // widget of the previous mode.
    screen->queue_free();
    frame();
  }
}

TEST_F(OnlineScreenTest, TheCupsDuelsButtonRebuildsTheOrdinaryLobby) {
  open({.cup = true});
  ASSERT_EQ(driver.click(*button("OrdinaryDuels")), "");
  frame();
  EXPECT_FALSE(screen->_cup);
  EXPECT_EQ(text_of(label("LobbyTitle")), "Турнир   1 × 1");
  // By default the lookup skips hidden buttons; false includes them. Here it proves that the
  // button is gone after the rebuild, not merely hidden.
  EXPECT_EQ(button("OrdinaryDuels", false), nullptr);
  EXPECT_NE(screen->_room, nullptr);
}

TEST_F(OnlineScreenTest, NetworkSettingsHideForAccountsEditionsAndTouch) {
  struct Case {
    const char* what;
    Mode mode;
  };
  const std::vector<Case> cases = {
      {"account", {.account = true}},
      {"edition", {.features = {"velkor_beta"}}},
      {"touch", {.touch = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.mode);
    EXPECT_EQ(button("NetworkSettings"), nullptr);
    // The settings button is built but hidden: the plain lookup misses it, while the one that
    // includes hidden buttons finds it. Code that reaches for it in these modes still has a
    // widget.
    EXPECT_NE(button("NetworkSettings", false), nullptr);
    screen->queue_free();
    frame();
  }
}

TEST_F(OnlineScreenTest, TouchNamesTheActionsForFingers) {
  open({.touch = true});
  EXPECT_TRUE(screen->_touch);
  EXPECT_EQ(screen->_action->name(), "MatchAction");
  EXPECT_EQ(screen->_cancel->name(), "CancelQueue");
  EXPECT_FALSE(screen->_footer->is_visible());
  EXPECT_GE(screen->_action->custom_minimum_size().y, 96);
  EXPECT_TRUE(screen->_room->touch);
}

TEST_F(OnlineScreenTest, ConnectsToTheLobbysAddressAndReusesALiveLink) {
  open({});
  connected();
  EXPECT_EQ(scripted.count("hello"), 1);
  EXPECT_EQ(screen->client.url, scripted.url());
  // Back from a match on a live link: one sync, no new connection.
  screen->client.match_state = Value{{"type", "match"}};
  screen->_menu();
  frame();
  // The sync asks for fresh state over the same socket. A hello count still at 1 proves that no
  // second sign-in took place.
  EXPECT_TRUE(until([this] { return scripted.count("sync") == 1; }));
  EXPECT_EQ(scripted.count("hello"), 1);
  EXPECT_TRUE(screen->client.match_state.empty());
  EXPECT_FALSE(screen->_address->is_editable());
  EXPECT_TRUE(screen->_action->is_disabled());
}

TEST_F(OnlineScreenTest, QuickSearchWaitsForTheLinkAndIsReadOnce) {
  open({.quick = true});
  // The wish to search moves from quick_search to _join_after_connect, which the connection acts
  // on. It is cleared in the same step, so a later lobby does not start a search by itself.
  EXPECT_TRUE(screen->_join_after_connect);
  EXPECT_EQ(status(), "Подключаемся для поиска игры…");
  EXPECT_FALSE(screen->quick_search);
  screen->queue_free();
  frame();
  // A cup lobby does not take up the quick search, yet it still clears the wish instead of leaving
  // it for the next ordinary lobby.
  open({.cup = true, .quick = true});
  EXPECT_FALSE(screen->_join_after_connect);
  EXPECT_FALSE(screen->quick_search);
}

TEST_F(OnlineScreenTest, ADesktopLobbyGivesUpAndRetriesOnRequest) {
  open({});
  connected();
  scripted.close_all(1001);
  ASSERT_TRUE(until([this] { return lamp() == "Нет связи"; }));
  // A retry of -1 means that none is planned. On a desktop, with no match and no held seat, the
  // next attempt comes from the button alone.
  EXPECT_EQ(screen->_retry, -1.0);
  EXPECT_EQ(status(), "Нет связи с игровым сервером. Проверьте интернет или повторите позже.");
  EXPECT_EQ(screen->_action->text(), "ПОВТОРИТЬ");
  EXPECT_FALSE(screen->_action->is_disabled());
  EXPECT_EQ(text_of(screen->_stats), "Астра");
  ASSERT_EQ(driver.click(*screen->_action), "");
  EXPECT_EQ(lamp(), "Подключаемся");
  EXPECT_TRUE(until([this] { return scripted.count("hello") == 2; }));
}

TEST_F(OnlineScreenTest, AGivenUpLobbyNamesTheReasonWithoutAConfiguredServer) {
  struct Case {
    bool cup;
    std::string tail;
  };
  // With no server configured the status is the reason followed by advice: the ordinary lobby
  // suggests an invitation or a server of one's own, the cup asks to check the address.
  for (const Case& c : {Case{false, " Вставьте приглашение или запустите сервер в настройках сети."},
                        Case{true, " Проверьте адрес сервера в настройках."}}) {
    open({.cup = c.cup, .configured = false});
    EXPECT_EQ(screen->_address->text(), scripted.url());
    screen->_disconnected("Нет ответа сервера");
    EXPECT_EQ(status(), "Нет ответа сервера" + c.tail);
    EXPECT_EQ(lamp(), "Нет связи");
    screen->queue_free();
    frame();
  }
}

TEST_F(OnlineScreenTest, ARefusedStartGoesThroughTheGiveUpPath) {
  open({.configured = false});
  // The http address is refused before any socket opens, so no later close event would report it.
  // The refusal has to lead to the same end state as a lost link, with the button offering a
  // retry.
  screen->_connect_to("http://nowhere");
  EXPECT_EQ(status().rfind(std::string(OnlineScreen::TEXT_START_REFUSED), 0), 0u) << status();
  EXPECT_EQ(screen->_action->text(), "ПОВТОРИТЬ");
}

TEST_F(OnlineScreenTest, AHeldSeatRetriesEverySixTenths) {
  open({});
  connected();
  // A seat held for eight more seconds makes even a desktop lobby retry by itself, since giving up
  // would let the seat lapse.
  screen->_reservation_until = now_ms + 8000;
  scripted.close_all(1001);
  ASSERT_TRUE(until([this] { return lamp() == "Возвращаемся"; }));
  EXPECT_EQ(status(), "Место ждёт до конца отсчёта. После возврата подтвердите вход.");
  EXPECT_DOUBLE_EQ(screen->_retry, OnlineScreen::HELD_SEAT_RETRY);
  EXPECT_FALSE(screen->_cancel->is_visible());
  EXPECT_TRUE(screen->_action->is_disabled());
  // 0.3 s is short of the 0.6 s delay, so no attempt is made yet; another 0.35 s brings the sum to
  // 0.65 s and starts the second hello.
  frame(0.3);
  EXPECT_EQ(scripted.count("hello"), 1);
  frame(0.35);
  EXPECT_TRUE(until([this] { return scripted.count("hello") == 2; }));
}

TEST_F(OnlineScreenTest, APhoneRetriesForHalfAMinuteThenGivesUp) {
  open({.touch = true});
  connected();
  had_lobby();
  scripted.close_all(1001);
  ASSERT_TRUE(until([this] { return lamp() == "Возвращаемся"; }));
  EXPECT_EQ(screen->_retry_until, now_ms + OnlineScreen::TOUCH_WINDOW_MS);
  EXPECT_TRUE(screen->_touch_recovery);
  EXPECT_EQ(status(), "Восстанавливаем связь с сервером…");
  EXPECT_DOUBLE_EQ(screen->_retry, OnlineScreen::TOUCH_RETRY);
  // Failed attempts inside the window keep retrying; the window does not move.
  const int64_t window = screen->_retry_until;
  // The address is refused at once, so each call stands for a failed attempt. At 20 s the lobby is
  // inside its 30 s window and plans another; at 31 s it gives up. If each failure moved the
  // window, the retries would never end.
  now_ms += 20000;
  screen->_connect_to("http://nowhere");
  EXPECT_EQ(screen->_retry_until, window);
  EXPECT_EQ(lamp(), "Возвращаемся");
  EXPECT_DOUBLE_EQ(screen->_retry, OnlineScreen::TOUCH_RETRY);
  now_ms += 11000;
  screen->_connect_to("http://nowhere");
  EXPECT_EQ(lamp(), "Нет связи");
  EXPECT_FALSE(screen->_touch_recovery);
  EXPECT_EQ(status(), "Нет связи с игровым сервером. Проверьте интернет или повторите позже.");
  EXPECT_EQ(screen->_action->text(), "ПОВТОРИТЬ");
}

TEST_F(OnlineScreenTest, AMatchLinkLossCoversTheMatchAndCountsDown) {
  open({});
  connected();
  in_match();
  screen->_disconnected("Нет ответа сервера");
  ASSERT_NE(screen->_retry_cover, nullptr);
  EXPECT_EQ(screen->_retry_cover->name(), "RestoringConnection");
  EXPECT_EQ(screen->_retry_cover->z_index(), OnlineScreen::LAYER_COVER);
  ASSERT_NE(screen->_notice, nullptr);
  EXPECT_EQ(screen->_notice->z_index(), OnlineScreen::LAYER_BANNER_OVER_COVER);
  EXPECT_EQ(text_of(screen->_notice_message), std::string(OnlineScreen::TEXT_MATCH_LOST) + "\nНет ответа сервера");
  // A match allows 60 s for the return, counted from the first loss.
  EXPECT_EQ(screen->client.retry_seconds_left(), 60);
  EXPECT_DOUBLE_EQ(screen->_retry, OnlineScreen::MATCH_RETRY_EARLY);
  const std::string reason = screen->_retry_reason;

  frame();
  EXPECT_EQ(text_of(screen->_notice_message), "Восстанавливаем связь   ·   осталось до 60 с\n" + reason);
  // After 10.2 s there are 49.8 s left, shown as 50: the countdown rounds up, so it does not reach
  // zero while time remains.
  now_ms += 10200;
  frame();
  EXPECT_EQ(text_of(screen->_notice_message), "Восстанавливаем связь   ·   осталось до 50 с\n" + reason);
  // Past the first two seconds attempts come every 1.5 s.
  screen->_disconnected("Нет ответа сервера");
  EXPECT_DOUBLE_EQ(screen->_retry, OnlineScreen::MATCH_RETRY_LATE);
  // A second loss keeps the cover already in place: the one found in the tree is still the one the
  // screen holds.
  EXPECT_EQ(driver.find_if([](engine::Node& node) { return node.name() == "RestoringConnection"; }),
            screen->_retry_cover);
}

TEST_F(OnlineScreenTest, APendingPurchaseIsVerifiedNotRepeated) {
  open({});
  connected();
  Value rows = make_array();
  // Eight seats, each with its own shop_deals value, 10 to 17; the player is number 2, whose row
  // holds 12. The purchase below is made from this snapshot.
  for (int seat = 0; seat < 8; ++seat) rows.push_back(Value{{"seat", seat}, {"shop_deals", 10 + seat}});
  scripted.send(Value{{"type", "match"}, {"id", "t7"}, {"player_id", 2}, {"turn", 3}, {"rev", 5}, {"n", 1},
                      {"phase", "shop"}, {"participants", rows}});
  ASSERT_TRUE(until([this] { return get_string(screen->client.match_state, "id", "") == "t7"; }));
  screen->_phase = "shop";
  // The scripted server sends no answer to the purchase, so it is still open when the link closes.
  // Whether it went through is unknown, and the reason shown therefore speaks of checking it.
  ASSERT_TRUE(screen->client.action("buy", 0));
  EXPECT_TRUE(screen->client.waiting_for_purchase());
  scripted.close_all(1001);
  ASSERT_TRUE(until([this] { return screen->_notice != nullptr; }));
  EXPECT_EQ(screen->_retry_reason, OnlineScreen::TEXT_PURCHASE_CHECK);
  EXPECT_NE(text_of(screen->_notice_message).find(OnlineScreen::TEXT_PURCHASE_CHECK), std::string::npos);
}

TEST_F(OnlineScreenTest, TheFinishedPageRetriesNothing) {
  open({});
  connected();
  in_match("finished");
  scripted.close_all(1001);
  ASSERT_TRUE(until([this] { return !screen->client.connected; }));
  // Two seconds are longer than the 1.5 s of the late match retry, so a planned attempt would have
  // shown up as a second hello. The result page needs no link and gets no cover or notice.
  frame(2.0);
  EXPECT_EQ(screen->_retry, -1.0);
  EXPECT_EQ(screen->_retry_cover, nullptr);
  EXPECT_EQ(screen->_notice, nullptr);
  EXPECT_EQ(scripted.count("hello"), 1);
}

TEST_F(OnlineScreenTest, AShortPhoneSleepSyncsALongOneReconnects) {
  open({.touch = true});
  connected();
  had_lobby();
  app.display().pause_app();
  EXPECT_TRUE(screen->_asleep);
  // Three seconds asleep still count as short: the socket is kept and one sync catches up. Four
  // seconds, below, are too long, and the screen reconnects instead; the sync count stays at 1.
  now_ms += 3000;
  frame();
  app.display().resume_app();
  frame();
  EXPECT_TRUE(until([this] { return scripted.count("sync") == 1; }));
  EXPECT_TRUE(screen->client.connected);
  EXPECT_EQ(scripted.count("hello"), 1);

  app.display().pause_app();
  now_ms += 4000;
  app.display().resume_app();
  frame();
  EXPECT_TRUE(screen->_touch_recovery);
  EXPECT_TRUE(until([this] { return scripted.count("hello") == 2; }));
  EXPECT_EQ(scripted.count("sync"), 1);
}

TEST_F(OnlineScreenTest, ASleepDuringAMatchOpensAFreshWindow) {
  open({.touch = true});
  connected();
  in_match();
  app.display().pause_app();
  // In a match even one second of sleep leads to a reconnect. The window starts anew at 90 s, not
  // the 60 s of an ordinary loss.
  now_ms += 1000;
  app.display().resume_app();
  frame();
  EXPECT_EQ(screen->_retry_reason, Client::TEXT_WAKING);
  EXPECT_EQ(screen->client.retry_seconds_left(), 90);
  EXPECT_TRUE(until([this] { return scripted.count("hello") == 2; }));
}

TEST_F(OnlineScreenTest, FocusLossDropsTheAutomaticConfirmation) {
  open({});
  // Stands for a confirmation to be given automatically within 45 s. Once the window loses focus
  // the player may no longer be watching, so both the deadline and the waiting search are dropped.
  screen->_intent_deadline = now_ms + 45000;
  screen->_join_after_connect = true;
  app.display().focus_exited.emit();
  EXPECT_EQ(screen->_intent_deadline, 0);
  EXPECT_FALSE(screen->_join_after_connect);
  app.display().pause_app();
  EXPECT_FALSE(screen->_asleep) << "desktops never sleep";
}

TEST_F(OnlineScreenTest, ThePhonesBackKeyWalksTheChain) {
  open({.touch = true});
  SignalSpy<> back(screen->back_requested);
  // Each press undoes one layer: first the hero codex, then an open question, and in an idle lobby
  // the screen itself. The signal count stays at 0 until that last step.
  screen->_browse_heroes(true);
  screen->mobile_back();
  EXPECT_FALSE(screen->_codex_panel->is_visible());
  EXPECT_TRUE(screen->_poster->is_visible());
  EXPECT_EQ(back.count(), 0);
  // Searching asks first; the next back press closes the question.
  had_lobby("queue");
  screen->mobile_back();
  ASSERT_NE(screen->_exit_prompt, nullptr);
  EXPECT_EQ(screen->_exit_prompt->name(), "ConfirmDeparture");
  EXPECT_EQ(screen->_exit_prompt->z_index(), OnlineScreen::LAYER_EXIT_PROMPT);
  EXPECT_NE(driver.find_text("Отменить поиск?"), nullptr);
  EXPECT_NE(driver.find_text("Ваше место освободится."), nullptr);
  screen->mobile_back();
  EXPECT_EQ(screen->_exit_prompt, nullptr);
  EXPECT_EQ(back.count(), 0);
  // Idle: straight back to the title.
  had_lobby("idle");
  screen->mobile_back();
  EXPECT_EQ(back.count(), 1);
}

TEST_F(OnlineScreenTest, LeavingAMatchAsksOnPhonesOnly) {
  open({});
  SignalSpy<> desktop_back(screen->back_requested);
  in_match();
  screen->_leave();
  EXPECT_EQ(desktop_back.count(), 1);
  EXPECT_EQ(screen->_exit_prompt, nullptr);
  EXPECT_EQ(screen->_retry, -1.0);
  screen->queue_free();
  frame();

  open({.touch = true});
  SignalSpy<> phone_back(screen->back_requested);
  in_match();
  screen->_leave();
  ASSERT_NE(screen->_exit_prompt, nullptr);
  EXPECT_NE(driver.find_text("Покинуть матч?"), nullptr);
  EXPECT_NE(driver.find_text("Бой продолжится. Долгое отсутствие грозит поражением."), nullptr);
  // A second request while the question is open must not stack another; Stay then closes the one
  // prompt and leaves nothing behind it.
  screen->_leave();  // one prompt at a time
  frame();
  ASSERT_EQ(driver.click(*button("Stay")), "");
  EXPECT_EQ(screen->_exit_prompt, nullptr);
  EXPECT_EQ(phone_back.count(), 0);
  screen->_leave();
  frame();
  EXPECT_EQ(button("ConfirmLeave")->text(), "Выйти");
  ASSERT_EQ(driver.click(*button("ConfirmLeave")), "");
  EXPECT_EQ(phone_back.count(), 1);
  // Confirming also drops the socket, so the link does not stay open behind the title screen.
  EXPECT_EQ(screen->client.socket, nullptr);
}

TEST_F(OnlineScreenTest, AContentSwapFreesTheLobbyAndItsOverlays) {
  open({});
  screen->_banner("Восстановление матча. Таймер остановлен.");
  ASSERT_NE(screen->_notice, nullptr);
  EXPECT_EQ(screen->_notice->z_index(), OnlineScreen::LAYER_BANNER);
  SignalSpy<> back(screen->back_requested);
  ASSERT_EQ(driver.click(*button("LeaveOnline")), "") << "the lobby's own В меню";
  EXPECT_EQ(back.count(), 1);
  screen->queue_free();
  frame();
  open({});
  auto page = std::make_unique<engine::Control>("MatchPage");
  // The plain pointer is taken before the move, because afterwards the unique_ptr is empty and the
  // page belongs to the screen.
  engine::Control* shown = page.get();
  screen->_show(std::move(page));
  frame();
  EXPECT_EQ(screen->_screen, shown);
  EXPECT_EQ(screen->child_count(), 1);
  // The lobby's widgets are freed with it, so the screen must null its pointers to them; later
  // code tests these pointers to learn whether the lobby is there.
  for (const void* widget : {static_cast<const void*>(screen->_room), static_cast<const void*>(screen->_poster),
                             static_cast<const void*>(screen->_action), static_cast<const void*>(screen->_notice)}) {
    EXPECT_EQ(widget, nullptr);
  }
  EXPECT_EQ(driver.find("HeroCodex"), nullptr);
  // Back to the lobby: a fresh build, and the hero shown survives it.
  screen->_choose("rune");
  screen->_menu();
  frame();
  EXPECT_EQ(screen->_screen, nullptr);
  EXPECT_EQ(screen->_hero, "rune");
  EXPECT_NE(driver.find("HeroCodex"), nullptr);
}

TEST_F(OnlineScreenTest, PracticeShowsNoLobbyAndContactsNoServer) {
  // The log is shared because the screen owns the training object made by the factory; the test
  // can read the log whatever happens to that object.
  auto log = std::make_shared<test::FakeTraining::Log>();
  training.emplace([log] { return std::make_unique<test::FakeTraining>(log); });
  log->queued = {Value{{"type", "clock"}, {"left", 12.5}},
                 Value{{"type", "match"}, {"id", "practice"}, {"phase", "shop"}, {"turn", 2}}};
  open({.teams = true, .practice = true, .touch = true});
  EXPECT_TRUE(screen->_practice);
  ASSERT_EQ(log->starts.size(), 1u);
  EXPECT_EQ(log->starts[0], "Астра -1 animated");
  EXPECT_EQ(screen->_codex_panel, nullptr);
  EXPECT_EQ(driver.find("HeroCodex"), nullptr);
  EXPECT_EQ(screen->client.socket, nullptr);
  // The first frame's clock merges into the practice snapshot, the next
  // snapshot replaces it.
  EXPECT_EQ(get_string(screen->client.match_state, "phase", ""), "hero");
  EXPECT_DOUBLE_EQ(screen->client.match_state["left"].get<double>(), 12.5);
  EXPECT_EQ(get_string(screen->client.match_state, "type", ""), "match");
  frame(0.25);
  EXPECT_EQ(get_string(screen->client.match_state, "phase", ""), "shop");
  // The snapshot replaces the whole state, so the 12.5 merged in by the clock does not survive it.
  EXPECT_FALSE(has_member(screen->client.match_state, "left"));
  // Sleep is ignored in practice.
  app.display().pause_app();
  EXPECT_FALSE(screen->_asleep);
  frame(0.25);
  // Three polls: one in the frame run on opening and one for each 0.25 s frame. The last came
  // after the pause, so practice kept running through it.
  EXPECT_EQ(log->polls.size(), 3u);
  EXPECT_EQ(scripted.count("hello"), 0);
}

}  // namespace
}  // namespace velkor
