// A frame in which nothing changed must not touch the heap, from the input
// step to the present. This binary replaces the global operator new and
// delete (forwarding to malloc and free) to count the allocations made
// while such frames run, which is why it is a binary of its own.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/flat_box.h"
#include "engine/grid_container.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/progress_bar.h"
#include "engine/texture_rect.h"
#include "counting_allocator.h"

namespace velkor::engine {
namespace {

// Allocations made by `frames` frames.
template <typename Step>
int allocations_during(int frames, Step&& step) {
  allocations = 0;
  counting = true;
  for (int i = 0; i < frames; ++i) step();
  counting = false;
  return allocations.exchange(0);
}

class SteadyFrameAllocationTest : public GuiFixture {
 protected:
  // 43 offer cards of 7 widgets each in a grid: 301 widgets, drawn, with a
  // themed card box and the pointer resting on a buy button with a tooltip.
  void build_shop() {
    auto theme = std::make_shared<Theme>();
    auto card = std::make_shared<FlatBox>(Color::hex(0x1b2a40ff));
    card->set_corner_radius_all(10);
    card->set_border_width_all(2);
    card->set_content_margin_all(12);
    theme->set_style_box("PanelContainer", "panel", card);
    auto* screen = add<Control>("Shop");
    screen->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
    screen->set_theme(theme);
    auto* grid = add_to<GridContainer>(*screen, 7, "Grid");
    grid->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
    for (int i = 0; i < 43; ++i) {
      auto* offer = add_to<PanelContainer>(*grid, "Offer" + std::to_string(i));
      offer->set_h_size_flags(SizeFlags::expand_fill);
      auto* rows = add_to<BoxContainer>(*offer, BoxContainer::Orientation::vertical);
      add_to<TextureRect>(*rows, nullptr, "Portrait")->set_custom_minimum_size(Vec2(0, 40));
      add_to<Label>(*rows, "Странник пустошей №" + std::to_string(i), "Name");
      add_to<ProgressBar>(*rows, "Level")->set_value(i % 100);
      add_to<Label>(*rows, std::to_string(3 + i % 5) + " монет", "Price");
      auto* buy = add_to<Button>(*rows, "Купить", "Buy");
      buy->set_tooltip_text("Купить этого бойца за монеты из казны");
      buy->set_cursor_shape(CursorShape::pointing_hand);
    }
  }
};

TEST_F(SteadyFrameAllocationTest, AFrameOfAnUnchangedShopAllocatesNothing) {
  // The count itself works.
  EXPECT_EQ(allocations_during(1, [] { auto probe = std::make_unique<int>(1); }), 1);

  record_drawing();
  build_shop();
  app.step();
  auto* buy = dynamic_cast<Button*>(app.root().find_child("Offer20")->find_child("Buy"));
  ASSERT_NE(buy, nullptr);
  driver.move(buy->global_rect().center());
  app.run_for(1.0);  // hover drawn, tooltip shown, every buffer grown
  ASSERT_TRUE(gui.is_tooltip_shown());
  ASSERT_TRUE(buy->is_hovered());

  const uint64_t collections = app.tree().draw_order_collections();
  EXPECT_EQ(allocations_during(30, [this] { app.step(); }), 0);
  EXPECT_EQ(app.tree().draw_order_collections(), collections) << "the drawing order was kept";

  // Collecting the order again, as after a structural change, reuses the
  // kept buffers as well.
  EXPECT_EQ(allocations_during(30,
                               [this] {
                                 app.tree().invalidate_draw_order();
                                 app.step();
                               }),
            0);
  EXPECT_EQ(app.tree().draw_order_collections(), collections + 30);

  // The same with the pointer resting where no control takes it.
  driver.move(Vec2(1919, 1079));
  app.run_for(1.0);
  EXPECT_EQ(allocations_during(30, [this] { app.step(); }), 0);
}

// A picture of many shapes, each recorded and triangulated when drawn.
class StarChart : public Control {
 public:
  void draw(Canvas& canvas) override {
    for (int i = 0; i < 60; ++i) {
      const Vec2 at(20.0 + 9.0 * i, 40.0 + (i % 7) * 11.0);
      const std::array<Vec2, 6> star = {at + Vec2(0, -8), at + Vec2(3, -2), at + Vec2(9, 0),
                                        at + Vec2(3, 2),  at + Vec2(0, 8),  at + Vec2(-5, 0)};
      canvas.draw_polygon(star, Color(1.0f, 0.9f, 0.6f, 0.8f));
      canvas.draw_circle(at, 2.0 + i % 4, Color(0.6f, 0.8f, 1.0f, 0.5f));
    }
  }
};

TEST_F(SteadyFrameAllocationTest, AHiddenPictureReadiedAheadShowsWithoutTheHeap) {
  Canvas& canvas = record_drawing();
  // One chart on show, two hidden; each showing swaps one for another, so
  // that the drawing order keeps its length.
  StarChart* charts[3];
  for (StarChart*& chart : charts) {
    chart = place<StarChart>(app.root(), "Chart", Rect2(0, 0, 600, 200));
    chart->set_visible(chart == charts[0]);
  }
  app.run_for(0.5);
  const auto swap_to = [&](StarChart* shown, StarChart* hidden) {
    return allocations_during(1, [&] {
      hidden->set_visible(false);
      shown->set_visible(true);
      app.step();
    });
  };
  // Shown as it is, the new chart records and triangulates into new room.
  EXPECT_GT(swap_to(charts[1], charts[0]), 0);
  app.run_for(0.5);
  // Readied while hidden, it finds its list, its triangles and the canvas's
  // scratch grown.
  canvas.prepare_item(*charts[2]);
  EXPECT_EQ(swap_to(charts[2], charts[1]), 0);
  EXPECT_GT(canvas.stats().triangles, 60 * 4) << "the readied chart was drawn";
}

}  // namespace
}  // namespace velkor::engine
