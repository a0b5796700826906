#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/node_ref.h"

namespace velkor::engine {

class Control;

// The pending layout of one tree's controls: a counter that every layout
// mark raises (the router lays out again only when it moved) and the
// controls whose size changed during the flush, in the order they changed,
// waiting for their `resized` signal. Each SceneTree owns one, so trees laid
// out side by side never see each other's marks.
class LayoutQueue {
 public:
  uint64_t marks() const { return _marks; }
  void mark() { ++_marks; }

  void queue_resized(Control& control);
  // The controls queued so far, handed over; the queue starts empty again.
  std::vector<NodeRef<Control>> take_resized();
  // A handed-over list once read: its memory serves the next hand-over, so
  // a frame that resizes hundreds of controls grows no list on the heap.
  void give_back(std::vector<NodeRef<Control>> read);
  // Takes room for `count` controls in both lists up front, so that a screen
  // which knows how many of its controls change size in a frame grows none.
  void keep_room(std::size_t count);

 private:
  uint64_t _marks = 0;
  std::vector<NodeRef<Control>> _resized;
  std::vector<NodeRef<Control>> _spare;
};

}  // namespace velkor::engine
