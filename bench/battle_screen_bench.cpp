// An online battle screen opened 40 s into a duel: its first running frame
// runs the engine 800 ticks to the scheduled time and hands only the last
// ticks' events to the arena. It must stay within 5 ms (release build, the
// arena without pictures).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/battle_engine.h"
#include "battle/battle_unit.h"
#include "battle/pace.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/battle_screen.h"
#include "screens/fake_duel_arena.h"

namespace {

using namespace velkor;

constexpr double BATTLE_TIME = 40.0;

constexpr int64_t SEED = 17;
constexpr double TOUGHNESS = 6.0;

// The duel of seats 2 and 3 with heroes six times as tough, so that the
// opening round's bare builds still fight past the measured point.
std::unique_ptr<BattleEngine> long_duel(const GameSession& session) {
  auto duel = std::make_unique<BattleEngine>();
  duel->configure(session.participants[2], session.participants[3], session.active_schools, SEED, session.round);
  for (int side = 0; side < 2; ++side) {
    BattleUnit* hero = duel->get_side_hero(side);
    hero->max_hp *= TOUGHNESS;
    hero->hp = hero->max_hp;
  }
  return duel;
}

void BM_OnlineScreenCatchUpFrame(benchmark::State& state) {
  engine::HeadlessApp app;
  engine::GuiRouter gui(app.tree(), &app.display());
  engine::Theme::set_project_default(UiKit::build_theme());
  const DuelArena::FactoryScope arenas([] { return std::make_unique<FakeDuelArena>(); });
  GameSession session;
  session.setup_new_run(5150, "Тестер");
  session.start_run("ignis");
  const double duration = long_duel(session)->simulate_to_end().duration;
  state.counters["duel_seconds"] = duration;
  if (duration < BATTLE_TIME + 1.0) {
    state.SkipWithError("the duel ends before the measured point");
    return;
  }
  const double elapsed = Pace::INTRO + Pace::wall_time(BATTLE_TIME);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<BattleEngine> duel = long_duel(session);
    auto made = std::make_unique<BattleScreen>();
    made->setup_online(session, std::move(duel), elapsed);
    BattleScreen* screen = app.root().add_child(std::move(made));
    app.step(1.0 / 60.0);  // the one intro frame
    state.ResumeTiming();
    app.step(1.0 / 60.0);
    state.PauseTiming();
    const bool reached = screen->engine->elapsed >= BATTLE_TIME;
    screen->queue_free();
    app.step(1.0 / 60.0);
    state.ResumeTiming();
    if (!reached) {
      state.SkipWithError("the frame did not reach the scheduled time");
      break;
    }
  }
}
BENCHMARK(BM_OnlineScreenCatchUpFrame)->Unit(benchmark::kMillisecond);

}  // namespace
