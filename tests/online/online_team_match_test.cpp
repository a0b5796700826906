// 3 × 3 matches through the online screen's driver: the team views are a
// fake that records what it was asked; the practice table is a scripted fake
// or the team mode's own.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "online/match_snapshots.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "online/team_match_views.h"
#include "online/training_link.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "shop/shop_screen.h"
#include "team/team_training.h"

namespace velkor {
namespace {

// A view that answers to the class name the driver looks for.
class FakeView : public engine::Control {
 public:
  explicit FakeView(std::string kind) : engine::Control(kind), _kind(std::move(kind)) {}
  std::string_view class_name() const override { return _kind; }

 private:
  std::string _kind;
};

class FakeViews : public TeamMatchViews {
 public:
  std::unique_ptr<engine::Control> draft(GameSession& /*game*/, const Hooks& given) override {
    hooks = given;
    ++drafts;
    return std::make_unique<FakeView>("TeamDraftView");
  }
  void sync(engine::Control& /*draft*/, const Value& snapshot) override { synced.push_back(snapshot); }
  void sync_clock(engine::Control& view, const Value& clock, bool inflight) override {
    clocks.push_back(std::string(view.class_name()) + (inflight ? " inflight " : " ") +
                     std::to_string(get_real(clock, "left", -1)));
  }
  std::unique_ptr<engine::Control> battle(GameSession& /*game*/, const Value& /*snapshot*/) override {
    ++battles;
    return std::make_unique<FakeView>("TeamBattle");
  }
  std::optional<double> card_centre(engine::Control& /*battle*/, int64_t seat) override {
    return seat == 0 ? std::optional<double>(720.0) : std::nullopt;
  }
  std::unique_ptr<engine::Control> results(GameSession& /*game*/, const Value& /*snapshot*/,
                                           const GameSession* replay_start, const Hooks& given) override {
    hooks = given;
    starts.push_back(replay_start);
    return std::make_unique<FakeView>("TeamResults");
  }
  void refresh_reunion(engine::Control& /*results*/, const Value& offer) override { offers.push_back(offer); }

  Hooks hooks;
  int drafts = 0;
  int battles = 0;
  std::vector<Value> synced;
  std::vector<std::string> clocks;
  std::vector<const GameSession*> starts;
  std::vector<Value> offers;
};

// A practice table that answers each command with the next scripted
// snapshot and records the commands and polls.
class ScriptedTraining : public TrainingLink {
 public:
  struct Log {
    std::vector<Value> answers;
    std::vector<std::string> commands;
    std::vector<double> polls;
    Value first;
  };
  explicit ScriptedTraining(std::shared_ptr<Log> log) : _log(std::move(log)) {}
  Value start(std::string_view /*nickname*/, int64_t /*seed*/, bool /*animated*/) override { return _log->first; }
  Value poll(double delta) override {
    _log->polls.push_back(delta);
    return make_dict();
  }
  Value submit(std::string_view verb, const Value& value) override {
    _log->commands.push_back(std::string(verb) + " " + value.dump());
    if (_log->answers.empty()) return make_dict();
    Value next = _log->answers.front();
    _log->answers.erase(_log->answers.begin());
    return next;
  }

 private:
  std::shared_ptr<Log> _log;
};

class OnlineTeamMatchTest : public test::OnlineScreenFixture {
 protected:
  void TearDown() override {
    team_views.reset();
    OnlineScreenFixture::TearDown();
  }
  Value team(std::string_view phase, int turn) const {
    Value msg = table.snapshot(phase, turn, 0, "practice");
    msg["teams"] = true;
    msg["training"] = true;
    return msg;
  }
  // The link's state handed to the dispatcher, as a change of the table is.
  void dispatch() {
    const Value state = screen->client.match_state;
    screen->_receive(state);
    frame();
  }

  test::MatchTable table;
  std::shared_ptr<FakeViews> views = std::make_shared<FakeViews>();
  std::shared_ptr<ScriptedTraining::Log> log = std::make_shared<ScriptedTraining::Log>();
  std::optional<TeamMatchViews::Scope> team_views;
};

TEST_F(OnlineTeamMatchTest, EachPhaseOfAPracticeMatchGoesToItsTeamView) {
  team_views.emplace(views);
  Value hero = team("hero", 1);
  hero["draft"] = Value{{"current", 0}};
  log->first = hero;
  Value battle = team("battle", 2);
  battle["answer"] = Value{{"ok", true}};
  log->answers.push_back(battle);
  training.emplace([this] { return std::make_unique<ScriptedTraining>(log); });
  open({.teams = true, .practice = true});
  ASSERT_TRUE(screen->_practice);
  ASSERT_EQ(get_string(screen->client.match_state, "phase", ""), "hero");

  // The draft: built once, synced with every snapshot, its clock on each clock.
  ASSERT_NE(screen->_screen, nullptr);
  EXPECT_EQ(screen->_screen->class_name(), "TeamDraftView");
  engine::Control* draft = screen->_screen;
  dispatch();
  EXPECT_EQ(screen->_screen, draft);
  EXPECT_EQ(views->drafts, 1);
  EXPECT_EQ(views->synced.size(), 2u);
  EXPECT_EQ(views->clocks.back(), "TeamDraftView 25.000000");

  // A pick goes to the practice table, whose answer is the next state.
  views->hooks.command("hero", Value("ignis"));
  ASSERT_EQ(log->commands.size(), 1u);
  EXPECT_EQ(log->commands[0], "hero \"ignis\"");
  EXPECT_EQ(get_string(screen->client.match_state, "phase", ""), "battle");
  EXPECT_EQ(get_string(screen->client.match_state, "type", ""), "match");
  frame();
  EXPECT_EQ(screen->_screen->class_name(), "TeamBattle");
  ASSERT_NE(screen->_training_start, nullptr);
  EXPECT_EQ(screen->_training_start->round, 2);
  EXPECT_EQ(screen->_training_start->participants.size(), 8u);

  // The round's results replay from the battle's start; continue tells the
  // practice table once, and the frame update leaves the table alone.
  screen->client.match_state = team("results", 3);
  dispatch();
  EXPECT_EQ(screen->_screen->class_name(), "TeamResults");
  ASSERT_EQ(views->starts.size(), 1u);
  EXPECT_EQ(views->starts[0], screen->_training_start.get());
  log->polls.clear();
  frame(0.5);
  EXPECT_TRUE(log->polls.empty());
  views->hooks.proceed();
  views->hooks.proceed();
  ASSERT_EQ(log->commands.size(), 2u);
  EXPECT_EQ(log->commands[1], "continue 0");

  // The final page is rebuilt on every snapshot; practice has no rating and
  // no stay-together vote goes out.
  screen->client.match_state = team("finished", 4);
  screen->client.match_state["season"] = Value{{"month", Value{{"league", "Бронза"}}}};
  dispatch();
  engine::Control* page = screen->_screen;
  EXPECT_EQ(page->class_name(), "TeamResults");
  dispatch();
  EXPECT_NE(screen->_screen, page);
  EXPECT_EQ(views->starts.size(), 3u);
  EXPECT_EQ(driver.find_as<engine::Control>("RatingButton"), nullptr);
  const auto sent = scripted.received.size();
  screen->_regroup("g-1");
  EXPECT_EQ(scripted.received.size(), sent);
  EXPECT_EQ(screen->_phase, "finished");
}

TEST_F(OnlineTeamMatchTest, TheReunionVoteAndALateReceiptOverTheTeamBattle) {
  team_views.emplace(views);
  open({.teams = true});
  screen->client.match_state = team("shop", 1);
  dispatch();
  screen->_recent_reply = Value{{"ok", true}, {"verb", "buy"}, {"receipt", "late"}};
  screen->_reply_time = now_ms;
  screen->client.match_state = team("battle", 2);
  dispatch();
  ASSERT_EQ(screen->_screen->class_name(), "TeamBattle");
  engine::Node* receipt = screen->_screen->find_child("PurchaseReceipt");
  ASSERT_NE(receipt, nullptr);
  auto* panel = receipt->find_child_as<engine::Control>("ReceiptPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_DOUBLE_EQ(panel->position().y, 805);

  screen->client.match_state = team("finished", 3);
  dispatch();
  screen->_refresh_reunion(Value{{"id", "g-1"}});
  screen->_refresh_reunion(make_dict());
  ASSERT_EQ(views->offers.size(), 2u);
  EXPECT_EQ(get_string(views->offers[0], "id", ""), "g-1");
  EXPECT_TRUE(views->offers[1].empty());
}

// The team mode's own practice table behind the link, as the game installs it.
class PracticeTable : public TrainingLink {
 public:
  Value start(std::string_view nickname, int64_t seed, bool animated) override {
    return _training.start(std::string(nickname), seed < 0 ? 77 : seed, animated);
  }
  Value poll(double delta) override { return _training.poll(delta); }
  Value submit(std::string_view verb, const Value& value) override { return _training.submit(verb, value); }

 private:
  TeamTraining _training;
};

TEST_F(OnlineTeamMatchTest, APracticeMatchOnTheTeamModesTableReachesItsFinalPage) {
  team_views.emplace(views);
  training.emplace([] { return std::make_unique<PracticeTable>(); });
  open({.teams = true, .practice = true});
  std::set<std::string> done;
  std::size_t hero = 0;
  for (int step = 0; step < 20000 && screen->_phase != "finished"; ++step) {
    frame(0.25);
    const Value& state = screen->client.match_state;
    const std::string key = screen->_phase + ":" + std::to_string(screen->_turn);
    const std::string_view kind = screen->_screen != nullptr ? screen->_screen->class_name() : "";
    if (kind == "TeamDraftView" && get_int(get_dict(state, "draft"), "current", -1) == 0) {
      // A hero another seat holds is refused; the next one is tried.
      views->hooks.command("hero", Value(std::string(GameDatabase::HERO_ORDER[hero++ % GameDatabase::HERO_ORDER.size()])));
    } else if (auto* shop = dynamic_cast<ShopScreen*>(screen->_screen); shop != nullptr && done.insert(key).second) {
      shop->online_action("ready", Value(0));
    } else if (kind == "TeamResults" && screen->_phase == "results" && done.insert(key).second) {
      views->hooks.proceed();
    }
  }
  ASSERT_EQ(screen->_phase, "finished");
  ASSERT_NE(screen->_screen, nullptr);
  EXPECT_EQ(screen->_screen->class_name(), "TeamResults");
  EXPECT_GE(views->drafts, 1);
  EXPECT_GE(views->battles, 1);
  EXPECT_EQ(driver.find_as<engine::Control>("RatingButton"), nullptr);
}

}  // namespace
}  // namespace velkor
