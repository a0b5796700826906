#pragma once

#include <memory>

#include "screens/duel_review_link.h"
#include "screens/guide_link.h"
#include "screens/hero_figure_link.h"
#include "screens/hero_link.h"
#include "screens/replay_link.h"
#include "screens/screen_links.h"

namespace velkor {

// The pieces that answer the battle and results screens' links: the guide
// (duel facts, the history overlay, card words), the heroes' speech and
// sheet, the arena's hero figure, the finish replay and the what-if. They
// go to the screens through the screen factory and live as long as this.
class ScreenSeams {
 public:
  ScreenSeams();

  HeroFigureLink& figures() { return *_figures; }
  ReplayLink& replays() { return *_replays; }
  DuelReviewLink& reviews() { return *_reviews; }
  ScreenLinks links() const { return {_guide.get(), _hero.get()}; }

 private:
  std::unique_ptr<GuideLink> _guide;
  std::unique_ptr<HeroFigureLink> _figures;  // before the heroes, whose sheets stand them
  std::unique_ptr<HeroLink> _hero;
  std::unique_ptr<ReplayLink> _replays;
  std::unique_ptr<DuelReviewLink> _reviews;  // after the guide, whose words its what-if shows
};

}  // namespace velkor
