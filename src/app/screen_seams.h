#pragma once

namespace velkor {

// Connects the battle and results screens' links to the pieces that answer
// them: the guide (duel facts, the history overlay, card words) and the
// heroes' speech. Called once at start-up.
class ScreenSeams {
 public:
  ScreenSeams() = delete;
  static void install();
};

}  // namespace velkor
