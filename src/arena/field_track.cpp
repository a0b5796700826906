/*
 * Scales x by the full width and maps y from the back edge of a floor band (0) to its front edge
 * (1).
 */
#include "arena/field_track.h"

namespace velkor {

namespace {
constexpr double DUEL_BACK = 0.515;
constexpr double DUEL_DEPTH = 0.142;  // 0.657 − 0.515
constexpr double TEAM_WIDTH = 1920.0;
constexpr double TEAM_BACK = 505.0;
constexpr double TEAM_DEPTH = 305.0;
}  // namespace

engine::Vec2 FieldTrack::duel(FieldPosition at, engine::Vec2 viewport) {
  return {viewport.x * at.x, viewport.y * (DUEL_BACK + DUEL_DEPTH * at.y)};
}

engine::Vec2 FieldTrack::team(FieldPosition at) {
  // A y of 0.5 gives 505 + 152.5 = 657.5.
  return {TEAM_WIDTH * at.x, TEAM_BACK + TEAM_DEPTH * at.y};
}

}  // namespace velkor
