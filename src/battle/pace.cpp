/*
 * Converts between battle time and wall time by walking the phases in order, carrying the end of
 * the previous phase as `start`.
 */
#include "battle/pace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/text_format.h"

namespace velkor {

double Pace::wall_time(double combat_seconds) {
  double start = 0.0;
  double wall = 0.0;
  for (const auto& phase : PHASES) {
    // The clamp takes only the part of the time inside this phase: 12 s of battle is 9 / 0.6 = 15
    // plus 3 / 1 = 3, so 18 wall seconds. Time past the last phase adds nothing.
    wall += std::clamp(combat_seconds - start, 0.0, phase.until - start) / phase.rate;
    if (combat_seconds <= phase.until) break;
    start = phase.until;
  }
  return wall;
}

double Pace::game_time(double wall_with_intro) {
  // During the intro this is 0, so battle time stays 0. After 19 wall seconds 18 remain: 15 use up
  // the first phase and 3 more reach 9 + 3 = 12.
  double wall = std::max(0.0, wall_with_intro - INTRO);
  double start = 0.0;
  for (const auto& phase : PHASES) {
    const double span = (phase.until - start) / phase.rate;
    if (wall <= span) return start + wall * phase.rate;
    wall -= span;
    start = phase.until;
  }
  return PHASES.back().until;
}

double Pace::rate(double combat_seconds) {
  for (const auto& phase : PHASES) {
    // Strictly greater, so a boundary belongs to the phase that follows: 9.0 answers 1.0, not 0.6.
    if (phase.until > combat_seconds) return phase.rate;
  }
  return PHASES.back().rate;
}

std::string Pace::label(double speed) {
  const double whole = TextFormat::round_half_away(speed);
  const double tolerance = speed > 1.0 ? 0.00001 * speed : 0.00001;
  if (std::abs(speed - whole) < tolerance) return TextFormat::integer(TextFormat::round_to_int(speed)) + "×";
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), speed);
  std::string text(buffer.data(), result.ptr);
  std::replace(text.begin(), text.end(), '.', TextFormat::DECIMAL_COMMA);
  return text + "×";
}

}  // namespace velkor
