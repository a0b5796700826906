/*
 * Holds the round number and the clock values for a drawer elsewhere; each setter asks for a
 * redraw.
 */
#include "screens/round_plaque.h"

#include <algorithm>

namespace velkor {

RoundPlaque::RoundPlaque(std::string name) : engine::Control(std::move(name)) {
  set_mouse_filter(MouseFilter::ignore);
}

void RoundPlaque::configure(int round) {
  round_number = round;
  request_redraw();
}

void RoundPlaque::set_time(double elapsed, double limit) {
  _remaining_seconds = std::max(0.0, limit - elapsed);
  // The floor prevents division by zero: a limit of 0 gives share 0.
  _fill_share = std::clamp(_remaining_seconds / std::max(0.01, limit), 0.0, 1.0);
  request_redraw();
}

}  // namespace velkor
