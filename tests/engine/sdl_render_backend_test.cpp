/*
 * Draws through SdlRenderBackend and checks single pixels of the result. Most tests put a
 * PaintedItem in a headless tree; Canvas::paint_to() runs its painter and sends the drawing to a
 * software backend, whose pixels are then read back. Painters run while painting, not when they
 * are added, so whatever they capture by reference must still exist then. One test goes through an
 * SdlApp window on the dummy driver instead, and the last one saves a large scene as a PNG.
 */
#include "engine/sdl_render_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/bundled_fonts.h"
#include "engine/canvas.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/sdl_app.h"
#include "engine/texture.h"

namespace velkor::engine {
namespace {

class PaintedItem : public CanvasItem {
 public:
  // The painter is stored and may run on several paints, so variables it captures by reference
  // have to outlive the last of them.
  explicit PaintedItem(std::function<void(Canvas&)> painter) : _painter(std::move(painter)) {}
  void draw(Canvas& canvas) override { _painter(canvas); }

 private:
  std::function<void(Canvas&)> _painter;
};

// The tree's frame drawn through SDL's software renderer, as headless pictures are.
class SoftwareTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can dereference `software`
  // without checking it.
  void SetUp() override {
    software = SdlRenderBackend::create_software(Vec2i(1920, 1080));
    ASSERT_TRUE(software);
    canvas.set_clear_color(Color(0, 0, 0.5f));
  }
  void add(std::function<void(Canvas&)> painter) { app.root().add_new<PaintedItem>(std::move(painter)); }
  // The picture goes to the backend passed in, not to the RecordingBackend that the canvas was
  // built with. Items stay in the tree, so a second paint() shows them again.
  Image paint() {
    canvas.paint_to(app.tree(), *software);
    return software->read_pixels();
  }

  HeadlessApp app;
  Canvas canvas{std::make_unique<RecordingBackend>()};
  std::unique_ptr<SdlRenderBackend> software;
};

// Compares red, green and blue separately and ignores alpha. The default tolerance of 0.03 is
// about 7 steps of 255, enough to absorb rounding to 8 bits.
bool near(Color c, Color expected, float tolerance = 0.03f) {
  return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
         std::abs(c.b - expected.b) <= tolerance;
}

TEST_F(SoftwareTest, ShapesLandWhereTheyWereDrawnInsideTheirClip) {
  add([](Canvas& c) {
    c.draw_rect(Rect2(100, 100, 200, 100), Color(1, 0, 0));
    // The clip covers x 400 to 450 and y 100 to 150, while the rectangle below reaches (600, 300).
    // Pixel (420, 120) is inside both; (500, 250) is only in the rectangle, so it keeps the
    // background.
    c.push_clip(Rect2(400, 100, 50, 50));
    c.draw_rect(Rect2(400, 100, 200, 200), Color(0, 1, 0));
    c.pop_clip();
    // The circle's rim crosses y = 500 at x = 840, the pixel tested for a blend; x = 850 is 10
    // pixels outside.
    c.draw_circle(Vec2(800, 500), 40, Color(1, 1, 0));
  });
  const Image image = paint();
  ASSERT_EQ(image.size(), Vec2i(1920, 1080));
  EXPECT_TRUE(near(image.pixel(150, 150), Color(1, 0, 0)));
  EXPECT_TRUE(near(image.pixel(420, 120), Color(0, 1, 0)));
  EXPECT_TRUE(near(image.pixel(500, 250), Color(0, 0, 0.5f)));  // clipped away
  EXPECT_TRUE(near(image.pixel(800, 500), Color(1, 1, 0)));
  EXPECT_TRUE(near(image.pixel(850, 500), Color(0, 0, 0.5f)));
  // The feathered edge is a blend, not a hard step.
  const Color edge = image.pixel(840, 500);
  EXPECT_GT(edge.r, 0.05f);
  EXPECT_LT(edge.r, 0.95f);
}

TEST_F(SoftwareTest, TintsAboveOneBrightenTexturesThroughTheAdditivePass) {
  auto grey = Texture::create(Image(8, 8, Color(0.5f, 0.5f, 0.5f)));
  add([&](Canvas& c) {
    c.draw_texture_rect(grey, Rect2(100, 100, 64, 64));
    // SDL's vertex colours stop at 1, so one modulated pass gives at most 0.5. The remaining 0.7
    // of the tint adds 0.5 x 0.7 = 0.35, for 0.85 in all.
    c.draw_texture_rect(grey, Rect2(300, 100, 64, 64), Color(1.7f, 1.7f, 1.7f));
  });
  // Black contributes nothing to the sums, so the red values read below come from the texture
  // alone.
  canvas.set_clear_color(Color::black());
  const Image image = paint();
  EXPECT_NEAR(image.pixel(130, 130).r, 0.5f, 0.02f);
  EXPECT_NEAR(image.pixel(330, 130).r, 0.85f, 0.03f);
}

TEST_F(SoftwareTest, TheLetterboxLeavesBlackBars) {
  // The scale is 1280/1920 = 2/3, so the canvas takes 720 of the 1024 rows and leaves 152 above
  // and below. Rows 100 and 1000 lie in the bars; row 160 is just inside the picture. The clear
  // colour is blue here, so black also shows that it does not reach the bars.
  auto tall = SdlRenderBackend::create_software(Vec2i(1280, 1024));
  ASSERT_TRUE(tall);
  add([](Canvas& c) { c.draw_rect(Rect2(0, 0, 1920, 1080), Color(0, 1, 0)); });
  canvas.paint_to(app.tree(), *tall);
  const Image image = tall->read_pixels();
  EXPECT_TRUE(near(image.pixel(640, 100), Color::black()));
  EXPECT_TRUE(near(image.pixel(640, 160), Color(0, 1, 0)));
  EXPECT_TRUE(near(image.pixel(640, 1000), Color::black()));
}

TEST_F(SoftwareTest, UploadsAreReleasedAfterTheirTextureIsGone) {
  auto sprite = Texture::create(Image::radial_glow(32), {Texture::Filter::linear, true});
  bool drawing = true;
  auto* item = app.root().add_new<PaintedItem>([&](Canvas& c) {
    if (drawing) c.draw_texture_rect(sprite, Rect2(0, 0, 8, 8));
  });
  paint();
  EXPECT_EQ(software->uploaded_count(), 1u);
  // This comes before the reset because the painter holds `sprite` by reference and would
  // otherwise draw an empty handle on its next run.
  drawing = false;
  item->request_redraw();
  sprite.reset();
  // The upload need not go in the first frame after the texture does; the test allows SWEEP_FRAMES
  // paints and requires it to be gone by then.
  for (int i = 0; i < SdlRenderBackend::SWEEP_FRAMES; ++i) paint();
  EXPECT_EQ(software->uploaded_count(), 0u);
}

TEST(SdlRenderBackend, PaintsTheGameWindowThroughItsLetterbox) {
  // The window on SDL's dummy driver: the same path as the game's, without a display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  SdlApp::Options options;
  options.size = Vec2i(1280, 720);
  options.vsync = false;
  auto app = SdlApp::open(options, error);
  if (!app) GTEST_SKIP() << "no SDL window: " << error;
  auto backend = std::make_unique<SdlRenderBackend>(app->renderer());
  // Ownership of the backend moves into the canvas, and that of the canvas into the app; this
  // plain pointer is kept to read pixels afterwards and is valid only while they live.
  SdlRenderBackend* sdl = backend.get();
  auto canvas = std::make_unique<Canvas>(std::move(backend));
  canvas->set_clear_color(Color(0, 0, 1));
  app->set_painter(std::move(canvas));
  // At 2/3 scale and with no bars, the square lands on x 200 to 220 and y 100 to 120, so (210,
  // 110) is its middle.
  app->tree().root().add_new<PaintedItem>([](Canvas& c) { c.draw_rect(Rect2(300, 150, 30, 30), Color(1, 0, 0)); });
  app->run_frame();
  ASSERT_EQ(sdl->output_size(), Vec2(1280, 720));
  const Image pixels = sdl->read_pixels();
  ASSERT_EQ(pixels.size(), Vec2i(1280, 720));
  EXPECT_TRUE(near(pixels.pixel(210, 110), Color(1, 0, 0)));  // canvas (315, 165) at 2/3
  EXPECT_TRUE(near(pixels.pixel(100, 100), Color(0, 0, 1)));
}

// One picture of every kind of drawing, written to the build folder for a
// person to look at; only coarse colours are checked.
TEST_F(SoftwareTest, ReferenceSceneIsWrittenForReview) {
  const auto body = bundled_fonts().body(400);
  const auto bold = bundled_fonts().body(700);
  const auto heading = bundled_fonts().font({"Constantia", "Georgia", "DejaVu Serif"}, 700);
  auto glow = Texture::create(Image::radial_glow(32));
  Image stripes(64, 64, Color(0.9f, 0.8f, 0.6f));
  for (int y = 0; y < 64; y += 8) stripes.fill_rect(Rect2i(0, y, 64, 4), Color(0.5f, 0.3f, 0.2f));
  // The blue band is on the left edge only, which makes a mirrored copy easy to tell from a plain
  // one.
  stripes.fill_rect(Rect2i(0, 0, 12, 64), Color(0.2f, 0.4f, 0.8f));
  auto sheet = Texture::create(stripes, {Texture::Filter::linear, true});
  canvas.set_clear_color(Color(0.06f, 0.09f, 0.14f));
  add([&](Canvas& c) {
    const double pi = std::numbers::pi;
    // Background bands with colours per vertex.
    for (int i = 0; i < 48; ++i) {
      // 48 bands of 22.5 units fill the 1080 rows exactly. Corners run clockwise from the top
      // left, and the colours below follow the same order, one for each corner.
      const std::vector<Vec2> band = {{0, i * 22.5}, {1920, i * 22.5}, {1920, i * 22.5 + 22.5}, {0, i * 22.5 + 22.5}};
      const float t = static_cast<float>(i) / 48.0f;
      const std::vector<Color> shade = {Color(0.08f, 0.1f + t * 0.1f, 0.2f), Color(0.15f, 0.1f, 0.2f + t * 0.15f),
                                        Color(0.15f, 0.1f, 0.2f + t * 0.15f), Color(0.08f, 0.1f + t * 0.1f, 0.2f)};
      c.draw_polygon(band, shade, false);
    }
    // Lines from 0.6 to 21 px, plain and antialiased, and a dashed divider.
    const double widths[] = {0.6, 1, 1.5, 3, 6, 12, 21};
    for (int i = 0; i < 7; ++i) {
      c.draw_line(Vec2(80, 80 + i * 40.0), Vec2(520, 110 + i * 40.0), Color(0.9f, 0.9f, 1), widths[i], true);
      c.draw_line(Vec2(560, 80 + i * 40.0), Vec2(760, 80 + i * 40.0), Color(1, 0.8f, 0.4f), widths[i], false);
    }
    c.draw_dashed_line(Vec2(80, 380), Vec2(760, 380), Color(0.7f, 0.7f, 0.8f), 2, 8);
    // A ribbon with colours and widths per point.
    std::vector<Vec2> ribbon;
    std::vector<Color> ribbon_colors;
    std::vector<float> ribbon_widths;
    // The three lists grow together, one entry per point: 41 points from x = 80 to 760, with alpha
    // rising from 0.3 to 1 and width from 2 to 18.
    for (int i = 0; i <= 40; ++i) {
      ribbon.emplace_back(80 + i * 17.0, 470 + std::sin(i * 0.35) * 40.0);
      ribbon_colors.push_back(Color(1, static_cast<float>(i) / 40, 0.3f, 0.3f + 0.7f * i / 40));
      ribbon_widths.push_back(2.0f + static_cast<float>(i) * 0.4f);
    }
    c.draw_polyline(ribbon, ribbon_colors, ribbon_widths);
    // Rings of 48 and 92 points, an arc of 24 and one of 32 with a colour per point.
    c.draw_arc(Vec2(1000, 180), 90, 0, 2 * pi, 48, Color(0.4f, 0.8f, 1), 4);
    c.draw_arc(Vec2(1000, 180), 70, 0, 2 * pi, 92, Color(1, 1, 1, 0.6f), 1.2);
    // With y pointing down, this range is the right half of the ring; pi to 2 pi below is the
    // upper half.
    c.draw_arc(Vec2(1000, 180), 50, -pi / 2, pi / 2, 24, Color(1, 0.5f, 0.2f), 8);
    std::vector<Color> arc_colors;
    for (int i = 0; i < 32; ++i) arc_colors.push_back(Color(0.3f + i / 45.0f, 1 - i / 40.0f, 0.5f));
    c.draw_arc(Vec2(1250, 180), 80, pi, 2 * pi, 32, arc_colors, 6);
    // Filled circles, a concave star and a polygon that fails (drawn as nothing).
    for (int i = 0; i < 12; ++i) c.draw_circle(Vec2(880 + i * 40.0, 340), 3 + i * 1.5, Color(1, 0.9f, 0.5f, 0.85f));
    std::vector<Vec2> star;
    // Ten corners 36 degrees apart alternate between radius 110 and 45, starting straight up at
    // -pi/2.
    for (int i = 0; i < 10; ++i) star.push_back(Vec2(1550, 190) + Vec2::from_angle(pi * i / 5 - pi / 2) * (i % 2 ? 45.0 : 110.0));
    c.draw_polygon(star, Color(0.95f, 0.75f, 0.2f));
    // The first and third edges cross at (1750, 130). A simple fan from the first corner would
    // paint (1750, 105) red, which is why that pixel is checked at the end.
    c.draw_polygon(std::vector<Vec2>{{1700, 80}, {1800, 180}, {1800, 80}, {1700, 180}}, Color(1, 0, 0));
    // Rectangles: filled, outlined, antialiased under rotation.
    c.draw_rect(Rect2(880, 420, 160, 90), Color(0.2f, 0.6f, 0.3f));
    c.draw_rect(Rect2(1070, 420, 160, 90), Color(0.9f, 0.9f, 0.9f), false, 3);
    // The rotation applies first and the translation second, so the rectangle, centred on the
    // origin, turns about its own middle and then moves to (1360, 465).
    c.push_transform(Transform2D::translation(Vec2(1360, 465)) * Transform2D::rotation(0.3));
    c.draw_rect(Rect2(-70, -40, 140, 80), Color(0.8f, 0.3f, 0.5f), true, 1, true);
    c.pop_transform();
    // Textures: plain, mirrored, an atlas region, a rotated quad, tints above 1, glows added.
    c.draw_texture_rect(sheet, Rect2(80, 600, 128, 128));
    // A negative width mirrors the texture: the picture covers x 240 to 368, with the blue band on
    // its right.
    c.draw_texture_rect(sheet, Rect2(368, 600, -128, 128));
    // The 32 x 32 region is enlarged four times, so the 12-pixel band becomes 48 wide.
    c.draw_texture_rect_region(sheet, Rect2(400, 600, 128, 128), Rect2(0, 0, 32, 32));
    c.draw_texture_quad(sheet, {Vec2(560, 620), Vec2(700, 590), Vec2(720, 720), Vec2(580, 740)});
    c.draw_texture_rect(sheet, Rect2(760, 600, 128, 128), Color(1.7f, 1.55f, 1.14f));
    c.draw_texture_rect(sheet, Rect2(920, 600, 128, 128), Color(0.5f, 0.5f, 0.5f));
    c.set_blend_mode(BlendMode::add);
    // Glows are 64 wide but 45 apart, so neighbours overlap and the sum shows in the overlaps.
    for (int i = 0; i < 20; ++i) {
      c.draw_texture_rect(glow, Rect2(1100 + (i % 10) * 45.0, 600 + (i / 10) * 70.0, 64, 64), Color(1, 0.7f, 0.3f, 0.8f));
    }
    // The mode stays set until changed; without this line the mesh and the text below would be
    // added too.
    c.set_blend_mode(BlendMode::mix);
    // A mesh with colours per vertex.
    std::vector<Vec2> grid;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<int> indices;
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 25; ++x) {
        grid.emplace_back(1620 + x * 9.0 + std::sin(y * 0.4) * 10, 560 + y * 9.0);
        uvs.emplace_back(x / 24.0, y / 24.0);
        colors.push_back(Color(1, 1 - y / 30.0f, 1 - x / 30.0f));
      }
    }
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const int i = y * 25 + x;
        // A row has 25 points, so i + 25 is the point below and i + 26 the one diagonally across.
        // Each cell becomes two triangles sharing that diagonal, and the largest index is 624, the
        // last of the 625 points.
        indices.insert(indices.end(), {i, i + 1, i + 26, i, i + 26, i + 25});
      }
    }
    c.draw_triangles(sheet, grid, uvs, colors, indices);
    // Text: body, bold, heading with a glyph from the fallback face, outline, shadow, alignment.
    Canvas::TextStyle shadowed;
    shadowed.shadow_color = Color(0, 0, 0, 0.55f);
    c.draw_text(body, Vec2(80, 820), "Обычный текст: урон 12 × 3 → 36 … «кавычки» — №5", 28, Color::white(), shadowed);
    Canvas::TextStyle outlined;
    outlined.outline_size = 3;
    outlined.outline_color = Color(0.1f, 0.05f, 0, 1);
    c.draw_text(bold, Vec2(80, 880), "Жирный с обводкой ★ ✦ ✧ ✓ ✕ • ◇ ▶", 36, Color(1, 0.85f, 0.3f), outlined);
    c.draw_text(heading, Vec2(80, 950), "ЗАГОЛОВОК Turnir ✓", 48, Color(0.9f, 0.95f, 1));
    Canvas::TextStyle centred;
    centred.align = HAlign::center;
    centred.width = 600;
    // The box has the same 600 width as the text style, so the eye can judge the centring against
    // it.
    c.draw_rect(Rect2(1200, 900, 600, 60), Color(0.1f, 0.2f, 0.35f));
    c.draw_text(body, Vec2(1200, 940), "По центру", 30, Color::white(), centred);
    c.push_clip(Rect2(1200, 980, 300, 40));
    c.draw_text(body, Vec2(1200, 1012), "Обрезано по рамке: этот текст длиннее", 30, Color(0.7f, 1, 0.7f));
    c.pop_clip();
  });
  const Image image = SdlRenderBackend::render(canvas, app.tree());
  ASSERT_EQ(image.size(), Vec2i(1920, 1080));
  EXPECT_TRUE(near(image.pixel(960, 465), Color(0.2f, 0.6f, 0.3f)));
  // Row 105 falls in band 4 (90 to 112.5). The expected value is that band's right-hand colour,
  // while x = 1750 is slightly short of the edge, hence the wider tolerance.
  EXPECT_TRUE(near(image.pixel(1750, 105), Color(0.15f, 0.1f, 0.2f + 4.0f / 48 * 0.15f), 0.1f));  // the failed polygon
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  const std::filesystem::path out = std::filesystem::path(base) / "reference_scene.png";
  // SDL allocates the base path and the caller frees it; `out` has its own copy by now.
  SDL_free(base);
  EXPECT_EQ(image.save_png(out), Error::ok);
  std::printf("reference scene: %s\n", out.string().c_str());
}

}  // namespace
}  // namespace velkor::engine
