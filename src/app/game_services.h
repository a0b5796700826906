#pragma once

#include "app/arena_seams.h"
#include "app/online_seams.h"
#include "app/screen_seams.h"
#include "app/shop_seams.h"
#include "app/team_seams.h"
#include "kit/skill_card_text.h"

namespace velkor {

struct ScreenFactory;

// The composition root: every service of the game's subsystems, built once
// by the program's entry before Main and outliving it. It hands the screens
// what they need through the screen factory it makes, and keeps the hooks
// that stay process-wide (the arena's, the shop's ports, the online area's
// pages, the skill cards' metrics) installed while it lives; the ones before
// come back when it goes. The start-up test builds the same, so that a
// service left out here is a failing test rather than a silent gap.
//   GameServices services;
//   tree.root().add_new<Main>(display, services.screens(), args);
class GameServices {
 public:
  GameServices();

  // The screens of this build, made with these services; valid while this lives.
  ScreenFactory screens();

  ScreenSeams& screen_links() { return _screen_links; }

 private:
  ArenaSeams _arena;
  ScreenSeams _screen_links;  // before the shop, whose build view shows them
  ShopSeams _shop;
  OnlineSeams _online;
  TeamSeams _team;
  SkillCardText::MetricsScope _card_metrics;
};

}  // namespace velkor
