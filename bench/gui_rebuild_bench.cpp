// The shop's rebuild: on every change it throws its widgets away and makes
// 150-300 new ones. A rebuild with its layout must cost well under a frame
// (16.7 ms): creating a control does no font, theme or texture work, and
// the lazy layout measures each text once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/control.h"
#include "engine/flat_box.h"
#include "engine/grid_container.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "engine/panel_container.h"
#include "engine/progress_bar.h"
#include "engine/recording_backend.h"
#include "engine/scroll_container.h"
#include "engine/texture_rect.h"
#include "engine/theme.h"

namespace {

using namespace velkor::engine;

std::shared_ptr<Theme> shop_theme() {
  auto theme = std::make_shared<Theme>();
  auto card = std::make_shared<FlatBox>(Color::hex(0x1b2a40ff));
  card->set_corner_radius_all(10);
  card->set_border_width_all(2);
  card->set_border_color(Color::hex(0x3a5478ff));
  card->set_shadow_size(8);
  card->set_shadow_offset(Vec2(0, 4));
  card->set_content_margin_all(12);
  theme->set_style_box("PanelContainer", "panel", card);
  theme->set_default_font_size(18);
  return theme;
}

// One offer card: 6 widgets (card, rows, name, price, picture, bar) plus a
// buy button, in a grid of cards.
void build_card(GridContainer& grid, int i) {
  auto* card = grid.add_new<PanelContainer>("Offer" + std::to_string(i));
  card->set_h_size_flags(SizeFlags::expand_fill);
  auto* rows = card->add_new<BoxContainer>(BoxContainer::Orientation::vertical);
  auto* picture = rows->add_new<TextureRect>(nullptr, "Portrait");
  picture->set_custom_minimum_size(Vec2(0, 96));
  auto* name = rows->add_new<Label>("Странник пустошей №" + std::to_string(i), "Name");
  name->set_autowrap(true);
  auto* bar = rows->add_new<ProgressBar>("Level");
  bar->set_value(i % 100);
  bar->set_custom_minimum_size(Vec2(0, 8));
  auto* price = rows->add_new<Label>(std::to_string(3 + i % 5) + " монет", "Price");
  price->set_h_align(HAlign::right);
  auto* buy = rows->add_new<Button>("Купить", "Buy");
  buy->set_cursor_shape(CursorShape::pointing_hand);
}

// Builds a screen of `cards` cards (7 widgets each) and lays it out.
void rebuild(HeadlessApp& app, int cards) {
  Node& root = app.root();
  if (Node* old = root.find_child("Shop", false)) root.detach_child(*old);
  auto* screen = root.add_new<MarginContainer>("Shop");
  screen->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  screen->set_margin_all(24);
  auto* scroll = screen->add_new<ScrollContainer>("Offers");
  auto* grid = scroll->add_new<GridContainer>(5, "Grid");
  grid->set_h_size_flags(SizeFlags::expand_fill);
  for (int i = 0; i < cards; ++i) build_card(*grid, i);
  screen->ensure_layout();
}

void BM_RebuildWithLayout(benchmark::State& state) {
  HeadlessApp app;
  GuiRouter gui(app.tree(), &app.display());
  Theme::set_project_default(shop_theme());
  const int cards = static_cast<int>(state.range(0)) / 7;
  rebuild(app, cards);  // fonts opened and texts cached once, as in a running game
  for (auto _ : state) rebuild(app, cards);
  state.counters["widgets"] = cards * 7;
  Theme::set_project_default(nullptr);
}
BENCHMARK(BM_RebuildWithLayout)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

// A rebuild and the frame that draws it (recorded, not rasterised).
void BM_RebuildAndDrawFrame(benchmark::State& state) {
  HeadlessApp app;
  GuiRouter gui(app.tree(), &app.display());
  app.set_painter(std::make_unique<Canvas>(std::make_unique<RecordingBackend>()));
  Theme::set_project_default(shop_theme());
  const int cards = static_cast<int>(state.range(0)) / 7;
  rebuild(app, cards);
  app.step();
  for (auto _ : state) {
    rebuild(app, cards);
    app.step();
  }
  Theme::set_project_default(nullptr);
}
BENCHMARK(BM_RebuildAndDrawFrame)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
