/*
 * Checks how SkillUse turns battle events into a caption and how long the resulting card stays up.
 * The describe tests pass hand-built event lists to a static call whose index picks the cast,
 * against an engine that knows one hero and three cards. The hold test drives one card by take and
 * advance alone. The drawing test adds present, which sets place and opacity from the card's
 * current age, and then reads the text that draw leaves on the recording canvas.
 */
#include "arena/skill_use.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/hud_recording.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

ActionRecord action(std::string type, std::string stat = "", std::string status = "") {
  ActionRecord a;
  a.type = std::move(type);
  a.stat = std::move(stat);
  a.status = std::move(status);
  return a;
}

// A bare engine holding one side whose hero casts the catalog card
// "fire_ember" (active) and "ice_shard" (passive here).
class SkillUseDescribe : public ::testing::Test {
 protected:
  SkillUseDescribe() {
    hero.uid = 1;
    hero.alive = true;
    hero.is_hero = true;
    BattleSide side;
    side.hero_unit = &hero;
    // Its three actions give the cases below one card that can own a hit, a burn label and an
    // armour label.
    side.actives.push_back(make_card("fire_ember", "Уголёк", "fire", "active",
                                     {action("damage"), action("status", "", "burn"), action("buff", "armor")}));
    side.actives.push_back(make_card("necro_skeleton", "Упырь", "necro", "active", {action("summon")}));
    side.triggers.push_back(make_card("ice_shard", "Осколок", "ice", "passive", {action("heal")}));
    engine.sides.push_back(side);
  }
  static BattleCard make_card(std::string id, std::string name, std::string school, std::string type,
                              std::initializer_list<ActionRecord> actions) {
    BattleCard c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.school = std::move(school);
    c.type = std::move(type);
    c.color = "#ff7a3d";
    c.actions = ActionList(actions);
    return c;
  }
  // The defaults match the hero's uid and the first card, so a test changes only the field it is
  // about.
  BattleEvent cast(std::string name = "Уголёк", std::string school = "fire", double time = 2.0) {
    BattleEvent e(EventType::cast);
    e.time = time;
    e.uid = 1;
    e.target_uid = 2;
    e.skill_name = std::move(name);
    e.school = std::move(school);
    return e;
  }
  // The event's uid is the unit that was hit, not the caster; source_key is what ties the loss to
  // the card.
  BattleEvent damage(int target, double loss, double absorbed = 0.0, double time = 2.0) {
    BattleEvent e(EventType::damage);
    e.time = time;
    e.uid = target;
    e.source_key = "fire_ember";
    e.hp_loss = loss;
    e.absorbed = absorbed;
    return e;
  }
  // The key goes into both name and kind, so one helper serves statuses and buffs. The time equals
  // that of cast(), which keeps these events inside its window.
  BattleEvent of(EventType type, int uid, std::string key = "", double amount = 0.0) {
    BattleEvent e(type);
    e.time = 2.0;
    e.uid = uid;
    e.color = "#ff7a3d";
    e.name = key;
    e.kind = key;
    e.amount = amount;
    e.source = "Уголёк";
    return e;
  }
  std::string effect(const std::vector<BattleEvent>& events) {
    return SkillUse::describe(events, 0, engine).effect;
  }

  // Declared before the engine because the engine's side points at this unit: members are
  // destroyed in reverse order, so the pointer holds for the engine's whole life.
  BattleUnit hero;
  BattleEngine engine;
};

TEST_F(SkillUseDescribe, TheRecordOfACast) {
  // The loss is rounded for the caption, 41.6 to 42, and the minus is the typographic sign rather
  // than a hyphen.
  const SkillUseRecord record = SkillUse::describe(std::vector{cast(), damage(2, 41.6)}, 0, engine);
  EXPECT_EQ(record.id, "fire_ember");
  EXPECT_EQ(record.uid, 1);
  EXPECT_EQ(record.name, "Уголёк");
  EXPECT_EQ(record.effect, "−42 HP");
  EXPECT_EQ(record.side, 0);
  EXPECT_FALSE(record.passive);
  EXPECT_DOUBLE_EQ(record.stamp, 2.0);
  EXPECT_EQ(record.school, "fire");
  EXPECT_TRUE(SkillUse::describe(std::vector{cast("Осколок", "ice")}, 0, engine).passive);
}

TEST_F(SkillUseDescribe, NoRecordForUltimatesEchoesOthersAndUnknownCards) {
  // Each flag is set alone on an otherwise valid cast, so any one of them is enough to give an
  // empty record.
  for (bool BattleEvent::*flag : {&BattleEvent::is_ult, &BattleEvent::echo, &BattleEvent::synergy}) {
    BattleEvent c = cast();
    c.*flag = true;
    EXPECT_TRUE(SkillUse::describe(std::vector{c}, 0, engine).empty());
  }
  BattleEvent summon = cast();
  summon.uid = 9;
  EXPECT_TRUE(SkillUse::describe(std::vector{summon}, 0, engine).empty());
  // A card is found by name and school together: this name exists, but not in this school.
  EXPECT_TRUE(SkillUse::describe(std::vector{cast("Уголёк", "ice")}, 0, engine).empty());
  // An index past the end of the list gives an empty record too.
  EXPECT_TRUE(SkillUse::describe(std::vector{cast()}, 3, engine).empty());
}

TEST_F(SkillUseDescribe, Windows) {
  BattleEvent echo = cast();
  echo.echo = true;
  BattleEvent next_card = cast();
  BattleEvent passive = cast("Осколок", "ice");
  BattleEvent attack(EventType::attack);
  attack.time = 2.0;
  struct Case {
    const char* what;
    std::vector<BattleEvent> events;
    std::string effect;
  };
  // Each list starts with the cast, and what follows decides the text. Losses inside the window
  // add up, 10 + 30 = 40 across a passive's cast, while 0.05 s later is already another moment. A
  // loss of 0.2 shows as 1, not 0. With three parts the heal is dropped, and "Применено" is the
  // text when nothing can be told. The colour is compared as exact text, so a difference in letter
  // case is enough to part a buff from its card.
  const std::vector<Case> cases = {
      {"an echo ends it", {cast(), damage(2, 10), echo, damage(2, 30)}, "−10 HP"},
      {"the next active ends it", {cast(), damage(2, 10), next_card, damage(2, 30)}, "−10 HP"},
      {"a passive's cast is passed over", {cast(), damage(2, 10), passive, damage(2, 30)}, "−40 HP"},
      {"an attack ends it", {cast(), attack, damage(2, 30)}, "Применено"},
      {"another moment ends it", {cast(), damage(2, 30, 0, 2.05)}, "Применено"},
      {"damage over time is not the hit", {cast(), [&] { auto d = damage(2, 30); d.dot = true; return d; }()},
       "Применено"},
      {"soaked damage", {cast(), damage(2, 0, 17.4)}, "В щит 17"},
      {"a sliver still shows one", {cast(), damage(2, 0.2)}, "−1 HP"},
      {"two targets", {cast(), damage(2, 10), damage(3, 12)}, "−22 HP всего"},
      {"three parts show two",
       {cast(), damage(2, 10), of(EventType::shield, 1, "", 30), of(EventType::heal, 1, "", 12)},
       "−10 HP  ·  Щит +30"},
      {"labels of a status and a buff, once",
       {cast(), of(EventType::debuff, 2, "burn"), of(EventType::debuff, 2, "burn"), of(EventType::buff, 1, "armor")},
       "Поджог  ·  Броня"},
      {"a buff of another colour is not the card's",
       {cast(), [&] { auto b = of(EventType::buff, 1, "armor"); b.color = "#FF7A3D"; return b; }()}, "Применено"},
      {"a stat outside the tables", {cast(), of(EventType::buff, 1, "lifesteal")}, "Применено"},
  };
  for (const Case& c : cases) EXPECT_EQ(effect(c.events), c.effect) << c.what;
}

TEST_F(SkillUseDescribe, ASummonWithNoFreeSlot) {
  // No summon event follows the cast of a card that only summons, and that absence is what the
  // caption reports.
  EXPECT_EQ(effect({cast("Упырь", "necro")}), "Нет места для духов");
}

SkillUseRecord record(int uid, bool passive, double stamp, std::string id = "fire_ember") {
  SkillUseRecord r;
  r.id = std::move(id);
  r.uid = uid;
  r.name = "Уголёк";
  r.effect = "−10 HP";
  r.passive = passive;
  r.stamp = stamp;
  r.school = "fire";
  return r;
}

// Stamps and advance move in step here, 0.5 s and then 0.8 s after the first record. The least
// hold against a new active of the same hero therefore lies above 0.5 s and at or below 0.8 s.
TEST(SkillUseTake, HoldTimes) {
  SkillUse card;
  card.take(record(1, false, 1.0));
  card.take(record(1, true, 1.2, "ice_shard"));
  EXPECT_EQ(card.info().id, "fire_ember") << "a passive waits for the card to clear";
  card.advance(0.5);
  card.take(record(1, false, 1.5, "fire_blast"));
  EXPECT_EQ(card.info().id, "fire_ember") << "an active 0.5 s later is dropped";
  card.advance(0.3);
  card.take(record(1, false, 1.8, "fire_blast"));
  EXPECT_EQ(card.info().id, "fire_blast") << "0.8 s later it replaces";
  EXPECT_DOUBLE_EQ(card.age(), 0.0);
  card.take(record(1, false, 1.8, "fire_meteor"));
  EXPECT_EQ(card.info().id, "fire_meteor") << "the same moment replaces at once";
  // This record is passive and comes 0.1 s later, so only the different uid lets it through.
  card.take(record(2, true, 1.9, "ice_shard"));
  EXPECT_EQ(card.info().id, "ice_shard") << "another hero replaces at once";
  card.advance(SkillUse::DURATION);
  EXPECT_TRUE(card.info().empty());
  EXPECT_FALSE(card.is_visible());
  card.take(record(2, true, 5.0, "ice_shard"));
  EXPECT_EQ(card.info().id, "ice_shard") << "once cleared the next passive shows";
}

class SkillUseCard : public HudRecording {};

TEST_F(SkillUseCard, PresentFadesAndCaptions) {
  SkillUse card;
  card.take(record(1, false, 1.0));
  // The place is rounded to whole pixels: 10.4 becomes 10 and 20.6 becomes 21.
  card.present(engine::Rect2(10.4, 20.6, 392, 60), false);
  EXPECT_TRUE(card.is_visible());
  EXPECT_EQ(card.position(), engine::Vec2(10, 21));
  EXPECT_FLOAT_EQ(card.modulate().a, 1.0f);
  // With 0.14 s left the card is at half opacity; passing true below keeps it opaque at the same
  // age.
  card.advance(SkillUse::DURATION - 0.14);
  card.present(engine::Rect2(10, 20, 392, 60), false);
  EXPECT_NEAR(card.modulate().a, 0.5, 1e-6);
  card.present(engine::Rect2(10, 20, 392, 60), true);
  EXPECT_FLOAT_EQ(card.modulate().a, 1.0f);

  card.draw(canvas);
  auto drawn = lines();
  EXPECT_EQ(drawn, (std::vector<std::string>{"Сейчас", "Уголёк", "−10 HP"}));
  restart();
  // A given caption shares a line with the skill's name, so two lines are drawn instead of three.
  card.present(engine::Rect2(10, 20, 392, 60), false, "Ирина");
  card.draw(canvas);
  drawn = lines();
  EXPECT_EQ(drawn, (std::vector<std::string>{"Ирина  ·  Уголёк", "−10 HP"}));
}

}  // namespace
}  // namespace velkor
