// The first-move kit and the branch dialog as the program installs them:
// the guide's card words on the sheet, the arena's seal, companion and hero
// figure on the dialog's stage. Also renders the sheet (duel and team) and
// the dialog into screenshots/shop/*.png beside the test binary for people
// to look at; nothing is compared against them.

#include <optional>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shop_seams.h"
#include "arena/hero_preview.h"
#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/sdl_render_backend.h"
#include "guide/skill_guide.h"
#include "guide/skill_notes.h"
#include "kit/ui_kit.h"
#include "review_root.h"
#include "run/game_session.h"
#include "shop/path_dialog.h"
#include "shop/ports/first_move_port.h"
#include "shop/ports/path_dialog_port.h"
#include "shop/shop_services.h"
#include "shop/tavern_pages.h"
#include "clean_picture.h"

namespace velkor {
namespace {

// Every picture of this test goes into one folder under the review root, named after the shot.
std::filesystem::path shot_path(const std::string& name) {
  const std::filesystem::path folder = test::review_root();
  return folder / "screenshots" / "shop" / (name + ".png");
}

// Starts each test in a run with a fixed seed and the hero "ignis", with the shop's seams
// installed. Tests set the player's build with own, then either look at single controls or render
// a whole page through expect_clean_shot.
class FirstMoveSeamsTest : public engine::GuiFixture {
 protected:
  FirstMoveSeamsTest() {
    // The seams go in before the run is set up and before any test asks ShopServices for a port.
    seams.emplace();
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
  }
  // expect_clean_shot replaces the fallback fonts, which are shared by the whole program. Putting
  // the fake ones back keeps later tests from measuring text with the real fonts.
  ~FirstMoveSeamsTest() override {
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
  // Uses the player's id as an index, so it relies on seats standing in the order of their ids.
  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }
  // Replaces the build and does not add to it. Each entry gets an id only; its other fields keep
  // their defaults.
  void own(const std::vector<std::string>& ids) {
    player().build.clear();
    for (const std::string& id : ids) {
      BuildEntry entry;
      entry.id = id;
      player().build.push_back(entry);
    }
  }
  // The sheet in a popup column like the shop's.
  engine::BoxContainer& sheet(engine::Control& page, FirstMovePort::Pick share = {}) {
    auto panel = TavernPages::panel("Первый ход");
    panel->set_position({235, 40});
    // The panel now belongs to the page, so the rest of the sheet is built through the returned
    // pointer.
    auto* placed = page.add_child(std::move(panel));
    auto* column = placed->add_child(UiKit::vbox(10));
    column->set_custom_minimum_size({1450, 0});
    auto header = UiKit::hbox(8);
    header->set_name("Header");
    header->add_child(UiKit::display("Первый ход", 30));
    header->add_child(UiKit::hsep_spacer());
    header->add_child(UiKit::button("Закрыть"))->set_name("Закрыть");
    column->add_child(std::move(header));
    // The two empty callbacks let the sheet be filled without reacting to picks. share stays empty
    // for the duel and is set for the team sheet.
    ShopServices::get().first_move->fill(
        *column, player(), [](const std::string&) {}, [](const std::string&) {}, std::move(share),
        game.participants);
    return *column;
  }
  void expect_clean_shot(const std::string& name, const std::function<void(engine::Control&)>& build) {
    // Real fonts and the game's theme are set before the page is built, so the picture shows texts
    // at their true sizes.
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    engine::Canvas& canvas = record_drawing();
    auto* page = add<engine::ColorRect>(UiKit::BG);
    page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
    build(*page);
    // The page runs for 0.9 s before the render, so the picture shows it after that time and not
    // in its first frame.
    driver.run_for(0.9);
    const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
    test::expect_clean_picture(app.root(), frame, shot_path(name));
    page->queue_free();
    // The removal is only queued above. This step carries it out, so the next shot of the same
    // test does not start with the old page.
    driver.step();
  }

  // Declared before the session, so it is destroyed after it.
  std::optional<ShopSeams> seams;
  GameSession game;
};

TEST_F(FirstMoveSeamsTest, TheSheetCarriesTheGuidesCardWords) {
  own({"fire_ember", "ice_shard"});
  auto* page = add<engine::Control>("Page");
  sheet(*page);
  driver.step();
  auto* card = dynamic_cast<engine::Button*>(driver.find("First_fire_ember"));
  ASSERT_NE(card, nullptr);
  const std::string role = SkillGuide::summary("fire_ember").role;
  auto* caption = dynamic_cast<engine::Label*>(card->find_child("OpeningRole"));
  // A skill without a role in the guide shows its school's name, and the test accepts whichever of
  // the two applies.
  EXPECT_EQ(caption->text(), role.empty() ? GameDatabase::school_name("fire") : role);
  const std::string effect = SkillNotes::describe("fire_ember", player().build, false).effect;
  // An empty effect would reduce the search below to a bare line break, which could pass without
  // any effect text.
  EXPECT_FALSE(effect.empty());
  // The leading line break demands that the effect starts a line of its own in the tooltip.
  EXPECT_NE(card->tooltip_text().find("\n" + effect), std::string::npos);
}

TEST_F(FirstMoveSeamsTest, TheDialogStandsTheHeroOnTheArenasStage) {
  std::unique_ptr<PathDialogPort> made = ShopServices::get().make_path_dialog();
  // The services hand out only the port; the cast proves that the real dialog was installed behind
  // it and gives access to its stage and cards.
  auto* dialog = dynamic_cast<PathDialog*>(app.root().add_child(std::move(made)));
  ASSERT_NE(dialog, nullptr);
  dialog->open("ignis", 3, 0, false, {});
  driver.step();
  // A HeroPreview on the stage shows that the arena's own figure was plugged in.
  EXPECT_NE(dynamic_cast<HeroPreview*>(dialog->stage()->figure()), nullptr);
  dialog->card(1)->pressed.emit();
  // Pressing a card has to reach the stage too, which takes on the school of the chosen branch.
  EXPECT_EQ(dialog->stage()->school(), "fire");
}

TEST_F(FirstMoveSeamsTest, TheSheetAndTheDialogPaintTheirTextsCleanly) {
  // Seven skills from several schools, with a first move and a ritual that are both in the build,
  // fill the duel sheet.
  own({"fire_ember", "ice_shard", "poison_dart", "storm_spark", "fire_blast", "ice_absolute_zero",
       "poison_acid_rain"});
  player().first_move = "ice_shard";
  player().first_ritual = "ice_absolute_zero";
  expect_clean_shot("first_move_duel", [this](engine::Control& page) { sheet(page); });

  for (std::size_t i = 0; i < game.participants.size(); ++i) {
    TournamentSeat& seat = game.participants[i];
    // Puts the player and seats 1 and 2 on team 0 and everyone else on team 1. With player id 0,
    // seats 0, 1 and 2 are the allies.
    seat.extra["team"] = (seat.id == game.player_id || i == 1 || i == 2) ? 0 : 1;
  }
  // The three allies get different openings: none for the player, fire with the direct flag for
  // seat 1, and ice for seat 2.
  player().extra["opening_school"] = "";
  game.participants[1].extra["opening_school"] = "fire";
  game.participants[1].extra["opening_direct"] = true;
  game.participants[2].extra["opening_school"] = "ice";
  own({"storm_spark", "fire_ember", "ice_bulwark", "poison_dart"});
  // The earlier choice, "ice_shard", is not in the new build, so it is cleared before the team
  // sheet is drawn.
  player().first_move = "";
  expect_clean_shot("first_move_team", [this](engine::Control& page) { sheet(page, [](const std::string&) {}); });

  expect_clean_shot("path_dialog", [](engine::Control& page) {
    auto* dialog = page.add_child(ShopServices::get().make_path_dialog());
    dialog->open("ignis", 3, 0, false, {"ice"});
    // Opening goes through the port, but the cards are reached through PathDialog. The press puts
    // a chosen branch into the picture.
    dynamic_cast<PathDialog*>(dialog)->card(1)->pressed.emit();
  });
  expect_clean_shot("path_dialog_preview", [](engine::Control& page) {
    auto* dialog = page.add_child(ShopServices::get().make_path_dialog());
    // Unlike the shot before, this one passes true as the fourth argument and presses no card, so
    // the dialog is drawn as it opens.
    dialog->open("kage", 1, 0, true, {});
  });
}

}  // namespace
}  // namespace velkor
