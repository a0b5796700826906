// The round results pages and the run end rendered for review
// (build/<preset>/tests/screens/), over a fixed-seed tournament.
#include <gtest/gtest.h>

#include "engine/font_library.h"
#include "screens/review_sheet.h"
#include "screens/round_results_screen.h"
#include "screens/results_fixture.h"
#include "screens/run_end_screen.h"

namespace velkor {
namespace {

// Draws the four round results pages and the run end screen with the font library's body font and
// hands each picture to expect_clean_sheet to be checked and kept. Both tests start recording
// before they build their screen, then go through expect_clean_shot, which steps five frames
// before it renders. The fallback font is a global setting, so the destructor puts the fake font
// back for the tests that follow.
class ResultsSheet : public ResultsFixture {
 protected:
  ResultsSheet() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~ResultsSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }

  void expect_clean_shot(engine::Canvas& canvas, std::string_view name) {
    for (int i = 0; i < 5; ++i) driver.step();
    expect_clean_sheet(canvas, app.tree(), name);
  }

  GameSession session = settled_session(4);
};

TEST_F(ResultsSheet, EveryPage) {
  engine::Canvas& canvas = record_drawing();
  auto screen = std::make_unique<RoundResultsScreen>(nullptr, links());
  // Set before setup, so the temp folder's path is in place by the time the screen gets the
  // session.
  screen->journal_file = folder.file("journal.json");
  screen->setup(session);
  screen->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  RoundResultsScreen* shown = app.root().add_child(std::move(screen));
  using P = RoundResultsScreen::Page;
  const std::pair<P, const char*> pages[] = {{P::DUEL, "results_duel.png"},
                                             {P::TABLE, "results_table.png"},
                                             {P::STATS, "results_stats.png"},
                                             {P::SOURCES, "results_sources.png"}};
  for (const auto& [page, file] : pages) {
    // One screen serves all four pictures, so each of them also shows what the switch from the
    // page before it left behind.
    shown->show_page(page);
    expect_clean_shot(canvas, file);
  }
}

TEST_F(ResultsSheet, RunEnd) {
  engine::Canvas& canvas = record_drawing();
  auto* screen = add<RunEndScreen>(links());
  screen->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  screen->setup(session);
  expect_clean_shot(canvas, "run_end.png");
}

}  // namespace
}  // namespace velkor
