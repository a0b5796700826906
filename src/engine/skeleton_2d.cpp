/*
 * Keeps joints and their transforms in two parallel arrays that share an index. Setters change the
 * rest, pin or pose, and the transforms stay as they were until update() is called. The joint
 * index is not checked outside add_joint().
 */
#include "engine/skeleton_2d.h"

namespace velkor::engine {

Skeleton2D::Skeleton2D(int capacity) {
  _joints.reserve(static_cast<size_t>(capacity > 0 ? capacity : 1));
  _transforms.reserve(_joints.capacity());
}

int Skeleton2D::add_joint(std::string name, int parent, Vec2 rest) {
  // Refusing to grow past the reserved capacity keeps references and spans into both arrays valid
  // while joints are added.
  if (_joints.size() == _joints.capacity()) return -1;
  if (parent != NO_PARENT && (parent < 0 || parent >= joint_count())) return -1;
  Joint joint;
  joint.name = std::move(name);
  joint.parent = parent;
  joint.rest = joint.pin = joint.position = rest;
  _joints.push_back(std::move(joint));
  _transforms.emplace_back();
  return joint_count() - 1;
}

int Skeleton2D::find(std::string_view name) const {
  for (int i = 0; i < joint_count(); ++i) {
    if (_joints[static_cast<size_t>(i)].name == name) return i;
  }
  return -1;
}

void Skeleton2D::set_rest(int joint, Vec2 rest) {
  Joint& j = _joints[static_cast<size_t>(joint)];
  j.rest = rest;
  if (!j.own_pin) j.pin = rest;
}

void Skeleton2D::set_pin(int joint, Vec2 pin) {
  Joint& j = _joints[static_cast<size_t>(joint)];
  j.pin = pin;
  // From now on set_rest() leaves this pin where it is.
  j.own_pin = true;
}

void Skeleton2D::set_turn_factor(int joint, double factor) { _joints[static_cast<size_t>(joint)].turn_factor = factor; }

void Skeleton2D::set_pose(int joint, Vec2 position, double angle) {
  Joint& j = _joints[static_cast<size_t>(joint)];
  j.position = position;
  j.angle = angle;
}

void Skeleton2D::reset_pose() {
  for (Joint& j : _joints) {
    j.position = j.rest;
    j.angle = 0.0;
  }
}

void Skeleton2D::update() {
  for (size_t i = 0; i < _joints.size(); ++i) {
    const Joint& j = _joints[i];
    // p -> R (p - pin) + pin + (position - rest)
    const Transform2D turn = Transform2D::rotation(j.angle * j.turn_factor);
    // The pin maps to itself when position equals rest. With the pin at (10, 0) and a half turn
    // the offset is (20, 0), so the point (12, 0) lands on (8, 0).
    _transforms[i] = {turn.x, turn.y, j.pin - turn.basis_xform(j.pin) + (j.position - j.rest)};
  }
}

Vec2 Skeleton2D::local_position(int joint) const {
  const Joint& j = _joints[static_cast<size_t>(joint)];
  if (j.parent == NO_PARENT) return j.position;
  const Joint& p = _joints[static_cast<size_t>(j.parent)];
  // This uses the parent's full angle; turn factors affect just the transforms.
  return (j.position - p.position).rotated(-p.angle);
}

double Skeleton2D::local_rotation(int joint) const {
  const Joint& j = _joints[static_cast<size_t>(joint)];
  return j.parent == NO_PARENT ? j.angle : j.angle - _joints[static_cast<size_t>(j.parent)].angle;
}

}  // namespace velkor::engine
