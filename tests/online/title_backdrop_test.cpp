/*
 * Checks that a glow sprite can be painted as horizontal bands without its transparent corners,
 * and that the shade over the title backdrop stays still while the glows move. The glow tests
 * record the batches a painter emits and compare the bands with one whole quad by texture mapping,
 * by the opacity at points left out and by area. The backdrop tests step a headless app to watch
 * redraw requests, and render the shade alone in software to read its pixels.
 */
#include "online/title_backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/canvas.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/texture.h"
#include "engine/testing/ui_driver.h"
#include "kit/ui_kit.h"
#include "online/title_backdrop_glow.h"
#include "online/title_backdrop_shade.h"

namespace velkor {
namespace {

using engine::Canvas;
using engine::Color;
using engine::Image;
using engine::Rect2;
using engine::Texture;
using engine::Vec2;
using engine::Vec2i;

// Turns a lambda into a canvas item, so a test can paint through the ordinary tree without a class
// of its own.
class PaintedItem : public engine::CanvasItem {
 public:
  explicit PaintedItem(std::function<void(Canvas&)> painter) : _painter(std::move(painter)) {}
  void draw(Canvas& canvas) override { _painter(canvas); }

 private:
  std::function<void(Canvas&)> _painter;
};

// The batches a painter's frame sends to the output.
std::vector<engine::RecordingBackend::Batch> recorded(std::function<void(Canvas&)> painter) {
  engine::HeadlessApp app;
  app.root().add_new<PaintedItem>(std::move(painter));
  auto recording = std::make_unique<engine::RecordingBackend>();
  // The canvas takes ownership of the backend, so a raw pointer is kept to read it afterwards. The
  // batches are copied out before the canvas and its backend are destroyed on return.
  engine::RecordingBackend* backend = recording.get();
  Canvas canvas{std::move(recording)};
  canvas.paint_to(app.tree(), *backend);
  return {backend->batches().begin(), backend->batches().end()};
}

// The area the batches' triangles cover, overlaps counted each time.
double covered_area(const std::vector<engine::RecordingBackend::Batch>& batches) {
  double sum = 0.0;
  for (const auto& batch : batches) {
    for (size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
      const engine::Vertex& a = batch.vertices[static_cast<size_t>(batch.indices[t])];
      const engine::Vertex& b = batch.vertices[static_cast<size_t>(batch.indices[t + 1])];
      const engine::Vertex& c = batch.vertices[static_cast<size_t>(batch.indices[t + 2])];
      // Half the absolute cross product of two edges is the triangle's area; the absolute value
      // makes the winding order irrelevant.
      sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
  }
  return sum;
}

// The alpha a linear sample of `image` finds at texel coordinates `at`,
// its edges clamped.
double sampled_alpha(const Image& image, Vec2 at) {
  // Texel centres lie at half coordinates, hence the shift: at 3.5 only texel 3 counts, while at
  // 3.0 texels 2 and 3 are blended half and half.
  const double x = at.x - 0.5;
  const double y = at.y - 0.5;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const auto alpha = [&](int px, int py) {
    return image.pixel(std::clamp(px, 0, image.width() - 1), std::clamp(py, 0, image.height() - 1)).a;
  };
  const double fx = x - x0;
  const double fy = y - y0;
  return (1 - fy) * ((1 - fx) * alpha(x0, y0) + fx * alpha(x0 + 1, y0)) +
         fy * ((1 - fx) * alpha(x0, y0 + 1) + fx * alpha(x0 + 1, y0 + 1));
}

TEST(TitleBackdropGlow, BandsReachOnlyTheColumnsWithOpacity) {
  // An 8 × 8 sprite opaque only in columns 3 and 4 of rows 2 to 5.
  Image image(8, 8);
  for (int y = 2; y <= 5; ++y) {
    for (int x = 3; x <= 4; ++x) image.set_pixel(x, y, Color(1, 1, 1, 0.5f));
  }
  const TitleBackdropGlow glow(Texture::create(image, {Texture::Filter::linear, false}));
  struct Case {
    double top, bottom;
    bool empty;
    double first, end;
  };
  // Linear sampling reaches half a texel past the rows and columns it
  // blends: whole texels, a column more on each side.
  for (const Case& c : {Case{0.0, 1.0, true, 0, 0}, Case{0.0, 2.0, false, 2.0, 6.0}, Case{3.0, 4.0, false, 2.0, 6.0},
                        Case{7.0, 8.0, true, 0, 0}, Case{5.0, 7.0, false, 2.0, 6.0}}) {
    // Rows 0 to 1 sample no further than centre 0.5, blending the clear rows 0 and 1, so the reach
    // is empty. Rows 0 to 2 get to 1.5, where row 2 joins in, and columns 3 and 4 widen to the
    // span 2 to 6.
    const TitleBackdropGlow::Reach reach = glow.reach(c.top, c.bottom);
    if (c.empty) {
      // An empty reach is any whose first is not below its end; the exact values are left open.
      EXPECT_GE(reach.first, reach.end) << c.top << ".." << c.bottom;
      continue;
    }
    EXPECT_DOUBLE_EQ(reach.first, c.first) << c.top << ".." << c.bottom;
    EXPECT_DOUBLE_EQ(reach.end, c.end) << c.top << ".." << c.bottom;
  }
  // A sprite with smaller levels is drawn whole: they spread its opacity.
  const TitleBackdropGlow mipmapped(Texture::create(image, {Texture::Filter::linear, true}));
  EXPECT_DOUBLE_EQ(mipmapped.reach(0.0, 1.0).first, 0.0);
  EXPECT_DOUBLE_EQ(mipmapped.reach(0.0, 1.0).end, 8.0);
}

TEST(TitleBackdropGlow, BandsPaintWhatTheWholeQuadPaintsOverLessArea) {
  const auto sprite = UiKit::glow_texture();
  ASSERT_TRUE(sprite);
  const TitleBackdropGlow glow(sprite);
  const Image& image = sprite->image();
  const Color tint = Color::hex(0x4fd8c4ff).with_alpha(0.9f);
  // The first rectangle starts above the canvas, the second has a fractional origin, and the third
  // is small enough that splitting it is not expected.
  for (const Rect2 rect : {Rect2(1050, -160, 820, 820), Rect2(905.5, 545.25, 670, 670), Rect2(300, 300, 34, 34)}) {
    const auto whole = recorded([&](Canvas& c) { c.draw_texture_rect(sprite, rect, tint); });
    const auto bands = recorded([&](Canvas& c) { glow.draw(c, rect, tint); });
    ASSERT_EQ(bands.size(), 1u) << "one batch of quads";
    const auto& quads = bands.front().vertices;
    ASSERT_EQ(quads.size() % 4, 0u);
    // Each band maps the sprite onto the canvas as the whole quad does.
    const auto texel_at = [&](double x, double y) {
      return Vec2((x - rect.position.x) / rect.size.x, (y - rect.position.y) / rect.size.y);
    };
    for (const engine::Vertex& v : quads) {
      const Vec2 expected = texel_at(v.x, v.y);
      EXPECT_NEAR(v.u, expected.x, 1e-5) << rect.position.x;
      EXPECT_NEAR(v.v, expected.y, 1e-5) << rect.position.x;
    }
    // Every point of the whole quad the bands leave out samples nothing.
    const auto in_band = [&](double x, double y) {
      // Each quad is four vertices, with corners 0 and 2 opposite each other, so those two give
      // its bounds.
      for (size_t q = 0; q < quads.size(); q += 4) {
        if (x >= quads[q].x && x <= quads[q + 2].x && y >= quads[q].y && y <= quads[q + 2].y) return true;
      }
      return false;
    };
    int left_out = 0;
    // Starts at half a pixel and moves two pixels at a time, testing every other column and row to
    // keep the large rectangles affordable.
    for (double y = rect.position.y + 0.5; y < rect.end().y; y += 2.0) {
      for (double x = rect.position.x + 0.5; x < rect.end().x; x += 2.0) {
        if (in_band(x, y)) continue;
        ++left_out;
        const Vec2 uv = texel_at(x, y);
        // Exact zero is a fair demand: blending texels whose alpha is all zero gives zero with no
        // rounding. Any faint opacity cut off by a band would fail here.
        ASSERT_EQ(sampled_alpha(image, Vec2(uv.x * image.width(), uv.y * image.height())), 0.0)
            << rect.position.x << ": left out at " << x << ", " << y;
      }
    }
    if (rect.size.x > 100) {
      EXPECT_GT(left_out, 0) << rect.position.x;
      // Less area is the gain that justifies bands: a large glow must save over a tenth of the
      // whole quad.
      EXPECT_LT(covered_area(bands), 0.9 * covered_area(whole)) << rect.position.x << ": the corners are left out";
    } else {
      EXPECT_EQ(quads.size(), 4u) << "a mote's sprite is one quad";
    }
  }
}

TEST(TitleBackdrop, TheShadeStaysStillOverTheMovingGlows) {
  engine::HeadlessApp app;
  app.set_painter(std::make_unique<Canvas>(std::make_unique<engine::RecordingBackend>()));
  const engine::GuiRouter gui(app.tree(), &app.display());
  engine::testing::UiDriver driver{app};
  auto* backdrop = app.root().add_child(std::make_unique<TitleBackdrop>());
  // The shade must be a separate child item, or each move of the glows would redraw it with them.
  auto* shade = dynamic_cast<TitleBackdropShade*>(backdrop->child(0));
  ASSERT_NE(shade, nullptr) << "the shade is the backdrop's child, drawn over it";
  driver.step();
  EXPECT_EQ(shade->size(), backdrop->size());
  const int64_t paints = backdrop->paints();
  for (int frame = 0; frame < 30; ++frame) {
    driver.step();
    // Asked after every step, so a single passing request is not missed.
    EXPECT_FALSE(shade->is_redraw_requested()) << frame << ": the glows move, the shade does not";
  }
  EXPECT_GT(backdrop->clock(), 0.4);
  // Shows that the backdrop itself was repainted meanwhile; without it the still shade would prove
  // nothing.
  EXPECT_GT(backdrop->paints(), paints);
}

TEST(TitleBackdrop, TheShadeDarkensTheLeftPartAndTheBottom) {
  engine::HeadlessApp app;
  const engine::GuiRouter gui(app.tree(), &app.display());
  // The shade is added without the backdrop, so each pixel is the clear colour, darkened or not.
  app.root().add_child(std::make_unique<TitleBackdropShade>());
  app.step();
  Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  // Blue is the strongest channel at 0.5, which makes it the one to measure: an unshaded pixel
  // must read about 0.5.
  canvas.set_clear_color(Color(0.2f, 0.3f, 0.5f));
  const Image picture = engine::SdlRenderBackend::render(canvas, app.tree());
  ASSERT_FALSE(picture.is_empty());
  const auto blue = [&](int x, int y) { return picture.pixel(x, y).b; };
  // Darkest at the left edge, fading out by the middle; along the bottom.
  EXPECT_LT(blue(10, 400), blue(500, 400));
  EXPECT_LT(blue(500, 400), blue(1000, 400));
  EXPECT_NEAR(blue(1500, 400), 0.5f, 0.01f) << "no shade over the right part";
  EXPECT_LT(blue(1500, 1075), blue(1500, 900));
  EXPECT_NEAR(blue(1500, 700), 0.5f, 0.01f) << "the bottom shade ends above";
}

}  // namespace
}  // namespace velkor
