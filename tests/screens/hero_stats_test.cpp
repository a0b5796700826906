// The hero stat snapshot: the clean seat copy, the number form, the base rows
// with their bonus titles and card sources, and the effect rows read from the
// duel's own silent set-up.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "core/text_format.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

const std::vector<std::string> SCHOOLS{"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};

// The id is 3, not 0, because _copy sets it to 0: a test can then tell the cleaned copy from the
// seat it passed in.
Participant seat(std::string hero, int64_t level = 1) {
  Participant p;
  p.id = 3;
  p.hero_id = std::move(hero);
  p.level = level;
  return p;
}

// Branch 0 is a branch like any other and std::nullopt means none, so leaving the argument out
// differs from passing nullopt.
BuildEntry card(std::string id, int star = 1, std::optional<int> branch = 0) {
  BuildEntry entry;
  entry.id = std::move(id);
  entry.star = star;
  entry.branch = branch;
  return entry;
}

// The catalog cards that answer the test, in table order.
std::vector<std::string> cards_where(const std::function<bool(const SkillRecord&)>& test) {
  std::vector<std::string> ids;
  for (const SkillRecord& record : GameDatabase::skills()) {
    if (test(record)) ids.push_back(record.id);
  }
  return ids;
}

std::vector<std::string> ids_of(const StatSnapshot& snap) {
  std::vector<std::string> ids;
  for (const StatRow& row : snap.rows) ids.push_back(row.id);
  return ids;
}

// At most two decimals, with trailing zeros dropped: 12.0 gives "12" and 1.10 gives "1,1". The
// hard case is 2.675, which a double stores slightly below the half; the nudge is what lifts it to
// "2,68".
TEST(HeroStatsTest, TheNumberFormRoundsHundredthsHalfAwayWithADecimalComma) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{8.5, "8,5"},   {12.0, "12"},  {0.335, "0,34"}, {1.2, "1,2"},       {0.005, "0,01"},
                        {2.675, "2,68"}, {100.0, "100"}, {0.0, "0"},     {1234567.0, "1234567"}, {-1.25, "-1,25"},
                        {0.999999, "1"}, {1.10, "1,1"}};
  for (const Case& c : cases) EXPECT_EQ(HeroStats::_num(c.value), c.text) << c.value;
  // The hero form adds its nudge before rounding; the shortest-decimal form does not.
  EXPECT_EQ(HeroStats::_num(0.0049999995), "0,01");
  // From 0.0049999995 to 0.005 is only 5e-10. The nudge in _num covers that gap, while
  // decimal_trimmed rounds the value as it stands and is left with "0".
  EXPECT_EQ(TextFormat::decimal_trimmed(0.0049999995, 2), "0");
  EXPECT_EQ(HeroStats::_num(std::numeric_limits<double>::quiet_NaN()), "0");
}

// The nudge goes upwards whatever the sign, so it lifts positive halves and pulls negative ones
// towards zero: 0.125 gives "0,13" but -0.025 gives "-0,02", and -0.005 ends as "0" without a
// minus sign. It is also small: 0.0049999 lies 1e-7 below the half and stays "0".
TEST(HeroStatsTest, TheNumberFormRoundsNegativeHalvesAndTheBoundsAsTheLibraryDoes) {
  struct Case {
    double value;
    const char* text;
  };
  // Negative halves round away from zero once the nudge is added; values past
  // the bound keep its 14 digits.
  const Case cases[] = {
      {-0.015, "-0,01"}, {-0.025, "-0,02"}, {-2.675, "-2,67"},          {-0.005, "0"},
      {0.0049999, "0"},  {99.995, "100"},   {1.0e20, "90000000000000"}, {-1.0e20, "-90000000000000"},
      {0.125, "0,13"}};
  for (const Case& c : cases) EXPECT_EQ(HeroStats::_num(c.value), c.text) << c.value;
}

// Unknown cards and relics are dropped, level 9 becomes 6, the seal is cleared and the id turns to
// 0. The unknown card sits second in the build, so those after it move up: two_star is read at
// index 1 and three_star at index 2.
TEST(HeroStatsTest, TheCleanCopyKeepsOnlyWhatTheSetUpReads) {
  Participant p = seat("ignis", 9);
  const std::string some = GameDatabase::skills().front().id;
  const std::string other = GameDatabase::skills()[1].id;
  const std::string third = GameDatabase::skills()[2].id;
  // Star 0 with nine copies comes back as star 3 with the copies kept, and the missing branch
  // stays missing instead of turning into branch 0.
  BuildEntry no_star = card(some, 0, std::nullopt);
  no_star.copies = 9;
  BuildEntry two_star = card(other, 2, 0);
  two_star.temper = 3;
  // Three stars may hold a temper, but not a negative one: -2 is raised to 0. The two-star card
  // loses its 3 because of its star.
  BuildEntry three_star = card(third, 3, 1);
  three_star.temper = -2;
  p.build = {no_star, card("no_such_card"), two_star, three_star};
  p.relics = {"lead_pendulum", "no_such_relic"};
  p.seal = "anything";
  p.gold = 40;
  p.awakening = 2;
  p.extra["team"] = 1;

  const std::optional<Participant> copy = HeroStats::_copy(p);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->id, 0);
  EXPECT_EQ(copy->level, 6);
  ASSERT_EQ(copy->build.size(), 3u);
  EXPECT_EQ(copy->build[0].star, 3);
  EXPECT_EQ(copy->build[0].copies, 9);
  EXPECT_FALSE(copy->build[0].branch);
  EXPECT_EQ(copy->build[1].temper, 0);  // only three stars keep a temper
  EXPECT_EQ(copy->build[2].temper, 0);
  EXPECT_EQ(copy->relics, std::vector<std::string>{"lead_pendulum"});
  EXPECT_TRUE(copy->seal.empty());
  EXPECT_EQ(copy->awakening, 2);
  EXPECT_TRUE(copy->extra.contains("team"));
  EXPECT_FALSE(copy->swap_savings);

  // Only the level changes here: awakening 2 survives at level 6 and is 0 at level 4. An unknown
  // hero gives no copy at all, so code that dereferences the result must pass a hero from the
  // catalog.
  p.level = 4;
  EXPECT_EQ(HeroStats::_copy(p)->awakening, 0);
  EXPECT_FALSE(HeroStats::_copy(seat("nobody")));
}

TEST(HeroStatsTest, AnUnknownHeroGivesAnEmptySnapshotWithoutLevel) {
  const StatSnapshot snap = HeroStats::snapshot(seat("nobody"), SCHOOLS);
  EXPECT_TRUE(snap.rows.empty());
  EXPECT_TRUE(snap.tiers.empty());
  EXPECT_EQ(snap.recipe, "");
  EXPECT_FALSE(snap.level);
}

// The order has three stretches: four fixed rows, the effect rows, then a fixed block of four from
// "armor". The number of effect rows is left open, so the block is found by id and not by index.
TEST(HeroStatsTest, ABareSeatShowsThePrimaryRowsThenEffectsThenDefences) {
  const Participant p = seat("ignis");
  const StatSnapshot snap = HeroStats::snapshot(p, SCHOOLS);
  const std::vector<std::string> ids = ids_of(snap);
  ASSERT_GE(ids.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4),
            (std::vector<std::string>{"atk", "hp", "mana", "mana_taken"}));
  const std::vector<std::string> tail{"armor", "period", "crit", "crit_dmg"};
  auto at = std::find(ids.begin(), ids.end(), "armor");
  ASSERT_NE(at, ids.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4), tail);
  for (auto row = snap.rows.begin() + 4; row != snap.rows.begin() + (at - ids.begin()); ++row) {
    EXPECT_FALSE(row->source.empty()) << row->id;
  }
  for (const char* absent : {"lifesteal", "shield", "thorns", "reduction", "start_mana", "damage_amp"}) {
    EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << absent;
  }
  EXPECT_EQ(snap.level, 1);

  const HeroRecord& hero = GameDatabase::hero("ignis");
  const StatRow& hp = *snap.row("hp");
  EXPECT_EQ(hp.value, HeroStats::_num(hero.hp));
  EXPECT_EQ(hp.hint, std::string("База ").append(HeroStats::_num(hero.hp))
                         .append(". Уровень 1 даёт +0 после всех бонусов. Жизни в турнире учитываются отдельно."));
  EXPECT_EQ(snap.row("mana")->value, "8,5");
  EXPECT_EQ(snap.row("mana_taken")->value, "2,6");
  EXPECT_EQ(snap.row("crit_dmg")->value, "150%");
  const StatRow& period = *snap.row("period");
  EXPECT_EQ(period.value, HeroStats::_num(hero.interval) + " с");
  // A shorter interval must give a higher power, hence the inverse: 2 s would give 0.5 and 1 s
  // would give 1.0.
  EXPECT_DOUBLE_EQ(period.power, 1.0 / hero.interval);
  EXPECT_TRUE(snap.row("atk")->sources.empty());
  EXPECT_TRUE(snap.row("atk")->source.empty());
  // The seat is read, never changed.
  EXPECT_EQ(p.id, 3);
}

// Fills a level 6 seat with up to nine different three-star cards that raise the capped stats. The
// keys share the nine places in the order written, so early keys may use them up and a later stat
// may get few cards or none.
TEST(HeroStatsTest, CapsHoldWhateverTheModifiersAdd) {
  Participant p = seat("kage", 6);
  for (const char* key : {"crit", "dodge", "thorns", "lifesteal", "cooldown_reduction", "double_cast"}) {
    for (const std::string& id : cards_where([key](const SkillRecord& r) { return r.stats.get(key) > 0.0; })) {
      if (p.build.size() < 9 && std::none_of(p.build.begin(), p.build.end(),
                                             [&id](const BuildEntry& e) { return e.id == id; })) {
        p.build.push_back(card(id, 3, 1));
      }
    }
  }
  p.relics = {};
  const StatSnapshot snap = HeroStats::snapshot(p, SCHOOLS);
  const std::pair<const char*, double> caps[] = {{"crit", 75},   {"dodge", 65},  {"thorns", 85},
                                                 {"lifesteal", 80}, {"cooldown_reduction", 55}, {"double_cast", 65}};
  for (const auto& [id, cap] : caps) {
    // A stat without a row has nothing to compare and is passed over. The caps are on the percent
    // scale, 75 and not 0.75.
    if (const StatRow* row = snap.row(id)) {
      EXPECT_LE(row->power, cap + 1e-9) << id;
    }
  }
}

// With one card feeding a stat, source and sources both name it; with two, source goes empty and
// sources lists both. An empty source can therefore mean none or several.
TEST(HeroStatsTest, RowsNameTheCardsThatFeedThem) {
  // The first base row whose stat two catalog cards carry.
  const std::pair<const char*, const char*> rows[] = {
      {"atk", "attack_pct"}, {"hp", "hp_pct"}, {"crit", "crit"}, {"armor", "armor"}, {"dodge", "dodge"}};
  for (const auto& [row_id, key] : rows) {
    const std::vector<std::string> fed = cards_where([key](const SkillRecord& r) { return r.stats.get(key) > 0.0; });
    if (fed.size() < 2) continue;
    Participant one = seat("thrag", 2);
    one.build = {card(fed[0])};
    const StatSnapshot single = HeroStats::snapshot(one, SCHOOLS);
    ASSERT_NE(single.row(row_id), nullptr) << row_id;
    EXPECT_EQ(single.row(row_id)->source, fed[0]);
    EXPECT_EQ(single.row(row_id)->sources, std::vector<std::string>{fed[0]});
    EXPECT_NE(single.row(row_id)->hint.find(" Бонусы дают "), std::string::npos);

    Participant two = one;
    two.build.push_back(card(fed[1]));
    const StatSnapshot both = HeroStats::snapshot(two, SCHOOLS);
    EXPECT_EQ(both.row(row_id)->source, "");
    EXPECT_EQ(both.row(row_id)->sources, (std::vector<std::string>{fed[0], fed[1]}));
    // One suitable stat is enough. The FAIL below keeps the test from passing unchecked when the
    // catalog offers none.
    return;
  }
  FAIL() << "no base stat carried by two cards";
}

TEST(HeroStatsTest, ATacticalRelicIsCreditedNothing) {
  bool some_credited = false;
  for (const TacticalRelic& tactical : GameDatabase::tactical_relics()) {
    Participant p = seat("ignis", 3);
    p.relics = {tactical.id};
    const std::string& name = GameDatabase::relic(tactical.id).name;
    auto credited = [&name](const Participant& seat_copy) {
      // The engine stays in a local because _sources takes a reference to one of its sides. The
      // titles are display names, so the search uses the relic's name and not its id.
      const auto engine = HeroStats::_setup(*HeroStats::_copy(seat_copy), SCHOOLS);
      for (const auto& [key, titles] : HeroStats::_sources(*engine, engine->sides[0])) {
        if (std::find(titles.begin(), titles.end(), name) != titles.end()) return true;
      }
      return false;
    };
    // Must run before tactical_relic is set. It proves the search can find a relic at all;
    // otherwise the EXPECT_FALSE below could pass for nothing.
    some_credited = some_credited || credited(p);
    p.tactical_relic = tactical.id;
    EXPECT_FALSE(credited(p)) << tactical.id;
  }
  EXPECT_TRUE(some_credited);
}

// The shield is 30% of the hero's HP, so 600 HP would give 180. The same figure has to stand in
// the value and, with the relic's name and its 6 seconds, in the hint.
TEST(HeroStatsTest, TheStartShieldNotesTheRelicThatGivesIt) {
  Participant p = seat("ignis");
  p.relics = {"lead_pendulum"};
  const StatSnapshot snap = HeroStats::snapshot(p, SCHOOLS);
  const StatRow* shield = snap.row("shield");
  ASSERT_NE(shield, nullptr);
  const double max_hp = GameDatabase::hero("ignis").hp;
  EXPECT_EQ(shield->value, HeroStats::_num(0.3 * max_hp));
  const std::string note = std::string(" Свинцовый маятник даёт ").append(HeroStats::_num(0.3 * max_hp)).append(" на 6 с.");
  EXPECT_NE(shield->hint.find(note), std::string::npos) << shield->hint;
}

// The shared counts make each id depend on the calls before it. Card "a" comes first and takes the
// bare "poison", "b" gets its card added, and "a" again becomes "poison:a:2", because the bare use
// already counted as its first. Passing false rules out the bare form, so "damage" starts at
// "damage:x".
TEST(HeroStatsTest, EffectIdsTakeTheBareKindOnlyForTheFirstDamageOverTimeOrHeal) {
  HeroStats::EffectCounts used;
  EXPECT_EQ(HeroStats::_effect_id(used, "poison", "a"), "poison");
  EXPECT_EQ(HeroStats::_effect_id(used, "poison", "b"), "poison:b");
  EXPECT_EQ(HeroStats::_effect_id(used, "poison", "a"), "poison:a:2");
  EXPECT_EQ(HeroStats::_effect_id(used, "heal", "a"), "heal");
  EXPECT_EQ(HeroStats::_effect_id(used, "damage", "x", false), "damage:x");
  EXPECT_EQ(HeroStats::_effect_id(used, "damage", "x", false), "damage:x:2");
  EXPECT_EQ(HeroStats::_effect_id(used, "stun", "x", false), "stun:x");
}

// Build order decides the ids: one row takes the bare kind and the second card's row carries its
// card id, which keeps the two apart.
TEST(HeroStatsTest, TwoPoisonCardsAndTwoStrikesOfOneCardTakeTheirIds) {
  const std::vector<std::string> poisons = cards_where([](const SkillRecord& r) {
    return r.type == "active" && r.trigger.empty() &&
           std::any_of(r.actions.begin(), r.actions.end(),
                       [](const ActionRecord& a) { return a.type == "status" && a.status == "poison"; });
  });
  ASSERT_GE(poisons.size(), 2u);
  Participant p = seat("ignis", 2);
  p.build = {card(poisons[0]), card(poisons[1])};
  const std::vector<std::string> ids = ids_of(HeroStats::snapshot(p, SCHOOLS));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "poison"), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "poison:" + poisons[1]), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "cd:" + poisons[0]), 1);
}

// The passive's shield has an id of its own, so it cannot clash with the plain "shield" row of a
// start shield.
TEST(HeroStatsTest, IskraForgesAStrongerShieldFromLevelThree) {
  for (const auto& [level, value] : {std::pair{2, "18"}, std::pair{3, "30"}}) {
    const StatSnapshot snap = HeroStats::snapshot(seat("iskra", level), SCHOOLS);
    const StatRow* shield = snap.row("shield:_hero_passive");
    ASSERT_NE(shield, nullptr) << level;
    EXPECT_EQ(shield->label, "Щит от ковки");
    EXPECT_EQ(shield->value, value);
    EXPECT_EQ(shield->source, "_hero_passive");
  }
}

// 185 is the whole heal and 85 of it is the second wave. With heal_amp at 0.2 the parts are 100 ×
// 1.2 = 120 and 85 × 1.2 = 102, and the value shows their sum, 222.
TEST(HeroStatsTest, AHealInTwoWavesShowsBothPartsAmplified) {
  const auto engine = HeroStats::_setup(*HeroStats::_copy(seat("aurea", 6)), SCHOOLS);
  BattleSide& side = engine->sides[0];
  side.mods.set("heal_amp", 0.2);
  std::vector<StatRow> rows;
  HeroStats::EffectCounts counts;
  HeroStats::_heal(rows, side, {}, counts, "grace", "Милость. ", 185.0, 0.0, true, 85.0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "heal");
  EXPECT_EQ(rows[0].value, "222");
  EXPECT_EQ(rows[0].wave_line, "120 HP сразу  ·  ещё 102 через 2 с");
  EXPECT_EQ(rows[0].hint, "Милость. 120 HP сразу  ·  ещё 102 через 2 с. Вторая волна действует, если герой жив.");
}

// The numbers must run from 1 without a gap, in row order. The emptiness check is needed because
// the loop would pass with no volleys.
TEST(HeroStatsTest, VesnaCountsHerVolleys) {
  const StatSnapshot snap = HeroStats::snapshot(seat("vesna", 6), SCHOOLS);
  std::vector<std::string> volleys;
  for (const StatRow& row : snap.rows) {
    if (row.label.rfind("Залп ", 0) == 0) volleys.push_back(row.label);
  }
  ASSERT_FALSE(volleys.empty());
  for (std::size_t i = 0; i < volleys.size(); ++i) EXPECT_EQ(volleys[i], "Залп " + std::to_string(i + 1));
}

// Sweeps all heroes and levels for rules that each row must keep. Ids may not repeat within a
// snapshot, since rows are looked up by id, and a leftover %s or %d means a hint was never filled
// in.
TEST(HeroStatsTest, EveryHeroAtEveryLevelGivesWellFormedRows) {
  for (std::string_view hero : GameDatabase::HERO_ORDER) {
    for (int level = 1; level <= 6; ++level) {
      const StatSnapshot snap = HeroStats::snapshot(seat(std::string(hero), level), SCHOOLS);
      ASSERT_GE(snap.rows.size(), 8u) << hero << " " << level;
      EXPECT_EQ(snap.level, level);
      std::set<std::string> seen;
      for (const StatRow& row : snap.rows) {
        EXPECT_TRUE(seen.insert(row.id).second) << hero << " " << row.id;
        EXPECT_GT(row.power, 0.0) << row.id;
        EXPECT_FALSE(row.value.empty());
        EXPECT_EQ(row.hint.find("%s"), std::string::npos) << row.hint;
        EXPECT_EQ(row.hint.find("%d"), std::string::npos) << row.hint;
        // A named source must be the only entry in the list; an empty one is not checked further
        // here.
        if (!row.source.empty()) {
          EXPECT_EQ(row.sources, std::vector<std::string>{row.source});
        }
      }
    }
  }
}

}  // namespace
}  // namespace velkor
