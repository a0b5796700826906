// The heal and shield glyphs, the lightning bolt and the living guard link,
// drawn from records on a recording canvas over a headless duel view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/affinity_fx.h"
#include "arena/arena_harness.h"
#include "arena/living_guard.h"
#include "arena/strike_trails.h"
#include "battle/battle_event.h"
#include "hud_recording.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using arena_test::FakeFigure;
using engine::Color;
using engine::DrawKind;
using engine::Vec2;

constexpr int SPIRIT = 9001;  // a guarding spirit the tests place by hand

// Holds a headless duel whose figures stand at fixed places. Tests add effects through the attach
// functions, read or age the records in the view's _effects directly, and paint single records on
// the inherited canvas to count the strokes.
class AffinityGuardTest : public HudRecording {
 protected:
  AffinityGuardTest() : h("ignis", "kage", 42, {"ignis", "kage"}) {
    // Both stand at height 800, 520 apart; the end points of the guard link below are worked out
    // from these places.
    view().placed[ally()] = Vec2(700, 800);
    view().placed[enemy()] = Vec2(1220, 800);
  }
  ~AffinityGuardTest() override {
    // The view keeps plain pointers to the figures in `spare`, and `spare` is destroyed before
    // `h`. The entries are taken out here so that the view is not left with pointers to dead
    // figures.
    for (int uid : extra) view().rigs.erase(uid);
  }

  arena_test::RecordingArena& view() { return *h.view; }
  int ally() const { return h.hero(0).uid; }
  int enemy() const { return h.hero(1).uid; }
  // Two more figures on the field make the view a team arena.
  void make_team() {
    for (int uid : {SPIRIT + 10, SPIRIT + 11}) {
      // The size of `extra` is the index of the next unused figure, 0 and then 1. With two figures
      // in `spare`, a test can call this once only.
      view().rigs[uid] = &spare[extra.size()];
      extra.push_back(uid);
    }
  }
  const ArenaEffect* record(ArenaEffect::Kind kind, std::size_t nth = 0) {
    std::size_t seen = 0;
    for (const ArenaEffect& fx : view()._effects) {
      // nth counts from zero within one kind: the counter moves only when the kind matches. The
      // pointer leads into the view's own list, so fetch it again after an effect is added.
      if (fx.kind == kind && seen++ == nth) return &fx;
    }
    return nullptr;
  }
  std::size_t count(ArenaEffect::Kind kind) {
    std::size_t n = 0;
    for (const ArenaEffect& fx : view()._effects) n += fx.kind == kind;
    return n;
  }
  // The ally was struck and the spirit took a share: `loss` is what it lost and `absorbed` what
  // was held off. The link's amount is the sum of both.
  BattleEvent guard_hit(double loss, double absorbed = 0.0) {
    BattleEvent event(EventType::damage);
    event.uid = ally();
    event.side = h.hero(0).side;
    event.guard_uid = SPIRIT;
    event.guard_loss = loss;
    event.guard_absorbed = absorbed;
    return event;
  }
  // Moves only the ages. The duel is not ticked, so no effect is dropped for being over its life.
  void age_all(double seconds) {
    for (ArenaEffect& fx : view()._effects) fx.age += seconds;
  }
  // The share of life passed is worked out from the record, so a test picks a moment by setting
  // fx.age.
  void paint_guard(const ArenaEffect& fx) { LivingGuard::paint(canvas, view(), fx, fx.age / fx.life); }

  ArenaHarness h;
  std::array<FakeFigure, 2> spare;
  std::vector<int> extra;
};

TEST(StrikeInk, BlendsTheTintTowardTheBaseAndKeepsTheBaseOfAnUnknownHero) {
  // #ff8c48 to the nearest step of a channel.
  const Color ink = StrikeTrails::ink("ignis", Color::white());
  EXPECT_NEAR(ink.r * 255.0, 0xff, 0.5);
  EXPECT_NEAR(ink.g * 255.0, 0x8c, 0.5);
  EXPECT_NEAR(ink.b * 255.0, 0x48, 0.5);
  EXPECT_NEAR(ink.a, 1.0, 1e-6);
  const Color base = Color::hex(0x336699cc);
  expect_color(StrikeTrails::ink("nobody", base), base);
  EXPECT_FALSE(StrikeTrails::tint("nobody").has_value());
}

TEST_F(AffinityGuardTest, AGlyphRunsItsCourseAndIsNeverRestartedOrDoubled) {
  AffinityFx::attach(view(), ally(), "heal");
  age_all(0.3);
  AffinityFx::attach(view(), ally(), "heal");
  ASSERT_EQ(count(ArenaEffect::Kind::affinity), 1u);
  // The age still being 0.3 shows that the second call did not start the glyph afresh, and the
  // count of one that it added none.
  EXPECT_DOUBLE_EQ(record(ArenaEffect::Kind::affinity)->age, 0.3);
  EXPECT_DOUBLE_EQ(record(ArenaEffect::Kind::affinity)->life, AffinityFx::HEAL_LIFE);

  AffinityFx::attach(view(), ally(), "shield");
  ASSERT_EQ(count(ArenaEffect::Kind::affinity), 2u);
  // Heal and shield share the affinity kind. The shield came later and is therefore number 1; its
  // own life time tells it from the heal.
  EXPECT_DOUBLE_EQ(record(ArenaEffect::Kind::affinity, 1)->life, AffinityFx::SHIELD_LIFE);

  AffinityFx::attach(view(), SPIRIT, "heal");  // no figure
  // The entry itself marks the figure as fallen, even with the value 0.0.
  view()._down[enemy()] = 0.0;
  AffinityFx::attach(view(), enemy(), "heal");  // shown fallen
  EXPECT_EQ(count(ArenaEffect::Kind::affinity), 2u);
}

TEST_F(AffinityGuardTest, AShieldGlyphGoesTheMomentTheShownShieldIsGone) {
  AffinityFx::attach(view(), ally(), "shield");
  VisibleUnit shown(h.hero(0));
  shown.shield = 40.0;
  // The glyph follows the shield the view shows, not the one in the engine, so the test sets the
  // shown state.
  view()._visible_state[ally()] = shown;
  AffinityFx::paint(canvas, view(), *record(ArenaEffect::Kind::affinity), 0.4);
  // Per bracket: glow, line, core, and the gem's spine.
  EXPECT_EQ(of(DrawKind::polyline).size(), 6u);
  EXPECT_EQ(of(DrawKind::polygon).size(), 2u);

  restart();
  // The record and its progress are the same as above and only the shown shield differs, so the
  // empty recording is due to that alone.
  view()._visible_state[ally()].shield = 0.0;
  AffinityFx::paint(canvas, view(), *record(ArenaEffect::Kind::affinity), 0.4);
  EXPECT_TRUE(end().commands().empty());
}

TEST_F(AffinityGuardTest, HealSprigsClimbAndStandStillWhenReduced) {
  AffinityFx::attach(view(), ally(), "heal");
  const ArenaEffect& fx = *record(ArenaEffect::Kind::affinity);
  AffinityFx::paint(canvas, view(), fx, 0.3);
  EXPECT_EQ(of(DrawKind::polygon).size(), 4u);  // four gems, one per sprig

  // Reduced: two sprigs fixed at 0.38 of their climb, at about half strength.
  view()._reduced = true;
  // One set of gem tips at progress 0.4 and one at 0.5; equal sets prove that the sprigs do not
  // climb.
  std::vector<Vec2> tips[2];
  for (int pass = 0; pass < 2; ++pass) {
    restart();
    AffinityFx::paint(canvas, view(), fx, pass == 0 ? 0.4 : 0.5);
    const auto gems = of(DrawKind::polygon);
    ASSERT_EQ(gems.size(), 2u);
    for (const auto* gem : gems) {
      tips[pass].push_back(list.points(*gem)[0]);
      // The upper limit is 0.57 × 0.84, about 0.479, plus a hair for rounding.
      EXPECT_LE(gem->color.a, 0.57 * 0.84 + 1e-6);
    }
    EXPECT_TRUE(of(DrawKind::polyline).size() == 4u);  // no glow strokes: spine and sprig only
  }
  EXPECT_EQ(tips[0], tips[1]);
}

TEST_F(AffinityGuardTest, TheBoltThinsOutWhenCrowdedAndIsOneStrokeWhenReduced) {
  // Starts a new recording for each bolt and reads the view's flags at the time of the call. The
  // strokes point into the recording, so `full` is read before the next call.
  const auto strokes = [&] {
    restart();
    AffinityFx::bolt(canvas, view(), Vec2(100, 100), Vec2(100, 400), 1.0, 1.0);
    return of(DrawKind::polyline);
  };
  const auto full = strokes();
  ASSERT_EQ(full.size(), 4u);  // fork, glow, body, core
  const auto bolt = list.points(*full[1]);
  ASSERT_EQ(bolt.size(), 10u);
  // The path may jag in between, but its first and last points have to be exactly the ones given.
  EXPECT_EQ(bolt.front(), Vec2(100, 100));
  EXPECT_EQ(bolt.back(), Vec2(100, 400));

  view()._low = true;
  EXPECT_EQ(strokes().size(), 2u);
  // _low is still set, so the single stroke also shows that reduced goes before low.
  view()._reduced = true;
  const auto quiet = strokes();
  ASSERT_EQ(quiet.size(), 1u);
  EXPECT_NEAR(quiet[0]->color.a, 0.46, 1e-4);
  EXPECT_NEAR(quiet[0]->width, 3.8, 1e-4);
}

TEST_F(AffinityGuardTest, HitsOnOneSpiritMergeWithinTheWindowOnly) {
  LivingGuard::attach(view(), guard_hit(10.0, 2.0));
  age_all(0.3);
  LivingGuard::attach(view(), guard_hit(5.0));
  ASSERT_EQ(count(ArenaEffect::Kind::living_guard), 1u);
  const ArenaEffect& merged = *record(ArenaEffect::Kind::living_guard);
  // 10 lost and 2 absorbed from the first hit, plus 5 from the second, make 17.
  EXPECT_DOUBLE_EQ(merged.amount, 17.0);
  EXPECT_NEAR(merged.life, 0.86, 1e-9);
  EXPECT_TRUE(merged.local);

  // The merge keeps the age at 0.3, so the link is 0.5 old after this. The window therefore ends
  // after 0.3 and no later than 0.5.
  age_all(0.2);  // now 0.5 s old: a fresh link
  LivingGuard::attach(view(), guard_hit(4.0));
  EXPECT_EQ(count(ArenaEffect::Kind::living_guard), 2u);

  LivingGuard::attach(view(), guard_hit(0.0, 0.0));  // no share
  BattleEvent stranger = guard_hit(3.0);
  stranger.uid = 777;       // a hero the engine does not hold
  stranger.guard_uid = 42;  // and no link of that spirit to merge into
  LivingGuard::attach(view(), stranger);
  EXPECT_EQ(count(ArenaEffect::Kind::living_guard), 2u);
}

TEST_F(AffinityGuardTest, TheLinkShowsItsNumberAndNothingWithoutPositions) {
  view().placed[SPIRIT] = Vec2(560, 820);
  // A share of 0.4 would round to 0, yet the link has to read 1, with the real minus sign U+2212
  // and not a hyphen.
  LivingGuard::attach(view(), guard_hit(0.4));
  ArenaEffect& fx = view()._effects.back();
  fx.age = 0.3;
  paint_guard(fx);
  EXPECT_EQ(texts(), std::vector<std::string>{"\u22121"});
  const auto text = of(DrawKind::text);
  EXPECT_EQ(text[0]->outline_size, 7);
  EXPECT_EQ(text[0]->size, 29);
  const auto arcs = of(DrawKind::polyline);
  ASSERT_EQ(arcs.size(), 2u);  // ink shadow, then the mint-to-violet arc
  EXPECT_EQ(list.points(*arcs[1]).size(), 17u);
  expect_color(list.colors(*arcs[1]).front(), LivingGuard::MINT);
  expect_color(list.colors(*arcs[1]).back(), LivingGuard::VIOLET);
  // The arc is tied above the placed points: 800 − 109 = 691 for the hero and 820 − 35 = 785 for
  // the spirit.
  EXPECT_EQ(list.points(*arcs[1]).front(), Vec2(700, 800 - 109));
  EXPECT_EQ(list.points(*arcs[1]).back(), Vec2(560, 820 - 35));

  restart();
  // The record stays and only the spirit's place is gone. Nothing at all may be drawn then, not
  // even the hero's end.
  view().placed.erase(SPIRIT);
  paint_guard(fx);
  EXPECT_TRUE(end().commands().empty());
}

TEST_F(AffinityGuardTest, InTheTeamArenaAForeignLinkIsFainterAndHasNoNumber) {
  view().placed[SPIRIT] = Vec2(1400, 820);
  make_team();
  LivingGuard::attach(view(), guard_hit(8.0));
  ArenaEffect& fx = view()._effects.back();
  fx.age = 0.3;
  // The hit on the ally gives a local link, so the flag is cleared by hand to make it a foreign
  // one.
  fx.local = false;
  paint_guard(fx);
  EXPECT_TRUE(texts().empty());
  const auto arcs = of(DrawKind::polyline);
  ASSERT_EQ(arcs.size(), 2u);
  // 9 points instead of the 17 of the duel's link, with a shadow 5.4 × 0.69 = 3.726 wide.
  EXPECT_EQ(list.points(*arcs[1]).size(), 9u);
  EXPECT_NEAR(arcs[0]->width, 5.4 * 0.69, 1e-4);
  EXPECT_NEAR(list.colors(*arcs[1]).front().a, 0.72, 1e-4);

  restart();
  // The same record made local gets its number back, at size 25 where the duel uses 29.
  fx.local = true;
  paint_guard(fx);
  ASSERT_EQ(of(DrawKind::text).size(), 1u);
  EXPECT_EQ(of(DrawKind::text)[0]->size, 25);
}

TEST_F(AffinityGuardTest, ReducedLinksHaveNoBeadOrRingAndTheNumberStaysPut) {
  view().placed[SPIRIT] = Vec2(560, 820);
  view()._reduced = true;
  LivingGuard::attach(view(), guard_hit(8.0));
  ArenaEffect& fx = view()._effects.back();
  std::vector<Vec2> pens;
  // Two moments of one link: bead and ring must be missing at both, and the number must start from
  // the same point.
  for (double age : {0.3, 0.5}) {
    restart();
    fx.age = age;
    paint_guard(fx);
    EXPECT_TRUE(of(DrawKind::circle).empty());
    EXPECT_TRUE(of(DrawKind::arc).empty());
    ASSERT_EQ(of(DrawKind::text).size(), 1u);
    pens.push_back(list.points(*of(DrawKind::text)[0])[0]);
  }
  EXPECT_EQ(pens[0], pens[1]);
}

}  // namespace
}  // namespace velkor
