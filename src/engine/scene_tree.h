#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/signal.h"
#include "core/trackable.h"
#include "engine/clock.h"
#include "engine/color.h"
#include "engine/input_actions.h"
#include "engine/input_event.h"
#include "engine/node_ref.h"
#include "engine/rect2.h"
#include "engine/transform2d.h"

namespace velkor::engine {

class CanvasItem;
class LayoutQueue;
class Node;
class Timer;
class Tween;

using TimerId = uint64_t;

// The running tree and its frame. One frame, in this order:
//   input events -> calls queued with next_frame() -> per-node process
//   (parents before children) -> timers -> tweens -> deferred calls ->
//   frees -> layout -> draw -> present -> frame_drawn.
// The delta handed down is the real one, unclamped. Nothing here reads the
// system clock: the app advances the clock it passed in.
//
// While it exists the tree is the queue of deferred signal connections, and
// the tree that queue_free() and call_deferred() use for nodes outside any
// tree (the last one created).
class SceneTree : public DeferredQueue {
 public:
  // The controls' router: hit testing, hover, capture and focus.
  class Gui {
   public:
    virtual ~Gui() = default;
    // The GUI pass of one event: answers whether a control accepted it.
    virtual bool route(InputEvent& event) = 0;
    // The node a press at `canvas_point` would reach first; null for none.
    virtual Node* node_at(Vec2 canvas_point) = 0;
    // The frame's layout step (also flushed before routing, on demand).
    virtual void update_layout() = 0;
  };

  // The canvas side of the frame: draws the items and shows the result.
  class Painter {
   public:
    virtual ~Painter() = default;
    virtual void paint(SceneTree& tree) = 0;
    virtual void present() = 0;
    // Lets go of the room kept for the busiest frame so far (between frames),
    // except the batch and scratch room asked for since the last release: a
    // screen set up just before the release of the one it replaced keeps
    // what it asked for until the next release.
    virtual void release_room() {}
    // Takes room up front for batches of up to `vertices` and `indices`, so
    // that a screen which knows how busy it gets grows none mid-frame.
    virtual void keep_batch_room(std::size_t /*vertices*/, std::size_t /*indices*/) {}
    // Takes room up front in the painter's own scratch for single shapes of
    // up to `points` points (lines, polygons, triangle lists), for circles of
    // every size and for nested transforms and clips, so that a screen
    // drawing a larger shape than any before grows none mid-frame.
    virtual void keep_scratch_room(std::size_t /*points*/) {}
    // What one item's drawing may come to: its commands and every array
    // they read (in entries of each array), and the vertices, indices and
    // runs of equal batch keys of the triangles made of them.
    struct ItemRoom {
      std::size_t commands = 0;
      std::size_t points = 0;
      std::size_t colors = 0;
      std::size_t widths = 0;
      std::size_t uvs = 0;
      std::size_t shape_indices = 0;  // polygons' triangulations and triangle lists
      std::size_t text_bytes = 0;
      std::size_t text_pieces = 0;  // the pieces of texts with digits
      std::size_t textures = 0;
      std::size_t fonts = 0;
      std::size_t vertices = 0;
      std::size_t indices = 0;
      std::size_t runs = 0;
    };
    // Takes that room up front in `item`'s drawing, so that an item which
    // knows how busy it gets (a pool's emitter, a view's busiest frame) grows
    // none mid-frame.
    virtual void keep_item_room(CanvasItem& /*item*/, const ItemRoom& /*room*/) {}
  };

  // One item of the frame in drawing order, with what it inherits.
  struct DrawItem {
    CanvasItem* item = nullptr;
    Transform2D transform;  // local to canvas coordinates
    Color modulate;         // for the item's own drawing (inherited modulate x self-modulate)
    int layer = 0;          // the drawing layer's level
    int z = 0;              // effective z
    bool clipped = false;
    Rect2 clip;  // canvas coordinates, when clipped
  };

  explicit SceneTree(Clock& clock);
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;
  ~SceneTree() override;

  // The last tree created that still exists; null when there is none.
  static SceneTree* current();

  Node& root() { return *_root; }
  Clock& clock() { return _clock; }
  InputActions& actions() { return _actions; }
  const InputActions& actions() const { return _actions; }

  // ---- the frame
  // Queues an event for the next frame's input step.
  void queue_input(InputEvent event);
  void step_frame(double delta);
  uint64_t frame_count() const { return _frame_count; }
  // The delta of the frame being run (or of the last one).
  double frame_delta() const { return _frame_delta; }

  // Routes one event now through the pre-pass, the GUI pass and the unhandled
  // pass, stopping where it is accepted; answers whether anything accepted it.
  // This is also how a synthetic event is injected.
  bool route_input(InputEvent& event);

  void set_paused(bool paused) { _paused = paused; }
  bool is_paused() const { return _paused; }

  // ---- deferred work, dropped when the receiver is gone
  // After the current step of the frame (the deferred step); calls queued
  // while the queue is flushed run in the same flush, up to a bound that stops
  // endless re-queueing.
  void call_deferred(const Trackable& receiver, std::function<void()> call);
  void post(Trackable::Watch receiver, std::function<void()> call) override;
  // At the start of the next frame's processing.
  void next_frame(const Trackable& receiver, std::function<void()> call);
  // Once, `seconds` from now, in the timer step. The timer stops while the
  // tree is paused, unless the receiver is a node that runs while paused.
  TimerId after(double seconds, const Trackable& receiver, std::function<void()> call);
  bool cancel_timer(TimerId id);
  // A tween bound to the tree (or to `bound`), run from the next tween step.
  std::shared_ptr<Tween> create_tween();
  std::shared_ptr<Tween> create_tween(Node& bound);
  // Takes in a tween made directly.
  void adopt_tween(std::shared_ptr<Tween> tween);

  // The visible canvas items in drawing order: layers by level (then tree
  // order), within a layer by effective z, ties in tree order.
  //
  // The order is kept between calls and collected again only after a change
  // that affects it (a node added, removed or moved, a z index, a layer's
  // level or visibility, an item's visibility or clipping); a moved, resized
  // or re-tinted item only refreshes the transforms, modulates and clips.
  // Without changes the answer costs nothing and allocates nothing. The list
  // stays valid until the next call after a change: read it by index when
  // code run in between may change the tree.
  const std::vector<DrawItem>& draw_list();
  // The same list collected afresh, bypassing what is kept (for checks).
  std::vector<DrawItem> collect_draw_list() const;
  // Lets go of the room the drawing order took for the busiest tree so far,
  // and the painter's (see Painter::release_room); the next frame grows them
  // again to the size of the present tree. Not while a frame is drawn.
  void release_draw_room();
  // What changes the drawing order, or only what the items inherit. Canvas
  // items, layers and nodes call these; they cost a flag.
  void invalidate_draw_order() {
    _order_dirty = true;
    ++_visual_revision;
  }
  // A node was added, removed or moved.
  void invalidate_structure() {
    _order_dirty = true;
    _input_passes_dirty = true;
    ++_visual_revision;
  }
  // A node joined or left the input pre-pass or the unhandled pass.
  void invalidate_input_passes() { _input_passes_dirty = true; }
  void invalidate_draw_geometry() {
    _geometry_dirty = true;
    ++_visual_revision;
  }
  // An item in the tree asked to be drawn again.
  void note_redraw() { ++_visual_revision; }
  // An item asked to be drawn again for ambient motion only.
  void note_ambient_redraw() { ++_ambient_revision; }
  // Moves on with every change that can alter the picture: the order, what
  // items inherit, or a redraw asked for. Equal revisions draw the same.
  uint64_t visual_revision() const { return _visual_revision; }
  // Moves on with every ambient redraw asked for; a window that rests draws
  // these at its ambient pace (see PresentGate).
  uint64_t ambient_revision() const { return _ambient_revision; }
  // How often the order was collected (tests and benchmarks watch it).
  uint64_t draw_order_collections() const { return _order_collections; }

  // The controls' pending layout: marks and the resized queue of this tree.
  LayoutQueue& layout_queue() { return *_layout; }

  // ---- hooks (not owned)
  void set_gui(Gui* gui) { _gui = gui; }
  Gui* gui() const { return _gui; }
  void set_painter(Painter* painter) { _painter = painter; }
  Painter* painter() const { return _painter; }

  // ---- ending
  void quit(int exit_code = 0);
  bool quit_requested() const { return _quit_requested; }
  int exit_code() const { return _exit_code; }

  Signal<> frame_drawn;

  // How many rounds of calls queued during the deferred flush run in it.
  static constexpr int DEFERRED_ROUNDS = 64;

 private:
  friend class Node;
  friend class Timer;

  struct Call {
    Trackable::Watch receiver;
    std::function<void()> call;
  };
  struct TimerSlot {
    TimerId id = 0;
    Trackable::Watch receiver;
    const Node* pause_owner = nullptr;  // valid while `receiver` lives
    std::function<bool(double)> tick;   // answers whether to keep counting
    bool live = true;
  };

  void queue_free_node(Node& node);
  void enlist_timer(Timer& timer);
  void run_input_step();
  void run_next_frame_calls();
  void run_process_step(double delta);
  void run_timer_step(double delta);
  void run_tween_step(double delta);
  void flush_deferred();
  void flush_frees();
  void refresh_input_passes();
  bool may_tick(const TimerSlot& slot) const;

  // One visible canvas item in tree order, with what decides its place.
  struct OrderSlot {
    CanvasItem* item = nullptr;
    int parent = -1;  // the slot of the parent item; -1 where a chain starts
    int layer = 0;
    int layer_sequence = -1;  // -1: the base layer
    int z = 0;
  };
  static void collect_order(Node& node, int parent, int layer, int layer_sequence, int& layers_seen,
                            std::vector<OrderSlot>& out);
  static void collect_layers_under(Node& node, int layer, int layer_sequence, int& layers_seen,
                                   std::vector<OrderSlot>& out);
  static void sort_order(const std::vector<OrderSlot>& slots, std::vector<uint32_t>& order);
  static void compute_geometry(const std::vector<OrderSlot>& slots, const std::vector<uint32_t>& order,
                               std::vector<DrawItem>& by_slot, std::vector<DrawItem>& out);

  Clock& _clock;
  std::unique_ptr<Node> _root;
  InputActions _actions;
  std::vector<InputEvent> _input_queue;
  std::deque<Call> _deferred;
  std::vector<Call> _next_frame;
  std::vector<NodeRef<Node>> _free_queue;
  std::vector<TimerSlot> _timers;
  std::vector<std::shared_ptr<Tween>> _tweens;
  TimerId _last_timer_id = 0;
  std::vector<NodeRef<Node>> _pass_nodes;  // the process step's scratch
  // The nodes of the input pre-pass and of the unhandled pass, in tree
  // order, kept until the structure or a node's passes change.
  std::vector<NodeRef<Node>> _input_nodes;
  std::vector<NodeRef<Node>> _unhandled_nodes;
  bool _input_passes_dirty = true;
  std::vector<std::shared_ptr<Tween>> _tween_scratch;
  std::unique_ptr<LayoutQueue> _layout;
  // The kept drawing order (see draw_list()).
  std::vector<OrderSlot> _order_slots;
  std::vector<uint32_t> _order;
  std::vector<DrawItem> _slot_geometry;  // per slot, in tree order
  std::vector<DrawItem> _draw_items;
  bool _order_dirty = true;
  bool _geometry_dirty = true;
  uint64_t _order_collections = 0;
  uint64_t _visual_revision = 1;
  uint64_t _ambient_revision = 0;
  Gui* _gui = nullptr;
  Painter* _painter = nullptr;
  uint64_t _frame_count = 0;
  double _frame_delta = 0.0;
  int _exit_code = 0;
  bool _paused = false;
  bool _quit_requested = false;
};

}  // namespace velkor::engine
