// velkor_art_review <resources> <folder>: draws the review sheets of the duel's
// art through the game's own figure, familiar and stage code, from the
// pictures the art build rendered into <resources>:
//   contact_sheet_rest_and_strike.png  all 24 heroes at rest (upper row of each band)
//                               and at the release of a strike (lower row)
//   familiars.png               the 24 familiars at the arena's size and enlarged
//   stages.png                  the 8 stages under the arena's shading, with
//                               two heroes on their floor, each a third of
//                               its size in a 3 x 3 grid
// Exits 2 on a wrong call, 1 when a sheet cannot be drawn or written.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/arena_figure.h"
#include "arena/arena_hooks.h"
#include "arena/familiar_unit.h"
#include "arena/familiar_view.h"
#include "arena/stage_painter.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "kit/asset_loader.h"
#include "kit/kit_resources.h"

namespace {

using velkor::ArenaFigure;
using velkor::GameDatabase;
using velkor::engine::Canvas;
using velkor::engine::Color;
using velkor::engine::Transform2D;
using velkor::engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;
constexpr int SHEET_W = 1920;
constexpr int SHEET_H = 1080;

using Figures = std::vector<std::unique_ptr<ArenaFigure>>;

// Records `draw` over `ground` and renders it on a software canvas.
std::optional<velkor::engine::Image> render(Color ground, const std::function<void(Canvas&, Figures&)>& draw) {
  Canvas canvas(std::make_unique<velkor::engine::RecordingBackend>());
  canvas.set_clear_color(ground);
  velkor::engine::DrawCommand::List list;
  Figures kept;  // the recorded list points at their textures
  canvas.begin_record(list);
  draw(canvas, kept);
  canvas.end_record();
  auto software = velkor::engine::SdlRenderBackend::create_software(velkor::engine::Vec2i(SHEET_W, SHEET_H));
  if (!software) {
    std::fprintf(stderr, "velkor_art_review: no software renderer\n");
    return std::nullopt;
  }
  canvas.begin_frame(*software);
  canvas.replay(list, Transform2D(), Color::white(), nullptr);
  canvas.end_frame();
  return software->read_pixels();
}

bool save(const std::optional<velkor::engine::Image>& picture, const std::filesystem::path& path) {
  if (!picture) return false;
  if (picture->save_png(path) != velkor::Error::ok) {
    std::fprintf(stderr, "velkor_art_review: cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("velkor_art_review: %s\n", path.string().c_str());
  return true;
}

std::unique_ptr<ArenaFigure> figure_of(std::string_view hero, double height, int side) {
  auto figure = velkor::ArenaHooks::figures().figure(hero, velkor::AssetLoader::hero_art(hero), height);
  if (!figure) return nullptr;
  figure->face_opponent(false, side);
  figure->tick(0, 0, 1, 0, false);
  return figure;
}

void idle(ArenaFigure& figure, double seconds, double& clock) {
  for (double t = 0.0; t + 1e-9 < seconds; t += FRAME) figure.tick(FRAME, clock += FRAME, 1, 0, false);
}

// A strike played to its release.
void to_release(ArenaFigure& figure, double& clock) {
  const bool ranged = !GameDatabase::hero_combat(figure.hero()).starts_with("melee");
  figure.strike(ranged, false, false, 0.24, 0.0, Vec2(700, -30), false);
  while (figure.action_time() + FRAME <= figure.wind() && figure.clip_playing()) {
    figure.tick(FRAME, clock += FRAME, 1, 0, false);
  }
}

void heroes(Canvas& canvas, Figures& kept) {
  int cell = 0;
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    for (const bool striking : {false, true}) {
      auto figure = figure_of(hero, 226.0, 0);
      if (!figure) continue;
      double clock = 0.0;
      idle(*figure, 0.4, clock);
      if (striking) to_release(*figure, clock);
      const int column = (cell / 2) % 12;
      const int row = (cell / 24) * 2 + cell % 2;
      canvas.push_transform(Transform2D::translation(Vec2(column * 156 + 96, row * 266 + 252)));
      figure->paint(canvas, Color::white());
      canvas.pop_transform();
      kept.push_back(std::move(figure));
      ++cell;
    }
  }
}

void familiars(Canvas& canvas, Figures&) {
  const Color accent = Color::hex(0x77e5ffff);
  int cell = 0;
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    velkor::FamiliarUnit unit;
    unit.uid = cell + 1;
    unit.familiar = std::string(hero);
    unit.source_key = "_familiar";
    const int column = cell % 8;
    const int row = cell / 8;
    // Enlarged, then at the arena's own size below its feet.
    const Vec2 big(column * 240 + 120, row * 360 + 250);
    canvas.push_transform(Transform2D::translation(big) * Transform2D::scaling(Vec2(2.4, 2.4)));
    velkor::FamiliarView::paint(canvas, unit, accent, 0.3 + 0.17 * cell, 0.0);
    canvas.pop_transform();
    canvas.push_transform(Transform2D::translation(big + Vec2(0, 95)));
    velkor::FamiliarView::paint(canvas, unit, accent, 0.3 + 0.17 * cell, 0.0);
    canvas.pop_transform();
    ++cell;
  }
}

// One stage as the duel shows it, full size, with two heroes on its floor.
void stage(Canvas& canvas, Figures& kept, int k) {
  const Vec2 view(SHEET_W, SHEET_H);
  const char* pairs[velkor::StagePainter::STAGE_COUNT][2] = {
      {"ignis", "slyva"}, {"vlad", "kage"},   {"vesna", "rune"},  {"nyxar", "lyra"},
      {"elowen", "pest"}, {"solan", "aurea"}, {"orin", "volt"},   {"ragnar", "selene"}};
  velkor::StagePainter painter;
  painter.tick(0.5, false);
  painter.paint(canvas, view, k, Vec2());
  for (int side = 0; side < 2; ++side) {
    auto figure = figure_of(pairs[k][side], 261.0, side);
    if (!figure) continue;
    double clock = 0.0;
    idle(*figure, 0.4 + 0.3 * side, clock);
    // The duel's places: a melee hero 0.315 of the width from its edge, on the floor 0.587 down.
    const Vec2 feet(view.x * (side == 0 ? 0.315 : 0.685), view.y * 0.587);
    canvas.push_transform(Transform2D::translation(feet) * Transform2D::scaling(Vec2(side == 0 ? 1 : -1, 1)));
    figure->paint(canvas, Color::white());
    canvas.pop_transform();
    kept.push_back(std::move(figure));
  }
}

// The eight stages shrunk to a third into a 3 x 3 grid.
std::optional<velkor::engine::Image> stages() {
  velkor::engine::Image out(SHEET_W, SHEET_H);
  for (int y = 0; y < SHEET_H; ++y) {
    for (int x = 0; x < SHEET_W; ++x) out.set_pixel(x, y, Color(0, 0, 0, 1));
  }
  for (int k = 0; k < velkor::StagePainter::STAGE_COUNT; ++k) {
    const auto full = render(Color(0, 0, 0, 1), [k](Canvas& canvas, Figures& kept) { stage(canvas, kept, k); });
    if (!full) return std::nullopt;
    const int left = (k % 3) * SHEET_W / 3;
    const int top = (k / 3) * SHEET_H / 3;
    for (int y = 0; y < SHEET_H / 3; ++y) {
      for (int x = 0; x < SHEET_W / 3; ++x) {
        float r = 0, g = 0, b = 0;
        for (int dy = 0; dy < 3; ++dy) {
          for (int dx = 0; dx < 3; ++dx) {
            const Color c = full->pixel(3 * x + dx, 3 * y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
          }
        }
        out.set_pixel(left + x, top + y, Color(r / 9, g / 9, b / 9, 1));
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velkor_art_review <resources> <folder>\n");
    return 2;
  }
  velkor::KitResources::set_root(argv[1]);
  const std::filesystem::path folder(argv[2]);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const Color ground(0.12f, 0.1f, 0.16f, 1.0f);
  bool ok = save(render(ground, heroes), folder / "contact_sheet_rest_and_strike.png");
  ok = save(render(ground, familiars), folder / "familiars.png") && ok;
  ok = save(stages(), folder / "stages.png") && ok;
  return ok ? 0 : 1;
}
