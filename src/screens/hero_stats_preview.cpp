#include <algorithm>
#include <string>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "run/shop_offer.h"
#include "screens/hero_stats.h"

namespace velkor {

// The previews keep no shop rule of their own: they run the tournament's real
// command on a throw-away session whose only seat is a clean copy of the seat,
// given exactly the gold the step costs. Whatever the command refuses, the
// preview refuses; the seat passed in is never touched.

namespace {

bool is_active(std::span<const std::string> schools, std::string_view school) {
  return std::find(schools.begin(), schools.end(), school) != schools.end();
}

// A session that only serves one preview: online, so every active school's
// pool reads full and never shrinks, with the copy as its player seat (id 0).
GameSession scratch_session(Participant copy, std::span<const std::string> schools, int round) {
  GameSession scratch;
  scratch.online = true;
  scratch.active_schools.assign(schools.begin(), schools.end());
  scratch.round = round;
  scratch.participants.emplace_back(std::move(copy));
  return scratch;
}

std::optional<StatSnapshot> after(const GameSession& scratch, const CommandResult& result,
                                  std::span<const std::string> schools) {
  if (!result.ok) return std::nullopt;
  return HeroStats::snapshot(scratch.participants.front(), schools);
}

}  // namespace

std::optional<StatSnapshot> HeroStats::preview(const Participant& p, std::span<const std::string> schools,
                                               std::string_view id, int replace_index) {
  std::optional<Participant> copy = _copy(p);
  if (!copy) return std::nullopt;
  const SkillRecord& skill = GameDatabase::skill(id);
  if (skill.empty() || !is_active(schools, skill.school)) return std::nullopt;
  // The copy holds catalog cards only, so its index counts those of the seat's build.
  if (replace_index < -1 || replace_index >= static_cast<int>(copy->build.size())) return std::nullopt;

  copy->gold = 0;
  ShopOffer offer = ShopOffer::card(id);
  offer.cost = 0;
  const std::string replaced = replace_index >= 0 ? copy->build[static_cast<std::size_t>(replace_index)].id : "";

  GameSession scratch = scratch_session(std::move(*copy), schools, 4);
  scratch.participants.front().shop_offers = {offer};
  const CommandResult result = replace_index < 0 ? scratch.buy_offer(0) : scratch.sell_skill(replaced + ":0");
  return after(scratch, result, schools);
}

std::optional<StatSnapshot> HeroStats::upgrade(const Participant& p, std::span<const std::string> schools,
                                               std::string_view id, int branch) {
  std::optional<Participant> copy = _copy(p);
  if (!copy || !GameDatabase::has_skill(id) || branch < 0 || branch > 2) return std::nullopt;
  const std::optional<BuildEntry> entry = GameSession::find_build_entry(*copy, id);
  if (!entry) return std::nullopt;

  const std::string ticket = std::string(id).append(":").append(std::to_string(branch));
  GameSession scratch = scratch_session(std::move(*copy), schools, 1);
  scratch.run_started = true;
  Participant& seat = scratch.participants.front();
  CommandResult result;
  if (entry->star < 3) {
    seat.gold = std::max<int64_t>(0, GameSession::skill_price(seat, id));
    result = scratch.improve_skill(ticket);
  } else if (branch == 0) {
    seat.gold = GameSession::TEMPER_BASE_COST + std::max<int64_t>(0, entry->temper);
    result = scratch.temper_skill(scratch.temper_state(id).value);
  } else {
    seat.gold = GameSession::REFORGE_COST;
    result = scratch.reforge_skill(ticket);
  }
  return after(scratch, result, schools);
}

}  // namespace velkor
