/*
 * Compares whole duels run in different ways, then checks what a duel reports about itself. The
 * determinism tests go through run_duel, which ticks an engine, drains its events after each tick
 * and takes the summary at the end, or they drive engines directly when the way of stepping is the
 * point. The tests of MomentsTest feed moments and source totals by hand into a newly configured
 * engine and read them back as highlights, journal and summary. The last test formats moments
 * without any engine. Texts and key order are expected to the letter, so a change in wording or
 * number format shows here.
 */
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "core/value_hash.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// A fingerprint of everything a duel tells: its events and its summary.
int64_t fingerprint(const std::vector<BattleEvent>& events, const BattleSummary& summary) {
  ValueHash hash;
  for (const auto& event : events) hash.add_text(event.to_value().dump());
  hash.add_text(summary.to_value().dump());
  return hash.finish();
}

struct Duel {
  std::vector<BattleEvent> events;
  BattleSummary summary;
};

// Runs a duel, showing it from `shown_from` ticks on (silent before).
Duel run_duel(const Participant& a, const Participant& b, int64_t seed, int shown_from = 0, int round = 1) {
  EngineProbe engine;
  engine.silent = shown_from > 0;
  engine.configure(a, b, NO_SCHOOLS, seed, round);
  Duel duel;
  for (int tick = 0; !engine.finished && tick < 5000; ++tick) {
    // The switch comes before the update of that tick. With shown_from 100, ticks 0 to 99 run
    // silent and the hundred-and-first is the first one shown.
    if (tick == shown_from) engine.silent = false;
    engine.update(BattleEngine::TICK);
    for (auto& event : engine.drain_events()) duel.events.push_back(std::move(event));
  }
  duel.summary = engine.get_summary();
  return duel;
}

const char* const HEROES[] = {"ignis", "slyva", "morwen", "kage", "aurea", "volt", "vlad", "lyra", "bran", "orin"};

TEST(BattleDeterminismTest, SameSeedGivesTheSameDuel) {
  for (int64_t seed = 1; seed <= 40; ++seed) {
    const Participant a = seat(0, HEROES[seed % 10], 1 + seed % 6);
    // Seven shares no factor with ten, so the second seat also goes through all ten heroes, in
    // another order: seed 1 pairs places 1 and 7, while seed 5 puts the same hero on both sides.
    const Participant b = seat(1, HEROES[(seed * 7) % 10], 1 + (seed / 6) % 6);
    const Duel first = run_duel(a, b, seed);
    const Duel second = run_duel(a, b, seed);
    ASSERT_TRUE(first.summary.finished);
    EXPECT_EQ(fingerprint(first.events, first.summary), fingerprint(second.events, second.summary)) << seed;
  }
}

TEST(BattleDeterminismTest, SilenceChangesNothingButTheEvents) {
  for (int64_t seed : {5, 6, 7, 8}) {
    const Participant a = seat(3, "ignis", 4);
    const Participant b = seat(5, "kage", 4);
    const Duel shown = run_duel(a, b, seed);
    const Duel partly = run_duel(a, b, seed, 100);
    const Duel silent = run_duel(a, b, seed, 1000000);
    EXPECT_EQ(shown.summary.to_value(), partly.summary.to_value());
    EXPECT_EQ(shown.summary.to_value(), silent.summary.to_value());
    EXPECT_TRUE(silent.events.empty());
    // The shown part is exactly the tail of the fully shown stream.
    ASSERT_LE(partly.events.size(), shown.events.size());
    ASSERT_FALSE(partly.events.empty());
    // The size check before it matters: these sizes are unsigned, and a longer partial stream
    // would wrap the difference to a huge offset.
    const std::size_t offset = shown.events.size() - partly.events.size();
    for (std::size_t i = 0; i < partly.events.size(); ++i) {
      EXPECT_EQ(partly.events[i].to_value(), shown.events[offset + i].to_value()) << i;
    }
    // A hundred silent ticks cover the first 5 s, so nothing shown may be dated earlier, apart
    // from rounding.
    EXPECT_GE(partly.events.front().time, 100 * BattleEngine::TICK - 1e-9);
  }
}

TEST(BattleDeterminismTest, SteppingInAnyChunksGivesTheSameDuel) {
  const Participant a = seat(0, "volt", 3);
  const Participant b = seat(1, "aurea", 3);
  EngineProbe whole;
  whole.silent = true;
  whole.configure(a, b, NO_SCHOOLS, 77);
  const BattleSummary expected = whole.simulate_to_end();
  EngineProbe chunks;
  chunks.silent = true;
  chunks.configure(a, b, NO_SCHOOLS, 77);
  // The steps include some shorter than a tick, one of just a tick and some of many. An update of
  // 0.013 s is too short for a tick, so the engine has to carry the rest over to the next call;
  // dropping it would change the duel.
  const double deltas[] = {0.013, 0.2, 1.7, 0.05, 0.049, 3.3, 12.0};
  // The limit on calls ends the test with a failed comparison instead of a hang if the duel does
  // not finish.
  for (int call = 0; !chunks.finished && call < 10000; ++call) chunks.update(deltas[call % 7]);
  EXPECT_EQ(chunks.get_summary().to_value(), expected.to_value());
}

TEST(BattleDeterminismTest, SeedZeroTakesTheClockAndCanBeReplayed) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 0);
  // The seed taken must not be 0 itself: a replay from 0 would pick a new seed instead of
  // repeating this duel.
  EXPECT_NE(engine.seed_used, 0);
  const BattleSummary original = engine.simulate_to_end();
  EngineProbe replay;
  replay.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, engine.seed_used);
  EXPECT_EQ(replay.simulate_to_end().to_value(), original.to_value());
}

// ---- Events -----------------------------------------------------------------------

TEST(BattleEventsTest, EventsOfAShownDuel) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 12);
  engine.simulate_to_end();
  // Nothing is drained while the duel runs, so one call returns the whole stream and the next one
  // must find it empty.
  const std::vector<BattleEvent> events = engine.drain_events();
  EXPECT_TRUE(engine.drain_events().empty());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().t, EventType::end);
  double last_time = 0.0;
  for (const auto& event : events) {
    EXPECT_GE(event.time, last_time);
    last_time = event.time;
    // An attack has to carry both positions and a hit the HP left after it. These fields are
    // optional in the event, so leaving one out would compile and only show here.
    if (event.t == EventType::attack) {
      EXPECT_TRUE(event.field_pos.has_value());
      EXPECT_TRUE(event.target_pos.has_value());
    }
    if (event.t == EventType::damage) {
      EXPECT_TRUE(event.hp_after.has_value());
      // The amount in a damage event is already rounded to whole points.
      EXPECT_EQ(event.amount, std::round(event.amount));
    }
  }
  const Value end = events.back().to_value();
  EXPECT_EQ(end["t"], "end");
  EXPECT_EQ(end["winner_side"], engine.winner_side);
  EXPECT_EQ(end["survivors"], 1);
  // The duration is compared without tolerance: it must be the engine's own clock value, not a
  // rounded one.
  EXPECT_EQ(end["duration"].get<double>(), engine.elapsed);
}

TEST(BattleEventsTest, DamageEventCarriesItsKeys) {
  BattleEvent event(EventType::damage);
  event.time = 1.5;
  event.uid = 2;
  event.attacker_uid = 1;
  event.side = 0;
  event.amount = 42.0;
  event.kind = "damage";
  event.source = "Автоатаки";
  event.source_key = "_basic";
  event.shielded = 3.0;
  event.absorbed = 2.6;
  event.hp_loss = 39.4;
  event.hp_after = 860.6;
  event.shield_after = 0.0;
  const Value record = event.to_value();
  // The list is compared in order, so moving a key fails as surely as losing one. The keys crit,
  // color and dot must be written although this event leaves them at their defaults.
  const std::vector<std::string> keys = {"t",      "time",       "uid",      "attacker_uid", "side",    "amount",
                                         "crit",   "kind",       "color",    "source",       "source_key",
                                         "shielded", "absorbed", "hp_loss",  "dot",          "hp_after", "shield_after"};
  std::vector<std::string> written;
  for (const auto& [key, value] : record.items()) written.push_back(key);
  EXPECT_EQ(written, keys);
  // The amount 42.0 goes out as an integer, while the shares such as 2.6 stay fractions.
  EXPECT_TRUE(record["amount"].is_number_integer());
  EXPECT_TRUE(record["absorbed"].is_number_float());
}

// ---- Moments, highlights, summary ---------------------------------------------------

class MomentsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 4); }
  // Battle time does not move between calls, so moments added this way are in time order simply by
  // the order of adding.
  void add(MomentType type, double amount) { engine._moment(0, type, "k", "Метка", amount); }
  std::vector<MomentType> highlight_types() {
    std::vector<MomentType> types;
    for (const auto& moment : engine._highlights()) types.push_back(moment.type);
    return types;
  }
  EngineProbe engine;
};

TEST_F(MomentsTest, HighlightsTakeTheNewestOfEachTypeInTimeOrder) {
  add(MomentType::recipe, 0);
  add(MomentType::heal, 60);
  add(MomentType::recipe, 0);
  add(MomentType::finish, 10);
  // Of the two recipe moments the first gives way to the third moment added, so recipe comes after
  // heal and not before it.
  EXPECT_EQ(highlight_types(), (std::vector<MomentType>{MomentType::heal, MomentType::recipe, MomentType::finish}));
}

TEST_F(MomentsTest, HighlightsLeaveOutShieldsAndSmallHeals) {
  add(MomentType::shield, 500);
  // The limit is 60 and includes it: 59 and 59.9 are left out, while an absorb of exactly 60 is
  // kept. A shield does not become a highlight even at 500.
  add(MomentType::heal, 59);
  add(MomentType::absorb, 59.9);
  EXPECT_TRUE(highlight_types().empty());
  add(MomentType::absorb, 60);
  EXPECT_EQ(highlight_types(), std::vector<MomentType>{MomentType::absorb});
}

TEST_F(MomentsTest, JournalHoldsTheLast120OnceFinished) {
  for (int i = 0; i < 130; ++i) engine._moment(0, MomentType::relic, "k", "Метка " + std::to_string(i), 0);
  // The journal is handed out only with a finished duel; until then the summary leaves it empty.
  EXPECT_TRUE(engine.get_summary().journal.empty());
  engine.hold_attacks();
  // With attacks held back the short time limit ends the duel, and no hits add moments of their
  // own.
  engine.simulate_to_end(0.1);
  const BattleSummary summary = engine.get_summary();
  ASSERT_EQ(summary.journal.size(), 120u);
  // Labels 11 to 129 fill 119 places, and the last one goes to the single moment that the end of
  // the duel adds. Labels 0 to 10 have dropped out.
  EXPECT_EQ(summary.journal.front().source, "Метка 11");
}

TEST_F(MomentsTest, SummaryWhileRunning) {
  engine.elapsed = 0.2;
  engine.sides[0].stats.damage = 10.0;
  const BattleSummary summary = engine.get_summary();
  EXPECT_EQ(summary.winner_side, -1);
  EXPECT_FALSE(summary.finished);
  EXPECT_EQ(summary.winner_survivors, 0);
  ASSERT_EQ(summary.sides.size(), 2u);
  // The time in the division is at least half a second: 10 damage after 0.2 s gives 10 / 0.5 = 20
  // and not 50, so the first moments of a duel show no wild rates.
  EXPECT_DOUBLE_EQ(summary.sides[0].dps, 20.0);
  EXPECT_EQ(summary.left, "Игрок 0");
  EXPECT_EQ(summary.right_hero, engine.sides[1].hero.name);
  EXPECT_EQ(summary.sides[0].hero_name, engine.sides[0].hero.name);
  const Value record = summary.to_value();
  EXPECT_FALSE(record.contains("my_side"));
  EXPECT_EQ(record["sides"][0]["participant_id"], 0);
}

TEST_F(MomentsTest, SourcesAreSortedAndCreditedToTheirSchool) {
  BattleSide& side = engine.sides[0];
  side.stats.add("_basic", "Автоатаки", "#fff").damage = 10.0;
  side.stats.add("_syn_poison_hit", "Синергия: Токсин", "#0f0").damage = 30.0;
  side.stats.add("_thorns", "Ответный урон", "#aaa").damage = 30.0;
  side.stats.add("nothing", "Ничего", "#000");
  side.stats.find("_syn_poison_hit")->poison_damage = 25.0;
  const SideSummary summary = engine.get_summary().sides[0];
  // Four sources were added, but the one without any value is left out. The rest go by damage from
  // high to low, and of the two with 30 the one added first leads.
  ASSERT_EQ(summary.sources.size(), 3u);
  EXPECT_EQ(summary.sources[0].key, "_syn_poison_hit");
  EXPECT_EQ(summary.sources[0].school, "poison");
  EXPECT_EQ(summary.sources[1].key, "_thorns");
  EXPECT_EQ(summary.sources[1].school, "tactics");
  EXPECT_EQ(summary.sources[2].school, engine.sides[0].hero.school);
  EXPECT_DOUBLE_EQ(summary.poison_damage, 25.0);
  // A source writes its poison damage only if it has some; the side's own figure is the 25 taken
  // from the toxin.
  EXPECT_FALSE(summary.sources[2].to_value().contains("poison_damage"));
}

TEST_F(MomentsTest, SourceSchoolOfEveryKindOfKey) {
  const BattleSide& side = engine.sides[0];
  const std::string hero_school = side.hero.school;
  const std::pair<std::string, std::string> cases[] = {
      {"_thorns", "tactics"},       {"_revive", "light"},        {"_relic_poison", "poison"},
      {"_relic_storm", "lightning"}, {"ember_bell", "fire"},      {"_twin_soul", "shadow"},
      {"_basic", hero_school},      {"_ult", hero_school},       {"_hero_passive", hero_school},
      {"_syn_fire_hit", "fire"},    {"_synergy_necro_death", "necro"}, {"_syn_nowhere", hero_school},
      {"_familiar", hero_school},   {"_seal_bastion", hero_school},    {"balance", hero_school},
  };
  // Keys with a school inside give that school, both after "_syn_" and after "_synergy_". Unknown
  // ones, "_syn_nowhere" among them, fall back to the hero's school instead of failing.
  for (const auto& [key, school] : cases) EXPECT_EQ(engine._source_school(side, key), school) << key;
}

TEST(BattleMomentTextTest, TextsOfEveryType) {
  struct Case {
    MomentType type;
    std::string source;
    double amount;
    std::string subject;
    std::string detail;
    std::string text;
  };
  // Numbers use a decimal comma, and exact halves go up: 12.25 gives 12,3, 40.5 gives 41 and 270.5
  // gives 271, where printf in its default mode would give 12.2, 40 and 270. A seal puts its
  // amount in place of %s with one to three decimals: 60,0, then 12,5, then 1,235. The minus is
  // the typographic sign, not a hyphen.
  const Case cases[] = {
      {MomentType::relic, "Песочные часы", 0, "Ива #2", "", "Ива #2 · Песочные часы"},
      {MomentType::seal, "Отзвук", 60, "", "+%s щита", "Отзвук · +60,0 щита"},
      {MomentType::seal, "Свобода", 12.5, "", "−%s с оглушения", "Свобода · −12,5 с оглушения"},
      {MomentType::seal, "Бастион", 1.23456, "", "−%s урона", "Бастион · −1,235 урона"},
      {MomentType::summon, "Зов", 40.5, "", "", "Зов из могилы · дух вернулся с 41 HP"},
      {MomentType::absorb, "Метеор", 12.25, "Ива", "", "Ива · щит поглотил 12,3 урона от «Метеор»"},
      {MomentType::shield_break, "Метеор", 12, "Ива", "", "Метеор · щит игрока Ива разбит"},
      {MomentType::heal, "Автоатаки", 10, "Ива", "", "Ива · Автоатаки, +10,0 HP"},
      {MomentType::shield, "Стартовый щит", 45.56, "Ива", "", "Ива · Стартовый щит, +45,6 щита"},
      {MomentType::debuff, "Катализатор", 3, "Эмбер", "",
       "Катализатор · Эмбер получает на 20% меньше лечения на 3 с"},
      {MomentType::control, "Синергия льда", 0.65, "", "заморозка", "Синергия льда · заморозка, +0,65 с"},
      {MomentType::revive, "Возрождение", 270.5, "Ива", "", "Ива · возрождение, +271 HP"},
      {MomentType::timeout, "Итог", 0, "", "", "Время вышло · победил герой с большей долей HP"},
      {MomentType::tie, "Итог", 0, "", "", "Равенство · победитель определён жребием"},
  };
  for (const auto& c : cases) {
    BattleMoment moment;
    moment.type = c.type;
    moment.source = c.source;
    moment.amount = c.amount;
    moment.subject = c.subject;
    moment.detail = c.detail;
    EXPECT_EQ(moment.text(), c.text);
    EXPECT_EQ(moment.to_value()["text"], c.text);
  }
  BattleMoment finish;
  finish.type = MomentType::finish;
  finish.source = "Метеор";
  // The last blow shows display_hp, a whole number of its own; the amount is not set here and
  // plays no part in the text.
  finish.display_hp = 13;
  EXPECT_EQ(finish.text(), "Метеор · последний удар, −13 HP");
  EXPECT_EQ(finish.to_value()["display_hp"], 13);
  EXPECT_EQ(finish.to_value()["type"], "finish");
  // No type is set, so the text comes from the default type, which must read like a relic. The
  // suffix is added as it stands, with its own separator.
  BattleMoment relic;
  relic.subject = "Ива";
  relic.source = "Грифонье яйцо";
  relic.suffix = " · вылупился грифон";
  EXPECT_EQ(relic.text(), "Ива · Грифонье яйцо · вылупился грифон");
}

}  // namespace
}  // namespace velkor
