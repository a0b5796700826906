// The team volley: the opening strikes of a team's three heroes spaced as one
// volley, by the duel's own rule.
#include <algorithm>
#include <vector>

#include "battle/team_sim.h"
#include "catalog/build_rules.h"

namespace velkor {

namespace {

// One opening strike of a team: its side and its place in the side's actives.
struct VolleyStrike {
  BattleSide* side = nullptr;
  std::size_t card = 0;

  CardTimers::Ref timer() const { return side->active_timers[card]; }
};

}  // namespace

TeamSim::VolleyFacts TeamSim::_volley_facts(int team) const {
  VolleyFacts facts;
  int heroes = 0;
  int stars = 0;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    const BattleSide& side = sides[static_cast<std::size_t>(side_index)];
    if (!side.hero_alive()) continue;
    ++heroes;
    stars += BuildRules::build_stars(side.build);
    facts.direct += static_cast<int>(_opening_attacks(side).size());
    facts.timed += static_cast<int>(std::count_if(side.actives.begin(), side.actives.end(),
                                                  [](const BattleCard& card) { return !card.mana_trigger; }));
  }
  facts.stars = heroes > 0 ? static_cast<double>(stars) / heroes : 0.0;
  return facts;
}

void TeamSim::_space_team_volley(int team) {
  if (_opening_guard < GUARD_REDUCTION) return;
  // The team's strikes in side order, each side's in actives order.
  std::vector<VolleyStrike> strikes;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    BattleSide& side = sides[static_cast<std::size_t>(side_index)];
    if (!side.hero_alive()) continue;
    for (std::size_t i = 0; i < side.actives.size(); ++i) {
      if (!side.actives[i].mana_trigger && is_opening_strike(side.actives[i].actions)) strikes.push_back({&side, i});
    }
  }
  if (strikes.size() <= 2) return;

  // The pressure of two heavy builds, a team's build being its heroes' mean,
  // and the burst opening of a team counted over all its timed cards.
  const VolleyFacts own = _volley_facts(team);
  const VolleyFacts other = _volley_facts(1 - team);
  const auto burst = [](const VolleyFacts& facts) { return facts.direct >= 3 && 2 * facts.direct > facts.timed; };
  double pressure = std::clamp((std::min(own.stars, other.stars) - 19.0) / 8.0, 0.0, 1.0);
  if (pressure > 0.0 && !(burst(own) && burst(other))) pressure = 0.0;
  if (pressure == 0.0 && strikes.size() <= static_cast<std::size_t>(FREE_OPENING_STRIKES)) return;

  std::stable_sort(strikes.begin(), strikes.end(),
                   [](const VolleyStrike& left, const VolleyStrike& right) { return left.timer() < right.timer(); });
  for (std::size_t i = 2; i < strikes.size(); ++i) {
    const double start = i >= 4 ? OPENING_STRIKE_GAP : 0.0;
    const double gap = start + (1.05 - start) * pressure;
    CardTimers::Ref timer = strikes[i].timer();
    timer = std::max(static_cast<double>(timer), strikes[i - 1].timer() + gap);
  }
}

}  // namespace velkor
