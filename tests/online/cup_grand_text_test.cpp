// The 64-player cup page's texts from one message, including fields that
// are missing, mistyped or out of range.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/grand_cup_text.h"

namespace velkor {
namespace {

// The last 60 seconds are the return window. Above that the line shows `left` minus 60, rounded
// up: 360 gives 05:00 and 60.4 gives 00:01. From 60 down it shows `left` itself, rounded up and
// never below 0, so 44.2 gives 45. Minutes do not roll over into hours: 3660 gives 60:00. A
// missing or mistyped `left` counts as 0, and `playing` overrides the countdown.
TEST(GrandCupText, TheStatusLineCountsDownToTheReturnWindow) {
  struct Case {
    Value msg;
    std::string status;
  };
  const std::vector<Case> cases = {
      {Value{{"left", 360}}, "До следующего старта   05:00"},
      {Value{{"left", 60.4}}, "До следующего старта   00:01"},
      {Value{{"left", 60.0}}, "На возврат игроков осталось   60 с"},
      {Value{{"left", 44.2}}, "На возврат игроков осталось   45 с"},
      {Value{{"left", -5}}, "На возврат игроков осталось   0 с"},
      {Value{{"left", "soon"}}, "На возврат игроков осталось   0 с"},
      {Value::object(), "На возврат игроков осталось   0 с"},
      {Value{{"left", 3660}}, "До следующего старта   60:00"},
      {Value{{"left", 300}, {"playing", true}}, "Ожидаем результатов остальных столов"},
  };
  for (const Case& c : cases) EXPECT_EQ(GrandCupText::status(c.msg), c.status) << c.msg.dump();
}

TEST(GrandCupText, APlaceNeedsAPlayedRowAtThatRank) {
  // A row without `played` counts as played, so rank 1 has a place, while rank 2 with `played` 0
  // has none. Rank 3 matches no row, and the text "1" is not taken as a number.
  const Value rows = Value::array({Value{{"rank", 1}}, Value{{"rank", 2}, {"played", 0}}});
  struct Case {
    Value rank;
    std::string place;
  };
  const std::vector<Case> cases = {
      {1, "Ваше место    1"}, {2, "Пока без места"},  {3, "Пока без места"},
      {0, "Пока без места"},  {-1, "Пока без места"}, {"1", "Пока без места"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GrandCupText::place(Value{{"rows", rows}, {"rank", c.rank}}), c.place) << c.rank.dump();
  }
  EXPECT_EQ(GrandCupText::place(Value{{"rows", "none"}, {"rank", 1}}), "Пока без места");
}

// The second argument of `advancing` is how many go on, here 2. Rank 3 fails by rank, one rank 2
// row by `eligible` and the other by `played`; a missing flag does not hold a player back. In
// `places` the unreadable "x" is skipped and its neighbours stay: -2, "x", 4 gives "Тех.   /   4".
TEST(GrandCupText, RowsShowTheirMarksAndOnlyPlayedEligibleRanksGoOn) {
  struct Case {
    Value row;
    std::string rank;
    bool advancing;
    std::string places;
  };
  const std::vector<Case> cases = {
      {Value{{"rank", 1}, {"places", Value::array({1, 0})}}, "1", true, "Места   1   /   Проход"},
      {Value{{"rank", 2}, {"eligible", false}, {"places", Value::array({-1})}}, "2", false, "Места   Неявка"},
      {Value{{"rank", 2}, {"played", 0}}, "—", false, ""},
      {Value{{"rank", 3}, {"places", Value::array({-2, "x", 4})}}, "3", false, "Места   Тех.   /   4"},
      {Value{{"rank", 1}, {"places", "1"}}, "1", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GrandCupText::rank(c.row), c.rank) << c.row.dump();
    EXPECT_EQ(GrandCupText::advancing(c.row, 2), c.advancing) << c.row.dump();
    EXPECT_EQ(GrandCupText::places(c.row), c.places) << c.row.dump();
  }
}

// An equal stamp means the same stage of play. `left` and `ready` change while the players wait,
// so they must not alter it.
TEST(GrandCupText, TheStampChangesWithStagePoolGameAndPlayingOnly) {
  const Value base{{"stage", "Полуфинал"}, {"pool", 2}, {"game", 1}, {"playing", false}, {"left", 90}};
  Value later = base;
  later["left"] = 30;
  later["ready"] = true;
  EXPECT_EQ(GrandCupText::stamp(base), GrandCupText::stamp(later));
  for (const char* key : {"stage", "pool", "game", "playing"}) {
    Value changed = base;
    // Each replacement has to differ from the base value, or the inequality would fail for no
    // reason: 3 differs from both pool 2 and game 1.
    changed[key] = std::string(key) == "playing" ? Value(true)
                                                 : (std::string(key) == "stage" ? Value("Финал") : Value(3));
    EXPECT_NE(GrandCupText::stamp(base), GrandCupText::stamp(changed)) << key;
  }
}

}  // namespace
}  // namespace velkor
