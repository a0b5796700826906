/*
 * Builds the team mode's draft, battle and results views for the online screen and puts the team
 * report into the shop's services. Each factory connects the given hooks to a fresh view and hands
 * the view to the caller. Later updates arrive with a plain control, which is cast back to its own
 * type, so a control of another kind is passed over. The regroup hook is remembered from the
 * results page for the vote button that may appear on it later.
 */
#include "app/team_seams.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/button.h"
#include "run/game_session.h"
#include "team/team_battle.h"
#include "team/team_draft_view.h"
#include "team/team_report.h"
#include "team/team_results.h"
#include "team/team_reunion_action.h"

namespace velkor {

namespace {

// The team mode's screens behind the online screen's match driver.
class TeamScreens : public TeamMatchViews {
 public:
  std::unique_ptr<engine::Control> draft(GameSession& /*game*/, const Hooks& hooks) override {
    auto view = std::make_unique<TeamDraftView>();
    if (hooks.command) {
      // The lambda holds its own copy of the hook, so it does not depend on `hooks` living past
      // this call.
      view->command.connect(*view, [command = hooks.command](std::string verb, Value value) { command(verb, value); });
    }
    if (hooks.back) view->back_requested.connect(*view, hooks.back);
    return view;
  }
  void sync(engine::Control& draft, const Value& snapshot) override {
    if (auto* view = dynamic_cast<TeamDraftView*>(&draft)) view->sync(snapshot);
  }
  // The casts pick whichever of the three views is showing; only the draft makes use of
  // `inflight`.
  void sync_clock(engine::Control& view, const Value& clock, bool inflight) override {
    if (auto* shown = dynamic_cast<TeamDraftView*>(&view)) return shown->sync_clock(clock, inflight);
    if (auto* shown = dynamic_cast<TeamBattle*>(&view)) return shown->sync_clock(clock);
    if (auto* shown = dynamic_cast<TeamResults*>(&view)) shown->sync_clock(clock);
  }
  std::unique_ptr<engine::Control> battle(GameSession& game, const Value& snapshot) override {
    auto view = std::make_unique<TeamBattle>();
    // A failed setup destroys the view and returns null, so the caller must be ready for no
    // control.
    if (!view->setup(game, snapshot)) return nullptr;
    return view;
  }
  std::optional<double> card_centre(engine::Control& battle, int64_t seat) override {
    auto* view = dynamic_cast<TeamBattle*>(&battle);
    if (view == nullptr) return std::nullopt;
    const auto found = view->_cards.find(static_cast<int>(seat));
    if (found == view->_cards.end()) return std::nullopt;
    // A card at x 200 that is 120 wide gives 260; a seat without a card gives nothing.
    return found->second.position.x + found->second.size.x / 2;
  }
  std::unique_ptr<engine::Control> results(GameSession& game, const Value& snapshot, const GameSession* replay_start,
                                           const Hooks& hooks) override {
    auto view = std::make_unique<TeamResults>();
    // The view gets its own copy, so the caller's session may change or go afterwards.
    if (replay_start != nullptr) view->replay_start = std::make_shared<const GameSession>(*replay_start);
    // Kept besides the connection below because refresh_reunion reads it back as the button's
    // normal action.
    if (hooks.again) view->again_action = hooks.again;
    if (hooks.back) view->back_requested.connect(*view, hooks.back);
    if (hooks.again) view->again_requested.connect(*view, hooks.again);
    if (hooks.regroup) {
      view->regroup_requested.connect(*view, [regroup = hooks.regroup](std::string id) { regroup(id); });
    }
    if (hooks.proceed) view->continue_requested.connect(*view, hooks.proceed);
    _regroup = hooks.regroup;
    if (!view->setup(game, snapshot)) return nullptr;
    return view;
  }
  // The stay-together vote takes over the final page's "Ещё матч".
  void refresh_reunion(engine::Control& results, const Value& offer) override {
    auto* view = dynamic_cast<TeamResults*>(&results);
    engine::Button* again = view != nullptr ? view->again_button() : nullptr;
    if (again == nullptr) return;
    // A vote already on the button takes every offer, even an empty one; an empty offer only
    // prevents a new vote.
    if (auto* vote = again->find_child_as<TeamReunionAction>(TeamReunionAction::NAME, false)) {
      vote->refresh(offer);
      return;
    }
    if (offer.is_null() || offer.empty()) return;
    const auto normal = view->again_action;
    TeamReunionAction::bind_button(*again, offer, normal ? normal : [] {}, [regroup = _regroup](const std::string& id) {
      if (regroup) regroup(id);
    });
  }

 private:
  std::function<void(const std::string&)> _regroup;
};

// Starts from the services in force, so all but the report factory stay as they were.
ShopServices with_team_report() {
  ShopServices services = ShopServices::get();
  services.make_team_report = [] { return std::unique_ptr<TeamReportPort>(std::make_unique<TeamReport>()); };
  return services;
}

}  // namespace

TeamSeams::TeamSeams()
    : _report(with_team_report()), _views(std::make_shared<TeamScreens>()) {}

}  // namespace velkor
