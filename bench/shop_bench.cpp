// One full shop redraw in the large-card view: the shared redraw rebuilds
// every widget of the nine-card demo shop (nine owned, three offered), with
// the card readouts recomputed, then one frame lays the view out and records
// every painting, emblem and text. The target is 3 ms at 1920 x 1080.
//
// Instruction counts without the machine's load: only the redraws are
// counted under
//   valgrind --tool=callgrind --collect-atstart=no build/ci/bench/shop_bench
// (the loop toggles the collection where valgrind's header is installed).
#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELKOR_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define VELKOR_TOGGLE_COLLECT()
#endif

#include <memory>

#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/large_cards.h"
#include "shop/shop_screen.h"

namespace {

using namespace velkor;

void BM_ShopRedrawLargeCards(benchmark::State& state) {
  engine::HeadlessApp app;
  engine::GuiRouter gui(app.tree(), &app.display());
  app.set_painter(std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>()));
  engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
  engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
  engine::Theme::set_project_default(UiKit::build_theme());

  const std::unique_ptr<GameSession> demo = ShopScreen::demo_session(9);
  auto made = std::make_unique<ShopScreen>();
  made->setup(*demo);
  ShopScreen* shop = app.root().add_child(std::move(made));
  app.step();  // assembly; fonts and pictures opened once, as in a running game
  app.step();
  VELKOR_TOGGLE_COLLECT();
  for (auto _ : state) {
    shop->_readouts.clear();
    shop->_refresh_all();
    app.step();
  }
  VELKOR_TOGGLE_COLLECT();
  state.counters["redraws"] = static_cast<double>(state.iterations());
  state.counters["widgets"] = static_cast<double>(shop->_simple->child_count());
  engine::Theme::set_project_default(nullptr);
}
BENCHMARK(BM_ShopRedrawLargeCards)->Unit(benchmark::kMillisecond);

}  // namespace
