#pragma once

// Reading a layered figure's recorded frame in the performer tests.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "arena/figure_layers.h"
#include "arena/hero_rig.h"

namespace velkor::layered_test {

// The pieces of the frame, in drawing order.
inline std::vector<int> pieces(const FigureLayers& f) {
  std::vector<int> out;
  for (const auto& c : f.commands()) {
    if (c.kind == FigureLayers::Kind::piece) out.push_back(c.piece);
  }
  return out;
}

// The `nth` placement of the piece `name` this frame, or none.
inline const FigureLayers::Command* nth_piece(const FigureLayers& f, std::string_view name, int nth = 0) {
  const int index = f.cut().find(name);
  for (const auto& c : f.commands()) {
    if (c.kind == FigureLayers::Kind::piece && c.piece == index && nth-- == 0) return &c;
  }
  return nullptr;
}

// Plays a whole strike from rest and expects every frame to place the same
// pieces in the same order on the same sides of the torso as at rest.
inline void expect_steady_order(HeroRig& rig, bool special) {
  const std::vector<int> first = pieces(*rig.layers);
  const int under = rig.layers->under_count();
  rig.strike(!rig.route.melee, special);
  double clock = rig.layers->time;
  for (int k = 0; k < 90 && rig.clip_playing(); ++k) {
    rig.tick(1.0 / 60.0, clock += 1.0 / 60.0, 1, 0, false);
    EXPECT_EQ(pieces(*rig.layers), first) << "frame " << k;
    EXPECT_EQ(rig.layers->under_count(), under) << "frame " << k;
  }
}

}  // namespace velkor::layered_test
