#pragma once

#include <memory>

#include "screens/duel_review_link.h"
#include "screens/guide_link.h"
#include "screens/hero_figure_link.h"
#include "screens/hero_link.h"
#include "screens/replay_link.h"

namespace velkor {

// The pieces that answer the battle and results screens' links: the guide
// (duel facts, the history overlay, card words), the heroes' speech and
// sheet, the arena's hero figure, the finish replay and the what-if. The
// figures, the replay and the what-if go to the screens through the screen
// factory; the guide's and the heroes' links are installed while this lives
// and the ones before come back when it goes.
class ScreenSeams {
 public:
  ScreenSeams();

  HeroFigureLink& figures() { return *_figures; }
  ReplayLink& replays() { return *_replays; }
  DuelReviewLink& reviews() { return *_reviews; }

 private:
  std::unique_ptr<GuideLink> _guide;
  std::unique_ptr<HeroFigureLink> _figures;  // before the heroes, whose sheets stand them
  std::unique_ptr<HeroLink> _hero;
  std::unique_ptr<ReplayLink> _replays;
  std::unique_ptr<DuelReviewLink> _reviews;
  // After the answers, so that they go back before the answers are freed.
  GuideLink::Scope _guide_link;
  HeroLink::Scope _hero_link;
};

}  // namespace velkor
