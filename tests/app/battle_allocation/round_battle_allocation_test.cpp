// The real road's arena: each round's battle screen, made by Main through the
// game's own services, brings a new painted arena over a new duel of other
// builds. Once the screen has set its duel up, the arena's frames (its
// update and its drawing) should not touch the heap, from the first frame
// to the duel's end, in every round. The view is the game's own, counted by a
// subclass that only switches the count on around its update and drawing.
// This binary replaces the global operator new and delete to count them,
// which is why it is a binary of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_services.h"
#include "app/main.h"
#include "arena/arena_view.h"
#include "base/temp_folder.h"
#include "counting_allocator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/render_backend.h"
#include "engine/testing/ui_driver.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "screens/arena_view_adapter.h"
#include "screens/battle_screen.h"
#include "app/road_stand_in.h"

namespace velkor {
namespace {

// Takes the frame's batches and keeps nothing.
class NullBackend : public engine::RenderBackend {
 public:
  engine::Vec2 output_size() const override { return {1920, 1080}; }
  void begin_frame(const engine::Rect2&, engine::Color) override {}
  void draw_geometry(const engine::BatchKey&, std::span<const engine::Vertex>, std::span<const int>) override {}
};

// The game's arena view, counting the allocations of its update and drawing
// while `counted` is set.
class CountedArenaView : public ArenaView {
 public:
  static inline bool counted = false;

 protected:
  void process(double delta) override {
    counting = counted;
    ArenaView::process(delta);
    counting = false;
  }
  void draw(engine::Canvas& canvas) override {
    counting = counted;
    ArenaView::draw(canvas);
    counting = false;
  }
};

TEST(RoundBattleAllocation, EachRoundsArenaDrawsItsDuelWithoutAllocating) {
  GameServices services;  // outlives the screens Main makes
  const DuelArena::FactoryScope counted_arenas(
      [] { return std::make_unique<ArenaViewAdapter>(std::make_unique<CountedArenaView>()); });
  engine::HeadlessApp app;
  app.set_painter(std::make_unique<engine::Canvas>(std::make_unique<NullBackend>()));
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  TempFolder folder;
  ScreenFactory factory = stand_in_road(services.screens().battle);
  Main* game = app.root().add_new<Main>(app.display(), std::move(factory));
  game->save_path = folder.file("run_save.json").string();
  game->start();
  driver.step();

  constexpr double DT = 1.0 / 60.0;
  constexpr int MOST_FRAMES = 60 * 120;
  constexpr int ROUNDS = 3;  // or fewer, when the player's seat falls before
  // Runs of their own seeds, so that each names the same rivals' builds.
  int duels = 0;
  for (const int64_t seed : {int64_t{11}, int64_t{2027}, int64_t{90210}}) {
    dynamic_cast<TitleScreen&>(*game->current_screen()).play_requested.emit();
    game->session()->setup_new_run(seed, "Тестер");
    dynamic_cast<RoadStandIn<HeroSelectExits>&>(*game->current_screen()).exits.hero_confirmed("ignis");
    for (int round = 1; round <= ROUNDS && game->current_screen()->class_name() == "ShopScreen"; ++round) {
      SCOPED_TRACE(testing::Message() << "run " << seed << ", round " << round);
      dynamic_cast<RoadStandIn<ShopExits>&>(*game->current_screen()).exits.fight_requested();
      auto* battle = dynamic_cast<BattleScreen*>(game->current_screen());
      ASSERT_NE(battle, nullptr);
      ASSERT_NE(dynamic_cast<ArenaViewAdapter*>(battle->arena), nullptr);
      battle->_set_speed(3.0);
      int made = 0;
      int frames = 0;
      CountedArenaView::counted = true;
      for (; frames < MOST_FRAMES && battle->arena->victory() < 0; ++frames) {
        allocations = 0;
        driver.step(DT);
        made += allocations.exchange(0);
      }
      CountedArenaView::counted = false;
      ASSERT_GE(battle->arena->victory(), 0) << "the duel's end is shown";
      EXPECT_GT(frames, 120) << "the duel ran";
      EXPECT_EQ(made, 0) << "the arena's frames allocate";
      ++duels;
      for (int frame = 0; frame < MOST_FRAMES && !battle->_result_shown; ++frame) driver.step(DT);
      ASSERT_TRUE(battle->_result_shown);
      battle->_continue_button->pressed.emit();
      driver.step();
      dynamic_cast<RoadStandIn<RoundResultsExits>&>(*game->current_screen()).exits.continue_requested();
      driver.step();
    }
    if (auto* shop = dynamic_cast<RoadStandIn<ShopExits>*>(game->current_screen())) shop->exits.menu_requested();
    if (auto* end = dynamic_cast<RoadStandIn<RunEndExits>*>(game->current_screen())) end->exits.menu_requested();
    driver.step();
    ASSERT_NE(dynamic_cast<TitleScreen*>(game->current_screen()), nullptr) << "back on the title";
  }
  EXPECT_GE(duels, 6) << "the runs played their rounds";
}

}  // namespace
}  // namespace velkor
