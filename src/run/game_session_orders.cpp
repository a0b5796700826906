/*
 * Records the player's standing choices: the ordered card, the active recipe, the first move, the
 * first ritual and the tactical relic. Each setter finds the player's seat, checks the id against
 * what the seat holds or may have, and either stores it or returns a refusal with the seat
 * unchanged. An empty id withdraws a choice, except for the recipe, which must be one the build
 * offers. The order is used up when the next shop is prepared.
 */
#include <algorithm>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "run/game_session.h"

namespace velkor {

namespace {

// Shown in the message when the id is empty; the stored choice itself stays empty.
constexpr std::string_view AUTO = "Авто";

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

CommandResult GameSession::set_order(std::string_view id) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::order_unavailable);
  return _set_order_for(*player, id);
}

// Takes the seat as an argument, so the rules do not depend on it being the player's.
CommandResult GameSession::_set_order_for(Participant& p, std::string_view id) {
  if (id.empty()) {
    p.order = "";
    return CommandResult::success("Заказ снят");
  }
  const SkillRecord& skill = GameDatabase::skill(id);
  if (skill.empty() || !_is_active(skill.school) || school_pool(skill.school) < 1) {
    return CommandResult::refusal(Refusal::school_unavailable);
  }
  // From ROUND_LIMIT on, new orders are refused, while withdrawing one still works above.
  if (round >= ROUND_LIMIT || p.level < order_level(id) || _owns(p, id)) {
    return CommandResult::refusal(Refusal::order_unavailable);
  }
  p.order = std::string(id);
  // A frozen row is carried over without placing the order, so the two exclude each other;
  // toggle_freeze clears the order in turn.
  p.frozen = false;
  return CommandResult::success("В следующей витрине  ·  " + skill.name);
}

CommandResult GameSession::set_recipe(std::string_view id) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr || !contains(GameDatabase::available_recipes(player->build), id)) {
    return CommandResult::refusal(Refusal::recipe_points_short);
  }
  player->recipe = std::string(id);
  return CommandResult::success("Активно  ·  " + GameDatabase::recipe_info(id).name);
}

CommandResult GameSession::set_first_move(std::string_view id) {
  TournamentSeat* player = _player_seat();
  const bool acceptable =
      player != nullptr && (id.empty() || (_owns(*player, id) && BattleEngine::can_prepare_first(GameDatabase::skill(id))));
  if (!acceptable) return CommandResult::refusal(Refusal::choose_first_move);
  player->first_move = std::string(id);
  return CommandResult::success("Первый ход   ·   " +
                                (id.empty() ? std::string(AUTO) : GameDatabase::skill(id).name));
}

// Lists each ritual once, in build order, so the size counts distinct rituals.
std::vector<std::string> GameSession::ritual_ids(const Participant& p) {
  std::vector<std::string> rituals;
  for (const auto& entry : p.build) {
    if (GameDatabase::skill(entry.id).is_ritual() && !contains(rituals, entry.id)) rituals.push_back(entry.id);
  }
  return rituals;
}

CommandResult GameSession::set_first_ritual(std::string_view id) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::choose_ritual);
  if (!id.empty()) {
    const std::vector<std::string> rituals = ritual_ids(*player);
    // With fewer than two rituals there is no order to choose, so naming even the single one held
    // is refused.
    if (rituals.size() < 2 || !contains(rituals, id)) {
      return CommandResult::refusal(Refusal::choose_ritual);
    }
  }
  player->first_ritual = std::string(id);
  return CommandResult::success("Первый ритуал   ·   " +
                                (id.empty() ? std::string(AUTO) : GameDatabase::skill(id).name));
}

CommandResult GameSession::set_tactic(std::string_view id) {
  TournamentSeat* player = _player_seat();
  // Holding the relic is not enough: it must also be of the tactical kind.
  if (player == nullptr || (!id.empty() && (!GameDatabase::is_tactical_relic(id) || !_has_relic(*player, id)))) {
    return CommandResult::refusal(Refusal::tactic_unavailable);
  }
  player->tactical_relic = std::string(id);
  if (id.empty()) return CommandResult::success("Обычный режим");
  return CommandResult::success("Условие выбрано  ·  " + GameDatabase::relic(id).name);
}

}  // namespace velkor
