#include "engine/present_gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_item.h"
#include "engine/draw_layer.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"

namespace velkor::engine {
namespace {

class CountingPainter : public SceneTree::Painter {
 public:
  void paint(SceneTree& /*tree*/) override { ++paints; }
  void present() override { ++presents; }
  void keep_batch_room(std::size_t vertices, std::size_t indices) override {
    batch_vertices = vertices;
    batch_indices = indices;
  }
  void keep_scratch_room(std::size_t points) override { scratch_points = points; }
  void keep_item_room(CanvasItem& item, const ItemRoom& room) override {
    room_item = &item;
    item_vertices = room.vertices;
  }
  int paints = 0;
  int presents = 0;
  std::size_t batch_vertices = 0;
  std::size_t batch_indices = 0;
  std::size_t scratch_points = 0;
  const CanvasItem* room_item = nullptr;
  std::size_t item_vertices = 0;
};

// The window paints only frames in which something visible changed.
class PresentGateTest : public ::testing::Test {
 protected:
  PresentGateTest() {
    auto owned = std::make_unique<CountingPainter>();
    painter = owned.get();
    gate.set_painter(std::move(owned));
    app.tree().set_painter(&gate);
    item = app.root().add_new<CanvasItem>("item");
    app.step();
  }
  ~PresentGateTest() override { app.tree().set_painter(nullptr); }

  // Whether the next frame painted and presented.
  bool next_frame_paints() {
    const int before = painter->paints;
    const int presented = painter->presents;
    app.step();
    EXPECT_EQ(painter->paints - before, painter->presents - presented) << "every paint is presented";
    return painter->paints != before;
  }

  HeadlessApp app;
  PresentGate gate;
  CountingPainter* painter = nullptr;
  CanvasItem* item = nullptr;
};

TEST_F(PresentGateTest, OnlyFramesWithAVisibleChangePaint) {
  EXPECT_EQ(painter->paints, 1) << "the first frame paints";
  EXPECT_FALSE(next_frame_paints());
  EXPECT_FALSE(next_frame_paints());
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"redraw", [&] { item->request_redraw(); }},
      {"move", [&] { item->set_position(Vec2(5, 5)); }},
      {"modulate", [&] { item->set_modulate(Color(1, 1, 1, 0.5f)); }},
      {"z", [&] { item->set_z_index(2); }},
      {"hide", [&] { item->hide(); }},
      {"add", [&] { app.root().add_new<DrawLayer>(3)->add_new<CanvasItem>(); }},
      {"remove", [&] { app.root().detach_child(*item); }},
      {"window", [&] { gate.force(); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_TRUE(next_frame_paints()) << name;
    EXPECT_FALSE(next_frame_paints()) << "the frame after " << name;
  }
}

// Ambient motion waits for a frame the window marks as ambient-due; a change
// paints at once and takes the waiting ambient redraw along.
TEST_F(PresentGateTest, AmbientRedrawsPaintOnlyInAmbientDueFrames) {
  auto* other = app.root().add_new<CanvasItem>("other");
  app.step();
  gate.set_ambient_due(false);
  item->request_ambient_redraw();
  EXPECT_FALSE(next_frame_paints()) << "not due";
  EXPECT_TRUE(gate.ambient_waiting(app.tree()));
  EXPECT_TRUE(item->is_redraw_requested()) << "the redraw stays asked for";
  gate.set_ambient_due(true);
  EXPECT_TRUE(next_frame_paints());
  EXPECT_FALSE(gate.painted_change()) << "ambient motion alone";
  EXPECT_FALSE(gate.ambient_waiting(app.tree()));
  EXPECT_FALSE(next_frame_paints()) << "nothing waits any more";

  gate.set_ambient_due(false);
  item->request_ambient_redraw();
  other->request_redraw();
  EXPECT_TRUE(next_frame_paints()) << "a change does not wait";
  EXPECT_TRUE(gate.painted_change());
  EXPECT_FALSE(gate.ambient_waiting(app.tree())) << "the ambient redraw went with it";
  gate.set_ambient_due(true);
  EXPECT_FALSE(next_frame_paints());
}

// An item that asks for a redraw while it draws animates: every frame paints.
TEST_F(PresentGateTest, AnAnimatingItemPaintsEveryFrame) {
  class Animating : public SceneTree::Painter {
   public:
    explicit Animating(CanvasItem& item) : _item(item) {}
    void paint(SceneTree& /*tree*/) override { _item.request_redraw(); }
    void present() override {}

   private:
    CanvasItem& _item;
  };
  gate.set_painter(std::make_unique<Animating>(*item));
  const uint64_t before = gate.frames_painted();
  for (int i = 0; i < 5; ++i) app.step();
  EXPECT_EQ(gate.frames_painted() - before, 5u);
}

// The game's window puts the gate between the tree and the canvas: the room
// a screen keeps through the tree's painter reaches the canvas behind it.
TEST_F(PresentGateTest, RoomKeptThroughTheGateReachesThePainterBehindIt) {
  SceneTree::Painter& seen = *app.tree().painter();
  ASSERT_EQ(&seen, &gate);
  seen.keep_batch_room(4096, 12288);
  seen.keep_scratch_room(512);
  SceneTree::Painter::ItemRoom room;
  room.vertices = 2048;
  seen.keep_item_room(*item, room);
  EXPECT_EQ(painter->batch_vertices, 4096u);
  EXPECT_EQ(painter->batch_indices, 12288u);
  EXPECT_EQ(painter->scratch_points, 512u);
  EXPECT_EQ(painter->room_item, item);
  EXPECT_EQ(painter->item_vertices, 2048u);
}

// Set-up work that needs the canvas itself (drawing a hidden item ahead of
// its first frame) finds it behind the gate.
TEST(PresentGateCanvas, TheCanvasIsFoundBehindTheGateOrAsThePainter) {
  PresentGate gate;
  auto owned = std::make_unique<Canvas>(std::make_unique<RecordingBackend>());
  Canvas* canvas = owned.get();
  EXPECT_EQ(Canvas::behind(canvas), canvas);
  gate.set_painter(std::move(owned));
  EXPECT_EQ(Canvas::behind(&gate), canvas);
  CountingPainter other;
  EXPECT_EQ(Canvas::behind(&other), nullptr);
  EXPECT_EQ(Canvas::behind(nullptr), nullptr);
  gate.set_painter(std::make_unique<CountingPainter>());
  EXPECT_EQ(Canvas::behind(&gate), nullptr);
}

}  // namespace
}  // namespace velkor::engine
