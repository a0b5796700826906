// The challenge button and the two drawn seat marks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/recording_backend.h"
#include "kit/duel_rival_marks.h"
#include "kit/painted_fixture.h"
#include "run/duel_rival.h"

namespace velkor {
namespace {

using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

// The run is set up and then started with the same fixed arguments for each test. The marks are
// kept in this session and read back from it through DuelRival.
GameSession started_run() {
  GameSession session;
  session.setup_new_run(11, "Тестер");
  session.start_run("ignis");
  return session;
}

// Paints without a widget: begin_record sends the canvas's commands into the list until
// end_record. The list is returned by value, so it outlives the canvas; callers keep it in a local
// while they use the pointers of_kind gives into it.
engine::DrawCommand::List drawn_by(void (*paint)(engine::Canvas&, Rect2), Rect2 area) {
  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  paint(canvas, area);
  canvas.end_record();
  return list;
}

class DuelRivalMarksTest : public PaintedFixture {
 protected:
  GameSession session = started_run();
  int changes = 0;

  // Seats stand 200 apart, seat 1 at x = 300 and seat 2 at x = 500, so their buttons have separate
  // places to be clicked. layout() runs before the return because the tests read the size and
  // click at once. A second call for the same seat adds another button at the same spot, and the
  // earlier one stays in the tree.
  engine::Button* add_action(int64_t pid) {
    auto* button = app.root().add_child(DuelRivalMarks::action(session, pid, [this] { ++changes; }));
    button->set_position({100.0 + 200.0 * static_cast<double>(pid), 100});
    layout();
    return button;
  }
};

TEST_F(DuelRivalMarksTest, ButtonMarksChangesAndClears) {
  engine::Button* first = add_action(1);
  EXPECT_EQ(first->name(), "Challenge_1");
  EXPECT_EQ(first->text(), "Отметить");
  EXPECT_EQ(first->tooltip_text(), DuelRivalMarks::HINT);
  EXPECT_GE(first->size().x, 168);
  EXPECT_GE(first->size().y, 52);
  ASSERT_EQ(driver.click(*first), "");
  EXPECT_EQ(DuelRival::challenge_id(session), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(first->text(), "Отметить") << "the caller rebuilds; the button keeps its caption";

  // A second mark replaces the first; the first seat's new button reads "Сменить".
  ASSERT_EQ(driver.click(*add_action(2)), "");
  EXPECT_EQ(DuelRival::challenge_id(session), 2);
  EXPECT_EQ(add_action(1)->text(), "Сменить");

  engine::Button* chosen = add_action(2);
  EXPECT_EQ(chosen->text(), "Снять вызов");
  ASSERT_EQ(driver.click(*chosen), "");
  EXPECT_EQ(DuelRival::challenge_id(session), -1);
  // Three accepted clicks: mark seat 1, mark seat 2 in its place, clear seat 2. Replacing a mark
  // counts as one change, not as a clear followed by a mark.
  EXPECT_EQ(changes, 3);
}

TEST_F(DuelRivalMarksTest, RefusedMarkSendsNoChange) {
  session.participants[3].eliminated = true;
  engine::Button* button = add_action(3);
  // The empty answer says that the click itself went through, so the id of -1 and the zero count
  // below come from the mark being refused, not from a missed click.
  ASSERT_EQ(driver.click(*button), "");
  EXPECT_EQ(DuelRival::challenge_id(session), -1);
  EXPECT_EQ(changes, 0);
}

TEST_F(DuelRivalMarksTest, MarkersAreNamedSquaresTheMousePassesThrough) {
  auto crown = DuelRivalMarks::marker(true, 30);
  auto target = DuelRivalMarks::marker(false);
  EXPECT_EQ(crown->name(), "LeaderCrown");
  EXPECT_EQ(target->name(), "ChallengeMark");
  EXPECT_EQ(crown->custom_minimum_size(), Vec2(30, 30));
  EXPECT_EQ(target->custom_minimum_size(), Vec2(32, 32));
  EXPECT_EQ(crown->mouse_filter(), engine::Control::MouseFilter::ignore);
}

TEST_F(DuelRivalMarksTest, CrownScalesItsDesignIntoTheArea) {
  // 64 x 24: k = min(2, 1) = 1, centred at (42, 22).
  const auto list = drawn_by(&DuelRivalMarks::draw_crown, Rect2({10, 10}, {64, 24}));
  const auto circles = list.of_kind(DrawKind::circle);
  ASSERT_EQ(circles.size(), 8u) << "the gem and three balls, each a rim and a heart";
  // The gem sits 1 below the centre. The first ball lies 13.5 to the left and 6 above: 42 - 13.5 =
  // 28.5 and 22 - 6 = 16. A rim is drawn before its heart, so index 2 is the ball's rim and index
  // 3 its heart.
  EXPECT_EQ(circles[0]->center, Vec2(42, 23));
  EXPECT_NEAR(circles[0]->radius, 3.0, 1e-9);
  EXPECT_EQ(circles[2]->center, Vec2(28.5, 16));
  EXPECT_NEAR(circles[3]->radius, 1.55, 1e-9);
  // An area with no width must draw no circles at all, rather than circles of radius 0.
  EXPECT_TRUE(
      drawn_by(&DuelRivalMarks::draw_crown, Rect2({0, 0}, {0, 10})).of_kind(DrawKind::circle).empty());
}

TEST_F(DuelRivalMarksTest, TargetRingAndTicks) {
  const auto list = drawn_by(&DuelRivalMarks::draw_target, Rect2({0, 0}, {64, 100}));
  const auto circles = list.of_kind(DrawKind::circle);
  ASSERT_EQ(circles.size(), 2u);
  // Half the shorter side, 64 / 2 = 32, is the outer radius; the spare height is split evenly,
  // which puts the centre at y = 50.
  EXPECT_NEAR(circles[0]->radius, 32, 1e-9);
  EXPECT_EQ(circles[0]->center, Vec2(32, 50));
  EXPECT_NEAR(circles[1]->radius, 8, 1e-9);
  const auto arcs = list.of_kind(DrawKind::arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->radius, 22, 1e-9);
  EXPECT_EQ(list.of_kind(DrawKind::line).size(), 4u);
}

}  // namespace
}  // namespace velkor
