// The team battle fought again on the client from a practice snapshot.
#include "team/team_battle.h"

#include <gtest/gtest.h>

#include <bit>
#include <span>

#include "battle/pace.h"
#include "battle/team_round_report.h"
#include "engine/label.h"
#include "screens/duel_arena.h"
#include "team/team_arena.h"
#include "team/team_battle_mirror.h"
#include "team_screen_fixture.h"

namespace velkor {
namespace {

// Lets tests compare the battle shown on the client with the server's report and with a separate
// run of the same inputs. to_battle comes first in each test: it fills `battle_snapshot` and
// `session`, from which both the shown battle and the reference are built.
class TeamBattleTest : public TeamScreenFixture {
 protected:
  // The first battle of a seeded practice, and the session mirrored from it.
  void to_battle(int64_t seed) {
    latest = practice.start("Ника", seed);
    battle_snapshot = play_until([](const Value& s) { return phase_is(s, "battle"); });
    ASSERT_TRUE(phase_is(battle_snapshot, "battle"));
    std::string why;
    session = TeamBattleMirror::session(battle_snapshot, &why);
    ASSERT_NE(session, nullptr) << why;
  }
  // The server's report of the battle being fought.
  Value server_report() const { return member(member(practice.table()->d, "fight"), "report"); }
  // "finished" is taken out here and out of the server's report as well, so the comparison covers
  // the remaining fields.
  static Value report_of(const TeamSim& sim, int round) {
    Value report = TeamRoundReport::of(sim.get_team_summary(), round).to_value();
    report.erase("finished");
    return report;
  }
  // A reference battle from the same inputs, fought whole: its events' digest.
  static uint64_t reference_digest(const GameSession& model, std::size_t* count) {
    // A simulation of its own, with no view attached, so that it shares nothing with the shown
    // battle but the session's data.
    TeamSim sim;
    std::array<int, 6> support{};
    for (int seat = 0; seat < 6; ++seat) {
      const int64_t ally = get_int(model.participants[static_cast<std::size_t>(seat)].extra, "support", -1);
      // A support seat counts only if it names another hero of the same team. A missing value, the
      // seat itself or a seat of the other team becomes -1, meaning none.
      support[static_cast<std::size_t>(seat)] =
          ally >= 0 && ally != seat && TeamSim::team_of(static_cast<int>(ally)) == TeamSim::team_of(seat) ? static_cast<int>(ally) : -1;
    }
    sim.configure_team(duel_records<6>(model.participants), support, model.active_schools,
                       model.current_pairs.front().seed.value_or(0), model.round);
    // Must equal the limit of the shown battle, or a long fight would end at a different moment.
    sim.time_limit = TeamBattle::TIME_LIMIT;
    uint64_t digest = 1469598103934665603ULL;
    // Xor and then multiply, so the order of the values matters as well as the values. The start
    // value, the factor and the order of the fields below have to stay in step with event_digest,
    // or equal fights would give unequal digests.
    const auto mix = [&](uint64_t v) {
      digest ^= v;
      digest *= 1099511628211ULL;
    };
    *count = 0;
    while (!sim.finished) {
      // The reference moves in steps of 1.0 while the shown battle is driven in frames of 0.1, so
      // equal digests also show that the step length does not alter the fight.
      sim.update(1.0);
      for (const BattleEvent& e : sim.drain_events()) {
        mix(static_cast<uint64_t>(e.t));
        // The raw bits of the double go in, so the smallest difference in a time or an amount
        // changes the digest.
        mix(std::bit_cast<uint64_t>(e.time));
        mix(static_cast<uint64_t>(e.side));
        mix(static_cast<uint64_t>(e.uid));
        mix(static_cast<uint64_t>(e.target_uid));
        mix(std::bit_cast<uint64_t>(e.amount));
        ++*count;
      }
    }
    return digest;
  }

  Value battle_snapshot;
  std::unique_ptr<GameSession> session;
};

TEST_F(TeamBattleTest, TheShownBattleEndsAsTheServersAndShowsTheSameEventsAsAFreshRun) {
  to_battle(23);
  // Read before the client's battle is even created: the server already holds the result that the
  // client has to reach by itself.
  const Value expected = [&] {
    Value report = server_report();
    report.erase("finished");
    return report;
  }();
  auto* battle = add<TeamBattle>();
  ASSERT_TRUE(battle->setup(*session, battle_snapshot));
  EXPECT_FALSE(battle->sim->silent);
  ASSERT_TRUE(driver.run_until([&] { return battle->sim->finished; }, 200.0, 0.1));
  EXPECT_EQ(report_of(*battle->sim, session->round), expected);
  std::size_t count = 0;
  const uint64_t digest = reference_digest(*session, &count);
  // Without this, two runs that produced no events at all would agree.
  EXPECT_GT(count, 0u);
  EXPECT_EQ(battle->events_shown(), count);
  EXPECT_EQ(battle->event_digest(), digest);
  // Once the end is shown the arena names the winning team.
  ASSERT_TRUE(driver.run_until([&] { return battle->arena->victory() >= 0; }, 10.0, 0.1));
  EXPECT_EQ(battle->arena->victory(), battle->sim->winner_team);
  EXPECT_EQ(battle->team_arena()->victory(), battle->sim->winner_team);
}

TEST_F(TeamBattleTest, AJoinAtTheSnapshotsElapsedTimeStartsThereAndFollowsTheServersClock) {
  to_battle(23);
  Value late = battle_snapshot;
  late["elapsed"] = 9.0;
  auto* battle = add<TeamBattle>();
  ASSERT_TRUE(battle->setup(*session, late));
  // `elapsed` in a snapshot is wall time, which Pace turns into game time. The simulation moves in
  // whole ticks and may therefore be off by up to one.
  EXPECT_NEAR(battle->sim->elapsed, Pace::game_time(9.0), BattleEngine::TICK);
  Value clock = late;
  clock["elapsed"] = 12.0;
  clock["health"] = Value::array({100, 88});
  // The driver does not run between the two clocks, so the way from 9 to 12 seconds has to be made
  // up inside this call.
  battle->sync_clock(clock);
  EXPECT_NEAR(battle->sim->elapsed, Pace::game_time(12.0), BattleEngine::TICK);
  EXPECT_EQ(battle->lives()[1], 88);
  EXPECT_NE(battle->lives_label(1)->text().find("88"), std::string::npos);
  // An older record never turns the battle back.
  clock["elapsed"] = 10.0;
  battle->sync_clock(clock);
  EXPECT_NEAR(battle->sim->elapsed, Pace::game_time(12.0), BattleEngine::TICK);
}

TEST_F(TeamBattleTest, ALostLinkStopsTheBattleAndTheNextClockBringsItToTheServersTime) {
  to_battle(23);
  auto* battle = add<TeamBattle>();
  ASSERT_TRUE(battle->setup(*session, battle_snapshot));
  driver.run_for(1.0, 0.1);
  battle->set_link_up(false);
  const double stopped = battle->sim->elapsed;
  const double wall = battle->wall_time();
  driver.run_for(3.0, 0.1);
  // Compared exactly and not within a tick: nothing at all may move while the link is down.
  EXPECT_EQ(battle->sim->elapsed, stopped);
  EXPECT_EQ(battle->wall_time(), wall);
  EXPECT_TRUE(battle->arena->paused());
  EXPECT_TRUE(driver.find("LinkDown", true) != nullptr);
  Value clock = make_dict();
  // The server went on for the three seconds during which the client stood still.
  clock["elapsed"] = wall + 3.0;
  battle->sync_clock(clock);  // still down: ignored
  EXPECT_EQ(battle->sim->elapsed, stopped);
  battle->set_link_up(true);
  // The same clock has to be given again, because the one that came while the link was down was
  // dropped and not kept for later.
  battle->sync_clock(clock);
  EXPECT_NEAR(battle->sim->elapsed, Pace::game_time(wall + 3.0), BattleEngine::TICK);
  EXPECT_FALSE(battle->arena->paused());
  driver.run_for(0.5, 0.1);
  // Besides the jump to the server's time, the battle must run on by its own frames again.
  EXPECT_GT(battle->sim->elapsed, Pace::game_time(wall + 3.0));
}

TEST_F(TeamBattleTest, ReplayModeDoesNothingPerFrameAndEveryPlateNamesItsHeroAndBond) {
  to_battle(23);
  auto* battle = add<TeamBattle>();
  // Set before setup, so the battle is a replay from its first frame.
  battle->replay = true;
  Value state = make_dict();
  state["health"] = Value::array({100, 100});
  state["elapsed"] = 0.0;
  state["training"] = true;
  ASSERT_TRUE(battle->setup(*session, state));
  driver.run_for(2.0, 0.1);
  EXPECT_EQ(battle->sim->elapsed, 0.0);
  EXPECT_EQ(battle->_cards.size(), 6u);
  for (int seat = 0; seat < 6; ++seat) {
    const std::string text = battle->plate_label(seat)->text();
    EXPECT_NE(text.find(session->participants[static_cast<std::size_t>(seat)].name), std::string::npos) << seat;
    EXPECT_NE(text.find("Связь"), std::string::npos) << text;
  }
  // Seats 0..2 stand on the left, 3..5 on the right, each in its own rank.
  std::array<int, 3> ranks{};
  // Counts how often each rank occurs among the first three seats. One of each is required, but
  // which seat has which is left open; a rank also serves as an index here and must stay within 0
  // to 2.
  for (int seat = 0; seat < 3; ++seat) ranks[static_cast<std::size_t>(battle->team_arena()->rank_of(seat))] += 1;
  EXPECT_EQ(ranks, (std::array<int, 3>{1, 1, 1}));
  EXPECT_LT(battle->_cards[0].position.x, battle->_cards[3].position.x);
  // Two samples pin the height by hero and rank: 291 times 1.055 is 307.005 for solan in rank 0,
  // and ignis in rank 2 stands at 249 exactly.
  EXPECT_DOUBLE_EQ(TeamArena::figure_height("solan", 0), 291.0 * 1.055);
  EXPECT_DOUBLE_EQ(TeamArena::figure_height("ignis", 2), 249.0);
}

TEST_F(TeamBattleTest, SavesAPicture) {
  use_real_fonts();
  to_battle(23);
  auto* battle = add<TeamBattle>();
  ASSERT_TRUE(battle->setup(*session, battle_snapshot));
  expect_clean_shot("battle", 6.0);
}

// A joint strike over the second seat and a bond over every other hero.
TEST_F(TeamBattleTest, SavesAPictureOfTheAidCaptions) {
  use_real_fonts();
  to_battle(23);
  auto* battle = add<TeamBattle>();
  ASSERT_TRUE(battle->setup(*session, battle_snapshot));
  driver.run_for(6.0);
  ArenaView& view = *battle->team_arena();
  // The events go straight to the view and not through the simulation, so the fight itself is
  // unchanged, and all six captions start at the same moment and have to share one picture.
  for (int seat = 0; seat < 6; ++seat) {
    const BattleUnit* hero = view.engine->get_side_hero(seat);
    ArenaEvent event;
    event.t = EventType::aid;
    event.side = seat;
    event.target_uid = hero->uid;
    // Each bond carries its seat number, which lets a reader of the picture tell whose caption is
    // whose.
    event.source = seat == 1 ? "Грозовой разлом" : "Связь героя " + std::to_string(seat);
    event.color = "#ffcc66";
    event.data = Value::object();
    event.data["kind"] = seat == 1 ? "combo" : "bond";
    event.data["partner"] = 2;
    view._handle_event(ScheduledEvent(event));
  }
  expect_clean_shot("battle_aid", 0.3);
}

}  // namespace
}  // namespace velkor
