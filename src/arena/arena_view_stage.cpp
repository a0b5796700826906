// The stage of the duel: its name, the choice per round and the switch with
// its ambience.
#include <algorithm>
#include <array>

#include "arena/arena_view.h"
#include "core/seeded_rng.h"
#include "kit/audio_fx.h"

namespace velkor {

std::string_view ArenaView::stage_name(int index) {
  return STAGE_NAMES[static_cast<std::size_t>(std::clamp(index, 0, StagePainter::STAGE_COUNT - 1))];
}

int ArenaView::stage_for(int round_index, int living, int64_t table_seed) {
  if (living <= 2) return 7;  // the final's stage
  std::array<int, 7> order = {0, 1, 2, 3, 4, 5, 6};
  const int cycle = std::max(0, round_index - 1);
  SeededRng rng(table_seed ^ (static_cast<int64_t>(cycle / 7) * 65471));
  // Position 0 is never touched: every block of seven rounds opens on stage 0.
  for (int i = 6; i >= 2; --i) {
    const auto j = static_cast<std::size_t>(rng.randi_range(1, i));
    std::swap(order[static_cast<std::size_t>(i)], order[j]);
  }
  return order[static_cast<std::size_t>(cycle % 7)];
}

void ArenaView::set_stage(int index) {
  stage = std::clamp(index, 0, StagePainter::STAGE_COUNT - 1);
  _ready_stage_picture();
  AudioFX::set_stage(stage);
  request_redraw();
}

void ArenaView::on_exit_tree() {
  engine::Control::on_exit_tree();
  AudioFX::set_stage(-1);  // the stage ambience ends with the view
}

}  // namespace velkor
