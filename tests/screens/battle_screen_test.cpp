// The battle screen over the fake arena: a real tournament's duel played
// frame by frame, offline to the callback and online from any moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/pace.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "kit/fake_audio_service.h"
#include "screens/arena_clock.h"
#include "screens/battle_screen.h"
#include "screens/battle_side_panel.h"
#include "screens/build_overlay.h"
#include "screens/dps_panel.h"
#include "screens/fake_duel_arena.h"
#include "screens/finish_rune.h"
#include "screens/result_hall.h"
#include "catalog/game_database.h"
#include "kit/ui_kit.h"
#include "screens/roster_panel.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

// The fake arena that also keeps every batch the screen handed over.
class RecordingArena : public FakeDuelArena {
 public:
  // Copies the batch first and then passes it on, so the fake arena still reacts to the events as
  // it would without the recording.
  void consume_events(const std::vector<BattleEvent>& events) override {
    batches.push_back(events);
    FakeDuelArena::consume_events(events);
  }
  std::vector<std::vector<BattleEvent>> batches;
};

// Finds a control of the screen by name.
engine::Control* named(engine::Node& root, std::string_view name) {
  engine::Control* found = nullptr;
  root.visit([&](engine::Node& node) {
    // The null check keeps the first match. A node that has the name but is no Control casts to
    // null, so the search goes on past it.
    if (found == nullptr && node.name() == name) found = dynamic_cast<engine::Control*>(&node);
    return found == nullptr;
  });
  return found;
}

// Holds one session, the screen opened over it and the arena that screen asked for. Tests step
// frames by hand and read the screen's own fields between them, so nothing depends on real time.
class BattleScreenTest : public engine::GuiFixture {
 protected:
  static constexpr double FRAME = 1.0 / 60.0;

  // Ownership of each arena goes to whoever called the factory; the fixture keeps only a raw
  // pointer to the newest one. After a second screen is opened, `arena` means the second screen's
  // arena, and the pointer is good only while that arena lives.
  DuelArena::FactoryScope arenas{[this] {
    auto made = std::make_unique<RecordingArena>();
    arena = made.get();
    return made;
  }};

  BattleScreen* open_offline(int round = 2, int64_t seed = 5150) {
    // At most two rounds are really played. For round 7 the session is played to round 2 and the
    // number is then overwritten, so builds and gold stay those of an early tournament.
    session = played_session(std::min(round, 2), seed);
    session.round = round;  // later rounds differ here only in the round number
    auto made = std::make_unique<BattleScreen>();
    made->setup(session);
    // Every emission is appended, so a test can check both what the summary holds and how many
    // times the callback ran.
    made->battle_finished.connect(*made, [this](const BattleSummary& summary) { finished.push_back(summary); });
    screen = app.root().add_child(std::move(made));
    return screen;
  }

  // Frames of FRAME until `done` holds or `limit` seconds have passed;
  // answers the time it took.
  template <typename Done>
  double run_until(Done done, double limit = 200.0) {
    // Time is counted in simulated frames, so the answer overshoots the true moment by up to one
    // frame. Running into `limit` raises no failure here; callers that depend on `done` have to
    // assert it themselves.
    double t = 0.0;
    while (!done() && t < limit) {
      driver.step(FRAME);
      t += FRAME;
    }
    return t;
  }

  // Offline at `speed`: the wall time from the engine's finish to the overlay.
  double overlay_after_finish(double speed) {
    // Two runs back to back: the first only brings the engine to its finish and its time is
    // dropped, the second measures from there to the overlay. Speed is set after the first frame,
    // while the intro still holds the engine.
    open_offline();
    driver.step(FRAME);
    screen->_set_speed(speed);
    run_until([&] { return screen->engine->finished; });
    return run_until([&] { return screen->_result_shown; });
  }

  // The fixture owns the session, and tests change it between screens; a change meant for a
  // screen's setup has to be made before that setup.
  GameSession session;
  BattleScreen* screen = nullptr;
  // Set by the factory above, so it stays null until a screen has asked for its arena.
  RecordingArena* arena = nullptr;
  std::vector<BattleSummary> finished;
};

TEST_F(BattleScreenTest, IntroHoldsTheEngineForItsWholeTime) {
  open_offline();
  ASSERT_NE(screen->arena, nullptr);
  // An offline duel starts at 0.6, the speed of the first button, and that button has to show as
  // pressed without a click.
  EXPECT_EQ(screen->_speed, 0.6);
  EXPECT_TRUE(screen->_speed_buttons[0]->is_pressed());
  EXPECT_NE(screen->_intro_node, nullptr);
  // A speed change during the intro reaches the arena at once.
  driver.step(FRAME);
  screen->_set_speed(2.0);
  EXPECT_EQ(arena->visual_speed(), 2.0);
  // Stops on the very frame that uses up the intro. The engine must still stand at 0.0 and the
  // arena must still be paused there; only the following frames may move them.
  run_until([&] { return screen->_intro_remaining <= 0.0; });
  EXPECT_EQ(screen->engine->elapsed, 0.0);
  EXPECT_TRUE(arena->paused());
  // The opening is played once for the whole intro, not once per frame.
  EXPECT_EQ(arena->openings, 1);
  driver.run_for(0.1, FRAME);
  EXPECT_GT(screen->engine->elapsed, 0.0);
  EXPECT_FALSE(arena->paused());
  EXPECT_EQ(screen->_intro_node, nullptr);
}

TEST_F(BattleScreenTest, StageIsThePracticeChoiceElseTheRounds) {
  open_offline(4);
  // With no practice stage chosen, the stage comes from the round and the number of seats still
  // alive.
  EXPECT_EQ(arena->stage, arena->stage_for(4, session.alive_count(), 0));
  EXPECT_EQ(screen->_stage, arena->stage);
  screen->queue_free();
  // queue_free() only marks the screen; a frame has to pass before the next one is opened in its
  // place.
  driver.step(FRAME);
  session.practice_stage = 5;
  auto made = std::make_unique<BattleScreen>();
  made->setup(session);
  screen = app.root().add_child(std::move(made));
  // A practice stage of 5 wins over the round, which is still 4 in this session.
  EXPECT_EQ(arena->stage, 5);
}

TEST_F(BattleScreenTest, DuelPlaysToTheCallbackOnceWithTheEnginesOwnSummary) {
  open_offline();
  run_until([&] { return screen->_result_shown; });
  ASSERT_TRUE(screen->_result_shown);
  ASSERT_NE(screen->_rune, nullptr);
  EXPECT_FALSE(screen->_rune->is_visible());
  EXPECT_TRUE(has_text(*screen, "Победа") || has_text(*screen, "Поражение"));
  // Once the result is up, the controls of the running duel are locked, so neither the kit drawer
  // nor a pause can be opened under the overlay.
  EXPECT_TRUE(screen->_kit_button->is_disabled());
  EXPECT_TRUE(screen->_pause_button->is_disabled());
  EXPECT_GT(screen->_plaque->duel_duration, 0.0);
  // Showing the result does not report it: the callback waits for the player to press Continue.
  EXPECT_TRUE(finished.empty());
  // Pressed twice on purpose. A double click must still hand over one summary, or the tournament
  // would take the same duel twice.
  screen->_continue_button->pressed.emit();
  screen->_continue_button->pressed.emit();
  ASSERT_EQ(finished.size(), 1u);
  // The viewing side is the screen's own addition for its panels. The summary that leaves the
  // screen has to stay as the engine made it, without that field.
  EXPECT_FALSE(finished[0].my_side.has_value());
  EXPECT_TRUE(finished[0].finished);
  EXPECT_EQ(finished[0].winner_side, screen->engine->winner_side);
  // The panel's copies do carry the viewing side.
  EXPECT_TRUE(screen->dps_panel->summary.contains("my_side"));
}

TEST_F(BattleScreenTest, OverlayOpensAfterTheArenaShowsTheEndPlusTheHold) {
  // Expected wall seconds from the engine's finish to the overlay. At 0.6 a kill takes 3.6 against
  // 2.73 for other endings, because the arena is slowed for the last blow; at 2.0 and 3.0 both
  // columns agree, as no slowing applies.
  struct Case {
    double speed;
    double slow;   // after a kill at 1x or less
    double other;  // a timeout or tie
  };
  for (const Case c : {Case{0.6, 3.6, 2.73}, Case{2.0, 1.94, 1.94}, Case{3.0, 1.83, 1.83}}) {
    const double took = overlay_after_finish(c.speed);
    // The seed decides how the duel ends, so the expected time is picked from the reason the
    // engine reports.
    const double expected = screen->engine->get_summary().reason == "death" ? c.slow : c.other;
    // The tolerance of 0.12 is about seven frames of 1/60, enough for rounding at both ends but
    // far less than the 0.87 between the two endings at 0.6.
    EXPECT_NEAR(took, expected, 0.12) << "speed " << c.speed;
    screen->queue_free();
    driver.step(FRAME);
  }
}

TEST_F(BattleScreenTest, SlowFinishRunsTheArenaAtTheFinishRateUntilTheEndShows) {
  open_offline();
  run_until([&] { return screen->engine->finished; });
  if (screen->engine->get_summary().reason != "death") GTEST_SKIP() << "this seed ends without a kill";
  // The engine is already done here; what is slowed is the arena, which still has to show the
  // blow.
  EXPECT_EQ(arena->visual_speed(), BattleScreen::FINISH_RATE);
  EXPECT_TRUE(screen->_plaque->slow_finish);
  EXPECT_EQ(screen->_plaque->text(), "Решающий удар");
  // Speed buttons are locked during the slow finish, since a press would otherwise fight the
  // finish rate.
  EXPECT_TRUE(screen->_speed_buttons[1]->is_disabled());
  // victory() is negative until the arena shows a winner. The extra frame after it gives the
  // screen the chance to see that and put the chosen speed back.
  run_until([&] { return arena->victory() >= 0; });
  driver.step(FRAME);
  EXPECT_FALSE(screen->_plaque->slow_finish);
  EXPECT_EQ(arena->visual_speed(), screen->_speed);
  ASSERT_TRUE(screen->_last_damage.has_value());
  // A missing hp_after counts as 1.0 and fails the check, so the last blow must both carry its
  // health figure and leave none.
  EXPECT_LE(screen->_last_damage->hp_after.value_or(1.0), 0.0);
  EXPECT_EQ(screen->_last_damage->side, screen->engine->winner_side);
}

TEST_F(BattleScreenTest, PauseIsRefusedAfterTheFinishAndTheModalFreezesTheCountdown) {
  open_offline();
  // Play has to be under way first, so that the frozen clock below is due to the pause and not to
  // the intro.
  run_until([&] { return screen->_intro_remaining <= 0.0; });
  driver.step(FRAME);
  driver.key(engine::Key::escape);
  EXPECT_TRUE(screen->_manual_paused);
  EXPECT_EQ(screen->_pause_button->text(), "Продолжить");
  const double at = screen->engine->elapsed;
  driver.run_for(1.0, FRAME);
  // Exact equality is meant: a paused engine takes no tick at all during the whole second.
  EXPECT_EQ(screen->engine->elapsed, at);
  driver.key(engine::Key::escape);
  EXPECT_FALSE(screen->_manual_paused);

  run_until([&] { return screen->engine->finished; });
  // Both ways to pause are tried, the direct call and the key; after the finish neither may take
  // hold.
  screen->_toggle_pause();
  driver.key(engine::Key::escape);
  EXPECT_FALSE(screen->_manual_paused);
  // Five seconds is longer than the longest wait for the overlay, 3.6, so a countdown that ran on
  // behind the build view would show up as an open result.
  const double delay = screen->_finish_delay;
  screen->_open_build(session.current_opponent_id);
  ASSERT_TRUE(screen->_modal_open);
  driver.run_for(5.0, FRAME);
  EXPECT_EQ(screen->_finish_delay, delay);
  EXPECT_FALSE(screen->_result_shown);
  // Closing the view has to clear the modal flag, or the countdown would never resume and the
  // result would never come.
  screen->_build_overlay->closed.emit();
  EXPECT_FALSE(screen->_modal_open);
  run_until([&] { return screen->_result_shown; });
  EXPECT_TRUE(screen->_result_shown);
}

TEST_F(BattleScreenTest, ReportsQueueAtTheArenasLeadSpacedWhileThePanelIsClosed) {
  open_offline();
  run_until([&] { return screen->engine->elapsed > 4.0; });
  ASSERT_GE(screen->_reports.size(), 2u);
  // Compares neighbours in the queue: each report is due at least REPORT_SPACING after the one
  // before. The tiny allowance covers floating-point rounding.
  for (std::size_t i = 1; i < screen->_reports.size(); ++i) {
    EXPECT_GE(screen->_reports[i].at - screen->_reports[i - 1].at, BattleScreen::REPORT_SPACING - 1e-9);
  }
  // A report is stamped for the moment the arena will show it, which may lie at most LEAD after
  // the engine's present time.
  EXPECT_LE(screen->_reports.back().at, screen->engine->elapsed + DuelArena::LEAD + 1e-9);
  // The visible report never runs ahead of the arena's clock.
  EXPECT_LE(screen->_visible_report.duration, arena->_clock() + 1e-6);
}

TEST_F(BattleScreenTest, DrawersExcludeEachOtherAndKeepTheirTogglesInLine) {
  open_offline();
  driver.step(FRAME);
  ASSERT_EQ(screen->dps_panel->modulate().a, 1.0f);
  screen->_dps_button->set_pressed(true);
  EXPECT_TRUE(screen->_dps_open);
  EXPECT_TRUE(screen->dps_panel->is_visible());
  // Opening the roster must also release the damage toggle; a button left pressed would need two
  // clicks to open its drawer again.
  screen->_roster_button->set_pressed(true);
  EXPECT_FALSE(screen->_dps_open);
  EXPECT_FALSE(screen->_dps_button->is_pressed());
  EXPECT_TRUE(screen->_roster->is_visible());
  screen->_dps_button->set_pressed(true);
  EXPECT_FALSE(screen->_roster->is_visible());
  EXPECT_FALSE(screen->_roster_button->is_pressed());
  // The kit drawer is outside this exclusion: it opens beside the damage panel, which stays
  // visible.
  screen->_kit_button->set_pressed(true);
  EXPECT_TRUE(screen->_side_panel->is_visible());
  EXPECT_TRUE(screen->dps_panel->is_visible());
}

TEST_F(BattleScreenTest, GuardShowsFromRoundSeven) {
  open_offline(6);
  // The line is left out altogether before round seven, not merely hidden, so a lookup by name
  // finds nothing.
  EXPECT_EQ(named(*screen, "GuardLine"), nullptr);
  run_until([&] { return screen->engine->elapsed > 1.0; });
  EXPECT_EQ(screen->_plaque->guard_percent, 0);
  screen->queue_free();
  driver.step(FRAME);

  open_offline(7);
  ASSERT_NE(named(*screen, "GuardLine"), nullptr);
  run_until([&] { return screen->engine->elapsed > 1.0; });
  EXPECT_EQ(screen->_plaque->guard_percent, 5);
  // The guard lasts the first 5 seconds of engine time. With 1.2 elapsed, 3.8 must be left,
  // whatever the playing speed.
  EXPECT_NEAR(screen->_plaque->guard_left, 5.0 - screen->engine->elapsed, 1e-9);
}

TEST_F(BattleScreenTest, ReducedEffectsShowTheIntroCardStillAndNeverSlowTheFinish) {
  // Added before the screen opens, so the reduced setting is already in place when the intro card
  // is made.
  auto* audio = add<FakeAudioService>();
  audio->reduced = true;
  open_offline();
  ASSERT_NE(screen->_intro_node, nullptr);
  // Full opacity both at once and half a second later shows that no fade runs on the card.
  EXPECT_EQ(screen->_intro_node->modulate().a, 1.0f);
  driver.run_for(0.5, FRAME);
  EXPECT_EQ(screen->_intro_node->modulate().a, 1.0f);
  run_until([&] { return screen->engine->finished; });
  EXPECT_FALSE(screen->_plaque->slow_finish);
  // 0.6 is a speed at which a kill would normally slow the arena, so an unchanged rate shows that
  // the setting took effect.
  EXPECT_EQ(arena->visual_speed(), 0.6);
}

TEST_F(BattleScreenTest, TheIntroCardNamesTheFightersInTheirSchoolsLight) {
  // This first screen serves only to fill the session. The names are changed afterwards and a
  // second screen is set up from them.
  open_offline(2);
  session.participants[session.player_id].name = "ШШШШШШШШШШШШШШ";
  session.participants[session.player_id].player_nickname = "ШШШШШШШШШШШШШШ";
  screen->queue_free();
  driver.step(FRAME);
  auto made = std::make_unique<BattleScreen>();
  made->setup(session);
  screen = app.root().add_child(std::move(made));
  driver.step(FRAME);
  std::vector<engine::Label*> names;
  std::vector<engine::Label*> heroes;
  screen->_intro_node->visit([&](engine::Node& node) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) {
      if (label->name() == "FighterName") names.push_back(label);
      if (label->name() == "FighterHero") heroes.push_back(label);
    }
    // Returns true throughout, as labels of both fighters are wanted, not just the first one
    // found.
    return true;
  });
  ASSERT_EQ(names.size(), 2u);
  ASSERT_EQ(heroes.size(), 2u);
  for (int side = 0; side < 2; ++side) {
    // Relies on the hero labels coming in the order of the engine's sides, left before right.
    const BattleSide& fighter = screen->engine->sides[static_cast<std::size_t>(side)];
    EXPECT_EQ(heroes[side]->font_color(), UiKit::school_light_tint(fighter.hero.school, UiKit::BLUE));
    // BLUE is the fallback handed to the tint, so a match with it would mean that the school was
    // not recognised.
    EXPECT_NE(heroes[side]->font_color(), UiKit::BLUE) << fighter.hero.school;
  }
  // The player's long name is cut to its card and whole on hover.
  const auto own = std::find_if(names.begin(), names.end(),
                                [](engine::Label* label) { return label->tooltip_text().starts_with("Ш"); });
  ASSERT_NE(own, names.end()) << names[0]->text() << "|" << names[0]->tooltip_text() << "|" << names[1]->text();
  EXPECT_EQ((*own)->tooltip_text(), "ШШШШШШШШШШШШШШ");
  // Fitted to its card: clipped, an overflow ends in "…".
  for (engine::Label* name : names) {
    EXPECT_TRUE(name->clips_text());
    EXPECT_TRUE(name->has_ellipsis());
  }
}

TEST_F(BattleScreenTest, TheResultPanelShowsTheHallCutAtItsStandsAndTheAccentGlow) {
  // A wide panel takes the whole width and a band around 42 % of the height.
  const engine::Rect2 wide = ResultHall::cut({1920, 1080}, {1652, 276});
  EXPECT_DOUBLE_EQ(wide.size.x, 1920.0);
  // 1920 × 276 / 1652 gives a band about 320.8 high. Centred on 453.6, which is 42 % of 1080, it
  // starts near 293.2 and fits without clamping.
  EXPECT_NEAR(wide.size.y, 1920.0 * 276.0 / 1652.0, 1e-9);
  EXPECT_NEAR(wide.position.y + wide.size.y / 2.0, 0.42 * 1080.0, 1e-9);
  // A band that would leave the picture stays inside it.
  const engine::Rect2 tall_band = ResultHall::cut({1920, 1080}, {1920, 1000});
  // A band 1000 high centred on 453.6 would start at -46.4, so it is moved down to 0.
  EXPECT_DOUBLE_EQ(tall_band.position.y, 0.0);
  // A narrow panel takes the whole height, centred across.
  const engine::Rect2 narrow = ResultHall::cut({1920, 1080}, {400, 400});
  EXPECT_DOUBLE_EQ(narrow.size.y, 1080.0);
  // A square panel cuts a 1080 by 1080 square, which leaves 420 on either side.
  EXPECT_DOUBLE_EQ(narrow.position.x, (1920.0 - 1080.0) / 2.0);

  const auto lines = ResultHall::glow(1652.0);
  // The glow is a stack of centred strips from widest to narrowest: on a panel 1652 wide the first
  // starts at 583 and the last at 781.
  EXPECT_EQ(lines.front(), engine::Rect2(engine::Vec2((1652.0 - 486.0) / 2.0, 0.0), engine::Vec2(486.0, 34.0)));
  EXPECT_EQ(lines.back(), engine::Rect2(engine::Vec2((1652.0 - 90.0) / 2.0, 0.0), engine::Vec2(90.0, 12.0)));

  open_offline();
  run_until([&] { return screen->_result_shown; });
  engine::Control* panel = named(*screen, "ResultPanel");
  ASSERT_NE(panel, nullptr);
  auto* hall = dynamic_cast<ResultHall*>(named(*panel, "ResultHall"));
  ASSERT_NE(hall, nullptr);
  // Behind the panel's content: before the column that holds the verdict.
  engine::Node* content = named(*panel, "Verdict");
  while (content != nullptr && content->parent() != panel) content = content->parent();
  ASSERT_NE(content, nullptr);
  // Indexes can be compared only among siblings, hence the climb from the verdict to the panel's
  // direct child. The lower index is drawn first and so lies behind.
  EXPECT_LT(hall->index_in_parent(), content->index_in_parent());
  EXPECT_GT(hall->size().x, 1600.0);
}

// Watches a duel between two other seats, joined at a chosen wall time. The screen follows the
// shared schedule instead of its own speed, so expected positions come from Pace.
class OnlineBattleScreenTest : public BattleScreenTest {
 protected:
  static constexpr int64_t DUEL_SEED = 991;

  // The duel of seats 2 and 3 as the server would have configured it.
  std::unique_ptr<BattleEngine> pair_duel() const {
    // The fixed seed makes each call build the same duel, so a test can simulate one copy to its
    // end and show another.
    auto duel = std::make_unique<BattleEngine>();
    duel->configure(session.participants[2], session.participants[3], session.active_schools, DUEL_SEED,
                    session.round);
    return duel;
  }
  // `elapsed` is wall time since the duel was started, with the intro included; it is not engine
  // time.
  BattleScreen* open_online(double elapsed) {
    session = played_session(2);
    auto duel = pair_duel();
    auto made = std::make_unique<BattleScreen>();
    made->setup_online(session, std::move(duel), elapsed);
    screen = app.root().add_child(std::move(made));
    return screen;
  }
};

TEST_F(OnlineBattleScreenTest, EarlyScreenWaitsOutTheServersIntro) {
  open_online(0.4);
  // 0.4 of the one-second intro has already gone by, so 0.6 is left to wait.
  EXPECT_NEAR(screen->_intro_remaining, 0.6, 1e-9);
  EXPECT_TRUE(screen->_pause_button->is_disabled());
  EXPECT_EQ(screen->_pause_button->text(), "В эфире");
  EXPECT_FALSE(screen->_speed_buttons[0]->is_visible());
  // Neither fighter is the player's seat, so the arena gets -1 rather than a side and the screen
  // says it is only watching.
  EXPECT_EQ(screen->arena->viewer_side(), -1);
  EXPECT_TRUE(has_text(*screen, "Наблюдение"));
  const double took = run_until([&] { return screen->_intro_remaining <= 0.0; });
  EXPECT_NEAR(took, 0.6, FRAME + 1e-9);
  EXPECT_EQ(screen->engine->elapsed, 0.0);
  driver.run_for(2.0, FRAME);
  const double wall = 0.4 + took + 2.0;
  // Wall time is the time before opening, the wait and the two seconds played. The engine moves in
  // ticks, so it may stand slightly off the exact schedule.
  EXPECT_NEAR(screen->engine->elapsed, Pace::game_time(wall), 0.051);
}

TEST_F(OnlineBattleScreenTest, LateScreenCatchesUpInOneFrameKeepingOnlyTheLastTicks) {
  session = played_session(2);
  // Measured on a throwaway copy; the screen gets a fresh duel that has not been played.
  const double duration = pair_duel()->simulate_to_end().duration;
  ASSERT_GT(duration, 3.0);
  // Aims one game second before the end, converted to wall time with the intro on top, so nearly
  // the whole duel has to be caught up.
  const double wall = Pace::INTRO + Pace::wall_time(duration - 1.0);
  open_online(wall);
  driver.step(FRAME);  // the one intro frame
  EXPECT_EQ(screen->engine->elapsed, 0.0);
  // Drops what the intro frame sent, so that front() below is the batch of the catch-up frame.
  arena->batches.clear();
  driver.step(FRAME);
  // Two frames have passed since opening, and the schedule counts them both, the intro frame
  // included.
  const double target = Pace::game_time(wall + 2 * FRAME);
  if (screen->engine->finished) GTEST_SKIP() << "this duel ended before the catch-up point";
  EXPECT_NEAR(screen->engine->elapsed, target, 0.051);
  ASSERT_FALSE(arena->batches.empty());
  for (const BattleEvent& event : arena->batches.front()) {
    // The skipped part of the duel must not reach the arena, which would otherwise play all its
    // blows at once. Only events from the last 0.16 game seconds may arrive.
    EXPECT_GE(event.time, screen->engine->elapsed - 0.16) << "an event of an early tick reached the arena";
  }
  EXPECT_NEAR(screen->_plaque->_remaining(), screen->engine->time_limit - screen->engine->elapsed, 1e-9);
}

TEST_F(OnlineBattleScreenTest, PauseButtonNamesTheScheduledSpeed) {
  struct Case {
    double elapsed;
    std::string label;
  };
  // Wall seconds (intro included) a little past each step of the schedule.
  for (const Case& c : {Case{Pace::INTRO + Pace::wall_time(8.0), "0,6×"}, Case{Pace::INTRO + Pace::wall_time(10.0), "1×"},
                        Case{Pace::INTRO + Pace::wall_time(25.0), "2×"}, Case{Pace::INTRO + Pace::wall_time(45.0), "3×"}}) {
    // The numbers 8, 10, 25 and 45 are game seconds, turned into wall time for the screen. The
    // first of the two frames ends the intro, the second catches up and sets the label.
    open_online(c.elapsed);
    driver.step(FRAME);
    driver.step(FRAME);
    // The label is compared only while the duel still runs, as a short one may be over by the
    // later steps.
    if (!screen->engine->finished) {
      EXPECT_EQ(screen->_pause_button->text(), "ЭФИР  ·  " + c.label);
    }
    screen->queue_free();
    driver.step(FRAME);
  }
}

TEST_F(OnlineBattleScreenTest, EndIsShownWithoutOverlayOrCallback) {
  open_online(0.0);
  run_until([&] { return screen->_result_shown; });
  ASSERT_TRUE(screen->_result_shown);
  // A watched duel gets the finish layer and the rune but no result layer, as there is no own
  // result to confirm.
  EXPECT_NE(screen->_finish_layer, nullptr);
  EXPECT_EQ(screen->_result_layer, nullptr);
  EXPECT_NE(screen->_rune, nullptr);
}

TEST_F(OnlineBattleScreenTest, StoppedScreenDoesNoFrameWork) {
  open_online(0.0);
  driver.run_for(2.0, FRAME);
  const double clock = arena->_clock();
  screen->set_running(false);
  driver.run_for(1.0, FRAME);
  // Exact equality shows that no frame reached the arena during the stopped second; the second
  // half checks that the same screen can go on afterwards.
  EXPECT_EQ(arena->_clock(), clock);
  screen->set_running(true);
  driver.run_for(0.5, FRAME);
  EXPECT_GT(arena->_clock(), clock);
}

// ---- the result's texts

SideSummary side_with(int64_t pid, std::vector<std::pair<std::string, double>> sources) {
  SideSummary side;
  side.participant_id = pid;
  side.name = "Ярослава";
  for (const auto& [name, damage] : sources) {
    SourceTally tally;
    tally.name = name;
    tally.damage = damage;
    // Health lost equals damage dealt here, so no part of it counts as absorbed.
    tally.hp_loss = damage;
    side.sources.push_back(tally);
  }
  return side;
}

TEST(BattleScreenHighlight, NamesTheReasonOrTheWinnersBiggestSource) {
  BattleSummary summary;
  summary.winner_side = 0;
  summary.winner_survivors = 2;
  summary.sides = {side_with(0, {{"Искра", 300.0}, {"Пламя", 700.0}, {"Жар", 700.0}}), side_with(1, {})};
  // 700 of 1700 is 41.2 %, shown as 41. Two sources tie at 700 and the one listed first is named.
  EXPECT_EQ(BattleScreen::_highlight(summary, 0), "Ярослава   ·   «Пламя» — 700 урона (41%)");
  summary.sides[0] = side_with(0, {{"Искра", 0.0}});
  // With no damage to name, the text falls back to the number of survivors.
  EXPECT_EQ(BattleScreen::_highlight(summary, 0), "Бой завершён. На стороне победителя выжило 2.");
  summary.reason = "timeout";
  // A timeout or a tie has its own sentence, which takes the place of the survivors' text although
  // the sources are unchanged.
  EXPECT_EQ(BattleScreen::_highlight(summary, 0), "Время вышло. Победил герой с большей долей здоровья.");
  summary.reason = "tie";
  EXPECT_EQ(BattleScreen::_highlight(summary, 0), "Ничья в бою. По правилам турнира победителя определил жребий.");
}

TEST_F(BattleScreenTest, LossNeverExceedsTheLosersLives) {
  open_offline();
  BattleSummary summary;
  summary.winner_side = 1;
  summary.winner_survivors = 3;
  summary.sides = {side_with(session.player_id, {}), side_with(session.current_opponent_id, {})};
  session.participants[session.player_id].hp = 1.7;
  // The formula would take more than the player has, so the loss is capped at the whole lives
  // left: 1.7 gives 1.
  EXPECT_EQ(screen->_loss(summary), 1);
  session.participants[session.player_id].hp = 100.0;
  // With 100 lives the cap is out of reach and the tournament's own formula for the round and
  // three survivors stands.
  EXPECT_EQ(screen->_loss(summary), GameSession::damage_for_loss(session.round, 3));
}

TEST_F(BattleScreenTest, EscapeClosesTheStatisticsWindow) {
  open_offline();
  run_until([&] { return screen->_result_shown; });
  ASSERT_NE(screen->_result_stats, nullptr);
  EXPECT_FALSE(screen->_result_stats->is_visible());
  named(*screen, "StatsButton")->visit([](engine::Node& node) {
    if (auto* button = dynamic_cast<engine::Button*>(&node)) button->pressed.emit();
    // Returning false ends the visit at the named node, so its children are not pressed as well.
    return false;
  });
  EXPECT_TRUE(screen->_result_stats->is_visible());
  driver.key(engine::Key::escape);
  EXPECT_FALSE(screen->_result_stats->is_visible());
}

TEST_F(BattleScreenTest, TheResultOverlayTakesTheKeysAtItsWayOnward) {
  open_offline();
  run_until([&] { return screen->_result_shown; });
  const engine::GuiRouter& router = *engine::GuiRouter::of(app.tree());
  ASSERT_NE(router.focus_owner(), nullptr);
  EXPECT_EQ(router.focus_owner()->name(), "ContinueButton");
  // Tab walks the overlay's buttons only: the top bar stays behind it.
  for (int i = 0; i < 8; ++i) {
    driver.key(engine::Key::tab);
    ASSERT_NE(router.focus_owner(), nullptr);
    EXPECT_TRUE(screen->_result_layer->is_ancestor_of(*router.focus_owner())) << router.focus_owner()->name();
  }
  while (router.focus_owner()->name() != "StatsButton") driver.key(engine::Key::tab);
  driver.key(engine::Key::enter);
  EXPECT_TRUE(screen->_result_stats->is_visible());
  // Opening the window moves focus onto its close button, and Escape gives it back to the button
  // that opened it; without that, keyboard users would lose their place.
  EXPECT_EQ(router.focus_owner()->name(), "StatsClose");
  driver.key(engine::Key::escape);
  EXPECT_EQ(router.focus_owner()->name(), "StatsButton");
  while (router.focus_owner()->name() != "ContinueButton") driver.key(engine::Key::tab);
  driver.key(engine::Key::enter);
  // Continue works from the keyboard too, and reports the duel once.
  EXPECT_EQ(finished.size(), 1U);
}

}  // namespace
}  // namespace velkor
