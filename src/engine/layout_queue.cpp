#include "engine/layout_queue.h"

#include "engine/control.h"

namespace velkor::engine {

void LayoutQueue::queue_resized(Control& control) {
  _resized.emplace_back(&control);
}

std::vector<NodeRef<Control>> LayoutQueue::take_resized() {
  std::vector<NodeRef<Control>> out;
  out.swap(_resized);
  return out;
}

}  // namespace velkor::engine
