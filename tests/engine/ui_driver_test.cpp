/*
 * Exercises the UI driver on small hand-built trees: finding nodes, dumping the tree, clicking
 * controls and sending raw input. Several input tests put an InputRecorder under the root and
 * check the recorded events by index, so the number and order of events per driver call are part
 * of what they fix. The click test uses a RectGui, whose log names the items that received the
 * events. The driver holds on to the fixture's app, so app has to be declared before ui.
 */
#include "engine/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_item.h"
#include "engine/draw_layer.h"
#include "engine/input_recorder.h"
#include "engine/rect_gui.h"

namespace velkor::engine::testing {
namespace {

class UiDriverTest : public ::testing::Test {
 protected:
  HeadlessApp app;
  UiDriver ui{app};
  Node& root = app.root();
};

TEST_F(UiDriverTest, FindsNodesByNamePathTextAccessibleNameAndClass) {
  auto* screen = root.add_new<BoxItem>("Screen", Rect2(0, 0, 1920, 1080));
  auto* play = screen->add_new<BoxItem>("Play", Rect2(100, 100, 200, 60), "Новый турнир");
  play->accessible = "start";
  // Has the same text as Play but is hidden and later in the tree, so a search by text has two
  // candidates.
  auto* hidden = screen->add_new<BoxItem>("Hidden", Rect2(), "Новый турнир");
  hidden->hide();
  screen->add_new<Node>("Logic");

  EXPECT_EQ(ui.find("Play"), play);
  EXPECT_EQ(ui.find_path("Screen/Play"), play);
  EXPECT_EQ(ui.find_path("Screen/Nothing"), nullptr);
  EXPECT_EQ(ui.find_text("Новый турнир"), play);
  EXPECT_EQ(ui.find_text("турнир", UiDriver::TextMatch::contains), play);
  EXPECT_EQ(ui.find_text("турнир"), nullptr);
  EXPECT_EQ(ui.find_accessible("start"), play);
  EXPECT_EQ(ui.find_as<BoxItem>("Play"), play);
  EXPECT_EQ(ui.find_class<BoxItem>(), screen);
  play->hide();
  // Hiding does not take an item out of a plain search; the visible-only flag does, and with both
  // items hidden it finds nothing.
  EXPECT_EQ(ui.find_text("Новый турнир"), play);
  EXPECT_EQ(ui.find_text("Новый турнир", UiDriver::TextMatch::exact, true), nullptr);
  EXPECT_NE(ui.find("Logic", true), nullptr);  // plain nodes always pass
  EXPECT_EQ(ui.find_all([](Node& n) { return n.displayed_text() == "Новый турнир"; }).size(), 2u);
}

TEST_F(UiDriverTest, DumpTreeShowsNamesClassesStatesAndTexts) {
  auto* screen = root.add_new<BoxItem>("Screen", Rect2(0, 0, 1920, 1080));
  auto* button = screen->add_new<BoxItem>("Buy", Rect2(10, 20, 30, 40), "Купить");
  button->disabled = true;
  screen->add_new<CanvasItem>("Gone")->hide();
  root.add_new<DrawLayer>(100, "Fade");
  // A line is indented by two spaces per level and gives name, class, state and rect, then text;
  // parts that do not apply are left out.
  const std::string dump = ui.dump_tree();
  EXPECT_NE(dump.find("root [Node]\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  Screen [BoxItem] rect=(0, 0, 1920, 1080)\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    Buy [BoxItem] disabled rect=(10, 20, 30, 40) text=\"Купить\"\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("    Gone [CanvasItem] hidden\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  Fade [DrawLayer] level=100\n"), std::string::npos) << dump;
}

TEST_F(UiDriverTest, ClickingAControlTellsWhatStoodInTheWay) {
  RectGui gui(app.tree());
  auto* button = root.add_new<BoxItem>("Button", Rect2(100, 100, 200, 50));
  // Covers the button's centre, (200, 125), and so takes both events of the click. A child of the
  // clicked control does not count as standing in the way.
  auto* icon = button->add_new<BoxItem>("Icon", Rect2(190, 115, 20, 20));
  EXPECT_EQ(ui.click(*button), "");
  EXPECT_EQ(gui.received, (std::vector<std::string>{"Icon", "Icon"}));  // inside the button: fine
  (void)icon;

  auto* layer = root.add_new<DrawLayer>(80, "Dialogs");
  auto* veil = layer->add_new<BoxItem>("Veil", Rect2(0, 0, 1920, 1080));
  EXPECT_EQ(ui.click(*button), "click('Button' (BoxItem)): covered by 'Veil' (BoxItem)");
  veil->hide();
  button->disabled = true;
  EXPECT_EQ(ui.click(*button), "click('Button' (BoxItem)): disabled");
  // The button is still disabled, so the answer shows that visibility is checked before the
  // disabled state.
  button->hide();
  EXPECT_EQ(ui.click(*button), "click('Button' (BoxItem)): not visible in the tree");
  auto* flat = root.add_new<BoxItem>("Flat", Rect2(0, 0, 100, 0));
  EXPECT_EQ(ui.click(*flat), "click('Flat' (BoxItem)): no rectangle to click");
}

TEST_F(UiDriverTest, MouseEventsCarryPositionMaskAndMotion) {
  auto* recorder = root.add_new<InputRecorder>();
  ui.move({10, 10});
  ui.press({10, 10});
  ui.press({10, 10}, MouseButton::right);
  ui.move({40, 50});
  ui.release({40, 50});
  ui.double_click({5, 5});
  const auto& e = recorder->events;
  // 0 is the move, 1 and 2 the presses, 3 the second move, 4 the left release. The double click
  // adds 5 to 8: a plain press and release, then a pair whose press carries the flag.
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[1].button_mask, MOUSE_MASK_LEFT);
  EXPECT_EQ(e[2].button_mask, MOUSE_MASK_LEFT | MOUSE_MASK_RIGHT);
  EXPECT_EQ(e[3].relative, Vec2(30, 40));
  EXPECT_EQ(e[3].button_mask, MOUSE_MASK_LEFT | MOUSE_MASK_RIGHT);
  // A press includes its own button in the mask and a release leaves it out; the right button is
  // still down here.
  EXPECT_EQ(e[4].button_mask, MOUSE_MASK_RIGHT);
  EXPECT_FALSE(e[5].double_click);
  EXPECT_TRUE(e[7].double_click);
  EXPECT_FALSE(e[8].double_click);
  EXPECT_EQ(ui.pointer(), Vec2(5, 5));
}

TEST_F(UiDriverTest, TouchDragsDeliverEveryMotionWithTheLeftMask) {
  auto* recorder = root.add_new<InputRecorder>();
  ui.drag({100, 100}, {100, 140}, 4);
  const auto& e = recorder->events;
  // One press, 4 motions and one release. The 40 px path is cut into 4, so the motions land at y =
  // 110, 120, 130 and 140.
  ASSERT_EQ(e.size(), 6u);
  EXPECT_TRUE(e.front().is_button_press(MouseButton::left));
  for (size_t i = 1; i <= 4; ++i) {
    EXPECT_TRUE(e[i].is_mouse_motion());
    EXPECT_EQ(e[i].button_mask, MOUSE_MASK_LEFT);
    EXPECT_EQ(e[i].position, Vec2(100, 100 + 10.0 * static_cast<double>(i)));
  }
  EXPECT_FALSE(e.back().pressed);
  EXPECT_EQ(e.back().position, Vec2(100, 140));
  for (const InputEvent& event : e) EXPECT_TRUE(event.from_touch);
  recorder->events.clear();
  ui.tap({7, 7});
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_TRUE(recorder->events[0].from_touch);
}

TEST_F(UiDriverTest, WheelNotchesAndKeys) {
  auto* recorder = root.add_new<InputRecorder>();
  ui.move({300, 300});
  ui.wheel(2);
  ui.key(Key::digit_1, {}, Key::digit_1);
  ui.key_press(static_cast<Key>(0x439), {}, true, Key::q);
  ui.type_text("Ё");
  const auto& e = recorder->events;
  // One move, two events for each of the 2 wheel notches, two for key, one for key_press and one
  // for type_text: 1 + 4 + 2 + 1 + 1 = 9.
  ASSERT_EQ(e.size(), 9u);
  for (size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(e[i].button, MouseButton::wheel_up);
    EXPECT_EQ(e[i].position, Vec2(300, 300));
  }
  EXPECT_EQ(e[5].physical, Key::digit_1);
  EXPECT_FALSE(e[6].pressed);
  EXPECT_EQ(e[7].physical, Key::q);
  EXPECT_TRUE(e[7].echo);
  EXPECT_EQ(e[8].text, "Ё");
}

TEST_F(UiDriverTest, InjectAnswersWhetherAnythingTookTheEvent) {
  struct Closer : Node {
    bool open = true;
    void unhandled_input(InputEvent& event) override {
      if (open && event.is_key_press(Key::escape)) {
        open = false;
        event.accept();
      }
    }
  };
  auto* closer = root.add_new<Closer>();
  closer->set_process_unhandled_input(true);
  // The same object is injected twice, so being accepted the first time must not carry over to the
  // second.
  const InputEvent escape = InputEvent::key_event(Key::escape, Key::escape, true);
  EXPECT_TRUE(ui.inject(escape));
  EXPECT_FALSE(ui.inject(escape));  // nobody took it: the caller goes on with its own step
}

TEST_F(UiDriverTest, LiveNodesCountWhatAScreenLeavesBehind) {
  const int64_t before = UiDriver::live_nodes();
  Node* screen = root.add_new<Node>("Screen");
  screen->add_new<BoxItem>("a");
  screen->add_new<BoxItem>("b")->add_new<CanvasItem>("c");
  // Only the difference matters: Screen, a, b and c make 4.
  EXPECT_EQ(UiDriver::live_nodes(), before + 4);
  // Freeing the screen takes its three descendants with it; the step gives the queued free a frame
  // to happen in.
  screen->queue_free();
  ui.step();
  EXPECT_EQ(UiDriver::live_nodes(), before);
}

}  // namespace
}  // namespace velkor::engine::testing
