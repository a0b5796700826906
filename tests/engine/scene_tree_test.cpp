/*
 * Pins down what the scene tree does in one frame and in which order: input, next-frame calls,
 * processing, timers, tweens, deferred calls, frees, then layout and drawing. Most tests let small
 * helper nodes write to a shared log, run a step or route an event, and compare the log with the
 * expected sequence. Others read the draw list directly to check sorting, visibility, transforms
 * and clipping. The last ones cover quitting and which tree counts as current when several exist.
 */
#include "engine/scene_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/box_item.h"
#include "engine/canvas_item.h"
#include "engine/draw_layer.h"
#include "engine/headless_app.h"
#include "engine/node.h"
#include "engine/rect_gui.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace velkor::engine {
namespace {

class SceneTreeTest : public ::testing::Test {
 protected:
  // Declared before the app so that it is destroyed after it: nodes still in the tree at the end
  // may write to the log from their destructors.
  std::vector<std::string> log;
  HeadlessApp app;
  SceneTree& tree = app.tree();
  Node& root = app.root();
};

// ---- the frame

class StepLogger : public Node, public SceneTree::Gui, public SceneTree::Painter {
 public:
  // One object serves as node, GUI and painter, so the hooks of all three roles write to the same
  // log and their relative order can be read from it.
  explicit StepLogger(std::vector<std::string>& log) : Node("logger"), _log(log) {
    set_process(true);
    set_process_input(true);
  }
  void input(InputEvent&) override { _log.push_back("input"); }
  void process(double) override { _log.push_back("process"); }
  // Declines the event without logging, so the GUI's turn leaves no trace in the expected
  // sequence.
  bool route(InputEvent&) override { return false; }
  Node* node_at(Vec2) override { return nullptr; }
  void update_layout() override { _log.push_back("layout"); }
  void paint(SceneTree&) override { _log.push_back("draw"); }
  void present() override { _log.push_back("present"); }
  // Marks the moment at which a queued free is carried out.
  ~StepLogger() override { _log.push_back("free"); }

 private:
  std::vector<std::string>& _log;
};

TEST_F(SceneTreeTest, OneFrameRunsItsStepsInTheFixedOrder) {
  auto* logger = root.add_new<StepLogger>(log);
  tree.set_gui(logger);
  tree.set_painter(logger);
  auto* timer = root.add_new<Timer>();
  // The wait has to be shorter than one step of the app, because the whole order is checked within
  // a single step.
  timer->start(0.01);
  timer->timeout.connect(*timer, [&] { log.push_back("timer"); });
  tree.create_tween()->tween_callback([&] { log.push_back("tween"); });
  tree.next_frame(root, [&] { log.push_back("next_frame"); });
  tree.call_deferred(root, [&] {
    log.push_back("deferred");
    logger->queue_free();
  });
  tree.frame_drawn.connect([&] { log.push_back("frame_drawn"); });
  tree.queue_input(InputEvent::text_event("x"));
  // The logger's hooks are gone with it: unplug them before it is freed.
  logger->tree_exiting.connect([&] {
    tree.set_gui(nullptr);
    tree.set_painter(nullptr);
  });
  app.step();
  // Layout, draw and present are absent on purpose: the deferred call queues the logger's free,
  // and leaving the tree unplugs it as GUI and painter before those steps are reached. That also
  // shows that frees come before layout.
  EXPECT_EQ(log, (std::vector<std::string>{"input", "next_frame", "process", "timer", "tween", "deferred",
                                           "free", "frame_drawn"}));
}

TEST_F(SceneTreeTest, LayoutDrawAndPresentFollowTheFrees) {
  // Kept out of the node tree, so its input and process hooks stay silent and the log shows just
  // the GUI and painter calls after the deferred one.
  auto logger = std::make_unique<StepLogger>(log);
  tree.set_gui(logger.get());
  tree.set_painter(logger.get());
  tree.call_deferred(root, [&] { log.push_back("deferred"); });
  app.step();
  EXPECT_EQ(log, (std::vector<std::string>{"deferred", "layout", "draw", "present"}));
  // The logger dies at the end of this test, before the fixture's app, so the tree must let go of
  // its pointers first.
  tree.set_gui(nullptr);
  tree.set_painter(nullptr);
}

// ---- deferred calls

TEST_F(SceneTreeTest, DeferredCallsRunFirstInFirstOutAndIncludeThoseQueuedDuringTheFlush) {
  tree.call_deferred(root, [&] {
    log.push_back("a");
    // Queued while the flush is running, when b is already waiting, so it lands behind b but still
    // runs in the same frame.
    tree.call_deferred(root, [&] { log.push_back("c (queued by a)"); });
  });
  tree.call_deferred(root, [&] { log.push_back("b"); });
  app.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c (queued by a)"}));
}

TEST_F(SceneTreeTest, EndlessRequeueingIsCutAndResumesNextFrame) {
  int runs = 0;
  // Each run queues the next, so a run uses up one round of the flush. The limit keeps the frame
  // from hanging, and the call left over is kept: the count is DEFERRED_ROUNDS after one frame and
  // twice that after two.
  std::function<void()> again = [&] {
    ++runs;
    tree.call_deferred(root, again);
  };
  tree.call_deferred(root, again);
  app.step();
  EXPECT_EQ(runs, SceneTree::DEFERRED_ROUNDS);
  app.step();
  EXPECT_EQ(runs, 2 * SceneTree::DEFERRED_ROUNDS);
}

TEST_F(SceneTreeTest, DeferredCallsOfAFreedReceiverAreDropped) {
  Node* node = root.add_new<Node>("N");
  int calls = 0;
  node->call_deferred([&] { ++calls; });
  node->queue_free();  // frees after the deferred step: the call still runs
  Node* other = root.add_new<Node>("O");
  other->call_deferred([&] { ++calls; });
  root.detach_child(*other);  // gone before the flush
  app.step();
  // The one call counted is N's, whose receiver was still alive during the flush; O was already
  // gone, so its call was dropped and not run on a dead node.
  EXPECT_EQ(calls, 1);
}

TEST_F(SceneTreeTest, DeferredSignalConnectionsGoThroughTheTree) {
  Signal<int> signal;
  std::vector<int> got;
  signal.connect(
      root, [&](int v) { got.push_back(v); }, ConnectFlags::deferred);
  // Both emits return before the handler has run, so their values have to be kept with the queued
  // calls and arrive in the order of emission.
  signal.emit(1);
  signal.emit(2);
  EXPECT_TRUE(got.empty());
  app.step();
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(SceneTreeTest, NextFrameWaitsForTheFollowingFrame) {
  int frame_seen = -1;
  // This step is frame 1. In frame 2 the deferred call asks for the next frame, but the next-frame
  // step of frame 2 has already passed by then, so the callback first runs in frame 3.
  app.step();
  tree.call_deferred(
      root, [&] { tree.next_frame(root, [&] { frame_seen = static_cast<int>(tree.frame_count()); }); });
  app.step();
  EXPECT_EQ(frame_seen, -1);
  app.step();
  EXPECT_EQ(frame_seen, 3);
}

TEST_F(SceneTreeTest, QueueFreeOfANodeOutsideTheTreeStillFreesItAfterTheFrame) {
  auto loose = std::make_unique<Node>("Loose");
  Node* kid = loose->add_new<Node>("Kid");
  // The reference reads as null once its node is freed, so the test can ask about the kid without
  // touching a dangling pointer.
  NodeRef<Node> ref(kid);
  kid->queue_free();
  app.step();
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(loose->child_count(), 0);
  loose->queue_free();  // no parent: its owner frees it
  app.step();
  // Reading the name shows the node is still alive. Had the tree freed it, the unique_ptr would
  // free it a second time.
  EXPECT_EQ(loose->name(), "Loose");
}

// ---- input routing

class Listener : public Node {
 public:
  // The flags `pre` and `unhandled` choose the passes the node takes part in; `accepts` makes it
  // stop the event in whichever pass reaches it first.
  Listener(std::string name, std::vector<std::string>& log, bool pre, bool unhandled, bool accepts = false)
      : Node(std::move(name)), _log(log), _accepts(accepts) {
    set_process_input(pre);
    set_process_unhandled_input(unhandled);
  }
  void input(InputEvent& event) override { take("pre", event); }
  void unhandled_input(InputEvent& event) override { take("unhandled", event); }

 private:
  void take(const char* pass, InputEvent& event) {
    _log.push_back(std::string(pass) + " " + name());
    if (_accepts) event.accept();
  }
  std::vector<std::string>& _log;
  bool _accepts;
};

TEST_F(SceneTreeTest, EventsPassPrePassThenGuiThenUnhandledInReverseTreeOrder) {
  RectGui gui(tree);
  root.add_new<BoxItem>("Box", Rect2(0, 0, 100, 100));
  auto* first = root.add_new<Listener>("first", log, true, true);
  first->add_new<Listener>("inner", log, true, true);
  root.add_new<Listener>("last", log, true, true);

  // The point lies outside the 100 by 100 box, so the GUI has no target and the event goes through
  // both node passes. Tree order is first, inner, last, hence the reversed log.
  InputEvent miss = InputEvent::mouse_button_event(MouseButton::left, true, {500, 500}, MOUSE_MASK_LEFT);
  EXPECT_FALSE(tree.route_input(miss));
  EXPECT_EQ(log, (std::vector<std::string>{"pre last", "pre inner", "pre first", "unhandled last",
                                           "unhandled inner", "unhandled first"}));
  log.clear();
  InputEvent hit = InputEvent::mouse_button_event(MouseButton::left, true, {50, 50}, MOUSE_MASK_LEFT);
  EXPECT_TRUE(tree.route_input(hit));
  // The box accepted the event in between, so the unhandled pass never starts.
  EXPECT_EQ(log, (std::vector<std::string>{"pre last", "pre inner", "pre first"}));
  EXPECT_EQ(gui.received, std::vector<std::string>{"Box"});
}

TEST_F(SceneTreeTest, AcceptingStopsTheEventInAnyPass) {
  RectGui gui(tree);
  auto* box = root.add_new<BoxItem>("Box", Rect2(0, 0, 100, 100));
  struct Case {
    const char* name;
    bool pre_accepts;
    bool gui_accepts;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"pre-pass takes it", true, true, {"pre watcher"}},
      {"the GUI takes it", false, true, {"pre watcher", "gui Box"}},
      {"nobody takes it", false, false, {"pre watcher", "gui Box", "unhandled shortcut"}},
  };
  for (const Case& c : cases) {
    log.clear();
    gui.received.clear();
    // A box listed in `passes` still receives the event but does not accept it, which lets it move
    // on to the unhandled pass.
    gui.passes = c.gui_accepts ? std::vector<const BoxItem*>{} : std::vector<const BoxItem*>{box};
    auto* watcher = root.add_new<Listener>("watcher", log, true, false, c.pre_accepts);
    auto* shortcut = root.add_new<Listener>("shortcut", log, false, true, true);
    InputEvent event = InputEvent::mouse_button_event(MouseButton::left, true, {10, 10}, MOUSE_MASK_LEFT);
    const bool handled = tree.route_input(event);
    // The GUI keeps its own list, so its entries are merged in by hand behind the first one. That
    // relies on the watcher having logged already, which holds because it listens to the pre-pass
    // in every case.
    for (const std::string& who : gui.received) log.insert(log.begin() + 1, "gui " + who);
    EXPECT_EQ(log, c.expected) << c.name;
    // True even when watcher and GUI both decline, because the shortcut accepts whatever reaches
    // it.
    EXPECT_TRUE(handled) << c.name;
    // Both listeners are removed so that the next case starts with its own pair and no doubled log
    // entries.
    root.detach_child(*watcher);
    root.detach_child(*shortcut);
  }
}

TEST_F(SceneTreeTest, PausedNodesMissTheInputPasses) {
  root.add_new<Listener>("game", log, true, true);
  auto* menu = root.add_new<Listener>("menu", log, true, true);
  // Nodes left in the default mode are skipped in both passes while the tree is paused; this mode
  // keeps the menu reachable.
  menu->set_process_mode(Node::ProcessMode::always);
  tree.set_paused(true);
  InputEvent key = InputEvent::key_event(Key::escape, Key::escape, true);
  tree.route_input(key);
  EXPECT_EQ(log, (std::vector<std::string>{"pre menu", "unhandled menu"}));
}

TEST_F(SceneTreeTest, AListenerFreedByAnEarlierOneIsSkipped) {
  auto* victim = root.add_new<Listener>("victim", log, true, false);
  struct Killer : Node {
    NodeRef<Node> target;
    void input(InputEvent&) override { target->parent()->detach_child(*target); }
  };
  // Added after the victim and therefore visited before it, as the passes run in reverse tree
  // order. The victim is removed while it is still due to receive this event.
  auto* killer = root.add_new<Killer>();
  killer->target = victim;
  killer->set_process_input(true);
  InputEvent key = InputEvent::key_event(Key::a, Key::a, true);
  tree.route_input(key);
  EXPECT_TRUE(log.empty());
}

TEST_F(SceneTreeTest, QueuedEventsAreRoutedInTheNextFrame) {
  root.add_new<Listener>("l", log, true, false);
  tree.queue_input(InputEvent::key_event(Key::a, Key::a, true));
  EXPECT_TRUE(log.empty());
  app.step();
  EXPECT_EQ(log, std::vector<std::string>{"pre l"});
}

// ---- drawing order

std::vector<std::string> draw_names(SceneTree& tree) {
  // The names come in drawing order, bottom first, so a later name is painted over an earlier one.
  std::vector<std::string> out;
  for (const auto& item : tree.draw_list()) out.push_back(item.item->name());
  return out;
}

TEST_F(SceneTreeTest, DrawListSortsByLayerThenEffectiveZThenTreeOrder) {
  auto* back = root.add_new<CanvasItem>("back");
  back->add_new<CanvasItem>("back.child");
  auto* raised = root.add_new<CanvasItem>("raised");
  raised->set_z_index(5);
  raised->add_new<CanvasItem>("raised.child")->set_z_index(-10);  // effective -5
  auto* fade = root.add_new<DrawLayer>(100, "fade");
  fade->add_new<CanvasItem>("fade.panel");
  auto* dialogs = root.add_new<DrawLayer>(80, "dialogs");
  dialogs->add_new<CanvasItem>("dialog")->set_z_index(50);
  auto* same_level = root.add_new<DrawLayer>(80, "toasts");
  same_level->add_new<CanvasItem>("toast");
  root.add_new<Node>("plain")->add_new<CanvasItem>("under.plain");
  // A child's z adds to its parent's: 5 - 10 = -5 puts raised.child behind everything at 0. The
  // layer number outranks z, so the dialog at z 50 in layer 80 stays below layer 100. Between two
  // layers with the same number tree order decides and z is not compared, which is why the toast
  // at z 0 comes after the dialog.
  EXPECT_EQ(draw_names(tree), (std::vector<std::string>{"raised.child", "back", "back.child", "under.plain",
                                                        "raised", "dialog", "toast", "fade.panel"}));
}

TEST_F(SceneTreeTest, DrawListSkipsHiddenSubtreesButNotLayersBeneathThem) {
  auto* hidden = root.add_new<CanvasItem>("hidden");
  hidden->add_new<CanvasItem>("hidden.child");
  hidden->add_new<DrawLayer>(1, "layer")->add_new<CanvasItem>("in.layer");
  hidden->hide();
  auto* off = root.add_new<DrawLayer>(2, "off");
  off->add_new<CanvasItem>("in.off");
  off->set_visible(false);
  // Hiding an item takes its item children with it but not a layer below it, whereas a layer's own
  // visible flag does hide its contents.
  EXPECT_EQ(draw_names(tree), std::vector<std::string>{"in.layer"});
}

TEST_F(SceneTreeTest, DrawItemsCarryTheirTransformModulateAndClip) {
  auto* panel = root.add_new<BoxItem>("panel", Rect2(0, 0, 200, 100));
  panel->set_position({100, 50});
  panel->set_modulate(Color(1, 1, 1, 0.5f));
  panel->set_clip_children(true);
  auto* icon = panel->add_new<BoxItem>("icon", Rect2(0, 0, 10, 10));
  icon->set_position({20, 30});
  icon->set_self_modulate(Color(0.5f, 1, 1, 1));
  auto* layer = panel->add_new<DrawLayer>(3, "layer");
  layer->add_new<CanvasItem>("free");

  const auto items = tree.draw_list();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].item, icon);
  // The offsets add up along the parents: 100 + 20 and 50 + 30.
  EXPECT_EQ(items[1].transform.xform(Vec2()), Vec2(120, 80));
  // The panel's modulate is inherited and multiplied with the icon's own: red is 1 * 0.5 and alpha
  // 0.5 * 1.
  EXPECT_EQ(items[1].modulate, Color(0.5f, 1, 1, 0.5f));
  EXPECT_TRUE(items[1].clipped);
  // The clip is the panel's rectangle moved to its place in the scene, not given in its local
  // coordinates.
  EXPECT_EQ(items[1].clip, Rect2(100, 50, 200, 100));
  EXPECT_TRUE(items[0].clipped);  // the clipping item's own drawing too
  // A layer ignores its parent's transform, modulate and clip.
  EXPECT_EQ(items[2].transform, Transform2D());
  EXPECT_EQ(items[2].modulate, Color::white());
  EXPECT_FALSE(items[2].clipped);
  EXPECT_EQ(items[2].layer, 3);
}

TEST_F(SceneTreeTest, NestedClipsIntersect) {
  auto* outer = root.add_new<BoxItem>("outer", Rect2(0, 0, 100, 100));
  outer->set_clip_children(true);
  auto* inner = outer->add_new<BoxItem>("inner", Rect2(50, 50, 100, 100));
  inner->set_clip_children(true);
  inner->add_new<CanvasItem>("leaf");
  const auto items = tree.draw_list();
  ASSERT_EQ(items.size(), 3u);
  // The outer box ends at 100 and the inner one starts at 50, so a leaf inside both may draw in
  // just the 50 by 50 corner they share.
  EXPECT_EQ(items[2].clip, Rect2(50, 50, 50, 50));
}

TEST_F(SceneTreeTest, QuitRecordsTheExitCode) {
  EXPECT_FALSE(tree.quit_requested());
  tree.quit(3);
  EXPECT_TRUE(tree.quit_requested());
  EXPECT_EQ(tree.exit_code(), 3);
}

TEST_F(SceneTreeTest, TheLatestTreeIsCurrentUntilItEnds) {
  EXPECT_EQ(SceneTree::current(), &tree);
  {
    HeadlessApp inner;
    EXPECT_EQ(SceneTree::current(), &inner.tree());
    EXPECT_EQ(DeferredQueue::active(), &inner.tree());
  }
  EXPECT_EQ(SceneTree::current(), &tree);
  EXPECT_EQ(DeferredQueue::active(), &tree);

  auto older = std::make_unique<HeadlessApp>();
  auto newer = std::make_unique<HeadlessApp>();
  // Ending a tree that is not the latest must leave the current one alone. It must also be
  // forgotten, or ending the newer tree would fall back to a destroyed one instead of the
  // fixture's.
  older.reset();  // out of order
  EXPECT_EQ(SceneTree::current(), &newer->tree());
  newer.reset();
  EXPECT_EQ(SceneTree::current(), &tree);
  EXPECT_EQ(DeferredQueue::active(), &tree);
}

}  // namespace
}  // namespace velkor::engine
