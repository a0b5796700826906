/*
 * Finds which team-mates aim a bond at the player and condenses the result into one line for the
 * panel. incoming() filters the seats by team, presence, link and bond, and summary() words the
 * list it returns.
 */
#include "run/team_aid_plan.h"

#include "battle/team_sim.h"
#include "run/player_profile.h"

namespace velkor {

bool TeamAidPlan::disconnected(const Participant& seat) {
  return get_bool(seat.extra, "disconnected", false) || get_bool(seat.extra, "technical", false);
}

std::vector<AidGift> TeamAidPlan::incoming(const GameSession& game, const Links& links) {
  std::vector<AidGift> gifts;
  const TournamentSeat& player = game.get_player();
  if (player.id == Participant::NO_ID || player.eliminated || disconnected(player)) return gifts;
  const int team = TeamSim::team_of(static_cast<int>(player.id));
  for (const TournamentSeat& seat : game.participants) {
    // The range is checked before the id is narrowed to int and passed to team_of.
    if (seat.id == player.id || seat.id < 0 || seat.id >= TeamSim::SIDE_COUNT) continue;
    if (TeamSim::team_of(static_cast<int>(seat.id)) != team || seat.eliminated || disconnected(seat)) continue;
    const auto link = links.find(seat.id);
    // A seat with no entry in `links` aims at nobody and gives nothing.
    if (link == links.end() || link->second != player.id) continue;
    const TeamBond* bond = TeamSim::bond(seat.hero_id);
    if (bond == nullptr) continue;
    gifts.push_back({seat, std::string(bond->name), std::string(bond->text)});
  }
  return gifts;
}

std::string TeamAidPlan::summary(const std::vector<AidGift>& gifts) {
  if (gifts.empty()) return {};
  // A trio leaves the player at most two team-mates, so this covers every list longer than one.
  if (gifts.size() >= 2) return std::string(TWO_GIVERS);
  const AidGift& gift = gifts.front();
  return PlayerProfile::display_name(gift.giver, NAME_LIMIT) + std::string(TO_YOU) + gift.short_text;
}

}  // namespace velkor
