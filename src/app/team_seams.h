#pragma once

namespace velkor {

// Connects the team mode's screens to the pieces that open them: the shop's
// team report and the finish replay of a team round. Called once at start-up.
class TeamSeams {
 public:
  TeamSeams() = delete;
  static void install();
};

}  // namespace velkor
