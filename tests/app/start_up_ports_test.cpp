// The game started as the program starts it: every service built by the
// composition root, Main on the screens it makes, and the offline road from
// the title through the hero choice into the shop.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main.h"
#include "app/game_services.h"
#include "app/shop_build_overlay.h"
#include "arena/arena_hooks.h"
#include "base/temp_folder.h"
#include "catalog/game_database.h"
#include "base/user_args.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/font_library.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "engine/testing/ui_driver.h"
#include "kit/skill_card_text.h"
#include "online/league_badges.h"
#include "online/online_screen.h"
#include "online/clan_page.h"
#include "online/recovery_page.h"
#include "online/review_page.h"
#include "online/season_page.h"
#include "online/side_pages.h"
#include "online/team_match_views.h"
#include "online/title_screen.h"
#include "online/training_link.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "screens/battle_screen.h"
#include "screens/build_overlay.h"
#include "screens/duel_arena.h"
#include "screens/hero_select_screen.h"
#include "screens/round_results_screen.h"
#include "screens/run_end_screen.h"
#include "screens/screen_links.h"
#include "shop/large_cards.h"
#include "shop/quick_hover.h"
#include "shop/replacement_forecast.h"
#include "shop/sheet_sources.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "review_root.h"
#include "clean_picture.h"

namespace velkor {
namespace {

// The tests' own data folder, read before a fixture points it elsewhere.
const std::filesystem::path review_folder = test::review_root();

// Catches what the game logs while it lives.
class LogCatcher {
 public:
  // _caught is declared before _kept, so it already exists when its buffer is handed to std::clog.
  // rdbuf returns the previous buffer, which is kept for the destructor.
  LogCatcher() : _kept(std::clog.rdbuf(_caught.rdbuf())) {}
  // Puts the old buffer back before _caught is destroyed, or std::clog would go on writing into a
  // dead buffer. Two catchers must therefore end in the reverse order of their creation.
  ~LogCatcher() { std::clog.rdbuf(_kept); }
  std::string text() const { return _caught.str(); }

 private:
  std::ostringstream _caught;
  std::streambuf* _kept;
};

// Starts Main on the screens that GameServices makes, with saves in a temporary folder, and leaves
// it ready for the title. The services are a member, so every port is installed before SetUp runs.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    UserArgs::set(std::vector<std::string>{});
    game = app.root().add_new<Main>(app.display(), services.screens());
    // Set before start, so that Main does not begin with its usual save path.
    game->save_path = folder.file("run_save.json").string();
    game->start();
    driver.step();
  }

  // Title → hero select → the first round's shop.
  ShopScreen& to_shop() {
    // Each hop checks that the expected screen is up before emitting its signal, so a break in the
    // road is reported at the hop where it happens. The signals stand in for the player's clicks.
    auto* title = dynamic_cast<TitleScreen*>(game->current_screen());
    if (title == nullptr) ADD_FAILURE() << "the title comes first";
    if (title != nullptr) title->play_requested.emit();
    driver.step();
    auto* select = dynamic_cast<HeroSelectScreen*>(game->current_screen());
    if (select == nullptr) ADD_FAILURE() << "the hero choice follows";
    if (select != nullptr) select->hero_confirmed.emit("ignis");
    driver.run_for(1.0);  // past the curtain
    auto* shop = dynamic_cast<ShopScreen*>(game->current_screen());
    if (shop == nullptr) ADD_FAILURE() << "the shop opens the round";
    return *shop;
  }

  // Declared first, so it is built before the services and the app and also catches what they log
  // while being set up. It is destroyed last, after everything that might still log.
  LogCatcher log;
  TempFolder folder;
  GameServices services;  // outlives the screens Main makes
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  Main* game = nullptr;
};

// Counts the draw commands that the installed rune hook issues. The canvas records into a list
// between begin_record and end_record, so no window or pixels are needed, and 0 means that nothing
// was drawn.
size_t rune_strokes() {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  ArenaHooks::rune(canvas, engine::Vec2(200, 300), 21, "stormfire", {{"fire", 4}, {"lightning", 2}});
  canvas.end_record();
  return list.commands().size();
}

TEST_F(StartUpTest, EveryPortTheScreensLookUpIsInstalled) {
  // Compared with an empty list instead of testing a flag, so a failure prints the names of the
  // ports left empty.
  EXPECT_EQ(ShopServices::get().unfilled(), std::vector<std::string_view>{}) << "shop ports left empty";
  const QuickHover::Words& words = QuickHover::words();
  EXPECT_TRUE(words.hero && words.card && words.metrics && words.trigger) << "the hover notes' words";
  EXPECT_NE(SheetSources::get(), nullptr) << "the upgrade sheets' sources";
  EXPECT_NE(ReplacementForecast::get(), nullptr) << "the replacement forecast";

  GameSession session;
  session.setup_new_run(3, "Тестер");
  session.start_run("ignis");
  const ScreenLinks links = services.screen_links().links();
  // Both links must be non-null before they serve as the reference, since the comparison below
  // would also accept two nulls as equal.
  ASSERT_NE(links.guide, nullptr);
  ASSERT_NE(links.heroes, nullptr);
  // Compares by address: a screen passes only if it holds the very same guide and hero links as
  // the root, not equal copies.
  auto given = [&links](const ScreenLinks& to) {
    return to.guide == links.guide && to.heroes == links.heroes;
  };
  // Made straight from the factory and never shown. The session is declared earlier in the test,
  // so it outlives the battle, results and end screens built on it.
  const std::unique_ptr<engine::Control> battle = services.screens().battle(session, {});
  // The pointer cast gives null on a wrong type and ends the test here. The reference casts that
  // follow would throw instead.
  ASSERT_NE(dynamic_cast<BattleScreen*>(battle.get()), nullptr);
  EXPECT_NE(dynamic_cast<BattleScreen&>(*battle)._reviews, nullptr) << "the result overlay's replay and what-if";
  EXPECT_TRUE(given(dynamic_cast<BattleScreen&>(*battle)._links))
      << "the hero's closing line, the build view";
  const std::unique_ptr<engine::Control> results = services.screens().round_results(session, {});
  ASSERT_NE(dynamic_cast<RoundResultsScreen*>(results.get()), nullptr);
  EXPECT_TRUE(given(dynamic_cast<RoundResultsScreen&>(*results).links()))
      << "the results' guide and hero line";
  const std::unique_ptr<engine::Control> run_end = services.screens().run_end(session, {});
  ASSERT_NE(dynamic_cast<RunEndScreen*>(run_end.get()), nullptr);
  EXPECT_TRUE(given(dynamic_cast<RunEndScreen&>(*run_end).links())) << "the run end's duel history";
  // The online screen is the one that needs Main itself, for its network loop.
  const std::unique_ptr<OnlineScreen> online = services.screens().online(game->net_loop());
  EXPECT_NE(online->hero_figures, nullptr) << "the online hero pick's figures";
  EXPECT_TRUE(given(online->screen_links)) << "the online battle, results and end pages' links";
  EXPECT_NE(DuelArena::create(), nullptr) << "the painted arena";
  EXPECT_FALSE(ArenaHooks::notes("ignis", {}).strength.empty()) << "the arena's hero notes";
  EXPECT_GT(rune_strokes(), 0u) << "the arena's combo rune";
  EXPECT_TRUE(SkillCardText::installed_metrics_hook()) << "the skill cards' metrics";

  // From here on the ports are found through static lookups, not through the screens, so each is
  // asked for directly.
  EXPECT_TRUE(TrainingLink::available());
  EXPECT_NE(LeagueBadges::shared(), nullptr);
  EXPECT_NE(TeamMatchViews::shared(), nullptr);
  EXPECT_NE(SidePages::season(), nullptr);
  EXPECT_NE(SidePages::clan(), nullptr);
  EXPECT_NE(SidePages::review(), nullptr);
  EXPECT_NE(SidePages::recovery(), nullptr);
}

TEST_F(StartUpTest, TheRivalButtonOpensTheRivalsBuildInARealRound) {
  ShopScreen& shop = to_shop();
  ASSERT_NE(shop._simple, nullptr);
  GameSession& session = *game->session();
  // Kept before the click, so the view can be checked against the rival the session had paired.
  // The assertion below rules out a negative id.
  const int64_t rival = session.current_opponent_id;
  ASSERT_GE(rival, 0) << "round 1 pairs the player with a rival";
  auto* button = dynamic_cast<engine::Button*>(shop._simple->find_child("Opponent", true));
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->tooltip_text().find("Нажмите, чтобы увидеть сборку."), std::string::npos);
  driver.step();
  // The click returns a text that is empty on success, so comparing it prints the reason if the
  // button could not be clicked.
  ASSERT_EQ(driver.click(*button), "");
  driver.step();

  auto* port = dynamic_cast<ShopBuildOverlay*>(shop.find_child("BuildOverlay", false));
  ASSERT_NE(port, nullptr) << "the real build view, not a stand-in";
  // The node in the shop is only the port. The real build view sits inside it and is what the
  // checks below look at.
  BuildOverlay* view = port->overlay();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->participant_id, rival);
  EXPECT_TRUE(view->allow_challenge);
  auto* name = dynamic_cast<engine::Label*>(view->find_child("SeatName", true));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->tooltip_text(), PlayerProfile::display_name(session.get_participant(rival)));
  EXPECT_NE(view->find_child("CloseBuild", true), nullptr);
  EXPECT_NE(view->find_child("HeroSheet", true), nullptr) << "the hero's sheet, from the root's hero link";

  // A counter rather than a flag, so that a signal sent twice on closing would fail the check for
  // exactly 1.
  int closed = 0;
  port->closed.connect(shop, [&closed] { ++closed; });
  driver.key(engine::Key::escape);
  driver.step();
  driver.step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(shop.find_child("BuildOverlay", false), nullptr) << "the port leaves with its view";
  // The catcher has been listening since before the services were built, so this covers the
  // start-up as well as the click.
  EXPECT_EQ(log.text().find("is not installed"), std::string::npos) << log.text();
}

TEST_F(StartUpTest, ARelicBadgeInTheBandShowsItsNoteOverTheStrip) {
  ShopScreen& shop = to_shop();
  GameSession& session = *game->session();
  // The relic is written straight into the seat, so the view has to be refreshed before a badge
  // for it exists. "Relic0" is the badge of the first relic.
  session.participants[static_cast<std::size_t>(session.player_id)].relics = {"clover"};
  shop._simple->refresh();
  driver.step();
  auto* badge = dynamic_cast<engine::Control*>(shop._simple->find_child("Relic0", true));
  ASSERT_NE(badge, nullptr);
  auto* note = dynamic_cast<engine::Control*>(badge->find_child("RelicNote", true));
  ASSERT_NE(note, nullptr) << "the guide's relic note hangs on the badge";
  // The note exists from the start but hidden, so this check shows that hovering is what reveals
  // it.
  EXPECT_FALSE(note->is_visible());
  driver.move(badge->global_rect().center());
  driver.step();
  EXPECT_TRUE(note->is_visible());
  EXPECT_EQ(note->global_position(), engine::Vec2(803, 690)) << "over the detail strip";
  // The name is taken from the catalogue, so the check does not depend on its wording.
  EXPECT_NE(driver.find_text(std::string(GameDatabase::relic("clover").name),
                             engine::testing::UiDriver::TextMatch::contains, true),
            nullptr);
  // A point away from the badge, so that leaving it hides the note again.
  driver.move(engine::Vec2(1500, 40));
  driver.step();
  EXPECT_FALSE(note->is_visible());
}

// The shop on the real road, drawn by the software renderer for people to
// look at: the school row's highlight over owned tiles and their upgrade
// strips, a relic note, the seal page and the rival's build.
TEST_F(StartUpTest, WritesTheShopsBranchesToPicturesForReview) {
  // The fallback fonts belong to the theme as a whole and not to this app, so they are kept here
  // and put back at the end of the test.
  const auto kept_font = engine::Theme::fallback_font();
  const auto kept_bold = engine::Theme::fallback_bold_font();
  engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
  engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
  auto recording = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
  // Taken before the pointer is moved into the app. Moving a unique_ptr leaves the canvas where it
  // is, so the reference stays valid for as long as the app keeps this painter.
  engine::Canvas& canvas = *recording;
  app.set_painter(std::move(recording));
  ShopScreen& shop = to_shop();
  GameSession& session = *game->session();
  TournamentSeat& seat = session.participants[static_cast<std::size_t>(session.player_id)];
  const std::string school = session.active_schools.at(0);
  const std::string other = session.active_schools.at(1);
  // at() throws when a school has too few cards, so a change in the catalogue stops the test
  // instead of reading past the list.
  auto card = [](std::string_view from, int k) { return GameDatabase::skills_for_school(from).at(k); };
  seat.level = 4;
  seat.gold = 3;
  // Emptied first, so that the build holds exactly the rows of the table below, in their order.
  seat.build.clear();
  // The rows cover stars 1 to 3 and both schools. The third is the richest: star 3, branch 1 and
  // an echo of the other school, so one tile shows all of these at once.
  const struct {
    std::string id;
    int star;
    int branch;
    std::string echo;
  } owned[] = {{card(school, 0), 1, 0, ""}, {card(school, 1), 2, 0, ""}, {card(other, 0), 3, 1, school},
               {card(other, 1), 1, 0, ""}};
  for (const auto& o : owned) {
    BuildEntry entry;
    entry.id = o.id;
    entry.star = o.star;
    entry.branch = o.branch;
    entry.echo = o.echo;
    seat.build.push_back(entry);
  }
  seat.relics = {"clover"};
  seat.seal = std::string(GameDatabase::SEALS.front().id);
  // Moves the run to the round in which the session deals with seals, for the seal page opened
  // further down.
  session.round = session.seal_round();
  // The seat and round were changed behind the screen's back, so everything has to be rebuilt
  // before the pointer looks for tiles and badges.
  shop._refresh_all();
  driver.run_for(0.5);

  // Steps once so the canvas holds the current state, replays that recording through the software
  // renderer, then checks the image under the given name in the review folder.
  auto picture = [&](std::string_view name) {
    driver.step();
    const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
    test::expect_clean_picture(app.root(), frame, review_folder / (std::string(name) + ".png"));
  };
  // Rests the pointer on a control found by name and gives the hover time to show. The assertion
  // leaves only this lambda, so a missing control is reported by name and the test goes on to the
  // next picture.
  auto rest_on = [&](std::string_view control) {
    auto* found = dynamic_cast<engine::Control*>(shop._simple->find_child(control, true));
    ASSERT_NE(found, nullptr) << control;
    driver.move(found->global_rect().center());
    driver.run_for(0.4);
  };
  rest_on("School_" + school);
  picture("shop_review_school_row");
  // Counting from 0, entry 2 of the build is the star 3 card with the echo.
  rest_on("Owned2");
  picture("shop_review_owned_tile");
  rest_on("Card0");
  picture("shop_review_offer");
  rest_on("Relic0");
  picture("shop_review_relic_note");
  // Moves the pointer off the relic first, or its note could still be open in the picture of the
  // seal page.
  driver.move(engine::Vec2(1500, 40));
  shop._toggle_seals();
  driver.run_for(0.4);
  picture("shop_review_seal_page");
  // The same call closes the page again, so that the rival's build is drawn over the plain shop.
  shop._toggle_seals();
  driver.run_for(0.4);
  shop._open_inspect(session.current_opponent_id);
  driver.run_for(0.4);
  picture("shop_review_rival_build");
  engine::Theme::set_fallback_font(kept_font);
  engine::Theme::set_fallback_bold_font(kept_bold);
}

}  // namespace
}  // namespace velkor
