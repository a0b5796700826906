#pragma once

namespace velkor {

// Connects the arena's seams to the pieces above it that the game ships:
// the painted arena behind the screens' arena seam and the hero notes of
// the fighter inspection. Called once at start-up.
class ArenaSeams {
 public:
  ArenaSeams() = delete;
  static void install();
};

}  // namespace velkor
