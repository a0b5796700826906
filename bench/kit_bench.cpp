// The kit's costs on the interface thread: a page of kit widgets built and
// laid out (screens rebuild whole pages on every change; target 2 ms for
// 300 widgets), and the raw hero recipe, which runs synchronously at the
// first request of a hero's picture (target 150 ms on a 1024 x 1024 painting),
// and one desktop frame of the animated backdrop behind six screens, its
// painting recorded and replayed with the motes (target 1 ms, release build),
// and all seventy skill paintings recorded at the large offer size and at
// the tile size (the shop paints up to 14 per redraw; target 0.3 ms each).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/canvas.h"
#include "engine/theme.h"
#include "catalog/game_database.h"
#include "kit/art_pipeline.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"

namespace {

using velkor::ArtPipeline;
using velkor::UiKit;
using namespace velkor::engine;

constexpr int WIDGETS_PER_ROW = 6;

// One row: a box with a label, a badge (panel and label), a button and a bar.
void add_row(BoxContainer& page, int i) {
  auto row = UiKit::hbox();
  row->add_child(UiKit::label("Странник пустошей №" + std::to_string(i)));
  row->add_child(UiKit::badge(i % 2 ? "Редкий" : "Новое", UiKit::BLUE));
  row->add_child(UiKit::button("Купить за " + UiKit::fmt_int(3 + i % 5)));
  row->add_child(UiKit::progress(i % 10, 10));
  page.add_child(std::move(row));
}

void build_page(HeadlessApp& app, int widgets) {
  Node& root = app.root();
  if (Node* old = root.find_child("Page", false)) root.detach_child(*old);
  auto page = UiKit::vbox();
  page->set_name("Page");
  page->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  for (int i = 0; i < widgets / WIDGETS_PER_ROW; ++i) add_row(*page, i);
  root.add_child(std::move(page))->ensure_layout();
}

void BM_KitPageBuiltAndLaidOut(benchmark::State& state) {
  HeadlessApp app;
  GuiRouter gui(app.tree(), &app.display());
  Theme::set_project_default(UiKit::build_theme());
  const int widgets = static_cast<int>(state.range(0));
  build_page(app, widgets);  // fonts opened and texts cached once, as in a running game
  for (auto _ : state) build_page(app, widgets);
  state.counters["widgets"] = widgets;
  Theme::set_project_default(nullptr);
}
BENCHMARK(BM_KitPageBuiltAndLaidOut)->Arg(300)->Unit(benchmark::kMillisecond);

// A painted hero on a dark, slightly noisy backdrop that touches every edge.
Image hero_painting() {
  constexpr int SIDE = 1024;
  Image painting(SIDE, SIDE);
  uint32_t noise = 12345;
  for (int y = 0; y < SIDE; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const float grain = static_cast<float>((noise >> 24) % 6) / 255.0f;
      const double dx = (x - 512.0) / 260.0;
      const double dy = (y - 560.0) / 420.0;
      const bool figure = dx * dx + dy * dy < 1.0;
      painting.set_pixel(x, y, figure ? Color(0.7f + grain, 0.35f, 0.2f + grain)
                                      : Color(0.16f + grain, 0.18f + grain, 0.22f));
    }
  }
  // A few specks the clean-up must drop.
  for (int i = 0; i < 40; ++i) painting.fill_rect(Rect2i(40 + i * 23, 900 - i * 7, 3, 3), Color(0.9f, 0.9f, 0.9f));
  return painting;
}

// Times `recipe` on a fresh copy of the painting per iteration.
template <typename Recipe>
void time_recipe(benchmark::State& state, Recipe&& recipe) {
  const Image painting = hero_painting();
  for (auto _ : state) {
    Image image = painting;
    ArtPipeline::clean_hero(image);
    const Image result = recipe(image);
    benchmark::DoNotOptimize(result.data().data());
  }
}

void BM_ProcessedHeroRecipe(benchmark::State& state) {
  time_recipe(state, [](const Image& cleaned) {
    Image figure = ArtPipeline::trim_transparent(cleaned, 8);
    ArtPipeline::fit_max(figure, 900, 900);
    return figure;
  });
}
BENCHMARK(BM_ProcessedHeroRecipe)->Unit(benchmark::kMillisecond);

void BM_GeneratedPortrait(benchmark::State& state) {
  time_recipe(state, [](const Image& cleaned) { return ArtPipeline::make_portrait(cleaned, 512); });
}
BENCHMARK(BM_GeneratedPortrait)->Unit(benchmark::kMillisecond);

// The busiest variant: the observatory sky, 165 stars and both mote emitters.
void BM_BackdropDesktopFrame(benchmark::State& state) {
  HeadlessApp app;
  GuiRouter gui(app.tree(), &app.display());
  app.set_painter(std::make_unique<Canvas>(std::make_unique<RecordingBackend>()));
  auto backdrop = std::make_unique<velkor::VelkorBackdrop>();
  backdrop->configure("hero_select", UiKit::GOLD);
  app.root().add_child(std::move(backdrop));
  for (int i = 0; i < 10; ++i) app.step(1.0 / 60.0);  // pictures loaded, motes out
  for (auto _ : state) app.step(1.0 / 60.0);
}
BENCHMARK(BM_BackdropDesktopFrame)->Unit(benchmark::kMicrosecond);

// Every card's painting recorded once per iteration, pictures loaded before.
void BM_SkillPaintingsRecorded(benchmark::State& state) {
  const Vec2 size(static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
  std::vector<std::unique_ptr<velkor::SkillPainting>> paintings;
  for (const velkor::SkillRecord& skill : velkor::GameDatabase::skills()) {
    auto painting = std::make_unique<velkor::SkillPainting>();
    painting->in_arch = paintings.size() % 2 == 0;
    painting->configure(skill);
    painting->set_size(size);
    paintings.push_back(std::move(painting));
  }
  Canvas canvas(std::make_unique<RecordingBackend>());
  DrawCommand::List list;
  const auto record_all = [&] {
    for (const auto& painting : paintings) {
      canvas.begin_record(list);
      painting->draw(canvas);
      canvas.end_record();
      benchmark::DoNotOptimize(list.size());
    }
  };
  record_all();  // the world paintings and the glow loaded, as in a running game
  for (auto _ : state) record_all();
  const double count = static_cast<double>(paintings.size());
  state.counters["paintings"] = count;
  state.counters["per_painting"] =
      benchmark::Counter(count * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkillPaintingsRecorded)->Args({260, 180})->Args({70, 48})->Unit(benchmark::kMillisecond);

}  // namespace
