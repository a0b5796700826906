// The constant tables of the three-versus-three battle. The bond rows are part
// of the battle's determinism: a change changes every team battle.
#include <algorithm>

#include "battle/team_sim.h"

namespace velkor {

// Fixed data of the team battle: team names and colours, the school pairs that make a joint
// strike, and the bonds of the heroes. Two lookups scan the rows in order, which is enough for
// tables this small. The tables are static and constant, so a returned row pointer stays valid
// throughout a battle.
const std::array<std::string_view, 2> TeamSim::TEAM_NAMES = {"Лазурь", "Янтарь"};
// Matched by position with TEAM_NAMES, so the two arrays must keep the same order.
const std::array<std::string_view, 2> TeamSim::COLORS = {"#65cfff", "#ffb465"};

// The keys must equal the school strings of the catalog cards. Each school stands in just one row,
// so it has a single partner, and two hits of the same school never link.
const std::array<TeamLink, 5> TeamSim::LINKS = {{
    {"fire", "lightning", "Огненный разряд"},
    {"ice", "tactics", "Ледяной раскол"},
    {"blood", "shadow", "Багровая охота"},
    {"light", "velkor", "Звёздный свет"},
    {"necro", "poison", "Гнилая поросль"},
}};

// hero, name, text, kind, amount, duration, first cast, period.
const std::array<TeamBond, 24> TeamSim::BONDS = {{
    {"ignis", "Искра пламени", "Усиливает урон на 12% на 4 с", "power", 0.12, 4.0, 6.0, 14.0},
    {"slyva", "Ледяной покров", "Даёт щит 110 на 5 с", "shield", 110.0, 5.0, 5.0, 12.0},
    {"morwen", "Шёпот могилы", "Даёт 20 маны", "mana", 20.0, 0.0, 8.0, 16.0},
    {"kage", "Теневой шаг", "Ускоряет атаки на 15% на 4 с", "haste", 0.15, 4.0, 6.0, 13.0},
    {"aurea", "Луч надежды", "Лечит на 80", "heal", 80.0, 0.0, 5.0, 10.0},
    {"volt", "Заряд бури", "Даёт 18 маны", "mana", 18.0, 0.0, 7.0, 14.0},
    {"thrag", "Попутный гром", "Ускоряет атаки на 12% на 5 с", "haste", 0.12, 5.0, 6.0, 14.0},
    {"bombur", "Пороховой запал", "Усиливает урон на 10% на 5 с", "power", 0.10, 5.0, 7.0, 15.0},
    {"elowen", "Роса рощи", "Лечит на 70", "heal", 70.0, 0.0, 5.0, 11.0},
    {"vlad", "Кровная клятва", "Лечит на 60", "heal", 60.0, 0.0, 6.0, 12.0},
    {"rune", "Руна заслона", "Снижает получаемый урон на 15% на 4 с", "ward", 0.15, 4.0, 6.0, 14.0},
    {"pest", "Противоядие", "Снимает весь периодический урон", "cleanse", 0.0, 0.0, 6.0, 12.0},
    {"lyra", "Попутный ветер", "Ускоряет атаки на 14% на 4 с", "haste", 0.14, 4.0, 6.0, 13.0},
    {"orin", "Прибойный щит", "Даёт щит 100 на 5 с", "shield", 100.0, 5.0, 5.0, 12.0},
    {"saira", "Маска ярости", "Усиливает урон на 12% на 4 с", "power", 0.12, 4.0, 6.0, 14.0},
    {"bran", "Звон заслона", "Снижает получаемый урон на 12% на 5 с", "ward", 0.12, 5.0, 6.0, 14.0},
    {"nima", "Очищающая спора", "Снимает весь периодический урон", "cleanse", 0.0, 0.0, 7.0, 11.0},
    {"eid", "Заводной ключ", "Даёт 20 маны", "mana", 20.0, 0.0, 8.0, 15.0},
    {"solan", "Солнечная стража", "Даёт щит 90 на 5 с", "shield", 90.0, 5.0, 5.0, 12.0},
    {"vesna", "Меткий глаз", "Усиливает урон на 10% на 5 с", "power", 0.10, 5.0, 7.0, 15.0},
    {"nyxar", "Звёздный прилив", "Даёт 22 маны", "mana", 22.0, 0.0, 8.0, 16.0},
    {"selene", "Дух-хранитель", "Даёт щит 80 на 6 с", "shield", 80.0, 6.0, 5.0, 12.0},
    {"ragnar", "Ярость тура", "Усиливает урон на 14% на 3 с", "power", 0.14, 3.0, 6.0, 13.0},
    {"iskra", "Кованый щит", "Даёт щит 100 на 4 с", "shield", 100.0, 4.0, 5.0, 12.0},
}};

// The order of the schools does not matter: "lightning" with "fire" finds the first row just as
// "fire" with "lightning" does. The empty result means no pair, which the joint strike relies on,
// so a row needs a name that is not empty.
std::string_view TeamSim::combo_name(std::string_view a, std::string_view b) {
  for (const TeamLink& link : LINKS) {
    if ((link.first == a && link.second == b) || (link.first == b && link.second == a)) return link.name;
  }
  return {};
}

// Returns null for a hero without a row, who then never casts a bond. The setup reads the first
// cast time from the row and the due check the period: "aurea" starts at 5 and repeats every 10.
// The period must stay above zero, or the next cast time would never move on.
const TeamBond* TeamSim::bond(std::string_view hero_id) {
  const auto row = std::find_if(BONDS.begin(), BONDS.end(), [hero_id](const TeamBond& b) { return b.hero_id == hero_id; });
  return row != BONDS.end() ? &*row : nullptr;
}

}  // namespace velkor
