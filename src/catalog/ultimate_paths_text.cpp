// The Russian texts of evolved ultimates and of the level-6 talent notes.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalog/ultimate_paths.h"
#include "core/text_format.h"

namespace velkor {

namespace {

// Decimal comma, at most two decimals, no trailing zeros: 0.8 → "0,8", 4.0 → "4".
std::string decimal(double value) {
  return TextFormat::decimal_trimmed(value, 2);
}

std::string whole(double value) {
  return TextFormat::integer(TextFormat::round_to_int(std::trunc(value)));  // drops the fraction
}

// Rounds to a whole per cent, so 0.2 gives "20"; shares that need decimals go through decimal()
// instead.
std::string percent(double fraction) {
  return TextFormat::integer(TextFormat::round_to_int(fraction * 100.0));
}

// Takes off at most one point, so callers can add their own and end with a single one whether or
// not the text had it.
std::string without_final_point(std::string_view text) {
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return std::string(text);
}

// Empty when the action does not exist, which is normal for an extra action looked up in the base
// ultimate.
std::optional<double> action_number(const HeroUltimate& ultimate, std::size_t index, std::string_view key) {
  if (index >= ultimate.actions.size()) return std::nullopt;
  return ultimate.actions[index].number(key);
}

}  // namespace

// Adds up the terms of one token. For "0.summon_bonus+0.creature_bonus" the first round reads
// action 0's summon_bonus, the second its creature_bonus of 45, and the sum is returned. One term
// without a value empties the whole answer, so a partial sum is not shown.
std::optional<double> UltimatePaths::_token_value(std::string_view token, const HeroUltimate& base,
                                                  const HeroUltimate& evolved) {
  double sum = 0.0;
  while (true) {
    const std::size_t plus = token.find('+');
    // Without a plus the length is npos, and substr then takes all that is left.
    std::string_view term = token.substr(0, plus);
    const char mode = !term.empty() && (term.front() == '~' || term.front() == '^') ? term.front() : '=';
    if (mode != '=') term.remove_prefix(1);
    const bool as_percent = !term.empty() && term.back() == '%';
    if (as_percent) term.remove_suffix(1);

    const std::size_t point = term.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(term.data(), term.data() + point, index);
    // The digits must reach right up to the point: "1x.dps" stops early and is refused, as is an
    // empty index.
    if (error != std::errc() || end != term.data() + point) return std::nullopt;
    const std::string_view key = term.substr(point + 1);

    const auto now = action_number(evolved, index, key);
    const auto before = action_number(base, index, key);
    std::optional<double> value;
    if (mode == '=') value = now;
    if (mode == '~') value = before;
    // A key the base lacks counts as 0, so the difference is then the whole evolved value.
    if (mode == '^' && now) value = *now - before.value_or(0.0);
    if (!value) return std::nullopt;
    sum += as_percent ? *value * 100.0 : *value;

    if (plus == std::string_view::npos) return sum;
    token.remove_prefix(plus + 1);
  }
}

std::string UltimatePaths::_render(std::string_view pattern, const HeroUltimate& base,
                                   const HeroUltimate& evolved) {
  std::string text;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    // With no complete token left, the rest is copied as it stands, including a lone opening
    // brace.
    if (close == std::string_view::npos) {
      text.append(pattern.substr(at));
      break;
    }
    text.append(pattern.substr(at, open - at));
    const std::string_view token = pattern.substr(open + 1, close - open - 1);
    if (const auto value = _token_value(token, base, evolved)) {
      text += decimal(*value);
    } else {
      text.append(pattern.substr(open, close - open + 1));
    }
    at = close + 1;
  }
  return text;
}

// Chooses the sentence by the action's type and, for buffs, its stat. Types and stats without a
// sentence of their own fall through to the talent's own text.
std::string UltimatePaths::_talent_note(const HeroTalent& talent) {
  if (!talent.ult_bonus) return without_final_point(talent.text) + ".";
  const ActionRecord& action = *talent.ult_bonus;
  const std::string duration = decimal(action.duration.value_or(0.0));
  // Scaled for stats kept as fractions, so 0.18 reads "18"; the armor sentence takes the raw
  // value, as armor is counted in points.
  const std::string value = decimal(action.value.value_or(0.0) * 100.0);
  const std::string_view type = action.type;

  if (type == "stun") {
    const char* who = action.target == "enemy_summons" ? "Существам врага" : "Всем врагам";
    return std::string(who) + " оглушение на " + duration + " с.";
  }
  if (type == "brittle") return "Всем врагам хрупкость " + value + "% на " + duration + " с.";
  if (type == "summon") {
    return "Если есть место, дух с " + whole(action.hp_or_default()) + " HP и атакой " +
           whole(action.attack_or_default()) + ".";
  }
  // Has to stand before the plain shield test, which would otherwise catch this case and drop the
  // poison condition and the duration.
  if (type == "shield" && action.flag_or_false("requires_poison")) {
    return "Если враг уже отравлен, щит " + percent(action.percent_max.value_or(0.0)) + "% HP на " +
           duration + " с.";
  }
  if (type == "shield") return "Себе щит на " + whole(action.amount_or_default()) + ".";
  if (type == "heal") return "Себе лечение на " + whole(action.amount_or_default()) + " HP.";
  if (type == "mana") return "Себе " + whole(action.amount_or_default()) + " маны.";
  if (type == "slow") {
    const char* who = action.target == "all_enemies" ? "Всем врагам" : "Основной цели";
    return std::string(who) + " замедление на " + percent(action.amount_or_default()) + "% на " + duration +
           " с.";
  }
  if (type == "buff") {
    const std::string_view stat = action.stat_or_default();
    if (stat == "armor")
      return "Себе +" + whole(action.value.value_or(0.0)) + " брони на " + duration + " с.";
    if (stat == "dodge") return "Уклонение +" + value + "% на " + duration + " с.";
    if (stat == "lifesteal" || stat == "thorns") {
      const char* what = stat == "thorns" ? "Шипы" : "Вампиризм";
      return std::string(what) + " +" + value + "% на " + duration + " с. Повтор обновляет время.";
    }
  }
  // Also reached by a buff whose stat is none of those above.
  return without_final_point(talent.text) + ".";
}

}  // namespace velkor
