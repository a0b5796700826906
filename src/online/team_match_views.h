#pragma once

#include "core/scoped_install.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/control.h"

namespace velkor {

class GameSession;

// The online screen's way to the client views of a 3 × 3 match: the hero
// draft ("TeamDraftView"), the team battle ("TeamBattle") and the team
// results and final page ("TeamResults", with its stay-together vote). The
// team mode provides them; the game installs its views at start-up, and
// tests install a fake. Without them a team match's heroes are chosen on the
// solo hero screen and its battles and results are not shown.
//   auto views = TeamMatchViews::shared();           // null while none is installed
//   auto draft = views->draft(*session, hooks);
class TeamMatchViews {
 public:
  // What the views ask of the online screen.
  struct Hooks {
    std::function<void(const std::string& verb, const Value& value)> command;  // a table command
    std::function<void()> back;                                               // leave the online area
    std::function<void()> again;                                              // back to the lobby
    std::function<void(const std::string& id)> regroup;                       // stay together
    std::function<void()> proceed;                                            // practice: the results' continue
  };

  virtual ~TeamMatchViews() = default;

  // The hero draft over the mirror; `sync` takes every snapshot of the
  // phase, `sync_clock` every clock (locked while a command is in flight).
  virtual std::unique_ptr<engine::Control> draft(GameSession& game, const Hooks& hooks) = 0;
  virtual void sync(engine::Control& draft, const Value& snapshot) = 0;
  // The clock of a draft, a team battle or the team results.
  virtual void sync_clock(engine::Control& view, const Value& clock, bool inflight) = 0;
  // The round's team battle shown at the snapshot's time.
  virtual std::unique_ptr<engine::Control> battle(GameSession& game, const Value& snapshot) = 0;
  // The horizontal centre of seat `seat`'s card in a team battle; none when
  // the seat has no card.
  virtual std::optional<double> card_centre(engine::Control& battle, int64_t seat) = 0;
  // The team results of a round or of the match; `replay_start` (practice)
  // is the state the round's battle began from.
  virtual std::unique_ptr<engine::Control> results(GameSession& game, const Value& snapshot,
                                                   const GameSession* replay_start, const Hooks& hooks) = 0;
  // The stay-together vote on a final page; {} ends the offer.
  virtual void refresh_reunion(engine::Control& results, const Value& offer) = 0;

  // The views the game runs with; null uninstalls them.
  static void install(std::shared_ptr<TeamMatchViews> views);
  static TeamMatchViews* shared();
  static std::shared_ptr<TeamMatchViews> installed_views();
  // `views` installed until the scope ends, then the ones before them again.
  using Scope =
      ScopedInstall<std::shared_ptr<TeamMatchViews>, &TeamMatchViews::installed_views, &TeamMatchViews::install>;
};

}  // namespace velkor
