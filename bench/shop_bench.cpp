// One full shop redraw in the large-card view: the shared redraw rebuilds
// every widget of the nine-card demo shop (nine owned, three offered), with
// the card readouts recomputed, then one frame lays the view out and records
// every painting, emblem and text. The target is 8 ms at 1920 x 1080.
#include <benchmark/benchmark.h>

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
  for (auto _ : state) {
    shop->_readouts.clear();
    shop->_refresh_all();
    app.step();
  }
  state.counters["widgets"] = static_cast<double>(shop->_simple->child_count());
  engine::Theme::set_project_default(nullptr);
}
BENCHMARK(BM_ShopRedrawLargeCards)->Unit(benchmark::kMillisecond);

}  // namespace
