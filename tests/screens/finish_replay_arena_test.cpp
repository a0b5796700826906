// The finish replay over the real arena view: what the silent seek skipped
// must still be on the field when the window opens, and the end must be
// played out, not frozen on the deadly blow.
#include <gtest/gtest.h>

#include <memory>

#include "arena/arena_view.h"
#include "battle/battle_engine.h"
#include "engine/control.h"
#include "screens/arena_view_adapter.h"
#include "screens/finish_replay.h"
#include "seat_marks_fixture.h"

namespace velkor {
namespace {

class FinishReplayArenaTest : public SeatMarksFixture {
 protected:
  FinishReplayArenaTest() : model(played_session(6)) { host = add<engine::Control>("Host"); }

  DuelArena::FactoryScope arenas{ArenaViewAdapter::factory()};
  GameSession model;
  engine::Control* host = nullptr;
};

// Seeds whose rival summoned before the window: the summon was made during
// the silent seek, so no summon event ever reaches the arena.
TEST_F(FinishReplayArenaTest, SummonsMadeDuringTheSeekStandAndTheLoserLiesDown) {
  for (const int64_t seed : {3, 5, 7}) {
    SCOPED_TRACE(seed);
    BattleEngine duel;
    duel.configure(model.get_player(), model.get_opponent(), model.active_schools, seed,
                   static_cast<int>(model.round));
    duel.simulate_to_end(90.0);
    FinishReplay* view = FinishReplay::open_duel(*host, model, duel, 3);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->start_time(), 0.0) << "the duel is long enough to be sought";
    const ArenaView& arena = static_cast<ArenaViewAdapter*>(view->arena())->view();
    driver.step(1.0 / 60.0);

    int rival_summons = 0;
    for (const BattleUnit* unit : view->sim()->get_render_units()) {
      if (!unit || unit->is_hero || !unit->alive) continue;
      EXPECT_TRUE(arena._is_drawn(*unit)) << "summon " << unit->uid << " of side " << unit->side;
      EXPECT_NE(arena._unit_pos(unit->uid), engine::Vec2()) << "summon " << unit->uid << " has a place";
      rival_summons += unit->side != arena.viewer_side;
    }
    EXPECT_GT(rival_summons, 0) << "the rival's summon is on the field";

    for (double wall = 0.0; !view->ended() && wall < 30.0; wall += 0.05) driver.step(0.05);
    ASSERT_TRUE(view->ended());
    driver.run_for(1.5, 1.0 / 60.0);
    const int winner = arena.scenery.victory;
    ASSERT_TRUE(winner == 0 || winner == 1);
    const BattleUnit* loser = view->sim()->get_side_hero(1 - winner);
    ASSERT_NE(loser, nullptr);
    const auto down = arena._down.find(loser->uid);
    ASSERT_NE(down, arena._down.end()) << "the loser is shown fallen";
    EXPECT_GE(down->second, 1.0) << "and its fall has played out";
    view->close();
    driver.step(0.05);
  }
}

}  // namespace
}  // namespace velkor
