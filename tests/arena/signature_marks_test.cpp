// The heroes' signature marks with their hit sounds, and the wind-up glyphs.
#include <gtest/gtest.h>

#include <memory>

#include "arena/arena_harness.h"
#include "arena/pass_recording.h"
#include "arena/strike_trails.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using engine::Color;
using engine::DrawKind;
using engine::Vec2;
using Kind = ArenaEffect::Kind;

// A figure in the middle of a strike, as the wind-up glyph reads it.
class WindupFigure final : public ArenaFigure {
 public:
  explicit WindupFigure(std::string hero) : _hero(std::move(hero)) {}
  // The commands from here on are accepted and ignored, so nothing the view calls can change the
  // state a test has set.
  bool bind(std::string_view, const TexturePtr&, double) override { return true; }
  void face_opponent(bool, int) override {}
  void tick(double, double, double, double, bool, double) override {}
  bool strike(bool, bool, bool, double, double, Vec2, bool) override { return true; }
  void prepare_guard(double) override {}
  void evade_hit(double) override {}
  void receive_hit(bool, bool, bool, bool) override {}
  void reset_defense() override {}
  void fall() override {}
  void revive() override {}
  void celebrate() override {}
  void paint(engine::Canvas&, Color) const override {}
  void paint_victory(engine::Canvas&, bool) const override {}
  Vec2 socket() const override { return {40.0, -150.0}; }
  // Maps a point of a 300 by 300 space to the figure's 130 by 261 box with the origin near the
  // bottom centre: (150, 295.5) gives (0, 0) and (150, 0) gives about (0, -257).
  Vec2 local_point(Vec2 p) const override { return (p / 300.0 - Vec2(0.5, 0.985)) * Vec2(130, 261); }
  const JointPoints& pose() const override { return _pose; }
  Vec2 extent() const override { return {130, 261}; }
  int variant() const override { return 1; }
  std::string_view hero() const override { return _hero; }
  double started() const override { return 0.0; }
  void set_started(double) override {}
  double action_time() const override { return time; }
  double wind() const override { return windup; }
  bool control() const override { return stunned; }
  double victory() const override { return 0.0; }
  bool clip_playing() const override { return false; }
  bool route_active() const override { return active; }
  double route_drive() const override { return drive; }
  void route_stop() override {}
  const std::array<double, 10>& route_profile() const override { return _profile; }
  double route_home() const override { return 200.0; }
  double route_elevation() const override { return 0.0; }
  void gait_settle(int) override {}
  int gait_facing() const override { return 1; }
  double gait_width() const override { return 1.0; }
  bool reaction_shield() const override { return false; }
  double reaction_guard() const override { return 0.0; }
  double reaction_evade() const override { return 0.0; }
  Vec2 guard_point() const override { return {}; }

  // The getters above read these fields directly, so a test changes one and draws again. The
  // defaults are halfway through the wind-up with the route active, a state in which a glyph can
  // show.
  double time = 0.2, windup = 0.4, drive = 0.5;
  bool active = true, stunned = false;

 private:
  // The figure owns these because hero(), pose() and route_profile() hand out a view and
  // references into them, valid only while the figure lives.
  std::string _hero;
  JointPoints _pose{};
  std::array<double, 10> _profile{};
};

class SignatureMarksTest : public ::testing::Test, protected arena_test::PassRecording {
 protected:
  // Bombur is given for side 0 and pest for side 1, the sides the sound test passes on. The short
  // run may leave effects and voices behind, so both lists are emptied and the tests can count
  // from zero.
  SignatureMarksTest() : h("bombur", "pest", 41, {"bombur", "pest"}), view(*h.view) {
    h.run(0.1);
    view._effects.clear();
    h.view->voices.clear();
  }
  // The answer is the fixture's single list, which the next mark() or glyph() clears and fills
  // again; read what is needed from it before drawing another.
  const engine::DrawCommand::List& mark(const ArenaEffect& fx, double t) {
    return record([&](engine::Canvas& c) { view._draw_mark(c, fx, t); });
  }
  const engine::DrawCommand::List& glyph(const WindupFigure& figure) {
    return record([&](engine::Canvas& c) { view._draw_preparation(c, figure, Color::hex(0xffd87cff)); });
  }

  // Must stay declared before view: members are initialised in this order, and view is bound to
  // the arena view that h holds.
  ArenaHarness h;
  ArenaView& view;
};

TEST_F(SignatureMarksTest, MarksGrowWhileTheyFade) {
  ArenaEffect fx;
  fx.kind = Kind::mark;
  fx.hero = "bran";
  fx.pos = Vec2(900, 500);
  fx.color = Color::hex(0xffb54bff);
  struct Case {
    bool ult;
    double t, radius;
  };
  // The radii are pinned at both ends of the mark's life: a basic mark grows by 34, from 19.72 to
  // 53.72, an ultimate's by 78, from 49.14 to 127.14.
  for (const Case& c : {Case{false, 0.0, 19.72}, Case{false, 1.0, 53.72}, Case{true, 0.0, 49.14},
                        Case{true, 1.0, 127.14}}) {
    fx.ult = c.ult;
    const auto arcs = mark(fx, c.t).of_kind(DrawKind::arc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(arcs[0]->radius, c.radius, 1e-9);
  }
  // Under reduced effects an ultimate's mark is not drawn; a basic one is.
  view._reduced = true;
  fx.ult = true;
  EXPECT_TRUE(mark(fx, 0.3).empty());
  fx.ult = false;
  EXPECT_FALSE(mark(fx, 0.3).empty());
}

TEST_F(SignatureMarksTest, EveryHeroAndTheComboHaveAMark) {
  ArenaEffect fx;
  fx.kind = Kind::mark;
  fx.pos = Vec2(900, 500);
  // Walking the tint table means that a hero added there without a mark of its own fails here.
  for (const auto& [hero, tint] : StrikeTrails::TINT) {
    fx.hero = std::string(hero);
    EXPECT_FALSE(mark(fx, 0.4).empty()) << hero;
  }
  fx.hero = "stormfire";
  EXPECT_EQ(mark(fx, 0.4).of_kind(DrawKind::polyline).size(), 7u);  // a forked bolt on every arc
}

TEST_F(SignatureMarksTest, HitSoundsComeFromTheStrikersHero) {
  // The last argument of _signature below is a side, not a figure, so the voice's source must be
  // looked up from the hero standing there.
  const int pest = h.hero(1).uid;
  view._signature("pest", Vec2(500, 500), Color::white(), 1);
  ASSERT_EQ(h.view->voices.size(), 1u);
  EXPECT_EQ(h.view->voices[0].key, "glass");
  EXPECT_DOUBLE_EQ(h.view->voices[0].gain, -11.0);
  EXPECT_EQ(h.view->voices[0].source, pest);
  EXPECT_EQ(h.view->voices[0].audio, 2);  // panned as side 1
  // Asserted before the first effect is read, since indexing an empty list would be undefined.
  ASSERT_EQ(view._effects.size(), 1u);
  EXPECT_DOUBLE_EQ(view._effects[0].life, 0.27);

  // Bombur: three motes at the hand of its side's hero instead of a sound.
  h.view->voices.clear();
  view._effects.clear();
  view._signature("bombur", Vec2(900, 500), Color::white(), 0, true);
  EXPECT_TRUE(h.view->voices.empty());
  EXPECT_DOUBLE_EQ(view._effects[0].life, 0.58);
  // Counted by kind, so other effects added by the same call do not enter the total.
  const auto motes = std::count_if(view._effects.begin(), view._effects.end(),
                                   [](const ArenaEffect& fx) { return fx.kind == Kind::mote; });
  EXPECT_EQ(motes, 3);
}

TEST_F(SignatureMarksTest, WindupGlyphsShowOnlyWhileTheStrikeWindsUp) {
  WindupFigure solan("solan");
  // The baseline with default state. Each step below changes one condition and puts it back before
  // the next, so an empty list has a single cause.
  EXPECT_EQ(glyph(solan).of_kind(DrawKind::polyline).size(), 1u);
  solan.stunned = true;
  EXPECT_TRUE(glyph(solan).empty());
  solan.stunned = false;
  solan.time = 0.4 + 0.07;  // past the wind-up by more than 0.06 s
  EXPECT_TRUE(glyph(solan).empty());
  // The glyph outlasts the wind-up slightly: 0.45 is within the 0.06 s of grace after 0.4, while
  // 0.47 above is not.
  solan.time = 0.4 + 0.05;
  EXPECT_FALSE(glyph(solan).empty());
  solan.active = false;
  EXPECT_TRUE(glyph(solan).empty());
  solan.active = true;
  view._low = true;
  EXPECT_TRUE(glyph(solan).empty());
  // Restored because the flag belongs to the view, not to the figure, and would hide the glyphs of
  // the heroes below as well.
  view._low = false;

  WindupFigure saira("saira");
  EXPECT_EQ(glyph(saira).of_kind(DrawKind::line).size(), 3u);
  // The route is still active here, but a drive of 0.05 is too small for a glyph; the default 0.5
  // drew three lines.
  saira.drive = 0.05;
  EXPECT_TRUE(glyph(saira).empty());

  // These figures have the same default state as the ones in the next loop, so only the hero's
  // name decides whether a glyph is drawn.
  for (std::string_view quiet : {"vesna", "kage", "vlad", "slyva", "ignis", "thrag", "elowen", "morwen", "lyra",
                                 "selene", "ragnar", "iskra"}) {
    EXPECT_TRUE(glyph(WindupFigure(std::string(quiet))).empty()) << quiet;
  }
  for (std::string_view shown : {"nyxar", "eid", "volt", "nima", "pest", "bran", "rune", "orin", "aurea", "bombur"}) {
    // The temporary figure lives until the end of the full expression, and the recorded list
    // belongs to the fixture, so empty() reads nothing that is already gone.
    EXPECT_FALSE(glyph(WindupFigure(std::string(shown))).empty()) << shown;
  }
}

}  // namespace
}  // namespace velkor
