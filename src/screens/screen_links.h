#pragma once

namespace velkor {

class GuideLink;
class HeroLink;

// The guide and the hero presentation as the battle and results screens
// reach them: the composition root hands them to the screens it builds, and
// a screen passes them on to the views it opens. Either may be null, and the
// screen then leaves out what only that subsystem gives. Both must outlive
// the screens that hold them.
struct ScreenLinks {
  GuideLink* guide = nullptr;
  HeroLink* heroes = nullptr;
};

}  // namespace velkor
