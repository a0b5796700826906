#pragma once

#include <string>

namespace velkor {

// A card that completes a combo: its name, the step ("5/6 → 6/6") and the
// combo that stays active in battle when that is another one. An empty title
// is no such card.
struct GoalClose {
  std::string title;
  std::string step;
  std::string other;

  bool empty() const { return title.empty(); }
};

}  // namespace velkor
