// A seat's part in a match, from its duel records or the team round reports.
#include <cmath>
#include <string>

#include "battle/applied_damage.h"
#include "run/seasons.h"

namespace velkor {

namespace {

struct Tally {
  double round_wins = 0, round_losses = 0, damage = 0, healing = 0, shield_granted = 0;
  double kills = 0, assists = 0, aid = 0, support_actions = 0;

  // Damage counts as the result views count it: what reached health or shields.
  void add_side(const Value& side) {
    damage += AppliedDamage::of_side(side);
    const double healed = get_real(side, "healing", 0.0);
    const double shielded = get_real(side, "shield_granted", 0.0);
    healing += healed;
    shield_granted += shielded;
    aid += healed + shielded;
    kills += get_real(side, "kills", 0.0);
    assists += get_real(side, "assists", 0.0);
    support_actions += get_real(side, "support_actions", 0.0);
  }

  Value to_value() const {
    Value out = make_dict();
    const auto whole = [](double x) { return static_cast<int64_t>(std::llround(x)); };
    out["round_wins"] = whole(round_wins);
    out["round_losses"] = whole(round_losses);
    out["damage"] = whole(damage);
    out["healing"] = whole(healing);
    out["shield_granted"] = whole(shield_granted);
    out["kills"] = whole(kills);
    out["assists"] = whole(assists);
    out["aid"] = whole(aid);
    out["support_actions"] = whole(support_actions);
    return out;
  }
};

}  // namespace

Value Seasons::contribution(const Value& reports, int seat, bool teams) {
  Tally tally;
  if (!reports.is_array()) return tally.to_value();
  for (const Value& report : reports) {
    const Value& sides = get_array(report, "sides");
    // Team reports list their sides by seat, while a duel report names the seat's side itself;
    // without `my_side` the index is -1 and the report is skipped.
    const int64_t index = teams ? seat : get_int(report, "my_side", -1);
    // A skipped report counts neither as a round won nor as a round lost.
    if (index < 0 || static_cast<std::size_t>(index) >= sides.size() || !sides[index].is_object()) continue;
    const Value& side = sides[static_cast<std::size_t>(index)];
    bool won = false;
    if (teams) {
      // A side without a `team` falls back on the seat: 0–2 are team 0, the others team 1.
      const int64_t team = get_int(side, "team", seat < 3 ? 0 : 1);
      won = get_int(report, "round_winner", -1) == team;
    } else {
      won = get_bool(report, "won", false);
      // A duel won by the rival hero's death is the seat's kill.
      if (won && get_string(report, "reason", "death") == "death") tally.kills += 1.0;
    }
    (won ? tally.round_wins : tally.round_losses) += 1.0;
    tally.add_side(side);
  }
  return tally.to_value();
}

}  // namespace velkor
