/*
 * Exercises the Node tree inside a headless app: child order, enter, ready and exit notifications,
 * lookup by path, deferred freeing, signal connections, metadata, processing under pause, and the
 * live node count. Parents own their children through unique_ptr, so add_child takes ownership and
 * detach_child hands it back. queue_free leaves a node in place until app.step() ends the frame,
 * so tests step the app before checking that something is gone. NodeRef and the live count show
 * whether nodes were really destroyed.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless_app.h"
#include "engine/node_ref.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

// Logs its notifications into a shared list as "<event> <name>".
class LoggingNode : public Node {
 public:
  // Keeps a reference to the log, not a copy, so the vector has to outlive the node.
  LoggingNode(std::string name, std::vector<std::string>& log) : Node(std::move(name)), _log(log) {}

 protected:
  void on_enter_tree() override { _log.push_back("enter " + name()); }
  void on_ready() override { _log.push_back("ready " + name()); }
  void on_exit_tree() override { _log.push_back("exit " + name()); }
  void on_child_added(Node& child) override { _log.push_back("added " + child.name() + " to " + name()); }
  void on_child_leaving(Node& child) override {
    _log.push_back("leaving " + child.name() + " from " + name());
  }

 private:
  std::vector<std::string>& _log;
};

class NodeTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the app, whose nodes log while it ends
  HeadlessApp app;
  Node& root = app.root();
};

std::vector<std::string> names_of(const Node& parent) {
  std::vector<std::string> out;
  for (int i = 0; i < parent.child_count(); ++i) out.push_back(parent.child(i)->name());
  return out;
}

TEST_F(NodeTest, ChildrenKeepTheirOrderAndMove) {
  Node* a = root.add_new<Node>("A");
  root.add_new<Node>("C");
  root.add_child(std::make_unique<Node>("B"), 1);
  EXPECT_EQ(names_of(root), (std::vector<std::string>{"A", "B", "C"}));
  // The index is the place the node ends up in: A moved to 1 in A, B, C gives B, A, C. An index of
  // -1 means the last place.
  root.move_child(*a, 1);
  EXPECT_EQ(names_of(root), (std::vector<std::string>{"B", "A", "C"}));
  root.move_child(*a, -1);
  EXPECT_EQ(names_of(root), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(a->index_in_parent(), 2);
  // An index past the end yields null, not a failure.
  EXPECT_EQ(root.child(3), nullptr);
}

TEST_F(NodeTest, EnteringRunsParentsFirstAndReadyChildrenFirstOnce) {
  auto screen = std::make_unique<LoggingNode>("screen", log);
  screen->add_new<LoggingNode>("panel", log)->add_new<LoggingNode>("button", log);
  // Building the subtree has already logged "added" lines from the parents; they are dropped so
  // that the comparison covers entering the tree alone.
  log.clear();
  LoggingNode* added = root.add_child(std::move(screen));
  EXPECT_EQ(log, (std::vector<std::string>{"enter screen", "enter panel", "enter button", "ready button",
                                           "ready panel", "ready screen"}));

  log.clear();
  // The returned pointer owns the subtree. Keeping it lets the same nodes enter again below, where
  // no "ready" lines follow because they were already made ready once.
  std::unique_ptr<Node> detached = root.detach_child(*added);
  EXPECT_EQ(log, (std::vector<std::string>{"exit button", "exit panel", "exit screen"}));
  EXPECT_FALSE(detached->is_inside_tree());
  EXPECT_FALSE(detached->child(0)->is_inside_tree());

  log.clear();
  root.add_child(std::move(detached));
  EXPECT_EQ(log, (std::vector<std::string>{"enter screen", "enter panel", "enter button"}));
}

TEST_F(NodeTest, ParentHearsChildrenComeAndGo) {
  auto* parent = root.add_new<LoggingNode>("parent", log);
  SignalSpy added(parent->child_added);
  SignalSpy leaving(parent->child_leaving);
  Node* kid = parent->add_new<LoggingNode>("kid", log);
  EXPECT_EQ(added.count(), 1);
  EXPECT_EQ(added.arg(0), kid);
  log.clear();
  parent->detach_child(*kid);
  // The parent hears of the departure before the child gets its own exit notification.
  EXPECT_EQ(log, (std::vector<std::string>{"leaving kid from parent", "exit kid"}));
  EXPECT_EQ(leaving.count(), 1);
}

TEST_F(NodeTest, LookupByNameAndPathInTreeOrder) {
  Node* a = root.add_new<Node>("A");
  Node* deep = a->add_new<Node>("B")->add_new<Node>("Target");
  root.add_new<Node>("Target");  // later in tree order than the deep one
  Node* b2 = root.add_new<Node>("B");
  // The search goes depth first, so the Target under A/B is met before the one directly under the
  // root. Passing false limits it to direct children.
  EXPECT_EQ(root.find_child("Target"), deep);
  EXPECT_NE(root.find_child("Target", false), deep);
  EXPECT_EQ(root.find_child("B", false), b2);
  EXPECT_EQ(root.get_node("A/B/Target"), deep);
  // The first ".." reaches B and the second A. A leading slash starts from the root, whose own
  // name is left out of the path.
  EXPECT_EQ(deep->get_node("../.."), a);
  EXPECT_EQ(deep->get_node("/A"), a);
  EXPECT_EQ(root.get_node("A/Missing"), nullptr);
  EXPECT_EQ(deep->tree_path(), "root/A/B/Target");
}

TEST_F(NodeTest, QueueFreeFreesAfterTheFrameAndTheNodeIsFoundUntilThen) {
  Node* doomed = root.add_new<Node>("Doomed");
  Node* inner = doomed->add_new<Node>("Inner");
  NodeRef<Node> ref(inner);
  const int64_t before = Node::live_count();
  doomed->queue_free();
  // Queuing a parent also counts for its descendants.
  EXPECT_TRUE(inner->is_queued_for_deletion());
  EXPECT_EQ(root.find_child("Doomed"), doomed);
  // A new node may take the name at once.
  root.add_new<Node>("Doomed");
  app.step();
  EXPECT_EQ(ref.get(), nullptr);
  // The count was taken with Doomed and Inner alive: two are freed and the replacement is added,
  // so it ends one lower.
  EXPECT_EQ(Node::live_count(), before - 1);
  EXPECT_EQ(root.child_count(), 1);
}

TEST_F(NodeTest, FreeingTheEmitterInsideItsOwnSignalIsSafe) {
  struct Button : Node {
    using Node::Node;
    Signal<> pressed;
  };
  auto* button = root.add_new<Button>("Button");
  Node* panel = root.add_new<Node>("Panel");
  int later_handler = 0;
  // The handler rebuilds the panel that holds... itself: detach and drop now.
  button->pressed.connect(*panel, [&] { root.detach_child(*button); });
  button->pressed.connect(*panel, [&] { ++later_handler; });
  button->pressed.emit();
  EXPECT_EQ(root.find_child("Button"), nullptr);
  EXPECT_EQ(later_handler, 0);

  auto* second = root.add_new<Button>("Second");
  // Here the node lives until the end of the frame, so the remaining handler still runs and raises
  // the counter to 1.
  second->pressed.connect(*panel, [&] { second->queue_free(); });
  second->pressed.connect(*panel, [&] { ++later_handler; });
  second->pressed.emit();
  EXPECT_EQ(later_handler, 1);  // queued: the emission goes on
  app.step();
  EXPECT_EQ(root.find_child("Second"), nullptr);
}

TEST_F(NodeTest, SignalsNeverReachAFreedReceiver) {
  Signal<int> signal;
  struct Counter : Node {
    int calls = 0;
  };
  auto* counter = root.add_new<Counter>();
  counter->set_name("Counter");
  // The lambda holds a raw pointer, so a connection that survived the counter would write to freed
  // memory on the second emit. Naming the counter as receiver ties the connection to its lifetime.
  signal.connect(*counter, [counter](int) { ++counter->calls; });
  counter->queue_free();
  signal.emit(1);  // not freed yet
  EXPECT_EQ(counter->calls, 1);
  app.step();
  signal.emit(2);
  EXPECT_EQ(signal.connection_count(), 0);
}

TEST_F(NodeTest, DestroyingADetachedSubtreeRetiresItsNodesFirst) {
  auto parent = std::make_unique<Node>("P");
  Node* kid = parent->add_new<Node>("K");
  Signal<> signal;
  int calls = 0;
  signal.connect(*kid, [&] { ++calls; });
  // The parent's destruction destroys the kid, whose tree_exiting would not fire
  // (it is not in a tree); what matters is that no connection outlives it.
  parent.reset();
  signal.emit();
  EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, AttachedValuesAndNodes) {
  Node* node = root.add_new<Node>("N");
  EXPECT_FALSE(node->has_meta("tap_start"));
  // For a missing key the second argument is returned, and nothing is stored.
  EXPECT_EQ(node->get_meta("tap_start", 5), Value(5));
  node->set_meta("tap_start", Value::array({1, 2}));
  EXPECT_EQ(node->get_meta("tap_start"), Value::array({1, 2}));
  Node* other = root.add_new<Node>("Other");
  node->set_meta_node("partner", other);
  EXPECT_EQ(node->get_meta_node("partner"), other);
  other->queue_free();
  app.step();
  // A node held as metadata is not kept alive by it: once freed, it reads back as null.
  EXPECT_EQ(node->get_meta_node("partner"), nullptr);
  node->remove_meta("tap_start");
  EXPECT_FALSE(node->has_meta("tap_start"));
}

TEST_F(NodeTest, ProcessRunsInPreOrderAndFollowsThePause) {
  struct Ticker : Node {
    Ticker(std::string n, std::vector<std::string>& l) : Node(std::move(n)), log(l) { set_process(true); }
    void process(double delta) override { log.push_back(name() + " " + std::to_string(delta)); }
    std::vector<std::string>& log;
  };
  auto* screen = root.add_new<Ticker>("screen", log);
  screen->add_new<Ticker>("arena", log);
  auto* audio = root.add_new<Ticker>("audio", log);
  // The player below sets no mode of its own and takes this one from its parent, so both keep
  // running during the pause while screen and arena stop.
  audio->set_process_mode(Node::ProcessMode::always);
  audio->add_new<Ticker>("player", log);
  app.step(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"screen 0.500000", "arena 0.500000", "audio 0.500000",
                                           "player 0.500000"}));
  log.clear();
  app.tree().set_paused(true);
  app.step(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"audio 0.250000", "player 0.250000"}));
  log.clear();
  // Turning processing off affects this node alone; its child arena still ticks.
  screen->set_process(false);
  app.tree().set_paused(false);
  app.step(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"arena 0.250000", "audio 0.250000", "player 0.250000"}));
}

TEST_F(NodeTest, RefusesToAdoptANodeIntoItsOwnSubtree) {
  auto outer = std::make_unique<Node>("Outer");
  Node* inner = outer->add_new<Node>("Inner");
  // A parent owned by its own descendant would form a cycle that nothing outside owns. The refusal
  // leaves the unique_ptr unmoved despite std::move, so the caller can go on using it.
  EXPECT_EQ(inner->add_child(std::move(outer)), nullptr);
  ASSERT_NE(outer, nullptr);  // still the caller's
  EXPECT_EQ(inner->child_count(), 0);
  EXPECT_EQ(inner->parent(), outer.get());
}

TEST_F(NodeTest, LiveCounterReturnsToItsStartWhenAScreenIsFreed) {
  const int64_t before = Node::live_count();
  Node* screen = root.add_new<Node>("Screen");
  for (int i = 0; i < 10; ++i) screen->add_new<Node>()->add_new<Node>();
  // One screen plus ten pairs of child and grandchild: 1 + 10 * 2 = 21.
  EXPECT_EQ(Node::live_count(), before + 21);
  screen->queue_free();
  app.step();
  EXPECT_EQ(Node::live_count(), before);
}

}  // namespace
}  // namespace velkor::engine
