/*
 * Checks where units, plates and texts stand on the arena and what the text layer writes over it.
 * Tests that need a view bind one through ArenaHarness and then write straight into its state, so
 * the expected pixels follow from numbers in the test. Name plates are laid out by _arrange_tags
 * into _tags, and _clear_tag_lane reads those rectangles to lift other texts, so _tags must be
 * arranged or filled before a lift is asked for. The seal and stage texts are static functions and
 * need no view.
 */
#include <gtest/gtest.h>

#include "arena/arena_harness.h"
#include "arena/field_track.h"
#include "engine/recording_backend.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using arena_test::RecordingArena;
using engine::Rect2;
using engine::Vec2;

TEST(FieldTrack, MapsTheDuelAndTeamFieldsLinearly) {
  const Vec2 arena(1920, 1080);
  EXPECT_NEAR(FieldTrack::duel({0.2, 0.5}, arena).x, 384.0, 1e-9);
  // Depth 0 lies at 0.515 of the height and a full unit adds 0.142 of it: 0.5 gives 0.586 × 1080 =
  // 632.88, and −0.5 gives 0.444 × 1080 = 479.52.
  EXPECT_NEAR(FieldTrack::duel({0.2, 0.5}, arena).y, 632.88, 1e-9);
  EXPECT_NEAR(FieldTrack::duel({0.8, 0.5}, arena).x, 1536.0, 1e-9);
  EXPECT_NEAR(FieldTrack::duel({0.8, 0.5}, arena).y, 632.88, 1e-9);
  EXPECT_NEAR(FieldTrack::duel({0.0, -0.5}, arena).y, 0.444 * 1080, 1e-9);  // never clamped
  // The team field takes no arena size: its depth runs over fixed pixels from 505 to 810 and its
  // width over 1920.
  EXPECT_EQ(FieldTrack::team({0, 0}), Vec2(0, 505));
  EXPECT_EQ(FieldTrack::team({1, 1}), Vec2(1920, 810));
}

TEST(ArenaViewPositions, UnitsStandOnTheirFieldPointsAndTheFallenKeepTheirs) {
  ArenaHarness h("kage", "ignis", 51, {"kage"});
  ArenaView& view = *h.view;
  const BattleUnit& kage = h.hero(0);
  ASSERT_TRUE(kage.field_pos.has_value());
  EXPECT_EQ(view._unit_pos(kage.uid), FieldTrack::duel(*kage.field_pos, Vec2(1920, 1080)));
  EXPECT_EQ(view._side_center(1), view._unit_pos(h.hero(1).uid));
  // An unknown uid, and below an unknown side, gives the zero vector, so callers get a point
  // rather than a failure.
  EXPECT_EQ(view._unit_pos(0), Vec2());
  EXPECT_EQ(view._unit_pos(999), Vec2());
  EXPECT_EQ(view._side_center(5), Vec2());
  // A stored fallen position wins over the unit's field point, and the entry alone decides it:
  // kage's own record is not touched here.
  view._fallen_pos[kage.uid] = Vec2(10, 20);
  EXPECT_EQ(view._unit_pos(kage.uid), Vec2(10, 20));
  EXPECT_EQ(view._facing(0), 1);
  EXPECT_EQ(view._facing(1), -1);
  // Rest distances: the figure's home, 214 without one, never above 0.26 of the width.
  EXPECT_DOUBLE_EQ(view._rest_distance(kage), 200.0);
  // ignis has no figure in this harness, so 214 applies. The cap is 0.26 × 1920 = 499.2 here and
  // does not bite; at 700 wide it is 182 and does.
  EXPECT_DOUBLE_EQ(view._rest_distance(h.hero(1)), 214.0);
  view.set_size(Vec2(700, 600));
  EXPECT_DOUBLE_EQ(view._rest_distance(h.hero(1)), 182.0);
}

TEST(ArenaViewPositions, SideInksMarkTheViewer) {
  ArenaHarness h("ignis", "morwen", 52, {}, false);
  ArenaView& view = *h.view;
  view.viewer_side = 1;
  EXPECT_EQ(view._side_ink(1), NameTag::YOU);
  EXPECT_EQ(view._side_ink(0), NameTag::RIVAL);
  // With −1 neither side is the viewer's: side 0 takes the ally ink instead of the viewer's, and
  // side 1 stays the rival.
  view.viewer_side = -1;
  EXPECT_EQ(view._side_ink(0), NameTag::ALLY);
  EXPECT_EQ(view._side_ink(1), NameTag::RIVAL);
}

// Shares one duel in which both heroes have figures, since a plate's height above the feet depends
// on the figure's extent.
class Plates : public ::testing::Test {
 protected:
  Plates() : h("kage", "ignis", 53, {"kage", "ignis"}) {}
  // Asks the view's own name tags for the width, with a limit of 940 px (half of 1920 less 20), so
  // the expected centres hold whatever the row's text measures.
  double plate_width(int side) {
    return h.view->_nametags.duel_width(h.view->_side_row(side), side == h.view->viewer_side,
                                        1920 / 2.0 - 20);
  }
  ArenaHarness h;
};

TEST_F(Plates, EachPlateKeepsToItsHalfOffTheMiddle) {
  RecordingArena& view = *h.view;
  // The fighters stand 60 px and 40 px off the middle. Plates centred over them would cross it, so
  // each is pushed out until its inner edge is 6 px from 960.
  view.placed[h.hero(0).uid] = Vec2(900, 700);
  view.placed[h.hero(1).uid] = Vec2(1000, 700);
  view._arrange_tags();
  ASSERT_EQ(view._tags.size(), 2u);
  const Rect2 left = view._tags.at(h.hero(0).uid), right = view._tags.at(h.hero(1).uid);
  const double w0 = plate_width(0), w1 = plate_width(1);
  // With a plate 300 wide the centres are 804 and 1116.
  EXPECT_NEAR(left.position.x + left.size.x / 2, 960 - w0 / 2 - 6, 0.5);
  EXPECT_NEAR(right.position.x + right.size.x / 2, 960 + w1 / 2 + 6, 0.5);
  EXPECT_DOUBLE_EQ(left.size.y, 56 + 23);  // the viewer's own plate has its band
  EXPECT_DOUBLE_EQ(right.size.y, 56);
  // Feet at 700, less the figure's 261 and a gap of 18, put the plate's bottom at 421; less its
  // height of 56, the top is at 365.
  EXPECT_DOUBLE_EQ(right.position.y, 700 - (261 + 18) - 56);
}

TEST_F(Plates, APlateAboveTheTopStartsAtZeroAndSmallViewsShowNone) {
  RecordingArena& view = *h.view;
  // With the feet at 200 the plate would begin above the view (200 − 279 is already negative), so
  // its top is held at 0.
  view.placed[h.hero(0).uid] = Vec2(400, 200);
  view._arrange_tags();
  EXPECT_EQ(view._tags.at(h.hero(0).uid).position.y, 0.0);
  view._down[h.hero(1).uid] = 1.0;  // a fallen hero has no plate
  view._arrange_tags();
  EXPECT_FALSE(view._tags.contains(h.hero(1).uid));
  // One size is too narrow and the other too low, so either dimension alone is enough to drop the
  // plates. The old rectangles must go as well, or texts would still be lifted off them.
  for (Vec2 small : {Vec2(400, 1080), Vec2(1920, 500)}) {
    view.set_size(small);
    view._arrange_tags();
    EXPECT_TRUE(view._tags.empty());
    // And then floaters are not moved by plates.
    EXPECT_EQ(view._clear_tag_lane(Vec2(300, 150), 80, 24), Vec2(300, 150));
  }
}

TEST_F(Plates, TextsAreLiftedClearOfThePlates) {
  ArenaView& view = *h.view;
  view._tags.clear();
  view._tags[1] = Rect2(200, 400, 300, 56);
  const int px = 24;
  const double below = 8 + 6;  // ceil(0.3 × 24) + 6
  // A text whose box reaches into the plate ends 6 px above its top.
  const Vec2 lifted = view._clear_tag_lane(Vec2(350, 420), 100, px);
  // The text's lower edge is its y plus 14. At 420 that is 434, inside the plate that starts at
  // 400, so the text moves up to y 380 and ends at 394.
  EXPECT_DOUBLE_EQ(lifted.y + below, 400 - 6);
  // One that clears every plate stays; touching the grown edge does not count.
  EXPECT_EQ(view._clear_tag_lane(Vec2(350, 300), 100, px), Vec2(350, 300));
  // Here the lower edge lies exactly at 395, and the overlap test is strict, so the text keeps its
  // place.
  EXPECT_EQ(view._clear_tag_lane(Vec2(350, 395 - below), 100, px), Vec2(350, 395 - below));
  // A second plate that the first lift runs into lifts it again.
  view._tags[2] = Rect2(250, 330, 300, 56);
  // The first lift ends at 394, but the second plate covers 330 to 386 and the text's box still
  // reaches into it. The next lift ends at 324, which is y 310, so one pass over the plates in the
  // wrong order would not do.
  const Vec2 twice = view._clear_tag_lane(Vec2(350, 420), 100, px);
  EXPECT_DOUBLE_EQ(twice.y + below, 330 - 6);
}

TEST(ArenaViewText, SealFlashTextsPerForm) {
  // Builds a seal event with just the three fields the text depends on; the rest keep what the
  // BattleEvent constructor gives them.
  auto seal = [](std::string_view id, std::string_view name, double total) {
    BattleEvent event(EventType::seal);
    event.id = std::string(id);
    event.name = std::string(name);
    event.total = total;
    return event;
  };
  struct Case {
    BattleEvent event;
    std::string duel, team;
  };
  // Seconds use a decimal comma, at most three decimals and no trailing zeros. Other amounts are
  // rounded to whole numbers (41.5 to 42, 7.4 to 7), and a thorns amount of 0.4 reads as below one
  // level instead of 0. The team form drops some nouns and replaces the long name of breath.
  const Case cases[] = {
      {seal("freedom", "Свобода", 0.35), "Свобода −0,35 с", "Свобода −0,35 с"},
      {seal("freedom", "Свобода", 2.0), "Свобода −2 с", "Свобода −2 с"},
      {seal("freedom", "Свобода", 1.23456), "Свобода −1,235 с", "Свобода −1,235 с"},
      {seal("thorns", "Шипы", 0.4), "Шипы <1 ур.", "Шипы <1 ур."},
      {seal("fracture", "Раскол", 41.5), "Раскол −42 щита", "Раскол −42"},
      {seal("eclipse", "Затмение", 12), "Затмение −12 лечения", "Затмение −12"},
      {seal("banish", "Изгнание", 3), "Изгнание 3 ур.", "Изгнание 3 ур."},
      {seal("bastion", "Бастион", 60), "Бастион блок 60", "Бастион блок 60"},
      {seal("antidote", "Антидот", 7.4), "Антидот −7 яда", "Антидот −7"},
      {seal("echo", "Отзвук", 60), "Отзвук +60 щита", "Отзвук +60 щита"},
      {seal("breath", "Второе дыхание", 150), "Второе дыхание +150 HP", "Лечение +150 HP"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArenaView::seal_text(c.event, false), c.duel);
    EXPECT_EQ(ArenaView::seal_text(c.event, true), c.team);
  }
  EXPECT_EQ(ArenaView::seal_tint("freedom"), engine::Color::hex(0x7ddaffff));
  EXPECT_EQ(ArenaView::seal_tint("thorns"), UiKit::RED);
}

TEST(ArenaViewText, StagesAreNamedAndChosenPerBlockOfSeven) {
  // Indices outside the list still give a name, so a caller need not check the range.
  EXPECT_EQ(ArenaView::stage_name(-3), "Утёс приливов");
  EXPECT_EQ(ArenaView::stage_name(12), "Театр последней луны");
  EXPECT_EQ(ArenaView::stage_for(5, 2), 7);
  for (int block = 0; block < 3; ++block) {
    std::vector<int> seen;
    // Rounds count from 1, so block 1 covers rounds 8 to 14. Each block must show the stages 0 to
    // 6 once each, in whatever order follows the first.
    for (int round = block * 7 + 1; round <= block * 7 + 7; ++round)
      seen.push_back(ArenaView::stage_for(round, 8));
    // Checked before the sort, which would put 0 in front in any case.
    EXPECT_EQ(seen[0], 0);  // every block opens on stage 0
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
}

TEST(ArenaViewText, TheFrameDrawsTheTextLayerClipped) {
  ArenaHarness h("kage", "ignis", 54, {"kage", "ignis"});
  ArenaView& view = *h.view;
  view._add_floater(Vec2(300, 600), "КРИТ 40", engine::Color::white(), 32, true);
  view._add_banner("Раунд", engine::Color::white(), 2.0);
  BattleEvent seal(EventType::seal);
  seal.id = "thorns";
  seal.name = "Шипы";
  seal.uid = h.hero(0).uid;
  view._seal_flashes[0] = SealFlash{0.2, seal, ""};
  engine::DrawCommand::List list;
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  canvas.begin_record(list);
  // Drawing a frame arranges the plates itself: _tags is filled below without a call to
  // _arrange_tags.
  view._draw_frame(canvas);
  canvas.end_record();
  EXPECT_EQ(view._tags.size(), 2u);
  std::vector<std::string> texts;
  for (const engine::DrawCommand* c : list.of_kind(engine::DrawKind::text)) texts.emplace_back(list.text(*c));
  for (const char* expected : {"КРИТ 40", "Раунд"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  // Once the end is shown the seal flashes go.
  view._ending = true;
  engine::DrawCommand::List after;
  canvas.begin_record(after);
  view._draw_floaters(canvas);
  canvas.end_record();
  EXPECT_LT(after.size(), list.size());
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

TEST(ArenaViewControl, ClipsPassesThePointerOnAndFollowsItsSize) {
  arena_test::ArenaHarness h("ignis", "morwen", 55);
  ArenaView& view = *h.view;
  EXPECT_TRUE(view.clips_children());
  EXPECT_EQ(view.mouse_filter(), engine::Control::MouseFilter::pass);
  // At depth 0 the field lies at 0.515 of the height, so the point must come from the new 720 and
  // not from the size at binding.
  view.set_size(engine::Vec2(1280, 720));
  // The field follows the size.
  EXPECT_EQ(view._field_point({0.5, 0.0}), engine::Vec2(640, 0.515 * 720));
}

}  // namespace
}  // namespace velkor
