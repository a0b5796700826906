// Renders every view of the upgrade sheets (second star, fork choice, temper,
// path change, seal page, temper page) with the bundled fonts into
// screenshots/shop/*.png beside the test binary for people to look at.
// Nothing is compared against them: software rendering differs from the GPU's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "fakes/fake_awakening.h"
#include "fakes/fake_sheet_sources.h"
#include "kit/ui_kit.h"
#include "review_root.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/awakening_picker.h"
#include "shop/fork_panel.h"
#include "shop/relic_draft_overlay.h"
#include "shop/replacement_choices.h"
#include "shop/seal_market.h"
#include "shop/shop_services.h"
#include "clean_picture.h"

namespace velkor {
namespace {

// Takes the bare picture name; the folders and the .png ending are added here.
std::filesystem::path shot_path(const std::string& name) {
  const std::filesystem::path folder = test::review_root();
  return folder / "screenshots" / "shop" / (name + ".png");
}

// Starts each test with real fonts, the shop theme and a run in which one skill has already been
// bought. That skill's id is kept for the fork sheets.
class UpgradeSheetShots : public engine::GuiFixture {
 protected:
  UpgradeSheetShots() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    player().gold = 60;
    // The id is read from the offer before the purchase, while the slot is known to hold it.
    id = player().shop_offers[0].skill_id;
    // EXPECT is used because googletest's ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(game.buy_offer(0).ok);
  }
  // The fallback fonts are static state that outlives the fixture, so the fake ones are put back
  // for later tests.
  ~UpgradeSheetShots() override {
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }

  // One picture of whatever `build` places on a dark page.
  void expect_clean_shot(const std::string& name, const std::function<void(engine::Control&)>& build) {
    // Recording is requested before the page is built, and the same canvas is rendered at the end.
    engine::Canvas& canvas = record_drawing();
    auto* page = add<engine::ColorRect>(UiKit::BG);
    page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
    build(*page);
    // Half a second of driver time passes before the frame is taken, so the picture shows the page
    // after its first updates.
    driver.run_for(0.5);
    const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
    test::expect_clean_picture(app.root(), frame, shot_path(name));
    // Frees the page and runs a step, so the next picture in the same test starts without it.
    page->queue_free();
    driver.step();
  }
  // Builds the column and header around a ForkPanel and returns the panel. The page owns all of
  // it, so the reference is valid only until expect_clean_shot frees the page.
  ForkPanel& sheet(engine::Control& page) {
    auto column = UiKit::vbox(10);
    column->set_position({376, 24});
    column->set_custom_minimum_size({ForkPanel::WIDTH, 0});
    auto header = UiKit::hbox(8);
    header->set_name("Header");
    header->add_child(UiKit::display("Развилка", 30));
    header->add_child(UiKit::hsep_spacer());
    header->add_child(UiKit::button("Закрыть"))->set_name("Закрыть");
    column->add_child(std::move(header));
    auto* placed = page.add_child(std::move(column));
    ForkPanel& panel = ForkPanel::open(*placed, game, id);
    panel.sync(false, false, "24 с");
    return panel;
  }

  // Member order matters. The scope needs sources to exist first, and both are initialised before
  // the constructor body starts the run and buys the skill. Destruction goes the other way, so
  // game is gone before the scope ends.
  std::shared_ptr<FakeSheetSources> sources = std::make_shared<FakeSheetSources>();
  SheetSources::Scope installed_sources{sources};
  GameSession game;
  std::string id;
};

// The pictures follow one skill through its upgrades in a single session, so their order is fixed:
// each improve_skill call moves it to the state the next picture shows.
TEST_F(UpgradeSheetShots, WritesEveryViewToAPictureForReview) {
  expect_clean_shot("fork_second_star", [this](engine::Control& page) { sheet(page); });
  ASSERT_TRUE(game.improve_skill(id + ":0").ok);
  expect_clean_shot("fork_choice", [this](engine::Control& page) {
    ForkPanel& panel = sheet(page);
    // Presses the first option, so the picture shows a choice made but not yet applied.
    panel._cells.at(0)->pressed.emit();
  });
  // Gold is refilled so that the earlier purchase and upgrade cannot leave too little for this
  // one.
  player().gold = 60;
  ASSERT_TRUE(game.improve_skill(id + ":1").ok);
  expect_clean_shot("fork_temper", [this](engine::Control& page) { sheet(page); });
  // Uses the same game state as the temper picture; only _switch on the new panel changes the
  // view.
  expect_clean_shot("fork_path_change", [this](engine::Control& page) { sheet(page)._switch(); });
  game.round = GameSession::SEAL_ROUND;
  expect_clean_shot("seal_page", [this](engine::Control& page) {
    auto* market = page.add_child(std::make_unique<SealMarket>());
    market->set_position({415, 200});
    market->mount(game, "echo");
  });
  // The same SealMarket control serves both pages. Here it is mounted with an empty seal id and a
  // third argument of true.
  expect_clean_shot("temper_page", [this](engine::Control& page) {
    auto* market = page.add_child(std::make_unique<SealMarket>());
    market->set_position({415, 200});
    market->mount(game, "", true);
  });
}

TEST_F(UpgradeSheetShots, WritesTheRelicDraftToAPictureForReview) {
  // The offer is written straight into the session, so no rounds have to be played to reach a
  // draft.
  game.pending_relics = {"clover", "hourglass", "paired_grimoire"};
  expect_clean_shot("relic_draft", [this](engine::Control& page) {
    auto* draft = page.add_child(std::make_unique<RelicDraftOverlay>());
    draft->open(game);
    draft->sync(false);
  });
  // Builds a new overlay, since the previous one was freed with its page. The only difference from
  // the first picture is the selection.
  expect_clean_shot("relic_draft_selected", [this](engine::Control& page) {
    auto* draft = page.add_child(std::make_unique<RelicDraftOverlay>());
    draft->open(game);
    draft->sync(false);
    draft->select(1);
  });
}

TEST_F(UpgradeSheetShots, WritesTheAwakeningPickerAndTheReplacementToPicturesForReview) {
  ShopServices services;
  services.awakening = std::make_shared<FakeAwakening>();
  // The fake awakening service is filled in before the scope installs it, and it stays installed
  // until the end of this test.
  const ShopServices::Scope installed(services);
  player().level = GameSession::AWAKEN_LEVEL;
  expect_clean_shot("awakening_picker", [this](engine::Control& page) {
    auto* picker = page.add_child(std::make_unique<AwakeningPicker>());
    picker->open(player(), "24 с", game.active_schools);
  });
  expect_clean_shot("awakening_picker_chosen", [this](engine::Control& page) {
    auto* picker = page.add_child(std::make_unique<AwakeningPicker>());
    picker->open(player(), "4 с", game.active_schools);
    picker->select(2);
  });
  expect_clean_shot("replacement_choices", [this](engine::Control& page) {
    auto* panel = page.add_child(std::make_unique<ReplacementChoices>());
    panel->set_position({60, 60});
    panel->set_custom_minimum_size({1800, 0});
    // at(2) throws if the school has fewer than three skills, so a catalogue that is too small
    // fails here and not inside the panel.
    const std::string incoming = GameDatabase::skills_for_school("fire").at(2);
    // The callbacks do nothing because the picture needs only the layout and the highlighted
    // choice.
    panel->mount(game, incoming, 3, [](const std::string&) {}, [] {}, [](const std::string&) {});
    // Relies on the skill bought in the fixture's constructor: front() needs a build that is not
    // empty.
    panel->choose(player().build.front().id);
  });
}

}  // namespace
}  // namespace velkor
