// Contact sheets of the emblems, skins and backdrops for people to look at
// (next to kit_gallery.png): every hero, school and relic with the rendered
// art and with the drawn substitutes alone. Each sheet asserts that every
// emblem on it painted its cell and that its texts sit cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "base/temp_folder.h"
#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/layout_audit.h"
#include "kit/asset_loader.h"
#include "kit/card_frame.h"
#include "kit/forge_art.h"
#include "kit/hero_icon.h"
#include "kit/kit_resources.h"
#include "kit/relic_sigil.h"
#include "kit/school_sigil.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "review_root.h"

namespace velkor {
namespace {

using engine::Control;
using engine::Rect2;
using engine::Vec2;

// Puts the sheet into the review folder, so "heroes" becomes kit_heroes.png there.
std::filesystem::path sheet_path(const std::string& name) {
  const std::filesystem::path folder = test::review_root();
  return folder / ("kit_" + name + ".png");
}

// These caches outlive a change of the resource root. Without emptying them, a sheet meant to show
// drawn substitutes would still get the pictures loaded for the sheet before it.
void forget_pictures() {
  AssetLoader::reset_cache();
  ForgeArt::reset_cache();
  SkinCache::reset();
}

// The page takes ownership, and the returned pointer keeps the concrete type so that callers can
// go on adding children to it.
template <typename T>
T* put_at(Control& page, std::unique_ptr<T> made, Rect2 rect) {
  T* placed = page.add_child(std::move(made));
  placed->set_position(rect.position);
  placed->set_size(rect.size);
  return placed;
}

// The share of the pixels of `rect` that differ from the page's ground.
double painted_share(const engine::Image& frame, Rect2 rect, engine::Color ground) {
  int painted = 0;
  int total = 0;
  // The right and bottom ends are excluded and cut off at the frame. Pixels beyond it are not
  // counted at all, so a cell wholly past those edges yields 0 and fails the check instead of
  // dividing by zero.
  for (int y = static_cast<int>(rect.top()); y < static_cast<int>(rect.bottom()) && y < frame.height(); ++y) {
    for (int x = static_cast<int>(rect.left()); x < static_cast<int>(rect.right()) && x < frame.width(); ++x) {
      const engine::Color c = frame.pixel(x, y);
      ++total;
      // The three channel differences are summed, so 0.06 is about 15 steps of 255 in total;
      // smaller deviations still count as bare ground.
      if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 0.06f) ++painted;
    }
  }
  return total > 0 ? static_cast<double>(painted) / total : 0.0;
}

// Renders with the real fonts and theme, since the sheets are meant to be looked at and their
// texts are measured. The recorded canvas is what the software renderer later turns into pixels.
class ContactSheets : public engine::GuiFixture {
 protected:
  ContactSheets() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    canvas = &record_drawing();
  }
  // Fonts, resource root and caches are shared by the whole process, so they are put back for the
  // tests that follow. This runs before the empty folder is destroyed, so the root does not keep
  // pointing at it.
  ~ContactSheets() override {
    KitResources::set_root(KitResources::default_root());
    forget_pictures();
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }

  // Builds a page with `fill` over the art (or an empty tree), checks that its
  // texts sit cleanly and that every cell is painted (counted in
  // `painted_cells`), and saves it.
  void expect_painted_sheet(const std::string& name, bool with_art, const std::function<void(Control&)>& fill) {
    // The root has to change and the caches have to be emptied before the page is filled, because
    // widgets may look up their pictures while they are being configured.
    KitResources::set_root(with_art ? KitResources::default_root() : empty.path());
    forget_pictures();
    auto* page = add<engine::ColorRect>(UiKit::BG);
    page->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
    fill(*page);
    // One step lays the page out and draws it, so the canvas and the cell rectangles used below
    // belong to the same state.
    driver.step();
    const engine::Image frame = engine::SdlRenderBackend::render(*canvas, app.tree());
    ASSERT_FALSE(frame.is_empty()) << "the software renderer drew nothing";
    const auto faults = engine::testing::LayoutAudit().run(*page, &frame);
    EXPECT_TRUE(faults.empty()) << engine::testing::LayoutAudit::describe(faults);
    for (int i = 0; i < page->child_count(); ++i) {
      const auto* cell = Control::cast(page->child(i));
      // Only direct children of the page count as cells. One without width or height is passed
      // over here and does not fail, which is why the tests compare the total number of painted
      // cells afterwards.
      if (cell == nullptr || !cell->size().x || !cell->size().y) continue;
      EXPECT_GT(painted_share(frame, cell->global_rect(), UiKit::BG), 0.2)
          << name << ": cell " << i << " (" << cell->class_name() << ") painted nearly nothing";
      ++painted_cells;
    }
    // Takes the page out of the tree so that the next sheet of the same test is not drawn together
    // with it.
    app.root().detach_child(*page);
    const std::filesystem::path path = sheet_path(name);
    // Layout faults and pale cells are reported without stopping, so a faulty sheet still gets
    // saved and can be looked at.
    ASSERT_EQ(frame.save_png(path), Error::ok) << path;
  }

  engine::Canvas* canvas = nullptr;
  // A resource root with no pictures in it, which forces the widgets to draw their substitutes.
  TempFolder empty;
  // Adds up over all sheets of one test, hence the factor of 2 in the expected totals.
  int painted_cells = 0;
};

// Eight heroes to a row, 230 apart and 330 down, with a large icon of alternating size and a small
// one 160 below it. Hero 9 lands at x = 40 + 230 = 270, y = 40 + 330 = 370 with a size of 96.
// Every third small icon is configured with false, so both settings appear.
void hero_page(Control& page) {
  int i = 0;
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    const double size = i % 2 ? 96 : 128;
    auto made = std::make_unique<HeroIcon>();
    made->configure(hero, size);
    put_at(page, std::move(made), Rect2(Vec2(40 + (i % 8) * 230, 40 + (i / 8) * 330), Vec2(size, size)));
    auto small = std::make_unique<HeroIcon>();
    small->configure(hero, 48, i % 3 != 0);
    put_at(page, std::move(small), Rect2(Vec2(40 + (i % 8) * 230, 200 + (i / 8) * 330), Vec2(48, 48)));
    ++i;
  }
}

// Five schools to a column, the second column 700 further right. The sizes follow each other at x
// = 40, 208, 302 and 376, and (138 - size) / 2 centres them on one line, so the 22 pixel one sits
// 58 lower. Only that smallest one is configured with false.
void school_page(Control& page) {
  int i = 0;
  for (const std::string_view school : GameDatabase::SCHOOL_ORDER) {
    int x = 40 + (i / 5) * 700;
    for (const double size : {138.0, 64.0, 44.0, 22.0}) {
      auto made = std::make_unique<SchoolSigil>();
      made->configure(school, size, size > 30);
      put_at(page, std::move(made), Rect2(Vec2(x, 60 + (i % 5) * 200 + (138 - size) / 2), Vec2(size, size)));
      x += static_cast<int>(size) + 30;
    }
    ++i;
  }
}

// Each relic has a field of 188 x 265 holding three sigils that do not overlap: the plain one ends
// at 76, the draft begins at 80 and ends at 176, and the symbol starts 110 down. Overlap would let
// one sigil's paint count for its neighbour.
void relic_page(Control& page) {
  int i = 0;
  for (const RelicRecord& relic : GameDatabase::relics()) {
    const Vec2 at(30 + (i % 10) * 188, 20 + (i / 10) * 265);
    auto plain = std::make_unique<RelicSigil>();
    plain->configure(relic.id, 76);
    put_at(page, std::move(plain), Rect2(at, Vec2(76, 76)));
    auto draft = std::make_unique<RelicSigil>();
    draft->configure(relic.id, 96);
    draft->draft = true;
    put_at(page, std::move(draft), Rect2(at + Vec2(80, 0), Vec2(96, 96)));
    auto symbol = std::make_unique<RelicSigil>();
    symbol->configure(relic.id, 96);
    symbol->draft = true;
    symbol->symbol_only = true;
    put_at(page, std::move(symbol), Rect2(at + Vec2(40, 110), Vec2(96, 96)));
    ++i;
  }
}

void skin_page(Control& page) {
  auto column = UiKit::vbox(14);
  // The dressing functions take and return a plain pointer, so ownership is released for the call
  // and taken up again from the result. Whatever comes back must go straight into a unique_ptr, or
  // the button has no owner.
  column->add_child(std::unique_ptr<engine::Button>(UiKit::engrave(UiKit::button("Вкладка").release(), true)));
  column->add_child(std::unique_ptr<engine::Button>(UiKit::engrave(UiKit::button("Вкладка").release(), false)));
  for (const char* color : {"blue", "green", "red"}) {
    column->add_child(std::unique_ptr<engine::Button>(UiKit::enamel(UiKit::button(color).release(), color)));
  }
  column->add_child(std::unique_ptr<engine::Button>(UiKit::dress(UiKit::button("Обновить").release(), 56, true)));
  column->add_child(std::unique_ptr<engine::Button>(UiKit::dress(UiKit::button("Заказ").release(), 50, false)));
  column->add_child(UiKit::wood_button("Принять"));
  column->add_child(UiKit::filigree());
  auto medals = UiKit::hbox(12);
  for (const char* id : {"season", "squad", "duel", "settings", "stars", "clan", "book"}) {
    medals->add_child(UiKit::medallion(id, 56));
  }
  for (int k = 0; k < 3; ++k) {
    auto season = std::make_unique<engine::TextureRect>(UiKit::season_medallion(k));
    // Lets the minimum size of 56 decide, so that the picture's own size does not stretch the row
    // of medals.
    season->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
    season->set_custom_minimum_size(Vec2(56, 56));
    medals->add_child(std::move(season));
  }
  medals->add_child(UiKit::make_diamond(18, UiKit::GOLD));
  column->add_child(std::move(medals));
  put_at(page, std::move(column), Rect2(Vec2(60, 60), Vec2(420, 0)));
  auto card = std::make_unique<engine::ColorRect>(UiKit::PANEL_2);
  auto* back = put_at(page, std::move(card), Rect2(Vec2(900, 80), Vec2(260, 360)));
  auto frame = std::make_unique<CardFrame>();
  frame->border = 22;
  // The frame is a child of the card, so its rectangle is relative to the card and it is judged as
  // part of that cell, not as one of its own.
  put_at(*back, std::move(frame), Rect2(Vec2(), Vec2(260, 360)));
}

TEST_F(ContactSheets, HeroesWithAndWithoutPortraits) {
  expect_painted_sheet("heroes", true, hero_page);
  expect_painted_sheet("heroes_drawn", false, hero_page);
  // The total also catches an icon that ended up with no size: such a cell is skipped by the paint
  // check and would otherwise go unnoticed.
  EXPECT_EQ(painted_cells, 2 * 2 * static_cast<int>(GameDatabase::HERO_ORDER.size())) << "a large and a small icon each";
}

TEST_F(ContactSheets, SchoolsWithEmblemsAndGlyphs) {
  expect_painted_sheet("schools", true, school_page);
  expect_painted_sheet("schools_drawn", false, school_page);
  EXPECT_EQ(painted_cells, 2 * 4 * static_cast<int>(GameDatabase::SCHOOL_ORDER.size())) << "four sizes each";
}

TEST_F(ContactSheets, RelicsPlainAndInTheDraftLook) {
  expect_painted_sheet("relics", true, relic_page);
  expect_painted_sheet("relics_drawn", false, relic_page);
  EXPECT_EQ(painted_cells, 2 * 3 * static_cast<int>(GameDatabase::relics().size())) << "plain, draft and symbol";
}

TEST_F(ContactSheets, SkinsAndBackdrops) {
  expect_painted_sheet("skins", true, skin_page);
  for (const char* variant : {"hero_select", "shop", "battle"}) {
    // The variant is captured by value, and the page is filled before the call returns. The
    // backdrop gets no rectangle here, unlike the cells placed by put_at.
    expect_painted_sheet(std::string("backdrop_") + variant, true, [variant](Control& page) {
      auto backdrop = std::make_unique<VelkorBackdrop>();
      backdrop->configure(variant, UiKit::GOLD);
      page.add_child(std::move(backdrop));
    });
  }
}

}  // namespace
}  // namespace velkor
