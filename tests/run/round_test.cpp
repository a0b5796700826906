#include <gtest/gtest.h>

#include "run/session_fixture.h"

namespace velkor {
namespace {

TEST(RoundCycle, Smoke) {
  GameSession session = test::started_session();
  EXPECT_EQ(session.get_player().gold, 13);
}

}  // namespace
}  // namespace velkor
