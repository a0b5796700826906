// Every hero's figure bound from the pictures the art build rendered, the way
// the arena binds them, and moved through a strike. (The review sheet of all
// 24 at rest and striking is drawn by tools/art/art_review.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arena/arena_figure.h"
#include "arena/arena_hooks.h"
#include "arena/figure_layers.h"
#include "arena/hero_rig.h"
#include "arena/hero_rig_figure.h"
#include "art/art_test_support.h"
#include "catalog/game_database.h"
#include "kit/asset_loader.h"

namespace velkor {
namespace {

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
    const auto* made = dynamic_cast<const HeroRigFigure*>(figure.get());
    ASSERT_TRUE(made && made->rig.layers) << hero << " has no layered parts";
    const auto& errors = made->rig.layers->cut().errors;
    EXPECT_TRUE(errors.empty()) << hero << ": " << (errors.empty() ? "" : errors.front());
    double clock = 0.0;
    wind_up(*figure, 1.0, clock);
    for (int k = 0; k < 90; ++k) figure->tick(FRAME, clock += FRAME, 1, 0, false);
    for (const Vec2& joint : figure->pose()) EXPECT_TRUE(finite(joint)) << hero;
    EXPECT_TRUE(finite(figure->socket())) << hero;
  }
  FigureLayers::clear_cuts();
}

}  // namespace
}  // namespace velkor
