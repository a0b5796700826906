// The timing line and the effect text of a skill card's shop faces.
#include <gtest/gtest.h>

#include <string>

#include "kit/skill_card_text.h"

namespace velkor {
namespace {

// Kept as std::string so that the expected texts below can be joined with +. Written as escapes
// because in a literal the two characters would be invisible or look like a plain space.
const std::string NBSP = "\u00a0";
const std::string JOINER = "\u2060";

// The id and desc are fixed, so two records differ only in type, trigger and cooldown. Without a
// third argument the cooldown is nullopt, not zero.
SkillRecord record(std::string type, std::string trigger, std::optional<double> cooldown = std::nullopt) {
  SkillRecord r;
  r.id = "fire_ember";
  r.type = std::move(type);
  r.trigger = std::move(trigger);
  r.cooldown = cooldown;
  r.desc = "Урон 5 в сек.";
  return r;
}

TEST(SkillCardTextTest, TimingByTrigger) {
  // The mana row also carries a cooldown of 4 s, yet its text does not show it: that trigger wins
  // over the cooldown. A passive with an unknown trigger such as "odd" reads the same as one with
  // none.
  const std::pair<SkillRecord, std::string> cases[] = {
      {record("passive", "on_hit"), "При попадании"},
      {record("passive", "on_crit"), "При крите"},
      {record("passive", "on_damage_taken"), "При получении урона"},
      {record("passive", "on_ally_death"), "При гибели призыва"},
      {record("passive", "aura"), "Постоянно"},
      {record("active", "mana", 4.0), "За 100 маны навыков"},
      {record("active", "", 4.0), "Раз в 4 с"},
      {record("active", "", 2.5), "Раз в 2,5 с"},
      {record("passive", ""), "Постоянно"},
      {record("passive", "odd"), "Постоянно"},
  };
  for (const auto& [r, want] : cases) EXPECT_EQ(SkillCardText::timing(r), want) << r.trigger;
}

TEST(SkillCardTextTest, ReadableEffectKeepsUnitsAndShortWordsTogether) {
  // A number is tied to "HP" or to a lone "с", but "3 сек" keeps its ordinary space. "по", "и" and
  // "в" are tied to the word after them, while "на" is not.
  const std::pair<std::string, std::string> cases[] = {
      {"12/с", "12/" + JOINER + "с"},
      {"лечит 30 HP", "лечит 30" + NBSP + "HP"},
      {"за 3 с.", "за 3" + NBSP + "с."},
      {"3 с, потом", "3" + NBSP + "с, потом"},
      {"2 с урона", "2" + NBSP + "с урона"},
      {"3 сек", "3 сек"},
      {"урон по врагу и союзнику", "урон по" + NBSP + "врагу и" + NBSP + "союзнику"},
      {"на врага", "на врага"},
      {"удар в спину", "удар в" + NBSP + "спину"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(SkillCardText::readable_effect(in), want) << in;
}

TEST(SkillCardTextTest, EffectFromTheReadoutTheMetricsHookOrTheDesc) {
  const SkillRecord r = record("active", "", 3.0);
  EXPECT_EQ(SkillCardText::effect(r, {}), SkillCardText::readable_effect(r.desc));

  HeadlineMetric readout;
  readout.data.rows = {{"Урон в сек.", {"5", "8", "12", "10"}, false},
                       {"Цели", {"1", "1", "2", "3"}, false},
                       {"Всего за бой", {"50", "80", "120", "100"}, true}};
  readout.data.index = 1;
  readout.label = "Урон за бой";
  readout.value = "80";
  readout.star = 2;
  // Index 1 picks the second value of the rows, 8 and 1. The row flagged true stays out of the
  // first line; the 80 below comes from readout.value.
  EXPECT_EQ(SkillCardText::effect(r, readout), "Урон 8/" + JOINER + "с · Цели 1\nУрон за" + NBSP + "бой   80");

  // Without the flagged third row the readout is no longer written out, so the text comes from the
  // hook or, with no hook, from the desc.
  readout.data.rows.pop_back();
  EXPECT_EQ(SkillCardText::effect(r, readout), SkillCardText::readable_effect(r.desc)) << "no hook installed";
  // A named local, so it lives through both remaining checks. It has to come after the check that
  // expects no hook.
  const SkillCardText::MetricsScope metrics([](const HeadlineMetric& m) { return "метрики " + m.value; });
  EXPECT_EQ(SkillCardText::effect(r, readout), "метрики 80");
  readout.star = 1;
  EXPECT_EQ(SkillCardText::effect(r, readout), SkillCardText::readable_effect(r.desc)) << "one star keeps the desc";
}

}  // namespace
}  // namespace velkor
