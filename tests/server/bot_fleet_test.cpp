/*
 * Checks how the bot fleet reads its command-line switches. A good list fills the settings, and a
 * bad one returns false and leaves a text saying why.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/testing/bot_fleet.h"

namespace velkor {
namespace {

TEST(BotFleetSwitches, TakeAnAddressACountAndAMode) {
  BotFleet::Settings settings;
  std::string problem;
  ASSERT_TRUE(BotFleet::parse({"--url=ws://127.0.0.1:8787", "--count=8", "--mode=3x3", "--rounds=2"}, settings, problem));
  EXPECT_EQ(settings.url, "ws://127.0.0.1:8787");
  EXPECT_EQ(settings.count, 8);
  EXPECT_TRUE(settings.teams);
  EXPECT_EQ(settings.rounds, 2);
  // The same settings object is passed again while it still holds teams and 2 rounds. This list
  // has no --rounds, so the 0 below shows that values from an earlier parse do not linger.
  ASSERT_TRUE(BotFleet::parse({"--url=ws://127.0.0.1:1", "--count=1", "--mode=1x1"}, settings, problem));
  EXPECT_FALSE(settings.teams);
  EXPECT_EQ(settings.rounds, 0);
}

TEST(BotFleetSwitches, RefuseWhatTheyCannotRead) {
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"--url=ws://127.0.0.1:1", "--count=8"},                    // no mode
      {"--url=ws://127.0.0.1:1", "--count=0", "--mode=1x1"},      // no bots
      {"--url=ws://127.0.0.1:1", "--count=65", "--mode=1x1"},     // too many
      {"--url=ws://127.0.0.1:1", "--count=eight", "--mode=1x1"},  // not a number
      {"--url=ws://127.0.0.1:1", "--count=8", "--mode=2x2"},
      {"--count=8", "--mode=1x1"},                                // no address
      {"--url=ws://127.0.0.1:1", "--count=8", "--mode=1x1", "--rounds=-1"},
      {"--url=ws://127.0.0.1:1", "--count=8", "--mode=1x1", "--fast"},
  };
  for (const auto& args : refused) {
    // Fresh objects for each list, so a problem text cannot be left over from the one before.
    BotFleet::Settings settings;
    std::string problem;
    // The empty list is one of the cases, and back() on an empty vector is undefined, hence the
    // check.
    EXPECT_FALSE(BotFleet::parse(args, settings, problem)) << (args.empty() ? "" : args.back());
    EXPECT_FALSE(problem.empty());
  }
  BotFleet::Settings settings;
  std::string problem;
  // Asking for help also returns false, with the usage text in place of a complaint.
  EXPECT_FALSE(BotFleet::parse({"--help"}, settings, problem));
  EXPECT_EQ(problem, BotFleet::USAGE);
}

}  // namespace
}  // namespace velkor
