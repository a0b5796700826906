// Every hero's figure bound from the pictures the art build rendered, the way
// the arena binds them, and moved through a strike; and a contact sheet of
// all 24 at rest and mid-strike, drawn through the figure code, for people
// to look at (screenshots/art/hero_figures.png beside the test data folder).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/arena_figure.h"
#include "arena/arena_hooks.h"
#include "arena/figure_layers.h"
#include "arena/hero_rig.h"
#include "arena/recorded_sheet.h"
#include "art/art_test_support.h"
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

std::unique_ptr<ArenaFigure> figure_of(std::string_view hero, double height) {
  const auto art = AssetLoader::hero_art(hero);
  if (!art) return nullptr;
  auto figure = ArenaHooks::figures().figure(hero, art, height);
  if (figure) {
    figure->face_opponent(false, 0);
    figure->tick(0, 0, 1, 0, false);
  }
  return figure;
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Plays a strike up to `share` of its wind-up.
void wind_up(ArenaFigure& figure, double share, double& clock) {
  figure.strike(!GameDatabase::hero_combat(figure.hero()).starts_with("melee"), false, false, 0.24, 0.0,
                Vec2(710, -38), false);
  const double until = share * figure.wind();
  while (figure.action_time() + FRAME <= until && figure.clip_playing()) figure.tick(FRAME, clock += FRAME, 1, 0, false);
}

TEST(HeroFigures, AllTwentyFourBindFromTheirPicturesAndMove) {
  FigureLayers::clear_cuts();
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    auto figure = figure_of(hero, 261.0);
    ASSERT_NE(figure, nullptr) << hero << " made no figure";
    EXPECT_EQ(figure->hero(), hero);
    EXPECT_NEAR(figure->extent().y, 261.0, 1e-9) << hero;
    if (const auto* rig = dynamic_cast<const HeroRig*>(figure.get()); rig && rig->layers) {
      EXPECT_TRUE(rig->layers->cut().errors.empty()) << hero << ": " << rig->layers->cut().errors.front();
    }
    double clock = 0.0;
    wind_up(*figure, 1.0, clock);
    for (int k = 0; k < 90; ++k) figure->tick(FRAME, clock += FRAME, 1, 0, false);
    for (const Vec2& joint : figure->pose()) EXPECT_TRUE(finite(joint)) << hero;
    EXPECT_TRUE(finite(figure->socket())) << hero;
  }
  FigureLayers::clear_cuts();
}

TEST(HeroFigures, ContactSheetAtRestAndMidStrike) {
  FigureLayers::clear_cuts();
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  canvas.set_clear_color(Color(0.12f, 0.1f, 0.16f, 1.0f));
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  std::vector<std::unique_ptr<ArenaFigure>> kept;  // the recorded list points at their textures
  int cell = 0;
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    for (const double share : {0.0, 0.85}) {
      auto figure = figure_of(hero, 226.0);
      ASSERT_NE(figure, nullptr) << hero;
      double clock = 0.0;
      if (share > 0.0) {
        wind_up(*figure, share, clock);
      } else {
        for (int k = 0; k < 20; ++k) figure->tick(FRAME, clock += FRAME, 1, 0, false);
      }
      const int column = (cell / 2) % 12;
      const int row = (cell / 24) * 2 + cell % 2;
      canvas.push_transform(Transform2D::translation(Vec2(column * 156 + 96, row * 266 + 252)));
      figure->paint(canvas, Color::white());
      canvas.pop_transform();
      kept.push_back(std::move(figure));
      ++cell;
    }
  }
  canvas.end_record();
  const auto frame = test::render_recorded(canvas, list);
  FigureLayers::clear_cuts();
  if (!frame) GTEST_SKIP() << "no software renderer";
  ASSERT_FALSE(frame->is_empty());
  const std::filesystem::path path = art_test::review_path("hero_figures.png");
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(frame->save_png(path), Error::ok) << path;
}

}  // namespace
}  // namespace velkor
