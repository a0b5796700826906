// The drawn result ornaments on a recording canvas, and a contact sheet of
// them for people to look at (build/<preset>/tests/screens/ornaments.png).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw_command.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "facts/seal_facts.h"
#include "kit/audio_fx.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "screens/review_sheet.h"
#include "kit/hero_icon.h"
#include "screens/duel_blades.h"
#include "screens/duel_result_art.h"
#include "screens/round_emblems.h"
#include "screens/seal_fact_rows.h"
#include "screens/victory_laurel.h"

namespace velkor {
namespace {

using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

struct Drawing {
  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  DrawCommand::List list;
};

// Draws the item directly, without a frame loop, so it shows exactly the state the test has set.
// Command pointers taken from the list are good only as long as the returned Drawing lives.
std::unique_ptr<Drawing> record(engine::CanvasItem& item) {
  auto out = std::make_unique<Drawing>();
  out->canvas.begin_record(out->list);
  item.draw(out->canvas);
  out->canvas.end_record();
  return out;
}

std::vector<const DrawCommand*> glow_discs(const Drawing& drawing) {
  std::vector<const DrawCommand*> discs;
  for (const DrawCommand* c : drawing.list.of_kind(DrawKind::circle)) {
    // The glows are told from the other circles by how faint they are: the strongest one expected
    // here has alpha 0.018, just under this limit. A glow raised to 0.02 or more would no longer
    // be found.
    if (c->color.a < 0.02f) discs.push_back(c);
  }
  return discs;
}

TEST(RoundEmblemsTest, GlowLayersByKind) {
  for (const auto& [kind, alpha, others] :
       {std::tuple{"crown", 0.018f, true}, {"heart", 0.018f, true}, {"broken", 0.008f, true}, {"star", 0.018f, false}}) {
    RoundEmblems emblem;
    emblem.configure(kind, 100);
    const auto drawn = record(emblem);
    const auto discs = glow_discs(*drawn);
    ASSERT_EQ(discs.size(), 12u) << kind;
    EXPECT_FLOAT_EQ(discs.front()->color.a, alpha) << kind;
    // The outermost disc comes first: twelve radii from 49 down to 27 at size 100.
    EXPECT_DOUBLE_EQ(discs.front()->radius, 49.0);
    EXPECT_DOUBLE_EQ(discs.back()->radius, 27.0);
    // An unknown kind draws the red glow and nothing else.
    EXPECT_EQ(drawn->list.of_kind(DrawKind::polygon).empty(), !others) << kind;
  }
  RoundEmblems crown;
  crown.configure("crown", 100);
  // Gold and red both hold much red, so the green channel is what tells them apart.
  EXPECT_GT(glow_discs(*record(crown)).front()->color.g, 0.7f);  // gold, the hearts' is red
}

// The height sets the scale: 42 / 100 = 0.42, so the outer radius of 49 becomes 20.58. The extra
// width only moves the centre, to (100, 21).
TEST(RoundEmblemsTest, AWideWidgetDrawsAtItsHeightCentred) {
  RoundEmblems emblem;
  emblem.configure("heart", 42);
  emblem.set_size({200, 42});
  const auto discs = glow_discs(*record(emblem));
  EXPECT_DOUBLE_EQ(discs.front()->center.x, 100.0);
  EXPECT_DOUBLE_EQ(discs.front()->center.y, 21.0);
  EXPECT_DOUBLE_EQ(discs.front()->radius, 49.0 * 0.42);
  EXPECT_EQ(emblem.mouse_filter(), engine::Control::MouseFilter::ignore);
}

TEST(RoundEmblemsTest, BrokenHalvesDriftApart) {
  RoundEmblems emblem;
  emblem.configure("broken", 100);
  const auto drawn = record(emblem);
  // The two cracks: open lines of six points, offset by (−4, −3) and (4, 3).
  std::vector<Vec2> starts;
  for (const DrawCommand* c : drawn->list.of_kind(DrawKind::polyline)) {
    const auto points = drawn->list.points(*c);
    if (points.size() == 6) starts.push_back(points.front());
  }
  // Taking the offsets back gives both cracks the same start: 46 + 4 and 54 − 4 are 50, while 22 +
  // 3 and 28 − 3 are 25.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_DOUBLE_EQ(starts[0].x, 46.0);
  EXPECT_DOUBLE_EQ(starts[0].y, 22.0);
  EXPECT_DOUBLE_EQ(starts[1].x, 54.0);
  EXPECT_DOUBLE_EQ(starts[1].y, 28.0);
}

class VictoryLaurelTest : public engine::GuiFixture {
 protected:
  // Age is set by hand on a laurel outside the tree, so no frame moves it on. The number of
  // circles stands for the number of sparkles.
  std::size_t sparkles_at(double age) {
    VictoryLaurel laurel;
    laurel.age = age;
    const auto drawn = record(laurel);
    return drawn->list.of_kind(DrawKind::circle).size();
  }
};

TEST_F(VictoryLaurelTest, GrowsForItsTimeThenStops) {
  auto* parent = add<engine::Control>();
  VictoryLaurel* laurel = VictoryLaurel::celebrate(*parent, 318);
  EXPECT_EQ(laurel->name(), "VictoryLaurel");
  EXPECT_EQ(laurel->position(), Vec2(960, 86));
  EXPECT_DOUBLE_EQ(laurel->span, 318);
  app.run_for(1.0);
  EXPECT_NEAR(laurel->age, 1.0, 1e-9);
  // Two seconds in all go past the end, yet age stops at exactly DURATION and processing is
  // switched off, so a finished laurel takes no more updates.
  app.run_for(1.0);
  EXPECT_DOUBLE_EQ(laurel->age, VictoryLaurel::DURATION);
  EXPECT_FALSE(laurel->is_processing());

  // Branches whole from 0.65 s; the last sparkle gone at 1.475 s.
  EXPECT_EQ(sparkles_at(0.0), 0u);
  EXPECT_GT(sparkles_at(0.8), 0u);
  EXPECT_EQ(sparkles_at(1.475), 0u);
  VictoryLaurel grown;
  grown.age = 0.65;
  const auto drawn = record(grown);
  const auto stems = drawn->list.of_kind(DrawKind::line);
  ASSERT_FALSE(stems.empty());
  EXPECT_FLOAT_EQ(stems.front()->color.a, 1.0f);
  // Each branch reaches 86 units outward from its root.
  double reach = 0;
  // Only the largest x is kept, so this measures the right-hand branch: its root lies span units
  // out, and 86 more give the tip.
  for (const DrawCommand* c : stems) {
    if (std::abs(c->width - 2.1f) > 1e-6f) continue;  // the sparkles' crosses
    for (const Vec2& p : drawn->list.points(*c)) reach = std::max(reach, p.x);
  }
  EXPECT_NEAR(reach, grown.span + 86.0, 1e-9);
}

TEST_F(VictoryLaurelTest, ReducedEffectsShowItCompleteAtOnce) {
  // The service has to be in place before celebrate() runs, since the setting decides the laurel's
  // first state. The ASSERT makes sure that AudioFX really asks this fake.
  add<FakeAudioService>()->set_reduced_effects(true);
  ASSERT_TRUE(AudioFX::reduced_effects());
  auto* parent = add<engine::Control>();
  VictoryLaurel* laurel = VictoryLaurel::celebrate(*parent);
  EXPECT_DOUBLE_EQ(laurel->age, VictoryLaurel::DURATION);
  EXPECT_FALSE(laurel->is_processing());
  EXPECT_EQ(record(*laurel)->list.of_kind(DrawKind::circle).size(), 0u);
}

// 172 is 0.86 of a 200-unit design, so the medallion's radius of 87 becomes 74.82.
TEST(DuelBladesTest, ScalesItsMedallion) {
  DuelBlades blades;
  blades.configure(172);
  EXPECT_EQ(blades.size(), Vec2(172, 172));
  const auto drawn = record(blades);
  const auto discs = drawn->list.of_kind(DrawKind::circle);
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_DOUBLE_EQ(discs[0]->radius, 87.0 * 0.86);
  EXPECT_EQ(drawn->list.of_kind(DrawKind::arc).size(), 3u);
  EXPECT_EQ(drawn->list.of_kind(DrawKind::line).size(), 24u);
  EXPECT_GT(drawn->list.of_kind(DrawKind::polygon).size(), 30u);
}

class SealFactRowsTest : public engine::GuiFixture {};

TEST_F(SealFactRowsTest, RowsCarryTheirNamesAndTones) {
  // The amount in the text comes from seal_value: 60 turns into "+60".
  const Value side = Value::parse(R"({"seal": "echo", "seal_value": 60, "seal_triggered": true})");
  auto outcome = SealFactRows::outcome(side);
  EXPECT_EQ(outcome->name(), "SealOutcome");
  EXPECT_EQ(outcome->mouse_filter(), engine::Control::MouseFilter::ignore);
  ASSERT_EQ(outcome->child_count(), 2);
  auto* line = dynamic_cast<engine::Label*>(outcome->child(1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Отзвук · +60 щита");
  EXPECT_EQ(line->font_color(), UiKit::GREEN);

  const HighlightFact fact = SealFacts::highlight(Value::parse(R"({"shield_absorbed": 500})"), true, "death");
  auto feature = SealFactRows::feature(fact);
  EXPECT_EQ(feature->name(), "BattleHighlight");
  // The fact's detail becomes the tooltip, and this row passes the mouse on where the outcome row
  // ignores it.
  EXPECT_EQ(feature->tooltip_text(), *fact.detail);
  EXPECT_EQ(feature->mouse_filter(), engine::Control::MouseFilter::pass);

  // A long line shrinks a point at a time, never below 16.
  HighlightFact wide{std::string(200, 'W'), "nothing", std::nullopt};
  // From 22 the font goes down six steps and stops at the floor of 16. The short text further down
  // fits and keeps its 24.
  auto shrunk = SealFactRows::feature(wide, 22);
  auto* text = dynamic_cast<engine::Label*>(shrunk->child(1));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->font_size(), 16);
  HighlightFact short_fact{"По жребию", "velkor", std::nullopt};
  EXPECT_EQ(dynamic_cast<engine::Label*>(SealFactRows::feature(short_fact, 24)->child(1))->font_size(), 24);
}

class DuelResultArtTest : public engine::GuiFixture {};

TEST_F(DuelResultArtTest, LaysTheHallMedalRimAndDivider) {
  auto* page = add<engine::Control>();
  page->set_size({800, 600});
  // Blue gets 0.08 more than red and green: 0.75 becomes 0.83, while 0.95 would reach 1.03 and is
  // held at 1.0.
  engine::TextureRect* hall = DuelResultArt::hall(*page, 0.75);
  EXPECT_EQ(hall->name(), "Observatory");
  EXPECT_EQ(hall->modulate(), engine::Color(0.75f, 0.75f, 0.83f, 1.0f));
  EXPECT_EQ(hall->mouse_filter(), engine::Control::MouseFilter::ignore);
  EXPECT_EQ(DuelResultArt::hall(*page, 0.95)->modulate().b, 1.0f);  // the blue cast is capped

  auto* icon = add<HeroIcon>();
  icon->configure("ignis", 100);
  // A null rim is accepted and skips the checks. For an icon of 100 the rim is 109 wide and starts
  // at −4.5, half of the extra 9, so it is centred across; its top lies at −10.1.
  if (engine::TextureRect* rim = DuelResultArt::rim(*icon, 100, true)) {
    EXPECT_NEAR(rim->position().x, -4.5, 1e-9);
    EXPECT_NEAR(rim->position().y, -10.1, 1e-9);
    EXPECT_NEAR(rim->size().x, 109, 1e-9);
    EXPECT_NEAR(rim->size().y, 114, 1e-9);
    EXPECT_EQ(rim->modulate(), engine::Color(0.64f, 0.72f, 0.84f, 1.0f));
  }
  if (engine::TextureRect* line = DuelResultArt::divider(*page, 10, 20, 300)) {
    EXPECT_EQ(line->size(), Vec2(300, 22));
    EXPECT_FLOAT_EQ(line->modulate().a, 0.86f);
  }
  auto medal = DuelResultArt::medal(7, 64);
  EXPECT_EQ(medal->texture(), UiKit::season_medallion(2));
}

// Every ornament at the sizes the screens use, rendered for review.
class OrnamentSheet : public engine::GuiFixture {
 protected:
  // The font and theme are set through static calls, so they reach beyond this fixture; the
  // destructor puts the fake font back for the tests that run later.
  OrnamentSheet() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~OrnamentSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }
};

TEST_F(OrnamentSheet, WritesAContactSheet) {
  engine::Canvas& canvas = record_drawing();
  auto* page = add<engine::ColorRect>(UiKit::BG);
  page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  double x = 40;
  // Each column takes its diameter plus 40, so they start at x = 40, 122 and 260 and the last ends
  // at 400, clear of the blades at 480.
  for (const double diameter : {42.0, 98.0, 140.0}) {
    double y = 40;
    for (const char* kind : {"crown", "heart", "broken"}) {
      auto* emblem = add_to<RoundEmblems>(*page);
      emblem->configure(kind, diameter);
      emblem->set_position({x, y});
      y += diameter + 20;
    }
    x += diameter + 40;
  }
  auto* blades = add_to<DuelBlades>(*page);
  blades->configure(172);
  blades->set_position({480, 40});
  double laurel_y = 300;
  for (const double age : {0.0, 0.65, 1.6}) {
    auto* laurel = add_to<VictoryLaurel>(*page);
    laurel->age = age;
    // Without this the step below would move age on, and the sheet would not show the three chosen
    // moments: the start, the whole branches, and the time after the last sparkle.
    laurel->set_process(false);
    laurel->set_position({960, laurel_y});
    laurel_y += 120;
  }
  auto* rows = add_to<engine::BoxContainer>(*page, engine::BoxContainer::Orientation::vertical);
  rows->set_position({700, 40});
  rows->add_child(SealFactRows::outcome(Value::parse(R"({"seal": "breath", "seal_value": 50, "seal_triggered": true})")));
  rows->add_child(SealFactRows::feature(SealFacts::highlight(Value::parse(R"({"healing": 500})"), false, "death")));
  // The canvas was set to record at the top of the test, so this step's frame is what goes into
  // the sheet; everything must be on the page by now.
  driver.step();
  expect_clean_sheet(canvas, app.tree(), "ornaments.png");
}

}  // namespace
}  // namespace velkor
