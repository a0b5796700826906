// An effect that comes and goes (a card shown for each skill use) must find
// its old drawing room when it comes back, even after other items came and
// went meanwhile. This binary replaces the global operator new and delete
// (forwarding to malloc and free) to count the allocations made while its
// first frame is drawn, which is why it is a binary of its own.

#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas.h"
#include "engine/canvas_item.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "counting_allocator.h"

namespace velkor::engine {
namespace {

// Many shapes, redrawn every frame.
class Effect : public CanvasItem {
 public:
  void draw(Canvas& canvas) override {
    for (int i = 0; i < 150; ++i) {
      const Vec2 at(12.0 * i, 300.0 + i % 9);
      const Vec2 star[5] = {at, at + Vec2(8, 2), at + Vec2(10, 10), at + Vec2(4, 12), at + Vec2(-2, 6)};
      canvas.draw_polygon(star, Color(1, 0.8f, 0.3f, 1));
      canvas.draw_circle(at + Vec2(0, 40), 6.0, Color(0.3f, 0.6f, 1, 0.7f));
    }
    request_redraw();
  }
};

// One small square.
class Chip : public CanvasItem {
 public:
  void draw(Canvas& canvas) override { canvas.draw_rect(Rect2(0, 0, 8, 8), Color(0.5f, 0.5f, 0.5f, 1)); }
};

class ReturningItemAllocationTest : public ::testing::Test {
 protected:
  ReturningItemAllocationTest() {
    auto canvas = std::make_unique<Canvas>(std::make_unique<RecordingBackend>());
    app.set_painter(std::move(canvas));
    app.root().add_new<Chip>();  // something stays
  }
  // An effect shown for a few frames beside chips that go after it, so
  // that their smaller lists are the latest ones kept.
  void show_effect_and_chips() {
    Effect* effect = app.root().add_new<Effect>();
    Chip* chips[6];
    for (Chip*& chip : chips) chip = app.root().add_new<Chip>();
    for (int i = 0; i < 3; ++i) app.step();
    effect->queue_free();
    app.step();
    for (int i = 5; i >= 0; --i) chips[i]->queue_free();
    app.step();
  }
  HeadlessApp app;
};

TEST_F(ReturningItemAllocationTest, AnEffectThatComesBackDrawsItsFirstFrameWithoutTheHeap) {
  // The count itself works.
  allocations = 0;
  counting = true;
  auto probe = std::make_unique<int>(1);
  counting = false;
  EXPECT_EQ(allocations.exchange(0), 1);

  show_effect_and_chips();
  show_effect_and_chips();  // every buffer of the cycle has grown
  app.root().add_new<Effect>();
  allocations = 0;
  counting = true;
  app.step();
  counting = false;
  EXPECT_EQ(allocations.exchange(0), 0) << "the new effect took the list the last one drew into";
}

}  // namespace
}  // namespace velkor::engine
