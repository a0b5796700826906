#pragma once

namespace velkor {

// A point of the arena floor: x the fraction of the field's width from its
// left edge, y the depth across the floor band (0 its back edge, 1 its front).
struct FieldPosition {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const FieldPosition&, const FieldPosition&) = default;
};

}  // namespace velkor
