// Hits and their traces: the damage floaters and the slab of HP just lost.
#include "arena/arena_view.h"

namespace velkor {

std::optional<VelkorHud::LossTrace> ArenaView::hp_trace(int uid) const {
  const auto it = _loss_traces.find(uid);
  if (it == _loss_traces.end()) return std::nullopt;
  return it->second;
}

// The hit's floaters and traces come with the event playback.
void ArenaView::_handle_damage_float(const ArenaEvent& /*event*/, int /*uid*/, Vec2 /*pos*/) {}
void ArenaView::_trace_impact(const ArenaEvent& /*event*/) {}

}  // namespace velkor
