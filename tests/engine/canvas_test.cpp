/*
 * Checks what a canvas turns item drawing into by stepping a headless app and reading the batches
 * that a recording backend received. Each test adds items whose drawing is a closure. A step runs
 * those closures into command lists, and the canvas turns the lists into vertices grouped by
 * texture, blend mode, clip and mipmap level. The tests then compare batch keys, vertices and
 * triangle counts with numbers worked out by hand, and some also look into an item's command list.
 * Items must be in the tree before the step that should show them, and batches are read before the
 * next step.
 */
#include "engine/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/fake_font.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/texture.h"

namespace velkor::engine {
namespace {

constexpr double PI = std::numbers::pi;

// An item whose drawing is given by the test. The draw counter tells a real redraw from a replay
// of the kept commands, which look the same in the output.
class PaintedItem : public CanvasItem {
 public:
  void draw(Canvas& canvas) override {
    ++draws;
    // Without a painter the draw still counts but adds no commands, which gives a test an item
    // that is drawn and shows nothing.
    if (painter) painter(canvas);
  }
  // Gives the item its own extent, which becomes its clip once clip_children is set. It stays a
  // default rectangle unless a test assigns one.
  Rect2 local_rect() const override { return rect; }

  std::function<void(Canvas&)> painter;
  Rect2 rect;
  int draws = 0;
};

// The app owns the canvas and the canvas owns the backend, so the two raw pointers stay good for
// as long as the app keeps its painter.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() {
    auto recording = std::make_unique<RecordingBackend>();
    // The raw pointer has to be taken before the unique_ptr is moved into the canvas; afterwards
    // the local one is null.
    backend = recording.get();
    auto painter = std::make_unique<Canvas>(std::move(recording));
    canvas = painter.get();
    app.set_painter(std::move(painter));
  }

  // Adds an item under the parent, or under the root when none is given. The painter does not run
  // here but in later steps, so anything it captures by reference must live until the test's last
  // frame.
  PaintedItem* add(std::function<void(Canvas&)> painter, Node* parent = nullptr) {
    auto* item = (parent ? *parent : app.root()).add_new<PaintedItem>();
    item->painter = std::move(painter);
    return item;
  }
  // Runs one step and hands back a view of the backend's batches. The view owns nothing, so use it
  // before stepping again.
  std::span<const RecordingBackend::Batch> frame() {
    app.step();
    return backend->batches();
  }

  HeadlessApp app;
  RecordingBackend* backend = nullptr;
  Canvas* canvas = nullptr;
  // Two different textures, so that going from one to the other has to start a new batch.
  std::shared_ptr<Texture> glow = Texture::create(Image::radial_glow(32));
  std::shared_ptr<Texture> other = Texture::create(Image(4, 4, Color(0.5f, 0.5f, 0.5f)));
};

TEST_F(CanvasTest, DrawsOnRequestAndReplaysEveryFrame) {
  PaintedItem* item = add([](Canvas& c) { c.draw_rect(Rect2(10, 10, 20, 30), Color(1, 0, 0)); });
  ASSERT_EQ(frame().size(), 1u);
  EXPECT_EQ(item->draws, 1);
  EXPECT_EQ(backend->triangle_count(), 2);
  ASSERT_EQ(frame().size(), 1u);  // replayed without drawing again
  EXPECT_EQ(item->draws, 1);
  const DrawCommand::List* list = Canvas::commands_of(*item);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].kind, DrawKind::rect);
  EXPECT_EQ((*list)[0].rect, Rect2(10, 10, 20, 30));
  item->request_redraw();
  frame();
  EXPECT_EQ(item->draws, 2);
  item->hide();
  EXPECT_TRUE(frame().empty());
  // Showing the item again calls its draw instead of replaying the old list: the count goes from 2
  // to 3, and the hidden frame added nothing to it.
  item->show();
  frame();
  EXPECT_EQ(item->draws, 3);
  EXPECT_EQ(canvas->stats().items, 1);
}

// A command list outlives its item and is handed to a later one. The first item fills it with a
// texture, a red rectangle and text, so leftovers of any kind would show up as extra commands,
// batches or vertices in the next item's frame.
TEST_F(CanvasTest, TheListOfAFreedItemServesTheNextItemWithNothingOfTheOld) {
  PaintedItem* gone = add([this](Canvas& c) {
    c.draw_texture_rect(glow, Rect2(0, 0, 32, 32));
    c.draw_rect(Rect2(100, 100, 50, 50), Color(1, 0, 0));
    c.draw_text(std::make_shared<FakeFont>(), Vec2(5, 60), "old", 10, Color::white());
  });
  frame();
  frame();
  const DrawCommand::List* kept = Canvas::commands_of(*gone);
  ASSERT_NE(kept, nullptr);
  gone->queue_free();
  // The step carries out the queued removal, so the list is free before the next item asks for
  // one.
  app.step();

  PaintedItem* next = add([](Canvas& c) { c.draw_rect(Rect2(10, 10, 20, 30), Color(0, 0, 1)); });
  const auto batches = frame();
  // Only the address of the old list is compared; its content now belongs to the new item.
  EXPECT_EQ(Canvas::commands_of(*next), kept) << "the freed item's memory is drawn into again";
  ASSERT_EQ(Canvas::commands_of(*next)->size(), 1u);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].key.texture, nullptr);
  ASSERT_EQ(batches[0].triangle_count(), 2);
  // The new rectangle is pure blue, while the old red one would give vertices with a blue of 0.
  for (const Vertex& v : batches[0].vertices) EXPECT_EQ(v.b, 255);
  ASSERT_EQ(frame().size(), 1u) << "replayed from its own triangles";
  EXPECT_EQ(backend->triangle_count(), 2);

  next->queue_free();
  app.step();
  add(nullptr);
  EXPECT_TRUE(frame().empty()) << "an item that draws nothing shows nothing of the last one";
}

// These calls come while no item is drawing, so there is no list to take them, and the next frame
// must not show them either.
TEST_F(CanvasTest, DrawingOutsideADrawGoesNowhere) {
  canvas->draw_rect(Rect2(0, 0, 5, 5), Color::white());
  canvas->draw_text(std::make_shared<FakeFont>(), Vec2(), "x", 10, Color::white());
  EXPECT_TRUE(frame().empty());
}

// One arc and what is expected of it. The ring flag marks a full turn, in either direction, which
// has to come out closed.
struct ArcCase {
  std::string name;
  int points;
  double start;
  double end;
  bool ring;
};

class Arcs : public CanvasTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(Arcs, HaveExactlyTheirPointCount) {
  const ArcCase& a = GetParam();
  PaintedItem* item = add([&](Canvas& c) { c.draw_arc(Vec2(100, 100), 50, a.start, a.end, a.points, Color::white(), 2); });
  frame();
  const DrawCommand& arc = (*Canvas::commands_of(*item))[0];
  const auto points = Canvas::commands_of(*item)->points(arc);
  EXPECT_EQ(arc.point_count, a.points);
  ASSERT_EQ(static_cast<int>(points.size()), a.points);
  EXPECT_EQ(arc.closed, a.ring);
  // The first point lies at the start angle even when the arc runs backwards.
  EXPECT_LT(points.front().distance_to(Vec2(100, 100) + Vec2::from_angle(a.start) * 50), 1e-9);
  if (a.ring) {
    // Neighbouring points of a 48 point ring of radius 50 are about 6.5 apart, and of a 92 point
    // ring about 3.4, so a gap under 1 would mean that the first point was repeated.
    EXPECT_GT(points.front().distance_to(points.back()), 1.0);  // no point repeated at the seam
    // A closed ring has as many segments as points, each of six triangles: 48 points give 288.
    EXPECT_EQ(backend->triangle_count(), 6 * a.points);
  } else {
    EXPECT_LT(points.back().distance_to(Vec2(100, 100) + Vec2::from_angle(a.end) * 50), 1e-9);
    // An open arc has one segment fewer than points, plus 12 triangles that a ring does not have:
    // 24 points give 23 x 6 + 12 = 150.
    EXPECT_EQ(backend->triangle_count(), 6 * (a.points - 1) + 12);
  }
  for (const Vec2& p : points) EXPECT_NEAR(p.distance_to(Vec2(100, 100)), 50.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, Arcs,
                         ::testing::Values(ArcCase{"ring_of_48", 48, 0, 2 * PI, true},
                                           ArcCase{"ring_of_92_backwards", 92, 2 * PI, 0, true},
                                           ArcCase{"quarter_of_24", 24, 0, PI / 2, false},
                                           ArcCase{"arc_of_32_from_the_top", 32, -PI / 2, PI, false},
                                           ArcCase{"two_points", 2, 0, 1, false}),
                         [](const auto& info) { return info.param.name; });

// The parent's own colour is white times both modulates, (1, 0.5, 0.5, 0.5). The child gets the
// parent's modulate but not its self modulate: (0, 1, 1, 1) becomes (0, 0.5, 1, 0.5), so its blue
// stays at 255.
TEST_F(CanvasTest, ModulateMultipliesDownTheTreeAndSelfModulateStaysPut) {
  PaintedItem* parent = add([](Canvas& c) { c.draw_rect(Rect2(0, 0, 4, 4), Color::white()); });
  parent->set_modulate(Color(1, 0.5f, 1, 0.5f));
  parent->set_self_modulate(Color(1, 1, 0.5f, 1));
  add([](Canvas& c) { c.draw_rect(Rect2(0, 0, 4, 4), Color(0, 1, 1, 1)); }, parent);
  const auto batches = frame();
  ASSERT_EQ(batches.size(), 1u);  // both untextured: one call
  const Vertex& own = batches[0].vertices[0];
  EXPECT_EQ(own.r, 255);
  EXPECT_EQ(own.g, 128);
  EXPECT_EQ(own.b, 128);
  EXPECT_EQ(own.a, 128);
  // The parent draws before its child and its rectangle takes vertices 0 to 3, so the child's
  // begin at 4.
  const Vertex& child = batches[0].vertices[4];
  EXPECT_EQ(child.r, 0);
  EXPECT_EQ(child.g, 128);
  EXPECT_EQ(child.b, 255);
  EXPECT_EQ(child.a, 128);
}

// The blend mode and the 8-bit colour expected of one quad.
struct Pass {
  BlendMode blend;
  uint8_t r, g, b, a;
};

struct OverbrightCase {
  std::string name;
  Color tint;
  Color modulate;
  std::vector<Pass> passes;
};

class Overbright : public CanvasTest, public ::testing::WithParamInterface<OverbrightCase> {};

// A textured tint is multiplied by the modulate and then split: a mix pass takes each channel up
// to 1, and add passes take what is left, at most 1 at a time. A red of 2.5 becomes 255, 255 and
// 128 over three passes. Alpha is not split, so 0.8 gives 204 in every pass.
TEST_P(Overbright, TexturedTintsAboveOneAddTheirExcess) {
  const OverbrightCase& o = GetParam();
  PaintedItem* item = add([&](Canvas& c) { c.draw_texture_rect(glow, Rect2(10, 10, 32, 32), o.tint); });
  item->set_modulate(o.modulate);
  // Passes with equal keys may share a call: read them quad by quad.
  std::vector<std::pair<BlendMode, Vertex>> quads;
  for (const auto& batch : frame()) {
    EXPECT_EQ(batch.key.texture, glow.get());
    // A quad has four vertices of one colour, so the first of each four is enough.
    for (size_t i = 0; i < batch.vertices.size(); i += 4) quads.emplace_back(batch.key.blend, batch.vertices[i]);
  }
  // The loop below indexes the expected passes and quads[0], so a wrong count has to stop the test
  // here.
  ASSERT_EQ(quads.size(), o.passes.size());
  for (size_t i = 0; i < quads.size(); ++i) {
    const auto& [blend, v] = quads[i];
    EXPECT_EQ(blend, o.passes[i].blend) << i;
    EXPECT_EQ(v.r, o.passes[i].r) << i;
    EXPECT_EQ(v.g, o.passes[i].g) << i;
    EXPECT_EQ(v.b, o.passes[i].b) << i;
    EXPECT_EQ(v.a, o.passes[i].a) << i;
    EXPECT_EQ(v.x, quads[0].second.x);  // every pass covers the same place
  }
}

// In the modulate case neither factor tells the result alone: 1.2 x 1.5 = 1.8 leaves 0.8 for the
// add pass, which is 204, while 0.6 x 1.5 = 0.9 stays below one and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Overbright,
    ::testing::Values(
        OverbrightCase{"plain", Color(1, 1, 1), Color(), {{BlendMode::mix, 255, 255, 255, 255}}},
        OverbrightCase{"one_extra_pass",
                       Color(1.7f, 1.55f, 1.14f),
                       Color(),
                       {{BlendMode::mix, 255, 255, 255, 255}, {BlendMode::add, 179, 140, 36, 255}}},
        OverbrightCase{"two_extra_passes",
                       Color(2.5f, 1, 0.5f, 0.8f),
                       Color(),
                       {{BlendMode::mix, 255, 255, 128, 204},
                        {BlendMode::add, 255, 0, 0, 204},
                        {BlendMode::add, 128, 0, 0, 204}}},
        OverbrightCase{"modulate_counts_too",
                       Color(1.2f, 0.6f, 0.6f),
                       Color(1.5f, 1.5f, 1.5f),
                       {{BlendMode::mix, 255, 230, 230, 255}, {BlendMode::add, 204, 0, 0, 255}}},
        OverbrightCase{"below_one", Color(0.5f, 0.5f, 0.5f, 0.5f), Color(), {{BlendMode::mix, 128, 128, 128, 128}}}),
    [](const auto& info) { return info.param.name; });

// Unlike textures, rectangles and text lose what is above one. Passes for the excess would raise
// the batch count above two.
TEST_F(CanvasTest, SolidColoursAndTextAboveOneAreClampedInOnePass) {
  auto font = std::make_shared<FakeFont>();
  add([&](Canvas& c) {
    c.draw_rect(Rect2(0, 0, 4, 4), Color(2, 0.5f, 0.5f));
    c.draw_text(font, Vec2(10, 30), "Бой", 20, Color(1.8f, 1, 1));
  });
  const auto batches = frame();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].vertices[0].r, 255);
  EXPECT_EQ(batches[1].key.blend, BlendMode::mix);
  EXPECT_EQ(batches[1].vertices[0].r, 255);
}

// Batches join across items as long as the key stays the same, but not past a different key,
// because that would change the painting order.
TEST_F(CanvasTest, ConsecutiveDrawsWithTheSameTextureBlendAndClipShareOneCall) {
  add([&](Canvas& c) {
    for (int i = 0; i < 3; ++i) c.draw_texture(glow, Vec2(i * 40.0, 0));
  });
  add([&](Canvas& c) { c.draw_texture(glow, Vec2(0, 100)); });  // another item, same batch
  EXPECT_EQ(frame().size(), 1u);
  EXPECT_EQ(backend->triangle_count(), 8);
  // The other texture ends the first batch, so the glow after it needs a second one, and the
  // change to add blending a further one: four in all.
  add([&](Canvas& c) {
    c.draw_texture(other, Vec2(0, 200));
    c.draw_texture(glow, Vec2(0, 300));
    c.set_blend_mode(BlendMode::add);
    c.draw_texture(glow, Vec2(0, 400));
  });
  const auto batches = frame();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[1].key.texture, other.get());
  EXPECT_EQ(batches[3].key.blend, BlendMode::add);
}

// Clips are given in the item's space and intersected in the canvas's. The second push covers 40
// to 140 and the first 10 to 60, which leaves 40 to 60; with the item at (100, 50) that is (140,
// 90, 20, 20). An empty clip drops the command, whereas a rectangle that merely misses its clip
// still makes a batch, as the third one does.
TEST_F(CanvasTest, ClipsIntersectDownToTheCommand) {
  PaintedItem* box = add([](Canvas& c) {
    c.draw_rect(Rect2(0, 0, 10, 10), Color::white());
    c.push_clip(Rect2(10, 10, 50, 50));
    c.draw_rect(Rect2(0, 0, 10, 10), Color::white());
    c.push_clip(Rect2(40, 40, 100, 100));
    c.draw_rect(Rect2(0, 0, 10, 10), Color::white());
    c.pop_clip();
    c.pop_clip();
    c.push_clip(Rect2(500, 500, 10, 10));  // outside the item's clip: nothing drawn
    c.draw_rect(Rect2(0, 0, 10, 10), Color::white());
  });
  box->set_position(Vec2(100, 50));
  box->rect = Rect2(0, 0, 200, 100);
  box->set_clip_children(true);
  // The child is clipped by its parent's rectangle, not by clips pushed within the parent's
  // drawing, one of which is still in place when that drawing ends.
  add([](Canvas& c) { c.draw_rect(Rect2(0, 0, 10, 10), Color::white()); }, box);
  const auto batches = frame();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].key.clip, Rect2(100, 50, 200, 100));
  EXPECT_EQ(batches[1].key.clip, Rect2(110, 60, 50, 50));
  EXPECT_EQ(batches[2].key.clip, Rect2(140, 90, 20, 20));
  EXPECT_EQ(batches[3].key.clip, Rect2(100, 50, 200, 100));  // the child
}

// A 1920 x 1080 canvas fits into 1280 x 1024 at a scale of 2/3, giving 1280 x 720 with (1024 -
// 720) / 2 = 152 px above and below. The point (300, 150) therefore lands on (200, 100 + 152).
TEST_F(CanvasTest, TheLetterboxScalesGeometryAndClipsToTheCanvas) {
  add([](Canvas& c) { c.draw_rect(Rect2(300, 150, 30, 30), Color::white()); });
  backend->set_output_size(Vec2(1280, 1024));
  const auto batches = frame();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(backend->canvas_area(), Rect2(0, 152, 1280, 720));
  EXPECT_EQ(batches[0].key.clip, Rect2(0, 152, 1280, 720));
  EXPECT_FLOAT_EQ(batches[0].vertices[0].x, 200.0f);
  EXPECT_FLOAT_EQ(batches[0].vertices[0].y, 252.0f);
}

TEST_F(CanvasTest, TheTransformStackAppliesToEverythingAndMirrors) {
  PaintedItem* item = add([&](Canvas& c) {
    // Scaling comes first, then the shift, then the item's position: the corner (10, 10) goes to
    // (20, 20), (25, 25) and finally (35, 45).
    c.push_transform(Transform2D::translation(Vec2(5, 5)) * Transform2D::scaling(Vec2(2, 2)));
    c.draw_rect(Rect2(0, 0, 10, 10), Color::white());
    c.push_transform(Transform2D::scaling(Vec2(1.5, 1.5)));
    c.draw_line(Vec2(0, 0), Vec2(10, 0), Color::white(), 2.0, false);
    c.pop_transform();
    c.pop_transform();
    c.draw_texture_rect(other, Rect2(10, 0, -10, 10));
    c.set_transform(Transform2D::translation(Vec2(1000, 0)));
    // Resetting drops the transform set within the drawing but keeps the item's own position, so
    // the last rectangle starts at (10, 20).
    c.reset_transform();
    c.draw_rect(Rect2(0, 0, 1, 1), Color::white());
  });
  item->set_position(Vec2(10, 20));
  const auto batches = frame();
  // The rectangle and the line share an untextured batch, the texture breaks it, and the last
  // rectangle needs another.
  ASSERT_EQ(batches.size(), 3u);
  const auto& shapes = batches[0].vertices;
  EXPECT_FLOAT_EQ(shapes[0].x, 15.0f);
  EXPECT_FLOAT_EQ(shapes[2].x, 35.0f);
  EXPECT_FLOAT_EQ(shapes[2].y, 45.0f);
  // The line under a scale of 3 is 6 px wide.
  EXPECT_FLOAT_EQ(std::abs(shapes[4].y - shapes[5].y), 6.0f);
  // Mirrored by its negative width: the left edge shows the texture's right edge.
  const auto& quad = batches[1].vertices;
  EXPECT_FLOAT_EQ(quad[0].x, 20.0f);
  EXPECT_FLOAT_EQ(quad[0].u, 0.0f);
  EXPECT_FLOAT_EQ(quad[1].x, 10.0f);
  EXPECT_FLOAT_EQ(quad[1].u, 1.0f);
  EXPECT_FLOAT_EQ(batches[2].vertices[0].x, 10.0f);
  EXPECT_FLOAT_EQ(batches[2].vertices[0].y, 20.0f);
}

TEST_F(CanvasTest, PolygonsThatDoNotTriangulateDrawNothing) {
  std::vector<Vec2> star;
  // Radii alternate between 50 and 20, which makes the star concave: it has to be triangulated
  // properly, giving 10 - 2 = 8 triangles.
  for (int i = 0; i < 10; ++i) star.push_back(Vec2::from_angle(PI * i / 5) * (i % 2 ? 20.0 : 50.0) + Vec2(100, 100));
  // The first and third edges cross at (10, 10), so this outline has no valid triangulation.
  const std::vector<Vec2> bow_tie = {{0, 0}, {20, 20}, {20, 0}, {0, 20}};
  PaintedItem* item = add([&](Canvas& c) {
    c.draw_polygon(bow_tie, Color::white(), false);
    c.draw_polygon(star, Color::white(), false);
    c.draw_polygon(star, Color::white(), true);
  });
  frame();
  const auto* list = Canvas::commands_of(*item);
  // The command that failed keeps its place in the list and is marked, so the stars are still
  // found at 1 and 2.
  EXPECT_TRUE((*list)[0].failed);
  EXPECT_FALSE((*list)[1].failed);
  EXPECT_EQ(backend->triangle_count(), 8 + 8 + 20);  // 8 each, and a feather of 2 per edge
}

// The outline repeats its first point at the end. Dropping that point must drop its colour too,
// and the remaining colours must stay with their own points.
TEST_F(CanvasTest, PolygonColoursArePerVertex) {
  const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const std::vector<Color> colors = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1), Color(1, 0, 0)};
  add([&](Canvas& c) { c.draw_polygon(square, colors, false); });
  const auto batches = frame();
  ASSERT_EQ(batches[0].vertices.size(), 4u);  // the repeated first point is dropped
  EXPECT_EQ(batches[0].vertices[1].g, 255);
  EXPECT_EQ(batches[0].vertices[2].b, 255);
}

TEST_F(CanvasTest, MipmapsAreChosenForTheSizeOnScreen) {
  // The texture is made with mipmaps, so level 0 is 256 px wide, level 1 is 128 and level 2 is 64.
  auto portrait = Texture::create(Image(256, 256, Color::white()), {Texture::Filter::linear, true});
  add([&](Canvas& c) {
    // At 51 px the 64 px level is the next one above. The 300 px draw is larger than the texture
    // and stays at level 0, which also keeps the first batch apart from the last.
    c.draw_texture_rect(portrait, Rect2(0, 0, 51, 51));
    c.draw_texture_rect(portrait, Rect2(0, 0, 300, 300));
    c.push_transform(Transform2D::scaling(Vec2(0.2, 0.2)));
    c.draw_texture(portrait, Vec2());
    c.pop_transform();
    c.draw_texture_rect_region(portrait, Rect2(0, 0, 32, 32), Rect2(0, 0, 128, 128));
  });
  const auto batches = frame();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].key.mip_level, 2);
  EXPECT_EQ(batches[1].key.mip_level, 0);
  // Scaled to 51 px, then a quarter of the sheet at 32 px: both the 64 px level, in one call.
  EXPECT_EQ(batches[2].key.mip_level, 2);
  ASSERT_EQ(batches[2].vertices.size(), 8u);
  // Vertex 6 is the corner of the second quad opposite its origin, where the region ends: 128 /
  // 256 = 0.5.
  EXPECT_FLOAT_EQ(batches[2].vertices[6].u, 0.5f);
}

// A list with a bad index, or with a texture but no texture coordinates, is refused whole and
// never reaches the command list. Two of the four calls remain, each of 24 x 24 x 2 = 1152
// triangles.
TEST_F(CanvasTest, TriangleListsAreCheckedBeforeTheyAreKept) {
  std::vector<Vec2> grid;
  std::vector<Vec2> uvs;
  std::vector<int> indices;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      grid.emplace_back(x * 4.0, y * 4.0);
      uvs.emplace_back(x / 24.0, y / 24.0);
    }
  }
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const int i = y * 25 + x;
      // Two triangles per cell: i + 1 is the point to the right, i + 25 the one below and i + 26
      // the one diagonally across.
      indices.insert(indices.end(), {i, i + 1, i + 26, i, i + 26, i + 25});
    }
  }
  std::vector<int> out_of_range = indices;
  // The grid has 625 points, so 624 is the last valid index and 625 is just past the end.
  out_of_range.back() = 625;
  PaintedItem* item = add([&](Canvas& c) {
    c.draw_triangles(glow, grid, uvs, {}, indices, Color(1, 1, 1, 0.5f));
    c.draw_triangles(glow, grid, uvs, {}, out_of_range);
    c.draw_triangles(glow, grid, {}, {}, indices);
    // Without a texture no coordinates are needed, and a single colour serves all points.
    c.draw_triangles(nullptr, grid, {}, std::vector<Color>{Color(1, 0, 0)}, indices);
  });
  frame();
  EXPECT_EQ(Canvas::commands_of(*item)->size(), 2u);
  EXPECT_EQ(backend->triangle_count(), 2 * 1152);
  EXPECT_EQ(backend->batches()[1].key.texture, nullptr);
  EXPECT_EQ(backend->batches()[1].vertices[0].r, 255);
  EXPECT_EQ(backend->batches()[0].vertices[0].a, 128);
}

TEST_F(CanvasTest, TextDrawsShadowOutlineAndFillInThatOrder) {
  auto font = std::make_shared<FakeFont>();
  Canvas::TextStyle style;
  // Centring works within a width that starts at the text's position: the 30 px word begins at 100
  // + 35 = 135.
  style.align = HAlign::center;
  style.width = 100;
  style.outline_size = 2;
  style.outline_color = Color(0, 0, 0, 0.5f);
  style.shadow_color = Color(0, 0, 0, 0.55f);
  style.shadow_offset = Vec2(1, 1);
  PaintedItem* item = add([&](Canvas& c) {
    c.draw_text(font, Vec2(100, 50), "Бой", 20, Color(1, 1, 0, 0.8f), style);
    c.draw_text(font, Vec2(100, 90), "\u2060", 20, Color::white());
  });
  const auto batches = frame();
  const DrawCommand& text = (*Canvas::commands_of(*item))[0];
  EXPECT_EQ(Canvas::commands_of(*item)->text(text), "Бой");
  EXPECT_EQ(Canvas::commands_of(*item)->font(text), font.get());
  EXPECT_EQ(text.size, 20);
  EXPECT_EQ(Canvas::commands_of(*item)->points(text)[0], Vec2(135, 50));  // (100 - 30) / 2 from the left
  // The shadow follows the outline's shape: both in one call, then the fill;
  // nothing for the invisible word joiner.
  ASSERT_EQ(batches.size(), 2u);
  // Each layer of the text is one quad for the whole word, so vertices 0 to 3 are the shadow and 4
  // to 7 the outline. Both alphas are multiplied by the text's own 0.8.
  ASSERT_EQ(batches[0].vertices.size(), 8u);
  EXPECT_EQ(batches[0].vertices[0].a, Color(0, 0, 0, 0.55f * 0.8f).a8());
  EXPECT_EQ(batches[0].vertices[4].a, Color(0, 0, 0, 0.5f * 0.8f).a8());
  EXPECT_FLOAT_EQ(batches[0].vertices[0].x, batches[0].vertices[4].x + 1.0f);
  const Vertex& fill = batches[1].vertices[0];
  EXPECT_EQ(fill.r, 255);
  EXPECT_EQ(fill.b, 0);
  EXPECT_FLOAT_EQ(fill.x, 135.0f);
  EXPECT_FLOAT_EQ(fill.y, 50.0f - 16.0f);  // the picture's top at the ascent
}

TEST_F(CanvasTest, DashesCirclesAndOutlinesHaveTheirTriangles) {
  add([](Canvas& c) {
    c.draw_dashed_line(Vec2(0, 0), Vec2(100, 0), Color::white(), 2.0, 10.0, false);
  });
  frame();
  // Dashes of 10 with gaps of 10 repeat every 20 px, so 100 px hold five dashes of two triangles
  // each.
  EXPECT_EQ(backend->triangle_count(), 5 * 2);
  // The old item has to be queued before the next is added, while it is still child 0. It is gone
  // from the next frame, so the count covers the new shape alone.
  app.root().child(0)->queue_free();
  add([](Canvas& c) { c.draw_circle(Vec2(50, 50), 16, Color::white()); });
  frame();
  const int segments = 24;  // sqrt(16) x 6
  // One triangle per segment fills the disc and two per segment make its soft edge: 24 + 48 = 72.
  EXPECT_EQ(backend->triangle_count(), segments + 2 * segments);
  app.root().child(0)->queue_free();
  add([](Canvas& c) { c.draw_rect(Rect2(0, 0, 20, 10), Color::white(), false, 2.0, false); });
  frame();
  // Four sides of two triangles each, with the soft edge turned off.
  EXPECT_EQ(backend->triangle_count(), 8);
}

// Eight points are 45 degrees apart from angle 0, so point 0 lies one x radius to the right of the
// centre, and point 2, at 90 degrees, one y radius along positive y.
TEST_F(CanvasTest, EllipsePointsFollowTheirRadii) {
  const auto points = Canvas::ellipse_points(Vec2(10, 10), Vec2(20, 5), 8);
  ASSERT_EQ(points.size(), 8u);
  EXPECT_LT(points[0].distance_to(Vec2(30, 10)), 1e-9);
  EXPECT_LT(points[2].distance_to(Vec2(10, 15)), 1e-9);
}

}  // namespace
}  // namespace velkor::engine
