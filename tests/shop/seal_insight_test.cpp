// The eclipse seal after a rematch: the healer of the last meeting speaks in
// the seal page's meeting line, and in the team mode its note replaces the
// fact line; through the page alone and from the shop's healing mark.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/user_args.h"
#include "engine/button.h"
#include "engine/label.h"
#include "fakes/fake_sheet_sources.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/rematch_marks.h"
#include "shop/seal_market.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

constexpr int64_t RIVAL = 1;

Value side(const Participant& seat, double healing) {
  return Value{{"participant_id", seat.id}, {"hero_id", seat.hero_id}, {"name", seat.name}, {"hero_healing", healing}};
}

// A run at the seal round whose player met seat 1 in the round before, with
// the sheets' sources faked.
class SealInsightTest : public ShopFixture {
 protected:
  SealInsightTest() {
    UserArgs::set(std::vector<std::string>{});
    sources->meeting = "Соперник в раунде 9    ·    щиты 40";
    sheets.emplace(sources);
    game.round = GameSession::SEAL_ROUND;
    game.current_opponent_id = RIVAL;
    player().gold = 40;
  }

  TournamentSeat& seat(int64_t pid) { return game.participants[static_cast<std::size_t>(pid)]; }

  // The solo meeting of the round before, in which the rival healed `healing`.
  void rematch(double healing) {
    DuelRecord record;
    record.round = static_cast<int>(game.round) - 1;
    record.opponent = RIVAL;
    record.sides = Value::array({side(player(), 5), side(seat(RIVAL), healing)});
    game.history = {record};
  }
  // Six seats in two teams, the enemy seat 4 healing `healing` at the last meeting.
  void team_rematch(double healing) {
    game.participants.resize(6);
    for (TournamentSeat& each : game.participants) each.extra["team"] = each.id / 3;
    Value report{{"round", game.round - 1}, {"sides", make_array()}};
    for (const TournamentSeat& each : game.participants) {
      Value made = side(each, each.id == 4 ? healing : 0.0);
      made["team"] = each.id / 3;
      report["sides"].push_back(made);
    }
    game.team_history = Value::array({report});
  }
  SealMarket& page(const std::string& choice) {
    if (market != nullptr) market->queue_free();
    market = app.root().add_child(std::make_unique<SealMarket>());
    market->mount(game, choice);
    market->sync(false, false);
    driver.step();
    return *market;
  }

  std::shared_ptr<FakeSheetSources> sources = std::make_shared<FakeSheetSources>();
  SealMarket* market = nullptr;
  std::optional<SheetSources::Scope> sheets;
};

TEST_F(SealInsightTest, TheEclipseSpeaksForTheLastMeetingsHealer) {
  struct Case {
    const char* what;
    bool team;
    double healing;
    const char* seal;
    bool insight;  // the meeting line is the healer's caption
    bool note;     // the fact line is the insight's note
  };
  const Case cases[] = {
      {"solo, eclipse", false, 180, "eclipse", true, false},
      {"solo, another seal", false, 180, "fracture", false, false},
      {"solo, nothing healed", false, 0, "eclipse", false, false},
      {"team, eclipse", true, 90, "eclipse", true, true},
      {"team, another seal", true, 90, "breath", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    game.round = GameSession::SEAL_ROUND;
    game.current_opponent_id = RIVAL;
    if (c.team) {
      team_rematch(c.healing);
    } else {
      rematch(c.healing);
    }
    const RematchHealing healer = RematchMarks::encounter(game);
    ASSERT_EQ(healer.empty(), c.healing <= 0);
    page(c.seal);
    ASSERT_EQ(market->selected, c.seal);
    EXPECT_EQ(market->_meeting->text(), c.insight ? healer.caption : sources->meeting);
    EXPECT_TRUE(market->_meeting->is_visible());
    EXPECT_EQ(market->_fact->text(), c.note ? healer.note : "Прошлое " + std::string(c.seal));
    if (c.insight) {
      EXPECT_NE(healer.caption.find(PlayerProfile::display_name(seat(c.team ? 4 : RIVAL))), std::string::npos);
    }
  }
}

TEST_F(SealInsightTest, LeavingTheEclipseGivesTheLinesBack) {
  rematch(180);
  page("eclipse");
  ASSERT_EQ(market->_meeting->text(), RematchMarks::encounter(game).caption);
  market->choose(0);  // "Раскол", the first seal of the tab
  driver.step();
  EXPECT_EQ(market->selected, "fracture");
  EXPECT_EQ(market->_meeting->text(), sources->meeting);
  sources->meeting.clear();
  market->choose(1);
  driver.step();
  EXPECT_EQ(market->_meeting->text(), RematchMarks::encounter(game).caption);
  market->choose(2);
  driver.step();
  EXPECT_FALSE(market->_meeting->is_visible()) << "no meeting line at all: the fact line takes its place";
}

TEST_F(SealInsightTest, TheShopsHealingMarkOpensTheEclipseWithItsHealer) {
  rematch(180);
  open();
  screen->_simple->refresh();
  driver.step();
  auto* mark = driver.find_as<engine::Button>("RematchHealing", true);
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(driver.click(*mark), "");
  driver.step();
  auto* opened = driver.find_as<SealMarket>("SealMarket", true);
  ASSERT_NE(opened, nullptr) << "the seal page opens on the healer's seal";
  EXPECT_EQ(opened->selected, "eclipse");
  EXPECT_EQ(opened->_meeting->text(), RematchMarks::encounter(game).caption);
  EXPECT_EQ(opened->_fact->text(), "Прошлое eclipse");
}

}  // namespace
}  // namespace velkor
