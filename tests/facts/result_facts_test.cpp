/*
 * Pins the figures and Russian sentences that ResultFacts derives from a battle report. Small JSON
 * reports go in, and the expected text or number stands beside them. The amount and applied-damage
 * rules checked at the top reappear inside the longer sentences further down, so a change to
 * rounding or overkill shows up in several tests at once. One test runs a real battle and compares
 * the typed summary with its Value form. Optional fields matter throughout, because an absent
 * field often gives a different answer from a zero one.
 */
#include "facts/result_facts.h"

#include <gtest/gtest.h>

#include "battle/battle_engine.h"

namespace velkor {
namespace {

Value json(const char* text) { return Value::parse(text); }

TEST(ResultFactsTest, AmountsAndSecondsAreWrittenAsTheResultsShowThem) {
  // Halves round away from zero, 1234.5 to 1 235 and -1234.5 to −1 235. A positive value too small
  // to round to one is shown as <1 unless it is practically zero, as 0.00001 is, while -0.3
  // becomes a plain 0. NaN and infinity also give 0.
  const std::pair<double, const char*> amounts[] = {
      {0, "0"},           {0.00001, "0"},         {0.3, "<1"},     {0.5, "1"},
      {1234.5, "1 235"},  {1000000, "1 000 000"}, {-0.3, "0"},     {-2.6, "−3"},
      {-1234.5, "−1 235"}, {std::nan(""), "0"},   {HUGE_VAL, "0"},
  };
  for (const auto& [value, text] : amounts) EXPECT_EQ(ResultFacts::amount(value), text) << value;
  EXPECT_EQ(ResultFacts::seconds(5), "5,00 с");
  EXPECT_EQ(ResultFacts::seconds(12.5), "12,50 с");
  EXPECT_EQ(ResultFacts::seconds(31.2), "31,20 с");
}

TEST(ResultFactsTest, AppliedDamageCountsWhatReachedHealthOrShields) {
  // hp_loss plus absorbed wins over damage when they are present: 30 + 12 = 42, not 80.
  EXPECT_DOUBLE_EQ(ResultFacts::applied_damage(json(R"({"hp_loss": 30, "absorbed": 12, "damage": 80})")), 42);
  // Without those two fields the figure is damage minus overkill, held at zero: 50 - 70 gives 0
  // and 50 - 20 gives 30.
  EXPECT_DOUBLE_EQ(ResultFacts::applied_damage(json(R"({"damage": 50, "overkill": 70})")), 0);
  EXPECT_DOUBLE_EQ(ResultFacts::applied_damage(json(R"({"damage": 50, "overkill": 20})")), 30);
  // An empty source list falls back to the side's own damage, the same as a missing list.
  EXPECT_DOUBLE_EQ(ResultFacts::total_damage(json(R"({"sources": [], "damage": 120})")), 120);
  EXPECT_DOUBLE_EQ(ResultFacts::total_damage(json(R"({"damage": 120})")), 120);
  // Once there are sources, the side's own 999 is ignored and they are summed: 42 + 30 = 72.
  EXPECT_DOUBLE_EQ(ResultFacts::total_damage(json(R"({"damage": 999, "sources": [
      {"hp_loss": 30, "absorbed": 12}, {"damage": 50, "overkill": 20}]})")),
                   72);
}

// ResultFacts accepts both the typed summary and its Value form. A field lost in to_value, or a
// rule changed in just one of the two paths, can make the results differ here.
TEST(ResultFactsTest, TypedRecordsCountTheSameAsTheirPlainForm) {
  BattleEngine engine;
  engine.silent = true;
  Participant a, b;
  a.id = 0;
  a.hero_id = "ignis";
  b.id = 1;
  b.hero_id = "vlad";
  const std::vector<std::string> schools = {"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};
  engine.configure(a, b, schools, 99, 5);
  const BattleSummary summary = engine.simulate_to_end(90.0);
  const Value plain = summary.to_value();
  for (std::size_t side = 0; side < summary.sides.size(); ++side) {
    EXPECT_DOUBLE_EQ(ResultFacts::total_damage(summary.sides[side]), ResultFacts::total_damage(plain["sides"][side]));
    // Keeps the inner loop from passing without having compared a single source.
    ASSERT_FALSE(summary.sides[side].sources.empty());
    for (std::size_t i = 0; i < summary.sides[side].sources.size(); ++i) {
      EXPECT_DOUBLE_EQ(ResultFacts::applied_damage(summary.sides[side].sources[i]),
                       ResultFacts::applied_damage(plain["sides"][side]["sources"][i]));
    }
  }
  EXPECT_EQ(ResultFacts::display_report(summary), ResultFacts::display_report(plain));
}

TEST(ResultFactsTest, DisplayReportAnswersACopyInTheAppliedView) {
  const Value report = json(R"({"duration": 0.2, "sides": [
      {"damage": 500, "dps": 7, "sources": [{"key": "a", "damage": 80, "hp_loss": 30, "absorbed": 12}]},
      {"damage": 60, "sources": []}]})");
  const Value before = report;
  const Value shown = ResultFacts::display_report(report);
  // The caller's report must stay as it was; only the returned copy holds the applied figures.
  EXPECT_EQ(report, before);
  EXPECT_DOUBLE_EQ(shown["sides"][0]["sources"][0]["damage"].get<double>(), 42);
  // The side total is rebuilt from its sources, so 500 turns into 42.
  EXPECT_DOUBLE_EQ(shown["sides"][0]["damage"].get<double>(), 42);
  // 42 / 0.5 = 84, whereas dividing by the reported 0.2 seconds would give 210.
  EXPECT_DOUBLE_EQ(shown["sides"][0]["dps"].get<double>(), 84);  // over at least half a second
  // There are no sources to sum, so the stored 60 stays.
  EXPECT_DOUBLE_EQ(shown["sides"][1]["damage"].get<double>(), 60);

  Value untimed = report;
  untimed.erase("duration");
  // With no duration there is nothing to divide by, and the stored dps is left at 7.
  EXPECT_EQ(ResultFacts::display_report(untimed)["sides"][0]["dps"], 7);
}

TEST(ResultFactsTest, DistributionRefusesNumbersThatDoNotAddUp) {
  const Value attacker = json(R"({"damage": 100})");
  const Value defender = json(R"({"hero_hp_loss": 60, "hp_loss": 80, "shield_absorbed": 20})");
  // The parts are the hero's loss, the companions' loss and the shields: 60, then 80 - 60 = 20,
  // then 20. They add up to the attacker's 100.
  EXPECT_EQ(ResultFacts::duel_distribution(attacker, defender), (std::vector<double>{60, 20, 20}));
  // A gap of 0.01 on a total of 100 is refused, while the 0.0005 on the next line passes as
  // rounding noise.
  EXPECT_TRUE(ResultFacts::duel_distribution(json(R"({"damage": 100.01})"), defender).empty());
  EXPECT_EQ(ResultFacts::duel_distribution(json(R"({"damage": 100.0005})"), defender).size(), 3u);
  EXPECT_TRUE(ResultFacts::duel_distribution(attacker, json(R"({"hero_hp_loss": 60, "hp_loss": 80})")).empty());
  EXPECT_TRUE(
      ResultFacts::duel_distribution(attacker, json(R"({"hero_hp_loss": -1, "hp_loss": 81, "shield_absorbed": 20})"))
          .empty());
  // A gap of 0.00002 on a total of 0.5 is refused although 0.0005 on 100 was accepted, so a flat
  // tolerance alone would not satisfy both checks.
  EXPECT_TRUE(ResultFacts::duel_distribution(json(R"({"damage": 0.5})"),
                                             json(R"({"hero_hp_loss": 0.5, "hp_loss": 0.5, "shield_absorbed": 0.00002})"))
                  .empty());
}

TEST(ResultFactsTest, RestoredHealthAndSummonedCreatures) {
  // Healing is worked out from the balance: 800 left + 300 lost - 1000 maximum = 100 that must
  // have been given back.
  EXPECT_DOUBLE_EQ(ResultFacts::restored_hp(json(R"({"hero_hp_loss": 300, "hero_hp": 800, "hero_max_hp": 1000})")),
                   100);
  // 600 + 300 - 1000 is negative, which is held at 0.
  EXPECT_DOUBLE_EQ(ResultFacts::restored_hp(json(R"({"hero_hp_loss": 300, "hero_hp": 600, "hero_max_hp": 1000})")), 0);
  // Without hero_hp_loss the balance cannot be drawn up; -1 says unknown, as opposed to 0 for
  // nothing restored.
  EXPECT_DOUBLE_EQ(ResultFacts::restored_hp(json(R"({"hero_hp": 800, "hero_max_hp": 1000})")), -1);

  const Value some = json(R"({"card_uses": {"a": {"casts": 2}, "b": {"casts": 1, "summoned": 0}}})");
  // One recorded zero makes the sum known, even though card a records nothing. The answer is -1
  // when none of the cards looked at has the field.
  EXPECT_EQ(ResultFacts::summoned(some), 0);
  EXPECT_EQ(ResultFacts::summoned(json(R"({"card_uses": {"a": {"casts": 2}}})")), -1);
  EXPECT_EQ(ResultFacts::summoned(json(R"({"card_uses": {"a": {"casts": 2}}})"), "a"), -1);
  EXPECT_EQ(ResultFacts::summoned(json(R"({"card_uses": {"a": {"summoned": 3}, "b": {"summoned": 2}}})")), 5);
  EXPECT_EQ(ResultFacts::summoned(json(R"({"card_uses": {"a": {"summoned": 3}}})"), "a"), 3);
  // A card_uses of the wrong type counts as unknown and does not raise an error.
  EXPECT_EQ(ResultFacts::summoned(json(R"({"card_uses": []})")), -1);
  EXPECT_EQ(ResultFacts::summoned(json(R"({})")), -1);
}

// Zero and absent are told apart: a poison_damage of 0 still prints its part of damage_line, a
// missing one leaves it out, and a side without ult_casts gives an empty ultimate_time.
TEST(ResultFactsTest, SideLines) {
  // The ultimate's figures come from the _ult source and not from the side: 200 - 20 = 180 damage
  // and 10 absorbed, although the side absorbed 30. Its healing appears in the row where the
  // source dealt no damage.
  const struct {
    const char* side;
    // A plain function pointer carries no default arguments, so defence, whose second parameter
    // has one, is wrapped in a lambda. A lambda without captures converts to this type.
    std::string (*line)(const Value&);
    // Mana is cut down, 42.9 to 42, while amounts round, so 0.5 absorbed reads as 1 and 0.4 drops
    // the part. duel_impact computes 350 - 300 = 50 for the companions and 800 + 300 - 1000 = 100
    // restored. In defence the source listed first wins the tie at 40.
    const char* text;
  } cases[] = {
      {R"({"damage": 1234.5, "healing": 40})", ResultFacts::damage_line,
       "Урон по HP и щитам  1 235   ·   Лечение  40 HP"},
      {R"({"damage": 10, "poison_damage": 0, "healing": 0})", ResultFacts::damage_line,
       "Урон по HP и щитам  10   ·   из него яд  0   ·   Лечение  0 HP"},
      {R"({})", ResultFacts::ultimate_time, ""},
      {R"({"ult_casts": 2, "ult_name": "Пламя", "first_ult": 31.2})", ResultFacts::ultimate_time,
       "Ульта «Пламя» ×2   ·   впервые на 31,20 с"},
      {R"({"ult_casts": 1, "ult_name": "Пламя", "first_ult": 31.2})", ResultFacts::ultimate_time,
       "Ульта «Пламя» ×1   ·   на 31,20 с"},
      {R"({"ult_casts": 0, "hero_mana": 100, "ult_delay": "freeze"})", ResultFacts::ultimate_time,
       "Ультимейт не применён   ·   Мана 100 / 100   ·   мешала заморозка"},
      {R"({"ult_casts": 0, "hero_mana": 42.9, "ult_delay": ""})", ResultFacts::ultimate_time,
       "Ультимейт не применён   ·   Мана 42 / 100"},
      {R"({"ult_casts": 0, "ult_delay": "stun"})", ResultFacts::ultimate_time,
       "Ультимейт не применён   ·   мешало оглушение"},
      {R"({"ult_casts": 1, "ult_name": "Пламя", "healing": 50, "shield_absorbed": 30, "sources": [
          {"key": "_ult", "damage": 200, "overkill": 20, "healing": 50, "shield_absorbed": 10}]})",
       ResultFacts::ultimate, "Ульта «Пламя» ×1   ·   180 урона, щит поглотил 10"},
      {R"({"ult_casts": 1, "ult_name": "Пламя", "hero_restored": 20, "sources": [{"key": "_ult", "healing": 50}]})",
       ResultFacts::ultimate, "Ульта «Пламя» ×1   ·   +50 HP"},
      {R"({"ult_casts": 1, "ult_name": "Пламя", "sources": [{"key": "x", "damage": 9}]})", ResultFacts::ultimate,
       "Ульта «Пламя» ×1"},
      {R"({"ult_casts": 0, "poison_damage": 3})", ResultFacts::explanation,
       "Урон учитывает попадания по здоровью и щитам без избыточного урона.\n"
       "Лечение учитывает только возвращённые HP, включая возрождение и помощь союзникам.\n"
       "Яд входит в общий урон. Мгновенный удар навыка считается отдельно от яда.\n"
       "Для ульты нужно 100 маны. Она растёт от атак и получаемого урона."},
      {R"({})", ResultFacts::explanation,
       "Урон учитывает попадания по здоровью и щитам без избыточного урона.\n"
       "Лечение учитывает только возвращённые HP, включая возрождение и помощь союзникам."},
      {R"({"sources": []})", [](const Value& side) { return ResultFacts::defence(side); },
       "Без поглощения урона и восстановления HP"},
      {R"({"poison_damage": 12, "shield_absorbed": 30, "healing": 5})",
       [](const Value& side) { return ResultFacts::defence(side); },
       "Яд нанёс 12 урона   ·   Щиты поглотили 30 урона   ·   Восстановлено 5 HP"},
      {R"({"shield_absorbed": 30, "hero_absorbed": 8, "hero_restored": 4})",
       [](const Value& side) { return ResultFacts::defence(side, true); },
       "Щиты поглотили 8   ·   Герою вернули 4 HP"},
      {R"({"sources": [{"key": "_basic", "damage": 40}, {"key": "b", "name": "Удар", "damage": 40}]})",
       [](const Value& side) { return ResultFacts::defence(side); }, "Автоатака   ·   40 урона"},
      {R"({"hp_loss": 10})", ResultFacts::duel_impact, ""},
      {R"({"hero_hp_loss": 300, "hp_loss": 350, "shield_absorbed": 0.5, "hero_hp": 800, "hero_max_hp": 1000})",
       ResultFacts::duel_impact, "Щиты поглотили 1   ·   Спутники потеряли 50 HP   ·   Герой восстановил 100 HP"},
      {R"({"hero_hp_loss": 300, "shield_absorbed": 0.4})", ResultFacts::duel_impact, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line(json(c.side)), c.text) << c.side;
}

// Each rule of the tip holds while the one before it just fails.
TEST(ResultFactsTest, DuelTipAppliesItsRulesInOrder) {
  // Some rows name ult_casts again after this text, and their tips rely on the parser keeping the
  // last of two equal keys. With first_ult at 20, the foe's 10 counts as earlier and 30 does not.
  const char* me_base = R"("hero_max_hp": 1000, "ult_casts": 1, "first_ult": 20)";
  const struct {
    const char* me;
    const char* foe;
    // Suggestions the tip may not make. With poison listed here, 120 absorbed by the foe leads to
    // the stun advice instead of the poison advice.
    std::vector<std::string> blocked;
    const char* tip;
  } cases[] = {
      {"", R"("poison_damage": 120)", {}, "Яд обходит щиты. Против него помогут лечение и запас здоровья."},
      {"", R"("poison_damage": 119, "shield_absorbed": 120)", {},
       "Яд бьёт сквозь щиты. Отравите врага пораньше, чтобы яд успел подействовать."},
      {R"(, "ult_casts": 0, "ult_delay": "stun")", R"("shield_absorbed": 120)", {"poison"},
       "Ульте помешал контроль. Попробуйте первым ходом оглушить врага."},
      {R"(, "ult_casts": 0, "ult_delay": "")", "", {},
       "Ульта не успела сработать. Более частые атаки помогут быстрее накопить ману."},
      {"", R"("healing": 150)", {},
       "Враг много лечится. Совместите сильный удар с оглушением, чтобы помешать ему ответить."},
      {"", R"("healing": 149, "sources": [{"key": "_basic", "damage": 150}, {"key": "_attack", "damage": 100}])", {},
       "Автоатаки врага нанесли 250 урона. Броня снизит их урон."},
      {"", R"("hero_hp_loss": 100, "hp_loss": 300, "sources": [{"key": "_basic", "damage": 249}])", {},
       "Часть ударов приняли спутники. Навык по всем целям заденет и героя."},
      {R"(, "poison_damage": 7)", R"("hero_hp_loss": 100, "hp_loss": 299)", {},
       "Ваш яд нанёс 7 урона. Раннее отравление даст ему больше времени."},
      {"", R"("shield_absorbed": 120)", {"poison"}, "Враг защищён щитами. Попробуйте оглушить его первым ходом."},
      {"", R"("shield_absorbed": 119, "ult_casts": 1, "first_ult": 10)", {"poison"},
       "Враг применил ульту раньше. Ускорьте атаки, чтобы быстрее набрать ману."},
      {"", R"("ult_casts": 0, "first_ult": 0)", {}, ""},
      {"", R"("ult_casts": 1, "first_ult": 30)", {}, ""},
  };
  for (const auto& c : cases) {
    // The foe's part gets its comma here, and only when it is not empty, whereas c.me brings its
    // own. A stray comma would make the JSON invalid.
    const std::string text = std::string(R"({"sides": [{)") + me_base + c.me + R"(}, {"hero_max_hp": 1000)" +
                             (*c.foe ? ", " : "") + c.foe + "}]}";
    EXPECT_EQ(ResultFacts::duel_tip(json(text.c_str()), c.blocked), c.tip) << text;
  }
  // A timeout gives no tip, even with 500 poison damage that would otherwise meet the first rule.
  EXPECT_EQ(ResultFacts::duel_tip(json(R"({"reason": "timeout", "sides": [{}, {"poison_damage": 500}]})"), {}), "");
  // A single side leaves no foe to give advice about.
  EXPECT_EQ(ResultFacts::duel_tip(json(R"({"sides": [{}]})"), {}), "");
  // The player's side is the one at my_side.
  EXPECT_EQ(ResultFacts::duel_tip(json(R"({"my_side": 1, "sides": [{"poison_damage": 120}, {"ult_casts": 1}]})"), {}),
            "Яд обходит щиты. Против него помогут лечение и запас здоровья.");
}

TEST(ResultFactsTest, FinisherFindsTheDecidingBlow) {
  // No winner_side is given, so the winner follows from my_side 1 and won false, which makes it
  // side 0. Of the finish entries the one at 30.5 has to be chosen: the next has amount 0 and the
  // last belongs to side 1.
  const Value duel = json(R"({"my_side": 1, "won": false, "sides": [{"name": "Астра"}, {"name": "Борей"}],
      "journal": [{"type": "finish", "side": 0, "source": "Огонь", "source_key": "f", "school": "fire",
                   "amount": 57.4, "time": 30.5},
                  {"type": "finish", "side": 0, "source": "Лёд", "amount": 0, "time": 31},
                  {"type": "finish", "side": 1, "source": "Тень", "amount": 9, "time": 32}],
      "moments": []})");
  const auto fact = ResultFacts::finisher(duel);
  ASSERT_TRUE(fact.has_value());
  EXPECT_EQ(fact->hero, "Астра");
  EXPECT_EQ(fact->source, "Огонь");
  EXPECT_EQ(fact->school, "fire");
  EXPECT_EQ(fact->hp, 57);
  EXPECT_DOUBLE_EQ(fact->time, 30.5);

  // Here winner_side names the winner directly and the blow is found in moments, as there is no
  // journal. Two equal hero names would leave the winner unclear, so side 1 gets a word for the
  // right-hand side added to its name.
  const Value twins = json(R"({"winner_side": 1, "sides": [{"name": "Астра"}, {"name": "Астра"}],
      "moments": [{"type": "finish", "side": 1, "source_key": "_basic", "amount": 12, "display_hp": 12}]})");
  const auto right = ResultFacts::finisher(twins);
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->hero, "Астра справа");
  EXPECT_EQ(right->source, "Автоатака");

  Value timeout = twins;
  // A fight ended by the clock has no deciding blow, although the finish entry is still in the
  // report.
  timeout["reason"] = "timeout";
  EXPECT_FALSE(ResultFacts::finisher(timeout).has_value());
  Value undecided = twins;
  undecided["winner_side"] = -1;
  EXPECT_FALSE(ResultFacts::finisher(undecided).has_value());
}

TEST(ResultFactsTest, FallLines) {
  const Value sides = json(R"([{"name": "Астра"}, {"name": "Борей", "nick_tag": "7"}])");
  // killer is used as a position in sides. Both -1 and 5 point at nobody, so just the time is
  // told, even when a source is given.
  EXPECT_EQ(ResultFacts::fall(json(R"({"killer": -1, "time": 12.4})"), sides), "Выбытие на 12,40 с");
  EXPECT_EQ(ResultFacts::fall(json(R"({"killer": 5, "time": 12.4, "source": "Огонь"})"), sides), "Выбытие на 12,40 с");
  // Lost health is rounded up here, 41.2 to 42, unlike the nearest rounding of amount. The closing
  // true selects the wording for deciding damage instead of the default last blow, and nick_tag is
  // joined to the name.
  EXPECT_EQ(ResultFacts::fall(json(R"({"killer": 1, "time": 3, "key": "f", "source": "Огонь", "hp_loss": 41.2})"),
                              sides, true),
            "3,00 с   ·   Решающий урон — Борей #7, «Огонь» (−42 HP)");
  // The _basic key puts the auto-attack wording in place of the source's own name, without
  // quotation marks.
  EXPECT_EQ(ResultFacts::fall(json(R"({"killer": 0, "time": 3, "key": "_basic", "source": "Атака", "hp_loss": 9})"),
                              sides),
            "3,00 с   ·   Последний удар — Астра, автоатака (−9 HP)");
}

}  // namespace
}  // namespace velkor
