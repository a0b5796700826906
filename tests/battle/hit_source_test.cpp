// A hit's source record and the lookups the pipeline makes through it: the
// key as the duel keeps it, what a side knows of the key, the texts a caller
// remembers across duels, and which triggered cards answer an event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine_probe.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// The table hands its first ids out again after a reset: a remembered id of
// the duel before must be looked up afresh, never read as whatever took its
// place.
TEST(HitSourceTexts, RememberedTextIsLookedUpAgainAfterReset) {
  TextTable table;
  TextTable::Remembered slot;
  const std::string_view first = table.keep(slot, "_thorns");
  EXPECT_EQ(first, "_thorns");
  EXPECT_EQ(table.keep(slot, "_thorns").data(), first.data());

  table.reset();
  table.intern("Ответный урон");
  table.intern("Синергия: Контрприём");
  EXPECT_EQ(table.keep(slot, "_thorns"), "_thorns");
  EXPECT_EQ(table.intern("_thorns"), slot.id);
}

class HitSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 9);
    engine.plain_heroes();
    engine.hold_attacks();
  }
  BattleSide& own() { return engine.sides[0]; }

  EngineProbe engine;
};

std::string first_active_card() {
  for (const SkillRecord& card : GameDatabase::skills()) {
    if (card.is_active()) return card.id;
  }
  return {};
}

// The engine's own keys are told apart by code, catalog cards carry their
// record, and the key a hit names is the duel's copy whatever buffer the
// caller passed.
TEST_F(HitSourceTest, SourceKeysAreKnownOnceWithTheirKindAndCard) {
  const std::string active = first_active_card();
  ASSERT_FALSE(active.empty());
  struct Case {
    std::string key;
    SourceKind kind;
    bool card;
  };
  const Case cases[] = {{"_basic", SourceKind::basic, false},
                        {"_thorns", SourceKind::thorns, false},
                        {"_familiar", SourceKind::familiar, false},
                        {"_syn_lightning_hit", SourceKind::syn_lightning, false},
                        {"_syn_lightning_crit", SourceKind::syn_lightning, false},
                        {"_syn_fire_hit", SourceKind::other, false},
                        {"_basic_x", SourceKind::other, false},
                        {active, SourceKind::other, true}};
  for (const Case& c : cases) {
    const std::string buffer = c.key;  // the caller's own letters
    const HitSource hit = engine._hit_source(own(), buffer, "Имя", "#fff");
    EXPECT_EQ(hit.key, c.key);
    EXPECT_NE(hit.key.data(), buffer.data()) << c.key;
    const SourceKeyInfo& info = engine._key_info(own(), hit);
    EXPECT_EQ(info.kind, c.kind) << c.key;
    EXPECT_EQ(info.skill != nullptr, c.card) << c.key;
    EXPECT_EQ(info.is_skill, c.card) << c.key;
    EXPECT_EQ(info.active, c.card) << c.key;
    // The other side finds the same key by its id, and learns it the first time.
    EXPECT_EQ(engine._key_info(engine.sides[1], hit).key_text, hit.key_text) << c.key;
  }
}

// Damage a source deals is credited to its tally under the name the source
// first came with, also when the key reaches the pipeline through another
// buffer each time.
TEST_F(HitSourceTest, DamageIsCreditedToOneTallyPerKey) {
  for (int hit = 0; hit < 3; ++hit) {
    const std::string key = "_basic";
    HitOptions opts;
    engine._deal_damage(&engine.hero(0), &engine.hero(1), 10.0, 0, key, "Автоатаки", "#fff", opts);
  }
  int tallies = 0;
  double damage = 0.0;
  for (const RunningTally& tally : own().stats.sources) {
    if (tally.key != "_basic") continue;
    ++tallies;
    damage = tally.damage;
    EXPECT_EQ(tally.name, "Автоатаки");
  }
  EXPECT_EQ(tallies, 1);
  EXPECT_DOUBLE_EQ(damage, own().stats.damage);
  EXPECT_GT(damage, 0.0);
}

// Reaches the sources a side keeps for its reflections and counters and a
// unit keeps for its basic attacks.
class KeptSourceProbe : public EngineProbe {
 public:
  using BattleEngine::_basic_source;
  using BattleEngine::_counter_source;
  using BattleEngine::_thorns_source;
};

// A kept source shows the name it knows the id of: the shield moments of a
// reflection and a counter, which share one key, name each its own source
// in any order, and a summon renamed between swings is shown by its new name.
TEST(KeptHitSource, ShieldMomentsNameEachHitsOwnSource) {
  KeptSourceProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 9);
  engine.plain_heroes();
  engine.hold_attacks();
  BattleSide& striker = engine.sides[1];
  BattleUnit& shielded = engine.hero(0);
  BattleUnit& summon = engine.add_summon(1, 100.0, 5.0, "_basic");

  enum class Kind { thorns, counter, basic };
  struct Case {
    Kind kind;
    std::string rename;  // the summon's source name before the hit, if set
    std::string shown;
  };
  const Case cases[] = {{Kind::thorns, "", "Ответный урон"},
                        {Kind::counter, "", "Синергия: Контрприём"},
                        {Kind::thorns, "", "Ответный урон"},
                        {Kind::basic, "", "Дух"},
                        {Kind::counter, "", "Синергия: Контрприём"},
                        {Kind::basic, "Дух-двойник из глубин", "Дух-двойник из глубин"},
                        {Kind::basic, "", "Дух-двойник из глубин"}};
  for (const Case& c : cases) {
    if (!c.rename.empty()) summon.source_name = c.rename;
    const HitSource& hit = c.kind == Kind::thorns    ? engine._thorns_source(striker)
                           : c.kind == Kind::counter ? engine._counter_source(striker)
                                                     : engine._basic_source(striker, summon);
    shielded.shield = 1000.0;
    HitOptions opts;
    engine._deal_hit(&summon, &shielded, 10.0, 1, hit, opts);
    ASSERT_FALSE(engine.moments().empty());
    const BattleMoment& moment = engine.moments().back();
    EXPECT_EQ(moment.type, MomentType::absorb) << c.shown;
    EXPECT_EQ(moment.source, c.shown);
  }
}

BattleCard trigger_card(const std::string& id, const std::string& trigger, double chance = 1.0) {
  BattleCard card;
  card.id = id;
  card.trigger = trigger;
  card.chance = chance;
  return card;
}

// Which cards answer an event is worked out from the side's list: a card
// added after the side answered events is heard, a card of another event
// neither draws nor fires, and an event the engine has no code for is found
// by its name.
TEST_F(HitSourceTest, TriggeredCardsAnswerOnlyTheirEvent) {
  BattleUnit* target = &engine.hero(1);
  BattleUnit* attacker = &engine.hero(0);
  own().triggers.clear();
  engine._trigger_event(own(), TriggerEvent::on_hit, target, attacker);

  own().triggers.push_back(trigger_card("late", "on_hit"));
  own().triggers.push_back(trigger_card("other_event", "on_damage_taken", 0.5));
  own().triggers.push_back(trigger_card("named", "on_custom"));
  const int64_t before = engine.rng.state();
  engine._trigger_event(own(), TriggerEvent::on_hit, target, attacker);
  EXPECT_GT(own().triggers[0].cd_left, 0.0);
  EXPECT_EQ(own().triggers[1].cd_left, 0.0);
  EXPECT_EQ(own().triggers[2].cd_left, 0.0);
  EXPECT_EQ(engine.rng.state(), before);  // certain cards draw nothing, the other event's card was not asked

  engine._trigger_event(own(), "on_custom", target, attacker);
  EXPECT_GT(own().triggers[2].cd_left, 0.0);
  // The name of a known event fires the same cards as its code.
  own().triggers[0].cd_left = 0.0;
  engine._trigger_event(own(), "on_hit", target, attacker);
  EXPECT_GT(own().triggers[0].cd_left, 0.0);
  EXPECT_EQ(own().triggers[1].cd_left, 0.0);
}

}  // namespace
}  // namespace velkor
