#include "screens/finish_replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "screens/fake_duel_arena.h"
#include "screens/finish_replay_record.h"
#include "screens/team_mode_link.h"
#include "seat_marks_fixture.h"

namespace velkor {
namespace {

using engine::Key;

// A played tournament with the player's duel of the round fought to the end
// over a plain host holding the button that opened the replay.
class FinishReplayTest : public SeatMarksFixture {
 protected:
  static constexpr int STAGE = 3;

  FinishReplayTest() : model(played_session(3)) {
    host = add<engine::Control>("Host");
    opener = add_to<engine::Button>(*host, "Повтор концовки");
    opener->set_focus_mode(engine::Control::FocusMode::all);
    opener->grab_focus();
  }
  DuelArena::FactoryScope arenas{[] { return std::make_unique<FakeDuelArena>(); }};

  // The player's duel on `seed`, fought to its end or to `limit`.
  std::unique_ptr<BattleEngine> fight(int64_t seed, double limit = 90.0) {
    auto duel = std::make_unique<BattleEngine>();
    duel->configure(model.get_player(), model.get_opponent(), model.active_schools, seed,
                    static_cast<int>(model.round));
    fought = duel->simulate_to_end(limit);
    return duel;
  }

  // Seats without cards, relics or seals fight long enough to be stopped by time.
  void bare_seats() {
    for (TournamentSeat& seat : model.participants) {
      seat.build.clear();
      seat.relics.clear();
      seat.seal.clear();
    }
  }

  // A fire hero against a shield hero, four light cards each: neither falls
  // within 90 s.
  void stalemate_seats() {
    TournamentSeat& player = model.participants[static_cast<std::size_t>(model.player_id)];
    TournamentSeat& rival = model.participants[static_cast<std::size_t>(model.current_opponent_id)];
    for (auto [seat, hero] : {std::pair{&player, "ignis"}, std::pair{&rival, "solan"}}) {
      seat->hero_id = hero;
      seat->level = 3;
      seat->build.clear();
      seat->relics.clear();
      seat->seal.clear();
      seat->first_move.clear();
      seat->first_ritual.clear();
      seat->recipe.reset();
      seat->tactical_relic.reset();
      for (const std::string& id : GameDatabase::skills_for_school("light")) {
        if (seat->build.size() == 4) break;
        BuildEntry entry;
        entry.id = id;
        entry.star = 3;
        seat->build.push_back(entry);
      }
    }
  }

  FinishReplay* replay() const { return host->find_child_as<FinishReplay>(FinishReplay::NAME, false); }

  // Frames of 0.05 s until the replay has shown the end; the wall time taken.
  double play_to_end(FinishReplay& view, double cap = 30.0) {
    double wall = 0.0;
    while (!view.ended() && wall < cap) {
      driver.step(0.05);
      wall += 0.05;
    }
    return wall;
  }

  GameSession model;
  BattleSummary fought;
  engine::Control* host = nullptr;
  engine::Button* opener = nullptr;
};

TEST_F(FinishReplayTest, RecordKeepsWhatTheDuelWasBuiltFrom) {
  auto duel = fight(0);  // seeded from the clock: the record keeps the seed used
  FinishReplay::remember(model, *duel, STAGE);
  ASSERT_TRUE(FinishReplay::available(model));
  FinishReplayRecord record;
  ASSERT_EQ(FinishReplayRecord::from_value(model.named(FinishReplay::CACHE), record), Error::ok);
  ASSERT_EQ(record.players.size(), 2u);
  EXPECT_EQ(record.seed, duel->rng.seed());
  EXPECT_NE(record.seed, 0);
  EXPECT_DOUBLE_EQ(record.end, duel->elapsed);
  EXPECT_DOUBLE_EQ(record.limit, duel->time_limit);
  EXPECT_EQ(record.round, model.round);
  EXPECT_EQ(record.stage, STAGE);
  EXPECT_EQ(record.schools, model.active_schools);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(record.players[i].id, duel->sides[i].participant_id);
    EXPECT_EQ(record.players[i].first_move, duel->sides[i].first_move);
    EXPECT_EQ(record.players[i].first_ritual, duel->sides[i].first_ritual);
  }
  FinishReplayRecord bad;
  EXPECT_EQ(FinishReplayRecord::from_value(Value::parse(R"({"players": 3})"), bad), Error::invalid_data);
  EXPECT_EQ(FinishReplayRecord::from_value(Value::parse("[]"), bad), Error::invalid_data);
}

TEST_F(FinishReplayTest, OnlyAnOfflineFinishedDuelOfThisRoundIsRemembered) {
  BattleEngine running;
  running.configure(model.get_player(), model.get_opponent(), model.active_schools, 11, 3);
  FinishReplay::remember(model, running, STAGE);
  EXPECT_FALSE(model.has_named(FinishReplay::CACHE));

  auto duel = fight(11);
  model.online = true;
  FinishReplay::remember(model, *duel, STAGE);
  EXPECT_FALSE(model.has_named(FinishReplay::CACHE));
  EXPECT_EQ(FinishReplay::open_duel(*host, model, *duel, STAGE), nullptr);

  model.online = false;
  FinishReplay::remember(model, *duel, STAGE);
  EXPECT_TRUE(FinishReplay::available(model));
  const int64_t opponent = model.current_opponent_id;
  model.current_opponent_id = (opponent + 1) % 8 == model.player_id ? (opponent + 2) % 8 : (opponent + 1) % 8;
  EXPECT_FALSE(FinishReplay::available(model)) << "another rival";
  model.current_opponent_id = opponent;
  model.round += 1;
  EXPECT_FALSE(FinishReplay::available(model)) << "the round moved on";
  EXPECT_EQ(FinishReplay::open_saved(*host, model), nullptr);
  model.round -= 1;
  model.set_named(FinishReplay::CACHE, Value::parse(R"({"players": "x"})"));
  EXPECT_FALSE(FinishReplay::available(model)) << "a damaged record";
  model.setup_new_run(7, "Тестер");
  EXPECT_FALSE(model.has_named(FinishReplay::CACHE)) << "a new run starts without the old record";
}

// For a table of seeds (a clock-seeded duel among them) the replay seeks to
// the window and ends exactly as the fought duel.
TEST_F(FinishReplayTest, ReplayEndsAsTheFoughtDuel) {
  for (int64_t seed : {0, 7, 4242, 99991}) {
    SCOPED_TRACE(seed);
    auto duel = fight(seed);
    FinishReplay* view = FinishReplay::open_duel(*host, model, *duel, STAGE);
    ASSERT_NE(view, nullptr);
    duel.reset();  // the replay needs nothing of the fought engine
    const long ticks = std::max(0L, std::lround((fought.duration - FinishReplay::WINDOW) / 0.05));
    EXPECT_NEAR(view->start_time(), ticks * 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(view->arena()->_clock(), view->start_time());
    EXPECT_DOUBLE_EQ(view->arena()->visual_speed(), FinishReplay::RATE);
    const double wall = play_to_end(*view);
    EXPECT_TRUE(view->ended());
    EXPECT_EQ(view->sim()->get_summary().to_value(), fought.to_value());
    EXPECT_NEAR(wall, (fought.duration + DuelArena::LEAD - view->start_time()) / FinishReplay::RATE, 0.11);
    EXPECT_DOUBLE_EQ(view->progress(), 1.0);
    view->close();
    driver.step(0.05);
    EXPECT_EQ(replay(), nullptr);
  }
}

// A duel stopped by time at 12.0 s: 184 silent ticks, the replay from 9.2 s,
// the end shown about 6.96 s after opening, captioned by the time-out line.
TEST_F(FinishReplayTest, TwelveSecondDuelShowsItsEndAfterAboutSevenSeconds) {
  bare_seats();
  auto duel = fight(1, 12.0);
  ASSERT_EQ(fought.reason, "timeout");
  FinishReplay* view = FinishReplay::open_duel(*host, model, *duel, STAGE);
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(view->start_time(), 9.2, 1e-9);
  EXPECT_NEAR(view->sim()->elapsed, 184 * 0.05, 1e-9);
  EXPECT_EQ(view->caption()->text(), "Решающие секунды дуэли");
  const double wall = play_to_end(*view);
  EXPECT_NEAR(wall, 6.96, 0.11);
  std::string line;
  for (const BattleMoment& moment : fought.journal) {
    if (moment.type == MomentType::timeout) line = moment.text();
  }
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(view->caption()->text(), line);
  EXPECT_EQ(view->toggle_button()->text(), "Ещё раз");
  // The arena plays on past the end, so the fallen hero lies down under its
  // mark; the engine runs no further.
  EXPECT_FALSE(view->arena()->paused());
  const double ended_at = view->sim()->elapsed;
  driver.run_for(1.0, 1.0 / 60.0);
  EXPECT_FALSE(view->arena()->paused());
  EXPECT_DOUBLE_EQ(view->sim()->elapsed, ended_at);
}

// A duel stopped by the time limit: the longest seek, and the caption ends on
// the engine's time-out line.
TEST_F(FinishReplayTest, TimedOutDuelSeeksToItsLastSecondsAndEndsOnTheTimeOutLine) {
  stalemate_seats();
  auto duel = fight(8080);
  ASSERT_EQ(fought.reason, "timeout");
  const long ticks = std::lround((fought.duration - 2.8) / 0.05);
  EXPECT_GE(ticks, 1744);
  FinishReplay* view = FinishReplay::open_duel(*host, model, *duel, STAGE);
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(view->start_time(), ticks * 0.05, 1e-6);
  play_to_end(*view);
  ASSERT_TRUE(view->ended());
  ASSERT_FALSE(fought.journal.empty());
  EXPECT_EQ(fought.journal.back().type, MomentType::timeout);
  EXPECT_EQ(view->caption()->text(), fought.journal.back().text());
  EXPECT_EQ(view->sim()->get_summary().to_value(), fought.to_value());
}

// One over before the window: no seek, the set-up events shown from 0.
TEST_F(FinishReplayTest, ShortDuelReplaysWholeWithItsSetUpEvents) {
  auto duel = fight(4242, 2.0);
  FinishReplay* view = FinishReplay::open_duel(*host, model, *duel, STAGE);
  ASSERT_NE(view, nullptr);
  EXPECT_DOUBLE_EQ(view->start_time(), 0.0);
  EXPECT_DOUBLE_EQ(view->sim()->elapsed, 0.0);
  auto* arena = static_cast<FakeDuelArena*>(view->arena());
  play_to_end(*view);
  // Every event of the duel, the set-up's first, as a fresh engine records them.
  BattleEngine whole;
  whole.configure(model.get_player(), model.get_opponent(), model.active_schools, 4242,
                  static_cast<int>(model.round));
  whole.time_limit = 2.0;
  std::vector<BattleEvent> expected = whole.drain_events();
  ASSERT_FALSE(expected.empty()) << "the set-up records events";
  while (!whole.finished) {
    whole.update(0.05);
    for (const BattleEvent& event : whole.drain_events()) expected.push_back(event);
  }
  ASSERT_EQ(arena->shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(arena->shown[i].t, expected[i].t);
    EXPECT_DOUBLE_EQ(arena->shown[i].time, expected[i].time);
  }
  EXPECT_EQ(view->sim()->get_summary().to_value(), fought.to_value());
}

TEST_F(FinishReplayTest, AgainShowsTheSameEndInAFreshView) {
  auto duel = fight(7);
  FinishReplay* first = FinishReplay::open_duel(*host, model, *duel, STAGE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FinishReplay::open_saved(*host, model), nullptr) << "one replay at a time";
  play_to_end(*first);
  first->toggle();  // "Ещё раз"
  FinishReplay* second = replay();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(host->child_count(), 2) << "the old view left the host at once";
  EXPECT_FALSE(second->ended());
  play_to_end(*second);
  EXPECT_EQ(second->sim()->get_summary().to_value(), fought.to_value());
}

TEST_F(FinishReplayTest, KeysPauseFocusAndCloseGivingTheFocusBack) {
  auto duel = fight(7);
  FinishReplay* view = FinishReplay::open_duel(*host, model, *duel, STAGE);
  ASSERT_NE(view, nullptr);
  driver.step(0.05);
  EXPECT_FALSE(opener->has_focus());
  EXPECT_EQ(view->close_button()->text(), "К итогам   ·   Esc");
  EXPECT_EQ(view->toggle_button()->tooltip_text(), "Пауза или продолжение   ·   Пробел");

  driver.key_press(Key::space);
  EXPECT_TRUE(view->is_paused());
  EXPECT_TRUE(view->arena()->paused());
  EXPECT_EQ(view->toggle_button()->text(), "Дальше");
  const double at = view->sim()->elapsed;
  driver.step(0.5);
  EXPECT_DOUBLE_EQ(view->sim()->elapsed, at) << "no ticks while paused";
  driver.key_press(Key::space, {}, true);
  EXPECT_TRUE(view->is_paused()) << "a key repeat does nothing";
  driver.key_press(Key::space);
  EXPECT_EQ(view->toggle_button()->text(), "Пауза");

  driver.key_press(Key::tab);
  EXPECT_TRUE(view->toggle_button()->has_focus());
  EXPECT_EQ(view->toggle_button()->focus_neighbor(engine::Side::left), view->close_button());
  EXPECT_EQ(view->close_button()->focus_next(), view->toggle_button());

  driver.key_press(Key::escape);
  driver.step(0.05);
  EXPECT_EQ(replay(), nullptr);
  EXPECT_TRUE(opener->has_focus());
}

// The team mode's battle view in replay mode, until that mode provides it: it
// owns its simulation (a duel here) and holds an arena; it counts the HUD
// refreshes the replay asks of it.
class FakeTeamView : public engine::Control {
 public:
  BattleEngine sim;
  int hud_updates = 0;
};

class FakeTeamModeLink : public TeamModeLink {
 public:
  ReplayView replay_view(const GameSession& model, const Value& p_state) override {
    state = p_state;
    auto view = std::make_unique<FakeTeamView>();
    view->sim.configure(model.get_player(), model.get_opponent(), model.active_schools, SEED,
                        static_cast<int>(model.round));
    FakeTeamView* raw = view.get();
    auto* arena = view->add_child(std::make_unique<FakeDuelArena>());
    arena->set_engine(&view->sim);
    views.push_back(raw);
    return {std::move(view), &raw->sim, arena, [raw](double) { ++raw->hud_updates; }};
  }
  static constexpr int64_t SEED = 31;
  Value state;
  std::vector<FakeTeamView*> views;
};

TEST_F(FinishReplayTest, TeamRoundReplaysThroughTheTeamView) {
  FakeTeamModeLink link;
  BattleEngine round;
  round.configure(model.get_player(), model.get_opponent(), model.active_schools, FakeTeamModeLink::SEED,
                  static_cast<int>(model.round));
  const BattleSummary summary = round.simulate_to_end(90.0);
  const Value report = Value::parse(R"({"old_health": [40, 35]})");
  Value timed = report;
  timed["duration"] = summary.duration;

  GameSession no_pairs = model;
  no_pairs.current_pairs.clear();
  EXPECT_EQ(FinishReplay::open_team(*host, no_pairs, timed, link), nullptr);

  FinishReplay* view = FinishReplay::open_team(*host, model, timed, link);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(link.state, Value::parse(R"({"health": [40, 35], "elapsed": 0.0, "training": true})"));
  EXPECT_EQ(view->caption(), nullptr);
  EXPECT_EQ(view->close_button()->text(), "Назад · Esc");
  EXPECT_NEAR(view->start_time(), std::lround((summary.duration - 2.8) / 0.05) * 0.05, 1e-9);
  play_to_end(*view);
  EXPECT_TRUE(view->ended());
  EXPECT_GT(link.views.back()->hud_updates, 0);
  EXPECT_EQ(view->sim()->get_summary().to_value(), summary.to_value());
}

}  // namespace
}  // namespace velkor
