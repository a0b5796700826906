// Draws the books of combos, schools and relics and a relic note into
// screenshots/guide/*.png beside the test data for people to look at.
// Nothing is compared against them: software rendering differs from the GPU's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "books_fixture.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "guide/relic_result.h"
#include "run/tournament_seat.h"
#include "clean_picture.h"

namespace velkor {
namespace {

class BooksReviewSheet : public test::BooksFixture {
 protected:
  BooksReviewSheet() : _previous_font(engine::Theme::fallback_font()) {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    // Read before the fixture points the data folder at a temporary one.
    const char* data = std::getenv("VELKOR_DATA_DIR");
    _folder = (data != nullptr && *data ? std::filesystem::path(data).parent_path()
                                        : std::filesystem::temp_directory_path()) /
              "screenshots" / "guide";
  }
  ~BooksReviewSheet() override { engine::Theme::set_fallback_font(_previous_font); }

  // Checks that the screen as it stands shows its texts cleanly, and saves it.
  void expect_clean_shot(std::string_view name) {
    driver.step();
    engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
    const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
    test::expect_clean_picture(app.root(), frame, _folder / (std::string(name) + ".png"));
  }

 private:
  std::shared_ptr<const engine::Font> _previous_font;
  std::filesystem::path _folder;
};

TEST_F(BooksReviewSheet, TheThreeBooksAndARelicNote) {
  own(cards("fire", 4));
  own(cards("lightning", 3));
  seat().relics = {"golden_idol", "mirror_codex", "hunter_boots"};
  seat().tactical_relic = "mirror_codex";
  IncomeInfo income;
  income.relic = 2;
  seat().income_info = income;

  open("combos", true);
  expect_clean_shot("combos");
  open("book", true, true, "fire");
  expect_clean_shot("schools");
  open("tactic", true);
  expect_clean_shot("relics");

  guide->queue_free();
  driver.step();
  auto* icon = screen->add_new<engine::Control>("RelicIcon");
  icon->set_position(engine::Vec2(100, 900));
  icon->set_size(engine::Vec2(60, 60));
  RelicResult::ShopView view;
  view.screen = screen;
  const int base = screen->child_count();
  view.base_children = [base] { return base; };
  RelicResult::attach(*icon, view, game, "golden_idol", engine::Vec2(456, 761))._show();
  expect_clean_shot("relic_note");
}

}  // namespace
}  // namespace velkor
