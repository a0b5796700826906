/*
 * Turns battle summaries into the figures and Russian lines that describe a duel's result. Damage
 * per source and per side comes from AppliedDamage, and amounts go through amount(), so the lines
 * round alike. The methods keep no state between calls and leave their input untouched;
 * display_report() edits a copy. Many of them test has_member() first, because a field that was
 * not recorded must not read as a zero: the answer is then an empty string, an empty list or -1.
 */
#include "facts/result_facts.h"

#include <algorithm>
#include <cmath>

#include "battle/applied_damage.h"
#include "core/text_format.h"
#include "run/player_profile.h"

namespace velkor {

namespace {

// Amounts up to this count as nothing. duel_distribution() also uses it as a relative tolerance.
constexpr double EPSILON = 0.00001;

double number(const Value& record, std::string_view key, double fallback = 0.0) {
  return get_real(record, key, fallback);
}

// The joiner goes in only between facts, so a line never starts with one. An empty fact would
// still leave a dangling joiner, which is why callers test their value before calling.
void join_into(std::string& line, std::string_view fact, std::string_view joiner) {
  if (!line.empty()) line += joiner;
  line += fact;
}

}  // namespace

// A small but real amount must not read as zero: 0.3 gives "<1", while 0.000001 falls under
// EPSILON and gives a plain zero. NaN and infinity are shown as zero too. _ultimate_effects() also
// compares these strings to decide whether two amounts look the same to the reader.
std::string ResultFacts::amount(double value) {
  if (!std::isfinite(value)) value = 0.0;
  if (value > EPSILON && value < 0.5) return "<1";
  const int64_t rounded = TextFormat::round_to_int(value);
  // −0.3 rounds to zero: a zero carries no sign.
  return TextFormat::grouped(rounded, " ");
}

std::string ResultFacts::seconds(double value) { return TextFormat::decimal(value, 2) + " с"; }

double ResultFacts::applied_damage(const Value& source) { return AppliedDamage::of_source(source); }

double ResultFacts::applied_damage(const SourceTally& source) { return AppliedDamage::of_source(source); }

double ResultFacts::total_damage(const Value& side) { return AppliedDamage::of_side(side); }

double ResultFacts::total_damage(const SideSummary& side) { return AppliedDamage::of_side(side); }

// Returns a copy in which the damage of each source and side is replaced by the applied damage. A
// report that is no object, or has no array of sides, comes back as it was. `dps` is written only
// when the report has a duration, and otherwise keeps what it held.
DisplaySummary ResultFacts::display_report(const Value& report) {
  DisplaySummary copy = report;
  if (!copy.is_object()) return copy;
  const bool timed = has_member(copy, "duration");
  // The half-second floor keeps the division finite and very short fights sensible: 40 damage with
  // a duration of 0 gives 80 per second.
  const double seconds_fought = std::max(0.5, number(copy, "duration"));
  auto sides = copy.find("sides");
  if (sides == copy.end() || !sides->is_array()) return copy;
  for (Value& side : *sides) {
    if (!side.is_object()) continue;
    const double total = total_damage(side);  // from the sources as they came in
    if (auto sources = side.find("sources"); sources != side.end() && sources->is_array()) {
      for (Value& source : *sources) {
        if (source.is_object()) source["damage"] = applied_damage(source);
      }
    }
    side["damage"] = total;
    if (timed) side["dps"] = total / seconds_fought;
  }
  return copy;
}

DisplaySummary ResultFacts::display_report(const BattleSummary& report) { return display_report(report.to_value()); }

// Splits the attacker's damage by what took it, in the order hero, shields, companions. The split
// is read from the defender's losses and must add up to the attacker's total; when a field is
// absent or the sums disagree the result is empty, so callers must check before indexing.
std::vector<double> ResultFacts::duel_distribution(const Value& attacker, const Value& defender) {
  if (!has_member(defender, "hero_hp_loss") || !has_member(defender, "hp_loss") ||
      !has_member(defender, "shield_absorbed")) {
    return {};
  }
  const double hero = number(defender, "hero_hp_loss");
  const double units = number(defender, "hp_loss");
  const double shields = number(defender, "shield_absorbed");
  // `hp_loss` covers the whole side, hero included, so it cannot be below the hero's own loss. The
  // 0.001 slack forgives rounding, and a tiny negative difference that passes here is raised to 0
  // in the result.
  if (hero < 0.0 || units - hero < -0.001 || shields < 0.0) return {};
  const double landed = hero + (units - hero) + shields;
  // The tolerance grows with the damage: 2000 landed allows a gap just under 0.02, while totals
  // below 1 use the bare EPSILON so that it does not shrink to zero.
  const double tolerance = std::abs(landed) < 1.0 ? EPSILON : EPSILON * std::abs(landed);
  if (std::abs(landed - total_damage(attacker)) >= tolerance) return {};
  return {hero, shields, std::max(0.0, units - hero)};
}

// Works back from health lost, health left and the maximum, taking a hero who started full: 1300
// lost with 200 of 1000 left means 500 was restored. -1 means the fields are absent, which differs
// from 0, nothing restored.
double ResultFacts::restored_hp(const Value& side) {
  if (!has_member(side, "hero_hp_loss") || !has_member(side, "hero_hp") || !has_member(side, "hero_max_hp")) {
    return -1.0;
  }
  return std::max(0.0, number(side, "hero_hp_loss") + number(side, "hero_hp") - number(side, "hero_max_hp"));
}

// An empty `skill_id` sums over all the cards used; otherwise one card is looked up. -1 says no
// summon count was recorded, while 0 is a recorded count of none.
int64_t ResultFacts::summoned(const Value& side, std::string_view skill_id) {
  const Value& uses = member(side, "card_uses");
  if (!uses.is_object()) return -1;
  if (!skill_id.empty()) {
    const Value& use = member(uses, skill_id);
    return has_member(use, "summoned") ? get_int(use, "summoned", 0) : -1;
  }
  int64_t total = 0;
  bool any = false;
  for (const auto& [id, use] : uses.items()) {
    if (!has_member(use, "summoned")) continue;
    any = true;
    total += get_int(use, "summoned", 0);
  }
  return any ? total : -1;
}

std::string ResultFacts::damage_line(const Value& side) {
  std::string line = "Урон по HP и щитам  " + amount(total_damage(side));
  if (has_member(side, "poison_damage")) line += "   ·   из него яд  " + amount(number(side, "poison_damage"));
  return line + "   ·   Лечение  " + amount(number(side, "healing")) + " HP";
}

std::string ResultFacts::ultimate_time(const Value& side) {
  if (!has_member(side, "ult_casts")) return "";
  const int64_t casts = get_int(side, "ult_casts", 0);
  if (casts == 0) {
    std::string line = "Ультимейт не применён";
    if (has_member(side, "hero_mana")) {
      // Rounded down so that 99.7 mana reads as 99; showing a full 100 would contradict an
      // ultimate that was never cast.
      line += "   ·   Мана " + TextFormat::integer(TextFormat::round_to_int(std::floor(number(side, "hero_mana")))) +
              " / 100";
    }
    const std::string delay = get_string(side, "ult_delay", "");
    if (delay == "freeze") line += "   ·   мешала заморозка";
    if (delay == "stun") line += "   ·   мешало оглушение";
    return line;
  }
  std::string line = "Ульта «" + get_string(side, "ult_name", "") + "» ×" + TextFormat::integer(casts);
  if (has_member(side, "first_ult")) {
    line += std::string(JOINER) + (casts > 1 ? "впервые на " : "на ") + seconds(number(side, "first_ult"));
  }
  return line;
}

std::string ResultFacts::_ultimate_effects(const Value& side) {
  const Value* ult = nullptr;
  for (const Value& source : get_array(side, "sources")) {
    if (get_string(source, "key", "") == ULTIMATE_KEY) {
      ult = &source;
      break;
    }
  }
  if (ult == nullptr) return "";
  std::string effects;
  const double damage = applied_damage(*ult);
  if (damage > 0.0) join_into(effects, amount(damage) + " урона", ", ");
  // The heal and the shield are named only when they tell more than the side's
  // own totals, which the line beside it already shows.
  const double healing = number(*ult, "healing");
  // The hero's own figure is preferred, with the side's total as the fallback, so the comparison
  // below works for summaries with either field.
  const double restored = number(side, "hero_restored", number(side, "healing"));
  // Compared as printed text, not as numbers: 0.2 and 0.3 both print "<1", so the heal would only
  // repeat the side's total and is left out.
  if (healing > 0.0 && amount(healing) != amount(restored)) join_into(effects, std::string("+").append(amount(healing)).append(" HP"), ", ");
  const double shielded = number(*ult, "shield_absorbed");
  const double absorbed = number(side, "hero_absorbed", number(side, "shield_absorbed"));
  if (shielded > 0.0 && amount(shielded) != amount(absorbed)) {
    join_into(effects, "щит поглотил " + amount(shielded), ", ");
  }
  return effects;
}

std::string ResultFacts::ultimate(const Value& side) {
  std::string line = ultimate_time(side);
  // Effects belong only after a cast. Without this return they could be appended to the "not cast"
  // line or to the empty one.
  if (get_int(side, "ult_casts", 0) <= 0) return line;
  const std::string effects = _ultimate_effects(side);
  if (!effects.empty()) line += std::string(JOINER) + effects;
  return line;
}

std::string ResultFacts::explanation(const Value& side) {
  std::string text =
      "Урон учитывает попадания по здоровью и щитам без избыточного урона.\n"
      "Лечение учитывает только возвращённые HP, включая возрождение и помощь союзникам.";
  if (number(side, "poison_damage") > 0.0) {
    text += "\nЯд входит в общий урон. Мгновенный удар навыка считается отдельно от яда.";
  }
  // The has_member() test matters because get_int() falls back to 0 here, and a summary without
  // the field would otherwise be explained as an ultimate not cast.
  if (has_member(side, "ult_casts") && get_int(side, "ult_casts", 0) == 0) {
    text += "\nДля ульты нужно 100 маны. Она растёт от атак и получаемого урона.";
  }
  return text;
}

// Lists poison, shields and healing, whichever are present; `hero_only` switches the last two from
// the side's totals to the hero's own figures. Poison is read from the same field either way. Only
// when none of them applies does the line fall back to the side's strongest source.
std::string ResultFacts::defence(const Value& side, bool hero_only) {
  const double poison = number(side, "poison_damage");
  const double blocked = number(side, hero_only ? "hero_absorbed" : "shield_absorbed");
  const double healed = number(side, hero_only ? "hero_restored" : "healing");
  std::string line;
  if (poison > 0.0) join_into(line, "Яд нанёс " + amount(poison) + " урона", JOINER);
  if (blocked > EPSILON) {
    join_into(line, "Щиты поглотили " + amount(blocked) + (hero_only ? "" : " урона"), JOINER);
  }
  if (healed > EPSILON) {
    join_into(line, (hero_only ? "Герою вернули " : "Восстановлено ") + amount(healed) + " HP", JOINER);
  }
  if (!line.empty()) return line;

  const Value* top = nullptr;
  // Starting at zero with a strict comparison means a source without damage is never chosen, and
  // the first of equal sources stays.
  double top_damage = 0.0;
  for (const Value& source : get_array(side, "sources")) {
    const double damage = applied_damage(source);
    if (damage > top_damage) {
      top = &source;
      top_damage = damage;
    }
  }
  if (top == nullptr) return "Без поглощения урона и восстановления HP";
  const std::string label =
      is_basic_attack(get_string(*top, "key", "")) ? std::string("Автоатака") : get_string(*top, "name", "");
  return label + std::string(JOINER) + amount(top_damage) + " урона";
}

// Describes what happened to the side that was hit. The 0.5 thresholds match amount(): anything
// smaller would print as "<1" or zero and is not worth a mention.
std::string ResultFacts::duel_impact(const Value& target) {
  if (!has_member(target, "hero_hp_loss")) return "";
  const double hero_loss = number(target, "hero_hp_loss");
  std::string line;
  const double shields = number(target, "shield_absorbed");
  if (shields >= 0.5) join_into(line, "Щиты поглотили " + amount(shields), JOINER);
  // A missing `hp_loss` defaults to the hero's loss, so the companions' share becomes 0 and is not
  // mentioned.
  const double companions = std::max(0.0, number(target, "hp_loss", hero_loss) - hero_loss);
  if (companions >= 0.5) join_into(line, "Спутники потеряли " + amount(companions) + " HP", JOINER);
  if (has_member(target, "hero_hp") && has_member(target, "hero_max_hp")) {
    const double restored = restored_hp(target);
    if (restored >= 0.5) join_into(line, "Герой восстановил " + amount(restored) + " HP", JOINER);
  }
  return line;
}

double ResultFacts::_basic_attack_damage(const Value& side) {
  double total = 0.0;
  for (const Value& source : get_array(side, "sources")) {
    if (is_basic_attack(get_string(source, "key", ""))) total += applied_damage(source);
  }
  return total;
}

// The first rule that matches gives the tip, so the order of the tests is their priority and
// moving one changes the advice. Only a two-sided duel that ended in death gets a tip; a missing
// reason counts as death.
std::string ResultFacts::duel_tip(const Value& duel, const std::vector<std::string>& blocked) {
  const Value& sides = get_array(duel, "sides");
  if (sides.size() != 2 || get_string(duel, "reason", "death") != "death") return "";
  const std::size_t mine = get_int_in(duel, "my_side", 0, 1, 0) == 1 ? 1 : 0;
  const Value& me = sides[mine];
  const Value& foe = sides[1 - mine];
  // The floor of 1 keeps the percentage thresholds above zero; with a maximum of 0, "0 damage >=
  // 0" would hold and the first rule would match any duel. At 1000 health, the 12% poison rule
  // starts at 120 damage.
  const double my_health = std::max(1.0, number(me, "hero_max_hp", 1000.0));
  const double foe_health = std::max(1.0, number(foe, "hero_max_hp", 1000.0));
  const bool poison_blocked = std::find(blocked.begin(), blocked.end(), "poison") != blocked.end();
  // The -1 default keeps an unrecorded cast count apart from a real zero, so the two ultimate tips
  // below need an actual record.
  const int64_t my_casts = get_int(me, "ult_casts", -1);
  const std::string my_delay = get_string(me, "ult_delay", "");

  if (number(foe, "poison_damage") >= 0.12 * my_health) {
    return "Яд обходит щиты. Против него помогут лечение и запас здоровья.";
  }
  // This tip suggests poison, so it is skipped when `blocked` names poison. The same shield
  // threshold is tested again near the end, where the advice is to stun instead.
  if (number(foe, "shield_absorbed") >= 0.12 * foe_health && !poison_blocked) {
    return "Яд бьёт сквозь щиты. Отравите врага пораньше, чтобы яд успел подействовать.";
  }
  // Must come before the plain zero-casts test, which would also match and hide the more precise
  // reason.
  if (my_casts == 0 && (my_delay == "freeze" || my_delay == "stun")) {
    return "Ульте помешал контроль. Попробуйте первым ходом оглушить врага.";
  }
  if (my_casts == 0) return "Ульта не успела сработать. Более частые атаки помогут быстрее накопить ману.";
  if (number(foe, "healing") >= 0.15 * foe_health) {
    return "Враг много лечится. Совместите сильный удар с оглушением, чтобы помешать ему ответить.";
  }
  if (const double basic = _basic_attack_damage(foe); basic >= 0.25 * my_health) {
    return "Автоатаки врага нанесли " + amount(basic) + " урона. Броня снизит их урон.";
  }
  // The gap between the side's loss and the hero's is what companions took: 700 lost by the side
  // with 450 by the hero is 250, past the 200 threshold at 1000 health.
  if (has_member(foe, "hero_hp_loss") &&
      number(foe, "hp_loss") - number(foe, "hero_hp_loss") >= 0.2 * foe_health) {
    return "Часть ударов приняли спутники. Навык по всем целям заденет и героя.";
  }
  if (const double poison = number(me, "poison_damage"); poison > 0.0) {
    return "Ваш яд нанёс " + amount(poison) + " урона. Раннее отравление даст ему больше времени.";
  }
  if (number(foe, "shield_absorbed") >= 0.12 * foe_health) return "Враг защищён щитами. Попробуйте оглушить его первым ходом.";
  // When the player has no first cast time the -1 default makes the comparison fail for any cast
  // time from 0 up, so the tip needs both sides to have cast.
  if (get_int(foe, "ult_casts", 0) > 0 && number(foe, "first_ult") < number(me, "first_ult", -1.0)) {
    return "Враг применил ульту раньше. Ускорьте атаки, чтобы быстрее набрать ману.";
  }
  return "";
}

std::string ResultFacts::side_name(const Value& side) { return PlayerProfile::display_name(side); }

// Finds the blow that ended a two-sided duel, or nothing when it did not end in death, the winner
// is unclear or no usable record exists.
std::optional<FinisherFact> ResultFacts::finisher(const Value& report) {
  const Value& sides = get_array(report, "sides");
  if (sides.size() != 2 || get_string(report, "reason", "death") != "death") return std::nullopt;
  int64_t winner = get_int(report, "winner_side", -1);
  if (winner < 0 && has_member(report, "my_side") && has_member(report, "won")) {
    // A stored duel keeps whether the player won, not the winning side.
    const int64_t mine = get_int(report, "my_side", 0);
    // With sides numbered 0 and 1, `1 - mine` is the opponent: my_side 1 and a lost duel give
    // winner 0.
    winner = get_bool(report, "won", false) ? mine : 1 - mine;
  }
  if (winner != 0 && winner != 1) return std::nullopt;

  // The journal is searched before the moments, each from its end, so the latest matching finish
  // wins. A record without a label or a positive amount is passed over and the search goes on.
  for (const char* list : {"journal", "moments"}) {
    const Value& moments = get_array(report, list);
    for (auto it = moments.rbegin(); it != moments.rend(); ++it) {
      const Value& moment = *it;
      if (get_string(moment, "type", "") != "finish" || get_int(moment, "side", -1) != winner) continue;
      const std::string key = get_string(moment, "source_key", "");
      const std::string label = is_basic_attack(key) ? std::string("Автоатака") : get_string(moment, "source", "");
      const double taken = number(moment, "amount");
      if (label.empty() || taken <= 0.0) continue;

      FinisherFact fact;
      fact.hero = side_name(sides[static_cast<std::size_t>(winner)]);
      // Two sides with the same shown name could not be told apart, so the winner's position is
      // added: side 0 is on the left, side 1 on the right.
      if (fact.hero == side_name(sides[static_cast<std::size_t>(1 - winner)])) {
        fact.hero += winner == 0 ? " слева" : " справа";
      }
      fact.key = key;
      fact.source = label;
      fact.school = get_string(moment, "school", "");
      fact.time = number(moment, "time");
      // A recorded display value is used as it is. Otherwise the amount is rounded and held to at
      // least 1, so a deciding blow of 0.3 does not show as 0 HP.
      fact.hp = has_member(moment, "display_hp") ? get_int(moment, "display_hp", 0)
                                                 : std::max<int64_t>(1, TextFormat::round_to_int(taken));
      return fact;
    }
  }
  return std::nullopt;
}

std::string ResultFacts::fall(const Value& event, const Value& sides, bool decisive) {
  const double time = number(event, "time");
  const int64_t killer = get_int(event, "killer", -1);
  const std::string source = get_string(event, "source", "");
  const int64_t side_count = sides.is_array() ? static_cast<int64_t>(sides.size()) : 0;
  // Without a known killer or source only the time is told. The range test also guards the index
  // into `sides` below.
  if (killer < 0 || killer >= side_count || source.empty()) return "Выбытие на " + seconds(time);
  const std::string blow = is_basic_attack(get_string(event, "key", "")) ? std::string("автоатака") : "«" + source + "»";
  // Rounded up, so a blow that took 41.2 shows 42 and a fraction of a point still shows as 1.
  const int64_t lost = TextFormat::round_to_int(std::ceil(number(event, "hp_loss")));
  return seconds(time) + std::string(JOINER) + (decisive ? "Решающий урон" : "Последний удар") + " — " +
         side_name(sides[static_cast<std::size_t>(killer)]) + ", " + blow + " (−" + TextFormat::integer(lost) +
         " HP)";
}

}  // namespace velkor
