/*
 * Takes the guide and hero links from a ScreenSeams, compares their answers with those of
 * SkillNotes and HeroQuips called directly, then opens a run's history over a plain control; the
 * seams are declared first and so outlive the app and the session.
 */
#include "app/screen_seams.h"

#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "engine/headless_app.h"
#include "guide/guide.h"
#include "guide/skill_notes.h"
#include "run/game_session.h"
#include "screens/guide_link.h"
#include "screens/hero_figure_link.h"
#include "screens/hero_link.h"
#include "screens/hero_quips.h"

namespace velkor {
namespace {

TEST(ScreenSeams, TheScreensLinksAnswerWithTheGuideAndTheHeroes) {
  ScreenSeams seams;
  const ScreenLinks links = seams.links();
  ASSERT_NE(links.guide, nullptr);
  ASSERT_NE(links.heroes, nullptr);
  EXPECT_EQ(seams.figures().make_figure("ignis", 300)->class_name(), "HeroPreview");
  const std::string card = GameDatabase::skills_for_school("ice").front();
  // An empty build on both sides, so the two effects are worked out from the same input.
  EXPECT_EQ(links.guide->describe(card, {}).effect,
            SkillNotes::describe(card, std::span<const BuildEntry>{}, false).effect);
  EXPECT_EQ(links.heroes->line("ignis", "pick", 1), HeroQuips::line("ignis", "pick", 1));
  const auto sheet = links.heroes->make_sheet("ignis", 3, {});
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->find_child("HeroFigure", true), nullptr);
  EXPECT_NE(sheet->find_child("LevelBand", true), nullptr);

  engine::HeadlessApp app;
  // A bare control is host enough for the overlay, so no real results screen has to be built.
  auto* screen = app.root().add_new<engine::Control>("Results");
  GameSession game;
  game.setup_new_run(2, "Тестер");
  game.start_run("ignis");
  const GuideLink::HistoryOverlay shown = links.guide->open_history(*screen, game, "journal");
  auto* guide = dynamic_cast<Guide*>(shown.overlay);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->_active, "history");
  EXPECT_EQ(guide->history_mode, "journal");
  // The very same label, not a copy, so whoever opened the overlay can reach the guide's time
  // text.
  EXPECT_EQ(shown.time_label, guide->time_label);
  EXPECT_FALSE(guide->_interactive()) << "a results page takes no decisions";
}

}  // namespace
}  // namespace velkor
