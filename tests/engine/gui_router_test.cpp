/*
 * Drives simulated pointer, touch and key events through a headless GUI and checks which controls
 * hear each one, in what order, and which hover, capture, focus, tooltip and cursor state is left
 * behind. Probe controls append short strings to one log owned by the fixture, so a single
 * comparison covers both the receivers and their order. Taking the log also empties it, so tests
 * discard the entries of their set-up events before sending the event they judge. Two
 * parameterised suites run one overlay-over-host scene against a table of cases, and the other
 * tests build their own scenes.
 */
#include "engine/gui_router.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/draw_layer.h"
#include "engine/engine_defaults.h"
#include "engine/gui_fixture.h"
#include "engine/testing/signal_spy.h"
#include "engine/tooltip_panel.h"

namespace velkor::engine {
namespace {

using Filter = Control::MouseFilter;
using testing::SignalSpy;

// A control that logs the events it is handed as "<name>:<kind>" and
// accepts them when told to.
class Probe : public Control {
 public:
  // The log is held by reference, so entries from several probes interleave in the order of
  // delivery.
  Probe(std::string name, std::vector<std::string>& log) : Control(std::move(name)), _log(log) {}
  // Left false, a probe only listens. Its mouse filter can still end the routing of a press, as
  // the first matrix case shows.
  bool accepts = false;

 protected:
  // Logs before accepting, so a probe that keeps an event still shows up in the log.
  void on_gui_input(InputEvent& event) override {
    _log.push_back(name() + ":" + kind(event));
    if (accepts) event.accept();
  }
  void on_mouse_entered() override { _log.push_back(name() + ":enter"); }
  void on_mouse_exited() override { _log.push_back(name() + ":exit"); }

 private:
  // Whatever is not motion, a button or text is logged as a key, so the order of the checks
  // matters. Only buttons and keys tell press from release.
  static std::string kind(const InputEvent& e) {
    if (e.is_mouse_motion()) return "move";
    if (e.is_mouse_button()) return e.pressed ? "press" : "release";
    if (e.is_text()) return "text";
    return e.pressed ? "key" : "keyup";
  }
  std::vector<std::string>& _log;
};

// Records what reaches the unhandled pass.
class Fallback : public Node {
 public:
  // Opts the node in to the unhandled pass when it is built, so a test only has to add it to the
  // tree.
  Fallback() : Node("Fallback") { set_process_unhandled_input(true); }
  // Motion and text are left out of the count, so moving the pointer or typing text does not
  // disturb a test that counts presses.
  void unhandled_input(InputEvent& event) override {
    if (event.is_mouse_button() || event.is_key()) ++count;
  }
  int count = 0;
};

class RouterTest : public GuiFixture {
 protected:
  // The parent owns the new probe, and the returned pointer is good only until that node is freed.
  // The default filter is stop, so scenes that need bubbling must ask for pass.
  Probe* probe(Node& parent, std::string name, Rect2 rect, Filter filter = Filter::stop) {
    auto* p = add_to<Probe>(parent, std::move(name), log);
    p->set_position(rect.position);
    p->set_size(rect.size);
    p->set_mouse_filter(filter);
    return p;
  }
  // Swapping with an empty vector returns the entries so far and leaves the log empty for the next
  // phase.
  std::vector<std::string> take_log() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// ---- hit testing

TEST_F(RouterTest, ThePointerGoesToTheTopmostDrawnControl) {
  // The two squares overlap from 50 to 100 on both axes, so (75, 75) lies in both and only the
  // drawing order decides.
  auto* low = probe(app.root(), "Low", Rect2(0, 0, 100, 100));
  auto* high = probe(app.root(), "High", Rect2(50, 50, 100, 100));
  EXPECT_EQ(gui.control_at(Vec2(75, 75)), high) << "later in the tree draws above";
  low->set_z_index(5);
  EXPECT_EQ(gui.control_at(Vec2(75, 75)), low) << "higher z draws above, whatever the tree order";
  auto* layer = add<DrawLayer>(1, "Layer");
  auto* top = probe(*layer, "Top", Rect2(70, 70, 10, 10));
  EXPECT_EQ(gui.control_at(Vec2(75, 75)), top) << "a drawing layer is above the base";
  // (120, 120) is inside High, which spans 50 to 150, but outside Top, which spans 70 to 80.
  high->set_mouse_filter(Filter::ignore);
  low->hide();
  EXPECT_EQ(gui.control_at(Vec2(120, 120)), nullptr) << "ignored and hidden controls are not hit";
}

TEST_F(RouterTest, ScaleAndClipApplyToHitTesting) {
  auto* frame = probe(app.root(), "Frame", Rect2(0, 0, 100, 100));
  frame->set_clip_children(true);
  // Inner spans 50 to 150 on the canvas while Frame ends at 100. (120, 120) is therefore inside
  // Inner's own rectangle and is lost only through the clip.
  auto* inner = probe(*frame, "Inner", Rect2(50, 50, 100, 100));
  EXPECT_EQ(gui.control_at(Vec2(120, 120)), nullptr) << "clipped away";
  EXPECT_EQ(gui.control_at(Vec2(60, 60)), inner);

  auto* badge = probe(app.root(), "Badge", Rect2(500, 500, 100, 100));
  // The pivot sits at (550, 550) on the canvas. Doubling the size about it stretches the badge
  // from 500..600 to 450..650, so (460, 460) hits only when the scale counts.
  badge->set_pivot(Vec2(50, 50));
  badge->set_scale(Vec2(2, 2));
  EXPECT_EQ(gui.control_at(Vec2(460, 460)), badge) << "scaled about its pivot";
  EXPECT_EQ(badge->rect(), Rect2(500, 500, 100, 100)) << "layout ignores the scale";
}

// ---- the routing matrix: overlay filter x host filter x acceptance

struct RouteCase {
  // Used twice: as the failure message and, with its spaces replaced, as the name of the generated
  // test.
  const char* name;
  Filter overlay;
  Filter host;
  bool overlay_accepts;
  Log received;
  // The expected result of the press. It also fixes the fallback count: 0 when handled, 1 when the
  // press goes on to the unhandled pass.
  bool handled;
};

class RouteMatrixTest : public RouterTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteMatrixTest, APressReachesTheRightControls) {
  const RouteCase& c = GetParam();
  auto* host = probe(app.root(), "Host", Rect2(0, 0, 200, 200), c.host);
  // Base is an earlier sibling of Overlay and lies beneath it. A pass overlay bubbles to its
  // parent Host, not to Base, so Base hears the press only when the overlay is ignored.
  probe(*host, "Base", Rect2(10, 10, 100, 100));
  auto* overlay = probe(*host, "Overlay", Rect2(0, 0, 200, 200), c.overlay);
  overlay->accepts = c.overlay_accepts;
  auto* fallback = add<Fallback>();
  // Moving there first gets the enter and motion entries out of the way. Once the log is emptied,
  // only what the press causes is left to compare.
  driver.move(Vec2(50, 50));
  take_log();
  const bool handled = driver.press(Vec2(50, 50));
  EXPECT_EQ(handled, c.handled) << c.name;
  EXPECT_EQ(take_log(), c.received) << c.name;
  EXPECT_EQ(fallback->count, c.handled ? 0 : 1) << c.name;
}

// Bubbling ends at an accepting control or at a stop filter. With a pass overlay over a stop host
// the log reads Overlay, Host and the press counts as handled although neither accepted it. With
// an ignored host, only Overlay is logged and the press stays unhandled.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteMatrixTest,
    ::testing::Values(
        RouteCase{"stop overlay takes it", Filter::stop, Filter::stop, false, {"Overlay:press"}, true},
        RouteCase{"pass overlay offers it to its parent",
                  Filter::pass,
                  Filter::stop,
                  false,
                  {"Overlay:press", "Host:press"},
                  true},
        RouteCase{
            "pass overlay that accepts keeps it", Filter::pass, Filter::stop, true, {"Overlay:press"}, true},
        RouteCase{"passes all the way up reach the unhandled pass",
                  Filter::pass,
                  Filter::pass,
                  false,
                  {"Overlay:press", "Host:press"},
                  false},
        RouteCase{"ignored overlay lets the control below take it",
                  Filter::ignore,
                  Filter::stop,
                  false,
                  {"Base:press"},
                  true},
        RouteCase{"ignored host is skipped while bubbling",
                  Filter::pass,
                  Filter::ignore,
                  false,
                  {"Overlay:press"},
                  false}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores here, so "stop overlay takes it"
      // becomes "stop_overlay_takes_it".
      std::string name = info.param.name;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // hold.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// The same overlay over a focusable host: who takes the focus on the press,
// and who gets the release after the pointer left (the capture).
struct CaptureCase {
  const char* name;
  Filter overlay;
  bool overlay_focusable;
  // An empty string means that no control has the focus after the press.
  std::string focused;
  // Holds the entries after the pointer has already left, so the hover that starts once the
  // capture ends is part of the expectation.
  Log release;
};

class CaptureMatrixTest : public RouterTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureMatrixTest, FocusAndCaptureFollowTheChainOfThePress) {
  const CaptureCase& c = GetParam();
  auto* host = probe(app.root(), "Host", Rect2(0, 0, 200, 200));
  // Host can take the focus by click while Base keeps its default mode, so the focus shows whether
  // the press chain reached Host.
  host->set_focus_mode(Control::FocusMode::click);
  probe(*host, "Base", Rect2(10, 10, 100, 100));
  auto* overlay = probe(*host, "Overlay", Rect2(0, 0, 200, 200), c.overlay);
  if (c.overlay_focusable) overlay->set_focus_mode(Control::FocusMode::all);
  // Gives the pointer something to enter. Its enter entry must come after the release entries,
  // which shows that hover waits for the capture to end.
  probe(app.root(), "Elsewhere", Rect2(500, 500, 100, 100));
  driver.press(Vec2(50, 50));
  // With no owner there is no name to read, so null is mapped to the empty string used in the
  // table.
  Control* owner = gui.focus_owner();
  EXPECT_EQ(owner ? owner->name() : std::string(), c.focused) << c.name;
  driver.move(Vec2(550, 550));
  take_log();
  driver.release(Vec2(550, 550));
  EXPECT_EQ(take_log(), c.release) << c.name << ": the release goes where the press went, then hover follows";
}

// The release repeats the chain of the press: a pass overlay gives Overlay then Host, even if
// Overlay took the focus. Under an ignored overlay the press lands on Base, whose stop filter ends
// the chain before Host, so nothing is focused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureMatrixTest,
    ::testing::Values(
        CaptureCase{
            "a stop overlay hides the host", Filter::stop, false, "", {"Overlay:release", "Elsewhere:enter"}},
        CaptureCase{"a focusable stop overlay takes it",
                    Filter::stop,
                    true,
                    "Overlay",
                    {"Overlay:release", "Elsewhere:enter"}},
        CaptureCase{"a pass overlay lets the host take it",
                    Filter::pass,
                    false,
                    "Host",
                    {"Overlay:release", "Host:release", "Elsewhere:enter"}},
        CaptureCase{"the nearest focusable in the chain wins",
                    Filter::pass,
                    true,
                    "Overlay",
                    {"Overlay:release", "Host:release", "Elsewhere:enter"}},
        CaptureCase{"an ignored overlay leaves it to what lies below",
                    Filter::ignore,
                    false,
                    "",
                    {"Base:release", "Elsewhere:enter"}}),
    [](const auto& info) {
      // Case names must stay distinct after the replacement too, since GoogleTest rejects
      // duplicate test names in a suite.
      std::string name = info.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// ---- capture

TEST_F(RouterTest, APressCapturesMotionAndReleaseUntilEveryButtonIsUp) {
  probe(app.root(), "A", Rect2(0, 0, 100, 100));
  probe(app.root(), "B", Rect2(200, 0, 100, 100));
  driver.move(Vec2(50, 50));
  driver.press(Vec2(50, 50));
  // A second button is held so that releasing the left one does not yet end the capture.
  driver.press(Vec2(50, 50), MouseButton::right);
  take_log();
  driver.move(Vec2(250, 50));
  driver.release(Vec2(250, 50));
  driver.move(Vec2(260, 50));
  driver.release(Vec2(260, 50), MouseButton::right);
  driver.move(Vec2(270, 50));
  // Leaving for (250, 50) logs A:exit, yet A still gets that motion, the left release, the motion
  // to 260 and the right release. Only that last release lets B be entered, and the move to 270 is
  // the first one B hears.
  EXPECT_EQ(take_log(), (Log{"A:exit", "A:move", "A:release", "A:move", "A:release", "B:enter", "B:move"}))
      << "B is not hovered while A holds the pointer";
  EXPECT_EQ(gui.captured_control(), nullptr);
}

TEST_F(RouterTest, HoverFollowsThePointerAndOverlaysEndIt) {
  auto* host = probe(app.root(), "Host", Rect2(0, 0, 300, 300), Filter::pass);
  auto* card = probe(*host, "Card", Rect2(0, 0, 100, 100), Filter::pass);
  driver.move(Vec2(50, 50));
  EXPECT_TRUE(card->is_hovered());
  EXPECT_TRUE(host->is_hovered()) << "a pass child keeps its parent hovered";
  // Enter runs from parent to child, while the motion itself starts at the child and bubbles up.
  EXPECT_EQ(take_log(), (Log{"Host:enter", "Card:enter", "Card:move", "Host:move"}));

  // Added last and as large as the canvas, Shade covers both controls. The pointer stays put, so
  // the step alone has to find the new hover.
  auto* shade = probe(app.root(), "Shade", Rect2(0, 0, 1920, 1080));
  driver.step();  // an overlay appearing ends the hover without motion
  EXPECT_FALSE(card->is_hovered());
  EXPECT_FALSE(host->is_hovered());
  EXPECT_TRUE(shade->is_hovered());
  EXPECT_EQ(take_log(), (Log{"Card:exit", "Host:exit", "Shade:enter"}));
}

TEST_F(RouterTest, TouchReleasesEndTheHover) {
  auto* pad = probe(app.root(), "Pad", Rect2(0, 0, 100, 100));
  driver.tap(Vec2(50, 50));
  EXPECT_FALSE(pad->is_hovered());
  EXPECT_TRUE(gui.is_touch_mode());
  // The finger brings its own hover: enter comes before the press and exit after the release, with
  // no motion in between.
  EXPECT_EQ(take_log(), (Log{"Pad:enter", "Pad:press", "Pad:release", "Pad:exit"}));
}

// ---- freeing inside one's own handler

class SelfFreeing : public Control {
 public:
  // The two ways of going differ in timing: queue asks for a deferred free, detach destroys the
  // control while its handler is still running.
  enum class How { queue, detach };
  // Being focusable lets the same class serve the key test and makes the press test check that the
  // focus is dropped as well.
  explicit SelfFreeing(How how) : Control("Doomed"), _how(how) { set_focus_mode(FocusMode::all); }

 protected:
  void on_gui_input(InputEvent& event) override {
    const bool press = event.is_mouse_button() && event.pressed;
    // Motion and button releases are let through untouched, so the move that precedes the press
    // does not free the control early.
    if (!press && !event.is_key()) return;
    // Accepting comes first because after a detach the object is gone and nothing may touch its
    // members.
    event.accept();
    if (_how == How::queue) {
      queue_free();
    } else {
      std::unique_ptr<Node> self = parent()->detach_child(*this);  // destroyed here
    }
  }

 private:
  How _how;
};

TEST_F(RouterTest, APressedControlMayFreeItselfInItsHandler) {
  for (auto how : {SelfFreeing::How::queue, SelfFreeing::How::detach}) {
    auto* doomed = add<SelfFreeing>(how);
    doomed->set_size(Vec2(100, 100));
    // Counted while the control is in the tree, so before - 1 means that exactly this node went.
    const int64_t before = testing::UiDriver::live_nodes();
    driver.move(Vec2(50, 50));
    EXPECT_TRUE(driver.press(Vec2(50, 50)));
    // These events arrive when the pressed control is gone or about to go, so a pointer the router
    // still kept to it would be used here.
    driver.move(Vec2(60, 60));
    driver.release(Vec2(60, 60));
    // Gives the queued free a frame in which to happen. The detach round has already lost its node
    // by now.
    driver.step();
    EXPECT_EQ(testing::UiDriver::live_nodes(), before - 1);
    EXPECT_EQ(gui.captured_control(), nullptr);
    EXPECT_EQ(gui.hovered_control(), nullptr);
    EXPECT_EQ(gui.focus_owner(), nullptr);
  }
}

TEST_F(RouterTest, TheFocusOwnerMayFreeItselfOnAKey) {
  auto* doomed = add<SelfFreeing>(SelfFreeing::How::detach);
  doomed->grab_focus();
  // The key still counts as handled because the event was accepted before the control was
  // destroyed. The next key finds no owner and is not taken.
  EXPECT_TRUE(driver.key(Key::a));
  EXPECT_EQ(gui.focus_owner(), nullptr);
  EXPECT_FALSE(driver.key(Key::b));
}

TEST_F(RouterTest, AControlMayFreeItselfWhenThePointerEntersIt) {
  // The press that brings the pointer onto the control starts its hover: the
  // press must still be routed safely after the hover handler freed it.
  for (bool press : {true, false}) {
    auto* doomed = probe(app.root(), "Doomed", Rect2(0, 0, 100, 100));
    auto* owner = add<Node>("Owner");
    // The detached node comes back as an owning pointer that nobody keeps, so the control is
    // destroyed inside its own signal.
    doomed->mouse_entered.connect(*owner, [this, doomed] { app.root().detach_child(*doomed); });
    // Owner already exists here, so the difference of one stands for the doomed control alone.
    const int64_t before = testing::UiDriver::live_nodes();
    if (press) {
      driver.press(Vec2(50, 50));
      driver.release(Vec2(50, 50));
    } else {
      driver.move(Vec2(50, 50));
    }
    EXPECT_EQ(testing::UiDriver::live_nodes(), before - 1);
    EXPECT_EQ(gui.captured_control(), nullptr);
    EXPECT_EQ(gui.hovered_control(), nullptr);
    // Takes the pointer off the spot so that the second round again enters its control from
    // outside, then removes the node left over from this round.
    driver.move(Vec2(500, 500));
    app.root().detach_child(*owner);
    take_log();
  }
}

// ---- keyboard and focus

TEST_F(RouterTest, KeysGoToTheFocusOwnerAndBubbleToItsParents) {
  // Both probes keep the default stop filter, yet Form hears the key below: the filter governs the
  // pointer, while keys climb until a control accepts them.
  auto* form = probe(app.root(), "Form", Rect2(0, 0, 500, 500));
  auto* field = probe(*form, "Field", Rect2(0, 0, 100, 30));
  field->set_focus_mode(Control::FocusMode::all);
  auto* fallback = add<Fallback>();
  EXPECT_FALSE(driver.key_press(Key::x)) << "no focus owner, nothing takes it";
  EXPECT_EQ(fallback->count, 1);
  field->grab_focus();
  // The pointer is parked outside both controls, so the entries that follow can only come from the
  // focus.
  driver.move(Vec2(900, 900));
  driver.key_press(Key::x);
  driver.type_text("ж");
  EXPECT_EQ(take_log(), (Log{"Field:key", "Form:key", "Field:text", "Form:text"}));
  form->accepts = true;
  EXPECT_TRUE(driver.key_press(Key::x));
  // The key without an owner made 1 and the unaccepted key made 2. The typed text is not counted
  // and the last key was accepted by Form.
  EXPECT_EQ(fallback->count, 2);
}

TEST_F(RouterTest, PressingTakesTheFocusWhereTheModeAllows) {
  auto* a = probe(app.root(), "A", Rect2(0, 0, 100, 100));
  auto* b = probe(app.root(), "B", Rect2(200, 0, 100, 100));
  auto* plain = probe(app.root(), "Plain", Rect2(400, 0, 100, 100));
  a->set_focus_mode(Control::FocusMode::click);
  b->set_focus_mode(Control::FocusMode::all);
  // The spies watch A through all four clicks. It gains the focus on the first and loses it only
  // on the last, hence one signal of each kind.
  SignalSpy entered(a->focus_entered);
  SignalSpy exited(a->focus_exited);
  driver.click(Vec2(50, 50));
  EXPECT_TRUE(a->has_focus());
  driver.click(Vec2(450, 50));
  EXPECT_TRUE(a->has_focus()) << "a press on a control without focus leaves the focus";
  driver.click(Vec2(250, 50), MouseButton::right);
  EXPECT_TRUE(a->has_focus()) << "only the left button takes the focus";
  driver.click(Vec2(250, 50));
  EXPECT_TRUE(b->has_focus());
  EXPECT_EQ(entered.count(), 1);
  EXPECT_EQ(exited.count(), 1);
  (void)plain;
}

struct TabCase {
  const char* keys;  // '>' Tab, '<' Shift+Tab
  std::string expected;
};

TEST_F(RouterTest, TabFollowsTreeOrderAmongFocusableControls) {
  auto* panel = add<Control>("Panel");
  const char* names[] = {"A", "B", "Hidden", "Click", "C", "D"};
  std::vector<Control*> made;
  for (const char* name : names) {
    // The controls share one rectangle, so position cannot influence the order and only their
    // place in the tree is left.
    auto* c = place(*panel, name, Rect2(0, 0, 10, 10));
    c->set_focus_mode(Control::FocusMode::all);
    made.push_back(c);
  }
  // Of the six, Hidden is out of sight and Click takes focus by press only, so the ring for Tab is
  // A, B, C, D.
  made[2]->hide();
  made[3]->set_focus_mode(Control::FocusMode::click);
  const TabCase cases[] = {
      {">", "A"}, {">>", "B"}, {">>>", "C"}, {">>>>", "D"}, {">>>>>", "A"}, {"<", "D"}, {">><", "A"},
  };
  const KeyModifiers shift{false, true, false, false};
  for (const TabCase& c : cases) {
    // Each case starts without an owner: the first Tab then picks A and the first Shift+Tab picks
    // D. Five Tabs go A, B, C, D and wrap to A.
    gui.set_focus(nullptr);
    for (const char* k = c.keys; *k; ++k) driver.key(Key::tab, *k == '<' ? shift : KeyModifiers{});
    ASSERT_NE(gui.focus_owner(), nullptr) << c.keys;
    EXPECT_EQ(gui.focus_owner()->name(), c.expected) << c.keys;
  }
  // Links B straight to D. Without the link Tab would go to C.
  made[1]->set_focus_next(made[5]);
  made[1]->grab_focus();
  driver.key(Key::tab);
  EXPECT_EQ(gui.focus_owner(), made[5]) << "an explicit next wins";
}

TEST_F(RouterTest, AFocusScopeKeepsTabInside) {
  auto* outside = place(app.root(), "Outside", Rect2(0, 0, 10, 10));
  auto* popup = add<Control>("Popup");
  popup->set_focus_scope(true);
  auto* first = place(*popup, "First", Rect2(0, 0, 10, 10));
  auto* second = place(*popup, "Second", Rect2(0, 0, 10, 10));
  // Outside is focusable as well, so Tab leaving Second could reach it if the scope did not hold.
  // Instead it wraps to First, and Shift+Tab wraps back to Second.
  for (Control* c : {outside, first, second}) c->set_focus_mode(Control::FocusMode::all);
  second->grab_focus();
  driver.key(Key::tab);
  EXPECT_EQ(gui.focus_owner(), first);
  driver.key(Key::tab, KeyModifiers{false, true, false, false});
  EXPECT_EQ(gui.focus_owner(), second);
}

TEST_F(RouterTest, ArrowsUseNeighboursThenGeometry) {
  // A 3 x 2 grid of cells, 100 apart.
  std::vector<Control*> cells;
  // Cells are stored row by row, so the index is row * 3 + column: cells[1] is right of cells[0],
  // and cells[4] is directly below cells[1].
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      auto* c = place(app.root(), std::string("C").append(std::to_string(row)).append(std::to_string(column)),
                      Rect2(column * 100.0, row * 100.0, 80, 80));
      c->set_focus_mode(Control::FocusMode::all);
      cells.push_back(c);
    }
  }
  cells[0]->grab_focus();
  driver.key(Key::right);
  EXPECT_EQ(gui.focus_owner(), cells[1]);
  driver.key(Key::down);
  EXPECT_EQ(gui.focus_owner(), cells[4]);
  EXPECT_FALSE(driver.key_press(Key::down)) << "nothing below: the key goes on";
  // By geometry, right of cells[4] lies cells[5]. The explicit neighbour overrides that and leads
  // back to the first cell.
  cells[4]->set_focus_neighbor(Side::right, cells[0]);
  driver.key(Key::right);
  EXPECT_EQ(gui.focus_owner(), cells[0]) << "an explicit neighbour wins (a wrapping ring)";
}

TEST_F(RouterTest, FocusIsDroppedWhenTheOwnerHidesOrLeaves) {
  auto* a = place(app.root(), "A", Rect2(0, 0, 10, 10));
  a->set_focus_mode(Control::FocusMode::all);
  a->grab_focus();
  // Connected after the focus was gained, so it counts only the loss caused by hiding, which is
  // checked without a step in between.
  SignalSpy exited(a->focus_exited);
  a->hide();
  EXPECT_EQ(gui.focus_owner(), nullptr);
  EXPECT_EQ(exited.count(), 1);
  a->grab_focus();
  EXPECT_EQ(gui.focus_owner(), nullptr) << "a hidden control cannot take it";
  a->show();
  a->grab_focus();
  a->queue_free();
  // Unlike hiding, a queued free is given a frame before the focus is checked.
  driver.step();
  EXPECT_EQ(gui.focus_owner(), nullptr);
}

// ---- tooltips and cursors

TEST_F(RouterTest, ATooltipShowsAfterThePointerRests) {
  auto* host = probe(app.root(), "Host", Rect2(0, 0, 400, 400), Filter::pass);
  host->set_tooltip_text("Подсказка");
  // Child has no tooltip of its own and passes the pointer on, so the text must come from Host
  // further up the hover chain.
  probe(*host, "Child", Rect2(0, 0, 100, 100), Filter::pass);
  driver.move(Vec2(50, 50));
  driver.run_for(EngineDefaults::TOOLTIP_DELAY - 0.1);
  EXPECT_FALSE(gui.is_tooltip_shown());
  driver.move(Vec2(52, 50));  // moving starts the wait again
  driver.run_for(EngineDefaults::TOOLTIP_DELAY - 0.1);
  EXPECT_FALSE(gui.is_tooltip_shown());
  // Adds the 0.1 that the previous wait was short of, which completes the delay counted from the
  // second move.
  driver.run_for(0.1);
  ASSERT_TRUE(gui.is_tooltip_shown()) << "from the nearest control in the hover chain with a tooltip";
  EXPECT_EQ(gui.tooltip_text(), "Подсказка");
  // The panel is placed from where the pointer came to rest, not from where it first entered.
  EXPECT_EQ(gui.tooltip_panel()->position(), Vec2(52, 50) + EngineDefaults::TOOLTIP_OFFSET);
  EXPECT_TRUE(gui.tooltip_panel()->is_visible_in_tree());

  host->set_tooltip_text("Другая");
  driver.step();
  EXPECT_EQ(gui.tooltip_panel()->text(), "Другая") << "a changed text shows at once";
  driver.press(Vec2(52, 50));
  EXPECT_FALSE(gui.is_tooltip_shown()) << "hidden on press";
  EXPECT_FALSE(gui.tooltip_panel()->is_visible());
  driver.release(Vec2(52, 50));
  driver.run_for(1.0);
  EXPECT_FALSE(gui.is_tooltip_shown()) << "not again until the pointer moves";
  // One pixel is enough to start a new wait after the press had ended the old one.
  driver.move(Vec2(53, 50));
  driver.run_for(EngineDefaults::TOOLTIP_DELAY);
  EXPECT_TRUE(gui.is_tooltip_shown());
  driver.move(Vec2(800, 800));
  EXPECT_FALSE(gui.is_tooltip_shown()) << "hidden on exit";
}

TEST_F(RouterTest, TooltipsAreClampedToTheCanvasAndNeverForTouch) {
  auto* corner = probe(app.root(), "Corner", Rect2(1800, 1000, 120, 80));
  // The provider is given a point local to the control: the pointer at x = 1810 is local 10 and
  // gets a text, 1900 is local 100 and gets an empty string, which means no tooltip.
  corner->set_tooltip_provider(
      [](Vec2 local) { return local.x < 60 ? std::string("левый") : std::string(); });
  // Only 10 pixels remain below the pointer, so the panel has to be shifted to stay on the canvas.
  driver.move(Vec2(1810, 1070));
  driver.run_for(EngineDefaults::TOOLTIP_DELAY);
  ASSERT_TRUE(gui.is_tooltip_shown());
  const Rect2 panel = gui.tooltip_panel()->global_rect();
  EXPECT_LE(panel.right(), 1920);
  EXPECT_LE(panel.bottom(), 1080);
  driver.move(Vec2(1900, 1070));
  EXPECT_FALSE(gui.is_tooltip_shown()) << "the provider gives nothing there";

  // Same point where the mouse brought up the tooltip, now held by a finger.
  driver.touch_press(Vec2(1810, 1070));
  driver.run_for(1.0);
  EXPECT_FALSE(gui.is_tooltip_shown());
  driver.touch_release(Vec2(1810, 1070));
}

TEST_F(RouterTest, TheCursorTakesTheShapeOfTheNearestControlThatSetsOne) {
  auto* button = probe(app.root(), "Button", Rect2(0, 0, 200, 100));
  button->set_cursor_shape(CursorShape::pointing_hand);
  // Icon sets no shape of its own, so the search goes on to its parent Button.
  auto* icon = probe(*button, "Icon", Rect2(0, 0, 50, 50), Filter::pass);
  auto* help = probe(app.root(), "Help", Rect2(300, 0, 50, 50));
  help->set_cursor_shape(CursorShape::help);
  driver.move(Vec2(10, 10));
  EXPECT_EQ(app.display().cursor_shape(), CursorShape::pointing_hand) << "through the pass child";
  driver.move(Vec2(310, 10));
  EXPECT_EQ(app.display().cursor_shape(), CursorShape::help);
  // Nothing lies under this point, so the cursor returns to the arrow.
  driver.move(Vec2(1000, 1000));
  EXPECT_EQ(app.display().cursor_shape(), CursorShape::arrow);
  (void)icon;
}

TEST_F(RouterTest, TheDriverSaysWhatCoversAControl) {
  auto* target = probe(app.root(), "Target", Rect2(0, 0, 100, 100));
  // Clicking a control by reference answers with a message, empty on success. Once Cover lies on
  // top, the message names it.
  EXPECT_EQ(driver.click(*target), "");
  probe(app.root(), "Cover", Rect2(0, 0, 200, 200));
  EXPECT_NE(driver.click(*target).find("'Cover'"), std::string::npos);
}

}  // namespace
}  // namespace velkor::engine
