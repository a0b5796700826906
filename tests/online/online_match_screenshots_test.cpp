// Pictures of the match driver's own pages for the record, written to
// screenshots/online/ beside the test binary: the list of live duels over a
// replay, the own-result card of a player who is out, and the waiting page.
#include <gtest/gtest.h>

#include "online/match_snapshots.h"
#include "online/online_shots_fixture.h"
#include "screens/battle_screen.h"

namespace velkor {
namespace {

class OnlineMatchShots : public test::OnlineShotsFixture {
 protected:
  void take(const Value& msg) {
    screen->client.match_state = msg;
    screen->_match(screen->client.match_state);
    frame();
  }

  test::MatchTable table;
};

TEST_F(OnlineMatchShots, LiveDuelsOverAReplay) {
  shoot("match_duel_list", {}, [this] {
    Value msg = table.snapshot("battle", 5, 0);
    msg["live_pairs"] = Value::array({0, 1, 2, 3});
    msg["elapsed"] = 6.0;
    take(msg);
    dynamic_cast<BattleScreen*>(screen->_screen)->_result_shown = true;
    screen->_sync_watch_buttons();
    screen->_open_duels();
  });
}

TEST_F(OnlineMatchShots, OwnResultOfAPlayerWhoIsOut) {
  table.game.participants[0].eliminated = true;
  table.game.participants[0].placement = 8;
  table.game.participants[0].losses = 4;
  table.game.participants[0].wins = 1;
  shoot("match_own_result", {}, [this] {
    Value msg = table.snapshot("battle", 6, 0);
    msg["current_pairs"] = Value::array({Value{{"a", 2}, {"b", 3}, {"seed", 5}}, Value{{"a", 4}, {"b", 5}, {"seed", 6}}});
    msg["live_pairs"] = Value::array({0, 1});
    take(msg);
    screen->_sync_watch_buttons();
    screen->_view_own();
  });
}

TEST_F(OnlineMatchShots, WaitingPageOfAnEliminatedPlayer) {
  table.game.participants[0].eliminated = true;
  table.game.participants[0].placement = 8;
  shoot("match_waiting", {}, [this] { take(table.snapshot("shop", 7, 0)); });
}

}  // namespace
}  // namespace velkor
