/*
 * Checks that a map's retired nodes are kept and handed to later keys, so that both the node and
 * its value's allocation are reused. Nodes leave the map through retire or retire_all and come
 * back through slot, up to a limit on how many are kept.
 */
#include "arena/spare_nodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velkor {
namespace {

using Lines = std::map<int, std::string>;

TEST(SpareNodes, AnExpiredEntrysNodeAndRoomServeTheNextKey) {
  Lines lines;
  SpareNodes<Lines> spare(2);
  std::string& first = spare.slot(lines, 3);
  // Long enough that the text needs its own heap block, so an equal data pointer later shows that
  // this block survived.
  first.assign(200, 'x');
  const char* room = first.data();
  const auto next = spare.retire(lines, lines.find(3));
  EXPECT_EQ(next, lines.end());
  EXPECT_TRUE(lines.empty()) << "a retired entry leaves the map";
  EXPECT_EQ(spare.kept(), 1u);

  std::string& reused = spare.slot(lines, 7);
  EXPECT_EQ(reused.data(), room) << "the new key's value is the kept one, room and all";
  EXPECT_EQ(lines.count(7), 1u);
  EXPECT_EQ(lines.count(3), 0u);
  EXPECT_EQ(spare.kept(), 0u);
  EXPECT_EQ(&spare.slot(lines, 7), &reused) << "a present key is found, not made";
}

TEST(SpareNodes, KeepsNoMoreThanItsRoomAndErasesTheRest) {
  Lines lines;
  SpareNodes<Lines> spare(1);
  spare.slot(lines, 1) = "one";
  spare.slot(lines, 2) = "two";
  auto it = spare.retire(lines, lines.begin());
  EXPECT_EQ(it->first, 2) << "the iterator after the retired entry";
  // One node is already kept and the room is one, so this entry is erased, yet the iterator
  // returned is still valid.
  it = spare.retire(lines, it);
  EXPECT_EQ(it, lines.end());
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(spare.kept(), 1u);
}

// Nodes made ahead (at a duel's set-up) serve the first keys written, and
// retiring a whole map keeps its nodes for the next duel.
TEST(SpareNodes, NodesKeptAheadAndRetiredAllServeLaterKeys) {
  Lines lines;
  SpareNodes<Lines> spare(1);
  spare.keep(3, [](std::string& text) { text.reserve(100); });
  EXPECT_EQ(spare.kept(), 3u) << "the room grows to what is kept ahead";
  spare.keep(2, [](std::string&) { FAIL() << "enough are kept: none is made"; });
  std::string& first = spare.slot(lines, 4);
  EXPECT_GE(first.capacity(), 100u) << "a kept node's value was readied";
  first = "four";
  spare.slot(lines, 5) = "five";
  EXPECT_EQ(spare.kept(), 1u);
  // One node still kept plus two retired makes three, which fits the room that keep(3) raised from
  // one.
  spare.retire_all(lines);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(spare.kept(), 3u);
  EXPECT_GE(spare.slot(lines, 9).capacity(), 100u);
}

}  // namespace
}  // namespace velkor
