// The branch dialog's example numbers and school rules.

#include <cmath>
#include <cstdio>

#include "catalog/game_database.h"
#include "catalog/stat_mods.h"
#include "shop/path_dialog.h"

namespace velkor {

namespace {

// The sum of a stat over the hero's talents of level 3 or lower.
double talent(std::string_view hero_id, StatKey key) {
  double sum = 0.0;
  for (const HeroTalent& row : GameDatabase::hero_presentation(hero_id).talents) {
    if (row.level <= 3) sum += row.stats.get(key);
  }
  return sum;
}

// Rounding, not truncation, absorbs binary noise: 0.29 * 100.0 comes out just below 29, and a
// plain cast would print 28.
long whole(double value) { return std::lround(value); }

std::string pct_pair(std::string_view head, long from, long to, std::string_view tail = "") {
  return std::string(head) + std::to_string(from) + "% → " + std::to_string(to) + "%" + std::string(tail);
}

}  // namespace

std::string PathDialog::_digits(double value) {
  const double rounded = std::round(value);
  // The tolerance catches products such as 100 * 1.1, which lands a hair above 110 and must print
  // as "110".
  if (std::abs(value - rounded) < 1e-9) return std::to_string(static_cast<long long>(rounded));
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.2f", std::round(value * 100.0) / 100.0);
  // The text has two decimals here, so the trimming stops at the point at the latest and cannot
  // eat zeros of the whole part: 10.001 gives "10.00", then "10.", then "10".
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// The school of the branch picks which stat is compared before and after the choice; a school
// without a case gives "".
std::string PathDialog::_example(std::string_view hero_id, int branch) {
  const HeroPath path = GameDatabase::path_info(hero_id, branch);
  const HeroRecord& hero = GameDatabase::hero(hero_id);
  const StatMods& bonus = path.stats;
  const std::string& school = path.school;
  if (school == "tactics") {
    return "Атака   " + _digits(hero.attack) + " → " + _digits(hero.attack * (1.0 + bonus.get(StatKey::attack_pct)));
  }
  if (school == "shadow") {
    const long c = whole((hero.crit + talent(hero_id, StatKey::crit)) * 100.0);
    // The gain is rounded by itself and then added, so the two numbers differ by exactly the
    // rounded bonus: 8 with a bonus of 0.12 reads 8% → 20%.
    return pct_pair("Шанс крита   ", c, c + whole(bonus.get(StatKey::crit) * 100.0));
  }
  if (school == "fire") return "Пример урона   100 → " + std::to_string(whole(100.0 * (1.0 + bonus.get(StatKey::damage_amp))));
  if (school == "poison") return "Пример урона   100 → " + std::to_string(whole(100.0 * (1.0 + bonus.get(StatKey::skill_amp))));
  if (school == "ice") {
    // The starting shield comes from talents alone, so a hero without such a talent starts at 0%.
    const long s = whole(talent(hero_id, StatKey::start_shield_pct) * 100.0);
    return pct_pair("Щит   ", s, s + whole(bonus.get(StatKey::start_shield_pct) * 100.0), " от запаса HP");
  }
  if (school == "blood") {
    const long b = whole(talent(hero_id, StatKey::lifesteal) * 100.0);
    return pct_pair("Вампиризм   ", b, b + whole(bonus.get(StatKey::lifesteal) * 100.0));
  }
  if (school == "lightning") {
    // Attack speed divides the interval: 1.5 s with a bonus of 0.25 gives 1.2 s.
    return "Интервал   " + _digits(hero.interval) + " с → " +
           _digits(hero.interval / (1.0 + bonus.get(StatKey::attack_speed))) + " с";
  }
  if (school == "light") {
    const double extra = GameDatabase::level_health_bonus(3);
    const double own = talent(hero_id, StatKey::hp_pct);
    // The branch's share adds to the talents' share instead of multiplying it, and the level bonus
    // stays outside both. With hp 1000, own 0.1, bonus 0.2 and extra 50 the line reads 1150 →
    // 1350.
    return "Здоровье   " + _digits((1.0 + own) * hero.hp + extra) + " → " +
           _digits((1.0 + own + bonus.get(StatKey::hp_pct)) * hero.hp + extra);
  }
  if (school == "velkor") {
    // Mana is a plain amount, not a share, and is rounded down so that the line does not promise a
    // point the hero lacks: 24.9 shows 24.
    return "Старт   0 → " + std::to_string(static_cast<long>(std::floor(bonus.get(StatKey::start_mana)))) + " из 100";
  }
  // Fixed text that reads nothing from `bonus`, so it does not follow the catalog.
  if (school == "necro") return "Атака спутника на ур. 4   16 → 20";
  return "";
}

// The views point at string literals and so outlive the call; a text built here at run time would
// not.
std::string_view PathDialog::_mechanic(std::string_view school) {
  if (school == "tactics") return "Обычные атаки героя бьют сильнее. Заклинания наносят прежний урон.";
  // The 12 is written out here, while `_example` computes its gain from the branch's crit stat.
  if (school == "shadow") return "При обычной атаке героя шанс крита растёт на 12 процентных пунктов.";
  if (school == "fire") return "Усиливает урон всех школ и обычных атак.";
  if (school == "ice") return "В начале каждого боя герой получает щит от максимального здоровья.";
  if (school == "blood") return "Часть прямого урона по здоровью врага лечит героя.";
  if (school == "lightning") return "Герой чаще бьёт. Перезарядка навыков остаётся прежней.";
  if (school == "light") return "Увеличивает максимальное здоровье героя с начала боя.";
  if (school == "velkor") return "Каждый бой герой начинает с запасом маны. Для ульты нужно 100.";
  if (school == "poison") return "Усиливает прямой урон навыков всех школ.";
  if (school == "necro") return "Усиление получают и спутник, и другие призванные существа.";
  return "";
}

}  // namespace velkor
