#pragma once

namespace velkor {

// Connects the online screen's links to the pieces that answer them: the
// local 3 × 3 practice table of the team mode, the season view and the clan
// hall. Called once at start-up.
class OnlineSeams {
 public:
  OnlineSeams() = delete;
  static void install();
};

}  // namespace velkor
