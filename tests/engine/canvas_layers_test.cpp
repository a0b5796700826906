// Runs of still items are kept in the backend's layers and composed in their
// place; anything that changes is drawn again at once. A fake backend keeps
// each layer's batches and copies them into the output when a layer is
// composed, so a test reads the frame the window would show. With a kept
// frame, a resting frame changes only the area its moving items cover.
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
  void begin_frame(const Rect2&, Color) override {
    if (_limit.empty()) target().clear();
  }
  void draw_geometry(const BatchKey&, std::span<const Vertex> vertices, std::span<const int>) override {
    add(vertices, true);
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
    if (opaque && _limit.empty()) target().clear();
    add(layers[static_cast<size_t>(index)], false);
  }
  // The kept frame: within a limit, what lay there is wiped and only what
  // is drawn there is taken.
  KeptFrame begin_kept_frame() override {
    if (!offers_kept) return KeptFrame::none;
    _in_kept = true;
    ++kept_frames;
    if (kept_lost) {
      kept_lost = false;
      kept.assign(20, Vertex{});  // whatever the new picture holds
      return KeptFrame::made;
    }
    return KeptFrame::kept;
  }
  void limit_to(std::span<const Rect2> areas) override {
    _limit.assign(areas.begin(), areas.end());
    limits.push_back(_limit);
    std::erase_if(kept, [&](const Vertex& v) { return within_limit(v); });
  }
  void end_kept_frame() override {
    _in_kept = false;
    _limit.clear();
    output = kept;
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
  bool offers_kept = false;
  bool kept_lost = false;  // the next kept frame is made anew
  Frame kept;
  int kept_frames = 0;
  int drawn_outside_limit = 0;  // vertices drawn outside a kept frame's limit
  std::vector<std::vector<Rect2>> limits;  // the areas of every limited kept frame

 private:
  Frame& target() {
    if (_target >= 0) return layers[static_cast<size_t>(_target)];
    return _in_kept ? kept : output;
  }
  bool within_limit(const Vertex& v) const {
    return std::any_of(_limit.begin(), _limit.end(), [&](const Rect2& r) {
      return v.x >= r.left() && v.x <= r.right() && v.y >= r.top() && v.y <= r.bottom();
    });
  }
  // Within a limit, layers are composed only there, and a triangle drawn
  // outside it would be the caller's fault.
  void add(std::span<const Vertex> vertices, bool drawn) {
    Frame& frame = target();
    for (const Vertex& v : vertices) {
      if (_limit.empty() || _target >= 0 || within_limit(v)) {
        frame.push_back(v);
      } else if (drawn) {
        ++drawn_outside_limit;
      }
    }
  }
  int _target = -1;
  bool _in_kept = false;
  std::vector<Rect2> _limit;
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

// Resting frames change the kept frame only where the pulse is: the squares
// around it stay as the kept frame holds them, its new shade replaces the old.
TEST_F(CanvasLayersTest, ARestingFrameRedrawsOnlyWhereItsMovingItemIs) {
  build(false);
  backend->offers_kept = true;
  rest();
  const Color before = pulse->shade();
  const size_t limits = backend->limits.size();
  app.step();
  ASSERT_EQ(backend->limits.size(), limits + 1);
  const std::vector<Rect2>& areas = backend->limits.back();
  ASSERT_EQ(areas.size(), 1u) << "the one grid cell under the pulse";
  EXPECT_TRUE(areas[0].encloses(Rect2(0, 0, 5, 5)));
  EXPECT_LE(areas[0].size.x * areas[0].size.y, 40.0 * 40.0);
  EXPECT_TRUE(backend->shows(pulse->shade()));
  EXPECT_FALSE(backend->shows(before)) << "the old shade is drawn over";
  EXPECT_EQ(backend->drawn_outside_limit, 0);
  for (int i = 0; i < 13; ++i) {
    if (i != 6) {
      EXPECT_TRUE(backend->shows(colour(i))) << i;
    }
  }
}

// A frame that draws a layer again is drawn on the output; the next resting
// frame fills the kept frame whole, and so does one whose kept frame was
// made anew; after them, resting frames are limited again.
TEST_F(CanvasLayersTest, AKeptFrameIsDrawnWholeAfterAChangeOrALoss) {
  build(false);
  backend->offers_kept = true;
  rest();
  struct Case {
    const char* what;
    bool change_a_square;
    bool lose_the_kept_frame;
  };
  for (const Case c : {Case{"a square changed", true, false}, Case{"the kept frame lost", false, true}}) {
    rest();
    const Color changed(0.9f, 0.2f, 0.1f, 1.0f);
    if (c.change_a_square) squares[2]->set_color(changed);
    backend->kept_lost = c.lose_the_kept_frame;
    const int kept_frames = backend->kept_frames;
    const size_t limits = backend->limits.size();
    app.step();
    if (c.change_a_square) {
      EXPECT_EQ(backend->kept_frames, kept_frames) << c.what << ": drawn on the output";
      EXPECT_TRUE(backend->shows(changed)) << c.what;
      rest();  // the square rests in its layer again
    } else {
      EXPECT_EQ(backend->kept_frames, kept_frames + 1) << c.what;
      EXPECT_EQ(backend->limits.size(), limits) << c.what << ": drawn whole";
      for (int i : {0, 5, 7, 12}) EXPECT_TRUE(backend->shows(colour(i))) << c.what << ": " << i;
    }
    const size_t limited = backend->limits.size();
    app.step();
    app.step();
    EXPECT_EQ(backend->limits.size(), limited + 2) << c.what << ": resting frames are limited again";
    EXPECT_TRUE(backend->shows(pulse->shade())) << c.what;
    if (c.change_a_square) {
      EXPECT_TRUE(backend->shows(changed)) << c.what;
      squares[2]->set_color(colour(2));
    }
  }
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
