/*
 * Checks two stores that save repeated work: a room that writes new events over old copies, and a
 * shelf that remembers what its loader answered. An event goes from take to the view, back through
 * keep as a spare, and is written over by the next take. A shared copy needs no keep, as it is
 * free once its last holder lets go. The shelf is given a loader that counts its calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "arena/arena_event_room.h"
#include "arena/picture_shelf.h"

namespace velkor {
namespace {

BattleEvent cast_event(const std::string& name, double time) {
  BattleEvent event;
  event.t = EventType::cast;
  event.time = time;
  event.skill_name = name;
  event.school = "fire";
  return event;
}

// A shown event comes back with everything the view worked out on it: the
// next event written over it must carry none of that.
TEST(ArenaEventRoom, ATakenEventCarriesNothingOfTheEventItWasWrittenOver) {
  ArenaEventRoom room;
  ArenaEvent shown = room.take(cast_event("Огненный вихрь над полем", 1.0));
  // Each field set from here on is one that cast_event leaves alone, so any trace of it in the
  // next event must come from the old copy.
  shown.miss = true;
  shown.skill_use = SkillUseRecord{"fire_ember", 3, "Искра", "урон", 0, false, 1.0, "fire"};
  shown.effect = "Герой −120";
  shown.recipients = {4, 5};
  shown.breakdown.hits = 2;
  shown.trace.targets = {4};
  room.keep(std::move(shown));
  ASSERT_EQ(room.spares(), 1u);

  const BattleEvent next = cast_event("Лёд", 2.5);
  const ArenaEvent taken = room.take(next);
  EXPECT_EQ(room.spares(), 0u);
  // The new name is much shorter than the old one, so left-over text would show.
  EXPECT_EQ(taken.skill_name, "Лёд");
  EXPECT_DOUBLE_EQ(taken.time, 2.5);
  EXPECT_FALSE(taken.miss);
  EXPECT_TRUE(taken.skill_use.empty());
  EXPECT_TRUE(taken.effect.empty());
  EXPECT_TRUE(taken.recipients.empty());
  EXPECT_EQ(taken.breakdown.hits, 0);
  EXPECT_EQ(taken.trace, UltTrace{});
}

// A shared copy is written over only once nobody holds it.
TEST(ArenaEventRoom, ASharedCopyIsReusedOnlyOnceLetGo) {
  ArenaEventRoom room;
  const ArenaEvent first(cast_event("Первый", 1.0));
  const ArenaEvent second(cast_event("Второй", 2.0));
  std::shared_ptr<const ArenaEvent> held = room.share(first);
  const std::shared_ptr<const ArenaEvent> other = room.share(second);
  EXPECT_NE(held.get(), other.get());
  EXPECT_EQ(held->skill_name, "Первый") << "a held copy keeps its event";
  // A raw pointer remembers the address without holding the copy, so reset() really lets it go.
  const ArenaEvent* slot = held.get();
  held.reset();
  const std::shared_ptr<const ArenaEvent> again = room.share(ArenaEvent(cast_event("Третий", 3.0)));
  EXPECT_EQ(again.get(), slot) << "the let-go copy is written over";
  EXPECT_EQ(again->skill_name, "Третий");
  EXPECT_EQ(other->skill_name, "Второй");
}

int shelf_loads = 0;
// Finds no picture for any name. The count is kept outside it because a plain function has no
// state of its own.
PictureShelf::TexturePtr no_picture(std::string_view) {
  ++shelf_loads;
  return nullptr;
}

// A name is looked up once, a missing picture included.
TEST(PictureShelf, LoadsEachNameOnceAndRemembersAMiss) {
  shelf_loads = 0;
  PictureShelf shelf(&no_picture, 4);
  shelf.prime(std::array<std::string_view, 2>{"fire", "ice"});
  EXPECT_EQ(shelf_loads, 2);
  EXPECT_EQ(shelf.get("fire"), nullptr);
  EXPECT_EQ(shelf.get("ice"), nullptr);
  EXPECT_EQ(shelf.get("blood"), nullptr);
  // Two loads from prime and one for "blood". The null answers for "fire" and "ice" were
  // remembered and not asked for again.
  EXPECT_EQ(shelf_loads, 3);
  EXPECT_EQ(shelf.size(), 3u);
}

}  // namespace
}  // namespace velkor
