/*
 * Times one strike at a time from a per-hero row of numbers and reports it as two envelopes, coil
 * for the wind-up and drive for the blow. configure selects the row, begin fixes the timing, and
 * sample then maps elapsed time to the envelopes until it ends the strike itself. set_target works
 * apart from that timing and sets only aim and reach.
 */
#include "arena/duel_motion.h"

#include <algorithm>
#include <cmath>

#include "arena/figure_math.h"

namespace velkor {

// Columns 2, 3 and 9 carry no behaviour and stay 0.
const HeroTable<10> DuelMotion::PROFILES = {{{
    {"ignis", {225, 259, 0, 0, 0.43, 0.33, 0.228, -16, 11, 0}},
    {"slyva", {173, 146, 0, 0, 0.65, 0.44, 0.109, 13, -9, 0}},
    {"morwen", {243, 272, 0, 0, 0.63, 0.46, 0.268, -15, 13, 0}},
    {"kage", {190, 148, 0, 0, 0.74, 0.29, 0.092, -31, 18, 0}},
    {"aurea", {183, 151, 0, 0, 0.59, 0.43, 0.143, -20, -14, 0}},
    {"volt", {180, 142, 0, 0, 0.63, 0.39, 0.142, 19, -15, 0}},
    {"thrag", {205, 235, 0, 0, 0.49, 0.42, 0.179, -11, 14, 0}},
    {"bombur", {259, 286, 0, 0, 0.69, 0.47, 0.289, -8, -7, 0}},
    {"elowen", {239, 267, 0, 0, 0.55, 0.37, 0.249, 13, -17, 0}},
    {"vlad", {193, 158, 0, 0, 0.73, 0.31, 0.092, 16, -11, 0}},
    {"rune", {174, 130, 0, 0, 0.68, 0.51, 0.171, -18, -6, 0}},
    {"pest", {214, 251, 0, 0, 0.52, 0.38, 0.293, 9, -18, 0}},
    {"lyra", {234, 283, 0, 0, 0.49, 0.35, 0.208, 16, -13, 0}},
    {"orin", {189, 148, 0, 0, 0.67, 0.41, 0.147, 18, -16, 0}},
    {"saira", {195, 163, 0, 0, 0.72, 0.3, 0.103, -19, 19, 0}},
    {"bran", {178, 142, 0, 0, 0.61, 0.48, 0.182, -9, -17, 0}},
    {"nima", {209, 243, 0, 0, 0.59, 0.39, 0.278, 19, 12, 0}},
    {"eid", {230, 278, 0, 0, 0.49, 0.4, 0.245, -12, -18, 0}},
    {"solan", {194, 159, 0, 0, 0.52, 0.43, 0.186, 13, -10, 0}},
    {"vesna", {267, 293, 0, 0, 0.46, 0.33, 0.193, -10, 19, 0}},
    {"nyxar", {248, 279, 0, 0, 0.57, 0.52, 0.267, -16, -12, 0}},
    {"selene", {241, 270, 0, 0, 0.54, 0.49, 0.248, -15, -9, 0}},
    {"ragnar", {185, 146, 0, 0, 0.64, 0.49, 0.156, 24, -18, 0}},
    {"iskra", {178, 153, 0, 0, 0.61, 0.47, 0.162, 22, -13, 0}},
}}};

// Leaves a running strike's release and return_time alone, but sample reads COIL_PEAK from the new
// row at once.
void DuelMotion::configure(std::string_view id, bool near, bool is_melee) {
  hero.assign(id);
  profile = &PROFILES.row(id);
  close = near;
  melee = is_melee;
}

double DuelMotion::home() const {
  return column(close ? REST_MELEE : REST_RANGED);
}

void DuelMotion::set_target(engine::Vec2 delta, bool small) {
  // The floor of 96 keeps the pitch moderate when the figures nearly overlap; the absolute value
  // makes it the same for both facings.
  const double pitch = std::atan2(delta.y + (small ? 72.0 : 0.0), std::max(96.0, std::abs(delta.x)));
  aim_height = std::clamp(pitch * 34.0, -17.0, 20.0);
  // A distance of 540 gives 260 / 520 = 0.5; the limits are reached at 113.6 and 800.
  extension = std::clamp((std::abs(delta.x) - 280.0) / 520.0, -0.32, 1.0);
}

void DuelMotion::begin(double preparation, double travel, bool special, std::string_view, int) {
  lead = preparation;
  // The strike leaves early enough to land at lead: 0.45 with a flight of 0.228 releases at 0.222.
  // The floor keeps the division in sample away from zero.
  release = std::max(0.04, lead - travel);
  return_time = column(RETURN_TIME) * (special ? 1.14 : 1.0);
  active = true;
  sample(0.0);
}

double DuelMotion::recover() const {
  // Part of the flight is added to the recovery: 0.33 + 0.42 * 0.228 is about 0.426 s.
  return return_time + 0.42 * std::max(0.0, lead - release);
}

void DuelMotion::sample(double elapsed) {
  if (!active) return;
  const double recovery = recover();
  if (elapsed >= release + recovery) {
    stop();
    return;
  }
  const double before = std::clamp(elapsed / release, 0.0, 1.0);
  const double after = std::clamp((elapsed - release) / recovery, 0.0, 1.0);
  const double peak = column(COIL_PEAK);
  coil = FigureMath::cubic(0.0, peak, before) * (1.0 - FigureMath::cubic(peak, 0.98, before));
  // The push starts before the coil is deepest, at 0.3225 of the wind-up for a peak of 0.43, is
  // full at the release and is gone at 0.77 of the recovery.
  drive = FigureMath::cubic(0.75 * peak, 1.0, before) * (1.0 - FigureMath::cubic(0.1, 0.77, after));
}

void DuelMotion::stop() {
  active = false;
  coil = 0.0;
  drive = 0.0;
}

}  // namespace velkor
