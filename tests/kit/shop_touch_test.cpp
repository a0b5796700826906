/*
 * Checks when touch mode is on and how ShopTouch turns presses into actions, through bind() on a
 * button and face() on a plain control. The mode rule is tested as a pure function first; the
 * other tests go through UserArgs, which the fixture saves and restores because it is shared by
 * all tests in the process. The bind tests set the mode before they bind, then send presses, moves
 * and releases through the driver and count how often the action ran. The face tests also count
 * the events that reach the control behind the panel.
 */
#include "kit/shop_touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_args.h"
#include "engine/gui_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Control;
using engine::InputEvent;
using engine::MouseButton;
using engine::Rect2;
using engine::Vec2;

TEST(ShopTouchRule, TouchModeFollowsTheBuildAndTheSwitches) {
  struct Case {
    bool android, editor;
    std::vector<std::string> args;
    bool active;
  };
  // Android or "--touch-match" is enough alone, while "--touch-preview" counts only together with
  // the editor. Switches must match exactly: "--touch-match=1" and "touch-match" do nothing.
  const Case cases[] = {
      {false, false, {}, false},
      {true, false, {}, true},
      {false, false, {"--touch-match"}, true},
      {false, false, {"--touch-preview"}, false},
      {false, true, {"--touch-preview"}, true},
      {false, true, {}, false},
      {false, false, {"--touch-match=1", "touch-match"}, false},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.android ? "android " : "") + (c.editor ? "editor " : "");
    for (const auto& arg : c.args) what += arg + " ";
    EXPECT_EQ(ShopTouch::active_for(c.android, c.editor, c.args), c.active) << what;
  }
}

class ShopTouchTest : public engine::GuiFixture {
 protected:
  ShopTouchTest() : _saved(UserArgs::all()) {}
  // Without this, the switches of one test would decide the touch mode of the next.
  ~ShopTouchTest() override { UserArgs::set(_saved); }

  // Replaces the whole argument list, so switching off also hides whatever switches the test
  // program was started with.
  void touch_mode(bool on) { UserArgs::set(on ? std::vector<std::string>{"--touch-match"} : std::vector<std::string>{}); }
  Button* bound_button(int* runs) {
    Button* b = place<Button>(app.root(), "Buy", Rect2(Vec2(100, 100), Vec2(200, 60)));
    // The action keeps the raw pointer, so the counter has to outlive the last press sent to the
    // button.
    ShopTouch::bind(*b, [runs] { ++*runs; });
    return b;
  }
  // Press at `from`, move by `offset` and back, release at `from`.
  void drag_and_return(Vec2 from, Vec2 offset) {
    driver.press(from);
    driver.move(from + offset);
    // Coming back puts the release exactly on the press point. A refused tap is then due to the
    // farthest point reached and not to where it ended.
    driver.move(from);
    driver.release(from);
  }

 private:
  std::vector<std::string> _saved;
};

TEST_F(ShopTouchTest, ActiveReadsTheArgumentsOnEveryCall) {
  touch_mode(false);
  EXPECT_FALSE(ShopTouch::active());
  touch_mode(true);
  EXPECT_TRUE(ShopTouch::active());
  UserArgs::set({"--touch-preview"});
  EXPECT_FALSE(ShopTouch::active()) << "outside the editor";
}

TEST_F(ShopTouchTest, OnDesktopsBindIsAPlainPress) {
  touch_mode(false);
  int runs = 0;
  Button* b = bound_button(&runs);
  // 40 px is well past the slop of touch mode, yet the release lies on the button, so the press
  // counts.
  drag_and_return(Vec2(200, 130), Vec2(0, 40));
  EXPECT_EQ(runs, 1) << "a drag is no reason to refuse outside touch mode";
  EXPECT_FALSE(b->has_meta(ShopTouch::TAP_START)) << "no tracker";
}

TEST_F(ShopTouchTest, InTouchModeADragOfMoreThanTheSlopCancelsTheTap) {
  touch_mode(true);
  struct Case {
    Vec2 offset;
    int runs;
  };
  // The slop is 26 px, the limit included, measured in a straight line. (10, 24) is exactly 26
  // long and runs; (-20, -20) is about 28.3 long and is refused, although neither axis passes 26.
  for (const Case c : {Case{Vec2(0, 26), 1}, Case{Vec2(0, 27), 0}, Case{Vec2(10, 24), 1}, Case{Vec2(-20, -20), 0}, Case{Vec2(0, 0), 1}}) {
    int runs = 0;
    Button* b = bound_button(&runs);
    EXPECT_EQ(b->action_mode(), Button::ActionMode::release);
    drag_and_return(Vec2(200, 130), c.offset);
    EXPECT_EQ(runs, c.runs) << "drag " << c.offset.length();
    // The next pass places a button on the same spot, and this one's action points to a counter
    // that is about to go out of scope.
    app.root().detach_child(*b);
  }
}

TEST_F(ShopTouchTest, InTouchModeAButtonDisabledMidTapRunsNothing) {
  touch_mode(true);
  int runs = 0;
  Button* b = bound_button(&runs);
  driver.press(Vec2(200, 130));
  // Disabling falls between press and release, so the action must look at the button's state when
  // the release comes.
  b->set_disabled(true);
  driver.release(Vec2(200, 130));
  EXPECT_EQ(runs, 0);
  b->set_disabled(false);
  driver.click(Vec2(200, 130));
  EXPECT_EQ(runs, 1) << "the next press starts a fresh tap";
}

class FaceTest : public ShopTouchTest {
 protected:
  FaceTest() {
    // Parent of the panels and larger than they are, so it receives what a panel leaves unhandled.
    behind = place(app.root(), "Behind", Rect2(Vec2(0, 0), Vec2(400, 400)));
    behind->gui_input.connect(*behind, [this](InputEvent& event) {
      // Press and release count separately, so one click that gets through adds 2. Moves are not
      // counted.
      if (event.kind == InputEvent::Kind::mouse_button) ++behind_buttons;
    });
  }
  Control* face_panel(Rect2 rect) {
    Control* panel = place(*behind, "Card", rect);
    // With the pass filter an unhandled event climbs on to the parent. That is what makes
    // behind_buttons a measure of what the panel consumed.
    panel->set_mouse_filter(Control::MouseFilter::pass);
    ShopTouch::face(*panel, [this] { ++runs; });
    return panel;
  }

  Control* behind = nullptr;
  int behind_buttons = 0;
  int runs = 0;
};

TEST_F(FaceTest, ATapInsideRunsAndLeftEventsGoNoFurther) {
  // Unlike bind(), face() must behave the same with touch mode on and off.
  for (const bool touch : {false, true}) {
    touch_mode(touch);
    runs = 0;
    behind_buttons = 0;
    Control* panel = face_panel(Rect2(Vec2(50, 50), Vec2(120, 80)));
    driver.click(Vec2(100, 90));
    EXPECT_EQ(runs, 1) << (touch ? "touch" : "desktop");
    EXPECT_EQ(behind_buttons, 0) << "left press and release consumed";
    EXPECT_FALSE(panel->has_meta(ShopTouch::TAP_START)) << "the press position is forgotten on release";

    driver.click(Vec2(100, 90), MouseButton::right);
    EXPECT_EQ(runs, 1) << "the right button runs nothing";
    EXPECT_EQ(behind_buttons, 2) << "and is not consumed";
    behind->detach_child(*panel);
  }
}

TEST_F(FaceTest, ReleasesOutsideOrAfterAStrayRunNothing) {
  // The panel spans x from 50 to 70. The release at x = 46 is near enough to the press, so the
  // bounds have to be tested as well as the distance.
  Control* narrow = face_panel(Rect2(Vec2(50, 50), Vec2(20, 80)));
  driver.press(Vec2(52, 90));
  driver.release(Vec2(46, 90));
  EXPECT_EQ(runs, 0) << "6 px from the press but outside a panel narrower than the slop";

  driver.press(Vec2(60, 60));
  driver.move(Vec2(60, 90));
  // Ends 2 px from the press, so the stray of 30 px must have been remembered while the button was
  // held.
  driver.move(Vec2(60, 62));
  driver.release(Vec2(60, 62));
  EXPECT_EQ(runs, 0) << "strayed 30 px with the button held";
  // The cancelled mark outlives the release; the next press is what removes it.
  EXPECT_TRUE(ShopTouch::tap_cancelled(*narrow));

  driver.press(Vec2(60, 60));
  EXPECT_FALSE(ShopTouch::tap_cancelled(*narrow)) << "the next press clears it";
  driver.release(Vec2(60, 85));
  EXPECT_EQ(runs, 1) << "25 px inside";

  // The release before this one used up the press position. Otherwise a second release on the same
  // spot would run the action again.
  driver.release(Vec2(60, 85));
  EXPECT_EQ(runs, 1) << "a release with no stored press does nothing";
}

}  // namespace
}  // namespace velkor
