#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas.h"
#include "engine/canvas_item.h"
#include "engine/draw_command.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"

namespace velkor::engine {
namespace {

// Rings and a ribbon of many points, moving every frame so that the canvas
// builds their triangles anew.
class Swarm : public CanvasItem {
 public:
  void draw(Canvas& canvas) override {
    ++_frame;
    for (int i = 0; i < 60; ++i) {
      canvas.draw_circle(Vec2(30.0 * i + _frame, 200), 4.0 + i % 20, Color(1, 0.5f, 0.25f, 1));
    }
    Vec2 ribbon[200];
    for (int i = 0; i < 200; ++i) ribbon[i] = Vec2(9.0 * i, 500.0 + (i + _frame) % 7 * 3.0);
    canvas.draw_polyline(ribbon, Color(0.2f, 0.4f, 1, 1), 3.0);
    request_redraw();
  }

 private:
  int _frame = 0;
};

TEST(CanvasRoom, TheTreeReleasesTheCanvasRoomAndTheNextFrameDrawsTheSame) {
  HeadlessApp app;
  auto made = std::make_unique<RecordingBackend>();
  RecordingBackend* backend = made.get();
  auto painter = std::make_unique<Canvas>(std::move(made));
  Canvas* canvas = painter.get();
  app.set_painter(std::move(painter));
  app.root().add_new<Swarm>();
  app.step();
  app.step();
  const int triangles = backend->triangle_count();
  ASSERT_GT(triangles, 1000);
  EXPECT_GT(canvas->held_bytes(), size_t{32} << 10) << "a busy frame grew the canvas's buffers";

  app.tree().release_draw_room();
  EXPECT_EQ(canvas->held_bytes(), 0u);

  app.step();
  EXPECT_EQ(backend->triangle_count(), triangles) << "the released buffers grow again for the next frame";
  EXPECT_GT(canvas->held_bytes(), 0u);
}

// A screen that knows its busiest batch takes that room through the painter
// up front: the first busy frame then finds it.
TEST(CanvasRoom, BatchRoomKeptUpFrontIsHeldBeforeAnyFrame) {
  HeadlessApp app;
  auto painter = std::make_unique<Canvas>(std::make_unique<RecordingBackend>());
  Canvas* canvas = painter.get();
  app.set_painter(std::move(painter));
  const size_t before = canvas->held_bytes();
  constexpr size_t VERTICES = 4096;
  constexpr size_t INDICES = 12288;
  app.tree().painter()->keep_batch_room(VERTICES, INDICES);
  EXPECT_GE(canvas->held_bytes() - before, VERTICES * sizeof(Vertex) + INDICES * sizeof(int));
}

// The game lets go of the drawing room a couple of frames after a screen
// change, once the old screen is gone; by then the new screen has asked for
// its room at set-up. That room is kept through the release, and the next
// release (the screen after it) lets it go.
TEST(CanvasRoom, RoomAskedForSinceTheLastReleaseOutlivesTheNextRelease) {
  HeadlessApp app;
  auto painter = std::make_unique<Canvas>(std::make_unique<RecordingBackend>());
  Canvas* canvas = painter.get();
  app.set_painter(std::move(painter));
  constexpr size_t VERTICES = 4096;
  constexpr size_t INDICES = 12288;
  constexpr size_t POINTS = 512;
  const size_t batch_bytes = VERTICES * sizeof(Vertex) + INDICES * sizeof(int);
  app.tree().painter()->keep_batch_room(VERTICES, INDICES);
  app.tree().painter()->keep_scratch_room(POINTS);
  const size_t asked = canvas->held_bytes();
  EXPECT_GE(asked, batch_bytes + POINTS * (sizeof(Vec2) + sizeof(Color)));

  app.tree().release_draw_room();
  EXPECT_EQ(canvas->held_bytes(), asked) << "the screen that asked is still up";
  app.tree().release_draw_room();
  EXPECT_EQ(canvas->held_bytes(), 0u) << "nothing was asked since the last release";
}

// An item that knows how busy it gets (a pool's emitter, a view's busiest
// frame) takes that room in its own drawing up front: the list it draws into
// is made then and holds it, and the item draws into that list.
TEST(CanvasRoom, ItemRoomKeptUpFrontIsInTheItemsListBeforeItDraws) {
  HeadlessApp app;
  auto made = std::make_unique<RecordingBackend>();
  RecordingBackend* backend = made.get();
  app.set_painter(std::make_unique<Canvas>(std::move(made)));
  Swarm* swarm = app.root().add_new<Swarm>();
  ASSERT_EQ(swarm->render_cache(), nullptr);
  SceneTree::Painter::ItemRoom room;
  room.commands = 512;
  room.text_bytes = 1024;
  room.vertices = 8192;
  room.indices = 24576;
  app.tree().painter()->keep_item_room(*swarm, room);
  const auto* list = dynamic_cast<const DrawCommand::List*>(swarm->render_cache());
  ASSERT_NE(list, nullptr) << "the list is made up front";
  EXPECT_GE(list->held_bytes(), room.commands * sizeof(DrawCommand) + room.text_bytes +
                                    room.vertices * sizeof(Vertex) + room.indices * sizeof(int));
  app.step();
  EXPECT_EQ(swarm->render_cache(), list) << "the item draws into the list kept for it";
  EXPECT_GT(backend->triangle_count(), 1000);
  EXPECT_FALSE(list->empty());
}

}  // namespace
}  // namespace velkor::engine
