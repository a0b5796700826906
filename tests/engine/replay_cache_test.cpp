/*
 * Compares the triangles the backend receives when a frame may reuse kept ones with those from a
 * frame in which the items draw again. The fixture builds a small scene of shapes, textures and
 * text over a recording backend, whose batches are flattened into plain values that can be
 * compared whole. One test changes the scene step by step between frames; the other checks that an
 * item's new colour shows up after a redraw request and not before.
 */
#include "engine/replay_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/fake_font.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/texture.h"

namespace velkor::engine {
namespace {

class Painted : public CanvasItem {
 public:
  explicit Painted(std::function<void(Canvas&)> painter) : _painter(std::move(painter)) {}
  void draw(Canvas& canvas) override { _painter(canvas); }
  Rect2 local_rect() const override { return Rect2(0, 0, 300, 200); }

 private:
  std::function<void(Canvas&)> _painter;
};

// An owned copy of what the backend recorded for one batch, so frames taken at different times can
// be held side by side and compared by value.
struct Batch {
  BatchKey key;
  std::vector<float> numbers;  // x, y, r, g, b, a, u, v per vertex
  std::vector<int> indices;
  bool operator==(const Batch&) const = default;
};

// Frames copied from the kept triangles must send the backend exactly what
// making them afresh sends: the same batches, vertices and indices.
class ReplayCacheTest : public ::testing::Test {
 protected:
  ReplayCacheTest() {
    auto recording = std::make_unique<RecordingBackend>();
    // The raw pointer is taken before the move: ownership goes to the canvas and then to the app,
    // and the tests still need to read the recorded batches.
    backend = recording.get();
    app.set_painter(std::make_unique<Canvas>(std::move(recording)));
    panel = app.root().add_new<Painted>([this](Canvas& c) {
      c.draw_rect(Rect2(0, 0, 300, 200), Color(0.2f, 0.3f, 0.4f));
      c.draw_circle(Vec2(150, 100), 40, Color(1, 0.8f, 0.2f, 0.7f));
      c.draw_texture_rect(glow, Rect2(10, 10, 32, 32), Color(1.6f, 1, 1));
    });
    panel->set_position(Vec2(100, 100));
    panel->set_clip_children(true);
    icon = panel->add_new<Painted>([this](Canvas& c) {
      const Vec2 points[] = {{0, 0}, {80, 10}, {40, 90}};
      c.draw_polygon(points, Color(0.5f, 1, 0.5f));
      c.draw_polyline(points, Color::white(), 3.0, true, true);
      c.draw_text(font, Vec2(0, 120), "Купить", 18, Color::white());
    });
    // The panel is 300 wide and the icon's polygon reaches x = 250 + 80 = 330, so the clip really
    // cuts something and switching it off changes the picture.
    icon->set_position(Vec2(250, 50));  // reaches past the panel's clip
    app.root().add_new<Painted>([this](Canvas& c) { c.draw_texture_rect(glow, Rect2(0, 0, 64, 64)); })
        ->set_position(Vec2(900, 500));
  }

  std::vector<Batch> frame() {
    app.step();
    std::vector<Batch> out;
    for (const RecordingBackend::Batch& b : backend->batches()) {
      Batch copy{b.key, {}, b.indices};
      for (const Vertex& v : b.vertices) copy.numbers.insert(copy.numbers.end(), {v.x, v.y, float(v.r), float(v.g), float(v.b), float(v.a), v.u, v.v});
      out.push_back(std::move(copy));
    }
    return out;
  }
  // The frame made again from the commands up (each item draws anew).
  std::vector<Batch> fresh_frame() {
    app.root().visit([](Node& node) {
      if (auto* item = dynamic_cast<CanvasItem*>(&node)) item->request_redraw();
      return true;
    });
    return frame();
  }

  HeadlessApp app;
  RecordingBackend* backend = nullptr;
  std::shared_ptr<Texture> glow = Texture::create(Image::radial_glow(32));
  std::shared_ptr<const Font> font = std::make_shared<FakeFont>();
  Painted* panel = nullptr;
  Painted* icon = nullptr;
};

TEST_F(ReplayCacheTest, KeptTrianglesMatchFreshOnesAfterEachChange) {
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"move", [&] { icon->set_position(Vec2(120, 40)); }},
      {"move the parent", [&] { panel->set_position(Vec2(300, 250)); }},
      {"rotate", [&] { icon->set_rotation(0.4); }},
      {"modulate", [&] { panel->set_modulate(Color(1, 1, 1, 0.5f)); }},
      {"clip off", [&] { panel->set_clip_children(false); }},
      {"letterbox", [&] { backend->set_output_size(Vec2(1280, 1024)); }},
      {"z", [&] { icon->set_z_index(-1); }},
  };
  const std::vector<Batch> first = frame();
  ASSERT_FALSE(first.empty());
  // The changes add up, since none is undone: the "z" case runs with the icon rotated, the panel
  // half transparent and the clip off. The frames before fresh_frame() must come first, because
  // the redraws it requests would replace the kept triangles under test.
  for (const auto& [name, change] : changes) {
    change();
    const std::vector<Batch> kept = frame();
    const std::vector<Batch> again = frame();
    const std::vector<Batch> fresh = fresh_frame();
    EXPECT_EQ(kept, fresh) << "after " << name;
    EXPECT_EQ(again, fresh) << "the frame after " << name;
  }
}

TEST_F(ReplayCacheTest, ARedrawReplacesTheKeptTriangles) {
  Color tint = Color::white();
  // The painter holds `tint` by reference, so assigning to it changes what a later draw would
  // produce without telling the item.
  auto* swatch = app.root().add_new<Painted>([&tint](Canvas& c) { c.draw_rect(Rect2(0, 0, 10, 10), tint); });
  swatch->set_position(Vec2(1500, 900));
  frame();
  const auto last_colour = [this] {
    // The swatch was added to the root last, so its rectangle is expected in the last batch.
    const Vertex& v = backend->batches().back().vertices.front();
    return std::vector<int>{v.r, v.g, v.b};
  };
  EXPECT_EQ(last_colour(), (std::vector<int>{255, 255, 255}));
  tint = Color(1, 0, 0);
  frame();
  EXPECT_EQ(last_colour(), (std::vector<int>{255, 255, 255})) << "no redraw asked: the kept drawing";
  swatch->request_redraw();
  frame();
  EXPECT_EQ(last_colour(), (std::vector<int>{255, 0, 0}));
}

}  // namespace
}  // namespace velkor::engine
