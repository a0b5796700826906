// The canvas-to-triangles path that runs every frame: replaying the recorded
// commands of an arena-like frame (several thousand triangles, two 625-vertex
// figure meshes, a hundred text runs) into batches. Allocations per frame are
// counted and must stay at zero once the buffers have grown.
//
// And the whole frame of a shop-sized screen (about 1,500 nodes: 300
// controls, 12 card-sized painters and their decorations): a steady frame
// (input, process, layout, draw) within 1 ms with no allocation, and a hover
// move over it within 0.05 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_item.h"
#include "engine/fake_font.h"
#include "engine/flat_box.h"
#include "engine/grid_container.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/progress_bar.h"
#include "engine/texture_rect.h"
#include "engine/theme.h"
#include "engine/image.h"
#include "engine/render_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/texture.h"

namespace {

std::atomic<long> allocations{0};

// Out of line, so that the compiler does not pair this free() with the
// operator new it can see and warn about a mismatch.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }

namespace {

using namespace velkor::engine;

// Takes the batches and only counts them: what is measured is the canvas.
class CountingBackend : public RenderBackend {
 public:
  Vec2 output_size() const override { return {1920, 1080}; }
  void begin_frame(const Rect2&, Color) override { triangles = 0; }
  void draw_geometry(const BatchKey&, std::span<const Vertex> vertices, std::span<const int> indices) override {
    triangles += static_cast<int>(indices.size() / 3);
    benchmark::DoNotOptimize(vertices.data());
  }
  int triangles = 0;
};

struct Frame {
  std::shared_ptr<Texture> glow = Texture::create(Image::radial_glow(32));
  std::shared_ptr<Texture> sheet = Texture::create(Image(512, 512, Color(0.6f, 0.5f, 0.4f)), {Texture::Filter::linear, true});
  std::shared_ptr<FakeFont> font = std::make_shared<FakeFont>();
  DrawCommand::List field;
  DrawCommand::List figures;
  DrawCommand::List labels;
  std::vector<Vec2> grid;
  std::vector<Vec2> uvs;
  std::vector<int> indices;

  explicit Frame(Canvas& canvas) {
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 25; ++x) {
        grid.emplace_back(x * 12.0, y * 16.0);
        uvs.emplace_back(x / 24.0, y / 24.0);
      }
    }
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const int i = y * 25 + x;
        indices.insert(indices.end(), {i, i + 1, i + 26, i, i + 26, i + 25});
      }
    }
    canvas.begin_record(field);
    std::vector<Vec2> band;
    for (int i = 0; i < 48; ++i) {
      band = {{0, i * 22.0}, {1920, i * 22.0}, {1920, i * 22.0 + 22}, {0, i * 22.0 + 22}};
      canvas.draw_polygon(band, Color(0.1f, 0.1f, 0.2f + i * 0.01f), false);
    }
    for (int i = 0; i < 165; ++i) {
      canvas.draw_circle(Vec2(100 + (i % 15) * 110.0, 100 + (i / 15) * 80.0), 3.0 + i % 7, Color(1, 0.9f, 0.6f, 0.7f));
    }
    for (int i = 0; i < 24; ++i) {
      canvas.draw_arc(Vec2(300 + i * 60.0, 800), 40, 0, 6.2831853, 48, Color(0.4f, 0.8f, 1, 0.8f), 3);
    }
    canvas.set_blend_mode(BlendMode::add);
    for (int i = 0; i < 300; ++i) {
      canvas.draw_texture_rect(glow, Rect2(50 + (i % 30) * 60.0, 200 + (i / 30) * 50.0, 32, 32),
                               Color(1.0f + (i % 3) * 0.3f, 0.8f, 0.5f, 0.6f));
    }
    canvas.end_record();
    canvas.begin_record(figures);
    for (int f = 0; f < 2; ++f) {
      canvas.push_transform(Transform2D::translation(Vec2(500 + f * 700.0, 300)) * Transform2D::scaling(Vec2(f ? -1 : 1, 1)));
      canvas.draw_triangles(sheet, grid, uvs, {}, indices, Color(1.47f, 1.52f, 1.51f));
      canvas.pop_transform();
    }
    canvas.end_record();
    canvas.begin_record(labels);
    for (int i = 0; i < 100; ++i) {
      Canvas::TextStyle style;
      style.outline_size = i % 2 ? 2 : 0;
      style.shadow_color = Color(0, 0, 0, 0.55f);
      canvas.draw_text(font, Vec2(40 + (i % 10) * 180.0, 60 + (i / 10) * 100.0), "Урон " + std::to_string(i), 18,
                       Color::white(), style);
    }
    canvas.end_record();
  }

  // Each frame a little further along, as in the arena where everything
  // moves: the triangles are made afresh, not copied from the last frame.
  void replay(Canvas& canvas, RenderBackend& backend) {
    const Transform2D along = Transform2D::translation(Vec2((++frame % 2) * 0.5, 0));
    canvas.begin_frame(backend);
    canvas.replay(field, along, Color::white(), nullptr);
    canvas.replay(figures, along, Color::white(), nullptr);
    canvas.replay(labels, along, Color::white(), nullptr);
    canvas.end_frame();
  }
  int frame = 0;
};

void BM_CanvasToTriangles(benchmark::State& state) {
  Canvas canvas(std::make_unique<CountingBackend>());
  Frame frame(canvas);
  auto& backend = static_cast<CountingBackend&>(canvas.backend());
  frame.replay(canvas, backend);  // warm-up: the buffers grow once
  const long before = allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    frame.replay(canvas, backend);
    ++frames;
  }
  const double per_frame = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
  state.counters["triangles"] = backend.triangles;
  state.counters["batches"] = canvas.stats().batches;
  state.counters["allocs_per_frame"] = per_frame;
  if (per_frame > 0.0) state.SkipWithError("the replay allocated after warm-up");
}
BENCHMARK(BM_CanvasToTriangles)->Unit(benchmark::kMicrosecond);

// ---- a shop-sized screen, frame by frame

// A card-sized picture drawn by code (the shop's hero cards): a framed
// body, 24 shading bands, a ring of pips and two text lines.
class CardPainter : public CanvasItem {
 public:
  explicit CardPainter(std::shared_ptr<const Font> font) : _font(std::move(font)) {}
  Rect2 local_rect() const override { return Rect2(0, 0, 260, 360); }
  void draw(Canvas& canvas) override {
    canvas.draw_rect(Rect2(0, 0, 260, 360), Color(0.1f, 0.12f, 0.18f));
    for (int i = 0; i < 24; ++i) {
      canvas.draw_rect(Rect2(8, 8 + i * 14.0, 244, 14), Color(0.2f, 0.25f, 0.3f + i * 0.02f, 0.6f));
    }
    canvas.draw_rect(Rect2(0, 0, 260, 360), Color(0.8f, 0.7f, 0.4f), false, 2.0, true);
    canvas.draw_arc(Vec2(130, 120), 60, 0, 6.2831853, 48, Color(1, 0.9f, 0.6f), 3);
    canvas.draw_text(_font, Vec2(16, 300), "Странник", 22, Color::white());
    canvas.draw_text(_font, Vec2(16, 330), "3 монеты", 16, Color(1, 0.85f, 0.3f));
  }

 private:
  std::shared_ptr<const Font> _font;
};

// One decoration on a card: a small glowing pip.
class Pip : public CanvasItem {
 public:
  void draw(Canvas& canvas) override { canvas.draw_circle(Vec2(), 4, Color(1, 0.9f, 0.5f, 0.8f)); }
};

struct ShopScreen {
  HeadlessApp app;
  GuiRouter gui{app.tree(), &app.display()};
  std::shared_ptr<const Font> font = std::make_shared<FakeFont>();
  Canvas* canvas = nullptr;
  Button* first_buy = nullptr;
  Button* second_buy = nullptr;
  int controls = 0;

  ShopScreen() {
    Theme::set_fallback_font(font);
    auto owned = std::make_unique<Canvas>(std::make_unique<CountingBackend>());
    canvas = owned.get();
    app.set_painter(std::move(owned));
    auto theme = std::make_shared<Theme>();
    auto card = std::make_shared<FlatBox>(Color::hex(0x1b2a40ff));
    card->set_corner_radius_all(10);
    card->set_border_width_all(2);
    card->set_content_margin_all(12);
    theme->set_style_box("PanelContainer", "panel", card);
    auto* screen = app.root().add_new<Control>("Shop");
    screen->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
    screen->set_theme(theme);
    auto* grid = screen->add_new<GridContainer>(7, "Offers");
    grid->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
    grid->set_offset(Side::top, 400);
    for (int i = 0; i < 43; ++i) {
      auto* offer = grid->add_new<PanelContainer>("Offer" + std::to_string(i));
      offer->set_h_size_flags(SizeFlags::expand_fill);
      auto* rows = offer->add_new<BoxContainer>(BoxContainer::Orientation::vertical);
      rows->add_new<TextureRect>(nullptr, "Portrait")->set_custom_minimum_size(Vec2(0, 24));
      rows->add_new<Label>("Странник пустошей №" + std::to_string(i), "Name");
      rows->add_new<ProgressBar>("Level")->set_value(i % 100);
      rows->add_new<Label>(std::to_string(3 + i % 5) + " монет", "Price");
      auto* buy = rows->add_new<Button>("Купить", "Buy");
      buy->set_tooltip_text("Купить этого бойца");
      if (i == 8) first_buy = buy;
      if (i == 9) second_buy = buy;
    }
    for (int c = 0; c < 12; ++c) {
      auto* painter = app.root().add_new<CardPainter>(font);
      painter->set_position(Vec2(10 + c * 158.0, 20));
      painter->set_scale(Vec2(0.6, 0.6));
      for (int p = 0; p < 100; ++p) painter->add_new<Pip>()->set_position(Vec2(20 + (p % 10) * 24.0, 20 + (p / 10) * 24.0));
    }
    app.root().visit([this](Node& node) {
      if (dynamic_cast<Control*>(&node)) ++controls;
      return true;
    });
    app.step();
  }
  ~ShopScreen() { Theme::set_fallback_font(nullptr); }

  int node_count() {
    int count = 0;
    app.root().visit([&count](Node&) {
      ++count;
      return true;
    });
    return count;
  }
};

void BM_ShopSteadyFrame(benchmark::State& state) {
  ShopScreen shop;
  InputEvent rest = InputEvent::mouse_motion_event(shop.first_buy->global_rect().center(), Vec2(), 0);
  shop.app.tree().route_input(rest);
  shop.app.run_for(1.0);  // hovered, tooltip up, buffers grown
  const long before = allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    shop.app.step();
    ++frames;
  }
  const double per_frame = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
  state.counters["nodes"] = shop.node_count();
  state.counters["controls"] = shop.controls;
  state.counters["items_drawn"] = shop.canvas->stats().items;
  state.counters["triangles"] = shop.canvas->stats().triangles;
  state.counters["allocs_per_frame"] = per_frame;
  if (per_frame > 0.0) state.SkipWithError("the steady frame allocated");
}
BENCHMARK(BM_ShopSteadyFrame)->Unit(benchmark::kMillisecond);

// A frame in which one card painter moves (a tween, a drag): its own and its
// 100 decorations' triangles are made again, the rest are copied.
void BM_ShopFrameWithOneMovingCard(benchmark::State& state) {
  ShopScreen shop;
  auto* card = dynamic_cast<CanvasItem*>(shop.app.root().child(1));
  int64_t frames = 0;
  for (auto _ : state) {
    card->set_position(Vec2(10 + (++frames % 2), 20));
    shop.app.step();
  }
  state.counters["triangles"] = shop.canvas->stats().triangles;
}
BENCHMARK(BM_ShopFrameWithOneMovingCard)->Unit(benchmark::kMillisecond);

// The pointer going from one buy button to the next: hit test, hover out
// and in, cursor and tooltip tracking.
void BM_ShopHoverMove(benchmark::State& state) {
  ShopScreen shop;
  const Vec2 points[2] = {shop.first_buy->global_rect().center(), shop.second_buy->global_rect().center()};
  int which = 0;
  const long before = allocations.load();
  int64_t moves = 0;
  for (auto _ : state) {
    InputEvent move = InputEvent::mouse_motion_event(points[which], points[which] - points[1 - which], 0);
    shop.app.tree().route_input(move);
    which = 1 - which;
    ++moves;
  }
  if (!shop.second_buy->is_hovered() && !shop.first_buy->is_hovered()) state.SkipWithError("no hover");
  state.counters["allocs_per_move"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(moves);
}
BENCHMARK(BM_ShopHoverMove)->Unit(benchmark::kMicrosecond);

// The same frame rasterised by SDL's software renderer at 1920x1080 (what
// the headless pictures cost; the game uses the accelerated renderer).
void BM_CanvasSoftwareRaster(benchmark::State& state) {
  auto software = SdlRenderBackend::create_software(Vec2i(1920, 1080));
  if (!software) {
    state.SkipWithError("no software renderer");
    return;
  }
  Canvas canvas(std::make_unique<CountingBackend>());
  Frame frame(canvas);
  for (auto _ : state) {
    frame.replay(canvas, *software);
    software->present();
  }
  state.counters["triangles"] = canvas.stats().triangles;
}
BENCHMARK(BM_CanvasSoftwareRaster)->Unit(benchmark::kMillisecond);

// The same frame on the accelerated renderer of a real window, where there
// is a display (run under xvfb-run for Mesa's OpenGL); skipped otherwise.
void BM_CanvasWindowRenderer(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    state.SkipWithError("no accelerated renderer");
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    SdlRenderBackend backend(renderer);
    Canvas canvas(std::make_unique<CountingBackend>());
    Frame frame(canvas);
    for (auto _ : state) {
      frame.replay(canvas, backend);
      SDL_RenderFlush(renderer);
      uint32_t pixel = 0;
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);  // waits for the GPU
      benchmark::DoNotOptimize(pixel);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_CanvasWindowRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
