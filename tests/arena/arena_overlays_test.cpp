// The relic, combo and source overlays of the arena view.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "arena/arena_harness.h"
#include "arena/pass_recording.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using engine::Color;
using engine::DrawKind;
using engine::Vec2;
using Kind = ArenaEffect::Kind;
constexpr double PI = std::numbers::pi;

class ArenaOverlaysTest : public ::testing::Test, protected arena_test::PassRecording {
 protected:
  // Drops whatever effects the opening 0.1 s left, so a test finds just the ones it makes. Side 0
  // is accented because the proc rune is drawn for the accented side, and `a` is that side's hero.
  ArenaOverlaysTest() : h("ignis", "morwen", 41, {"ignis", "morwen"}), view(*h.view) {
    h.run(0.1);
    view._effects.clear();
    view.accent_side = 0;
    a = h.hero(0).uid;
  }
  ArenaEvent proc(std::string_view id, bool recipe) {
    ArenaEvent event;
    event.t = recipe ? EventType::recipe : EventType::relic;
    event.id = std::string(id);
    event.uid = a;
    event.side = 0;
    return event;
  }
  // The pointers lead into view._effects and go stale when that list changes, so the tests call
  // this again after an event.
  std::vector<const ArenaEffect*> runes() {
    std::vector<const ArenaEffect*> out;
    for (const ArenaEffect& fx : view._effects) {
      if (fx.kind == Kind::proc_rune) out.push_back(&fx);
    }
    return out;
  }

  // Must stay above `view`: members are initialised in declaration order, and `view` binds to the
  // view that `h` holds.
  ArenaHarness h;
  ArenaView& view;
  int a = 0;
};

TEST_F(ArenaOverlaysTest, AtMostOneProcRuneAndARelicNeverDisplacesACombo) {
  view._rune_event(proc("clover", false));
  view._rune_event(proc("balance", true));  // any proc replaces a relic rune
  ASSERT_EQ(runes().size(), 1u);
  EXPECT_TRUE(runes()[0]->combo);
  // A relic that arrives during a combo rune is dropped: there is still one rune, and its id is
  // still balance.
  view._rune_event(proc("clover", false));
  ASSERT_EQ(runes().size(), 1u);
  EXPECT_EQ(runes()[0]->id, "balance");
  view._rune_event(proc("prism", true));  // a second recipe replaces the first
  ASSERT_EQ(runes().size(), 1u);
  EXPECT_EQ(runes()[0]->id, "prism");
  // Nothing under reduced effects or on a fallen hero.
  view._effects.clear();
  // The two refusals are tried one at a time: the reduced flag goes back to false before the hero
  // is marked as fallen.
  view._reduced = true;
  view._rune_event(proc("clover", false));
  view._reduced = false;
  // The presence of the key marks the fall; 0.0 is a valid value and must not read as standing.
  view._down[a] = 0.0;
  view._rune_event(proc("clover", false));
  EXPECT_TRUE(runes().empty());
}

TEST_F(ArenaOverlaysTest, TheRuneHidesWhileTheUltimateNoticeShows) {
  view._rune_event(proc("clover", false));
  ArenaEffect& rune = view._effects.back();
  rune.age = 0.3;
  // Recording the same rune at the same age leaves the view's state as the one thing that changes
  // between the checks.
  const auto draw = [&] { return record([&](engine::Canvas& c) { view._draw_proc_rune(c, rune, 0.3); }).size(); };
  EXPECT_GT(draw(), 0u);
  view.ultimates[0] = VelkorHud::UltimateNotice{};
  EXPECT_EQ(draw(), 0u);
  // The notice goes first, so that the empty drawing after it comes from accent_side alone.
  view.ultimates.clear();
  view.accent_side = -1;
  EXPECT_EQ(draw(), 0u);
}

TEST_F(ArenaOverlaysTest, UnderReducedEffectsTheCloverShowsOnlyItsBadge) {
  ArenaEffect bloom;
  bloom.kind = Kind::bloom;
  bloom.uid = a;
  view._reduced = true;
  for (const auto& [pulse, radius] : {std::pair{1, 32.0}, std::pair{2, 21.0}}) {
    bloom.pulse = pulse;
    const auto& drawn = record([&](engine::Canvas& c) { view._draw_bloom(c, bloom, 0.4); });
    EXPECT_TRUE(drawn.of_kind(DrawKind::polyline).empty());
    const auto discs = drawn.of_kind(DrawKind::circle);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_DOUBLE_EQ(discs[0]->radius, radius);
  }
  // At full detail the second pulse has its ring and gems but no badge.
  view._reduced = false;
  // `bloom.pulse` is still 2 from the last turn of the loop, so this draws the second pulse.
  const auto& full = record([&](engine::Canvas& c) { view._draw_bloom(c, bloom, 0.4); });
  EXPECT_EQ(full.of_kind(DrawKind::polyline).size(), 2u);
  EXPECT_EQ(full.of_kind(DrawKind::polygon).size(), 6u);
  EXPECT_TRUE(full.of_kind(DrawKind::circle).empty());
}

TEST_F(ArenaOverlaysTest, FormationsShowSixGemsGroupedByTheirShape) {
  ArenaEffect wheel;
  wheel.kind = Kind::formation;
  wheel.uid = a;
  // Two polylines per band: prism with 3 gives 6, balance with 2 gives 4, mastery with 1 gives 2,
  // while the gem count stays at 6.
  for (const auto& [id, bands] : {std::pair{"prism", 3u}, std::pair{"balance", 2u}, std::pair{"mastery", 1u}}) {
    wheel.id = id;
    const auto& drawn = record([&](engine::Canvas& c) { view._draw_formation(c, wheel, 0.4); });
    EXPECT_EQ(drawn.of_kind(DrawKind::polyline).size(), 2u * bands) << id;
    EXPECT_EQ(drawn.of_kind(DrawKind::polygon).size(), 6u) << id;
  }
}

TEST_F(ArenaOverlaysTest, TheSourceTimerShowsTheWaitStillToCome) {
  VisibleUnit& shown = view._visible_state[a];
  shown.alive = true;
  // The moment on screen, LEAD behind the view's clock and held at zero during the first instants;
  // the wait is measured from it.
  const double now = std::max(0.0, view._clock - ArenaView::LEAD);
  // The arc sweeps 2π · wait / 2: with 2 s left it is the full circle, with 1 s half of it, and
  // the start stays at −π/2.
  for (const auto& [wait, sweep] : {std::pair{2.0, 2.0 * PI}, std::pair{1.0, PI}}) {
    shown.source_due = now + wait;
    const auto arcs = record([&](engine::Canvas& c) { view._draw_source_waves(c); }).of_kind(DrawKind::arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0]->end_angle - arcs[0]->start_angle, sweep, 1e-9);
    EXPECT_NEAR(arcs[0]->start_angle, -PI / 2.0, 1e-12);
  }
  // No pending heal and no flash: nothing.
  shown.source_due.reset();
  EXPECT_TRUE(record([&](engine::Canvas& c) { view._draw_source_waves(c); }).empty());
  // A charged sunset shard shows its badge.
  shown.sunset = true;
  EXPECT_FALSE(record([&](engine::Canvas& c) { view._draw_source_waves(c); }).empty());
}

TEST_F(ArenaOverlaysTest, AComboHeroShowsItsRuneAndNeverTheSchoolSparks) {
  arena_test::FakeFigure& figure = *h.figure_of(0);
  BattleSide& side = h.engine.sides[0];
  side.synergy_tiers = SchoolCounts{{"fire", 6}};
  side.recipe.clear();
  int runes_drawn = 0;
  // Runes are counted by the hook and sparks by their line commands, so the two are told apart
  // without knowing how a rune looks.
  const ArenaHooks::RuneScope counting([&](engine::Canvas&, Vec2, double, std::string_view, const SchoolCounts&,
                                           double) { ++runes_drawn; });
  const auto sparks = [&] {
    return record([&](engine::Canvas& c) { view._draw_attunement(c, figure, 0); }).of_kind(DrawKind::line).size();
  };
  EXPECT_EQ(sparks(), 5u);
  EXPECT_EQ(runes_drawn, 0);
  side.recipe = "balance";
  EXPECT_EQ(sparks(), 0u);
  EXPECT_EQ(runes_drawn, 1);
  // A live combo proc rune of the accented side stands for it.
  view._rune_event(proc("balance", true));
  // The recipe is still set, so the sparks stay away, and runes_drawn stays at 1 because the
  // attunement leaves the place to the proc rune.
  EXPECT_EQ(sparks(), 0u);
  EXPECT_EQ(runes_drawn, 1);
}

TEST_F(ArenaOverlaysTest, TheCopyRelicsShowTheirPlateAndNoRuneInTeamBattles) {
  h.engine.sides.resize(6);  // a three-against-three battle, as far as the overlays look
  view._rune_event(proc("mirror_codex", false));
  EXPECT_TRUE(runes().empty());
  ArenaEffect plate;
  plate.kind = Kind::primary_relic;
  plate.uid = a;
  plate.id = "mirror_codex";
  const auto& drawn = record([&](engine::Canvas& c) { view._draw_primary_relic(c, plate, 0.3); });
  bool named = false;
  for (const engine::DrawCommand* text : drawn.of_kind(DrawKind::text)) named = named || drawn.text(*text) == "Цель · Кодекс";
  EXPECT_TRUE(named);
  // Back to a duel of two sides, where the same plate draws nothing.
  h.engine.sides.resize(2);
  EXPECT_TRUE(record([&](engine::Canvas& c) { view._draw_primary_relic(c, plate, 0.3); }).empty());
}

}  // namespace
}  // namespace velkor
