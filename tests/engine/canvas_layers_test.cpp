// Runs of still items are kept in the backend's layers and composed in their
// place; anything that changes is drawn again at once. A fake backend keeps
// each layer's batches and copies them into the output when a layer is
// composed, so a test reads the frame the window would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_item.h"
#include "engine/headless_app.h"
#include "engine/present_gate.h"

namespace velkor::engine {
namespace {

// One solid colour per batch vertex, per target; layers are copied into the
// output when composed.
class LayeredBackend : public RenderBackend {
 public:
  using Frame = std::vector<Vertex>;
  Vec2 output_size() const override { return {1920, 1080}; }
  void begin_frame(const Rect2&, Color) override { target().clear(); }
  void draw_geometry(const BatchKey&, std::span<const Vertex> vertices, std::span<const int>) override {
    target().insert(target().end(), vertices.begin(), vertices.end());
  }
  bool supports_layers() const override { return available; }
  bool begin_layer(int index) override {
    _target = index;
    layers[static_cast<size_t>(index)].clear();
    ++layers_drawn;
    return true;
  }
  void end_layer() override { _target = -1; }
  // An opaque layer replaces the whole output (it holds the cleared canvas).
  void compose_layer(int index, const Rect2&, bool opaque) override {
    if (opaque) output.clear();
    const Frame& layer = layers[static_cast<size_t>(index)];
    output.insert(output.end(), layer.begin(), layer.end());
  }

  // Whether the output shows `color` somewhere.
  bool shows(Color color) const {
    return std::any_of(output.begin(), output.end(), [&](const Vertex& v) {
      return v.r == color.r8() && v.g == color.g8() && v.b == color.b8();
    });
  }
  bool shows_at(Color color, Vec2 corner) const {
    return std::any_of(output.begin(), output.end(), [&](const Vertex& v) {
      return v.r == color.r8() && v.g == color.g8() && v.b == color.b8() && v.x == float(corner.x) &&
             v.y == float(corner.y);
    });
  }

  Frame output;
  std::array<Frame, MAX_LAYERS> layers;
  int layers_drawn = 0;
  bool available = true;  // false: as a renderer that lost its targets' contents

 private:
  Frame& target() { return _target < 0 ? output : layers[static_cast<size_t>(_target)]; }
  int _target = -1;
};

// A square of one colour.
class Square : public CanvasItem {
 public:
  explicit Square(Color color) : _color(color) {}
  void set_color(Color color) {
    _color = color;
    request_redraw();
  }
  void draw(Canvas& canvas) override { canvas.draw_rect(Rect2(0, 0, 10, 10), _color); }

 private:
  Color _color;
};

// A square whose shade moves every frame, over an optional still part.
class Pulse : public CanvasItem {
 public:
  explicit Pulse(bool still_part) : _still_part(still_part) { set_process(true); }
  void process(double) override {
    ++_frame;
    request_ambient_redraw();
  }
  void draw(Canvas& canvas) override {
    if (_still_part) {
      canvas.draw_rect(Rect2(0, 0, 30, 30), STILL);
      canvas.end_still_part();
    }
    canvas.draw_rect(Rect2(0, 0, 5, 5), shade());
  }
  Color shade() const { return Color(0.0f, 0.0f, static_cast<float>(_frame % 200) / 255.0f, 1.0f); }
  static constexpr Color STILL = Color::hex(0x336699ff);

 private:
  bool _still_part;
  int _frame = 0;
};

constexpr Color colour(int i) { return Color(static_cast<float>(10 + i) / 255.0f, 0.5f, 0.25f, 1.0f); }

class CanvasLayersTest : public ::testing::Test {
 protected:
  // Six squares, a pulse, six squares.
  void build(bool still_part) {
    auto made = std::make_unique<LayeredBackend>();
    backend = made.get();
    auto painter = std::make_unique<Canvas>(std::move(made));
    canvas = painter.get();
    app.set_painter(std::move(painter));
    for (int i = 0; i < 13; ++i) {
      if (i == 6) {
        pulse = app.root().add_new<Pulse>(still_part);
        continue;
      }
      squares.push_back(app.root().add_new<Square>(colour(i)));
      squares.back()->set_position(Vec2(20.0 * i, 0));
    }
  }
  void rest() {
    for (uint64_t i = 0; i < Canvas::STILL_FRAMES + 2; ++i) app.step();
  }

  HeadlessApp app;
  LayeredBackend* backend = nullptr;
  Canvas* canvas = nullptr;
  Pulse* pulse = nullptr;
  std::vector<Square*> squares;
};

TEST_F(CanvasLayersTest, StillRunsAreComposedAndOnlyTheMovingItemIsDrawn) {
  build(false);
  rest();
  const int drawn = backend->layers_drawn;
  app.step();
  EXPECT_EQ(canvas->stats().layers_composed, 2) << "the squares beneath the pulse and those above it";
  EXPECT_EQ(canvas->stats().layers_made, 0);
  EXPECT_EQ(canvas->stats().items, 1) << "only the pulse is drawn";
  EXPECT_EQ(canvas->stats().items_in_layers, 12);
  EXPECT_EQ(backend->layers_drawn, drawn) << "kept layers are not drawn again";
  for (int i = 0; i < 13; ++i) {
    if (i != 6) {
      EXPECT_TRUE(backend->shows(colour(i))) << i;
    }
  }
  EXPECT_TRUE(backend->shows(pulse->shade())) << "the pulse as it is now";
}

// Whatever changes after a rest is in the very next frame, from the layer
// drawn again or from the item drawn directly, and the old look is gone.
TEST_F(CanvasLayersTest, AChangeAfterARestShowsInTheNextFrame) {
  build(false);
  struct Change {
    const char* what;
    int square;
  };
  for (const Change change : {Change{"beneath the pulse", 2}, Change{"above the pulse", 10}}) {
    rest();
    Square* square = squares[static_cast<size_t>(change.square > 6 ? change.square - 1 : change.square)];
    const Color old_colour = colour(change.square);
    const Color new_colour(0.9f, 0.1f, static_cast<float>(change.square) / 255.0f, 1.0f);
    square->set_color(new_colour);
    app.step();
    EXPECT_TRUE(backend->shows(new_colour)) << change.what;
    EXPECT_FALSE(backend->shows(old_colour)) << change.what;
    rest();
    EXPECT_TRUE(backend->shows(new_colour)) << change.what << ", kept in a layer again";
    EXPECT_EQ(canvas->stats().layers_composed, 2) << change.what;

    const Vec2 moved = square->position() + Vec2(0, 40);
    square->set_position(moved);
    app.step();
    EXPECT_TRUE(backend->shows_at(new_colour, moved)) << change.what << ": moved";
    EXPECT_FALSE(backend->shows_at(new_colour, moved - Vec2(0, 40))) << change.what;
    square->set_color(old_colour);
    square->set_position(moved - Vec2(0, 40));
  }
  rest();
  squares[0]->hide();
  app.step();
  EXPECT_FALSE(backend->shows(colour(0))) << "a hidden square leaves the frame at once";
}

// The pulse's still part joins the squares beneath it in the bottom layer;
// only its moving square is drawn every frame.
TEST_F(CanvasLayersTest, AMovingItemsStillPartIsKeptWithTheItemsBeneath) {
  build(true);
  rest();
  app.step();
  EXPECT_EQ(canvas->stats().layers_composed, 2);
  EXPECT_EQ(canvas->stats().items_in_layers, 13) << "twelve squares and the pulse's still part";
  EXPECT_EQ(canvas->stats().items, 1) << "the pulse's moving square";
  const auto in_layer = [&](int layer, Color c) {
    const auto& frame = backend->layers[static_cast<size_t>(layer)];
    return std::any_of(frame.begin(), frame.end(), [&](const Vertex& v) { return v.b == c.b8() && v.r == c.r8(); });
  };
  EXPECT_TRUE(in_layer(0, Pulse::STILL)) << "the still part lies in the bottom layer";
  EXPECT_TRUE(backend->shows(Pulse::STILL));
  EXPECT_TRUE(backend->shows(pulse->shade()));
  const int drawn = backend->layers_drawn;
  for (int i = 0; i < 5; ++i) app.step();
  EXPECT_EQ(backend->layers_drawn, drawn) << "the pulse's frames leave both layers as they are";
}

// A frame without layers (the renderer lost what they held) leaves nothing
// kept: the next layered frame draws every layer afresh.
TEST_F(CanvasLayersTest, LayersLostForAFrameAreDrawnAfresh) {
  build(false);
  rest();
  backend->available = false;
  app.step();
  EXPECT_EQ(canvas->stats().layers_composed, 0);
  EXPECT_EQ(canvas->stats().items, 13);
  backend->available = true;
  for (auto& layer : backend->layers) layer.clear();  // their contents are gone
  app.step();
  EXPECT_EQ(canvas->stats().layers_made, 2);
  EXPECT_TRUE(backend->shows(colour(0)));
  EXPECT_TRUE(backend->shows(colour(12)));
}

TEST_F(CanvasLayersTest, WithLayersOffEveryItemIsDrawn) {
  build(false);
  canvas->set_layers_enabled(false);
  rest();
  EXPECT_EQ(canvas->stats().layers_composed, 0);
  EXPECT_EQ(canvas->stats().items, 13);
  EXPECT_EQ(backend->layers_drawn, 0);
}

}  // namespace
}  // namespace velkor::engine
