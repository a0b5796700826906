// The offline road through Main on stand-in screens that report what Main
// asked of them and raise the signals the real screens raise.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main.h"
#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "battle/battle_summary.h"
#include "engine/color_rect.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/input_event.h"
#include "engine/testing/ui_driver.h"
#include "engine/text_field.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "run/run_save.h"
#include "app/road_stand_in.h"

namespace velkor {
namespace {

using HeroSelectStandIn = RoadStandIn<HeroSelectExits>;
using ShopStandIn = RoadStandIn<ShopExits>;
using BattleStandIn = RoadStandIn<BattleExits>;
using ResultsStandIn = RoadStandIn<RoundResultsExits>;
using RunEndStandIn = RoadStandIn<RunEndExits>;

// A screen part that takes Escape, as an open dialog does.
class EscapeTaker : public engine::Control {
 public:
  // Input processing has to be switched on for input() to be called; the back key test switches it
  // off again to let an Escape pass untaken.
  EscapeTaker() : Control("EscapeTaker") { set_process_input(true); }
  void input(engine::InputEvent& event) override {
    if (event.is_key_press(engine::Key::escape)) {
      ++taken;
      // Accepting marks the event as taken, and this is what ends the back step before the
      // screen's own back is tried.
      event.accept();
    }
  }
  int taken = 0;
};

class MainRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenFactory factory;
    factory.title = [] { return std::make_unique<TitleScreen>(); };
    factory.hero_select = stand_in<HeroSelectExits>("HeroSelectScreen");
    factory.shop = stand_in<ShopExits>("ShopScreen");
    // Records the notice instead of showing it, together with the shop it was meant for.
    factory.shop_failure = [this](engine::Control& shop, const std::string& text) {
      failures.push_back({&shop, text});
    };
    factory.battle = stand_in<BattleExits>("BattleScreen");
    factory.round_results = stand_in<RoundResultsExits>("RoundResultsScreen");
    factory.run_end = stand_in<RunEndExits>("RunEndScreen");
    // The answer tells Main whether a room-code entry was open and has now been closed; each test
    // sets it through room_code_open.
    factory.dismiss_room_code = [this](engine::Control&) {
      ++room_code_asked;
      return room_code_open;
    };
    // Answers that the screen dealt with the back step itself, so Main has nothing more to do.
    factory.mobile_back = [this](engine::Control&) {
      ++own_backs;
      return true;
    };
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    game->save_path = folder.file("run_save.json").string();
    game->start();
    driver.step();
  }

  // Null when the current screen is of another type, so the same call both checks which screen is
  // up and gives access to its exits.
  template <typename T>
  T* shown() const {
    return dynamic_cast<T*>(game->current_screen());
  }
  std::string shown_name() const { return std::string(game->current_screen()->class_name()); }
  bool saved() const { return std::filesystem::exists(game->save_path); }

  // From the title through hero select into the first shop.
  ShopStandIn& open_first_shop() {
    // Needs Main to be on the title: the cast to a reference throws on any other screen. No driver
    // step is needed in between, because Main has the next screen in place by the time an exit
    // returns.
    dynamic_cast<TitleScreen&>(*game->current_screen()).play_requested.emit();
    shown<HeroSelectStandIn>()->exits.hero_confirmed("ignis");
    return *shown<ShopStandIn>();
  }
  // The player's duel of this round, fought silently to its end.
  BattleSummary fought_duel() {
    std::unique_ptr<BattleEngine> duel = game->session()->create_player_battle();
    return duel->simulate_to_end();
  }

  struct Failure {
    engine::Control* screen;
    std::string text;
  };

  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  TempFolder folder;
  Main* game = nullptr;
  std::vector<Failure> failures;
  bool room_code_open = false;
  int room_code_asked = 0;
  int own_backs = 0;
};

TEST_F(MainRoadTest, HeroSelectStartsRoundOneInASavedShopAndBackReturnsToTheTitle) {
  dynamic_cast<TitleScreen&>(*game->current_screen()).play_requested.emit();
  ASSERT_NE(shown<HeroSelectStandIn>(), nullptr);
  // Backing out before a hero is confirmed drops the session as well, so no half-started run stays
  // behind the title.
  shown<HeroSelectStandIn>()->exits.back_requested();
  ASSERT_NE(shown<TitleScreen>(), nullptr);
  EXPECT_EQ(game->session(), nullptr);

  open_first_shop();
  ASSERT_NE(game->session(), nullptr);
  EXPECT_EQ(game->session()->round, 1);
  EXPECT_TRUE(saved());
  // Reads the file back, because its mere existence would not show that a run can be resumed from
  // it.
  std::unique_ptr<GameSession> restored = RunSave::restore(game->save_path);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->round, 1);
}

TEST_F(MainRoadTest, AFailedSaveShowsTheNoticeAndKeepsThePlayerInTheShop) {
  ShopStandIn& shop = open_first_shop();
  // A plain file stands where the save path needs a folder, so writing the save fails until the
  // path is changed back.
  const std::filesystem::path blocked = folder.file("not_a_folder");
  { std::ofstream(blocked) << "x"; }
  game->save_path = (blocked / "run_save.json").string();

  // A change in the shop triggers a save; its failure is reported once, on the shop that is
  // showing.
  shop.exits.shop_changed();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].screen, &shop);
  EXPECT_EQ(failures[0].text, "Не удалось сохранить турнир");

  // The menu exit saves before it leaves. As that fails too, there is a second notice and the shop
  // stays, so the run is not lost.
  shop.exits.menu_requested();
  EXPECT_EQ(game->current_screen(), &shop);
  EXPECT_EQ(failures.size(), 2u);

  // With a path that can be written the same exit goes through: the session is released and the
  // run lives on in the file.
  game->save_path = folder.file("run_save.json").string();
  shop.exits.menu_requested();
  EXPECT_NE(shown<TitleScreen>(), nullptr);
  EXPECT_EQ(game->session(), nullptr);
  EXPECT_TRUE(saved());
}

TEST_F(MainRoadTest, ARoundGoesFromShopToBattleToResultsAndBackToTheNextShop) {
  open_first_shop().exits.fight_requested();
  ASSERT_NE(shown<BattleStandIn>(), nullptr);
  // The step into the arena plays the curtain instead of the dark fade.
  EXPECT_DOUBLE_EQ(game->fade_panel()->modulate().a, 0.0);

  // Takes away the save the shop made, so that a file found after the battle could only have been
  // written during the round.
  std::filesystem::remove(game->save_path);
  shown<BattleStandIn>()->exits.battle_finished(fought_duel());
  ASSERT_NE(shown<ResultsStandIn>(), nullptr);
  EXPECT_TRUE(game->session()->round_finished);
  EXPECT_FALSE(saved()) << "nothing is saved while a round's duels are shown";

  // Continuing moves the run to round 2, and the shop that opens then saves again.
  shown<ResultsStandIn>()->exits.continue_requested();
  ASSERT_NE(shown<ShopStandIn>(), nullptr);
  EXPECT_EQ(game->session()->round, 2);
  EXPECT_TRUE(saved());
}

TEST_F(MainRoadTest, ARunThatEndsClearsTheSaveBeforeItsResults) {
  open_first_shop().exits.fight_requested();
  // With the player's health already at zero when the result goes in, the tournament ends in this
  // round and need not be played through.
  for (TournamentSeat& seat : game->session()->participants) {
    if (seat.id != game->session()->player_id) continue;
    seat.hp = 0.0;
  }
  // The shop's save must still be there at this point, or its absence after the battle would prove
  // nothing.
  ASSERT_TRUE(saved());
  shown<BattleStandIn>()->exits.battle_finished(fought_duel());
  ASSERT_TRUE(game->session()->tournament_over());
  // Even the last round shows its results first; the run end comes only after their continue.
  EXPECT_EQ(shown_name(), "RoundResultsScreen");
  EXPECT_FALSE(saved());

  shown<ResultsStandIn>()->exits.continue_requested();
  ASSERT_NE(shown<RunEndStandIn>(), nullptr);
  shown<RunEndStandIn>()->exits.new_run_requested();
  EXPECT_NE(shown<HeroSelectStandIn>(), nullptr);
  EXPECT_FALSE(game->session()->tournament_over()) << "a fresh tournament";
}

TEST_F(MainRoadTest, AFightAskedForAfterTheTournamentEndedGoesToTheRunEnd) {
  ShopStandIn& shop = open_first_shop();
  // Marks the player as out while the shop is still open, so the request to fight meets a
  // tournament that is already over. Main then opens the run end instead of a battle and clears
  // the save.
  for (TournamentSeat& seat : game->session()->participants) {
    if (seat.id == game->session()->player_id) seat.eliminated = true;
  }
  shop.exits.fight_requested();
  ASSERT_NE(shown<RunEndStandIn>(), nullptr);
  EXPECT_FALSE(saved());
  shown<RunEndStandIn>()->exits.menu_requested();
  EXPECT_NE(shown<TitleScreen>(), nullptr);
}

// The back key tries its steps in a fixed order, and the first that has something to do ends the
// press. The counters add up over the four presses, so each check also shows that later steps were
// left alone.
TEST_F(MainRoadTest, TheBackKeyStepsThroughKeyboardRoomCodeEscapeAndTheScreensOwnBack) {
  auto screen = std::make_unique<engine::Control>("PhoneScreen");
  engine::TextField* name = screen->add_new<engine::TextField>("Name");
  name->set_focus_mode(engine::Control::FocusMode::all);
  EscapeTaker* dialog = screen->add_new<EscapeTaker>();
  game->_present(std::move(screen));
  driver.step();
  engine::GuiRouter& router = *engine::GuiRouter::of(app.tree());

  router.set_focus(name);
  ASSERT_EQ(router.focus_owner(), name);
  // The first press only takes the focus from the text field and closes text input.
  game->_phone_back();
  EXPECT_EQ(router.focus_owner(), nullptr);
  EXPECT_FALSE(app.display().is_text_input_active());
  EXPECT_EQ(room_code_asked, 0) << "typing: only the keyboard goes away";

  room_code_open = true;
  game->_phone_back();
  EXPECT_EQ(room_code_asked, 1);
  EXPECT_EQ(dialog->taken, 0) << "a closed room-code entry ends the step";

  // With nothing typed and no room code open, the press is passed on as an Escape, which the
  // dialog takes.
  room_code_open = false;
  game->_phone_back();
  EXPECT_EQ(dialog->taken, 1);
  EXPECT_EQ(own_backs, 0) << "an Escape somebody took is the whole step";

  // Now nobody takes the Escape, so the press falls through to the screen's own back.
  dialog->set_process_input(false);
  game->_phone_back();
  EXPECT_EQ(own_backs, 1);
}

}  // namespace
}  // namespace velkor
