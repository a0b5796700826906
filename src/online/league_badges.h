#pragma once

#include "core/scoped_install.h"

#include <functional>
#include <memory>
#include <string_view>

#include "core/value.h"
#include "engine/control.h"

namespace velkor {

namespace engine {
class Button;
}  // namespace engine

// The season's marks on a final page of an online match: the sky goal a
// match reached and its reward badge, the badge of a match with computer
// seats, and the dress of the rating button. The seasons views provide them;
// the game installs them at start-up, and tests install a fake. Without
// them a final page shows its caption and a plain rating button.
//   if (LeagueBadges* badges = LeagueBadges::shared()) goal = badges->milestone(msg, technical);
class LeagueBadges {
 public:
  virtual ~LeagueBadges() = default;

  // The sky goal this final snapshot reached; {} when none.
  virtual Value milestone(const Value& snapshot, bool technical) = 0;
  // The badge of a reached goal; `open` shows its reward.
  virtual std::unique_ptr<engine::Control> reward_badge(const Value& snapshot, const Value& goal,
                                                        std::function<void(const Value& target)> open) = 0;
  // The badge of a match with computer seats; `open` shows the season's sky.
  virtual std::unique_ptr<engine::Control> mixed(const Value& snapshot, bool technical,
                                                 std::function<void()> open) = 0;
  // Dresses the rating button with the league's crest.
  virtual void decorate(engine::Button& button, const Value& snapshot, bool team, std::string_view league) = 0;

  // The badges the game runs with; null uninstalls them.
  static void install(std::shared_ptr<LeagueBadges> badges);
  static LeagueBadges* shared();
  static std::shared_ptr<LeagueBadges> installed_badges();
  // `badges` installed until the scope ends, then the ones before them again.
  using Scope =
      ScopedInstall<std::shared_ptr<LeagueBadges>, &LeagueBadges::installed_badges, &LeagueBadges::install>;
};

}  // namespace velkor
