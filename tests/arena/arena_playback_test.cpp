/*
 * Feeds hand-made battle events into the arena view and checks the traces they leave: floating
 * numbers, effects, voices, sounds, banners, feed lines, shown health and the counters of the fake
 * figures. Amounts and after-values such as hp_after are written into the event by the test, so
 * the view is checked against the event and not against a fight the engine played. Traces pile up
 * within a test, which is why several tests clear a list before their next step. The closing test
 * goes the other way and plays whole seeded duels frame by frame, comparing the kinds emitted with
 * the kinds shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arena/support/arena_duels.h"
#include "arena/arena_harness.h"
#include "arena/velkor_status.h"
#include "hud_recording.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using arena_test::FakeFigure;
using arena_test::full_seat;
using engine::Color;
using engine::Vec2;

// Two heroes with figures, the view's own schedule emptied: every test shows
// scripted events straight through `_handle_event`.
class ArenaPlayback : public ::testing::Test {
 protected:
  // Emptying the lists after the opening run lets a test compare a whole list, such as the sounds
  // being just "crit". _banners and _feed are left alone here, so a test that counts on them being
  // empty between steps clears them itself.
  ArenaPlayback() : h("kage", "ignis", 41, {"kage", "ignis"}) {
    h.run(0.2);
    view._pending.clear();
    view._floaters.clear();
    view._effects.clear();
    view.voices.clear();
    view.sounds.clear();
  }

  ArenaEvent event(EventType type, int uid) const {
    ArenaEvent e{BattleEvent(type)};
    e.time = h.engine.elapsed;
    e.uid = uid;
    // The side follows from the unit; a uid the engine does not know falls back to side 0. Tests
    // may overwrite it afterwards.
    e.side = h.engine.get_unit(uid) ? h.engine.get_unit(uid)->side : 0;
    return e;
  }
  void show(const ArenaEvent& e) { view._handle_event(e); }

  // Matches the whole text, sign and punctuation included. The pointer leads into view._floaters,
  // so read it before the list is cleared or another event is shown.
  const Floater* floater(std::string_view text) const {
    for (const Floater& f : view._floaters) {
      if (f.text == text) return &f;
    }
    return nullptr;
  }
  std::vector<std::string> voice_keys() const {
    std::vector<std::string> keys;
    for (const auto& v : view.voices) keys.push_back(v.key);
    return keys;
  }
  // Returns the gain of the first voice with this key, or 0.0 if none was played. The expected
  // gains are all negative, so a missing voice fails the check.
  double voice_gain(std::string_view key) const {
    for (const auto& v : view.voices) {
      if (v.key == key) return v.gain;
    }
    return 0.0;
  }
  std::size_t effects_of(ArenaEffect::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(view._effects.begin(), view._effects.end(),
                                                  [kind](const ArenaEffect& e) { return e.kind == kind; }));
  }

  // Declared first because view, kage and ignis are initialised from it.
  ArenaHarness h;
  arena_test::RecordingArena& view = *h.view;
  int kage = h.hero(0).uid;
  int ignis = h.hero(1).uid;
};

TEST_F(ArenaPlayback, PoisonTicksShowTheirNumbersAndOnlyPlainOnesMerge) {
  ArenaEvent tick = event(EventType::damage, ignis);
  tick.kind = "poison";
  tick.amount = 14;
  tick.hp_loss = 14;
  tick.dot = true;
  tick.source_key = "venom";
  tick.crit = true;
  show(tick);
  const Floater* crit = floater("КРИТ · Яд −14!");
  ASSERT_NE(crit, nullptr);
  EXPECT_EQ(crit->size, 27);
  // An empty group keeps a critical tick out of the merging, so its number stands alone.
  EXPECT_TRUE(crit->group.empty());
  expect_color(crit->color, UiKit::GOLD_2);
  EXPECT_EQ(view.sounds, std::vector<std::string>{"crit"});

  view._floaters.clear();
  tick.crit = false;
  show(tick);
  const Floater* plain = floater("Яд −14");
  ASSERT_NE(plain, nullptr);
  expect_color(plain->color, VelkorStatus::LIME);
  EXPECT_EQ(plain->group, std::to_string(ignis) + ":poison:venom");
  EXPECT_EQ(voice_gain("poison"), -17.0);
  // Same unit, kind and source give the same group, so 14 is added to the 14 already shown: one
  // floater reading −28, not two.
  show(tick);
  EXPECT_NE(floater("Яд −28"), nullptr);  // the next tick of the source merges
  EXPECT_EQ(view._floaters.size(), 1u);
}

TEST_F(ArenaPlayback, AHitFullyAbsorbedBreaksTheShieldWithItsNumberOnly) {
  // The second value is the shield on show. The hit absorbs exactly these 60 and leaves 0, which
  // is what makes it a break and not a block.
  view._health[ignis] = {h.hero(1).hp, 60.0};
  FakeFigure* figure = h.figure_of(1);
  const int hits = figure->hits;
  ArenaEvent hit = event(EventType::damage, ignis);
  hit.kind = "damage";
  hit.amount = 60;
  hit.absorbed = 60;
  hit.shielded = 60;
  hit.hp_loss = 0;
  hit.shield_after = 0.0;
  hit.hp_after = h.hero(1).hp;
  show(hit);
  const auto keys = voice_keys();
  const auto metal = std::find(keys.begin(), keys.end(), "metal");
  ASSERT_NE(metal, keys.end());
  EXPECT_NE(std::find(metal, keys.end(), "break"), keys.end());  // "metal" then "break"
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "hit"), 0);
  EXPECT_EQ(voice_gain("break"), -7.0);
  EXPECT_EQ(figure->hits, hits + 1);
  EXPECT_EQ(floater("−60"), nullptr);
  const Floater* broken = floater("Щит разбит  −60");
  ASSERT_NE(broken, nullptr);
  expect_color(broken->color, VelkorHud::WARD);
  EXPECT_EQ(effects_of(ArenaEffect::Kind::impactring), 1u);
}

TEST_F(ArenaPlayback, ACritOnASurvivingShieldShowsTheBlockedAmount) {
  // A shield of 80 less the 30 absorbed leaves 50, so this one survives: the blocked amount is
  // shown and no "break" voice is played.
  view._health[ignis] = {h.hero(1).hp, 80.0};
  ArenaEvent hit = event(EventType::damage, ignis);
  hit.amount = 30;
  hit.absorbed = 30;
  hit.shielded = 30;
  hit.crit = true;
  hit.shield_after = 50.0;
  show(hit);
  EXPECT_NE(floater("КРИТ · Щит −30"), nullptr);
  EXPECT_EQ(floater("КРИТ −30!"), nullptr);
  EXPECT_EQ(effects_of(ArenaEffect::Kind::impactring), 1u);
  EXPECT_EQ(std::count_if(view.voices.begin(), view.voices.end(), [](const auto& v) { return v.key == "break"; }), 0);
  // No HP lost: no critical accent either.
  EXPECT_EQ(effects_of(ArenaEffect::Kind::accent), 0u);
}

TEST_F(ArenaPlayback, AHealBackAboveTheSlabDropsTheLossTraceAndZeroHealsMakeNoNumber) {
  const double max_hp = h.hero(1).max_hp;
  ArenaEvent hit = event(EventType::damage, ignis);
  hit.amount = 0.3 * max_hp;
  hit.hp_loss = 0.3 * max_hp;
  hit.hp_after = 0.6 * max_hp;
  show(hit);
  ASSERT_TRUE(view.hp_trace(ignis));
  // The trace starts where the health stood before the hit: 0.6 left plus 0.3 lost is 0.9 of the
  // maximum.
  EXPECT_NEAR(view.hp_trace(ignis)->before, 0.9, 1e-9);
  ArenaEvent heal = event(EventType::heal, ignis);
  heal.amount = 0.2 * max_hp;
  heal.hp_after = 0.8 * max_hp;
  show(heal);
  ASSERT_TRUE(view.hp_trace(ignis));
  EXPECT_NEAR(view.hp_trace(ignis)->after, 0.8, 1e-9);
  // The heal to 0.8 stayed below the 0.9 where the trace begins and just moved its lower end. This
  // one, to 0.95, passes 0.9, so no loss is left to mark.
  heal.hp_after = 0.95 * max_hp;
  show(heal);
  EXPECT_FALSE(view.hp_trace(ignis));

  view._floaters.clear();
  view.sounds.clear();
  heal.amount = 0.3;  // rounds to nothing
  show(heal);
  ArenaEvent shield = event(EventType::shield, ignis);
  shield.amount = 0.2;
  show(shield);
  EXPECT_TRUE(view._floaters.empty());
  // The sounds still play for amounts that round to 0; just the numbers are left out.
  EXPECT_EQ(view.sounds, (std::vector<std::string>{"heal", "shield"}));
}

TEST_F(ArenaPlayback, AnUltimateMarksItsRecipientsWithFiguresAndSetsItsNotice) {
  ArenaEvent ult = event(EventType::ult, kage);
  ult.skill_name = "Теневой вихрь";
  ult.recipients = {ignis, 9999, kage};  // 9999: a summon without a figure
  show(ult);
  ASSERT_TRUE(view.ultimates.contains(0));
  EXPECT_EQ(view.ultimates[0].name, "Теневой вихрь");
  EXPECT_EQ(voice_gain("ult_kage"), -4.0);
  // The first mark is the signature; the summon is skipped; the third gets a plain mark.
  std::vector<int> struck;
  // Gathers the marks that carry the ultimate flag, whoever they stand on. The caster is among its
  // own recipients and must be marked once.
  for (const ArenaEffect& e : view._effects) {
    if (e.kind == ArenaEffect::Kind::mark && e.ult) struck.push_back(e.struck);
  }
  EXPECT_EQ(std::count(struck.begin(), struck.end(), kage), 1);
  EXPECT_EQ(std::count(struck.begin(), struck.end(), 9999), 0);
  EXPECT_GE(view._shake, 3.5);
}

TEST_F(ArenaPlayback, ARevivalOnSideOneWritesSideOnesFeed) {
  // Puts the hero in the fallen state first, so the test can see the revival take it out again.
  view._down[ignis] = 1.0;
  view._falling[ignis] = true;
  show(event(EventType::revive, ignis));
  // contains() is asked before operator[], which would create an empty line for a missing side and
  // make the check pass by itself.
  ASSERT_TRUE(view._feed.contains(1));
  EXPECT_EQ(view._feed[1].text, "Возрождение");
  EXPECT_FALSE(view._feed.contains(0));
  EXPECT_FALSE(view._down.contains(ignis));
  EXPECT_EQ(h.figure_of(1)->revives, 1);
  ASSERT_EQ(view._banners.size(), 1u);
  EXPECT_EQ(view._banners[0].text, "ФЕНИКС ВОЗРОЖДАЕТСЯ");
  EXPECT_NE(floater("ВОЗРОЖДЕНИЕ"), nullptr);
  EXPECT_DOUBLE_EQ(view._flash, 0.7);
}

TEST_F(ArenaPlayback, QuietRelicsWriteOnlyTheirFeedLine) {
  struct Case {
    std::string id;
    Color feed;
    bool ring;
    bool banner;
    std::size_t resonance;
  };
  // 0xabcdefff is the event's own colour "abcdef" at full alpha: sunset_shard and stormfire take
  // it over, while clover and tuning_fork bring a fixed colour. The other columns are ring, banner
  // and the number of resonance effects.
  const Case cases[] = {
      {"sunset_shard", Color::hex(0xabcdefff), true, false, 0},
      {"clover", Color::hex(0x77ecadff), false, false, 0},
      {"tuning_fork", Color::hex(0x6df5dfff), false, false, 1},
      {"stormfire", Color::hex(0xabcdefff), false, true, 0},
  };
  for (const Case& c : cases) {
    view._effects.clear();
    view._banners.clear();
    view._feed.clear();
    ArenaEvent relic = event(EventType::relic, kage);
    relic.target_uid = ignis;
    relic.id = c.id;
    relic.name = "Реликвия " + c.id;
    relic.color = "abcdef";
    show(relic);
    ASSERT_TRUE(view._feed.contains(0)) << c.id;
    EXPECT_EQ(view._feed[0].text, relic.name);
    expect_color(view._feed[0].color, c.feed);
    EXPECT_EQ(effects_of(ArenaEffect::Kind::ring) > 0, c.ring) << c.id;
    EXPECT_EQ(!view._banners.empty(), c.banner) << c.id;
    EXPECT_EQ(effects_of(ArenaEffect::Kind::resonance), c.resonance) << c.id;
  }
  // The voices are not cleared between the cases, so this looks through what all four relics
  // played.
  EXPECT_EQ(voice_gain("crackle"), -8.0);
}

TEST_F(ArenaPlayback, SynergiesAreAnnouncedForTheWatchedSide) {
  view.viewer_side = 1;
  ArenaEvent synergy = event(EventType::synergy, kage);
  // The uid stays kage's in both events and just the side changes, so it is the side that decides
  // whether a banner appears.
  synergy.side = 0;
  synergy.name = "Огонь";
  show(synergy);
  EXPECT_TRUE(view._banners.empty());
  EXPECT_EQ(effects_of(ArenaEffect::Kind::ring), 1u);
  synergy.side = 1;
  show(synergy);
  ASSERT_EQ(view._banners.size(), 1u);
  EXPECT_EQ(view._banners[0].text, "СИНЕРГИЯ · Огонь");
  EXPECT_EQ(view._feed[1].text, "Синергия · Огонь");
  EXPECT_EQ(view.sounds, std::vector<std::string>{"relic"});
}

TEST_F(ArenaPlayback, AHeroDeathFallsShakesAndWritesZeroHp) {
  show(event(EventType::death, ignis));
  EXPECT_TRUE(view._down.contains(ignis));
  EXPECT_TRUE(view._falling.contains(ignis));
  EXPECT_EQ(h.figure_of(1)->falls, 1);
  // The shown health goes to zero from the death event alone; the engine's hero was not harmed.
  EXPECT_EQ(view._health[ignis].hp, 0.0);
  EXPECT_GE(view._shake, 3.0);
  EXPECT_EQ(view._feed[1].text, h.engine.sides[1].display_name + "  ·  0 HP");
  expect_color(view._feed[1].color, UiKit::RED);
  EXPECT_EQ(view.sounds, std::vector<std::string>{"death"});
  // A second death of a unit already down only stops its fall.
  show(event(EventType::death, ignis));
  EXPECT_FALSE(view._falling.contains(ignis));
  EXPECT_EQ(h.figure_of(1)->falls, 1);
}

TEST_F(ArenaPlayback, DodgesAndStatusesShowTheirWords) {
  show(event(EventType::dodge, ignis));
  EXPECT_NE(floater("УКЛОН!"), nullptr);
  EXPECT_EQ(h.figure_of(1)->evades.size(), 1u);
  EXPECT_EQ(voice_gain("dodge"), -8.0);
  ArenaEvent freeze = event(EventType::debuff, ignis);
  freeze.kind = "freeze";
  show(freeze);
  EXPECT_NE(floater("ЗАМОРОЗКА"), nullptr);
  EXPECT_EQ(voice_gain("frozen"), -12.0);
}

TEST_F(ArenaPlayback, CastsShowTheirVisualAndStrikesLaunchFromTheHand) {
  ArenaEvent cast = event(EventType::cast, kage);
  cast.target_uid = ignis;
  cast.skill_name = "Огненный шар";
  cast.school = "fire";
  cast.visual = "meteor";
  show(cast);
  EXPECT_EQ(voice_gain("fire_impact"), -13.0);
  EXPECT_EQ(view._feed[0].text, "Огненный шар");
  ASSERT_EQ(effects_of(ArenaEffect::Kind::explosion), 1u);
  const auto explosion = std::find_if(view._effects.begin(), view._effects.end(),
                                      [](const ArenaEffect& e) { return e.kind == ArenaEffect::Kind::explosion; });
  EXPECT_EQ(explosion->radius, 120.0);
  EXPECT_GE(view._shake, 3.5);
  cast.is_ult = true;  // an ultimate's cast is its cinematic's
  view._effects.clear();
  show(cast);
  EXPECT_EQ(view._effects.size(), 0u);

  // With S = clock − LEAD as the moment on screen, the blow lands at S + 0.15. A flight of 0.2
  // puts the release at S − 0.05, so the stroke is already 0.05 s old when it appears.
  auto attack = std::make_shared<ArenaEvent>(event(EventType::attack, kage));
  attack->target_uid = ignis;
  attack->time = view._clock - ArenaView::LEAD + 0.15;  // released 0.05 s late (due at LEAD − flight)
  ViewEvent release;
  release.t = ViewEvent::Kind::release;
  release.uid = kage;
  release.payload = attack;
  release.flight = 0.2;
  release.melee = true;
  view._effects.clear();
  view._handle_event(release);
  ASSERT_EQ(view._effects.size(), 1u);
  const ArenaEffect& stroke = view._effects[0];
  EXPECT_EQ(stroke.kind, ArenaEffect::Kind::stroke);
  EXPECT_EQ(stroke.style, "kage");
  EXPECT_NEAR(stroke.age, 0.05, 1e-9);
  EXPECT_NEAR(stroke.life, 0.28, 1e-9);
  EXPECT_EQ(stroke.origin, view._hand(kage));
  EXPECT_EQ(voice_gain("dash"), -12.0);
  // The payload shares this event, so the release sees the new time without being rebuilt. The
  // blow now lies 0.5 s in the past, no stroke is added, and the count stays at 1.
  attack->time = view._clock - ArenaView::LEAD - 0.5;  // later than its flight: nothing
  view._handle_event(release);
  EXPECT_EQ(view._effects.size(), 1u);
}

TEST_F(ArenaPlayback, TheEndSetsTheWinnerAndCrownsOnlyAFigure) {
  ArenaEvent end = event(EventType::end, kage);
  end.winner_side = 0;
  show(end);
  EXPECT_EQ(view.scenery.victory, 0);
  EXPECT_TRUE(view._ending);
  EXPECT_EQ(h.figure_of(0)->celebrations, 1);
  EXPECT_EQ(effects_of(ArenaEffect::Kind::accent), 1u);
}

TEST(ArenaPlaybackEnd, AWinnerWithoutAFigureStillWinsAndAMissingWinnerTakesTheEngines) {
  // Only ignis gets a figure, so the winner on side 0 has nobody to celebrate. The victory must be
  // set all the same, and the loser's figure must not cheer in its place.
  ArenaHarness h("kage", "ignis", 42, {"ignis"});  // kage's art is missing
  ArenaEvent end{BattleEvent(EventType::end)};
  end.winner_side = 0;
  h.view->_handle_event(end);
  EXPECT_EQ(h.view->scenery.victory, 0);
  EXPECT_EQ(h.figure_of(1)->celebrations, 0);
  EXPECT_TRUE(h.view->_effects.empty());

  ArenaHarness other("kage", "ignis", 43);
  other.engine.winner_side = 1;
  ArenaEvent unnamed{BattleEvent(EventType::end)};
  // −1 stands for an event that names no winner; the view then takes the engine's winner_side,
  // which is 1 here.
  unnamed.winner_side = -1;
  other.view->_handle_event(unnamed);
  EXPECT_EQ(other.view->scenery.victory, 1);
}

// ---- whole duels

TEST(ArenaEndToEnd, SeededDuelsShowEveryEventKindAndTheWinnerOnceTheEndIsShown) {
  // Both sets grow over the two seeds, because the full list of kinds is asked of the duels
  // together and not of one alone.
  std::set<std::string> shown;
  const std::set<std::string> emitted_kinds_expected = {
      "attack", "cast",  "ult",   "damage", "heal",  "shield", "revive", "death", "summon", "chain_hit",
      "dodge",  "buff",  "debuff", "seal",  "relic", "recipe", "bloom",  "burst", "synergy", "end"};
  std::set<std::string> emitted;
  for (const int64_t seed : {46, 47}) {
    ArenaHarness h("ignis", "kage", seed, {"aurea", "rune", "slyva", "elowen"}, false);
    // Replaces the harness's own setup with two full seats, whose seeds differ by 1000 (46 and
    // 1046 in the first duel). The view is handed the engine again after that.
    h.engine.configure(full_seat(1, seed, h.schools), full_seat(2, seed + 1000, h.schools), h.schools, seed, 12);
    h.view->set_engine(&h.engine);
    h.view->set_stage(ArenaView::stage_for(12, 2));
    // The loop does not stop when the engine finishes: the view shows events LEAD later, so it
    // goes on until the victory is on screen. The cap of 14400 frames, 240 s at 60 a second, keeps
    // a duel that does not end from hanging the test.
    for (int frame = 0; frame < 60 * 240 && !(h.engine.finished && h.view->scenery.victory >= 0); ++frame) h.frame();
    ASSERT_TRUE(h.engine.finished) << seed;
    EXPECT_EQ(h.view->scenery.victory, h.engine.winner_side) << seed;
    for (const BattleEvent& e : h.events) emitted.insert(std::string(BattleEvent::type_name(e.t)));
    shown.insert(h.view->shown.begin(), h.view->shown.end());
  }
  // Equality works both ways: a kind that no longer occurs fails, and so does a new one missing
  // from the list. For the shown kinds inclusion is enough, so the view may have shown others
  // besides.
  EXPECT_EQ(emitted, emitted_kinds_expected);
  for (const std::string& kind : emitted_kinds_expected) EXPECT_TRUE(shown.contains(kind)) << kind;
}

}  // namespace
}  // namespace velkor
