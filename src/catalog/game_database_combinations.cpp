/*
 * Builds the formation and recipe tables on first use and answers from them which combinations a
 * build unlocks, which one acts and how far a formation is. A build is reduced to school counts,
 * and `visit_unlocked` tests those against the tables in a fixed order; listing the unlocked ids
 * and choosing the acting one differ in the visitor they hand it. Formation progress is worked out
 * separately, from counts the caller supplies. The paired-grimoire and active-school lookups read
 * the cards themselves, not the counts.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "catalog/key_index.h"
#include "core/text_format.h"

namespace velkor {

namespace {

// The two overloads let one template serve builds of full entries and builds of bare ids. They
// must stand before the templates: for `std::string`, argument-dependent lookup searches only
// `std`, so an overload declared further down would not be found.
const std::string& entry_id(const BuildEntry& entry) {
  return entry.id;
}
const std::string& entry_id(const std::string& id) {
  return id;
}

FormationRecord formation_row(std::string id, std::string name, std::string desc, std::string counter,
                              std::string shape, int groups, int threshold, std::string color) {
  FormationRecord record;
  record.id = std::move(id);
  record.name = std::move(name);
  record.desc = std::move(desc);
  record.counter = std::move(counter);
  record.cooldown = 0;
  record.shape = std::move(shape);
  record.groups = groups;
  record.threshold = threshold;
  record.color = std::move(color);
  return record;
}

RecipeRecord recipe_row(std::string id, std::string name, std::string first, std::string second,
                        double cooldown, std::string desc, std::string counter) {
  RecipeRecord record;
  record.id = std::move(id);
  record.name = std::move(name);
  record.desc = std::move(desc);
  record.counter = std::move(counter);
  record.cooldown = cooldown;
  record.schools = {std::move(first), std::move(second)};
  return record;
}

// In all three rows `groups` times `threshold` is 6 (2 × 3, 3 × 2, 1 × 6). `shape` is written by
// hand, so it has to change together with the two numbers.
std::vector<FormationRecord> build_formations() {
  return {
      formation_row("balance", "Равновесие",
                    "При 50% HP или ниже — щит 14% от максимума HP на 4 с. Один раз за бой.",
                    "Придержите сильный удар, пока щит не спадёт.", "3 + 3", 2, 3, "#76d7ff"),
      formation_row("prism", "Призма", "Через 4 с — +20 маны и −2 с двум самым долгим перезарядкам.",
                    "Оглушение отсрочит ульту.", "2 + 2 + 2", 3, 2, "#d99cff"),
      formation_row("mastery", "Мастерство",
                    "Через 3 с герой атакует на 10% быстрее в течение 4 с. Один раз за бой.",
                    "Замедление или заморозка сократят число ударов.", "6", 1, 6, "#ffcb64"),
  };
}

// The rows form a ring: the second school of one is the first of the next, and "sun" leads from
// light back to fire, so a school belongs to exactly two recipes. Row order decides which one
// `active_recipe` falls back on.
std::vector<RecipeRecord> build_recipes() {
  return {
      recipe_row("stormfire", "Грозовой пожар", "fire", "lightning", 5,
                 "Молния по горящей цели наносит ещё 45 урона.", "Щит или раннее оглушение."),
      recipe_row("flash", "Слепая вспышка", "lightning", "shadow", 5,
                 "После уклонения следующая автоатака в течение 3 с добавляет 50 урона молнией.",
                 "Урон со временем."),
      recipe_row("crimson", "Багровая тень", "shadow", "blood", 5,
                 "Критическая автоатака лечит на 4% от максимума HP.", "Заморозка."),
      recipe_row("second_life", "Вторая жизнь", "blood", "necro", 6,
                 "Гибель своего призванного бойца лечит на 5% от максимума HP.", "Быстрый урон."),
      recipe_row("garden", "Мёртвый сад", "necro", "poison", 4,
                 "Удар призванного существа по отравленной цели добавляет 36 урона.", "Урон по площади."),
      recipe_row("violet", "Фиолетовый яд", "poison", "velkor", 5,
                 "Прямой урон активного навыка по отравленной цели даёт 12 маны.", "Щит до заклинания."),
      recipe_row("echo", "Хрустальное эхо", "velkor", "ice", 5,
                 "Прямой урон активного навыка по замедленной цели даёт щит 4% HP на 3 с.",
                 "Яд проходит сквозь щиты."),
      recipe_row("winter", "Зимний заслон", "ice", "tactics", 4,
                 "Замедленный враг, ударивший героя автоатакой, получает 36 урона.", "Урон заклинаниями."),
      recipe_row(
          "dawn", "Страж рассвета", "tactics", "light", 6,
          "Сломанный щит даёт +16 брони на 3 с. С 30 с ульта ещё и отнимает у цели столько HP, сколько её "
          "щит поглотил вашего урона со времени вашей прошлой ульты, но не больше 40% от максимума HP цели.",
          "Яд не ломает щит."),
      recipe_row("sun", "Солнечный венец", "light", "fire", 6, "Наложенное горение даёт щит 5% HP на 3 с.",
                 "Яд проходит сквозь щиты."),
  };
}

const KeyIndex& formation_index() {
  static const KeyIndex index(GameDatabase::formations());
  return index;
}

const KeyIndex& recipe_index() {
  static const KeyIndex index(GameDatabase::recipes());
  return index;
}

// Calls `visit` with each combination id that builds of `build_size` entries
// and these school counts unlock: recipes in table order, then formations;
// stops early when `visit` answers true.
template <typename Visit>
void visit_unlocked(std::size_t build_size, const SchoolCounts& counts, Visit visit) {
  // A recipe needs counts of six in total and so does a formation, while a card gives at most two
  // (its own school and, at three stars, its echo school), so fewer than three entries cannot
  // unlock anything.
  if (build_size < 3) return;
  for (const RecipeRecord& recipe : GameDatabase::recipes()) {
    const int a = counts.of(recipe.schools[0]);
    const int b = counts.of(recipe.schools[1]);
    // Either school may be the larger one: fire 4 with lightning 2 and fire 2 with lightning 4
    // both unlock "stormfire", 3 with 3 does not. `visit` stands last in the condition, so it is
    // called for unlocked recipes alone.
    if (std::max(a, b) >= 4 && std::min(a, b) >= 2 && visit(recipe.id)) return;
  }
  for (const FormationRecord& formation : GameDatabase::formations()) {
    int reaching = 0;
    for (const auto& [school, count] : counts.entries) {
      // A school counts once however far it exceeds the threshold: six fire cards make one group
      // for "balance", not two.
      if (count >= formation.threshold) ++reaching;
    }
    if (reaching >= formation.groups && visit(formation.id)) return;
  }
}

template <typename Entry>
std::vector<std::string> unlocked_by(std::span<const Entry> build) {
  std::vector<std::string> unlocked;
  if (build.size() < 3) return unlocked;
  visit_unlocked(build.size(), GameDatabase::school_counts(build), [&unlocked](const std::string& id) {
    unlocked.push_back(id);
    // Answering false keeps the walk going, so the list is complete. With fire 4, lightning 2 and
    // light 2 it is "stormfire", "sun", "prism".
    return false;
  });
  return unlocked;
}

template <typename Entry>
int active_schools_of(std::span<const Entry> build) {
  std::vector<std::string_view> marked;
  for (const Entry& entry : build) {
    const SkillRecord& card = GameDatabase::skill(entry_id(entry));
    if (!card.is_active()) continue;
    if (std::find(marked.begin(), marked.end(), card.school) == marked.end()) marked.push_back(card.school);
  }
  return static_cast<int>(marked.size());
}

template <typename Entry>
std::vector<std::string> grimoire_pairs_of(std::span<const Entry> build) {
  std::vector<std::string> paired;
  std::vector<std::pair<std::string, std::string>> last_seen;  // school → last eligible card id
  for (const Entry& entry : build) {
    const std::string& id = entry_id(entry);
    const std::string school = GameDatabase::grimoire_school(id);
    if (school.empty() || std::find(paired.begin(), paired.end(), school) != paired.end()) continue;
    auto seen = std::find_if(last_seen.begin(), last_seen.end(),
                             [&](const auto& row) { return row.first == school; });
    if (seen == last_seen.end()) {
      last_seen.emplace_back(school, id);
      continue;
    }
    // A second copy of the same card makes no pair; a different card does. Cards fire A, ice A,
    // ice B, fire B give ice first and then fire, because the order follows the completing card.
    if (seen->second != id) paired.push_back(school);
    seen->second = id;
  }
  return paired;
}

}  // namespace

const std::vector<FormationRecord>& GameDatabase::formations() {
  static const std::vector<FormationRecord> table = build_formations();
  return table;
}

const std::vector<RecipeRecord>& GameDatabase::recipes() {
  static const std::vector<RecipeRecord> table = build_recipes();
  return table;
}

bool GameDatabase::has_formation(std::string_view id) {
  return formation_index().find(id).has_value();
}

bool GameDatabase::has_recipe(std::string_view id) {
  return recipe_index().find(id).has_value();
}

const FormationRecord& GameDatabase::formation(std::string_view id) {
  static const FormationRecord none;
  auto found = formation_index().find(id);
  return found ? formations()[*found] : none;
}

const RecipeRecord& GameDatabase::recipe(std::string_view id) {
  static const RecipeRecord none;
  auto found = recipe_index().find(id);
  return found ? recipes()[*found] : none;
}

std::vector<std::string> GameDatabase::recipe_ids() {
  std::vector<std::string> ids;
  for (const RecipeRecord& recipe : recipes()) ids.push_back(recipe.id);
  for (const FormationRecord& formation : formations()) ids.push_back(formation.id);
  return ids;
}

const CombinationRecord& GameDatabase::recipe_info(std::string_view id) {
  if (has_formation(id)) return formation(id);
  return recipe(id);
}

std::string GameDatabase::recipe_shape(std::string_view id) {
  // The fallback text states the recipe rule of `visit_unlocked`: four of one school and two of
  // the other.
  return has_formation(id) ? formation(id).shape : std::string("4 + 2");
}

FormationGoal GameDatabase::formation_goal(std::string_view id, const SchoolCounts& counts,
                                           std::span<const std::string> schools, const SchoolCounts& pools) {
  if (!has_formation(id)) return {};
  const FormationRecord& shape = formation(id);
  const int threshold = shape.threshold;

  std::vector<std::string> eligible;
  for (const std::string& school : schools) {
    if (!has_school(school) || std::find(eligible.begin(), eligible.end(), school) != eligible.end())
      continue;
    // Drops a school that cannot reach the threshold even with its pool added: at threshold 3, a
    // count of 1 with a pool of 1 falls out, with a pool of 2 it stays. A repeated school was
    // skipped above, as it would fill two groups with the same cards.
    if (counts.of(school) + pools.find(school).value_or(threshold) >= threshold) eligible.push_back(school);
  }
  // The fullest schools come first and so become the chosen ones; the stable sort leaves ties in
  // the caller's order.
  std::stable_sort(eligible.begin(), eligible.end(),
                   [&](const std::string& a, const std::string& b) { return counts.of(a) > counts.of(b); });

  FormationGoal goal;
  goal.name = shape.name;
  goal.text = "Не хватает доступных школ";
  goal.needed = -1;
  // On this early return `pair`, `targets` and `useful` stay empty, and `needed` is −1 rather than
  // a number of cards.
  if (eligible.size() < static_cast<std::size_t>(shape.groups)) return goal;

  goal.needed = 0;
  std::string lines;
  for (int i = 0; i < shape.groups; ++i) {
    const std::string& school = eligible[i];
    // Capped so that a surplus in one school does not hide a gap in another: for "balance", counts
    // of 4 and 1 give 3 and 1, so `needed` is 0 + 2 = 2.
    const int have = std::min(threshold, counts.of(school));
    goal.pair.push_back(school);
    goal.targets.push_back(threshold);
    goal.needed += threshold - have;
    if (!lines.empty()) lines += "  +  ";
    // A group still at zero is shown as "Любая", since another eligible school without cards would
    // do as well.
    lines += (have == 0 ? std::string("Любая") : school_name(school)) + " " + TextFormat::integer(have) +
             "/" + TextFormat::integer(threshold);
  }
  const int last_count = counts.of(goal.pair.back());
  for (const std::string& school : eligible) {
    const int count = counts.of(school);
    // A card helps when its school is at least level with the weakest chosen one. For "balance"
    // with fire 2, ice 1 and shadow 1 all three qualify: shadow is not chosen, but one more card
    // would lift it past ice. Once the weakest has reached the threshold, the list is empty.
    if (count >= last_count && count < threshold) goal.useful.push_back(school);
  }
  goal.text = goal.needed == 0 ? std::string("Сочетание собрано") : lines;
  return goal;
}

std::vector<std::string> GameDatabase::available_recipes(std::span<const BuildEntry> build) {
  return unlocked_by(build);
}

std::vector<std::string> GameDatabase::available_recipes(std::span<const std::string> build) {
  return unlocked_by(build);
}

std::string GameDatabase::active_recipe(std::span<const BuildEntry> build, std::string_view recipe) {
  if (build.size() < 3) return {};
  return active_recipe(build, school_counts(build), recipe);
}

// `counts` must belong to this same build, of which nothing but the size is read here.
std::string GameDatabase::active_recipe(std::span<const BuildEntry> build, const SchoolCounts& counts,
                                        std::string_view recipe) {
  const std::string* first = nullptr;
  bool chosen = false;
  visit_unlocked(build.size(), counts, [&](const std::string& id) {
    if (first == nullptr) first = &id;
    // Overwritten at each visited id, which works because a match ends the walk at once and so
    // remains the last value. An empty `recipe` matches no id and leads to the first unlocked one.
    chosen = id == recipe;
    return chosen;
  });
  if (chosen) return std::string(recipe);
  return first != nullptr ? *first : std::string();
}

int GameDatabase::active_school_count(std::span<const BuildEntry> build) {
  return active_schools_of(build);
}

int GameDatabase::active_school_count(std::span<const std::string> build) {
  return active_schools_of(build);
}

std::string GameDatabase::grimoire_school(std::string_view skill_id) {
  const SkillRecord& card = skill(skill_id);
  if (!card.is_active() || card.is_ritual()) return "";
  for (const ActionRecord& action : card.actions) {
    // One stun or freeze among the card's actions keeps it out of pairs, whatever else it does.
    if (action.type == "stun" || action.type == "freeze") return "";
  }
  return card.school;
}

std::vector<std::string> GameDatabase::grimoire_pairs(std::span<const BuildEntry> build) {
  return grimoire_pairs_of(build);
}

std::vector<std::string> GameDatabase::grimoire_pairs(std::span<const std::string> build) {
  return grimoire_pairs_of(build);
}

}  // namespace velkor
