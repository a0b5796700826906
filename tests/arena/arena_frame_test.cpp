/*
 * Records whole frames of the arena view as draw commands and checks what they hold. FrameRecord
 * draws one frame when it is built, then picks out the auras and shadows by their size, as
 * commands carry no name. Tests change the view's state directly, such as the seconds a unit has
 * been down or its time of birth, and record again without stepping the duel. Other tests call
 * single drawing or effect methods, or the plain layout rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "arena/support/arena_duels.h"
#include "arena/arena_frame_rules.h"
#include "arena/arena_harness.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

// Alpha is left out on purpose of the comparison, so a colour matches however far it has faded.
bool near_rgb(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3 && std::abs(a.g - b.g) < 1e-3 && std::abs(a.b - b.b) < 1e-3;
}

// One frame of a view recorded into a list.
class FrameRecord {
 public:
  // The whole frame is drawn here, so the view's state must be set before a record is built; later
  // changes do not reach it.
  explicit FrameRecord(ArenaView& view) : _canvas(std::make_unique<engine::RecordingBackend>()) {
    _canvas.begin_record(list);
    view._draw_frame(_canvas);
    _canvas.end_record();
  }
  std::vector<const DrawCommand*> of(DrawKind kind) const { return list.of_kind(kind); }
  // The aura discs of the fallback heroes, in drawing order: one per hero.
  std::vector<const DrawCommand*> auras() const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand* c : of(DrawKind::circle)) {
      // An exact match works because growing in scales the transform and leaves the radius at 78,
      // so a half-grown aura is found too.
      if (c->radius == 78.0) out.push_back(c);
    }
    return out;
  }
  // The ground ellipses (filled) of a given horizontal radius.
  std::vector<std::span<const Vec2>> shadows(double rx) const {
    std::vector<std::span<const Vec2>> out;
    for (const DrawCommand* c : of(DrawKind::polygon)) {
      const auto points = list.points(*c);
      // Skips polygons with too few corners to be a drawn ellipse, which also keeps empty ones
      // away from the dereference below.
      if (points.size() < 8) continue;
      const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                                [](Vec2 a, Vec2 b) { return a.x < b.x; });
      // Half the width is compared with half a pixel to spare: for rx 88 the polygon must be
      // between 175 and 177 px wide.
      if (std::abs((hi->x - lo->x) / 2.0 - rx) < 0.5) out.push_back(points);
    }
    return out;
  }

  engine::DrawCommand::List list;

 private:
  engine::Canvas _canvas;
};

// Two heroes without art, so the frame draws their fallback figures.
class ArenaFrame : public ::testing::Test {
 protected:
  ArenaFrame() : h("kage", "ignis", 51) { h.run(0.3); }

  ArenaHarness h;
  // Kept as a RecordingArena rather than an ArenaView, because tests fix positions through its
  // placed map.
  arena_test::RecordingArena& view = *h.view;
  int kage = h.hero(0).uid;
  int ignis = h.hero(1).uid;
};

TEST_F(ArenaFrame, ATinyViewDrawsNothing) {
  // One short side is enough to skip the frame, so each axis is tried alone. The full size at the
  // end shows that the size was the cause.
  view.set_size(Vec2(10, 300));
  EXPECT_TRUE(FrameRecord(view).list.empty());
  view.set_size(Vec2(300, 10));
  EXPECT_TRUE(FrameRecord(view).list.empty());
  view.set_size(Vec2(1920, 1080));
  EXPECT_FALSE(FrameRecord(view).list.empty());
}

TEST_F(ArenaFrame, ReducedEffectsStillDrawFightersWithoutShakeFlashOrAccent) {
  view._shake = 5.0;
  view._flash = 1.0;
  view.time = 0.3;
  auto flash_rects = [](const FrameRecord& frame) {
    const auto rects = frame.of(DrawKind::rect);
    // A flash is a rectangle over the whole 1920 × 1080 view in this warm tint, counted at any
    // strength.
    return std::count_if(rects.begin(), rects.end(), [](const DrawCommand* c) {
      return c->rect.size == Vec2(1920, 1080) && near_rgb(c->color, engine::Color(1.0f, 0.9f, 0.7f));
    });
  };
  {
    // Proves first that the shake and the flash reach the frame. They stay set below, so their
    // absence there is the work of _reduced.
    const FrameRecord shaken(view);
    EXPECT_NE(view._camera_offset, Vec2());
    EXPECT_EQ(flash_rects(shaken), 1);
  }
  view._reduced = true;
  const FrameRecord still(view);
  EXPECT_EQ(view._camera_offset, Vec2());
  EXPECT_EQ(flash_rects(still), 0);
  EXPECT_EQ(still.auras().size(), 2u);
  // 88 px is the half-width of a standing fighter's shadow; a fallen one's is wider.
  EXPECT_EQ(still.shadows(88.0).size(), 2u);
  view._accent("critical", kage, Vec2(100, 100), 0.38, 230);
  EXPECT_TRUE(view._effects.empty() ||
              std::none_of(view._effects.begin(), view._effects.end(),
                           [](const ArenaEffect& e) { return e.kind == ArenaEffect::Kind::accent; }));
}

TEST_F(ArenaFrame, AFighterBornLateIsHiddenThenGrowsInOverAQuarterSecond) {
  // A birth half a second ahead of the view's clock: the fighter exists in the duel but is not
  // drawn.
  view._born[ignis] = view._clock + 0.5;
  EXPECT_EQ(FrameRecord(view).auras().size(), 1u);  // its birth is not shown yet
  // Half of the 0.27 s growth. With t = 0.135 / 0.27 = 0.5, smoothstep gives 3 × 0.25 - 2 × 0.125
  // = 0.5.
  view._born[ignis] = view._clock - 0.135;
  const FrameRecord half(view);
  ASSERT_EQ(half.auras().size(), 2u);
  // The other fighter is at full scale, so the smallest value belongs to the one growing in.
  double smallest = 1.0;
  for (const DrawCommand* aura : half.auras()) smallest = std::min(smallest, std::abs(aura->transform.y.y));
  EXPECT_NEAR(smallest, 0.5, 1e-9);  // smoothstep(0, 0.27, 0.135)
  view._born.erase(ignis);
  for (const DrawCommand* aura : FrameRecord(view).auras()) EXPECT_NEAR(std::abs(aura->transform.y.y), 1.0, 1e-9);
}

TEST_F(ArenaFrame, TheFallenLieBehindTheStandingWithAWideningShadowAndNoRing) {
  view.placed[kage] = Vec2(500, 900);  // lower on screen, so in front while standing
  view.placed[ignis] = Vec2(1300, 600);
  {
    const auto auras = FrameRecord(view).auras();
    ASSERT_EQ(auras.size(), 2u);
    EXPECT_EQ(auras[0]->transform.origin.x, 1300.0);
  }
  view._down[kage] = 1.0;  // lying for a second
  const FrameRecord frame(view);
  const auto auras = frame.auras();
  ASSERT_EQ(auras.size(), 2u);
  EXPECT_EQ(auras[0]->transform.origin.x, 500.0);  // drawn first: behind
  const auto wide = frame.shadows(124.0);
  ASSERT_EQ(wide.size(), 1u);
  const auto [lo, hi] = std::minmax_element(wide[0].begin(), wide[0].end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  // The middle of the shadow moves 29 px against the facing: from 500 to 471 for a fighter facing
  // 1, to 529 for one facing -1.
  EXPECT_NEAR((lo->x + hi->x) / 2.0, 500.0 - 29.0 * view._unit_facing(kage), 1e-6);  // slid backwards
  // One side ring (92 px) remains: the standing hero's.
  const auto outlines = frame.of(DrawKind::polyline);
  // Measured like the shadows, but on outlines: more than 8 points and half a width of 92 px.
  const auto rings = std::count_if(outlines.begin(), outlines.end(), [&](const DrawCommand* c) {
    const auto points = frame.list.points(*c);
    const auto [l, r] = std::minmax_element(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    return points.size() > 8 && std::abs((r->x - l->x) / 2.0 - 92.0) < 0.5;
  });
  EXPECT_EQ(rings, 1);
}

TEST(ArenaFrameMarks, TheOwnFamiliarsZeroHpFadesAndGivesWayToASummonInItsPlace) {
  // Not attached yet: the engine is configured again with full seats first, so the view never sees
  // the duel that the harness set up.
  ArenaHarness h("ignis", "kage", 46, {}, false);
  h.engine.configure(arena_test::full_seat(1, 46, h.schools), arena_test::full_seat(2, 1046, h.schools), h.schools,
                     46, 12);
  h.view->set_engine(&h.engine);
  const BattleUnit* summon = nullptr;
  // Steps the real duel until some living unit that is not a hero is drawn, for at most 3600
  // frames. The assertion after the loop catches a duel that brings none.
  for (int frame = 0; frame < 60 * 60 && !summon; ++frame) {
    h.frame();
    for (const BattleUnit* unit : h.engine.units) {
      if (!unit->is_hero && unit->alive && h.view->_is_drawn(*unit)) summon = unit;
    }
  }
  ASSERT_NE(summon, nullptr);
  ArenaView& view = *h.view;
  // A fallen familiar of the hero's own, known to the view only by its shown copy.
  const int fallen = 9999;
  // Copied from the living summon, so everything but uid and source_key agrees with it.
  VisibleUnit copy(*summon);
  copy.uid = fallen;
  copy.source_key = "_familiar";
  view._visible_state[fallen] = copy;
  const Vec2 spot(400, 700);
  h.view->placed[summon->uid] = spot + Vec2(40, 0);  // 40 px away: not covering
  // Draws the mark alone at the given time since the fall and returns its colour, or nothing if no
  // text was drawn. The alpha of that colour is the fade.
  auto mark = [&](double age) -> std::optional<engine::Color> {
    view._down[fallen] = age;
    engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
    engine::DrawCommand::List list;
    canvas.begin_record(list);
    view._draw_fallen_mark(canvas, fallen, spot);
    canvas.end_record();
    const auto texts = list.of_kind(DrawKind::text);
    if (texts.empty()) return std::nullopt;
    EXPECT_EQ(list.text(*texts[0]), "0 HP");
    return texts[0]->color;
  };
  ASSERT_TRUE(mark(0.5));
  // Full at 0.5 s, half faded at 0.825 s and gone by 0.95 s.
  EXPECT_NEAR(mark(0.5)->a, 1.0, 1e-6);
  EXPECT_NEAR(mark(0.825)->a, 0.5, 1e-6);
  EXPECT_FALSE(mark(0.95));
  h.view->placed[summon->uid] = spot + Vec2(34.5, 0);  // within 34.6 px: it took the place
  // At 0.5 s the mark was at full strength a moment ago, so only the nearness of the summon can
  // hide it.
  EXPECT_FALSE(mark(0.5));
  // Any other fallen summon gets no mark.
  view._visible_state[fallen].source_key = "necro_skeleton";
  // The summon is moved 200 px off, so that it is not the reason for the missing mark.
  h.view->placed[summon->uid] = spot + Vec2(200, 0);
  EXPECT_FALSE(mark(0.5));
}

TEST_F(ArenaFrame, OneCriticalAccentPerFighterWithinAFifthOfASecond) {
  // The fixture's heroes have no art and so no figures, which accents need. This second duel gives
  // both heroes art.
  ArenaHarness rigged("kage", "ignis", 52, {"kage", "ignis"});
  ArenaView& v = *rigged.view;
  v._effects.clear();
  const int uid = rigged.hero(1).uid;
  v._accent("critical", uid, Vec2(500, 500), 0.38, 230);
  // 0.1 s is inside the 0.2 s window, so the next critical accent is dropped. At 0.3 s, further
  // down, it is past it and a third record is added.
  v._effects.back().age = 0.1;
  v._accent("critical", uid, Vec2(500, 500), 0.38, 230);
  EXPECT_EQ(v._effects.size(), 1u);
  v._accent("shock", uid, Vec2(500, 500), 0.59, 352);  // a death right after still shows
  EXPECT_EQ(v._effects.size(), 2u);
  v._effects.back().age = 0.3;
  v._effects.front().age = 0.3;
  v._accent("critical", uid, Vec2(500, 500), 0.38, 230);
  EXPECT_EQ(v._effects.size(), 3u);
  v._accent("critical", rigged.hero(0).uid - 1000, Vec2(), 0.38, 230);  // no figure: no accent
  EXPECT_EQ(v._effects.size(), 3u);
  v._victory_crown(uid);
  EXPECT_EQ(v._effects.back().art, "triumph");
  // The crown hangs 246 px above the unit's position, as y grows downwards.
  EXPECT_EQ(v._effects.back().pos, v._unit_pos(uid) - Vec2(0, 246));
}

TEST(ArenaFrameRules, TheHintMovesUnderNoticesAndBannerAndNoticesTakeTheViewersColours) {
  // The second flag counts only together with the first: alone it leaves the hint at 18, with the
  // first it adds 48 px, from 143 to 191.
  EXPECT_EQ(frame_rules::hint_y(false, false), 18.0);
  EXPECT_EQ(frame_rules::hint_y(false, true), 18.0);
  EXPECT_EQ(frame_rules::hint_y(true, false), 143.0);
  EXPECT_EQ(frame_rules::hint_y(true, true), 191.0);
  // Sides are 0 and 1 but viewers are -1 and 1, so side 0 belongs to viewer -1 and the two numbers
  // cannot simply be compared.
  EXPECT_TRUE(frame_rules::friendly(1, 1));
  EXPECT_FALSE(frame_rules::friendly(1, -1));
  EXPECT_TRUE(frame_rules::friendly(0, -1));
  EXPECT_FALSE(frame_rules::friendly(0, 1));
}

TEST_F(ArenaFrame, AnUltimateNoticeOfSideOneIsOwnOnlyForItsViewer) {
  VelkorHud::UltimateNotice notice;
  notice.name = "Пламя";
  notice.age = 1.0;  // fully in
  view.ultimates[1] = notice;
  // Counts the commands in either colour over the whole frame. Other parts of the frame may use
  // these colours too, so the test compares two viewers and fixes no totals.
  auto inks = [&](int viewer) {
    view.viewer_side = viewer;
    const FrameRecord frame(view);
    int ally = 0, enemy = 0;
    for (const DrawCommand& c : frame.list.commands()) {
      if (near_rgb(c.color, VelkorHud::ALLY)) ++ally;
      if (near_rgb(c.color, VelkorHud::ENEMY)) ++enemy;
    }
    return std::pair(ally, enemy);
  };
  const auto own = inks(1);
  const auto rival = inks(-1);
  EXPECT_GT(own.first, rival.first);
  EXPECT_GT(rival.second, own.second);
}

}  // namespace
}  // namespace velkor
