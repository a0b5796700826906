/*
 * Deals relics on a relic round, lets the player swap the draft for gold, and records the claimed
 * relic. _generate_player_relic_choices fills pending_relics, the current draft, and adds what it
 * shows to offered_relics, so a shown relic does not come back in a later deal of the run.
 * refresh_relics takes a ticket built by relic_refresh_state and deals again, while claim_relic
 * moves one entry to the seat and empties the draft. Rivals pick from the player's draft, so the
 * player's deal has to come first.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "run/game_session.h"

namespace velkor {

namespace {

constexpr std::size_t DRAFT_SIZE = 3;

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void GameSession::_grant_round_relics() {
  for (auto& seat : participants) {
    if (seat.eliminated) continue;
    if (seat.id == player_id) {
      // Offline the player is seat 0: its choices are dealt before any rival picks.
      _generate_player_relic_choices();
    } else {
      _grant_ai_relic(seat);
    }
  }
}

// Relics in catalogue order the player seat could be shown now, acceptable or not.
std::vector<std::string> GameSession::_relic_candidates(const Participant& p) const {
  std::vector<std::string> candidates;
  for (const auto& relic : GameDatabase::relics()) {
    // Relics still in the draft are excluded too, so a refresh cannot deal back one of the three
    // it replaces.
    if (_has_relic(p, relic.id) || contains(offered_relics, relic.id) || contains(pending_relics, relic.id)) continue;
    candidates.push_back(relic.id);
  }
  return candidates;
}

// Returns false without changing the draft or drawing from rng, so a caller can refuse and charge
// nothing. A keep of -1 replaces all three relics; 0 to 2 names the slot that survives, which
// needs a refresh of a full draft.
bool GameSession::_generate_player_relic_choices(bool refresh, int keep) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return false;
  const bool keeping = keep != -1;
  if (keeping && (!refresh || pending_relics.size() != DRAFT_SIZE || keep < 0 || keep > 2)) return false;
  const std::size_t count = keeping ? DRAFT_SIZE - 1 : DRAFT_SIZE;

  std::vector<std::string> candidates = _relic_candidates(*player);
  const auto acceptable = static_cast<std::size_t>(std::count_if(
      candidates.begin(), candidates.end(), [&](const std::string& id) { return _relic_available(*player, id); }));
  // Checked ahead of the shuffle and of any write. It also guarantees that the range copied into
  // fresh below lies inside candidates.
  if (acceptable < count) return false;

  if (refresh) {
    for (const auto& id : pending_relics) {
      if (!contains(offered_relics, id)) offered_relics.push_back(id);
    }
  } else {
    // A first deal, unlike a refresh, starts the count of used refreshes again.
    player->relic_refreshes.reset();
  }
  // The whole list is shuffled before the unacceptable ones leave it, so the
  // number of draws does not depend on the seat.
  _shuffle_array(candidates);
  std::erase_if(candidates, [&](const std::string& id) { return !_relic_available(*player, id); });

  std::vector<std::string> fresh(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count));
  // Copied now because pending_relics is overwritten at the end.
  const std::string kept = keeping ? pending_relics[static_cast<std::size_t>(keep)] : "";
  const auto is_event = [](const std::string& id) { return GameDatabase::is_event_relic(id); };
  // Puts an event relic in the set when one is left. With fresh [a, b, c] and candidates [a, b, c,
  // d, e], where e alone is an event, the set becomes [a, b, e]. No duplicate can arise, since the
  // event was not among fresh. The displaced c is not recorded as offered and can be dealt later.
  if (!(keeping && is_event(kept)) && std::none_of(fresh.begin(), fresh.end(), is_event)) {
    const auto event = std::find_if(candidates.begin(), candidates.end(), is_event);
    if (event != candidates.end()) fresh.back() = *event;
  }
  offered_relics.insert(offered_relics.end(), fresh.begin(), fresh.end());
  // Done after offered_relics is extended, so the kept relic is not recorded twice. With keep 1,
  // fresh [x, y] becomes [x, kept, y], and the kept relic stays in its slot.
  if (keeping) fresh.insert(fresh.begin() + keep, kept);
  pending_relics = std::move(fresh);
  return true;
}

// The pick is not taken out of pending_relics, so several rivals and the player may end up with
// the same relic. If the draft is empty or has nothing suitable, the whole catalogue is searched;
// if that fails too, the seat gets nothing and rng is not drawn.
void GameSession::_grant_ai_relic(Participant& p) {
  std::vector<std::string> choices;
  for (const auto& id : pending_relics) {
    if (!_has_relic(p, id) && _relic_available(p, id)) choices.push_back(id);
  }
  if (choices.empty()) {
    for (const auto& relic : GameDatabase::relics()) {
      if (!_has_relic(p, relic.id) && _relic_available(p, relic.id)) choices.push_back(relic.id);
    }
  }
  if (choices.empty()) return;
  const auto pick = rng.randi_range(0, static_cast<int64_t>(choices.size()) - 1);
  p.relics.push_back(choices[static_cast<std::size_t>(pick)]);
}

RelicRefreshState GameSession::relic_refresh_state() const {
  const TournamentSeat& player = get_player();
  const int64_t used = std::max<int64_t>(0, player.relic_refreshes.value_or(0));
  const auto total = static_cast<int64_t>(RELIC_REFRESH_COSTS.size());
  RelicRefreshState state;
  state.left = std::max<int64_t>(0, total - used);
  // A positive left means used is below the size of the price table, so the index is valid. -1
  // stands for no further refresh.
  state.cost = state.left > 0 ? RELIC_REFRESH_COSTS[static_cast<std::size_t>(used)] : -1;
  // The ticket ties a request to the draft it was made for: the used count changes with each
  // refresh. After one refresh with relic a in front it reads "1:a".
  if (!pending_relics.empty()) state.ticket = std::to_string(used) + ":" + pending_relics.front();
  // Keeping a relic is offered on paid refreshes alone. For draft [a, b, c] and ticket "1:a",
  // keeping slot 2 is "1:a:2:c".
  if (state.cost > 0 && pending_relics.size() == DRAFT_SIZE) {
    for (std::size_t slot = 0; slot < DRAFT_SIZE; ++slot) {
      state.keep.push_back(state.ticket + ":" + std::to_string(slot) + ":" +
                           pending_relics[slot]);
    }
  }
  if (pending_relics.size() != DRAFT_SIZE || player.eliminated || round_finished) {
    state.refuse(Refusal::relic_draft_closed);
  } else if (state.left <= 0) {
    state.refuse(Refusal::relic_refreshes_used);
  } else if (player.gold < state.cost) {
    state.refuse(Refusal::missing_coins, coins(state.cost - player.gold));
  } else {
    state.available = true;
  }
  return state;
}

CommandResult GameSession::refresh_relics(std::string_view ticket) {
  const RelicRefreshState state = relic_refresh_state();
  if (!state.available) return CommandResult::refusal(state);
  int keep = -1;
  // The plain ticket replaces the whole set. Otherwise the position in state.keep is the slot to
  // keep, because those tickets were added in slot order. A ticket from an earlier draft matches
  // neither and is refused.
  if (ticket != state.ticket) {
    const auto found = std::find(state.keep.begin(), state.keep.end(), ticket);
    if (found == state.keep.end()) return CommandResult::refusal(Refusal::relic_set_changed);
    keep = static_cast<int>(found - state.keep.begin());
  }
  // The deal comes before the payment, so a refusal for lack of relics costs no gold and uses up
  // no refresh.
  if (!_generate_player_relic_choices(true, keep)) return CommandResult::refusal(Refusal::too_few_new_relics);
  TournamentSeat& player = *_player_seat();
  player.gold -= state.cost;
  player.relic_refreshes = player.relic_refreshes.value_or(0) + 1;
  CommandResult result =
      CommandResult::success(keep >= 0 ? "Две реликвии обновлены." : "Доступны три новые реликвии.");
  result.cost = state.cost;
  return result;
}

CommandResult GameSession::claim_relic(int64_t index, std::string_view expected_id) {
  if (index < 0 || index >= static_cast<int64_t>(pending_relics.size()) || round_finished) {
    return CommandResult::refusal(Refusal::relic_unavailable);
  }
  TournamentSeat* player = _player_seat();
  // A copy, since clearing pending_relics below would destroy the string while the result still
  // needs it.
  const std::string id = pending_relics[static_cast<std::size_t>(index)];
  // An empty expected_id skips the comparison; a given one protects against claiming from a draft
  // that has changed since the caller saw it.
  if ((!expected_id.empty() && expected_id != id) || !GameDatabase::has_relic(id) || player == nullptr ||
      _has_relic(*player, id) || player->eliminated) {
    return CommandResult::refusal(Refusal::choose_relic_from_set);
  }
  player->relics.push_back(id);
  // Gives the forge a starting value, which _grant_income moves to forge_previous at the next
  // income.
  if (id == "star_forge") player->forge_saved = 0;
  player->relic_refreshes.reset();
  pending_relics.clear();
  CommandResult result;
  result.ok = true;
  result.relic_id = id;
  result.relic = GameDatabase::relic(id);
  return result;
}

}  // namespace velkor
