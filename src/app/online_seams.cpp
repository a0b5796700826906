/*
 * Answers the online screen's links with small adapters and page makers. The training link is
 * given a maker, so each practice table has its own TeamTraining, while one badge object is shared
 * by all callers. Calls pass straight through to the classes that do the work. The constructor
 * puts the three answers into scope members, whose lifetime is that of this object.
 */
#include "app/online_seams.h"

#include <memory>
#include <string>

#include "engine/button.h"
#include "online/clan_view.h"
#include "online/league_progress.h"
#include "online/recovery_dialog.h"
#include "online/review_dialog.h"
#include "online/season_view.h"
#include "team/team_training.h"

namespace velkor {

namespace {

// The practice table of the team mode behind the online screen's link.
class PracticeTable : public TrainingLink {
 public:
  Value start(std::string_view nickname, int64_t seed, bool animated) override {
    // The training takes a string of its own, so the view is copied here.
    return _training.start(std::string(nickname), seed, animated);
  }
  Value poll(double delta) override { return _training.poll(delta); }
  Value submit(std::string_view verb, const Value& value) override { return _training.submit(verb, value); }

 private:
  TeamTraining _training;
};

// The season's marks on an online final page, from the seasons views.
class SeasonLeagueBadges : public LeagueBadges {
 public:
  Value milestone(const Value& snapshot, bool technical) override {
    return LeagueProgress::milestone(snapshot, technical);
  }
  std::unique_ptr<engine::Control> reward_badge(const Value& snapshot, const Value& goal,
                                                std::function<void(const Value& target)> open) override {
    std::unique_ptr<engine::Button> badge = LeagueProgress::reward_badge(snapshot, goal);
    // The badge is its own receiver, so the connection ends with it. `open` and `goal` are
    // captured by value, as the caller's references may be gone by the time of the press.
    if (badge && open) badge->pressed.connect(*badge, [open, goal] { open(goal); });
    return badge;
  }
  std::unique_ptr<engine::Control> mixed(const Value& snapshot, bool technical,
                                         std::function<void()> open) override {
    std::unique_ptr<engine::Button> badge = LeagueProgress::mixed(snapshot, technical);
    // With no badge to show, null is returned; with an empty `open`, the badge is shown but does
    // nothing extra when pressed.
    if (badge && open) badge->pressed.connect(*badge, open);
    return badge;
  }
  void decorate(engine::Button& button, const Value& snapshot, bool team, std::string_view league) override {
    // The league's name is turned into a tier, and the tier into the crest drawn on the button.
    LeagueProgress::decorate(button, snapshot, team, SeasonView::crest(SeasonView::tier_of(league)));
  }
};

SidePages::Makers side_pages() {
  SidePages::Makers pages;
  // Each maker builds a new page on each call and hands it to the caller.
  pages.season = [] { return std::make_unique<SeasonView>(); };
  pages.clan = [] { return std::make_unique<ClanView>(); };
  pages.review = [] { return std::make_unique<ReviewDialog>(); };
  pages.recovery = [] { return std::make_unique<RecoveryDialog>(); };
  return pages;
}

}  // namespace

OnlineSeams::OnlineSeams()
    : _training([] { return std::make_unique<PracticeTable>(); }),
      _pages(side_pages()),
      _badges(std::make_shared<SeasonLeagueBadges>()) {}

}  // namespace velkor
