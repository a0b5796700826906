// The upgrade sheet opened by the shop over the sources installed at
// start-up: its stat forecasts are the hero stats' real snapshots quoted by
// the guide, its team link is the shop's own rule, and the seal page's
// eclipse speaks for the last meeting's healer. Drawn with the bundled fonts
// into screenshots/shop/*.png for people to look at; what is asserted is what
// each piece says and where it sits: the forecast plate inside the overview,
// clear of the card's title, its rows clear of its own title; the note under
// the header.
#include <optional>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shop_seams.h"
#include "base/temp_folder.h"
#include "base/user_args.h"
#include "catalog/fork_paths.h"
#include "engine/button.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/sdl_render_backend.h"
#include "guide/stat_forecast.h"
#include "kit/ui_kit.h"
#include "review_root.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/hero_stats.h"
#include "shop/fakes/sheet_seats.h"
#include "shop/fork_panel.h"
#include "shop/large_cards.h"
#include "shop/rematch_marks.h"
#include "shop/seal_market.h"
#include "shop/sheet_sources.h"
#include "shop/shop_context.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "clean_picture.h"

namespace velkor {
namespace {

const std::filesystem::path SHOT_FOLDER = [] { return test::review_root() / "screenshots" / "shop"; }();

using sheet_seats::card;

// Runs the real shop screen over a started run, with the pointer and the clock moved by the
// driver. A test prepares the game first, then opens the shop or a card's sheet, and reads the
// nodes by name from the tree.
class UpgradeSheetRoadTest : public engine::GuiFixture {
 protected:
  UpgradeSheetRoadTest() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    // Set before the seams and the run are created, so whatever reads the variable from then on
    // gets the temporary folder.
    setenv("VELKOR_DATA_DIR", data.path().c_str(), 1);
    UserArgs::set(std::vector<std::string>{});
    seams.emplace();
    game.setup_new_run(4, "Тестер");
    game.start_run("ignis");
    // Assigned after start_run so that this fixed list stands, whatever the start put there; the
    // stat snapshots in the tests are taken with the same list.
    game.active_schools = {"fire", "lightning", "light", "ice", "blood", "shadow", "necro", "poison"};
    player().gold = 60;
  }
  // The fallback fonts belong to the whole process, so the fake one is put back for the tests that
  // run afterwards.
  ~UpgradeSheetRoadTest() override {
    UserArgs::set(std::vector<std::string>{});
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
  // The id doubles as the index into participants and is not checked, so it must be below the
  // number of seats.
  TournamentSeat& seat(int64_t pid) { return game.participants[static_cast<std::size_t>(pid)]; }
  TournamentSeat& player() { return seat(game.player_id); }

  // The tree takes ownership of the screen and `screen` only points at it. The pointer is good
  // until queue_free has been carried out, so a test that opens several shops has to free each
  // before opening the next.
  ShopScreen& shop() {
    auto made = std::make_unique<ShopScreen>();
    made->setup(game);
    screen = app.root().add_child(std::move(made));
    driver.run_for(0.3);
    return *screen;
  }
  // Replaces the player's whole build with the one card before the shop is set up, then opens that
  // card by its id. EXPECT is used since ASSERT cannot stand in a function that returns a value.
  ForkPanel& sheet(const BuildEntry& entry) {
    player().build = {entry};
    shop()._show_fork(entry.id);
    driver.run_for(0.3);
    auto* panel = driver.find_as<ForkPanel>("ForkPanel", true);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  void shoot(const std::string& name) {
    driver.run_for(0.2);
    const engine::Image frame = engine::SdlRenderBackend::render(*canvas, app.tree());
    EXPECT_EQ(frame.width(), 1920);
    test::expect_clean_picture(app.root(), frame, SHOT_FOLDER / (name + ".png"));
  }
  // A missing plate or title gives an empty text, so the comparison in the test fails with a
  // readable message instead of a crash.
  std::string quote_title() {
    auto* plate = driver.find("StatForecast", true);
    if (plate == nullptr) return "";
    auto* title = dynamic_cast<engine::Label*>(plate->find_child("QuoteTitle", true));
    return title != nullptr ? title->text() : "";
  }
  // Whether a label of the forecast plate reads `text`.
  bool plate_says(const std::string& text) {
    // Walks the tree below the plate with its own stack. A missing plate puts a null in the stack,
    // which is skipped, and the answer is then false. The text has to match as a whole, not as a
    // part.
    std::vector<engine::Node*> open{driver.find("StatForecast", true)};
    while (!open.empty()) {
      engine::Node* node = open.back();
      open.pop_back();
      if (node == nullptr) continue;
      if (auto* label = dynamic_cast<engine::Label*>(node); label != nullptr && label->text() == text) return true;
      for (int i = 0; i < node->child_count(); ++i) open.push_back(node->child(i));
    }
    return false;
  }
  // The forecast plate lies inside the overview, above the card's title.
  void expect_plate_placed(ForkPanel& panel) {
    auto* plate = panel.find_child_as<engine::Control>("StatForecast");
    // ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(plate, nullptr);
    const engine::Rect2 quote = plate->global_rect();
    EXPECT_TRUE(panel.find_child_as<engine::Control>("ForkOverview")->global_rect().encloses(quote));
    // y grows downwards, so this says that the plate's lower edge is at or above the title's upper
    // edge; touching is allowed.
    EXPECT_LE(quote.position.y + quote.size.y, panel.find_child_as<engine::Control>("ForkTitle")->global_rect().position.y);
    // Laid out in the sheet, the quote keeps its rows clear of its title.
    auto* title = plate->find_child_as<engine::Label>("QuoteTitle");
    ASSERT_NE(title, nullptr);
    const engine::Rect2 head = title->global_rect();
    int rows = 0;
    for (int i = 0; i < plate->child_count(); ++i) {
      auto* line = dynamic_cast<engine::Label*>(plate->child(i));
      // The title would intersect itself, and a label without text shows nothing that could
      // overlap, so both are passed over.
      if (line == nullptr || line == title || line->text().empty()) continue;
      ++rows;
      EXPECT_FALSE(head.intersects(line->global_rect())) << line->text();
    }
    // Without this a plate with no filled rows would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(rows, 0);
  }

  // Members are destroyed in reverse order: the game first, then the seams, and the temporary
  // folder last, so the folder outlives both.
  TempFolder data;
  std::optional<ShopSeams> seams;
  GameSession game;
  ShopScreen* screen = nullptr;
  // Member initialisers run before the constructor's body, so recording is on before a screen
  // exists.
  engine::Canvas* canvas = &record_drawing();
};

TEST_F(UpgradeSheetRoadTest, EachStepQuotesTheHerosNumbersOverThePainting) {
  // `control` names the node the pointer rests on, `compare` asks for the panel to be switched
  // first, and `branch` is what HeroStats::upgrade gets for the expected figures.
  struct Case {
    const char* name;
    BuildEntry entry;
    bool compare;
    const char* control;
    std::string title;
    int branch;
  };
  // The last two rows open the same card and differ in the step asked for: branch 0 gives the
  // sharpening, branch 2 the reforging away from the card's branch 1, whose button is looked up
  // after the switch.
  const Case cases[] = {
      {"forecast_second_star", card("fire_ember", 1), false, "ForkPay", "Улучшение  ★★", 0},
      {"forecast_fork", card("fire_ember", 2), false, "ForkCell1", ForkPaths::option("fire_ember", 1).name, 1},
      {"forecast_temper", card("fire_ember", 3, 1), false, "ForkTemperPay", "Заточка  +1", 0},
      {"forecast_reforge", card("fire_ember", 3, 1), true, "ForkReforge", "После перековки", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForkPanel& panel = sheet(c.entry);
    if (c.compare) panel._switch();
    driver.run_for(0.2);
    auto* control = panel.find_child_as<engine::Control>(c.control);
    ASSERT_NE(control, nullptr);
    // The pointer only rests on the control and nothing is clicked, so the build is still the old
    // one when the snapshots below are taken.
    driver.move(control->global_rect().center());
    driver.run_for(0.2);
    expect_plate_placed(panel);
    EXPECT_EQ(quote_title(), c.title);
    const StatSnapshot before = HeroStats::snapshot(player(), game.active_schools);
    const std::optional<StatSnapshot> after =
        HeroStats::upgrade(player(), game.active_schools, c.entry.id, c.branch);
    ASSERT_TRUE(after);
    // The expected figures come from the same snapshots and summary, worked out here apart from
    // the plate. Only the first row's value is then looked for on it.
    const StatQuote quote = StatForecast::_summary(before, *after, c.entry.id, c.title);
    ASSERT_FALSE(quote.rows.empty()) << "each step changes a figure of the card";
    EXPECT_TRUE(plate_says(quote.rows.front().value)) << quote.rows.front().label;
    shoot(c.name);
    // No time is run between the move and the check, so the plate has to be gone by the time move
    // returns.
    driver.move({1900, 1070});
    EXPECT_EQ(driver.find("StatForecast", true), nullptr) << "the plate leaves with the pointer";
    // queue_free only marks the screen; the step carries it out. Otherwise the next case could
    // find the old ForkPanel by name.
    screen->queue_free();
    driver.step();
  }
}

TEST_F(UpgradeSheetRoadTest, TheTeamLinkIsTheShopsRuleAndItsNoteSitsUnderTheHeader) {
  // Teams and the second card are in place before the sheet opens, because the shop is set up from
  // the game as it stands then.
  sheet_seats::two_teams(game);
  seat(2).build = {card("storm_spark", 1)};
  ForkPanel& panel = sheet(card("fire_ember", 1));
  const ComboLink link = ShopContext::link(game, "fire_ember", -1);
  ASSERT_FALSE(link.empty());
  EXPECT_EQ(SheetSources::get()->link(game, "fire_ember", -1).skill, link.skill);
  auto* toggle = driver.find_as<engine::Button>("ForkLink", true);
  ASSERT_NE(toggle, nullptr);
  ASSERT_EQ(driver.click(*toggle), "");
  driver.run_for(0.2);
  auto* note = driver.find_as<engine::Label>("ForkLinkNote", true);
  ASSERT_NE(note, nullptr);
  // Only the beginning is fixed, the link's name and the separator; what follows is free to
  // change.
  EXPECT_TRUE(note->text().starts_with(link.name + "   ·   ")) << note->text();
  const engine::Rect2 header = driver.find_as<engine::Control>("Header", true)->global_rect();
  const engine::Rect2 area = note->global_rect();
  // The note has to fit in the gap between the header's lower edge and the sheet's upper edge, and
  // may touch either.
  EXPECT_GE(area.position.y, header.position.y + header.size.y);
  EXPECT_LE(area.position.y + area.size.y, panel.global_rect().position.y);
  shoot("team_link_note");
}

TEST_F(UpgradeSheetRoadTest, TheEclipseAfterARematch) {
  // The solo meeting is stored as a DuelRecord in history, the team meeting as a plain Value in
  // team_history, so both ways of finding the last meeting are run.
  for (const bool team : {false, true}) {
    SCOPED_TRACE(team ? "team" : "solo");
    game.setup_new_run(4, "Тестер");
    game.start_run("ignis");
    game.round = GameSession::SEAL_ROUND;
    game.current_opponent_id = 1;
    // Integer division makes the teams: ids 0 to 2 give 0 and ids 3 to 5 give 1.
    const auto side = [this](const TournamentSeat& each, double healing) {
      return Value{{"participant_id", each.id}, {"hero_id", each.hero_id}, {"name", each.name},
                   {"hero_healing", healing}, {"team", each.id / 3}};
    };
    if (team) {
      game.participants.resize(6);
      for (TournamentSeat& each : game.participants) each.extra["team"] = each.id / 3;
      Value report{{"round", game.round - 1}, {"sides", make_array()}};
      // Only id 4 has healed, and it is not current_opponent_id, which is 1. The caption therefore
      // has to come from the report and not from the current pairing.
      for (const TournamentSeat& each : game.participants) report["sides"].push_back(side(each, each.id == 4 ? 95 : 0));
      game.team_history = Value::array({report});
    } else {
      DuelRecord record;
      record.round = static_cast<int>(game.round) - 1;
      record.opponent = 1;
      // The opponent's 240 stands well above the player's 5, so the healer of this meeting is
      // beyond doubt.
      record.sides = Value::array({side(player(), 5), side(seat(1), 240)});
      game.history = {record};
    }
    // Checked before the screen is built, since the pid and the caption used below are taken from
    // this encounter.
    ASSERT_FALSE(RematchMarks::encounter(game).empty());
    shop();
    screen->_preview_eclipse(RematchMarks::encounter(game).pid, static_cast<int>(game.round) - 1);
    driver.run_for(0.3);
    auto* market = driver.find_as<SealMarket>("SealMarket", true);
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->_meeting->text(), RematchMarks::encounter(game).caption);
    EXPECT_TRUE(market->global_rect().encloses(market->_fact->global_rect()));
    shoot(team ? "eclipse_team" : "eclipse_solo");
    screen->queue_free();
    driver.step();
  }
}

}  // namespace
}  // namespace velkor
