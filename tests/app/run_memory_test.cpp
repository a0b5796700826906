// Whole offline runs through Main on the real screens, headless: the memory
// the process holds back on the title does not grow with the runs played.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_services.h"
#include "app/main.h"
#include "catalog/fork_paths.h"
#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/ui_driver.h"
#include "online/home_server_node.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "screens/battle_screen.h"
#include "screens/duel_arena.h"

namespace velkor {
namespace {

// Resident memory of this process in megabytes, the heap's free pages handed
// back first: the headless pictures' renderers come and go between frames,
// which a window's renderer does not.
double resident_mb() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  long long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The standard screens, with the exits Main hands them kept so that the
// test can take each screen's way onward.
struct Road {
  HeroSelectExits hero;
  ShopExits shop;
  RoundResultsExits results;
  RunEndExits run_end;

  ScreenFactory factory(GameServices& services) {
    ScreenFactory made = services.screens();
    const ScreenFactory standard = services.screens();
    made.hero_select = [this, standard](GameSession& session, HeroSelectExits exits) {
      hero = exits;
      return standard.hero_select(session, std::move(exits));
    };
    made.shop = [this, standard](GameSession& session, ShopExits exits) {
      shop = exits;
      return standard.shop(session, std::move(exits));
    };
    made.round_results = [this, standard](GameSession& session, RoundResultsExits exits) {
      results = exits;
      return standard.round_results(session, std::move(exits));
    };
    made.run_end = [this, standard](GameSession& session, RunEndExits exits) {
      run_end = exits;
      return standard.run_end(session, std::move(exits));
    };
    return made;
  }
};

class RunMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = app.root().add_new<Main>(app.display(), road.factory(services));
    game->save_path = folder.file("run_save.json").string();
    game->start();
    settle();
  }

  std::string_view shown() const { return game->current_screen()->class_name(); }

  // A few frames, the last one painted, as a player's screen would be.
  void settle() {
    for (int i = 0; i < 3; ++i) driver.step(0.05);
    paint();
  }

  // The frame drawn as headless pictures are, through a software renderer
  // of its own: the game's pictures and text are made and cached as on
  // screen, and what the renderer keeps goes with it.
  void paint() { engine::SdlRenderBackend::render(canvas, app.tree()); }

  // One duel on the battle screen at its fastest, up to the way onward.
  void fight() {
    auto* battle = dynamic_cast<BattleScreen*>(game->current_screen());
    ASSERT_NE(battle, nullptr);
    battle->_set_speed(3.0);
    for (int frame = 0; frame < 20000 && !battle->_result_shown; ++frame) {
      driver.step(0.1);
      if (frame % 50 == 0) paint();
    }
    ASSERT_TRUE(battle->_result_shown);
    battle->_continue_button->pressed.emit();
    settle();
  }

  // From the title through every round to the run's end and back.
  void play_run() {
    ASSERT_EQ(shown(), "TitleScreen");
    dynamic_cast<TitleScreen&>(*game->current_screen()).play_requested.emit();
    settle();
    ASSERT_EQ(shown(), "HeroSelectScreen");
    road.hero.hero_confirmed("ignis");
    settle();
    for (int round = 0; round < 40 && shown() != "RunEndScreen"; ++round) {
      ASSERT_EQ(shown(), "ShopScreen");
      road.shop.fight_requested();
      settle();
      fight();
      ASSERT_EQ(shown(), "RoundResultsScreen");
      road.results.continue_requested();
      settle();
    }
    ASSERT_EQ(shown(), "RunEndScreen");
    road.run_end.menu_requested();
    settle();
    ASSERT_EQ(shown(), "TitleScreen");
  }

  GameServices services;  // outlives the screens Main makes
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Canvas canvas{nullptr};
  TempFolder folder;
  Road road;
  Main* game = nullptr;
};

// Back on the title the pictures, skins, text lines and font sizes a run
// loaded are let go, and so are the heroes' figure cuts, the records the
// duels kept for the next duels, the grown cards and leveled heroes the duels
// were set up from, the room of the busiest drawing order and the small
// blocks the heap kept cached over the run's pages (before, the title kept
// them: about 310 MB here after one run, 355 MB after three; then 80 MB while
// the results' hall, the scroll paper and every font size a run opened
// stayed; then 50-52 MB with the cuts and the duels' records; then 48-49 MB,
// 1.30-1.32 x, while the duels' tables and the cached blocks stayed; now
// 47-48 MB, about 1.25 x). The first run
// still adds what every run needs once: the code pages the run touched
// (about 6 MB), the catalog's own tables and the engines' per-frame lists,
// with the pages the title's lines and sizes, made again, share with them:
// some 25 % of this headless first title (under 40 MB; a window's renderer
// holds most of its 274 MB). The runs after the first add next to nothing.
TEST_F(RunMemoryTest, RunsLeaveTheTitleWithoutTheirPictures) {
  const double first_title = resident_mb();
  double after_first_run = 0.0;
  for (int run = 1; run <= 3; ++run) {
    play_run();
    settle();
    const double now = resident_mb();
    if (run == 1) after_first_run = now;
    std::printf("back on the title after run %d: %.1f MB (first title %.1f MB)\n", run, now, first_title);
  }
  EXPECT_LE(resident_mb(), 1.3 * first_title);
  EXPECT_LE(resident_mb() - after_first_run, 0.05 * first_title);
}

// From the title to the hero select and back: the tables the duels are set
// up from go with the run, unless a home server hosts friends, whose tables'
// duels go on from frame to frame pointing into them.
TEST_F(RunMemoryTest, TheDuelsTablesStayWhileAHomeServerHosts) {
  const auto round_trip = [this] {
    ForkPaths::tabled(ForkPaths::CARDS.front().id, 1, 0, 0);
    ASSERT_TRUE(ForkPaths::holds_tables());
    dynamic_cast<TitleScreen&>(*game->current_screen()).play_requested.emit();
    settle();
    ASSERT_EQ(shown(), "HeroSelectScreen");
    road.hero.back_requested();
    settle();
    ASSERT_EQ(shown(), "TitleScreen");
  };
  round_trip();
  EXPECT_FALSE(ForkPaths::holds_tables()) << "let go between runs";

  app.root().add_new<engine::Node>(std::string(HomeServerNode::NODE));
  round_trip();
  EXPECT_TRUE(ForkPaths::holds_tables()) << "kept while the home server's tables may be mid-duel";
}

}  // namespace
}  // namespace velkor
