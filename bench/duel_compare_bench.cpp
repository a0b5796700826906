// Opening the what-if comparison: the window built over a finished duel of
// the player, its first trial fought and both columns laid out with the
// bundled fonts, then closed. The target: at most 25 ms (release build,
// headless).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/battle_engine.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/duel_compare.h"

namespace {

using namespace velkor;

void BM_WhatIfOpening(benchmark::State& state) {
  engine::HeadlessApp app;
  engine::GuiRouter gui(app.tree(), &app.display());
  engine::Theme::set_project_default(UiKit::build_theme());
  GameSession model;
  model.setup_new_run(5150, "Тестер");
  model.start_run("ignis");
  while (model.round < 6) {
    auto duel = model.create_player_battle();
    model.finish_round(duel->simulate_to_end(90.0));
    if (!model.advance_round()) break;
  }
  // The player never shopped here: it fights with the build of the richest
  // computer seat.
  Participant& player = model.participants[static_cast<std::size_t>(model.player_id)];
  for (const Participant& seat : model.participants) {
    if (seat.build.size() > player.build.size() && seat.id != model.player_id) {
      player.build = seat.build;
      player.level = seat.level;
    }
  }
  std::unique_ptr<BattleEngine> fought = model.create_player_battle();
  fought->simulate_to_end(90.0);
  if (!DuelCompare::available(&model, fought.get())) {
    state.SkipWithError("no comparison for this duel");
    return;
  }
  for (auto _ : state) {
    DuelCompare* window = DuelCompare::open_duel(app.root(), model, *fought);
    app.step(1.0 / 60.0);
    window->close();
    app.step(0.0);  // frees the window
  }
  engine::Theme::set_project_default(nullptr);
}
BENCHMARK(BM_WhatIfOpening)->Unit(benchmark::kMillisecond);

}  // namespace
