#pragma once

namespace velkor {

// Every seam of the game's subsystems, connected once at start-up: the
// arena's hooks, the shop's ports, the screens' links, the online area's
// pages and the team mode's views. The program's entry calls it before the
// first screen; the start-up test calls the same, so that a port left out
// here is a failing test rather than a silent gap.
class ProgramSeams {
 public:
  ProgramSeams() = delete;
  static void install();
};

}  // namespace velkor
