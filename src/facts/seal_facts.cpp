/*
 * Turns battle reports into short Russian lines about seals and picks the one fact that explains a
 * verdict. past() walks a few recent reports from the newest back and asks value_line(),
 * _stun_fact() or _rival_fact() for a line, while last_meeting() sums the enemy numbers of a
 * single report. highlight() goes from the verdict's reason to the winner's largest support number
 * and falls back to _top_source(). Nothing is kept between calls. The helpers answer with an empty
 * string or record when they have nothing to show, so callers test for that and move on.
 */
#include "facts/seal_facts.h"

#include <algorithm>

#include "core/text_format.h"
#include "core/utf8.h"
#include "facts/result_facts.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

constexpr std::string_view MARKET_JOINER = "    ·    ";

// Scans the table in order; an id without an entry gives an empty view.
template <std::size_t N>
std::string_view lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                        std::string_view id) {
  for (const auto& [key, text] : table) {
    if (key == id) return text;
  }
  return {};
}

std::string round_prefix(std::string_view word, const Value& report) {
  return std::string(word) + TextFormat::integer(get_int(report, "round", 0)) + std::string(MARKET_JOINER);
}

}  // namespace

std::string_view SealFacts::name(std::string_view id) { return GameDatabase::seal(id).name; }

std::string_view SealFacts::effect(std::string_view id) { return lookup(EFFECTS, id); }

std::string SealFacts::value_line(const Value& side) {
  const std::string seal = get_string(side, "seal", "");
  const std::string_view seal_name = name(seal);
  if (seal_name.empty() || !has_member(side, "seal_value")) return "";
  const double value = get_real(side, "seal_value", 0.0);
  // A value of about zero or below means the seal was worn without effect, which still earns a
  // line. Testing it here keeps "0" and "<1" for a trace amount out of the texts below.
  if (value <= 0.00001) return std::string(seal_name) + " · без активации";
  // This value is a time, so it is written by seconds() and not amount(): 0.75 gives "Оглушение
  // −0,75 с".
  if (seal == "freedom") return "Оглушение −" + ResultFacts::seconds(value);
  const std::string v = ResultFacts::amount(value);
  if (seal == "fracture") return "Раскол · снято " + v + " щита";
  if (seal == "antidote") return "Антидот · поглощено " + v;
  if (seal == "eclipse") return "Затмение · −" + v + " лечения";
  if (seal == "banish") return "Изгнание · " + v + " урона";
  if (seal == "bastion") return "Бастион · блок " + v;
  if (seal == "echo") return "Отзвук · +" + v + " щита";
  if (seal == "thorns") return "Шипы · " + v + " урона";
  return "Второе дыхание · +" + v + " HP";  // breath
}

Value SealFacts::my_side(const Value& report, int64_t pid) {
  for (const Value& side : get_array(report, "sides")) {
    // The default pid + 1 can never equal pid, so an id that get_int cannot read does not match by
    // accident.
    if (side.is_object() && has_member(side, "participant_id") && get_int(side, "participant_id", pid + 1) == pid) {
      return side;
    }
  }
  return make_dict();
}

bool SealFacts::_team_mode(const GameSession& game) { return game.get_player().has_team(); }

// Duel records are converted to plain values so that past() can read both modes through the same
// accessors. A team history that is not an array counts as empty.
Value SealFacts::_reports(const GameSession& game, bool team_mode) {
  if (team_mode) return game.team_history.is_array() ? game.team_history : make_array();
  Value reports = make_array();
  for (const DuelRecord& duel : game.history) reports.push_back(duel.to_value());
  return reports;
}

std::string SealFacts::last_meeting(const GameSession* game) {
  if (game == nullptr) return "";
  const bool team_mode = _team_mode(*game);
  Value report;
  if (team_mode) {
    const Value& reports = game->team_history;
    // Goes from the newest report back and stops at the first one from an earlier round: in round
    // 5, rounds 1 to 4 qualify. If none does, `report` keeps its default and the is_object() test
    // below ends the call.
    for (auto it = reports.rbegin(); reports.is_array() && it != reports.rend(); ++it) {
      const int64_t round = get_int(*it, "round", 0);
      if (round >= 1 && round <= game->round - 1) {
        report = *it;
        break;
      }
    }
  } else if (game->current_opponent_id >= 0) {
    if (const auto duel = game->previous_meeting(game->current_opponent_id)) report = duel->to_value();
  }
  if (!report.is_object()) return "";

  const Value player = game->get_player().to_value();
  double shields = 0.0, healing = 0.0, poison = 0.0;
  for (const Value& side : get_array(report, "sides")) {
    if (!side.is_object() || get_bool(side, "absent", false)) continue;
    if (team_mode) {
      // Sides without a team are skipped along with the player's own, so only sides known to be
      // enemies reach the sums; in 3 × 3 these add up over the whole enemy team.
      if (!has_member(side, "team") || get_int(side, "team", -1) == get_int(player, "team", -1)) continue;
    } else if (!has_member(side, "participant_id") ||
               get_int(side, "participant_id", -1) != game->current_opponent_id) {
      continue;
    }
    shields += get_real(side, "shield_absorbed", 0.0);
    // The hero's own healing wins whenever the field is present, even at 0; the side's total
    // healing is only a fallback.
    healing += has_member(side, "hero_healing") ? get_real(side, "hero_healing", 0.0) : get_real(side, "healing", 0.0);
    poison += get_real(side, "poison_damage", 0.0);
  }

  std::string parts;
  auto add = [&parts](std::string_view label, double sum) {
    // Sums up to 0.5 are left out, so amount() cannot print "0" or "<1" here: 0.5 is dropped and
    // 0.6 shows as "1".
    if (sum <= 0.5) return;
    if (!parts.empty()) parts += MARKET_JOINER;
    parts += std::string(label) + ResultFacts::amount(sum);
  };
  add("щиты ", shields);
  add("лечение ", healing);
  add("яд ", poison);
  if (parts.empty()) return "";
  return std::string(team_mode ? "Враги" : "Соперник") + " в раунде " +
         TextFormat::integer(get_int(report, "round", 0)) + std::string(MARKET_JOINER) + parts;
}

// Picks the rival's number that the offered seal would have countered: healing for eclipse, poison
// for antidote, absorbed shield for fracture. Other ids, and numbers that are missing or zero,
// give "".
std::string SealFacts::_rival_fact(const Value& report, const Value& rival, std::string_view id) {
  const std::string prefix = round_prefix("Раунд ", report);
  if (id == "eclipse" && get_real(rival, "healing", 0.0) > 0.0) {
    return prefix + "Соперник восстановил " + ResultFacts::amount(get_real(rival, "healing", 0.0)) + " HP";
  }
  if (id == "antidote" && get_real(rival, "poison_damage", 0.0) > 0.0) {
    return prefix + "Урон ядом от соперника   " + ResultFacts::amount(get_real(rival, "poison_damage", 0.0));
  }
  if (id == "fracture" && get_real(rival, "shield_absorbed", 0.0) > 0.0) {
    return prefix + "Щиты соперника поглотили   " + ResultFacts::amount(get_real(rival, "shield_absorbed", 0.0));
  }
  return "";
}

std::string SealFacts::_stun_fact(const Value& report) {
  const int64_t mine = get_int(report, "my_side", 0);
  for (const Value& moment : get_array(report, "journal")) {
    // A moment without a side defaults to `mine` and is skipped, so a stun is credited to the
    // rival only when the journal says so. The first match in journal order wins.
    if (get_string(moment, "type", "") != "control" || get_int(moment, "side", mine) == mine) continue;
    if (get_string(moment, "text", "").find("оглушение") == std::string::npos) continue;
    return round_prefix("Раунд ", report) + "Оглушение от соперника   " +
           ResultFacts::seconds(get_real(moment, "amount", 0.0));
  }
  return "";
}

std::string SealFacts::past(const GameSession* game, std::string_view id) {
  if (game == nullptr) return std::string(MARKET_DEFAULT);
  const bool team_mode = _team_mode(*game);
  const Value reports = _reports(*game, team_mode);
  // Reports skipped inside the loop still use up one of the three places: with five stored
  // reports, indexes 4, 3 and 2 are read whatever they hold.
  const std::size_t examined = std::min<std::size_t>(3, reports.size());
  for (std::size_t back = 1; back <= examined; ++back) {
    const Value& report = reports[reports.size() - back];
    const int64_t round = get_int(report, "round", 0);
    if (round <= 0 || round >= game->round) continue;
    const Value own = my_side(report, game->player_id);
    if (own.empty() || get_bool(own, "absent", false)) continue;

    // The player's own use of the seal comes before facts about the rival. An empty line does not
    // end the search; the same report is then tried for the rival facts.
    if (get_string(own, "seal", "") == id) {
      if (const std::string line = value_line(own); !line.empty()) return round_prefix("Раунд ", report) + line;
    }
    // Team rounds offer only the player's own seal line; the rival facts below are worded for a
    // single opponent.
    if (team_mode) continue;
    if (id == "freedom") {
      if (const std::string fact = _stun_fact(report); !fact.empty()) return fact;
      continue;
    }
    for (const Value& side : get_array(report, "sides")) {
      // A side without an id defaults to the player's and is passed over, so it is never described
      // as the rival.
      if (!side.is_object() || get_int(side, "participant_id", game->player_id) == game->player_id) continue;
      if (const std::string fact = _rival_fact(report, side, id); !fact.empty()) return fact;
    }
  }
  return std::string(MARKET_DEFAULT);
}

HighlightFact SealFacts::highlight(const Value& winner, bool won, std::string_view reason) {
  // These two reasons are settled before the winner is looked at, so they give a fact even when
  // the winner's record is empty.
  if (reason == "timeout") return {"По доле здоровья", "light", std::nullopt};
  if (reason == "tie") return {"По жребию", "velkor", std::nullopt};
  if (!winner.is_object() || winner.empty()) return {};

  const double shield = get_real(winner, "shield_absorbed", 0.0);
  const double heal = get_real(winner, "healing", 0.0);
  const double poison = get_real(winner, "poison_damage", 0.0);
  const double high = std::max({shield, heal, poison});
  // A support number must reach 12% of the hero's maximum HP to beat the damage fact: 108 at the
  // default 900 HP, 60 at 500. The floor of 1 keeps a zero maximum from letting zero amounts
  // through.
  const double threshold = std::max(1.0, 0.12 * get_real(winner, "hero_max_hp", 900.0));
  if (high >= threshold) {
    // On equal values the shield comes before the heal, the heal before poison.
    if (shield == high) {
      return {std::string(won ? "Ваши щиты" : "Щиты врага") + "   " + ResultFacts::amount(shield), "tactics",
              "Урона поглощено щитами героя и его спутников"};
    }
    if (heal == high) {
      return {std::string(won ? "Ваше лечение" : "Лечение врага") + "   +" + ResultFacts::amount(heal), "light",
              "Восстановлено здоровья у героя и его спутников"};
    }
    return {std::string(won ? "Ваш яд" : "Яд врага") + "   " + ResultFacts::amount(poison), "poison",
            "Урон ядом проходит сквозь щиты"};
  }
  return _top_source(winner, won);
}

// Starting from 0 with a strict comparison means sources without damage are never picked and the
// earliest of equal sources stays. With no damaging source the result is an empty fact.
HighlightFact SealFacts::_top_source(const Value& winner, bool won) {
  const Value* top = nullptr;
  double top_damage = 0.0;
  for (const Value& source : get_array(winner, "sources")) {
    const double damage = ResultFacts::applied_damage(source);
    if (damage > top_damage) {  // a later source must be strictly higher
      top = &source;
      top_damage = damage;
    }
  }
  if (top == nullptr) return {};

  const std::string full_name = get_string(*top, "name", "Атака");
  std::string title = full_name;
  if (ResultFacts::is_basic_attack(get_string(*top, "key", ""))) {
    title = won ? "Ваши атаки" : "Атаки врага";
  } else if (Utf8::length(full_name) > 21) {
    // Twenty characters plus the ellipsis fit the 21 allowed, so a 22-character name is cut to 21.
    // The full name still goes into the last text of the fact.
    title = Utf8::truncate(full_name, 20) + "…";
  }
  std::string school = get_string(*top, "school", "");
  if (school.empty()) school = "tactics";
  return {title + std::string(ResultFacts::JOINER) + ResultFacts::amount(top_damage) + " урона", school,
          std::string(won ? "Ваш главный источник урона" : "Главный источник урона врага") +
              std::string(ResultFacts::JOINER) + full_name};
}

}  // namespace velkor
