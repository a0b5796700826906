/*
 * Drives a button with simulated pointer, touch and key input and checks its signals, toggle
 * state, look, size and group behaviour. The fixture places one button in the root, the driver
 * sends events to it, and signal spies count what it emits. Drawing and queued deletions take
 * effect on driver.step(), so tests that read draw commands or node counts step first where
 * needed. Several tests destroy the button from inside its own signals and then send more input,
 * which would expose a stale pointer in the input code.
 */
#include "engine/button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <functional>
#include <memory>

#include "engine/button_group.h"
#include "engine/flat_box.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/texture_rect.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;
using State = Button::DrawState;

class ButtonTest : public GuiFixture {
 protected:
  ButtonTest() {
    button = place<Button>(app.root(), "Go", Rect2(100, 100, 200, 60));
    button->set_text("Вперёд");
  }
  // The button covers x 100 to 300 and y 100 to 160, so this point is over it and the next one is
  // well clear.
  const Vec2 inside{150, 130};
  const Vec2 outside{500, 500};
  Button* button;
};

TEST_F(ButtonTest, ActsOnAReleaseOverTheButton) {
  SignalSpy pressed(button->pressed);
  SignalSpy down(button->button_down);
  SignalSpy up(button->button_up);
  driver.press(inside);
  EXPECT_EQ(down.count(), 1);
  EXPECT_EQ(pressed.count(), 0) << "nothing happens on the press";
  EXPECT_TRUE(button->is_held());
  driver.release(inside);
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_EQ(up.count(), 1);

  driver.press(inside);
  driver.move(outside);
  driver.release(outside);
  EXPECT_EQ(pressed.count(), 1) << "a release elsewhere cancels";
  // button_up follows the end of every hold, also a cancelled one, so it runs ahead of the pressed
  // count.
  EXPECT_EQ(up.count(), 2);

  driver.press(inside);
  driver.move(outside);
  driver.move(inside);
  driver.release(inside);
  EXPECT_EQ(pressed.count(), 2) << "coming back before the release counts";
  driver.click(inside, MouseButton::right);
  EXPECT_EQ(pressed.count(), 2) << "only the left button";
}

TEST_F(ButtonTest, ActsOnThePressInPressMode) {
  button->set_action_mode(Button::ActionMode::press);
  SignalSpy pressed(button->pressed);
  driver.press(inside);
  EXPECT_EQ(pressed.count(), 1);
  driver.release(outside);
  // The action already happened on the press, so the release neither repeats nor cancels it,
  // wherever it lands.
  EXPECT_EQ(pressed.count(), 1);
}

TEST_F(ButtonTest, ATouchTapPressesIt) {
  SignalSpy pressed(button->pressed);
  driver.tap(inside);
  EXPECT_EQ(pressed.count(), 1);
}

// Each accept key acts like a full press and release: the button is held while the key is down,
// and one press is counted per key. This works only while the button has the focus.
TEST_F(ButtonTest, TheAcceptActionPressesTheFocusedButton) {
  SignalSpy pressed(button->pressed);
  driver.key(Key::enter);
  EXPECT_EQ(pressed.count(), 0) << "not without the focus";
  button->grab_focus();
  for (Key key : {Key::enter, Key::kp_enter, Key::space}) {
    driver.key_press(key);
    EXPECT_TRUE(button->is_held());
    driver.key_press(key, {}, true);  // a repeat does nothing
    driver.key_release(key);
  }
  EXPECT_EQ(pressed.count(), 3);
  button->set_focus_mode(Control::FocusMode::click);
  // Clicks away from the button before Tab is tried. The key returns false because nothing took
  // it.
  driver.click(outside);
  EXPECT_FALSE(driver.key(Key::tab)) << "click-only focus is not reached by Tab";
}

TEST_F(ButtonTest, ToggleModeFlipsAndSilentSettingEmitsNothing) {
  button->set_toggle_mode(true);
  SignalSpy toggled(button->toggled);
  // In the default mode each click flips the state once, on release, so the signal carries true
  // and then false.
  driver.click(inside);
  driver.click(inside);
  ASSERT_EQ(toggled.count(), 2);
  EXPECT_TRUE(toggled.arg(0));
  EXPECT_FALSE(toggled.arg(1));
  // The state changes, but the count must stay at 2: code that syncs the button to a value can do
  // so without setting off its own handlers.
  button->set_pressed_no_signal(true);
  EXPECT_TRUE(button->is_pressed());
  EXPECT_EQ(toggled.count(), 2);
}

TEST_F(ButtonTest, DisabledButtonsTakeNothing) {
  SignalSpy pressed(button->pressed);
  button->grab_focus();
  button->set_disabled(true);
  // Disabling takes the focus away, so the later Enter has nothing to act on.
  EXPECT_FALSE(button->has_focus());
  EXPECT_TRUE(driver.click(inside)) << "it still covers what lies below";
  driver.key(Key::enter);
  EXPECT_EQ(pressed.count(), 0);
  // This overload takes the control itself and returns a message, empty on success. The message
  // must say why the click was refused.
  EXPECT_NE(driver.click(*button).find("disabled"), std::string::npos);
  EXPECT_EQ(button->draw_state(), State::disabled);
}

TEST_F(ButtonTest, ChildrenThatPassOrIgnoreLeaveThePointerToTheButton) {
  auto* caption = add_to<Label>(*button, "Подпись", "Caption");  // ignores the pointer
  caption->set_position(Vec2(0, 0));
  auto* icon = add_to<TextureRect>(*button, nullptr, "Icon");  // passes it on
  icon->set_position(Vec2(100, 0));
  icon->set_size(Vec2(50, 50));
  SignalSpy pressed(button->pressed);
  // (105, 105) falls on the caption at the button's corner and (210, 110) on the icon, which
  // covers x 200 to 250. Both presses must still be the button's.
  driver.click(Vec2(105, 105));
  driver.click(Vec2(210, 110));
  EXPECT_EQ(pressed.count(), 2);
  driver.move(Vec2(210, 110));
  // Hover counts for the button even though the icon is the topmost item under the pointer.
  EXPECT_TRUE(button->is_hovered());
  EXPECT_EQ(driver.click(*icon), "");
}

// Walks one button through its states and checks which theme entry wins. The indexes follow the
// names array: 0 normal, 1 hover, 2 pressed, 3 hover_pressed, 4 disabled. Hover outranks focus for
// the font colour, and disabled outranks a pressed toggle for the box.
TEST_F(ButtonTest, TheStateChoosesTheBoxAndTheFontColour) {
  auto theme = std::make_shared<Theme>();
  std::shared_ptr<FlatBox> boxes[5];
  const char* names[] = {"normal", "hover", "pressed", "hover_pressed", "disabled"};
  for (int i = 0; i < 5; ++i) {
    boxes[i] = std::make_shared<FlatBox>();
    theme->set_style_box("Button", names[i], boxes[i]);
  }
  theme->set_color("Button", "font_color", Color::hex(0x111111ff));
  theme->set_color("Button", "font_hover_color", Color::hex(0x222222ff));
  theme->set_color("Button", "font_focus_color", Color::hex(0x333333ff));
  button->set_theme(theme);
  // Compares addresses, since the five boxes are otherwise identical.
  const auto box_is = [&](int i) { return &button->current_style_box() == boxes[i].get(); };
  EXPECT_TRUE(box_is(0));
  button->grab_focus();
  EXPECT_EQ(button->current_font_color(), Color::hex(0x333333ff));
  driver.move(inside);
  EXPECT_TRUE(box_is(1));
  EXPECT_EQ(button->current_font_color(), Color::hex(0x222222ff));
  driver.press(inside);
  EXPECT_TRUE(box_is(3));
  driver.move(outside);
  EXPECT_TRUE(box_is(0)) << "held but not over it";
  driver.release(outside);
  button->set_toggle_mode(true);
  button->set_pressed_no_signal(true);
  // The toggle is on but the pointer is elsewhere, so this is pressed without hover.
  EXPECT_TRUE(box_is(2));
  button->set_disabled(true);
  EXPECT_TRUE(box_is(4));
}

TEST_F(ButtonTest, TheFocusBoxIsDrawnOverTheStateBox) {
  // Recording has to be on before the step that draws, or there is no command list to read.
  record_drawing();
  auto theme = std::make_shared<Theme>();
  auto normal = std::make_shared<FlatBox>(Color::hex(0x204060ff));
  // The fill is fully transparent, so the first colour found in the focus box's triangles has to
  // be the border's.
  auto focus = std::make_shared<FlatBox>(Color::hex(0xffffff00));
  focus->set_border_width_all(2);
  focus->set_border_color(Color::hex(0xffcc00ff));
  theme->set_style_box("Button", "normal", normal);
  theme->set_style_box("Button", "focus", focus);
  button->set_theme(theme);
  button->grab_focus();
  driver.step();
  const DrawCommand::List& list = drawn(*button);
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0].kind, DrawKind::triangles);
  EXPECT_EQ(list.colors(list[0]).front(), Color::hex(0x204060ff)) << "the state box first";
  EXPECT_EQ(list[1].kind, DrawKind::text);
  EXPECT_EQ(list.text(list[1]), "Вперёд");
  EXPECT_EQ(list[2].kind, DrawKind::triangles);
  EXPECT_EQ(list.colors(list[2]).front(), Color::hex(0xffcc00ff)) << "the focus frame last";
}

TEST_F(ButtonTest, MinimumIsTheBoxMarginsAndTheText) {
  auto box = std::make_shared<FlatBox>();
  box->set_content_margins(10, 5, 10, 5);
  button->set_style_box_override("normal", box);
  button->set_text("Да");  // 16 px wide, one line 16 tall
  // Width is 16 + 10 + 10 and height 16 + 5 + 5. With clipping on, the text no longer claims width
  // and only the margins remain, but its line height still counts.
  EXPECT_EQ(button->minimum_size(), Vec2(36, 26));
  button->set_clip_text(true);
  EXPECT_EQ(button->minimum_size(), Vec2(20, 26));
}

TEST_F(ButtonTest, ALineBreakStacksTheTextInLinesCentredAsOneBlock) {
  record_drawing();
  auto box = std::make_shared<FlatBox>();
  box->set_content_margins(10, 5, 10, 5);
  button->set_style_box_override("normal", box);
  button->set_text("Купить\nДа");  // 48 and 16 px wide, two lines 16 tall and 19.2 apart
  EXPECT_EQ(button->text_lines(), (std::vector<std::string_view>{"Купить", "Да"}));
  // The wider line sets the width, 48 + 20 = 68. Two lines take 19.2 + 16 = 35.2, plus 10 of
  // margins.
  EXPECT_EQ(button->minimum_size(), Vec2(68, 45.2));
  button->set_size(Vec2(100, 60));
  driver.step();
  std::vector<std::string> lines;
  std::vector<double> baselines;
  for (const DrawCommand& command : drawn(*button).commands()) {
    if (command.kind != DrawKind::text) continue;
    lines.emplace_back(drawn(*button).text(command));
    // The first point of a text command gives its baseline.
    baselines.push_back(drawn(*button).points(command).front().y);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Купить", "Да"}));
  ASSERT_EQ(baselines.size(), 2u);
  EXPECT_DOUBLE_EQ(baselines[1] - baselines[0], 19.2);
  // The content is 60 - 10 = 50 high, so the block starts floor(7.4) = 7 below the top margin.
  // With 12.8 down to the baseline, the first line sits at 24.8.
  EXPECT_DOUBLE_EQ(baselines[0], 5 + std::floor((50 - 35.2) / 2) + 12.8) << "the block centred in the content";
}

TEST_F(ButtonTest, AButtonMayFreeItselfInItsOwnSignal) {
  // The detached node is owned by the local pointer and destroyed as the handler returns, while
  // the button is still emitting. Nothing may touch the button after that.
  button->pressed.connect(*button, [this] { std::unique_ptr<Node> gone = app.root().detach_child(*button); });
  const int64_t before = testing::UiDriver::live_nodes();
  driver.click(inside);
  EXPECT_EQ(testing::UiDriver::live_nodes(), before - 1);
  // Moving away and stepping make the input code deal with a hovered control that no longer
  // exists.
  driver.move(outside);
  driver.step();
}

TEST_F(ButtonTest, DisablingAHeldButtonMayFreeItInButtonUp) {
  // Disabling lets go of the press; the release handler may free the button.
  button->grab_focus();
  button->button_up.connect(*button,
                            [this] { std::unique_ptr<Node> gone = app.root().detach_child(*button); });
  driver.press(inside);
  ASSERT_TRUE(button->is_held());
  const int64_t before = testing::UiDriver::live_nodes();
  // The button is destroyed inside this call, so set_disabled() must not use its members after
  // emitting button_up. Focus must be cleared as well.
  button->set_disabled(true);
  EXPECT_EQ(testing::UiDriver::live_nodes(), before - 1);
  EXPECT_EQ(gui.focus_owner(), nullptr);
  // The release belongs to a press whose button is gone, and has to pass without effect.
  driver.release(inside);
  driver.step();
}

TEST_F(ButtonTest, APressedButtonMayRebuildThePanelThatHoldsIt) {
  // Tabs that rebuild their own panel on every press, now or at the frame's end.
  int presses = 0;
  // A std::function, so that the handler can call it again to build the next panel. The handler
  // copies panel and at_once because both are locals of a call that has returned by the time the
  // tab is pressed.
  std::function<void(bool)> build = [&](bool at_once) {
    auto* panel = place(app.root(), "Tabs", Rect2(0, 400, 400, 100));
    auto* tab = place<Button>(*panel, "Tab", Rect2(0, 0, 100, 40));
    tab->set_text("Вкладка");
    // The new tab takes the focus, which is what lets Enter reach it after the click has replaced
    // the old one.
    tab->grab_focus();
    tab->pressed.connect(*tab, [&, panel, at_once] {
      ++presses;
      if (at_once) {
        std::unique_ptr<Node> old = app.root().detach_child(*panel);
      } else {
        // Here the old panel stays alive next to its replacement until the step, so the node count
        // is compared only after stepping.
        panel->queue_free();
      }
      build(at_once);
    });
  };
  for (bool at_once : {true, false}) {
    build(at_once);
    const int64_t live = testing::UiDriver::live_nodes();
    for (int i = 0; i < 3; ++i) {
      driver.move(Vec2(50, 420));
      driver.click(Vec2(50, 420));
      driver.key(Key::enter);
      driver.step();
    }
    EXPECT_EQ(testing::UiDriver::live_nodes(), live) << "each rebuild freed the old panel";
    ASSERT_NE(gui.focus_owner(), nullptr);
    EXPECT_EQ(gui.focus_owner()->name(), "Tab");
    // Clears the last panel so that the second mode starts from an empty place.
    app.root().find_child("Tabs", false)->queue_free();
    driver.step();
  }
  // Two modes, three rounds each, with one click and one Enter per round.
  EXPECT_EQ(presses, 12);
}

TEST_F(ButtonTest, GroupsKeepOnePressed) {
  auto group = std::make_shared<ButtonGroup>();
  Button* speeds[3];
  for (int i = 0; i < 3; ++i) {
    speeds[i] = place<Button>(app.root(), "Speed" + std::to_string(i), Rect2(i * 100.0, 0, 90, 40));
    speeds[i]->set_button_group(group);
  }
  SignalSpy group_pressed(group->pressed);
  SignalSpy first(speeds[0]->toggled);
  speeds[0]->set_pressed(true);
  // The buttons start at x = 0, 100 and 200 and are 90 wide, so x = 150 hits the second.
  driver.click(Vec2(150, 20));
  EXPECT_EQ(group->pressed_button(), speeds[1]);
  ASSERT_EQ(first.count(), 2);
  EXPECT_FALSE(first.arg(1)) << "the old one was released with a signal";
  driver.click(Vec2(150, 20));
  EXPECT_TRUE(speeds[1]->is_pressed()) << "pressing the pressed one keeps it";
  // The click on the already pressed button changed nothing, so the group reports only the two
  // real changes.
  EXPECT_EQ(group_pressed.count(), 2);
  EXPECT_EQ(group_pressed.arg(1), speeds[1]);
  // With this set, clicking the pressed button releases it and the group may be left with none.
  group->set_allow_unpress(true);
  driver.click(Vec2(150, 20));
  EXPECT_EQ(group->pressed_button(), nullptr);
  speeds[2]->set_pressed_no_signal(true);
  speeds[0]->set_pressed_no_signal(true);
  EXPECT_FALSE(speeds[2]->is_pressed()) << "silent setting keeps the group exclusive";
  speeds[1]->queue_free();
  driver.step();
  // A destroyed button leaves its group, so no dangling pointer stays in the list.
  EXPECT_EQ(group->buttons().size(), 2u);
}

}  // namespace
}  // namespace velkor::engine
