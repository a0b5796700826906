#pragma once

#include <gtest/gtest.h>

#include "run/game_session.h"

namespace velkor::test {

// A fresh run on a fixed seed, its hero chosen and round 1 open.
inline GameSession started_session(int64_t seed = 7, std::string_view hero = "ignis") {
  GameSession session;
  session.setup_new_run(seed, "Тестер");
  session.start_run(hero);
  return session;
}

}  // namespace velkor::test
