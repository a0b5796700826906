// The game's window resting on the title, the hero select and the shop: no
// input, nothing changing but the screens' slow ambient motion (twinkling
// stars, drifting motes, candle light, the hero standing idle). Each
// iteration runs the real window's frame loop for one second of wall time
// after the screen has settled, so the CPU column is the main thread's CPU
// per resting second; `process_cpu_percent` adds every other thread of the
// process (the renderer's, the audio device's), and the counters split it
// by thread: `main_thread_percent`, `rasteriser_percent` (Mesa's llvmpipe
// threads) and `other_threads_percent`. What the software rasteriser works
// on is the area the canvas covers on the window per presented frame:
// `drawn_megapixels_per_frame` of triangles (overlaps counted each time) and
// `composed_megapixels_per_frame` of kept layers and of the kept frame's
// copy to the window. Needs a display: run it
// under a virtual one, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/resting_window_bench
// and it is skipped without one.
#include <benchmark/benchmark.h>

#include <time.h>

#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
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

// CPU seconds of this process's threads, the main one, Mesa's rasterising
// threads and the rest, from /proc/self/task/*/stat.
struct ThreadTimes {
  double main = 0.0;
  double rasteriser = 0.0;
  double other = 0.0;
};

ThreadTimes thread_times() {
  ThreadTimes times;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  const std::string main_id = std::to_string(getpid());
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return times;
  while (const dirent* entry = readdir(tasks)) {
    const std::string id = entry->d_name;
    if (id == "." || id == "..") continue;
    std::ifstream stat("/proc/self/task/" + id + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name_start = line.find('(');
    const size_t name_end = line.rfind(')');
    if (name_start == std::string::npos || name_end == std::string::npos) continue;
    const std::string name = line.substr(name_start + 1, name_end - name_start - 1);
    // After the name: state, then fields 4 to 13, then utime and stime.
    std::istringstream fields(line.substr(name_end + 2));
    std::string field;
    for (int i = 3; i <= 13; ++i) fields >> field;
    double user = 0.0;
    double system = 0.0;
    fields >> user >> system;
    const double seconds = (user + system) / tick;
    if (id == main_id) {
      times.main += seconds;
    } else if (name.rfind("llvmpipe", 0) == 0) {
      times.rasteriser += seconds;
    } else {
      times.other += seconds;
    }
  }
  closedir(tasks);
  return times;
}

// The window's backend, counting the area of what reaches the window.
class MeteredBackend : public engine::RenderBackend {
 public:
  explicit MeteredBackend(std::unique_ptr<engine::SdlRenderBackend> inner) : _inner(std::move(inner)) {}
  double drawn = 0.0;     // pixels of triangles and clears on the window, since the start
  double composed = 0.0;  // pixels of layers composed on it
  uint64_t presents = 0;

  engine::Vec2 output_size() const override { return _inner->output_size(); }
  void begin_frame(const engine::Rect2& canvas_area, engine::Color canvas_color) override {
    if (!_in_layer) drawn += limited_area(engine::Rect2(engine::Vec2(), _inner->output_size()));
    _inner->begin_frame(canvas_area, canvas_color);
  }
  void draw_geometry(const engine::BatchKey& key, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices) override {
    if (!_in_layer) drawn += area(vertices, indices, key);
    _inner->draw_geometry(key, vertices, indices);
  }
  void end_frame() override { _inner->end_frame(); }
  void present() override {
    ++presents;
    _inner->present();
  }
  bool supports_layers() const override { return _inner->supports_layers(); }
  bool begin_layer(int index) override {
    _in_layer = _inner->begin_layer(index);
    return _in_layer;
  }
  void end_layer() override {
    _in_layer = false;
    _inner->end_layer();
  }
  void compose_layer(int index, const engine::Rect2& area, bool opaque) override {
    // At most: an upper layer composes only its covered cells.
    composed += limited_area(area);
    _inner->compose_layer(index, area, opaque);
  }
  KeptFrame begin_kept_frame() override {
    const KeptFrame kept = _inner->begin_kept_frame();
    _in_kept = kept != KeptFrame::none;
    return kept;
  }
  void limit_to(std::span<const engine::Rect2> areas) override {
    _limited = true;
    _limits.assign(areas.begin(), areas.end());
    _inner->limit_to(areas);
  }
  void end_kept_frame() override {
    _inner->end_kept_frame();
    if (_in_kept) composed += _inner->copied_to_window();
    _in_kept = false;
    _limited = false;
    _limits.clear();
  }

 private:
  // Triangles' area, at most that of their clip.
  static double area(std::span<const engine::Vertex> v, std::span<const int> indices, const engine::BatchKey& key) {
    double sum = 0.0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const engine::Vertex& a = v[static_cast<size_t>(indices[t])];
      const engine::Vertex& b = v[static_cast<size_t>(indices[t + 1])];
      const engine::Vertex& c = v[static_cast<size_t>(indices[t + 2])];
      sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return key.clipped ? std::min(sum, key.clip.size.x * key.clip.size.y) : sum;
  }
  // What of `area` a kept frame's limit lets through.
  double limited_area(const engine::Rect2& area) const {
    if (!_limited) return area.size.x * area.size.y;
    double sum = 0.0;
    for (const engine::Rect2& limit : _limits) {
      const engine::Rect2 part = area.intersection(limit);
      if (part.has_area()) sum += part.size.x * part.size.y;
    }
    return sum;
  }
  std::unique_ptr<engine::SdlRenderBackend> _inner;
  bool _in_layer = false;
  bool _in_kept = false;
  bool _limited = false;
  std::vector<engine::Rect2> _limits;
};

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
  auto metered = std::make_unique<MeteredBackend>(std::make_unique<engine::SdlRenderBackend>(app->renderer()));
  MeteredBackend* meter = metered.get();
  auto canvas = std::make_unique<engine::Canvas>(std::move(metered));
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
  const ThreadTimes threads_start = thread_times();
  const double drawn_start = meter->drawn;
  const double composed_start = meter->composed;
  const uint64_t presents_start = meter->presents;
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
  const ThreadTimes threads_end = thread_times();
  const auto percent = [wall](double seconds) { return 100.0 * seconds / wall; };
  state.counters["process_cpu_percent"] = percent(process_cpu);
  state.counters["main_thread_percent"] = percent(threads_end.main - threads_start.main);
  state.counters["rasteriser_percent"] = percent(threads_end.rasteriser - threads_start.rasteriser);
  state.counters["other_threads_percent"] = percent(threads_end.other - threads_start.other);
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  const uint64_t presents = meter->presents - presents_start;
  state.counters["presents_per_second"] = static_cast<double>(presents) / wall;
  const auto per_frame = [presents](double pixels) {
    return presents > 0 ? pixels / 1e6 / static_cast<double>(presents) : 0.0;
  };
  state.counters["drawn_megapixels_per_frame"] = per_frame(meter->drawn - drawn_start);
  state.counters["composed_megapixels_per_frame"] = per_frame(meter->composed - composed_start);
  state.counters["layers"] = layers;
  engine::Theme::set_project_default(nullptr);
}
BENCHMARK_CAPTURE(BM_RestingWindow, title, Screen::title)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestingWindow, hero_select, Screen::hero_select)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RestingWindow, shop, Screen::shop)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
