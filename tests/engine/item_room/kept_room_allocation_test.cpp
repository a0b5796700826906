// A screen that knows how busy its drawing gets keeps that room up front: in
// the item's list (every array its commands read and the triangles made of
// them) and in the canvas's own scratch (the largest shape, every circle).
// Then the first frame of a new item on a new canvas, drawing its busiest,
// touches no heap. This binary replaces the global operator new and delete
// (forwarding to malloc and free) to count the allocations made while that
// frame is drawn, which is why it is a binary of its own.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundled_fonts.h"
#include "engine/canvas.h"
#include "engine/canvas_item.h"
#include "engine/draw_command.h"
#include "engine/headless_app.h"
#include "engine/image.h"
#include "engine/display.h"
#include "engine/render_backend.h"
#include "engine/texture.h"
#include "counting_allocator.h"

namespace velkor::engine {
namespace {

constexpr int RIBBON_POINTS = 300;

// One of everything an arena frame draws: strokes with colours and widths
// per point, arcs, circles of many sizes, a large polygon with colours per
// point, textured triangles, pictures and texts with and without digits.
class Busy : public CanvasItem {
 public:
  Busy(std::shared_ptr<const Font> font, std::shared_ptr<const Texture> picture)
      : _font(std::move(font)), _picture(std::move(picture)) {}

  void draw(Canvas& canvas) override {
    std::array<Vec2, RIBBON_POINTS> ribbon;
    std::array<Color, RIBBON_POINTS> colors;
    std::array<float, RIBBON_POINTS> widths;
    for (int i = 0; i < RIBBON_POINTS; ++i) {
      ribbon[i] = Vec2(6.0 * i, 400.0 + (i % 11) * 2.0);
      colors[i] = Color(1, 0.01f * (i % 100), 0.2f, 1);
      widths[i] = 1.0f + static_cast<float>(i % 5);
    }
    canvas.draw_polyline(ribbon, colors, widths);
    canvas.draw_arc(Vec2(900, 500), 120, 0.0, 5.0, 96, Color(0.4f, 0.8f, 1, 1), 3.0);
    for (int i = 0; i < 40; ++i) canvas.draw_circle(Vec2(40.0 * i, 120), 2.0 + 9.0 * i, Color(1, 1, 1, 0.5f));
    // A wide star: concave, with a colour per point.
    std::array<Vec2, 2 * 90> star;
    std::array<Color, 2 * 90> star_colors;
    for (size_t i = 0; i < star.size(); ++i) {
      const double radius = i % 2 == 0 ? 200.0 : 120.0;
      star[i] = Vec2(960, 540) + Vec2::from_angle(6.283185307 * static_cast<double>(i) / star.size()) * radius;
      star_colors[i] = Color(0.2f, 0.01f * static_cast<float>(i % 100), 0.9f, 1);
    }
    canvas.draw_polygon(star, star_colors);
    const Vec2 mesh[4] = {{10, 900}, {200, 900}, {200, 1000}, {10, 1000}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color tints[4] = {Color::white(), Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    const int quads[6] = {0, 1, 2, 0, 2, 3};
    canvas.draw_triangles(_picture, mesh, uvs, tints, quads);
    canvas.draw_texture_rect(_picture, Rect2(300, 900, 64, 64), Color(1.6f, 1.6f, 1.6f, 1));
    Canvas::TextStyle outlined;
    outlined.outline_size = 2;
    outlined.shadow_color = Color(0, 0, 0, 0.6f);
    canvas.draw_text(_font, Vec2(400, 60), "Урон по щиту", 22, Color::white(), outlined);
    canvas.draw_text(_font, Vec2(400, 100), "−1250 за 3 с", 22, Color(1, 0.8f, 0.2f, 1), outlined);
    request_redraw();
  }

 private:
  std::shared_ptr<const Font> _font;
  std::shared_ptr<const Texture> _picture;
};

// Takes the batches and only counts their triangles, keeping nothing.
class CountingBackend : public RenderBackend {
 public:
  Vec2 output_size() const override { return Display::CANVAS_SIZE; }
  void begin_frame(const Rect2&, Color) override { triangles = 0; }
  void draw_geometry(const BatchKey&, std::span<const Vertex>, std::span<const int> indices) override {
    triangles += static_cast<int>(indices.size() / 3);
  }
  int triangles = 0;
};

// A canvas of its own in a tree of its own, so that nothing it holds was
// grown by an earlier frame.
struct Stage {
  Stage() {
    auto made = std::make_unique<Canvas>(std::make_unique<CountingBackend>());
    canvas = made.get();
    app.set_painter(std::move(made));
  }
  HeadlessApp app;
  Canvas* canvas = nullptr;
};

int allocations_of_a_frame(HeadlessApp& app) {
  app.tree().draw_list();  // the tree's own order, collected outside the count
  allocations = 0;
  counting = true;
  app.step();
  counting = false;
  return allocations.exchange(0);
}

class KeptRoomAllocationTest : public ::testing::Test {
 protected:
  KeptRoomAllocationTest() {
    font = bundled_fonts().body();
    picture = Texture::create(Image(32, 32, Color(0.8f, 0.6f, 0.2f, 1)));
    // A first canvas draws the busy item once: the texts are cached and
    // the room the drawing took is read off its list.
    Stage measuring;
    Busy* busy = measuring.app.root().add_new<Busy>(font, picture);
    measuring.app.step();
    room = Canvas::commands_of(*busy)->room_in_use();
  }
  std::shared_ptr<const Font> font;
  std::shared_ptr<const Texture> picture;
  SceneTree::Painter::ItemRoom room;
};

TEST_F(KeptRoomAllocationTest, TheRoomInUseCoversEveryArrayTheDrawingFills) {
  EXPECT_GT(room.commands, 40u);
  EXPECT_GE(room.points, static_cast<size_t>(RIBBON_POINTS + 96 + 180 + 4));
  EXPECT_GE(room.colors, static_cast<size_t>(RIBBON_POINTS + 180 + 4));
  EXPECT_EQ(room.widths, static_cast<size_t>(RIBBON_POINTS));
  EXPECT_EQ(room.uvs, 4u);
  EXPECT_GE(room.shape_indices, 6u + 3u * 178u) << "the star's triangulation and the mesh";
  EXPECT_GT(room.text_bytes, 20u);
  EXPECT_GT(room.text_pieces, 3u) << "the number's text is drawn in pieces";
  EXPECT_GE(room.textures, 3u) << "the picture and the texts' lines";
  EXPECT_EQ(room.fonts, 2u);
  EXPECT_GT(room.vertices, 1000u);
  EXPECT_GT(room.indices, room.vertices);
  EXPECT_GT(room.runs, 2u) << "untextured shapes, the picture, the texts";
}

// Each part of the room alone leaves the first frame growing the other:
// without the item's room its list and triangles grow, without the shape
// room the new canvas's scratch does.
TEST_F(KeptRoomAllocationTest, AnItemGivenItsRoomDrawsItsFirstFrameOnANewCanvasWithoutTheHeap) {
  // The count itself works.
  allocations = 0;
  counting = true;
  auto probe = std::make_unique<int>(1);
  counting = false;
  ASSERT_EQ(allocations.exchange(0), 1);

  struct Case {
    bool item_room;
    bool shape_room;
  };
  for (const Case& kept : {Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "item room " << kept.item_room << ", shape room " << kept.shape_room);
    DrawCommand::List::drop_pooled();  // no list an earlier item grew is at hand
    Stage stage;
    Busy* busy = stage.app.root().add_new<Busy>(font, picture);
    SceneTree::Painter& painter = *stage.app.tree().painter();
    painter.keep_batch_room(room.vertices, room.indices);
    if (kept.item_room) painter.keep_item_room(*busy, room);
    if (kept.shape_room) painter.keep_scratch_room(RIBBON_POINTS);
    const int first = allocations_of_a_frame(stage.app);
    if (kept.item_room && kept.shape_room) {
      EXPECT_EQ(first, 0) << "the first frame found every array's room kept";
      EXPECT_EQ(allocations_of_a_frame(stage.app), 0);
    } else {
      EXPECT_GT(first, 0);
    }
  }
}

}  // namespace
}  // namespace velkor::engine
