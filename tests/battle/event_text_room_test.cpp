// The room battle events' names borrow from the events drained before them,
// and the optional text whose room outlives its absence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_event.h"
#include "battle/event_text_room.h"
#include "battle/optional_text.h"

namespace velkor {
namespace {

// Empties this thread's room for the test and again after it, and keeps
// any heap room again.
class EventTextRoomTest : public ::testing::Test {
 protected:
  EventTextRoomTest() { drain(); }
  ~EventTextRoomTest() override { drain(); }
  static void drain() {
    EventTextRoom::reserve(0, 0);
    while (EventTextRoom::kept() > 0) {
      std::string text;
      EventTextRoom::lend(text);
    }
  }
};

TEST_F(EventTextRoomTest, KeepsOnlyHeapRoomOfAModestSizeAndLendsItEmpty) {
  std::string inline_text = "Яд";  // fits the string itself
  EventTextRoom::give_back(inline_text);
  std::string huge(EventTextRoom::MOST_BYTES * 2, 'x');
  EventTextRoom::give_back(huge);
  EXPECT_EQ(EventTextRoom::kept(), 0u) << "neither is worth keeping";

  std::string name = "Огненный шар великого мага";
  const std::size_t room = name.capacity();
  EventTextRoom::give_back(name);
  EXPECT_TRUE(name.empty());
  ASSERT_EQ(EventTextRoom::kept(), 1u);

  std::string lent;
  EventTextRoom::lend(lent);
  EXPECT_TRUE(lent.empty()) << "only the room is lent";
  EXPECT_EQ(lent.capacity(), room);
  EXPECT_EQ(EventTextRoom::kept(), 0u);
  std::string more;
  EventTextRoom::lend(more);  // nothing kept: nothing lent
  EXPECT_LT(more.capacity(), room);
}

TEST_F(EventTextRoomTest, ReserveIsBoundedAndGivingBackStopsAtTheBound) {
  EventTextRoom::reserve(EventTextRoom::MOST_TEXTS + 10, 64);
  EXPECT_EQ(EventTextRoom::kept(), EventTextRoom::MOST_TEXTS);
  std::string name(40, 'a');
  EventTextRoom::give_back(name);
  EXPECT_EQ(EventTextRoom::kept(), EventTextRoom::MOST_TEXTS);
  EXPECT_FALSE(name.empty()) << "a text not kept stays as it was";
}

// Once a thread readied texts of some room, a text given back with less (its
// room swapped for a name's own) is let go rather than lent to a longer name
// that would outgrow it; so are smaller ones kept before.
TEST_F(EventTextRoomTest, ReadiedRoomIsTheLeastKept) {
  std::string earlier(30, 'e');
  EventTextRoom::give_back(earlier);
  ASSERT_EQ(EventTextRoom::kept(), 1u);
  EventTextRoom::reserve(2, 96);
  EXPECT_EQ(EventTextRoom::kept(), 2u) << "the smaller text made way";
  std::string smaller(40, 's');
  EventTextRoom::give_back(smaller);
  EXPECT_EQ(EventTextRoom::kept(), 2u);
  EXPECT_FALSE(smaller.empty());
  std::string readied;
  readied.reserve(96);
  EventTextRoom::give_back(readied);
  EXPECT_EQ(EventTextRoom::kept(), 3u);
  for (int i = 0; i < 3; ++i) {
    std::string lent;
    EventTextRoom::lend(lent);
    EXPECT_GE(lent.capacity(), 96u) << "every text lent holds the readied room";
  }
}

TEST_F(EventTextRoomTest, EventsMadeAfterADrainedBatchTakeItsRoomAndKeepTheirContent) {
  std::vector<BattleEvent> spent(3, BattleEvent(EventType::cast));
  for (BattleEvent& event : spent) {
    event.skill_name = "Метеоритный дождь над полем";
    event.source = "Автоатаки героя со щитом";
    event.ult_name = "Пламенная буря";
  }
  BattleEvent::give_back_text_room(spent);
  EXPECT_EQ(EventTextRoom::kept(), 9u);

  BattleEvent made(EventType::damage);
  EXPECT_TRUE(made.source.empty());
  EXPECT_TRUE(made.skill_name.empty());
  EXPECT_FALSE(made.ult_name) << "borrowed room is not a name";
  EXPECT_GE(made.source.capacity(), 20u);
  EXPECT_GE(made.ult_name->capacity(), 20u);
  // Its record is that of an event made without borrowed room.
  made.source = "Шип";
  BattleEvent plain(EventType::damage);
  plain.source = "Шип";
  EXPECT_EQ(made.to_value().dump(), plain.to_value().dump());
}

TEST(OptionalText, ReadsAsAnOptionalStringAndKeepsItsRoomWhileAbsent) {
  OptionalText name;
  EXPECT_FALSE(name);
  EXPECT_FALSE(name.has_value());
  name = "Песнь ледяного ветра над горами";
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "Песнь ледяного ветра над горами");
  EXPECT_EQ(name->size(), std::string("Песнь ледяного ветра над горами").size());
  const std::size_t room = name->capacity();
  name.reset();
  EXPECT_FALSE(name);
  EXPECT_TRUE(name->empty());
  EXPECT_EQ(name->capacity(), room);

  OptionalText copy;
  copy = OptionalText("Щит");
  EXPECT_NE(copy, name);
  copy = name;  // absent: the copy is absent too
  EXPECT_FALSE(copy);
  EXPECT_EQ(copy, name);
  EXPECT_EQ(OptionalText("a"), OptionalText("a"));
  EXPECT_NE(OptionalText("a"), OptionalText("b"));
}

}  // namespace
}  // namespace velkor
