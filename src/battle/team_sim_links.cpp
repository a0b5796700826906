// Hits between the teams: no friendly fire, area shares by living enemies,
// and the joint strike of two allies.
#include "battle/team_sim.h"

#include "catalog/game_database.h"

namespace velkor {

namespace {

// Adapts the engine's damage path to two teams. Area effects are scaled before the base class
// handles them, and hits on team-mates are dropped before any damage. After a hit, the strike time
// is stored for assists, and a card's hit on an enemy hero may pair with an ally's recent one.
// That pair deals its extra damage through the same path, with _striking set so that it cannot
// start another.
constexpr std::string_view COMBO_KEY = "_combo";

}  // namespace

// With one living enemy, or none, the full amount stands.
double TeamSim::area_scale(int owner) const {
  const int living = living_heroes(1 - team_of(owner));
  if (living >= 3) return AREA_SCALE_THREE;
  if (living == 2) return AREA_SCALE_TWO;
  return 1.0;
}

double TeamSim::_deal_damage(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                             std::string_view source_key, std::string_view source_name, std::string_view source_color,
                             HitOptions& opts) {
  // A team-mate's hero or summon is never hurt; a side's own costs still are.
  if (target != nullptr && target->side != source_side_index && !_hostile(source_side_index, target->side)) {
    return 0.0;
  }
  return BattleEngine::_deal_damage(attacker, target, raw_amount, source_side_index, source_key, source_name,
                                    source_color, opts);
}

void TeamSim::_apply_action(const CastContext& cast, const ActionRecord& action) {
  if (action.target != "all_enemies") {
    BattleEngine::_apply_action(cast, action);
    return;
  }
  // The incoming context is const and belongs to the caller, so the scale goes on a copy and does
  // not carry over to other actions of the cast.
  CastContext scaled = cast;
  scaled.mult *= area_scale(cast.side.index);
  BattleEngine::_apply_action(scaled, action);
}

void TeamSim::_damage_all_enemies(BattleSide& side, double amount, std::string_view key, std::string_view name,
                                  std::string_view color, const HitOptions& opts) {
  BattleEngine::_damage_all_enemies(side, amount * area_scale(side.index), key, name, color, opts);
}

void TeamSim::_after_damage(BattleUnit& target, BattleSide& source_side, BattleUnit* attacker, double amount,
                            HitOptions& opts, const HitSource& hit) {
  // Stamped ahead of the base call and of the filters below, so damage over time and thorns count
  // towards assists too, though they never link.
  if (target.is_hero && source_side.index != target.side) {
    _last_struck[static_cast<std::size_t>(target.side)][static_cast<std::size_t>(source_side.index)] = elapsed;
  }
  BattleEngine::_after_damage(target, source_side, attacker, amount, opts, hit);
  // Checked after the base call, since that may have ended the battle or killed the target.
  if (finished || _striking || !target.is_hero || !target.alive || opts.is_dot || opts.is_auto ||
      !_hostile(source_side.index, target.side)) {
    return;
  }
  // Only hits of catalog cards link.
  if (opts.is_thorns) return;
  const SkillRecord* card = _key_info(source_side, hit).skill;
  if (card == nullptr) return;
  const std::string_view school = card->school;
  if (!school.empty()) _joint_strike(source_side, attacker, target, school);
}

void TeamSim::_joint_strike(BattleSide& side, BattleUnit* attacker, BattleUnit& target, std::string_view school) {
  // One record per attacking side for this target: only that side's latest linking hit is
  // remembered.
  auto& hits = _link_hits[static_cast<std::size_t>(target.side)];
  const int team = team_of(side.index);
  int partner = -1;
  // The wait belongs to the target and holds for all its attackers. Hits during it are still
  // recorded below, so one can pair once the wait is over if it is still within the window.
  if (elapsed + TIME_EPSILON >= _link_ready[static_cast<std::size_t>(target.side)]) {
    // The ally whose hit is the latest within the window and makes a pair.
    double latest = -1000.0;
    for (int ally = team * TEAM_SIZE; ally < (team + 1) * TEAM_SIZE; ++ally) {
      const LinkHit& hit = hits[static_cast<std::size_t>(ally)];
      if (ally == side.index || elapsed - hit.time > LINK_WINDOW + TIME_EPSILON) continue;
      // Of two allies whose schools both fit, the later hit wins; at equal times the lower side
      // stays.
      if (combo_name(hit.school, school).empty() || hit.time <= latest) continue;
      latest = hit.time;
      partner = ally;
    }
  }
  hits[static_cast<std::size_t>(side.index)] = LinkHit{elapsed, school};
  if (partner < 0) return;

  // Taken before the records are cleared, because the name and the event still need it.
  const std::string_view partner_school = hits[static_cast<std::size_t>(partner)].school;
  const std::string_view name = combo_name(partner_school, school);
  // Both hits are used up, so neither can serve a second strike.
  hits[static_cast<std::size_t>(partner)] = LinkHit{};
  hits[static_cast<std::size_t>(side.index)] = LinkHit{};
  _link_ready[static_cast<std::size_t>(target.side)] = elapsed + LINK_COOLDOWN;
  support_actions[static_cast<std::size_t>(side.index)] += 1;
  support_actions[static_cast<std::size_t>(partner)] += 1;

  const std::string_view color = GameDatabase::school_color(school);
  if (_recording()) {
    BattleEvent event(EventType::aid);
    event.side = side.index;
    event.uid = side.hero_unit != nullptr ? side.hero_unit->uid : 0;
    event.target_uid = target.uid;
    event.source = name;
    event.color = color;
    event.data = Value::object();
    event.data["kind"] = "combo";
    event.data["side"] = side.index;
    event.data["partner"] = partner;
    event.data["target_uid"] = target.uid;
    event.data["school"] = std::string(school);
    event.data["partner_school"] = std::string(partner_school);
    event.data["combo_name"] = std::string(name);
    _emit(std::move(event));
  }
  HitOptions opts;
  opts.magic = true;
  opts.no_reactions = true;
  _striking = true;
  // The hero strikes when the hit had no attacker or one from another side, so the strike is
  // credited to the linking side.
  BattleUnit* striker = attacker != nullptr && attacker->side == side.index ? attacker : side.hero_unit;
  _deal_damage(striker, &target, JOINT_STRIKE_DAMAGE, side.index, COMBO_KEY, name, color, opts);
  _striking = false;
}

}  // namespace velkor
