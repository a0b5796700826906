/*
 * Drives a scroll box holding a tall list through the ways it can be moved: wheel, finger,
 * grabber, track, keyboard focus and direct calls. Rows that count their presses, releases and
 * cancellations show which events reach the content and which the scroll box keeps. Expected
 * offsets follow from the fixture's layout, so a change of its sizes affects most of the numbers
 * in the tests.
 */
#include "engine/scroll_container.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/box_container.h"
#include "engine/engine_defaults.h"
#include "engine/gui_fixture.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

// A control that records the pointer events it takes.
class Pad : public Control {
 public:
  explicit Pad(std::string name = {}) : Control(std::move(name)) { set_focus_mode(FocusMode::all); }
  int presses = 0;
  int releases = 0;
  int cancelled = 0;

 protected:
  void on_gui_input(InputEvent& event) override {
    // Wheel and motion events are left unaccepted so that they travel on from the row to the
    // scroll box around it.
    if (!event.is_mouse_button() || is_wheel(event.button)) return;
    (event.pressed ? presses : releases) += 1;
    event.accept();
  }
  void on_pointer_cancelled() override { ++cancelled; }
};

class ScrollTest : public GuiFixture {
 protected:
  ScrollTest() {
    scroll = place<ScrollContainer>(app.root(), "Scroll", Rect2(100, 100, 300, 200));
    list = add_to<BoxContainer>(*scroll, BoxContainer::Orientation::vertical, "List");
    list->set_separation(0);
    // Ten rows of 100 without gaps make 1000 of content in a view of 200, so the offset runs from
    // 0 to 800. Row i starts at 100 + 100 * i on the screen, minus the offset.
    for (int i = 0; i < 10; ++i) {
      auto* row = add_to<Pad>(*list, "Row" + std::to_string(i));
      row->set_custom_minimum_size(Vec2(0, 100));
      rows.push_back(row);
    }
    layout();
  }
  ScrollContainer* scroll;
  BoxContainer* list;
  std::vector<Pad*> rows;
};

TEST_F(ScrollTest, TheContentIsAsWideAsTheViewLessTheBar) {
  EXPECT_TRUE(scroll->is_bar_visible());
  EXPECT_EQ(list->size(), Vec2(300 - EngineDefaults::SCROLL_BAR_WIDTH, 1000));
  EXPECT_EQ(scroll->max_scroll(), 800);
  EXPECT_EQ(scroll->minimum_size().y, 0) << "the height scrolls";
  EXPECT_TRUE(scroll->clips_children());
}

TEST_F(ScrollTest, TheWheelScrollsByAStepAndStopsAtTheEnds) {
  driver.move(Vec2(200, 150));
  EXPECT_TRUE(driver.wheel(-2)) << "passes through the rows to the scroll box";
  EXPECT_EQ(scroll->scroll(), 2 * EngineDefaults::SCROLL_STEP);
  EXPECT_EQ(list->position().y, -2 * EngineDefaults::SCROLL_STEP);
  driver.wheel(-100);
  EXPECT_EQ(scroll->scroll(), 800);
  EXPECT_FALSE(driver.wheel(-1)) << "at the end the notch goes on to others";
  driver.wheel(100);
  EXPECT_EQ(scroll->scroll(), 0);
}

TEST_F(ScrollTest, AClippedRowCannotBeClickedOutsideTheView) {
  driver.click(Vec2(200, 350));  // row 2 lies there, below the view
  EXPECT_EQ(rows[2]->presses, 0);
  driver.click(Vec2(200, 250));
  EXPECT_EQ(rows[1]->presses, 1);
}

TEST_F(ScrollTest, AFingerThatDragsScrollsAndCancelsThePress) {
  driver.touch_press(Vec2(200, 280));
  EXPECT_EQ(rows[1]->presses, 1);
  driver.touch_move(Vec2(200, 275));  // within the dead zone: still a tap
  EXPECT_EQ(scroll->scroll(), 0);
  driver.touch_move(Vec2(200, 200));
  EXPECT_EQ(rows[1]->cancelled, 1);
  EXPECT_TRUE(scroll->is_dragging());
  driver.touch_move(Vec2(200, 130));
  // The distance counts from the press and includes the dead zone: 280 - 130 = 150.
  EXPECT_EQ(scroll->scroll(), 150);
  driver.touch_release(Vec2(200, 130));
  EXPECT_EQ(rows[1]->releases, 0) << "the row never sees the release";
  EXPECT_FALSE(scroll->is_dragging());

  // The offset is still 150, so this point is 50 + 150 = 200 down the content, where row 2 begins.
  driver.tap(Vec2(200, 150));  // a tap still presses what lies under it
  EXPECT_EQ(rows[2]->presses, 1);
  EXPECT_EQ(rows[2]->releases, 1);
}

TEST_F(ScrollTest, TheGrabberDragsAndTheTrackPages) {
  const Rect2 grabber = scroll->grabber_rect();
  // The view shows 200 of 1000, a fifth, and a fifth of the 200 high track is 40. That leaves 160
  // of travel for 800 of scrolling, so a drag of 80 moves the content by 400.
  EXPECT_EQ(grabber.size.y, 40) << "the view's share of the content";
  const Vec2 on_grabber = scroll->global_position() + grabber.center();
  driver.press(on_grabber);
  driver.move(on_grabber + Vec2(0, 80));  // half the travel of 160
  EXPECT_EQ(scroll->scroll(), 400);
  driver.release(on_grabber + Vec2(0, 80));
  driver.click(scroll->global_position() + Vec2(295, 195));  // below the grabber
  // A click on the track moves by one view height, from 400 to 600.
  EXPECT_EQ(scroll->scroll(), 600);
}

TEST_F(ScrollTest, FocusScrollsIntoViewAndScrollToTop) {
  testing::SignalSpy spy(scroll->scrolled);
  rows[5]->grab_focus();
  EXPECT_EQ(scroll->scroll(), 400) << "row 5 ends at 600, the view is 200 tall";
  rows[3]->grab_focus();
  // Row 3 starts at 300, above the visible part, so the view moves back just far enough to show
  // its top edge.
  EXPECT_EQ(scroll->scroll(), 300);
  scroll->scroll_to_top();
  EXPECT_EQ(scroll->scroll(), 0);
  EXPECT_EQ(spy.count(), 3);
  scroll->set_follow_focus(false);
  rows[9]->grab_focus();
  EXPECT_EQ(scroll->scroll(), 0);
}

TEST_F(ScrollTest, ShortContentShowsNoBarAndDoesNotScroll) {
  for (size_t i = 1; i < rows.size(); ++i) rows[i]->hide();
  layout();
  EXPECT_FALSE(scroll->is_bar_visible());
  // The one row left needs 100, less than the view, so the list gets the full width without a bar
  // and is stretched to the view's height.
  EXPECT_EQ(list->size(), Vec2(300, 200));
  driver.move(Vec2(200, 150));
  driver.wheel(-1);
  EXPECT_EQ(scroll->scroll(), 0);
}

}  // namespace
}  // namespace velkor::engine
