// The game's window resting on the title, the hero select and the shop: no
// input, nothing changing but the screens' slow ambient motion (twinkling
// stars, drifting motes, candle light, the hero standing idle). Each
// iteration runs the real window's frame loop for one second of wall time
// after the screen has settled, so the CPU column is the main thread's CPU
// per resting second; `process_cpu_percent` adds every other thread of the
// process (the renderer's, the audio device's). Needs a display: run it
// under a virtual one, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/resting_window_bench
// and it is skipped without one.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_services.h"
#include "app/main.h"
#include "engine/audio_server.h"
#include "engine/canvas.h"
#include "engine/gui_router.h"
#include "engine/sdl_app.h"
#include "engine/sdl_audio_device.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "kit/velkor_audio.h"

namespace {

using namespace velkor;

enum class Screen { title, hero_select, shop };

constexpr engine::Color CANVAS_COLOR = engine::Color::hex(0x101f35ff);
constexpr double SETTLE_SECONDS = 4.0;  // fades, the hero's greeting, first layers

double seconds_of(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Frames of the window's own loop for `seconds` of wall time.
void rest(engine::SdlApp& app, double seconds) {
  const double until = seconds_of(CLOCK_MONOTONIC) + seconds;
  while (seconds_of(CLOCK_MONOTONIC) < until) app.run_frame();
}

void BM_RestingWindow(benchmark::State& state, Screen screen) {
  // Before the window, so that the services outlive the tree that uses them.
  GameServices services;
  engine::SdlApp::Options options;
  options.title = "resting window";
  std::string error;
  const std::unique_ptr<engine::SdlApp> app = engine::SdlApp::open(options, error);
  if (!app) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  // As the game's entry sets itself up.
  std::unique_ptr<engine::AudioServer> audio_server;
  app->set_clear_color(CANVAS_COLOR);
  auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::SdlRenderBackend>(app->renderer()));
  canvas->set_clear_color(CANVAS_COLOR);
  engine::Canvas* painter = canvas.get();
  app->set_painter(std::move(canvas));
  engine::Theme::set_project_default(UiKit::build_theme());
  const engine::GuiRouter gui(app->tree(), app.get());
  audio_server = std::make_unique<engine::AudioServer>(std::make_unique<engine::SdlAudioDevice>());
  app->tree().root().add_new<VelkorAudio>(audio_server.get(), app.get());
  auto* game = app->tree().root().add_new<Main>(*app, services.screens(), std::vector<std::string>{});
  app->set_closes_on_request(false);
  // A new run clears the run save: never the player's.
  game->save_path = (std::filesystem::temp_directory_path() / "velkor_resting_bench_run.json").string();
  game->start();
  app->set_window_size(engine::Vec2i(1920, 1080));
  if (screen != Screen::title) game->_start_new_run();
  if (screen == Screen::shop) game->_on_hero_confirmed("ignis");
  SDL_ShowWindow(app->window());
  rest(*app, SETTLE_SECONDS);

  double process_cpu = 0.0;
  double wall = 0.0;
  uint64_t frames = 0;
  int layers = 0;
  for (auto _ : state) {
    const double wall_start = seconds_of(CLOCK_MONOTONIC);
    const double process_start = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
    const uint64_t frames_start = app->tree().frame_count();
    rest(*app, 1.0);
    frames += app->tree().frame_count() - frames_start;
    process_cpu += seconds_of(CLOCK_PROCESS_CPUTIME_ID) - process_start;
    wall += seconds_of(CLOCK_MONOTONIC) - wall_start;
    layers = painter->stats().layers_composed;
  }
  state.counters["process_cpu_percent"] = 100.0 * process_cpu / wall;
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["layers"] = layers;
  engine::Theme::set_project_default(nullptr);
}
BENCHMARK_CAPTURE(BM_RestingWindow, title, Screen::title)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestingWindow, hero_select, Screen::hero_select)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestingWindow, shop, Screen::shop)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
