// The lobby's reactions to the records and refusals of the server and to the
// presses of its primary button, on a scripted server on 127.0.0.1.
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "catalog/game_database.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/text_field.h"
#include "guide/guide.h"
#include "net/return_state.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "online/team_room_controls.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

// Feeds lobby records straight into the screen and reads the results from two sides: the texts and
// states of its controls, and the requests that reach the scripted server. Tests usually call
// linked() first, then lobby() for each record, then sent() or a count to see what went out.
class OnlineLobbyDispatchTest : public test::OnlineScreenFixture {
 protected:
  // The clock override is static and would reach into later tests, so it is cleared here even when
  // a test stopped early on a failed ASSERT.
  void TearDown() override {
    Clock::clear_unix_time_override();
    OnlineScreenFixture::TearDown();
  }
  OnlineScreen& linked(const Mode& mode) {
    open(mode);
    connected();
    return *screen;
  }
  // A lobby record as the client would pass it on: kept, then dispatched.
  void lobby(Value record) {
    record["type"] = "lobby";
    // The record is stored before it is dispatched, so code that reads client.lobby during
    // _receive() sees the same record it is handling.
    screen->client.lobby = record;
    screen->_receive(record);
  }
  // The newest request of `type` the server received after pumping; none
  // when it sent none.
  std::optional<Value> sent(std::string_view type) {
    // Four frames give the request time to travel to the server. The search then runs from the
    // newest entry back, so a request sent earlier in the test matches too; where that matters,
    // the tests compare scripted.count() before and after.
    for (int i = 0; i < 4; ++i) frame();
    for (auto it = scripted.received.rbegin(); it != scripted.received.rend(); ++it) {
      if (get_string(*it, "type", "") == type) return *it;
    }
    return std::nullopt;
  }
  int requests() const { return static_cast<int>(scripted.received.size()); }
  std::string action() const { return screen->_action->text(); }
  // The deletion is deferred to the next frame, and the pointer is cleared after it so that
  // nothing uses the old screen before the next linked().
  void close_screen() {
    screen->queue_free();
    frame();
    screen = nullptr;
  }
};

// Builds an array value from a list; the tests use it for room members and also for match
// histories.
Value members(std::vector<Value> list) {
  Value array = make_array();
  for (Value& member : list) array.push_back(std::move(member));
  return array;
}

// Each case shows one record in one mode and checks the caption, whether the button is enabled,
// and what a press sends. An empty `sends` covers two situations: a disabled button, and the
// queue's button, which is enabled but opens the book without asking the server for anything.
TEST_F(OnlineLobbyDispatchTest, ThePrimaryActionFollowsTheLobbyState) {
  struct Case {
    const char* what;
    Mode mode;
    Value record;
    std::string text;
    bool disabled;
    std::string sends;  // "" nothing
  };
  const Value solo_room{{"teams", false},
                        {"members", members({Value{{"ready", false}}, Value{{"ready", true}}})}};
  Value ready_room = solo_room;
  ready_room["ready"] = true;
  Value again_room = solo_room;
  again_room["again"] = true;
  const Value lonely_friendly{
      {"teams", false}, {"friendly", true}, {"members", members({Value{{"ready", false}}})}};
  const Value friendly_offline{
      {"teams", false},
      {"friendly", true},
      {"members", members({Value{{"ready", false}}, Value{{"ready", true}, {"online", false}}})}};
  const Value pair{{"teams", true}, {"members", members({Value{{"ready", false}}, Value{{"ready", false}}})}};
  const std::vector<Case> cases = {
      {"1x1 idle", {}, Value{{"status", "idle"}}, "НАЙТИ ТУРНИР   1 × 1", false, "join"},
      {"3x3 idle", {.teams = true}, Value{{"status", "idle"}}, "НАЙТИ ИГРУ   3 × 3", false, "team_join"},
      {"cup idle", {.cup = true}, Value{{"status", "idle"}}, "ЗАРЕГИСТРИРОВАТЬСЯ", false, "join"},
      {"room", {}, Value{{"status", "idle"}, {"party", solo_room}}, "ГОТОВ К ПОИСКУ", false, "join"},
      {"room again", {}, Value{{"status", "idle"}, {"party", again_room}}, "ЕЩЁ РАЗ ВМЕСТЕ", false, "join"},
      {"room ready",
       {},
       Value{{"status", "idle"}, {"party", ready_room}},
       "СНЯТЬ ГОТОВНОСТЬ",
       false,
       "party_unready"},
      {"friendly alone",
       {.friendly = true},
       Value{{"status", "idle"}, {"party", lonely_friendly}},
       "ЖДЁМ ВТОРОГО ИГРОКА",
       true,
       ""},
      {"friendly offline",
       {.friendly = true},
       Value{{"status", "idle"}, {"party", friendly_offline}},
       "ЖДЁМ ВОЗВРАТА",
       true,
       ""},
      {"other mode",
       {.teams = true},
       Value{{"status", "idle"}, {"party", solo_room}},
       "ДРУГОЙ РЕЖИМ",
       true,
       ""},
      {"offer in a pair",
       {.teams = true},
       Value{{"status", "idle"}, {"party", pair}, {"regroup", Value{{"id", "r"}}}},
       "ИСКАТЬ ВДВОЁМ",
       false,
       "team_join"},
      {"offer accepted",
       {.teams = true},
       Value{{"status", "idle"}, {"regroup", Value{{"id", "r"}, {"accepted", true}}}},
       "ЖДЁМ ОТВЕТА СОЮЗНИКОВ",
       true,
       ""},
      {"queue", {}, Value{{"status", "queue"}, {"compatible", 2}}, "КНИГА ШКОЛ", false, ""},
      {"cup queue",
       {.cup = true},
       Value{{"status", "queue"}, {"cup", true}, {"start", 2000000300}},
       "ПОДТВЕРДИТЬ УЧАСТИЕ",
       false,
       "check"},
      {"confirm",
       {},
       Value{{"status", "confirm"}, {"id", "offer7"}, {"left", 9.2}, {"ready", 1}, {"count", 8}},
       "ПОДТВЕРДИТЬ ГОТОВНОСТЬ",
       false,
       "confirm"},
  };
  // With the clock fixed at 2000000000, the cup case starting at 2000000300 is 300 s away, inside
  // the ten minutes in which the check-in is open.
  Clock::override_unix_time(2000000000.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    linked(c.mode);
    lobby(c.record);
    EXPECT_EQ(action(), c.text);
    EXPECT_EQ(screen->_action->is_disabled(), c.disabled);
    const int before = requests();
    const int before_kind = scripted.count(c.sends);
    frame();
    driver.click(*screen->_action);  // refused while disabled
    if (c.sends.empty()) {
      frame();
      EXPECT_EQ(requests(), before);
    } else {
      const auto request = sent(c.sends);
      ASSERT_TRUE(request.has_value());
      // The count must grow by exactly one, so a press that sends its request twice fails as well.
      EXPECT_EQ(scripted.count(c.sends), before_kind + 1);
      // Every press that sends waits for the next record.
      EXPECT_TRUE(screen->_action->is_disabled());
      if (c.sends == "join" || c.sends == "team_join") {
        EXPECT_EQ(get_string(*request, "hero", ""), GameDatabase::HERO_ORDER.front());
        EXPECT_EQ(get_bool(*request, "cup", false), c.mode.cup);
      }
      // The confirmation has to name the offer it answers, so the id from the record must come
      // back unchanged.
      if (c.sends == "confirm") {
        EXPECT_EQ(get_string(*request, "id", ""), "offer7");
      }
    }
    if (c.text == "КНИГА ШКОЛ") {
      ASSERT_NE(screen->_book, nullptr);
      EXPECT_EQ(screen->_book->name(), "WaitingBook");
      // The book opens with this general text even though the record counts 2 players; a later
      // queue record replaces it with the player count.
      EXPECT_EQ(text_of(screen->_book->time_label), "Поиск продолжается");
    }
    close_screen();
  }
}

// A room's text depends on its kind and on why the last check stopped. With one member, a team
// room counts 1 of 3 and a rated solo room 1 of 8, while a friendly room explains how to invite
// others instead. The address field and the settings button are locked in all three cases.
TEST_F(OnlineLobbyDispatchTest, TheIdleLobbyExplainsRoomsAndFailedChecks) {
  struct Case {
    const char* what;
    Mode mode;
    Value party;
    std::string heading;
    std::string description;
  };
  const Value declined{{"teams", true}, {"invite_stop", "decline"}, {"members", members({Value::object()})}};
  const Value timed_out{
      {"teams", false}, {"invite_stop", "timeout"}, {"members", members({Value::object()})}};
  const Value lonely_friendly{{"teams", false}, {"friendly", true}, {"members", members({Value::object()})}};
  const std::vector<Case> cases = {
      {"declined",
       {.teams = true},
       declined,
       "Ваша тройка   ·   1 / 3",
       "В группе отменили вход. Комната сохранена."},
      {"timed out",
       {},
       timed_out,
       "Рейтинговая комната   ·   1 / 8",
       "Участник вашей группы не подтвердил вход. Комната сохранена."},
      {"friendly alone",
       {.friendly = true},
       lonely_friendly,
       "Дружеская игра   ·   без рейтинга",
       "Скопируйте код и отправьте его одному или двум друзьям.\nИграете втроём? Сначала дождитесь третьего "
       "игрока."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    linked(c.mode);
    lobby(Value{{"status", "idle"}, {"party", c.party}});
    EXPECT_EQ(text_of(screen->_heading), c.heading);
    EXPECT_EQ(text_of(screen->_description), c.description);
    EXPECT_FALSE(screen->_address->is_editable());
    EXPECT_TRUE(screen->_settings->is_disabled());
    close_screen();
  }
  // A rated room where a friendly one was asked for blocks the ticket.
  linked({});
  // Set by hand to stand for a player who asked for a friendly game; the party in the record below
  // has no friendly flag, which is the mismatch under test.
  screen->_expect_friendly = true;
  lobby(Value{{"status", "idle"}, {"party", timed_out}});
  EXPECT_EQ(text_of(screen->_heading), "Дружеская игра недоступна");
  EXPECT_EQ(action(), "НУЖНО ОБНОВИТЬ СЕРВЕР");
  EXPECT_TRUE(screen->_action->is_disabled());
}

// The draft default comes from the history in client.lobby. Entries are passed over when they are
// not records, belong to the other mode, are marked technical or name an unknown hero. An entry
// without "teams" counts as solo. If nothing is left, the first hero of HERO_ORDER is used.
TEST_F(OnlineLobbyDispatchTest, TheTicketNamesTheLastHeroOfTheMode) {
  struct Case {
    const char* what;
    bool teams;
    Value history;
    std::string hero;
  };
  const std::string first(GameDatabase::HERO_ORDER.front());
  const std::string second(GameDatabase::HERO_ORDER[1]);
  const std::string third(GameDatabase::HERO_ORDER[2]);
  const std::vector<Case> cases = {
      {"no history", false, make_array(), first},
      {"only technical", true, members({Value{{"teams", true}, {"technical", true}, {"hero", second}}}),
       first},
      {"technical then another hero", true,
       members({Value{{"teams", true}, {"technical", true}, {"hero", second}},
                Value{{"teams", false}, {"hero", second}}, Value{{"teams", true}, {"hero", third}}}),
       third},
      {"other mode skipped", false,
       members({Value("broken"), Value{{"teams", true}, {"hero", second}}, Value{{"hero", "nobody"}},
                Value{{"hero", third}}}),
       third},
  };
  open({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mode and the stored lobby are replaced directly, without a dispatch, so only the lookup
    // itself runs and one open screen serves all cases.
    screen->_teams = c.teams;
    screen->client.lobby = Value{{"history", c.history}};
    EXPECT_EQ(screen->_draft_default(), c.hero);
  }
}

// The solo table needs 8 players and the team table 6. Without a bot countdown a solo count is
// held between 0 and 8, so -2 reads as 0 and 9 as 8. With a countdown, 11 is shown as it is,
// without "of 8". Seconds are rounded up, so 2.2 reads as 3, and a countdown at 0 changes to a
// text without seconds. In team mode 7 exceeds the six seats and is shown as a plain total, and a
// given wait reason replaces the whole caption.
TEST_F(OnlineLobbyDispatchTest, SearchCaptionsCountThePlayers) {
  struct Case {
    bool teams;
    Value record;
    std::string caption;
  };
  const std::vector<Case> cases = {
      {false, Value{{"compatible", 3}}, "3 из 8 игроков   ·   Ждём пятерых"},
      {false, Value{{"compatible", 7}}, "7 из 8 игроков   ·   Ждём одного"},
      {false, Value{{"compatible", -2}}, "0 из 8 игроков   ·   Ждём восьмерых"},
      {false, Value{{"compatible", 9}}, "8 из 8 игроков   ·   Проверяем состав стола"},
      {false, Value{{"compatible", 3}, {"fill_left", 12}}, "3 из 8 игроков   ·   До добора ботами 12 с"},
      {false, Value{{"compatible", 3}, {"fill_left", 0}}, "3 из 8 игроков   ·   Собираем состав"},
      {false, Value{{"compatible", 11}, {"fill_left", 2.2}}, "11 игроков   ·   До добора ботами 3 с"},
      {true, Value{{"compatible", 4}, {"need_solos", 1}}, "4 из 6 игроков   ·   Нужен игрок без группы"},
      {true, Value{{"compatible", 4}, {"need_solos", 2}}, "4 из 6 игроков   ·   Нужны двое без группы"},
      {true, Value{{"compatible", 7}}, "Игроков в подборе   7   ·   Собираем две тройки"},
      {true, Value{{"compatible", 2}}, "2 из 6 игроков   ·   Ещё 4 до двух троек"},
      {true, Value{{"compatible", 9}, {"team_count", 2}, {"wait_reason", "Ждём третью тройку"}},
       "Ждём третью тройку"},
      {true, Value{{"compatible", 5}, {"team_count", 1}, {"fill_left", 4}},
       "5 из 6 игроков   ·   До добора ботами 4 с"},
  };
  open({});
  for (const Case& c : cases) {
    screen->_teams = c.teams;
    EXPECT_EQ(screen->_search_caption(c.record), c.caption) << c.record.dump();
  }
  EXPECT_EQ(screen->_composition(Value{{"human_count", 2}, {"bot_count", 6}}),
            "Игроков 2   ·   Ботов 6   ·   Без рейтинга");
}

// The range is the rating plus and minus the window, cut off at zero: 100 - 150 gives 0 and 100 +
// 150 gives 250. A window of -1 means no limit. The wait of 75 s is shown as 01:15. In the second
// record priority and the bot countdown replace the note about the widening range.
TEST_F(OnlineLobbyDispatchTest, TheSearchLineAndTheQueueTexts) {
  linked({});
  lobby(Value{{"status", "queue"}, {"wait", 75}, {"compatible", 3}, {"search_rating", 100}, {"window", 150}});
  EXPECT_TRUE(screen->_search->is_visible());
  EXPECT_EQ(text_of(screen->_search_title), "Ваш рейтинг 1 × 1   100     ·     Поиск   0–250");
  EXPECT_EQ(text_of(screen->_search_note), "Диапазон расширяется на 25 очков каждые 5 секунд.");
  EXPECT_EQ(text_of(screen->_heading), "В очереди   01:15");
  EXPECT_EQ(text_of(screen->_description), "3 из 8 игроков   ·   Ждём пятерых");
  EXPECT_EQ(screen->_cancel->text(), "Отменить поиск");
  EXPECT_TRUE(screen->_cancel->is_visible());
  EXPECT_FALSE(screen->_address->is_editable());
  lobby(Value{
      {"status", "queue"}, {"search_rating", 900}, {"window", -1}, {"priority", true}, {"fill_left", 3}});
  EXPECT_EQ(text_of(screen->_search_title), "Ваш рейтинг 1 × 1   900     ·     Рейтинг без ограничений");
  EXPECT_EQ(text_of(screen->_search_note), "Поиск с приоритетом. С ботами без рейтинга.");
  // The cancel button sends the cancel request.
  frame();
  ASSERT_EQ(driver.click(*screen->_cancel), "");
  EXPECT_TRUE(sent("cancel").has_value());
}

// At the fixed time the first start is 700 s away, more than the 600 s of the check-in, so the
// button has its caption but is disabled. At 500 s it is enabled. Once the record says the player
// is checked in, it is disabled again although the window is still open.
TEST_F(OnlineLobbyDispatchTest, TheCupCheckInOpensTenMinutesBeforeTheStart) {
  Clock::override_unix_time(2000000000.0);
  linked({.cup = true});
  lobby(Value{{"status", "queue"}, {"cup", true}, {"start", 2000000700}, {"count", 5}, {"capacity", 8}});
  EXPECT_EQ(text_of(screen->_heading), "РЕГИСТРАЦИЯ    ·    5 / 8");
  EXPECT_EQ(action(), "ПОДТВЕРДИТЬ УЧАСТИЕ");
  EXPECT_TRUE(screen->_action->is_disabled());
  EXPECT_EQ(screen->_cancel->text(), "Снять регистрацию");
  lobby(Value{{"status", "queue"}, {"cup", true}, {"start", 2000000500}});
  EXPECT_FALSE(screen->_action->is_disabled());
  lobby(Value{{"status", "queue"}, {"cup", true}, {"start", 2000000500}, {"checked", true}});
  EXPECT_EQ(action(), "УЧАСТИЕ ПОДТВЕРЖДЕНО");
  EXPECT_TRUE(screen->_action->is_disabled());
}

// The screen was opened for solo play, but the server's record decides: the mode switches to teams
// and the title is rebuilt to match.
TEST_F(OnlineLobbyDispatchTest, AQueueRecordOfAnotherModeRebuildsTheLobby) {
  linked({});
  lobby(Value{{"status", "queue"}, {"teams", true}});
  EXPECT_TRUE(screen->_teams);
  EXPECT_EQ(text_of(driver.find_as<engine::Label>("LobbyTitle")), "Команды 3×3");
}

// Follows one book through a whole round of checks. The ready check is laid over it without
// closing it, a return to the queue removes the check and gives the book back, and only the idle
// status closes both.
TEST_F(OnlineLobbyDispatchTest, TheReadyCheckLiesOverTheBookUntilTheNextStatus) {
  linked({});
  lobby(Value{{"status", "queue"}, {"compatible", 5}});
  // In the queue the primary action opens the book, so this call sends no request.
  screen->_primary();
  ASSERT_NE(screen->_book, nullptr);
  EXPECT_EQ(screen->_book->z_index(), OnlineScreen::LAYER_BOOK);
  lobby(Value{{"status", "queue"}, {"compatible", 6}});
  EXPECT_EQ(text_of(screen->_book->time_label), "6 из 8 игроков   ·   Ждём двоих");

  lobby(Value{{"status", "confirm"}, {"id", "c1"}, {"left", 11.4}, {"ready", 2}, {"count", 8}});
  ASSERT_NE(screen->_invitation_panel, nullptr);
  EXPECT_EQ(screen->_invitation_panel->name(), "TableReady");
  EXPECT_EQ(screen->_invitation_panel->z_index(), OnlineScreen::LAYER_READY_CHECK);
  // While the check lies on top, the book must not handle input, or a key meant for the check
  // could act on the book beneath. The return to the queue below turns its input on again.
  EXPECT_FALSE(screen->_book->is_processing_unhandled_input());
  // The remaining time is rounded up, so 11.4 s reads as 12 in both the panel and the heading.
  EXPECT_EQ(text_of(screen->_invitation_header), "Стол собран   ·   12 с     ·     Готовы 2 из 8");
  EXPECT_EQ(text_of(driver.find_as<engine::Label>("InvitationNote")),
            "План сохранён. Если откажетесь, вы покинете подбор.");
  EXPECT_EQ(text_of(screen->_heading), "СТОЛ СОБРАН    ·    12 С");
  frame();
  ASSERT_EQ(driver.click(*screen->_invitation_yes), "");
  const auto confirm = sent("confirm");
  ASSERT_TRUE(confirm.has_value());
  EXPECT_EQ(get_string(*confirm, "id", ""), "c1");
  EXPECT_TRUE(screen->_invitation_yes->is_disabled());

  // The same check after the player's confirmation, now with the table filled by bots. The
  // description counts readiness among the 3 people, not the 8 seats, so 3 ready reads as 3 of 3.
  lobby(Value{{"status", "confirm"},
              {"id", "c1"},
              {"left", 8},
              {"ready", 3},
              {"count", 8},
              {"confirmed", true},
              {"filled", true},
              {"human_count", 3},
              {"bot_count", 5}});
  EXPECT_EQ(screen->_invitation_yes->text(), "ВЫ ГОТОВЫ");
  EXPECT_EQ(text_of(driver.find_as<engine::Label>("InvitationNote")),
            "Игроков 3   ·   Ботов 5   ·   Без рейтинга");
  EXPECT_EQ(text_of(screen->_heading), "МАТЧ С БОТАМИ   ·   8 С");
  EXPECT_EQ(text_of(screen->_description), "Игроков 3   ·   Ботов 5   ·   Без рейтинга\nГотовы 3 из 3");
  EXPECT_EQ(action(), "ЖДЁМ ИГРОКОВ");

  lobby(Value{{"status", "queue"}, {"compatible", 6}});
  EXPECT_EQ(screen->_invitation_panel, nullptr);
  ASSERT_NE(screen->_book, nullptr);
  EXPECT_TRUE(screen->_book->is_processing_unhandled_input());
  // "Отказаться" over the book leaves the matchmaking.
  lobby(Value{{"status", "confirm"}, {"id", "c2"}, {"left", 10}, {"ready", 0}, {"count", 8}});
  frame();
  ASSERT_EQ(driver.click(*button("DeclineMatch")), "");
  EXPECT_TRUE(sent("cancel").has_value());
  lobby(Value{{"status", "idle"}});
  EXPECT_EQ(screen->_book, nullptr);
  EXPECT_EQ(screen->_invitation_panel, nullptr);
}

// A press on the search button stores a deadline 45000 ms ahead. A check that arrives before it is
// confirmed without another press, so 44000 ms later it is automatic and 46000 ms later the player
// must press. One search pays for one automatic confirmation: using it sets the deadline back to
// 0.
TEST_F(OnlineLobbyDispatchTest, AQuickSearchConfirmsWithinFortyFiveSecondsOnce) {
  struct Case {
    int64_t after_ms;
    bool automatic;
  };
  for (const Case& c : {Case{44000, true}, Case{46000, false}}) {
    SCOPED_TRACE(c.after_ms);
    linked({});
    lobby(Value{{"status", "idle"}});
    screen->_primary();
    ASSERT_TRUE(sent("join").has_value());
    EXPECT_EQ(screen->_intent_deadline, now_ms + 45000);
    lobby(Value{{"status", "queue"}, {"compatible", 8}});
    now_ms += c.after_ms;
    // The baseline is taken before the record is dispatched, because the automatic confirmation is
    // triggered by the dispatch itself.
    const int confirms = scripted.count("confirm");
    lobby(Value{{"status", "confirm"}, {"id", "first"}, {"left", 10}, {"ready", 0}, {"count", 8}});
    // Called for its four frames, which carry a possible confirmation to the server; the returned
    // request is not needed.
    sent("confirm");
    EXPECT_EQ(scripted.count("confirm"), confirms + (c.automatic ? 1 : 0));
    if (c.automatic) {
      EXPECT_EQ(screen->_intent_deadline, 0) << "used up";
      EXPECT_EQ(screen->_auto_invite, "first");
    }
    EXPECT_EQ(action(), c.automatic ? "ВХОДИМ В МАТЧ…" : "ПОДТВЕРДИТЬ ГОТОВНОСТЬ");
    close_screen();
  }
  // Someone declined the first check: the second one within the same 45 s
  // waits for the player.
  linked({});
  lobby(Value{{"status", "idle"}});
  screen->_primary();
  ASSERT_TRUE(sent("join").has_value());
  const int confirms = scripted.count("confirm");
  lobby(Value{{"status", "confirm"}, {"id", "first"}, {"left", 10}, {"ready", 0}, {"count", 8}});
  sent("confirm");
  ASSERT_EQ(scripted.count("confirm"), confirms + 1);
  lobby(Value{{"status", "confirm"}, {"id", "first"}, {"left", 9}, {"ready", 1}, {"count", 8}});
  lobby(Value{{"status", "queue"}, {"compatible", 7}});
  now_ms += 5000;
  // Counted after the first check is over, so only a confirmation of the second one could raise
  // it. Just 5 s have passed, so the 45 s alone would still allow it; the used-up deadline is what
  // prevents it.
  const int before = scripted.count("confirm");
  lobby(Value{{"status", "confirm"}, {"id", "second"}, {"left", 10}, {"ready", 0}, {"count", 8}});
  frame();
  EXPECT_EQ(scripted.count("confirm"), before);
  EXPECT_EQ(action(), "ПОДТВЕРДИТЬ ГОТОВНОСТЬ");
  EXPECT_FALSE(screen->_action->is_disabled());
}

// The first _primary() call starts the search and the second, made in the queue, opens the book. A
// player who is reading may no longer be watching for a match, so opening it clears the deadline,
// and the check that follows shows its panel and waits for an answer.
TEST_F(OnlineLobbyDispatchTest, OpeningTheBookTurnsTheAutomaticConfirmationOff) {
  linked({});
  lobby(Value{{"status", "idle"}});
  screen->_primary();
  ASSERT_TRUE(sent("join").has_value());
  lobby(Value{{"status", "queue"}, {"compatible", 4}});
  ASSERT_EQ(action(), "КНИГА ШКОЛ");
  screen->_primary();
  EXPECT_EQ(screen->_intent_deadline, 0);
  EXPECT_NE(screen->_book, nullptr);
  lobby(Value{{"status", "confirm"}, {"id", "c"}, {"left", 10}, {"ready", 0}, {"count", 8}});
  frame();
  EXPECT_EQ(scripted.count("confirm"), 0);
  EXPECT_NE(screen->_invitation_panel, nullptr);
}

TEST_F(OnlineLobbyDispatchTest, NoAutomaticConfirmationWhileSeatsAreAway) {
  linked({});
  // The deadline is set directly, one second ahead, so an automatic confirmation would be due if
  // no seat were away. With one seat returning, the check sends nothing on its own, and the
  // deadline is cleared rather than kept for a later check.
  screen->_intent_deadline = now_ms + 1000;
  lobby(
      Value{{"status", "confirm"}, {"id", "x"}, {"left", 10}, {"returning", 1}, {"ready", 0}, {"count", 8}});
  EXPECT_EQ(text_of(screen->_heading), "ЖДЁМ ВОЗВРАТА    ·    10 С");
  EXPECT_EQ(screen->_intent_deadline, 0);
  EXPECT_TRUE(screen->_auto_invite.empty());
}

}  // namespace
}  // namespace velkor
