// Card growth tables: four columns read from silent duel set-ups of the seat
// (or of the card alone), aligned into rows, and the next temper rank's gain.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "guide/card_growth.h"
#include "run/game_session.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

// Every table and gain in these tests is computed with all eight schools active, and card()
// derives its echo from the same list, so a card and the table that describes it agree on which
// schools are open.
const std::vector<std::string> SCHOOLS{"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};

// Builds an owned card with the second field fixed at 1. A three-star card also gets the echo that
// GameSession::extra_school picks for its id and branch, while lower stars keep an empty one. The
// lookup reads entry.id because the id parameter has already been moved from.
BuildEntry card(std::string id, int star = 1, int branch = 0, int64_t temper = 0) {
  BuildEntry entry{std::move(id), 1, star, branch, temper, ""};
  if (star == 3) entry.echo = GameSession::extra_school(entry.id, branch, SCHOOLS);
  return entry;
}

Participant seat(std::string hero, std::vector<BuildEntry> build, int64_t level = 4) {
  Participant p;
  p.id = 2;
  p.hero_id = std::move(hero);
  p.level = level;
  p.build = std::move(build);
  return p;
}

// Finds the first row with exactly this label. A null result is an answer too: several tests
// expect it to prove that a row was left out of the table.
const GrowthRow* row(const GrowthTable& table, std::string_view label) {
  for (const GrowthRow& r : table.rows) {
    if (r.label == label) return &r;
  }
  return nullptr;
}

// Keeps the order of the rows, so comparing the whole list checks both which rows exist and which
// one leads.
std::vector<std::string> labels(const GrowthTable& table) {
  std::vector<std::string> out;
  for (const GrowthRow& r : table.rows) out.push_back(r.label);
  return out;
}

using Values = std::array<std::string, 4>;

// The seat a call reads is compared with its copy after every test.
class CardGrowthTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(p.to_value(), before.to_value()); }
  // Changes to the seat have to go through here, because TearDown compares it with the copy taken
  // at this moment. A test that edits p directly would fail at the end. Tests that never call it
  // compare two default participants, which are equal.
  void set(Participant seat_now) {
    p = std::move(seat_now);
    before = p;
  }
  // Until set() has run, p is a default Participant with no hero, and the table then describes the
  // card alone.
  std::optional<GrowthTable> describe(std::string_view id) { return CardGrowth::describe(p, SCHOOLS, id); }

  Participant p;
  Participant before;
};

TEST_F(CardGrowthTest, TheEmberAloneGrowsAsItsForksSay) {
  EXPECT_FALSE(describe("no_such_card"));
  const std::optional<GrowthTable> table = describe("fire_ember");
  ASSERT_TRUE(table);
  // An unowned card has star 0 but still index 0, the same column as a one-star card, so only the
  // star tells the two apart.
  EXPECT_EQ(table->star, 0);
  EXPECT_EQ(table->index, 0);
  EXPECT_EQ(table->next, 1);
  ASSERT_EQ(labels(*table), (std::vector<std::string>{"Удар", "Огонь в сек.", "Всего за 4 с"}));
  // The four values are one star, two stars, then three stars on the first and on the second path.
  // The total is the strike plus four seconds of burning: 28 + 4 × 6 = 52, 36 + 4 × 8 = 68, 64 + 4
  // × 8 = 96 and 36 + 4 × 15 = 96. The two paths reach the same total by different routes.
  EXPECT_EQ(table->rows[0].values, (Values{"28", "36", "64", "36"}));
  EXPECT_EQ(table->rows[1].values, (Values{"6", "8", "8", "15"}));
  EXPECT_EQ(table->rows[2].values, (Values{"52", "68", "96", "96"}));
  EXPECT_FALSE(table->rows[0].total);
  EXPECT_TRUE(table->rows[2].total);
  EXPECT_EQ(table->note, "По одной цели. Без защиты, критов и условий боя.");
}

TEST_F(CardGrowthTest, CardAloneCellsByKind) {
  struct Case {
    std::string_view id;
    std::string_view label;
    Values values;
  };
  // Each case pins one row in all four columns, as printed text with a decimal comma and a true
  // minus sign. Related rows must agree: the second target of storm_spark gets 84% of the first,
  // so 28 gives 23,52 and 40 gives 33,6, the share its note names below.
  const std::vector<Case> cases = {
      {"light_judgment", "Лечение до", {"27,5% HP", "36,16% HP", "37,12% HP", "56,64% HP"}},
      {"light_judgment", "Щит", {"20% HP", "26% HP", "38% HP", "32% HP"}},
      {"storm_spark", "Первая цель", {"28", "36", "64", "40"}},
      {"storm_spark", "Следующая", {"23,52", "30,24", "53,76", "33,6"}},
      {"shadow_backstab", "Крит", {"90", "117", "168", "123"}},
      {"shadow_execution", "Цель ≤ 35%", {"165", "214", "318", "320"}},
      {"fire_anvil", "По горящим", {"60", "78", "133", "78"}},
      {"blood_moon", "Свои HP < 50%", {"142,5", "186", "322,5", "195"}},
      {"shadow_dagger", "Шанс крита", {"+20%", "+22%", "+22%", "+54%"}},
      {"velkor_rewind", "Откат", {"−2 с", "−2,4 с", "−3,5 с", "−2,4 с"}},
      {"velkor_flow", "Перезарядка", {"−5%", "−6%", "−6%", "−10%"}},
      {"tactics_stance", "Броня", {"+10", "+13", "+22", "+13"}},
      {"tactics_stance", "Здоровье", {"+4%", "+5%", "+5%", "+10%"}},
      {"necro_lich", "Бонус к атаке", {"+15%", "+19%", "+25%", "+45%"}},
      {"shadow_hunt", "Мана", {"+9", "+11", "+15", "+11"}},
  };
  for (const Case& c : cases) {
    const std::optional<GrowthTable> table = describe(c.id);
    // The fatal checks stop the test before an absent table or row is dereferenced.
    ASSERT_TRUE(table) << c.id;
    const GrowthRow* found = row(*table, c.label);
    ASSERT_NE(found, nullptr) << c.id << " " << c.label;
    EXPECT_EQ(found->values, c.values) << c.id << " " << c.label;
  }
  const std::optional<GrowthTable> backstab = describe("shadow_backstab");
  EXPECT_EQ(row(*backstab, "Удар"), nullptr) << "a guaranteed crit shows only the crit";
  EXPECT_EQ(backstab->note, "Гарантированный крит уже учтён. Урон до защиты цели.");
  EXPECT_EQ(describe("storm_spark")->note, "До 2 целей. После первой каждая получает 84% урона.");
}

TEST_F(CardGrowthTest, EqualOptionalRowsGoAndAChangingChanceStaysWithItsNote) {
  const std::optional<GrowthTable> vow = describe("blood_vow");
  // The chance is 32% in all four columns, so it has no row and is told once in the note instead.
  EXPECT_EQ(row(*vow, "Шанс эффекта"), nullptr);
  EXPECT_EQ(row(*vow, "Перезарядка"), nullptr);
  EXPECT_EQ(vow->note, "При попадании с шансом 32%. По одной цели до защиты и критов.");

  const std::optional<GrowthTable> step = describe("fire_cinder_step");
  const GrowthRow* chance = row(*step, "Шанс эффекта");
  ASSERT_NE(chance, nullptr);
  EXPECT_TRUE(chance->optional);
  // Here the chance differs between columns, so the row stays although it is marked optional, and
  // the note does not repeat a percentage.
  EXPECT_EQ(chance->values, (Values{"30%", "33%", "33%", "45%"}));
  EXPECT_EQ(step->note, "Значения за одно срабатывание до защиты и критов.");

  const GrowthRow* cooldown = row(*describe("storm_spark"), "Перезарядка");
  ASSERT_NE(cooldown, nullptr) << "a cooldown that shortens on one path stays";
  EXPECT_EQ(cooldown->values, (Values{"4,1 с", "4,1 с", "4,1 с", "3,2 с"}));
}

TEST_F(CardGrowthTest, ARowThatChangesAtTheSecondStarLeadsTheTable) {
  // The dodge of the buff is capped by the seat's own dodge at every star, so
  // its attack speed is what the second star changes.
  set(seat("ignis", {card("shadow_veil", 3, 1)}, 3));
  const std::optional<GrowthTable> table = describe("shadow_dance");
  ASSERT_EQ(labels(*table), (std::vector<std::string>{"Скорость атак", "Уклонение"}));
  // This row stays although its four values are equal, unlike the equal chance and cooldown rows
  // of blood_vow. Equality alone does not remove a row; it only keeps it from leading the table.
  EXPECT_EQ(table->rows[1].values, (Values{"+29%", "+29%", "+29%", "+29%"}));
}

TEST_F(CardGrowthTest, TheSeatsColumnsAreTheSnapshotsFigures) {
  // This has to run before set(), while p is still the default participant. The same card on a
  // seat has the row, as checked right after.
  EXPECT_EQ(row(*describe("storm_conduit"), "Мана за удар"), nullptr) << "only a seat gains mana per hit";
  set(seat("aurea", {card("light_grace", 3, 1, 1), card("ice_rime", 3, 2, 2), card("fire_ember"),
                     card("storm_conduit")}));
  // The snapshot is taken from the same seat and schools as the tables, and the comparisons below
  // are between finished strings. A difference in either the calculation or the number format
  // between the two screens therefore fails here.
  const StatSnapshot snap = HeroStats::snapshot(p, SCHOOLS);
  EXPECT_EQ(row(*describe("storm_conduit"), "Мана за удар")->values[0], snap.row("mana")->value);
  const std::optional<GrowthTable> ember = describe("fire_ember");
  EXPECT_EQ(ember->star, 1);
  // The seat owns this card at one star, so column 0 is the one that must match the snapshot. For
  // light_grace, at three stars on the first path, it is column 2.
  EXPECT_EQ(row(*ember, "Удар")->values[0], snap.row("damage:fire_ember")->value);

  const std::optional<GrowthTable> grace = describe("light_grace");
  EXPECT_EQ(grace->star, 3);
  EXPECT_EQ(grace->branch, 1);
  EXPECT_EQ(grace->temper, 1);
  EXPECT_EQ(grace->index, 2);
  EXPECT_EQ(grace->next, 3);
  const GrowthRow* heal = row(*grace, "Лечение до");
  // Only the column of the owned state can equal the snapshot; the others describe states the seat
  // is not in. The text about waves is compared as well, because it belongs to that same state.
  EXPECT_EQ(heal->values[2], snap.row("heal:light_grace")->value);
  EXPECT_EQ(heal->wave_line, snap.row("heal:light_grace")->wave_line);

  const std::optional<GrowthTable> rime = describe("ice_rime");
  EXPECT_EQ(rime->index, 3);
  EXPECT_EQ(rime->rows.back().label, "Здоровье от заточки");
  // Two temper ranks give 16 health, 8 for each. The first two columns hold a dash because
  // tempering needs three stars and a path, and both path columns carry the same rank.
  EXPECT_EQ(rime->rows.back().values, (Values{"—", "—", "+16", "+16"}));
}

TEST_F(CardGrowthTest, AFullBuildWithoutTheCardShowsTheCardAlone) {
  set(seat("ignis", {card("ice_shard"), card("poison_dart"), card("light_bolt"), card("blood_cut")}, 1));
  const std::optional<GrowthTable> table = describe("fire_ember");
  // These are the strike values of the card without any seat, so neither the hero nor the four
  // other cards have entered the numbers. The note has to say so, and does it by a prefix before
  // its usual text.
  EXPECT_EQ(row(*table, "Удар")->values, (Values{"28", "36", "64", "36"}));
  EXPECT_EQ(table->note, "До выбора замены — без сборки. По одной цели. Без защиты, критов и условий боя.");
  // rfind with position 0 tests only the start of the string, so a non-zero result means that the
  // note lacks the prefix.
  EXPECT_NE(describe("ice_shard")->note.rfind("До выбора", 0), 0U) << "an owned card keeps the seat";
}

TEST_F(CardGrowthTest, AShareOfMaximumHealthAfterAPlainHealStaysFinite) {
  // Works on a copy of the catalog record, so the altered actions cannot reach other tests.
  SkillRecord skill = GameDatabase::skill("light_barrier");
  ActionRecord share;
  share.type = "shield";
  share.percent_max = 0.2;
  // The order matters: the heal without a share has to be read before the shield that needs a
  // maximum health. The right-hand list copies the old second action before the assignment
  // replaces the vector.
  skill.actions = {skill.actions[1], share};  // a plain heal first, then a shield by share
  // A null seat asks for the card alone, here at one star without a path.
  const CardGrowth::Column cells = CardGrowth::_column(nullptr, SCHOOLS, "light_barrier", skill, 1, 0);
  ASSERT_GE(cells.size(), 2U);
  EXPECT_EQ(cells[0].label, "Лечение до");
  EXPECT_EQ(cells[0].value, "20") << "the heal is not a share: no % HP";
  EXPECT_EQ(cells[1].label, "Щит");
  EXPECT_EQ(cells[1].value, "20% HP") << "a share of the finite maximum, not of an unbounded one";
}

TEST_F(CardGrowthTest, StatCellsRespectTheCapsHeadroom) {
  BattleSide side;
  side.hero_id = "kage";
  side.hero = GameDatabase::hero("kage");
  side.hero.crit = 0.2;
  // A permanent bonus is already part of the side's sum, so it is taken out before the room under
  // the cap is measured. A temporary one comes on top of the sum. With 0.2 + 0.55 = 0.75 the
  // permanent 0.05 still counts in full, while a further 0.1 counts for nothing.
  side.mods.set(StatKey::crit, 0.55);  // with the card's own 0.05: the cap is reached
  side.mods.set(StatKey::thorns, 0.8);
  struct Case {
    std::string_view key;
    double bonus;
    bool temporary;
    std::string_view label;
    std::string value;
  };
  // The thorns case shows a partly used bonus: of 0.1 on top of 0.8 only 0.05 is counted. The
  // health case computes its expected text from the hero record, so it follows the catalog's base
  // health.
  const std::vector<Case> cases = {
      {"crit", 0.05, false, "Шанс крита", "+5%"},   // 0.2 + 0.55 − 0.05 leaves 0.05
      {"crit", 0.1, true, "Шанс крита", "+0%"},     // a buff on top of 0.75
      {"thorns", 0.1, true, "Отражение", "+5%"},
      {"cooldown_reduction", 0.1, false, "Перезарядка", "−10%"},
      {"damage_reduction", 0.2, true, "Входящий урон", "−20%"},
      {"armor", 6, false, "Броня", "+6"},
      {"hp_pct", 0.1, false, "Здоровье", "+" + HeroStats::_num(0.1 * side.hero.hp)},
      {"attack_pct", 0.1, true, "Атака", "+10%"},
  };
  for (const Case& c : cases) {
    CardGrowth::Column out;
    CardGrowth::_modifier(out, side, c.key, c.bonus, c.temporary);
    // Each of these keys must yield exactly one cell, and the fatal check guards the indexing that
    // follows.
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(out[0].label, c.label) << c.key;
    EXPECT_EQ(out[0].value, c.value) << c.key;
  }
  // Without the card's own 0.05 the side has 0.2 + 0.6 − 0.05 = 0.75, which is already the cap, so
  // the card is credited with nothing.
  side.mods.set(StatKey::crit, 0.6);
  CardGrowth::Column capped;
  CardGrowth::_modifier(capped, side, "crit", 0.05, false);
  EXPECT_EQ(capped[0].value, "+0%") << "a stat already at its cap adds nothing";
}

TEST_F(CardGrowthTest, TheLimitsAreTheDuelsClamps) {
  BattleEngine engine;
  engine._reset_battle(1);
  BattleSide& side = engine.sides.emplace_back();
  // Five is far above every limit, so what the engine returns is its own clamp. If a limit were
  // changed in the engine but not in the growth table's constant, the table would promise gains
  // that the duel never gives, and this test fails.
  side.mods.set(StatKey::crit, 5.0);
  side.mods.set(StatKey::dodge, 5.0);
  side.mods.set(StatKey::damage_reduction, 5.0);
  const BattleUnit& unit = engine._create_hero_unit(side);
  EXPECT_DOUBLE_EQ(engine._crit_chance(&unit), CardGrowth::CRIT_CAP);
  EXPECT_DOUBLE_EQ(unit.base_dodge, CardGrowth::DODGE_CAP);
  EXPECT_DOUBLE_EQ(unit.base_damage_reduction, CardGrowth::DAMAGE_REDUCTION_CAP);
  BattleSide fast;
  fast.mods.set(StatKey::cooldown_reduction, 5.0);
  // The reduction is capped before it is applied, so a base of 10 ends at 10 × (1 − cap) and not
  // below zero, as an unclamped 5.0 would give.
  EXPECT_DOUBLE_EQ(engine._skill_cooldown(fast, 10.0), 10.0 * (1.0 - HeroStats::COOLDOWN_REDUCTION_CAP));
}

TEST_F(CardGrowthTest, TheNextTemperRank) {
  // There is no gain below three stars, and none at three stars without a path.
  EXPECT_FALSE(CardGrowth::temper_gain(p, SCHOOLS, card("fire_ember", 2)));
  EXPECT_FALSE(CardGrowth::temper_gain(p, SCHOOLS, card("fire_ember", 3, 0)));

  // Without a seat: the catalog's numbers only.
  const std::optional<TemperGain> bare = CardGrowth::temper_gain(p, SCHOOLS, card("light_grace", 3, 1, 1));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->label, "Лечение");
  EXPECT_EQ(bare->numbers, "190 → 195");
  EXPECT_EQ(bare->step, "5");
  // With no hero there is nothing to apply the gain to, so the effect is empty and the waves are
  // absent, while the label and the numbers are still given.
  EXPECT_EQ(bare->effect, "");
  EXPECT_FALSE(bare->next_waves);

  set(seat("aurea", {card("light_grace", 3, 1, 1), card("ice_rime", 3, 2, 2), card("fire_ember")}));
  const std::optional<TemperGain> grace = CardGrowth::temper_gain(p, SCHOOLS, p.build[0]);
  EXPECT_EQ(grace->effect, "Лечение до   190 → 195");
  // The waves describe the next rank, not the present one: 106 + 89 = 195.
  EXPECT_EQ(grace->next_waves, "106 HP сразу  ·  ещё 89 через 2 с");

  const std::optional<TemperGain> rime = CardGrowth::temper_gain(p, SCHOOLS, p.build[1]);
  EXPECT_EQ(rime->label, "Здоровье от заточки");
  EXPECT_EQ(rime->numbers, "16 → 24");
  const double hp = HeroStats::snapshot(p, SCHOOLS).row("hp")->power;
  // The hero's new health is the snapshot's value plus one rank's 8, the same difference as in 16
  // → 24. Both ends go through the formatter the screens use.
  EXPECT_EQ(rime->effect, "Здоровье героя   " + HeroStats::_num(hp) + " → " + HeroStats::_num(hp + 8));

  // The last changed total tells the gain of a card with a total.
  const std::optional<TemperGain> ember = CardGrowth::temper_gain(p, SCHOOLS, card("fire_ember", 3, 1));
  // The gain follows the entry passed in, three stars on the first path, although the seat holds
  // this card at one star. The numbers show the strike, while the effect speaks of the total over
  // four seconds.
  EXPECT_EQ(ember->numbers, "64 → 67");
  EXPECT_EQ(ember->effect.rfind("Всего за 4 с   ", 0), 0U) << ember->effect;
}

}  // namespace
}  // namespace velkor
