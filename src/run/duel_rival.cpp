/*
 * Finds the sole leader by lives and keeps the player's rival mark on the player's seat.
 * `can_challenge` is the one rule for a valid mark: setting asks it before writing, and reading
 * asks it again, so a mark is dropped once its target is out.
 */
#include "run/duel_rival.h"

#include "run/tournament_seat.h"

namespace velkor {

// The session's public seat getters are const, so the writable seat is searched for here.
Participant* DuelRival::_player(GameSession& game) {
  for (auto& seat : game.participants) {
    if (seat.id == game.player_id) return &seat;
  }
  return nullptr;
}

// Alive here also means not out by a technical loss (an online seat that left).
bool DuelRival::_alive(const Participant& seat) {
  return seat.hp > 0 && !seat.eliminated && !get_bool(seat.extra, "technical", false);
}

bool DuelRival::can_challenge(const GameSession& game, int64_t pid) {
  if (pid == game.player_id) return false;
  const TournamentSeat* player = nullptr;
  const TournamentSeat* target = nullptr;
  for (const auto& seat : game.participants) {
    if (seat.id == game.player_id) player = &seat;
    if (seat.id == pid) target = &seat;
  }
  if (player == nullptr || target == nullptr) return false;
  return !player->has_team() && _alive(*player) && _alive(*target);
}

int64_t DuelRival::leader_id(const GameSession& game) {
  if (game.round < 2) return -1;
  if (game.get_player().has_team()) return -1;
  double best = 0.0;
  int64_t leader = -1;
  for (const auto& seat : game.participants) {
    if (!_alive(seat)) continue;
    if (seat.hp > best) {
      best = seat.hp;
      leader = seat.id;
    } else if (seat.hp == best) {
      // A tie clears the leader but keeps `best`: lives of 40, 55, 55 end with -1, and a later 60
      // would still take the lead.
      leader = -1;
    }
  }
  return leader;
}

int64_t DuelRival::challenge_id(GameSession& game) {
  Participant* player = _player(game);
  if (player == nullptr || !has_member(player->extra, KEY)) return -1;
  const Value& mark = member(player->extra, KEY);
  const auto owner = to_int(member(mark, "owner"));
  const auto target = to_int(member(mark, "id"));
  if (owner && target && *owner == game.player_id && can_challenge(game, *target)) return *target;
  // `owner` and `target` are already copied out of `mark`, which refers into the entry erased
  // here.
  player->extra.erase(KEY);
  return -1;
}

bool DuelRival::set_challenge(GameSession& game, int64_t pid) {
  Participant* player = _player(game);
  if (pid == -1) {
    // Erasing by key on a value that is no object would throw, hence the test.
    if (player != nullptr && player->extra.is_object()) player->extra.erase(KEY);
    return true;
  }
  if (player == nullptr || !can_challenge(game, pid)) return false;
  if (!player->extra.is_object()) player->extra = make_dict();
  Value mark = make_dict();
  mark["owner"] = game.player_id;
  mark["id"] = pid;
  player->extra[KEY] = std::move(mark);
  return true;
}

}  // namespace velkor
