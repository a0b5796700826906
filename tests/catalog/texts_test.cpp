/*
 * Holds the game's texts against the data they describe, by pulling the numbers out of a text and
 * comparing them with those in the matching record. The comparison runs both ways: card and
 * ultimate texts may state no number their record lacks, and card and hero texts must state the
 * main numbers their data uses. numbers_in supplies the text side, numbers_of and main_numbers_of
 * the data side, and holds joins the two. numbers_of is generous and lists a value in both its
 * forms, while main_numbers_of gives the single form a text must show. The last test checks how
 * numbers are typed, not their values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "catalog/game_database.h"

namespace velkor {
namespace {

using DB = GameDatabase;

// The numbers a text states, with a decimal comma ("0,3" is 0.3).
std::vector<double> numbers_in(const std::string& text) {
  // The text is read byte by byte. Bytes of Cyrillic letters can be negative as char, which
  // isdigit does not accept, hence the casts. Signs are skipped, so "−2 с" gives 2.
  std::vector<double> found;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::string digits;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i++];
    // A comma belongs to the number only with a digit right after it: "1,75 с" gives 1.75, while
    // in "5, " the number ends at 5.
    if (i + 1 < text.size() && text[i] == ',' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      digits += '.';
      ++i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i++];
    }
    found.push_back(std::stod(digits));
  }
  return found;
}

// Every number a record holds, as written in texts: fractions also as per cent.
void add_number(std::vector<double>& out, double value) {
  // 0.085 goes in as 0.085 and as 8.5; rounding to two decimals removes the binary noise of the
  // multiplication.
  out.push_back(value);
  out.push_back(std::round(value * 10000.0) / 100.0);
}

std::vector<double> numbers_of(const std::vector<ActionRecord>& actions) {
  std::vector<double> out;
  static const char* keys[] = {
      "amount",       "percent_max",  "dps",        "duration",   "value",           "bonus",
      "threshold",    "jumps",        "count",      "hp",         "attack",          "seconds",
      "crit_bonus",   "low_hp_bonus", "burn_bonus", "slow_bonus", "companion_bonus", "creature_bonus",
      "summon_bonus", "poison_bonus"};
  for (const ActionRecord& action : actions) {
    // number gives no value for a key the action does not hold, so only fields that are set count.
    // A new numeric field that texts mention has to be added to this list, or those texts can
    // fail.
    for (const char* key : keys) {
      if (auto value = action.number(key)) add_number(out, *value);
    }
  }
  return out;
}

bool holds(const std::vector<double>& values, double number) {
  for (double value : values) {
    // The values come out of multiplications and divisions, so an exact comparison could miss
    // equal numbers.
    if (std::abs(value - number) < 1e-9) return true;
  }
  return false;
}

TEST(TextsTest, CardTextsStateOnlyTheCardsOwnNumbers) {
  for (const SkillRecord& card : DB::skills()) {
    // A stated number passes if it matches any of the card's collected values: action fields,
    // chance or stats, as stored or as per cent.
    std::vector<double> values = numbers_of(card.actions);
    if (card.chance) add_number(values, *card.chance);
    for (const auto& [key, value] : card.stats.entries()) add_number(values, value);
    for (double number : numbers_in(card.desc))
      EXPECT_TRUE(holds(values, number)) << card.id << ": " << number;
  }
}

TEST(TextsTest, CardTextsStateTheMainAmounts) {
  for (const SkillRecord& card : DB::skills()) {
    const std::vector<double> stated = numbers_in(card.desc);
    for (const ActionRecord& action : card.actions) {
      for (const char* key : {"amount", "dps", "hp", "attack", "bonus", "seconds"}) {
        auto value = action.number(key);
        if (!value) continue;
        // A slow amount is stored as a fraction but written as per cent, so 0.35 must appear as
        // 35.
        const double shown = (action.type == "slow") ? *value * 100.0 : *value;
        EXPECT_TRUE(holds(stated, std::round(shown * 100.0) / 100.0))
            << card.id << " " << key << " " << shown;
      }
    }
    // A chance of 1 is certain and need not be mentioned; 0.25 must appear as 25.
    if (card.chance && *card.chance < 1.0) {
      EXPECT_TRUE(holds(stated, std::round(*card.chance * 100.0))) << card.id;
    }
  }
}

TEST(TextsTest, UltimateTextsStateOnlyTheirActionsNumbers) {
  for (const HeroRecord& hero : DB::heroes()) {
    const std::vector<double> values = numbers_of(hero.ult.actions);
    for (double number : numbers_in(hero.ult.desc)) {
      EXPECT_TRUE(holds(values, number)) << hero.id << ": " << number;
    }
  }
}

// The numbers a hero text must state for its actions: amounts (a slow as per
// cent), shares of maximum HP and the threshold as per cent, damage over time,
// durations and the damage bonuses.
std::vector<double> main_numbers_of(const std::vector<ActionRecord>& actions) {
  std::vector<double> out;
  for (const ActionRecord& action : actions) {
    for (const char* key : {"amount", "dps", "duration", "bonus", "hp", "attack", "summon_bonus", "poison_bonus",
                            "seconds"}) {
      auto value = action.number(key);
      if (!value) continue;
      // The string_view makes this compare characters; two plain char pointers would be compared
      // by address.
      const bool per_cent = action.type == "slow" && std::string_view(key) == "amount";
      out.push_back(per_cent ? std::round(*value * 100.0) : *value);
    }
    for (const char* key : {"percent_max", "threshold"}) {
      // One decimal of the per cent value is kept, so 0.085 becomes 8.5 and 0.5 becomes 50.
      if (auto value = action.number(key)) out.push_back(std::round(*value * 1000.0) / 10.0);
    }
  }
  return out;
}

TEST(TextsTest, HeroTextsStateTheNumbersTheirActionsUse) {
  for (const HeroRecord& hero : DB::heroes()) {
    const std::vector<double> passive_text = numbers_in(hero.passive.desc);
    std::vector<double> passive_numbers = main_numbers_of(hero.passive.actions);
    // The product is not rounded here; the tolerance in holds absorbs an error such as
    // 28.999999999999996 for 29.
    if (hero.passive.chance && *hero.passive.chance < 1.0) passive_numbers.push_back(*hero.passive.chance * 100.0);
    if (hero.passive.cooldown) passive_numbers.push_back(*hero.passive.cooldown);
    for (double number : passive_numbers) EXPECT_TRUE(holds(passive_text, number)) << hero.id << ": " << number;

    // The storm ultimate of "volt" speaks of its chain discharges without numbers.
    std::vector<ActionRecord> ult = hero.ult.actions;
    // ult is a copy, so removing the chain actions leaves the catalog record as it was.
    if (hero.id == "volt") std::erase_if(ult, [](const ActionRecord& a) { return a.type == "chain"; });
    const std::vector<double> ult_text = numbers_in(hero.ult.desc);
    for (double number : main_numbers_of(ult)) EXPECT_TRUE(holds(ult_text, number)) << hero.id << ": " << number;
  }
}

TEST(TextsTest, NoHyphenMinusBeforeANumber) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const SkillRecord& card : DB::skills()) texts.emplace_back(card.id, card.desc);
  for (const HeroRecord& hero : DB::heroes()) {
    texts.emplace_back(hero.id, hero.passive.desc);
    texts.emplace_back(hero.id, hero.ult.desc);
    texts.emplace_back(hero.id, hero.bio);
  }
  for (const RelicRecord& relic : DB::relics()) texts.emplace_back(relic.id, relic.desc);
  for (const TacticalRelic& relic : DB::tactical_relics()) texts.emplace_back(relic.id, relic.text);
  for (const std::string& id : DB::recipe_ids()) {
    texts.emplace_back(id, DB::recipe_info(id).desc);
    texts.emplace_back(id, DB::recipe_info(id).counter);
  }
  for (const auto& [id, text] : texts) {
    EXPECT_FALSE(text.empty()) << id;
    // The bound is written as i + 1 < size() because size() - 1 would wrap around for an empty
    // text, and the EXPECT above does not stop the loop.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      // Only the ASCII hyphen matches; the typographic minus sign is a different, multi-byte
      // character and passes.
      const bool hyphen_number = text[i] == '-' && std::isdigit(static_cast<unsigned char>(text[i + 1]));
      EXPECT_FALSE(hyphen_number) << id << ": " << text;
    }
    // Decimal points never appear between digits: the interface writes commas.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
      // A full stop that ends a sentence after a number passes, because a digit must stand on both
      // sides.
      const bool point = text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                         std::isdigit(static_cast<unsigned char>(text[i + 1]));
      EXPECT_FALSE(point) << id << ": " << text;
    }
  }
}

}  // namespace
}  // namespace velkor
