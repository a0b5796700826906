#pragma once

// The placement rules of the frame's screen layer, shared by the duel view
// and the team arena.
namespace velkor::frame_rules {

// The inspection hint's top: under the ultimate notices while one lives,
// and under the banner as well while both live.
constexpr double hint_y(bool notice_lives, bool banner_lives) {
  if (!notice_lives) return 18.0;
  return banner_lives ? 191.0 : 143.0;
}

// Whether `side` is drawn in the own colours: the viewer's side, or side 0
// when the view has no viewer.
constexpr bool friendly(int side, int viewer_side) {
  return viewer_side < 0 ? side == 0 : side == viewer_side;
}

}  // namespace velkor::frame_rules
