/*
 * Answers small catalog lookups from constant tables and tallies a build's cards per school. Ranks
 * start at 1 while the arrays here start at 0, so lookups subtract one. Stars, and levels for
 * odds, health and slots, are clamped into range first, whereas an unknown rarity or seat gets a
 * neutral fallback. Both school_counts overloads share one template, which reads entries through
 * overloaded helpers and finds each card in the skill catalog.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "core/same_key.h"

namespace velkor {

namespace {

constexpr std::array<std::string_view, 4> RARITY_NAMES = {"ОБЫЧНЫЙ", "РЕДКИЙ", "ЭПИЧЕСКИЙ", "ЛЕГЕНДАРНЫЙ"};
constexpr std::array<std::string_view, 4> RARITY_COLORS = {"#aab0c2", "#58a6ff", "#c07cff", "#ffc35c"};
constexpr std::array<double, 3> STAR_MULT = {1.0, 1.6, 2.5};
// Each row sums to 1, so changing one entry needs a balancing change in its row. A clamped level
// indexes this table and LEVEL_HEALTH_BONUS directly, so MAX_LEVEL must not exceed their six rows.
constexpr std::array<std::array<double, 4>, 6> SHOP_ODDS = {{
    {0.55, 0.3, 0.13, 0.02},
    {0.45, 0.33, 0.18, 0.04},
    {0.35, 0.35, 0.24, 0.06},
    {0.25, 0.35, 0.3, 0.1},
    {0.18, 0.3, 0.35, 0.17},
    {0.1, 0.25, 0.4, 0.25},
}};
constexpr std::array<int, 6> LEVEL_HEALTH_BONUS = {0, 100, 125, 225, 350, 400};

bool is_rarity(int rarity) {
  return rarity >= 1 && rarity <= 4;
}
int clamp_level(int level) {
  return std::clamp(level, 1, GameDatabase::MAX_LEVEL);
}

AiProfile rival(std::string name, std::string title, std::string hero, std::string style,
                std::vector<std::string> preferred, int reserve, double reroll, double synergy_focus,
                int buys) {
  return {std::move(name),  std::move(title),     std::move(hero),
          std::move(style), std::move(preferred), reserve,
          reroll,           synergy_focus,        buys};
}

// Row order is seat order: seat 1 gets the first row, seat 7 the last.
std::vector<AiProfile> build_profiles() {
  return {
      rival("Ксандр Пепельный", "Агрессивный темповик", "ignis", "tempo", {"fire", "lightning", "shadow"}, 0,
            0.55, 0.35, 3),
      rival("Леди Морра", "Жадный экономист", "slyva", "greed", {"ice", "velkor", "light"}, 28, 0.1, 0.45, 1),
      rival("Вэйл Безликий", "Сборщик синергий", "kage", "synergy", {"shadow", "blood", "tactics"}, 8, 0.2,
            0.95, 2),
      rival("Брат Гниль", "Некро-комбинатор", "morwen", "necro", {"necro", "poison", "blood"}, 12, 0.25, 0.8,
            2),
      rival("Аврора", "Собиратель реликвий", "aurea", "value", {"light", "tactics", "velkor"}, 14, 0.35, 0.6,
            3),
      rival("Вольт-Младший", "Лудоман-темповик", "volt", "tempo", {"lightning", "fire", "velkor"}, 2, 0.8,
            0.3, 4),
      rival("Кровавая Вдова", "Охотница за слабыми", "vlad", "hunter", {"blood", "shadow", "poison"}, 6, 0.45,
            0.7, 2),
  };
}

const std::string& entry_id(const BuildEntry& entry) {
  return entry.id;
}
const std::string& entry_id(const std::string& id) {
  return id;
}

// The echo school that a three-star entry adds; none for a plain id.
std::string_view echo_of(const BuildEntry& entry) {
  // The view points into the entry's own string, so it is valid only while the build is.
  return entry.star == 3 ? std::string_view(entry.echo) : "";
}
std::string_view echo_of(const std::string&) {
  return "";
}

template <typename Entry>
SchoolCounts counts_of(std::span<const Entry> build) {
  SchoolCounts counts;
  counts.entries.reserve(GameDatabase::SCHOOL_ORDER.size());
  for (auto at = build.begin(); at != build.end(); ++at) {
    const Entry& entry = *at;
    const std::string& id = entry_id(entry);
    // A card counts once, at its first entry.
    const bool repeated = std::any_of(
        build.begin(), at, [&id](const Entry& earlier) { return same_key(entry_id(earlier), id); });
    // A repeat is skipped whole, echo included: if the first copy has one star and a later one
    // three, the later echo adds nothing.
    if (repeated) continue;
    const SkillRecord& card = GameDatabase::skill(id);
    if (card.empty()) continue;
    const std::string& school = card.school;
    counts.add(school, 1);
    const std::string_view echo = echo_of(entry);
    // An echo equal to the card's own school adds nothing, so one card gives a school at most 1. A
    // three-star fire card with echo "ice" yields fire 1 and ice 1.
    if (!echo.empty() && echo != school && GameDatabase::has_school(echo)) counts.add(echo, 1);
  }
  return counts;
}

}  // namespace

const std::vector<AiProfile>& GameDatabase::ai_profiles() {
  static const std::vector<AiProfile> table = build_profiles();
  return table;
}

const AiProfile& GameDatabase::ai_profile(int seat) {
  static const AiProfile none;
  const auto& table = ai_profiles();
  if (seat < 1 || seat > static_cast<int>(table.size())) return none;
  return table[seat - 1];
}

std::string_view GameDatabase::rarity_name(int rarity) {
  return is_rarity(rarity) ? RARITY_NAMES[rarity - 1] : "—";
}

std::string_view GameDatabase::rarity_color(int rarity) {
  return is_rarity(rarity) ? RARITY_COLORS[rarity - 1] : "#ffffff";
}

// RARITY_PRICES is indexed by the rarity itself, not by rarity - 1 as the name and color tables
// are.
int GameDatabase::rarity_price(int rarity) {
  return is_rarity(rarity) ? RARITY_PRICES[rarity] : 0;
}

double GameDatabase::star_mult(int star) {
  return STAR_MULT[std::clamp(star, 1, MAX_STARS) - 1];
}

const std::array<double, 4>& GameDatabase::odds_for_level(int level) {
  return SHOP_ODDS[clamp_level(level) - 1];
}

int GameDatabase::level_health_bonus(int level) {
  return LEVEL_HEALTH_BONUS[clamp_level(level) - 1];
}

// Level 1 gives 4 slots and each further level one more; level 0 or below also gives 4.
int GameDatabase::slots_for_level(int level) {
  return 3 + clamp_level(level);
}

// -1 means there is no further level to buy. Otherwise level 1 reads the first cost, lower levels
// read it too, and the upper clamp keeps the index inside the table.
int GameDatabase::level_up_cost(int level) {
  if (level >= MAX_LEVEL) return -1;
  return LEVEL_COSTS[std::clamp(level - 1, 0, static_cast<int>(LEVEL_COSTS.size()) - 1)];
}

bool GameDatabase::is_relic_round(int round) {
  return std::find(RELIC_ROUNDS.begin(), RELIC_ROUNDS.end(), round) != RELIC_ROUNDS.end();
}

SchoolCounts GameDatabase::school_counts(std::span<const BuildEntry> build) {
  return counts_of(build);
}

SchoolCounts GameDatabase::school_counts(std::span<const std::string> build) {
  return counts_of(build);
}

}  // namespace velkor
