/*
 * Turns a figure's strike clock and defence channels into the angles and positions of its arms.
 * `animate` builds one `Stroke` and passes it to the routine for the figure's id; the routine
 * takes its angles from `angle` and `response` and hands them to `_arm`, which solves the joints
 * in `bend`, places two parts and returns the wrist. That wrist has to be known before the held
 * part can be placed, and the flare comes after it because its point rides on that part.
 */
#include "arena/staff_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = std::numbers::pi;
// Half the height of the soft zone about the ground line in `bend`.
constexpr double KNEE = 0.7;
// Size of the stack buffer in `_fabric`; an outline with more points is cut short.
constexpr int FABRIC_POINTS = 16;

double S(double a, double b, double x) { return FigureMath::cubic(a, b, x); }
Color faded(Color c, double alpha) { return c.with_alpha(static_cast<float>(alpha)); }

}  // namespace

StaffPose::Stroke::Stroke(const Frame& in) {
  const double strength = in.strong ? 1.13 : 1.0;
  alt = in.alternate ? -1.0 : 1.0;
  gather = S(0.0, 0.43, in.pre) * (1.0 - S(0.37, 0.96, in.pre)) * strength;
  send = S(0.39, 1.0, in.pre) * (1.0 - S(0.0, 0.72, in.post)) * strength;
  snap = 0.63 * strength * std::sin(PI * S(0.0, 0.66, in.post));
  settle = 0.73 * std::sin(PI * S(0.45, 1.0, in.post));
  charge = S(0.08, 0.87, in.pre) * (1.0 - S(0.1, 0.52, in.post));
  breath = 0.041 * std::sin(2.35 * in.time);
  wave = 0.079 * std::sin(2.13 * in.time - 0.8);
  turn = in.aim * send;
  // The throw owns the arms from late in the wind-up to early in the recovery.
  const double free = 1.0 - S(0.04, 0.77, in.pre) + S(0.19, 0.91, in.post);
  // Dividing by the sum keeps the three shares together within `free`: guard 1 and hurt 1 get half
  // of it each. Below a sum of 1 the divisor stays 1, so weak reactions are not blown up.
  const double share = free / std::max(1.0, in.guard + in.hurt + in.evade);
  ward = in.guard * share;
  flinch = in.hurt * share;
  slip = in.evade * share;
  bank = slip * in.side;
  push = in.recoil * share;
}

StaffPose::Triple StaffPose::Stroke::response(const Triple& block, const Triple& hit, const Triple& duck,
                                              const Triple& turn_away) const {
  Triple r{};
  for (size_t k = 0; k < 3; ++k) {
    // `bank` carries the sign of the side, so one turn-away triple serves both directions. Recoil
    // nudges the pose from block towards hit and adds nothing where the two agree.
    r[k] = block[k] * ward + hit[k] * flinch + duck[k] * slip + turn_away[k] * bank + (hit[k] - block[k]) * 0.23 * push;
  }
  // A partial reaction is carried more by the upper arm, less by the held part.
  const double lead = 1.0 - (ward + flinch + slip);
  // At a full reaction `lead` is 0 and the triple passes unchanged; at half, the factors are
  // 1.145, 0.96 and 0.805.
  return Triple{r[0] * (1.0 + 0.29 * lead), r[1] * (1.0 - 0.08 * lead), r[2] * (1.0 - 0.39 * lead)};
}

const StaffPose::Hero* StaffPose::hero(std::string_view id) {
  for (const Hero& h : HEROES) {
    if (h.id == id) return &h;
  }
  // The routines dereference the result unchecked, so their four ids must stay in `HEROES`.
  return nullptr;
}

// `alt` is 1 or -1, so weights 0.5 and 0.2 for send give 0.7 on a plain strike and 0.3 on an
// alternate one.
double StaffPose::angle(const Weights& w, const Stroke& s) {
  return w[0] * s.breath + w[1] * s.wave + w[2] * s.gather + (w[3] + w[4] * s.alt) * s.send + w[5] * s.snap +
         w[6] * s.settle + w[7] * s.turn;
}

StaffPose::Triple StaffPose::response(const Arm& arm, const Stroke& s) {
  return s.response(arm.responses[0], arm.responses[1], arm.responses[2], arm.responses[3]);
}

// Both angles are turns from the drawn pose; `lower` is not relative to `upper`. `ferrule` is the
// offset from grip to foot, already turned with the staff.
StaffPose::Bend StaffPose::bend(Vec2 shoulder, Vec2 a, Vec2 b, Vec2 c, double upper, double lower,
                                const Vec2* ferrule) {
  Bend out;
  out.upper = upper;
  out.lower = lower;
  out.elbow = shoulder + (b - a).rotated(upper);
  out.wrist = out.elbow + (c - b).rotated(lower);
  if (!ferrule) return out;
  const double excess = out.wrist.y + ferrule->y - GROUND;
  if (excess <= -KNEE) return out;
  // The parabola meets both neighbours smoothly: a lift of 0 at -0.7, 0.175 at 0 and 0.7 at +0.7,
  // where the straight part takes over.
  const double rise = excess >= KNEE ? excess : (excess + KNEE) * (excess + KNEE) / (4.0 * KNEE);
  const Vec2 arm = out.wrist - shoulder;
  const double length = arm.length();
  if (length <= 0.0) return out;
  // Swung about the shoulder so the wrist rises by `rise`, kept to the
  // shoulder's left where both planted staves hang.
  const double target = PI - std::asin(std::clamp((arm.y - rise) / length, -0.98, 0.98));
  // Wrapped to half a turn either way, so the arm takes the short way round. Both segments then
  // turn by the same amount, which keeps the elbow's bend.
  const double delta = std::remainder(target - std::atan2(arm.y, arm.x), 2.0 * PI);
  out.upper += delta;
  out.lower += delta;
  out.elbow = shoulder + (b - a).rotated(out.upper);
  out.wrist = shoulder + arm.rotated(delta);
  return out;
}

FigurePerformer::Parts StaffPose::parts(std::string_view id) const {
  if (id == "ignis") return IGNIS;
  if (id == "morwen") return MORWEN;
  if (id == "thrag") return THRAG;
  if (id == "elowen") return ELOWEN;
  return {};
}

StaffPose::Frame StaffPose::frame_of(const FigureLayers& f) {
  return Frame{PoseBeat::of(f)};
}

void StaffPose::animate(FigureLayers& f) const {
  const Stroke s(frame_of(f));
  if (f.id == "ignis") {
    _fire(f, s);
  } else if (f.id == "morwen") {
    _soul(f, s);
  } else if (f.id == "thrag") {
    _storm(f, s);
  } else if (f.id == "elowen") {
    _forest(f, s);
  }
}

// The wrist returned is where the caller pins the staff or hand; `change[2]`, the held part's
// share, is left for the caller to add.
Vec2 StaffPose::_arm(FigureLayers& f, bool rear, Vec2 a, Vec2 b, Vec2 c, const Triple& change, double upper,
                     double lower, const Vec2* ferrule) {
  const Bend bent = bend(f.body(a), a, b, c, upper + change[0], lower + change[1], ferrule);
  f.put(rear ? "rear" : "upper", a, f.body(a), bent.upper);
  f.put(rear ? "sleeve" : "cuff", b, bent.elbow, bent.lower);
  return bent.wrist;
}

void StaffPose::_cover(FigureLayers& f, std::string_view key, Vec2 pin) {
  f.drape(key, pin, pin);
}

// Reads x, y pairs and carries each with the body; an odd last number is ignored.
void StaffPose::_fabric(FigureLayers& f, std::span<const double> coords, Color ink) {
  std::array<Vec2, FABRIC_POINTS> points;
  size_t n = 0;
  for (size_t i = 0; i + 1 < coords.size() && n < points.size(); i += 2) {
    points[n++] = f.body(Vec2(coords[i], coords[i + 1]));
  }
  f.fill(std::span<const Vec2>(points.data(), n), ink);
}

void StaffPose::_flare(FigureLayers& f, Vec2 p, Color ink, const Stroke& s) {
  const double k = s.charge;
  if (k < 0.03) return;
  const double radius = f.strong ? 14.0 : 10.0;
  const Color bright = FigureMath::lighten(ink, 0.64);
  // Six discs shrink from 1.57 to 0.37 of the radius while their opacity grows, which builds a
  // soft glow with a bright core.
  for (int i = 0; i < 6; ++i) f.dot(p, radius * (1.57 - 0.24 * i) * k, faded(ink, (0.036 + 0.027 * i) * k));
  f.dot(p, 3.2 * k, faded(FigureMath::lighten(bright, 0.54), 0.94 * k));
  // The marks close in as the charge grows: a basic strike's length falls from about 20.7 to 9.7.
  const double length = radius * (2.1 - 1.13 * k);
  for (int i = 0; i < 3; ++i) {
    const double theta = 2.0 * PI * i / 3.0 + 2.2 * f.pre + 3.0 * f.post;
    const auto along = [&](double turn, double reach) {
      return p + Vec2(std::cos(theta - turn), std::sin(theta - turn)) * (reach * length);
    };
    const Vec2 point = along(0.0, 1.0);
    const Vec2 elbow = along(0.32, 1.21);
    const Vec2 tail = along(0.73, 1.37);
    if (f.id == "thrag") {
      const std::array<Vec2, 4> bolt = {p + (point - p) * 0.31, point, elbow, tail};
      f.line(bolt, faded(bright, 0.79 * k), 1.2);
    } else if (f.id == "elowen") {
      const std::array<Vec2, 4> leaf = {point, point + (tail - point) * 0.63, tail, elbow};
      f.fill(leaf, faded(bright, k));
      const std::array<Vec2, 3> rib = {point, elbow, tail};
      f.line(rib, faded(ink, 0.63 * k), 1.4);
    } else {
      const std::array<Vec2, 3> curl = {tail, elbow, point};
      f.line(curl, faded(ink, 0.57 * k), 1.4);
    }
    f.dot(point, 1.33 * k, faded(bright, k));
  }
}

}  // namespace velkor
