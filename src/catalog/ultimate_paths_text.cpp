// The Russian texts of evolved ultimates and of the level-6 talent notes.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalog/ultimate_paths.h"

namespace velkor {

namespace {

std::string whole(double value) {
  return std::to_string(static_cast<int64_t>(value));  // drops the fraction
}

std::string percent(double fraction) {
  return std::to_string(std::llround(fraction * 100.0));
}

std::string without_final_point(std::string_view text) {
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return std::string(text);
}

std::optional<double> action_number(const HeroUltimate& ultimate, std::size_t index, std::string_view key) {
  if (index >= ultimate.actions.size()) return std::nullopt;
  return ultimate.actions[index].number(key);
}

}  // namespace

std::string UltimatePaths::_decimal(double value, int max_decimals) {
  // The shortest decimal that reads back as `value` (what was typed in the
  // tables), rounded with halves away from zero: no binary surprises.
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc() || !std::isfinite(value)) return "0";
  std::string digits(buffer, end);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.erase(0, 1);

  std::size_t point = digits.find('.');
  if (point == std::string::npos) point = digits.size();
  std::string whole_part = digits.substr(0, point);
  std::string fraction = point < digits.size() ? digits.substr(point + 1) : "";
  const std::size_t keep = static_cast<std::size_t>(std::max(max_decimals, 0));
  if (fraction.size() > keep) {
    const bool round_up = fraction[keep] >= '5';
    fraction.resize(keep);
    std::string number = whole_part + fraction;
    for (std::size_t i = number.size(); round_up && i-- > 0;) {
      if (number[i] == '9') {
        number[i] = '0';
        if (i == 0) number.insert(number.begin(), '1');
      } else {
        ++number[i];
        break;
      }
    }
    whole_part = number.substr(0, number.size() - keep);
    fraction = number.substr(number.size() - keep);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

  std::string text = whole_part.empty() ? "0" : whole_part;
  if (!fraction.empty()) text += "," + fraction;
  if (negative && text != "0") text = "−" + text;
  return text;
}

std::optional<double> UltimatePaths::_token_value(std::string_view token, const HeroUltimate& base,
                                                  const HeroUltimate& evolved) {
  double sum = 0.0;
  while (true) {
    const std::size_t plus = token.find('+');
    std::string_view term = token.substr(0, plus);
    const char mode = !term.empty() && (term.front() == '~' || term.front() == '^') ? term.front() : '=';
    if (mode != '=') term.remove_prefix(1);
    const bool as_percent = !term.empty() && term.back() == '%';
    if (as_percent) term.remove_suffix(1);

    const std::size_t point = term.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(term.data(), term.data() + point, index);
    if (error != std::errc() || end != term.data() + point) return std::nullopt;
    const std::string_view key = term.substr(point + 1);

    const auto now = action_number(evolved, index, key);
    const auto before = action_number(base, index, key);
    std::optional<double> value;
    if (mode == '=') value = now;
    if (mode == '~') value = before;
    if (mode == '^' && now) value = *now - before.value_or(0.0);
    if (!value) return std::nullopt;
    sum += as_percent ? *value * 100.0 : *value;

    if (plus == std::string_view::npos) return sum;
    token.remove_prefix(plus + 1);
  }
}

std::string UltimatePaths::_render(std::string_view pattern, const HeroUltimate& base, const HeroUltimate& evolved) {
  std::string text;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) {
      text.append(pattern.substr(at));
      break;
    }
    text.append(pattern.substr(at, open - at));
    const std::string_view token = pattern.substr(open + 1, close - open - 1);
    if (const auto value = _token_value(token, base, evolved)) {
      text += _decimal(*value);
    } else {
      text.append(pattern.substr(open, close - open + 1));
    }
    at = close + 1;
  }
  return text;
}

std::string UltimatePaths::_talent_note(const HeroTalent& talent) {
  if (!talent.ult_bonus) return without_final_point(talent.text) + ".";
  const ActionRecord& action = *talent.ult_bonus;
  const std::string duration = _decimal(action.duration.value_or(0.0));
  const std::string value = _decimal(action.value.value_or(0.0) * 100.0);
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
  if (type == "shield" && action.flag_or_false("requires_poison")) {
    return "Если враг уже отравлен, щит " + percent(action.percent_max.value_or(0.0)) + "% HP на " + duration + " с.";
  }
  if (type == "shield") return "Себе щит на " + whole(action.amount_or_default()) + ".";
  if (type == "heal") return "Себе лечение на " + whole(action.amount_or_default()) + " HP.";
  if (type == "mana") return "Себе " + whole(action.amount_or_default()) + " маны.";
  if (type == "slow") {
    const char* who = action.target == "all_enemies" ? "Всем врагам" : "Основной цели";
    return std::string(who) + " замедление на " + percent(action.amount_or_default()) + "% на " + duration + " с.";
  }
  if (type == "buff") {
    const std::string_view stat = action.stat_or_default();
    if (stat == "armor") return "Себе +" + whole(action.value.value_or(0.0)) + " брони на " + duration + " с.";
    if (stat == "dodge") return "Уклонение +" + value + "% на " + duration + " с.";
    if (stat == "lifesteal" || stat == "thorns") {
      const char* what = stat == "thorns" ? "Шипы" : "Вампиризм";
      return std::string(what) + " +" + value + "% на " + duration + " с. Повтор обновляет время.";
    }
  }
  return without_final_point(talent.text) + ".";
}

}  // namespace velkor
