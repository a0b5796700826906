/*
 * Turns a clock reading into a figure's breath, sway, gesture and gaze values. configure() points
 * `profile` at the hero's row and sets the seed; sample() then works everything out afresh from
 * the clock, so nothing builds up between frames.
 */
#include "arena/run_cycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/figure_math.h"
#include "arena/hero_order.h"

namespace velkor {
namespace {

constexpr double PI = std::numbers::pi;

}  // namespace

const HeroTable<6> RunCycle::PROFILE = {{{
    {"ignis", {2.83, 3.8, 3.8, 1.42, 3.8, 5}},  {"slyva", {3.65, 4.7, 4.7, 1.66, 2.4, 4}},
    {"morwen", {3.98, 5.6, 4.2, 2.28, 3.5, 6}}, {"kage", {2.18, 3.4, 2.9, 0.87, 6.1, 8}},
    {"aurea", {3.45, 4.8, 4.9, 2.15, 3.1, 5}},  {"volt", {2.64, 4.6, 3.6, 1.66, 4.0, 7}},
    {"thrag", {3.14, 4.5, 3.9, 1.29, 3.8, 5}},  {"bombur", {2.57, 3.9, 3.4, 1.28, 3.4, 6}},
    {"elowen", {3.12, 3.7, 4.1, 1.82, 4.0, 5}}, {"vlad", {2.94, 3.0, 3.5, 1.64, 4.9, 7}},
    {"rune", {4.2, 3.3, 5.6, 2.05, 2.0, 4}},    {"pest", {2.37, 3.6, 3.3, 1.45, 4.5, 8}},
    {"lyra", {2.98, 4.6, 3.7, 2.14, 5.4, 6}},   {"orin", {3.53, 4.0, 4.6, 1.93, 3.3, 5}},
    {"saira", {2.26, 3.4, 3.2, 1.26, 5.9, 8}},  {"bran", {3.46, 4.8, 4.3, 1.85, 3.6, 5}},
    {"nima", {2.62, 3.5, 3.6, 1.61, 4.4, 7}},   {"eid", {3.37, 3.2, 3.0, 1.5, 3.8, 6}},
    {"solan", {3.18, 4.1, 4.4, 1.72, 2.9, 4}},  {"vesna", {2.71, 3.5, 3.3, 1.22, 4.8, 6}},
    {"nyxar", {3.78, 5.0, 4.8, 2.5, 3.2, 5}},   {"selene", {3.84, 4.7, 5.4, 2.21, 3.0, 3}},
    {"ragnar", {3.38, 4.0, 4.3, 1.89, 3.8, 5}}, {"iskra", {4.57, 4.6, 4.1, 2.33, 3.1, 2}},
}}};

void RunCycle::configure(std::string_view hero) {
  profile = &PROFILE.row(hero);
  // Counted from 1, so that only a hero outside the order has no offset.
  const std::optional<int> index = HeroOrder::index_of(hero);
  _seed = index ? (*index + 1) * 1.83 : 0.0;
}

void RunCycle::sample(double clock, double offset, double focus) {
  const Row& row = *profile;
  const double seed = _seed + offset;
  // One full turn for each breath period; the seed shifts it so that heroes do not breathe in
  // step.
  phase = clock * 2.0 * PI / row[BREATH_PERIOD] + seed;
  // Full focus stills all the channels except the breath, which keeps 28% of its depth.
  const double awake = 1.0 - std::clamp(focus, 0.0, 1.0);
  const double cycle = row[GESTURE_CYCLE];
  double within = std::fmod(clock + 0.57 * seed, cycle);
  // std::fmod keeps the sign of its first argument, so a negative time is brought back into the
  // cycle.
  if (within < 0.0) within += cycle;
  // Runs from 0 to 1 over the gesture, then stays at 1, where `sweep` is zero, until the cycle
  // starts over.
  const double u = std::clamp(within / row[GESTURE_LENGTH], 0.0, 1.0);
  breath = (std::sin(phase) + 0.12 * std::sin(2.0 * phase - 0.6)) * row[BREATH_DEPTH] * (0.28 + 0.72 * awake);
  sway = std::sin(0.51 * phase + 0.22) * row[SWAY_DEPTH] * awake;
  gesture = FigureMath::cubic(0.0, 0.35, u) * (1.0 - FigureMath::cubic(0.57, 1.0, u)) * awake;
  // Swings once each way; the second sine eases both ends.
  sweep = std::sin(2.0 * PI * u) * std::sin(PI * u) * awake;
  pulse = std::sin(4.0 * PI * u) * gesture;
  // The row's gaze is in degrees and is turned into radians here.
  gaze = row[GAZE] * PI / 180.0 * (gesture - 0.37 * sweep);
  guard = std::sin(phase - 0.65) * awake;
}

}  // namespace velkor
