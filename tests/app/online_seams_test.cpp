#include <gtest/gtest.h>

#include <memory>

#include "app/online_seams.h"
#include "online/training_link.h"

namespace velkor {
namespace {

TEST(OnlineSeamsTest, TheOnlinePracticeIsTheTeamModesTable) {
  OnlineSeams::install();
  ASSERT_TRUE(TrainingLink::available());
  std::unique_ptr<TrainingLink> practice = TrainingLink::make();
  ASSERT_NE(practice, nullptr);
  const Value first = practice->start("Астра", 7, false);
  EXPECT_EQ(get_string(first, "type", ""), "match");
  EXPECT_TRUE(get_bool(first, "teams", false));
  EXPECT_TRUE(get_bool(first, "training", false));
  EXPECT_EQ(get_string(first, "phase", ""), "hero");
  TrainingLink::install(nullptr);
}

}  // namespace
}  // namespace velkor
