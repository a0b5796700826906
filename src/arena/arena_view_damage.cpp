// Hits and their traces: the damage floaters and the slab of HP just lost.
#include "arena/arena_view.h"

namespace velkor {

std::optional<VelkorHud::LossTrace> ArenaView::hp_trace(int uid) const {
  const auto it = _loss_traces.find(uid);
  if (it == _loss_traces.end()) return std::nullopt;
  return it->second;
}

}  // namespace velkor
