/*
 * Collects resized controls and hands them over by swapping vectors, so that list memory
 * circulates between the queue and its reader.
 */
#include "engine/layout_queue.h"

#include "engine/control.h"

namespace velkor::engine {

void LayoutQueue::queue_resized(Control& control) {
  _resized.emplace_back(&control);
}

std::vector<NodeRef<Control>> LayoutQueue::take_resized() {
  std::vector<NodeRef<Control>> out = std::move(_spare);
  _spare = {};
  out.clear();
  // The queue continues in the spare's memory while the caller receives the filled list.
  out.swap(_resized);
  return out;
}

void LayoutQueue::keep_room(std::size_t count) {
  _resized.reserve(count);
  _spare.reserve(count);
}

void LayoutQueue::give_back(std::vector<NodeRef<Control>> read) {
  read.clear();
  // Keeps the larger buffer of the two.
  if (read.capacity() > _spare.capacity()) _spare = std::move(read);
}

}  // namespace velkor::engine
