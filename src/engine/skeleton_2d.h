#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

// A joint array (not a tree of nodes): each joint has a name, a parent that
// comes before it, and a rest position. Each frame the caller sets every
// joint's absolute position and angle; update() then gives each joint the
// rigid transform "turn by the angle about the pin, then move by position -
// rest", where the pin is the rest position unless set apart, and the angle
// may be scaled per joint. Nothing allocates after the joints are added.
class Skeleton2D {
 public:
  static constexpr int NO_PARENT = -1;

  explicit Skeleton2D(int capacity = 32);

  // The new joint's index; -1 when the skeleton is full or `parent` is not
  // an earlier joint (or NO_PARENT).
  int add_joint(std::string name, int parent, Vec2 rest);
  int joint_count() const { return static_cast<int>(_joints.size()); }
  // The first joint of that name, or -1.
  int find(std::string_view name) const;
  const std::string& name(int joint) const { return _joints[static_cast<size_t>(joint)].name; }
  int parent(int joint) const { return _joints[static_cast<size_t>(joint)].parent; }

  Vec2 rest(int joint) const { return _joints[static_cast<size_t>(joint)].rest; }
  // Moves the rest position (and a pin that followed it).
  void set_rest(int joint, Vec2 rest);
  // A fixed point to turn about instead of the rest position.
  void set_pin(int joint, Vec2 pin);
  // The share of the angle the transform turns by (1 by default).
  void set_turn_factor(int joint, double factor);

  // ---- the pose, absolute in the skeleton's space
  void set_pose(int joint, Vec2 position, double angle);
  Vec2 position(int joint) const { return _joints[static_cast<size_t>(joint)].position; }
  double angle(int joint) const { return _joints[static_cast<size_t>(joint)].angle; }
  // Every joint back at rest, angles 0.
  void reset_pose();

  // Recomputes every joint's transform from the pose.
  void update();
  const Transform2D& transform(int joint) const { return _transforms[static_cast<size_t>(joint)]; }
  std::span<const Transform2D> transforms() const { return _transforms; }

  // ---- the pose as bones relative to their parents
  // The joint's position from its parent's, turned back by the parent's
  // angle (a root: its position).
  Vec2 local_position(int joint) const;
  // Its angle less its parent's (a root: its angle).
  double local_rotation(int joint) const;

 private:
  struct Joint {
    std::string name;
    int parent = NO_PARENT;
    Vec2 rest;
    Vec2 pin;
    bool own_pin = false;
    double turn_factor = 1.0;
    Vec2 position;
    double angle = 0.0;
  };

  std::vector<Joint> _joints;
  std::vector<Transform2D> _transforms;
};

}  // namespace velkor::engine
