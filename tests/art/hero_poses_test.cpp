// Every hero's figure, bound from the pictures the art build rendered, posed at
// the far ends of its performer's motion: no pose may open a hole in the body.
// The body of a pose is the hero's whole picture at rest as the posed body
// carries it (the picture skinned to the pose, arms and weapons still where
// the picture has them), where the torso (the picture minus the holes its
// moving pieces leave) encloses it: drawn over a ground of a colour no
// picture uses, the layered figure must show paint there, whatever its arms
// and weapons do. Nor may the torso keep scraps of what the pieces carry
// away: beyond the under-picture (the body without its moving parts) the
// torso shows nothing but its rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "arena/arena_figure.h"
#include "arena/arena_hooks.h"
#include "arena/figure_layers.h"
#include "arena/hero_rig.h"
#include "arena/hero_rig_figure.h"
#include "arena/recorded_sheet.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/recording_backend.h"
#include "kit/asset_loader.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;
constexpr double HEIGHT = 261.0;  // the duel arena's figure height
const Color GROUND(1.0f, 0.0f, 1.0f, 1.0f);
// Cells of the test frame: wide enough that no weapon reaches a neighbour's body.
constexpr int COLUMNS = 6;
constexpr double CELL_W = 320.0;
constexpr double CELL_H = 360.0;
// The largest patch of the body that may show the ground in a pose: the
// antialiased rims of the cut are a pixel or two.
constexpr int LARGEST_HOLE = 4;
// The largest scrap of a moving part's paint that the torso may keep beyond
// the body.
constexpr int LARGEST_SCRAP = 6;

std::unique_ptr<ArenaFigure> standing(std::string_view hero) {
  auto figure = ArenaHooks::figures().figure(hero, AssetLoader::hero_art(hero), HEIGHT);
  if (!figure) return nullptr;
  figure->face_opponent(false, 0);
  figure->tick(0, 0, 1, 0, false);
  return figure;
}

void run(ArenaFigure& figure, double seconds, double& clock) {
  for (double t = 0.0; t + 1e-9 < seconds; t += FRAME) figure.tick(FRAME, clock += FRAME, 1, 0, false);
}

// A strike played to `at`: below 1 a share of the wind-up, above 1 the
// release plus (at - 1) seconds of the recovery.
void strike_to(ArenaFigure& figure, bool ultimate, double at, double& clock) {
  const bool ranged = !GameDatabase::hero_combat(figure.hero()).starts_with("melee");
  figure.strike(ranged, ultimate, false, 0.24, 0.0, Vec2(520, -20), false);
  const double until = at <= 1.0 ? at * figure.wind() : figure.wind() + (at - 1.0);
  while (figure.action_time() + FRAME <= until && figure.clip_playing()) figure.tick(FRAME, clock += FRAME, 1, 0, false);
}

struct Pose {
  const char* name;
  std::function<void(ArenaFigure&, double&)> play;
};

std::vector<Pose> poses() {
  std::vector<Pose> out = {
      {"rest", [](ArenaFigure& f, double& c) { run(f, 0.6, c); }},
      {"hit", [](ArenaFigure& f, double& c) {
         run(f, 0.3, c);
         f.receive_hit(false, true, true, false);
         run(f, 0.12, c);
       }},
      {"guard", [](ArenaFigure& f, double& c) {
         run(f, 0.3, c);
         f.prepare_guard(0.15);
         run(f, 0.15, c);
       }},
      {"fall", [](ArenaFigure& f, double& c) {
         run(f, 0.3, c);
         f.fall();
         run(f, 2 * FRAME, c);
       }},
  };
  // Both sides of a basic strike and the ultimate, each at its wind-up,
  // release and recoil.
  for (const int kind : {0, 1, 2}) {
    for (const double at : {0.5, 1.0, 1.14}) {
      static const char* NAMES[3][3] = {{"wind-up", "strike", "recoil"},
                                        {"second wind-up", "second strike", "second recoil"},
                                        {"ultimate wind-up", "ultimate", "ultimate recoil"}};
      const int stage = at < 0.9 ? 0 : at < 1.1 ? 1 : 2;
      out.push_back({NAMES[kind][stage], [kind, at](ArenaFigure& f, double& c) {
                       run(f, 0.3, c);
                       if (kind == 1) {  // the first strike played out, so that this one is the second side
                         strike_to(f, false, 1.0, c);
                         run(f, 1.2, c);
                       }
                       strike_to(f, kind == 2, at, c);
                     }});
    }
  }
  return out;
}

Vec2 cell_origin(int cell) {
  return Vec2((cell % COLUMNS) * CELL_W + CELL_W / 2, (cell / COLUMNS) * CELL_H + CELL_H - 40);
}

bool is_ground(Color c) {
  return std::abs(c.r - GROUND.r) + std::abs(c.g - GROUND.g) + std::abs(c.b - GROUND.b) < 0.12f;
}

using Mask = std::vector<char>;

// Square dilation (grow) or erosion (!grow) of a w x h mask by r pixels, one
// axis at a time with running counts.
Mask spread(const Mask& in, int w, int h, int r, bool grow) {
  Mask pass(in.size());
  Mask out(in.size());
  const auto run = [&](const Mask& from, Mask& to, bool rows) {
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    for (int line = 0; line < lines; ++line) {
      const auto at = [&](int i) { return static_cast<size_t>(rows ? line * w + i : i * w + line); };
      int count = 0;  // set pixels in the window [i - r, i + r]
      for (int i = 0; i < std::min(r, length); ++i) count += from[at(i)];
      for (int i = 0; i < length; ++i) {
        if (i + r < length) count += from[at(i + r)];
        if (i - r - 1 >= 0) count -= from[at(i - r - 1)];
        const int window = std::min(length - 1, i + r) - std::max(0, i - r) + 1;
        to[at(i)] = grow ? count > 0 : count == window;
      }
    }
  };
  run(in, pass, true);
  run(pass, out, false);
  return out;
}

// The mask with every region it encloses filled: what the cell's border
// cannot reach without crossing it.
Mask filled(const Mask& in, int w, int h) {
  Mask outside(in.size(), 0);
  std::vector<int> stack;
  for (int x = 0; x < w; ++x) {
    stack.push_back(x);
    stack.push_back((h - 1) * w + x);
  }
  for (int y = 0; y < h; ++y) {
    stack.push_back(y * w);
    stack.push_back(y * w + w - 1);
  }
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    if (in[static_cast<size_t>(i)] || outside[static_cast<size_t>(i)]) continue;
    outside[static_cast<size_t>(i)] = 1;
    const int x = i % w;
    if (x > 0) stack.push_back(i - 1);
    if (x < w - 1) stack.push_back(i + 1);
    if (i >= w) stack.push_back(i - w);
    if (i + w < w * h) stack.push_back(i + w);
  }
  Mask out(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = !outside[i];
  return out;
}

// The size of the largest 4-connected region of set pixels.
int largest_region(const Mask& in, int w, int h) {
  Mask seen(in.size(), 0);
  std::vector<int> stack;
  int largest = 0;
  for (int start = 0; start < w * h; ++start) {
    if (!in[static_cast<size_t>(start)] || seen[static_cast<size_t>(start)]) continue;
    int size = 0;
    stack.push_back(start);
    seen[static_cast<size_t>(start)] = 1;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % w;
      for (const int j : {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, i - w, i + w < w * h ? i + w : -1}) {
        if (j < 0 || !in[static_cast<size_t>(j)] || seen[static_cast<size_t>(j)]) continue;
        seen[static_cast<size_t>(j)] = 1;
        stack.push_back(j);
      }
    }
    largest = std::max(largest, size);
  }
  return largest;
}

// Gaps of the torso this many pixels across or narrower count as body: the
// seams of the cut, not the space between two limbs.
constexpr int SEAM = 2;
// How far inside the carried picture a pixel must lie to count: the rims of
// the skinned picture and of the layered figure fall on different pixels.
constexpr int EDGE = 1;
// How far beyond the under-picture the torso's own rim may reach.
constexpr int RIM = 2;
// Poses to a frame, each drawn whole, as the picture skinned to it, as its
// torso alone and as its under-picture, in that order: a weapon of the whole
// figure that reaches past its cell lands on the skinned picture, which the
// scraps do not look at.
constexpr size_t PER_FRAME = 4;
constexpr int CELLS = 4;

// The hero's whole picture skinned to the figure's pose, without its layers.
void paint_carried(engine::Canvas& canvas, const HeroRig& rig) {
  const Color white = Color::white();
  canvas.draw_triangles(rig.texture, rig.points, rig.uv, std::span<const Color>(&white, 1), rig.indices);
}

TEST(HeroPoses, NoPoseOpensAHoleInTheBody) {
  FigureLayers::clear_cuts();
  const std::vector<Pose> all = poses();
  ASSERT_STREQ(all.front().name, "rest");
  const int w = static_cast<int>(CELL_W);
  const int h = static_cast<int>(CELL_H);
  const auto corner = [](int cell) { return cell_origin(cell) - Vec2(CELL_W / 2, CELL_H - 40); };
  const auto closed = [&](const Mask& m) { return filled(spread(spread(m, w, h, SEAM, true), w, h, SEAM, false), w, h); };
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    for (size_t from = 0; from < all.size(); from += PER_FRAME) {
      engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
      canvas.set_clear_color(GROUND);
      engine::DrawCommand::List list;
      canvas.begin_record(list);
      std::vector<std::unique_ptr<ArenaFigure>> kept;  // the recorded list points at their textures
      std::vector<size_t> shown;
      for (size_t p = from; p < std::min(all.size(), from + PER_FRAME); ++p) {
        auto figure = standing(hero);
        ASSERT_NE(figure, nullptr) << hero << " made no figure";
        const auto* made = dynamic_cast<const HeroRigFigure*>(figure.get());
        ASSERT_TRUE(made && made->rig.layers) << hero << " has no layered parts";
        const FigureLayers& layers = *made->rig.layers;
        ASSERT_TRUE(layers.has_underlay()) << hero << " has no under-picture";
        double clock = 0.0;
        all[p].play(*figure, clock);
        const int cell = CELLS * static_cast<int>(shown.size());
        canvas.push_transform(Transform2D::translation(cell_origin(cell)));
        figure->paint(canvas, Color::white());
        canvas.pop_transform();
        canvas.push_transform(Transform2D::translation(cell_origin(cell + 1)));
        paint_carried(canvas, made->rig);
        canvas.pop_transform();
        canvas.push_transform(Transform2D::translation(cell_origin(cell + 2)));
        layers.paint_torso_mesh(canvas, Color::white());
        canvas.pop_transform();
        canvas.push_transform(Transform2D::translation(cell_origin(cell + 3)));
        layers.paint_underlay(canvas, Color::white());
        canvas.pop_transform();
        kept.push_back(std::move(figure));
        shown.push_back(p);
      }
      canvas.end_record();
      const auto frame = test::render_recorded(canvas, list);
      ASSERT_TRUE(frame) << "the software renderer drew nothing";
      const auto painted = [&](int cell) {
        const Vec2 at = corner(cell);
        Mask out(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            out[static_cast<size_t>(y * w + x)] =
                !is_ground(frame->pixel(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y));
          }
        }
        return out;
      };
      for (size_t k = 0; k < shown.size(); ++k) {
        const int cell = CELLS * static_cast<int>(k);
        const Mask whole = painted(cell);
        const Mask body = spread(painted(cell + 1), w, h, EDGE, false);
        const Mask torso = painted(cell + 2);
        const Mask enclosed = closed(torso);
        int area = 0;
        int holes = 0;
        Mask open(body.size(), 0);
        std::ostringstream first;
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            if (!body[i] || !enclosed[i]) continue;
            ++area;
            if (whole[i]) continue;
            open[i] = 1;
            if (holes++ == 0) first << ", the first at (" << x << ", " << y << ") of its cell";
          }
        }
        ASSERT_GT(area, 4000) << hero << " " << all[shown[k]].name << ": the torso shows almost no body";
        const int hole = largest_region(open, w, h);
        EXPECT_LE(hole, LARGEST_HOLE) << hero << " " << all[shown[k]].name << ": a hole of " << hole
                                      << " pixels, " << holes << " of " << area << " body pixels show the ground"
                                      << first.str();
        const Mask body_beneath = spread(painted(cell + 3), w, h, RIM, true);
        Mask scraps(torso.size(), 0);
        for (size_t i = 0; i < torso.size(); ++i) scraps[i] = torso[i] && !body_beneath[i];
        // A line a pixel or two thin along a cut is the antialiased edge of
        // the piece's hole, not a scrap.
        const int scrap = largest_region(spread(scraps, w, h, 1, false), w, h);
        EXPECT_LE(scrap, LARGEST_SCRAP) << hero << " " << all[shown[k]].name << ": the torso keeps a scrap of "
                                        << scrap << " pixels off the body";
      }
    }
  }
  FigureLayers::clear_cuts();
}

}  // namespace
}  // namespace velkor
