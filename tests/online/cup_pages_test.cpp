// The cup pages of the online screen, driven by the server's messages: the
// 64-player cup between its games and at its end, the team cup's bracket and
// its heroes page, and the match chronicle with its duels in the guide.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "guide/guide.h"
#include "kit/ui_kit.h"
#include "online/archive_view.h"
#include "online/chronicle_samples.h"
#include "online/clan_view.h"
#include "online/grand_cup_text.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "online/side_pages.h"
#include "online/side_pages_fakes.h"
#include "run/game_session.h"
#include "team/team_bracket.h"

namespace velkor {
namespace {

using test::ChronicleSamples;

// One table row in the shape the server sends. The entries of places are per-game marks: 1 is
// shown as a finishing place, 0 as a bye and -1 as a no-show. A row with played at 0 has no rank
// yet, whatever rank says.
Value standing(int rank, int total, const Value& places, int played = 1, bool eligible = true) {
  return Value{{"rank", rank},     {"total", total},       {"places", places},
               {"played", played}, {"eligible", eligible}, {"nick", "Игрок " + std::to_string(rank)}};
}

// A page message with four rows that cover the cases: two that go on, one not eligible, one that
// has not played. A change of left or ready updates the shown page in place, while the switch to a
// running second game makes the screen build a new one.
Value grand(double left, bool playing = false, bool ready = false, int game = 1) {
  Value rows = Value::array({standing(1, 9, Value::array({1})), standing(2, 7, Value::array({0})),
                             standing(3, 4, Value::array({-1}), 1, false), standing(4, 0, make_array(), 0)});
  // The row at index 1 has rank 2, the same rank the message gives for the player, so this is the
  // row expected as OwnStanding.
  rows[1]["nick"] = "Астра";
  return Value{{"type", "grand"}, {"id", "cup-7"},      {"stage", "Квалификация"},
               {"pool", 3},       {"advance", 2},       {"game", game},
               {"games", 2},      {"playing", playing}, {"left", left},
               {"ready", ready},  {"rank", 2},          {"rows", rows}};
}

// Four squads of three and two first-stage matches: one decided with rounds 2 and 1, one still
// open with winner -1. A seconds value of -1 means that no countdown is running.
Value team_bracket(bool finished, int64_t seconds) {
  Value squads = make_array();
  for (int t = 0; t < 4; ++t) {
    squads.push_back(
        Value{{"name", "Клан " + std::to_string(t + 1)}, {"members", Value::array({"А", "Б", "В"})}});
  }
  Value matches = Value::array(
      {Value{{"a", 0}, {"b", 1}, {"stage", 1}, {"winner", 0}, {"rounds", Value::array({2, 1})}},
       Value{{"a", 2}, {"b", 3}, {"stage", 1}, {"winner", -1}, {"rounds", Value::array({0, 0})}}});
  Value msg{{"type", "team_bracket"}, {"id", "series-1"}, {"stage", 1},
            {"squads", squads},       {"mine", 1},        {"matches", matches},
            {"finished", finished},   {"pending", 0},     {"seconds", seconds}};
  // The record comes with the final message alone. The screen keeps that whole message as
  // _team_profile, so a test can compare the two directly.
  if (finished) msg["record"] = Value{{"teams", true}, {"place", 2}, {"hero_id", "ignis"}};
  return msg;
}

// Messages to the screen and messages from it take different paths here. receive hands a message
// straight to the screen's handler, while got reads what the scripted server has received over the
// link. What the screen sends therefore has to be waited for, and what it shows can be checked
// right after receive.
class CupPagesTest : public test::OnlineScreenFixture {
 protected:
  // The order matters: the screen is queued for freeing and the step lets it go while the page
  // makers are still installed, and the base fixture is taken down last. The null check covers a
  // test that stopped before opening a screen.
  void TearDown() override {
    if (screen != nullptr) screen->queue_free();
    driver.step();
    side_pages.reset();
    OnlineScreenFixture::TearDown();
  }
  void linked(const Mode& mode = {}) {
    open(mode);
    connected();
  }
  // Skips the socket, so the message is handled before the call returns. The two frames give
  // queued frees and freshly built pages time to settle before the test looks at the tree.
  void receive(const Value& msg) {
    screen->_receive(msg);
    frame();
    frame();
  }
  std::string text(std::string_view name) const { return text_of(driver.find_as<engine::Label>(name, true)); }
  // What the scripted server got of `type`, in order.
  std::vector<Value> got(std::string_view type) const {
    std::vector<Value> list;
    for (const Value& message : scripted.received) {
      if (get_string(message, "type", "") == type) list.push_back(message);
    }
    return list;
  }
  // Waits for at least count messages, not exactly that many. A test that must rule out extra
  // messages has to compare the size of got itself.
  bool got_count(std::string_view type, std::size_t count) {
    return until([&] { return got(type).size() >= count; });
  }
  // Filled by the heroes test alone. It lives in the fixture and not in the test body because the
  // makers have to outlast the screen, which TearDown frees.
  std::optional<SidePages::Scope> side_pages;
};

TEST_F(CupPagesTest, TheGrandPageFollowsItsMessagesAndRebuildsOnlyOnANewStamp) {
  linked({.cup = true});
  receive(grand(360.0));
  EXPECT_EQ(screen->_phase, "grand");
  engine::Node* page = driver.find("GrandPanel", true);
  // The pointer is kept to tell an in-place update from a rebuild: the same address after a
  // message means the page was reused.
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text("GrandHeader"), "Квалификация    ·    Стол 3");
  EXPECT_EQ(text("GrandPlace"), "Ваше место    2");
  EXPECT_EQ(text("GrandProgress"),
            "Игр завершено  1 / 2      ·      Проходят до 2 игроков. Без соперника очков нет.");
  EXPECT_EQ(text("GrandStatus"), "До следующего старта   05:00");

  struct Case {
    double left;
    bool playing;
    bool ready;
    std::string status;
    bool button_shown;
    std::string button;
  };
  // The last 60 seconds are a separate window for returning players, and the countdown before it
  // leaves them out: 360 - 60 = 300 gives 05:00. Fractions round up, so 121.2 - 60 = 61.2 shows as
  // 01:02. At 45 the window is already open and the remaining seconds are shown as they are.
  const std::vector<Case> cases = {
      {360.0, false, false, "До следующего старта   05:00", true, "ПОДТВЕРДИТЬ СЛЕДУЮЩУЮ ИГРУ"},
      {121.2, false, true, "До следующего старта   01:02", true, "ВЫ ГОТОВЫ"},
      {45.0, false, false, "На возврат игроков осталось   45 с", true, "ПОДТВЕРДИТЬ СЛЕДУЮЩУЮ ИГРУ"},
      {0.0, false, true, "На возврат игроков осталось   0 с", true, "ВЫ ГОТОВЫ"},
  };
  for (const Case& c : cases) {
    receive(grand(c.left, c.playing, c.ready));
    EXPECT_EQ(driver.find("GrandPanel", true), page) << c.left;  // the same stamp: no rebuild
    EXPECT_EQ(text("GrandStatus"), c.status);
    ASSERT_NE(screen->_series_action, nullptr);
    EXPECT_EQ(screen->_series_action->is_visible(), c.button_shown);
    EXPECT_EQ(screen->_series_action->text(), c.button);
    // Once the player is ready the button stays in sight with its new text but takes no more
    // presses.
    EXPECT_EQ(screen->_series_action->is_disabled(), c.ready);
  }

  // A game starts: a new stamp, the waiting line, no button.
  receive(grand(500.0, true, true, 2));
  EXPECT_NE(driver.find("GrandPanel", true), page);
  EXPECT_EQ(text("GrandStatus"), "Ожидаем результатов остальных столов");
  EXPECT_FALSE(screen->_series_action->is_visible());

  // A banner forces the next page to be built whole.
  page = driver.find("GrandPanel", true);
  // The next message differs from the last one in left alone, which would normally refresh the
  // page in place. The rebuild checked below is therefore caused by the banner, and building the
  // page also clears the notice.
  screen->_banner("Связь восстановлена");
  receive(grand(400.0, true, true, 2));
  EXPECT_NE(driver.find("GrandPanel", true), page);
  EXPECT_EQ(screen->_notice, nullptr);
}

TEST_F(CupPagesTest, TheGrandRowsShowRanksMarksAndWhoGoesOn) {
  linked({.cup = true});
  receive(grand(200.0));
  struct Row {
    std::string rank;
    bool green;
    std::string places;
    std::string total;
  };
  // With advance at 2, ranks 1 and 2 are green. The third row is past that limit and not eligible.
  // The fourth has not played, so it shows a dash for its rank and an empty places text, yet still
  // a total of 0.
  const std::vector<Row> expected = {{"1", true, "Места   1", "9 очк."},
                                     {"2", true, "Места   Проход", "7 очк."},
                                     {"3", false, "Места   Неявка", "4 очк."},
                                     {"—", false, "", "0 очк."}};
  // The player's own row has a name of its own, so both names are matched to get the whole table
  // in order.
  std::vector<engine::Node*> rows = driver.find_all(
      [](engine::Node& node) { return node.name() == "Standing" || node.name() == "OwnStanding"; }, true);
  // Has to stop the test on a mismatch, since the loop below uses the same index for rows and
  // expected.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* rank = static_cast<engine::Label*>(rows[i]->find_child("Rank", true));
    EXPECT_EQ(rank->text(), expected[i].rank) << i;
    // Compares both ways, so a green rank on a row that does not go on fails as well as a missing
    // one.
    EXPECT_EQ(rank->font_color() == UiKit::GREEN, expected[i].green) << i;
    EXPECT_EQ(static_cast<engine::Label*>(rows[i]->find_child("Places", true))->text(), expected[i].places)
        << i;
    EXPECT_EQ(static_cast<engine::Label*>(rows[i]->find_child("Total", true))->text(), expected[i].total)
        << i;
  }
  EXPECT_EQ(rows[1]->name(), "OwnStanding");
  EXPECT_NE(driver.find("AdvanceRule", true), nullptr);

  // Without a played own row the player has no place yet; the final's rule line.
  Value unplaced = grand(200.0);
  // Rank 4 is the row with played at 0, so the player counts as unplaced although the message
  // carries a rank. The progress line still reads 1 / 2, so that count does not come from the
  // player's own row.
  unplaced["rank"] = 4;
  unplaced["advance"] = 1;
  unplaced["stage"] = "Финал";
  receive(unplaced);
  EXPECT_EQ(text("GrandPlace"), "Пока без места");
  EXPECT_EQ(text("GrandProgress"), "Игр завершено  1 / 2      ·      Титул только за сыгранный финал");
}

TEST_F(CupPagesTest, ConfirmingTheNextGameSendsTheCheck) {
  linked({.cup = true});
  receive(grand(200.0));
  // A pong at the server proves that the link already carries the screen's messages, so a missing
  // check after the click cannot be blamed on a slow connection.
  ASSERT_TRUE(got_count("pong", 1));
  ASSERT_EQ(driver.click(*button("GrandConfirm")), "");
  ASSERT_TRUE(got_count("check", 1));
  // Compares the whole message: an extra field would fail the test too. The id is the one from the
  // last page message.
  EXPECT_EQ(got("check")[0], (Value{{"type", "check"}, {"id", "cup-7"}}));
}

TEST_F(CupPagesTest, TheCupsEndShowsItsArchiveAndLeavesFromIt) {
  linked({.cup = true});
  int left = 0;
  screen->back_requested.connect(*screen, [&] { ++left; });
  const Value table = Value::array({standing(1, 12, Value::array({1, 1}))});
  // The end message holds both parts the screen needs: the tables for the archive page and, in
  // history, the id of the result to acknowledge. The acknowledgement below must carry res-9 from
  // there.
  receive(Value{{"type", "grand_end"},
                {"won", false},
                {"archive", Value::array({Value::array({table})})},
                {"history", Value::array({Value{{"id", "res-9"}}})}});
  EXPECT_EQ(screen->_phase, "finished");
  // The search is not recursive, so the archive has to be a direct child of the screen.
  auto* archive = dynamic_cast<ArchiveView*>(screen->find_child(ArchiveView::CUP_NAME, false));
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->mode(), "cup");
  ASSERT_TRUE(got_count("result_seen", 1));
  EXPECT_EQ(get_string(got("result_seen")[0], "id", ""), "res-9");
  ASSERT_EQ(driver.click(*button("Back")), "");
  frame();
  EXPECT_EQ(left, 1);
}

TEST_F(CupPagesTest, TheTeamBracketWaitsWithTheBookAndKeepsTheFinishedCup) {
  linked({.teams = true});
  // Besides choosing the phase, the bracket message settles the mode flags: teams on, single cup
  // off.
  receive(team_bracket(false, 40));
  EXPECT_EQ(screen->_phase, "team_wait");
  EXPECT_TRUE(screen->_teams);
  EXPECT_FALSE(screen->_cup);
  auto* bracket = dynamic_cast<TeamBracket*>(screen->_screen);
  ASSERT_NE(bracket, nullptr);
  ASSERT_TRUE(got_count("pong", 1));

  // The book is opened over the waiting bracket to show that later bracket messages leave it open
  // and just renew its time line.
  screen->_open_book();
  frame();
  ASSERT_NE(screen->_book, nullptr);
  struct Case {
    int64_t seconds;
    std::string line;
  };
  for (const Case& c :
       std::vector<Case>{{40, "До следующего этапа   ·   40 с"}, {-1, "Ждём следующий этап"}}) {
    receive(team_bracket(false, c.seconds));
    ASSERT_NE(screen->_book, nullptr);
    EXPECT_EQ(screen->_book->time_label->text(), c.line);
    EXPECT_EQ(screen->_screen, bracket);  // refreshed in place
  }
  // Nothing is kept while the cup is still running. The profile is filled by the finished message.
  EXPECT_TRUE(screen->_team_profile.empty());

  const Value last = team_bracket(true, -1);
  receive(last);
  EXPECT_EQ(screen->_phase, "finished");
  EXPECT_EQ(screen->_team_profile, last);
  // The final message closes the book but keeps the same bracket object, which now reports itself
  // finished.
  EXPECT_EQ(screen->_book, nullptr);
  EXPECT_EQ(screen->_screen, bracket);
  EXPECT_TRUE(bracket->finished());
  ASSERT_TRUE(got_count("result_seen", 1));
  EXPECT_EQ(get_string(got("result_seen")[0], "id", ""), "series-1");
}

TEST_F(CupPagesTest, TheCupHeroesOpenOnlyOnceTheTeamCupIsOver) {
  // Just the maker of the clan view is supplied. The other entries stay empty because this test
  // opens none of those pages.
  side_pages.emplace(SidePages::Makers{{}, [] { return std::make_unique<ClanView>(); }, {}, {}});
  linked({.teams = true});
  receive(team_bracket(false, 30));
  // While the cup runs the request is dropped whole: no hall is opened and no season data is asked
  // for.
  screen->_cup_hero("ignis");
  EXPECT_EQ(screen->_hall, nullptr);
  EXPECT_TRUE(got("season").empty());

  receive(team_bracket(true, -1));
  auto* bracket = dynamic_cast<TeamBracket*>(screen->_screen);
  ASSERT_NE(bracket, nullptr);
  // Goes through the bracket's own signal, so the connection from bracket to screen is tested
  // along with the opening.
  bracket->hero_requested.emit("ignis");
  frame();
  auto* hall = dynamic_cast<ClanView*>(screen->_hall);
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->read_only());
  EXPECT_EQ(hall->section(), "heroes");
  ASSERT_TRUE(got_count("season", 1));
  // A second request while the hall is open changes nothing.
  screen->_cup_hero("slyva");
  EXPECT_EQ(screen->_hall, hall);
  hall->dismissed.emit();
  frame();
  EXPECT_EQ(screen->_hall, nullptr);
}

TEST_F(CupPagesTest, AChronicleOpensOnceAndItsDuelsOpenInTheGuide) {
  linked();
  // Duels exist for rounds 2 and 3, and the log adds a purchase in round 5. The archive's list
  // merges both sources into 2, 3, 5, so it can offer a round that has no duel to show.
  const Value duels = Value::array({ChronicleSamples::duel(2, true), ChronicleSamples::duel(3, false)});
  const Value log = Value::array({ChronicleSamples::entry(5, "buy", 0, "fire_ember")});
  receive(Value{{"type", "chronicle"}, {"game", ChronicleSamples::item(duels, log)}});
  auto* archive = dynamic_cast<ArchiveView*>(screen->find_child(ArchiveView::CHRONICLE_NAME, false));
  ASSERT_NE(archive, nullptr);
  ASSERT_NE(screen->_chronicle_game, nullptr);
  const GameSession& game = *screen->_chronicle_game;
  EXPECT_TRUE(game.online);
  EXPECT_EQ(game.round, 0);  // never eliminated
  EXPECT_EQ(game.player_id, 3);
  ASSERT_EQ(game.participants.size(), 1u);
  EXPECT_EQ(game.participants[0].hero_id, "ignis");
  EXPECT_EQ(game.active_schools, (std::vector<std::string>{"fire", "frost"}));
  EXPECT_EQ(game.history.size(), 2u);

  // A second reply while one is open is ignored.
  receive(Value{{"type", "chronicle"}, {"game", ChronicleSamples::item(make_array(), make_array())}});
  EXPECT_EQ(screen->find_child(ArchiveView::CHRONICLE_NAME, false), archive);
  EXPECT_EQ(archive->rounds(), (std::vector<int>{2, 3, 5}));

  // Round 5 has no duel: the history page opens with nothing chosen.
  archive->requested_duel.emit(5);
  frame();
  ASSERT_NE(screen->_chronicle_guide, nullptr);
  // The guide works on the session owned by the screen, so that session has to live as long as the
  // guide does.
  EXPECT_EQ(screen->_chronicle_guide->session, screen->_chronicle_game.get());
  EXPECT_EQ(screen->_chronicle_guide->_index, 1);  // the page's own default, untouched
  // The guide closes by itself here. The screen's pointer must become null with it, or the next
  // request would meet a guide that is gone.
  screen->_chronicle_guide->queue_free();
  frame();
  EXPECT_EQ(screen->_chronicle_guide, nullptr);

  // Round 2's duel is the first history entry.
  archive->requested_duel.emit(2);
  frame();
  ASSERT_NE(screen->_chronicle_guide, nullptr);
  // The untouched default is 1, so 0 shows that the round was really looked up in the history.
  EXPECT_EQ(screen->_chronicle_guide->_index, 0);

  // Leaving the chronicle takes its guide along; a new one may open after.
  archive->dismissed.emit();
  frame();
  EXPECT_EQ(screen->find_child(ArchiveView::CHRONICLE_NAME, false), nullptr);
  EXPECT_EQ(screen->_chronicle_guide, nullptr);
  Value eliminated = ChronicleSamples::item(duels, log);
  // The same record with an elimination round: that number becomes the session's round, where the
  // first chronicle gave 0.
  eliminated["player"]["elimination_round"] = 9;
  receive(Value{{"type", "chronicle"}, {"game", eliminated}});
  EXPECT_NE(screen->find_child(ArchiveView::CHRONICLE_NAME, false), nullptr);
  EXPECT_EQ(screen->_chronicle_game->round, 9);
}

TEST_F(CupPagesTest, TheSeasonHistoryAsksForTheChronicleAndTheReplyOpensIt) {
  test::FakeSidePages pages;
  linked();
  screen->_address->set_text(screen->client.url);
  screen->client.lobby = Value{{"status", "idle"}, {"party", make_dict()}, {"nick", "Астра"}};
  screen->_open_stats("history");
  auto* season = dynamic_cast<test::FakeSeasonView*>(screen->_season);
  ASSERT_NE(season, nullptr);
  // The archive key is turned into a flag on the wire: the solo chronicle is requested with cup
  // set to false.
  season->archive_request.emit("chronicle_solo");
  ASSERT_TRUE(got_count("chronicle", 1));
  EXPECT_EQ(got("chronicle")[0], (Value{{"type", "chronicle"}, {"cup", false}}));
  receive(
      Value{{"type", "chronicle"},
            {"game", ChronicleSamples::item(Value::array({ChronicleSamples::duel(1, true)}), make_array())}});
  auto* archive = screen->find_child(ArchiveView::CHRONICLE_NAME, false);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->index_in_parent(), screen->child_count() - 1);  // over the season view
}

}  // namespace
}  // namespace velkor
