/*
 * Draws the backdrop behind a fight: a picture per stage, a fade into a dark floor, two rings and
 * small moving effects. `tick` advances the clock and lets a reaction fade, `react` starts one,
 * and `paint` draws from that state, fetching pictures through `cell` on first use. The effects
 * are computed from the clock and their index alone, so no particle is stored. In quiet mode the
 * clock stops and the moving effects are left out.
 */
#include "arena/stage_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/image.h"
#include "engine/rect2.h"
#include "engine/resource_tree.h"
#include "engine/transform2d.h"
#include "kit/kit_resources.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color FLOOR = Color::hex(0x0c0e1eff);
constexpr Color GLINT = Color::hex(0xa0eaffff);
constexpr Color FORGE = Color::hex(0xff863dff);
constexpr Color SPARK = Color::hex(0xffc276ff);
constexpr Color BEAM = Color::hex(0xffd397ff);
constexpr int CELL_INSET_X = 5;  // texels trimmed off each cell so no neighbour bleeds in
constexpr int CELL_INSET_Y = 6;

// The clamp lets effects add terms freely: 0.66 and 0.4 at their peaks make 1.06, drawn as 1.
Color alpha(Color c, double a) { return c.with_alpha(static_cast<float>(std::clamp(a, 0.0, 1.0))); }

// The non-negative remainder.
double wrap(double value, double modulus) {
  // `fmod` keeps the sign of the value, so -30 in 620 gives -30 and is moved to 590. The motes
  // need this, as their argument turns negative once the clock has run a while.
  const double r = std::fmod(value, modulus);
  return r < 0.0 ? r + modulus : r;
}

// Null when the file is missing or its image is empty; `paint` then shows the bare floor behind
// its fades.
std::shared_ptr<const engine::Texture> load_plate(std::string_view path) {
  const engine::ResourceTree& tree = KitResources::tree();
  if (!tree.exists(path)) return nullptr;
  engine::Image image = tree.load_image(path);
  if (image.is_empty()) return nullptr;
  return engine::Texture::create(std::move(image), {engine::Texture::Filter::linear, true});
}

}  // namespace

// The rings never change shape, so they are built once.
StagePainter::StagePainter() { _build_rings(); }

void StagePainter::tick(double dt, bool sparse) {
  quiet = sparse;
  // Both timers run down in quiet mode too; only the stage clock `t` stands still.
  glow = std::max(0.0, glow - dt);
  cooldown = std::max(0.0, cooldown - dt);
  // The stage slows to 37 % of its pace at the height of a reaction.
  if (!quiet) t += dt * (1.0 - 0.63 * glow);
}

void StagePainter::react(std::string_view /*cause*/) {
  // Causes within the cooldown are dropped, not queued, so a burst of events gives one flare.
  if (cooldown > 0.0 || quiet) return;
  glow = 1.0;
  cooldown = REACTION_COOLDOWN;
}

std::shared_ptr<const engine::Texture> StagePainter::cell(int index) {
  const int k = std::clamp(index, 0, STAGE_COUNT - 1);
  auto& made = _cells[static_cast<std::size_t>(k)];
  if (made) return made;
  // A plate holds four stages in a 2 by 2 grid: stage 6 is on plate 1, column 0, row 1.
  const auto atlas = static_cast<std::size_t>(k / 4);
  if (!_plates_loaded[atlas]) {
    _plates[atlas] = load_plate(PLATES[atlas]);
    // Set even when loading failed, so a missing plate is looked up once and not on each frame.
    _plates_loaded[atlas] = true;
  }
  const auto& plate = _plates[atlas];
  if (!plate) return nullptr;
  const int w = plate->width() / 2, h = plate->height() / 2;
  const int column = k % 2, row = (k % 4) / 2;
  made = plate->region(engine::Rect2i(column * w + CELL_INSET_X, row * h + CELL_INSET_Y, w - 2 * CELL_INSET_X,
                                      h - 2 * CELL_INSET_Y));
  return made;
}

void StagePainter::paint(engine::Canvas& canvas, Vec2 size, int index, Vec2 shake) {
  const int k = std::clamp(index, 0, STAGE_COUNT - 1);
  // Set before any drawing, because the effects below read the stage's accent from this member.
  _accent = COLORS[static_cast<std::size_t>(k)][2];
  if (quiet) glow = 0.0;

  // Scales the fixed art space to the canvas. The shake is the origin and so is not scaled: it is
  // given in canvas units.
  canvas.set_transform(engine::Transform2D(Vec2(size.x / WIDTH, 0), Vec2(0, size.y / HEIGHT), shake));
  canvas.draw_rect(engine::Rect2(-16, -16, 1232, 1032), FLOOR);
  if (const auto picture = cell(k)) {
    const double drift = quiet ? 0.0 : 3.5 * std::sin(0.23 * t);
    // With a drift of up to 3.5 either way the picture still covers -10.5 to 1210.5, so its sides
    // do not slide into view.
    canvas.draw_texture_rect(picture, engine::Rect2(-14 + drift, -11, 1228, 837));
  }
  // The picture fades into the dark floor below it.
  _gradient(canvas, -10, 390, Color::hex(0x080c21a0), Color::hex(0x13152844));
  // Neighbouring bands share the colour at their common edge, which hides the joints; the last
  // ends in the floor colour at 826, the picture's bottom edge.
  _gradient(canvas, 390, 638, Color::hex(0x13152844), Color::hex(0x090d1d7f));
  _gradient(canvas, 638, 826, Color::hex(0x090d1d7f), FLOOR);
  const Color ring = alpha(_accent, 0.19 + 0.21 * glow);
  canvas.draw_polyline(_rings[0], ring, 2.0);
  canvas.draw_polyline(_rings[1], ring, 4.0);
  if (!quiet) {
    _extras(canvas, k);
    _motes(canvas, k);
  }
  // Drops the scale but keeps the shake, so what is drawn next works in canvas units and shakes
  // with the stage.
  canvas.set_transform(engine::Transform2D::translation(shake));
}

void StagePainter::_build_rings() {
  const std::array<double, 2> radii = {467.0, 483.0};
  for (std::size_t i = 0; i < radii.size(); ++i) {
    _rings[i] = engine::Canvas::ellipse_points(Vec2(600, 662), Vec2(radii[i], 0.183 * radii[i]), RING_SEGMENTS);
    // A polyline does not join its ends by itself, so the first point is repeated.
    _rings[i].push_back(_rings[i].front());  // closed
  }
}

void StagePainter::_gradient(engine::Canvas& canvas, double y, double end, Color a, Color b) {
  const std::array<Vec2, 4> points = {Vec2(-10, y), Vec2(1210, y), Vec2(1210, end), Vec2(-10, end)};
  // One colour per corner, in the order of the points: `a` for the two upper, `b` for the two
  // lower.
  const std::array<Color, 4> colours = {a, a, b, b};
  canvas.draw_polygon(points, colours);
}

void StagePainter::_halo(engine::Canvas& canvas, Vec2 p, double r, Color colour) {
  if (const auto glow_picture = UiKit::glow_texture()) {
    canvas.draw_texture_rect(glow_picture, engine::Rect2(p.x - r, p.y - r, 2 * r, 2 * r), colour);
  }
}

void StagePainter::_tri(engine::Canvas& canvas, Vec2 a, Vec2 b, Vec2 c, Color colour) {
  const std::array<Vec2, 3> points = {a, b, c};
  canvas.draw_polygon(points, colour);
}

void StagePainter::_glints(engine::Canvas& canvas, double y, double left, double right, int n) const {
  const Color ink = alpha(GLINT, 0.31 + 0.55 * glow);
  for (int i = 0; i < 2 * n; ++i) {
    // Six columns, the last at 5/6 of the span before the sway; the row offset wraps within 8 * n,
    // so with n = 9 the glints lie in a strip 72 high.
    const Vec2 p(left + (right - left) * (i % 6) / 6.0 + 15.0 * std::sin(0.77 * t + i),
                 y + wrap(27.3 * i, 8.0 * n) + 4.0 * std::cos(t + i));
    canvas.draw_line(p, p + Vec2(19.0 + 16.0 * std::sin(17.0 * i + t), 1.0), ink, 1.6);
  }
}

void StagePainter::_extras(engine::Canvas& canvas, int index) const {
  switch (index) {
    case 0:
      _glints(canvas, 393, 553, 1090, 9);
      _halo(canvas, Vec2(202, 286), 173, alpha(_accent, 0.14 + 0.31 * glow));
      return;
    case 1:
      for (int i = 0; i < 4; ++i) {
        _halo(canvas, Vec2(194 + 60 * i, 477), 131, alpha(FORGE, 0.21 + 0.42 * glow + 0.09 * std::cos(4 * t + i)));
      }
      for (int i = 0; i < 14; ++i) {
        // Sparks climb from 507 to 272 and start again; the 39 per index spreads them along the
        // way.
        canvas.draw_circle(Vec2(160 + 23 * i + 31 * std::sin(3 * t + i), 507 - wrap(54 * t + 39 * i, 235)),
                           1.6 + (i % 3), alpha(SPARK, 0.69));
      }
      return;
    case 2:
    case 5: {
      constexpr std::array<double, 5> xs = {81, 166, 493, 1030, 1144};
      for (int i = 0; i < 5; ++i) {
        const Vec2 p(xs[static_cast<std::size_t>(i)], 210 + 132 * std::sin(13.0 * i));
        // The tenth power narrows each wave to a brief twinkle: a sine of 0.9 gives 0.23, one of
        // 0.5 almost nothing. The negative half is cut first, as an even power would make it flash
        // too.
        const double light = 0.66 * std::pow(std::max(0.0, std::sin(0.83 * t + 2.7 * i)), 10) + 0.4 * glow;
        const Color ink = alpha(_accent, light);
        _halo(canvas, p, 40, ink);
        canvas.draw_line(p - Vec2(0, 32), p + Vec2(0, 32), ink, 1.6);
        canvas.draw_line(p - Vec2(18, 0), p + Vec2(18, 0), ink, 1.6);
      }
      return;
    }
    case 3:
      for (int i = 0; i < 8; ++i) {
        // Eight lights an eighth of a turn apart circle an ellipse together.
        const double a = 0.13 * t + i * std::numbers::pi / 4.0;
        const Vec2 p(621 + 224 * std::cos(a), 168 + 124 * std::sin(a));
        canvas.draw_circle(p, 3, alpha(_accent, 0.67));
        _halo(canvas, p, 24, alpha(_accent, 0.71));
      }
      if (glow > 0.0) canvas.draw_line(Vec2(430, 238), Vec2(793, 267), alpha(_accent, glow), 2.0);
      return;
    case 4:
      for (int i = 0; i < 10; ++i) {
        const Vec2 p(40 + 118 * i, 318 + 153 * std::sin(0.72 * t + 3 * i));
        _halo(canvas, p, 19 + 29 * glow, alpha(_accent, 0.61 + 0.24 * std::sin(t + i)));
        canvas.draw_circle(p, 3, _accent);
      }
      return;
    case 6: {
      // Moves the far edge of the beam up and down by 140 while its source stays fixed.
      const double w = 140 * std::sin(0.57 * t);
      _tri(canvas, Vec2(601, 112), Vec2(1243, 90 + w), Vec2(1243, 290 + w), alpha(BEAM, 0.14 + 0.28 * glow));
      _glints(canvas, 485, 430, 884, 5);
      return;
    }
    case 7:
      for (const int s : {-1, 1}) {
        // The sign puts the sources at 161 and 1039 and also shifts the phase, so the two beams do
        // not sway in step.
        const double sway = 97 * std::sin(0.6 * t + s);
        _tri(canvas, Vec2(600 + 439 * s, -8), Vec2(370 + sway, 680), Vec2(830 + sway, 680),
             alpha(_accent, 0.065 + 0.11 * glow));
      }
      // A negative value means no winner to light.
      if (victory >= 0) {
        const double x = victory == 0 ? 426 : 774;  // over the winner's half
        _tri(canvas, Vec2(600, 0), Vec2(x - 178, 678), Vec2(x + 178, 678), alpha(_accent, 0.24));
      }
      return;
    default:
      return;
  }
}

void StagePainter::_motes(engine::Canvas& canvas, int index) const {
  const bool falling = index == 2 || index == 6;
  for (int i = 0; i < MOTES; ++i) {
    const double x = wrap(173.51 * i + 17 * std::sin(t + i), 1200);
    // Speeds run from 7 to 19 units by index, so the motes do not rise as one sheet. Wrapping
    // brings one that leaves at the top back in at 620.
    const double y0 = wrap(627 + 173.7 * i - t * (7 + i % 13), 620);
    // Mirroring the height turns the same motion into a fall.
    const double y = falling ? 620 - y0 : y0;
    if (index == 6) {
      canvas.draw_line(Vec2(x, y), Vec2(x - 4, y + 12), alpha(_accent, 0.25), 1.2);  // rain
    } else {
      canvas.draw_circle(Vec2(x, y), 1.1 + (i % 3), alpha(_accent, 0.27 + 0.19 * std::sin(i + t) + 0.38 * glow));
    }
  }
}

}  // namespace velkor
