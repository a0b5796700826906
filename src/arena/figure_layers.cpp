// The frame of the layered parts: sampling (fade or performer), recording
// the performer's commands, blending rigid placements across transitions,
// and drawing torso, pieces and strokes.

#include "arena/figure_layers.h"

#include <algorithm>
#include <cmath>

#include "arena/figure_math.h"
#include "arena/figure_performer.h"
#include "arena/hero_rig.h"
#include "engine/affine_blend.h"
#include "engine/canvas.h"
#include "engine/texture.h"
#include "engine/triangulator.h"

namespace velkor {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

namespace {

// Starting capacities, not limits: the buffers grow past them when a frame needs more.
constexpr size_t COMMAND_RESERVE = 96;
constexpr size_t POINT_RESERVE = 1024;
constexpr double MIN_ALPHA = 0.004;
constexpr size_t PROP = joint_index(FigureJoint::Prop);

// Read right to left: the pivot moves to the origin, the piece is scaled, then turned, then moved
// to dest, so the pivot lands exactly on dest. With pivot (100, 100), dest (110, 90), no turn and
// scale 2, the point (105, 100) lands on (120, 90).
Transform2D place(Vec2 pivot, Vec2 dest, double angle, Vec2 scale) {
  const Transform2D turn_scale = Transform2D::rotation(angle) * Transform2D::scaling(scale);
  return Transform2D::translation(dest) * turn_scale * Transform2D::translation(-pivot);
}

}  // namespace

int FigureLayers::Cut::find(std::string_view name) const {
  const auto it = by_name.find(name);
  return it == by_name.end() ? -1 : it->second;
}

FigureLayers::FigureLayers() = default;
FigureLayers::~FigureLayers() = default;

// Must run before the other rig calls. The rig is kept by address and has to outlive this object,
// its pose must already be filled, and the performer must not be null.
void FigureLayers::bind(const HeroRig& owner, Vec2 offset, Vec2 ratio, std::unique_ptr<FigurePerformer> performer) {
  _rig = &owner;
  id = owner.hero;
  _artist = std::move(performer);
  _cut = cut_for(id, offset, ratio, *_artist);
  _commands.reserve(COMMAND_RESERVE);
  _pool.reserve(POINT_RESERVE);
  // Indexed by piece number, like Command::piece; the zero flags make the first frame draw
  // unblended.
  _previous.assign(_cut->pieces.size(), Transform2D());
  _has_previous.assign(_cut->pieces.size(), 0);
  // Resized, not just reserved, because the torso vertices are written by index.
  _torso_points.resize(_cut->body.mesh.rest.size());
  // A draped piece is drawn from its finer mesh, made here for every piece
  // (once for the cut, which the figures of a hero share): the first frame
  // that drapes one then finds it, and the points' room fits it.
  size_t largest = 0;
  for (const Piece& piece : _cut->pieces) {
    if (!piece.has_fine) {
      piece.fine = subdivide(piece.mesh);
      piece.has_fine = true;
    }
    largest = std::max({largest, piece.mesh.rest.size(), piece.fine.rest.size()});
  }
  _piece_points.reserve(largest * 4 + 16);
  _piece_colors.reserve(largest * 4 + 16);
  _stroke_pixels.reserve(POINT_RESERVE);
  _fill_indices.reserve(POINT_RESERVE * 3);
  tip = owner.pose[PROP];
  _previous_tip = tip;
}

void FigureLayers::set_underlay(std::shared_ptr<const engine::Texture> picture) {
  // The old picture is dropped first, so a refused one leaves none.
  _underlay = nullptr;
  if (!picture || picture->width() <= 0 || picture->height() <= 0 || !(_rig->extent.y > 0.0)) return;
  const double shape = static_cast<double>(picture->width()) / picture->height();
  // Compares the two aspect ratios: on a square figure a picture of 1030 x 1000 is 3 % off and
  // refused.
  if (std::abs(shape / (_rig->extent.x / _rig->extent.y) - 1.0) > 0.02) return;
  _underlay = std::move(picture);
  // The picture fills the art square; the outermost 0.3 % is never sampled,
  // as on the hero's own picture.
  constexpr int SIDE = GRID + 1;
  _underlay_uv.resize(static_cast<size_t>(SIDE * SIDE));
  for (int row = 0; row < SIDE; ++row) {
    for (int col = 0; col < SIDE; ++col) {
      // The order is row by row, matching the rig's grid points. Only border vertices are moved by
      // the clamp: column 0 becomes 0.003, while column 1 stays at about 0.042.
      _underlay_uv[static_cast<size_t>(row * SIDE + col)] =
          Vec2(std::clamp(col / double(GRID), 0.003, 0.997), std::clamp(row / double(GRID), 0.003, 0.997));
    }
  }
}

void FigureLayers::paint_underlay(engine::Canvas& item, Color tint) const {
  if (!_underlay || _rig->points.size() != _underlay_uv.size()) return;
  item.draw_triangles(_underlay, _rig->points, _underlay_uv, std::span<const Color>(&tint, 1), _rig->indices);
}

const DefenseMotion& FigureLayers::reaction() const {
  return _rig->reaction;
}
double FigureLayers::wind() const {
  return _rig->wind;
}
double FigureLayers::recovery() const {
  return _rig->recovery;
}

// Keeps the current placements as the start of the next blend, so it has to run before sample()
// clears the commands. If a piece was put twice, the later placement wins. Draped pieces are left
// out and therefore change without blending.
void FigureLayers::capture() {
  std::fill(_has_previous.begin(), _has_previous.end(), 0);
  for (const Command& c : _commands) {
    if (c.kind != Kind::piece || c.draped || c.piece < 0) continue;
    _previous[static_cast<size_t>(c.piece)] = c.placement;
    _has_previous[static_cast<size_t>(c.piece)] = 1;
  }
  _previous_tip = tip;
}

void FigureLayers::sample(double clock) {
  const HeroRig& r = *_rig;
  const bool fallen = r.down > 0.0;
  const bool celebrating = r.victory > 0.0;
  // Returning here freezes the last recorded frame, since commands, time and fade state all stay
  // as they were.
  if (r.control && !fallen && !celebrating) return;
  if (fallen || celebrating) {
    if (!_fading) {
      _fade_start = clock;
      _fading = true;
    }
    // The fastest term wins. The clock term alone reaches 1 after a sixth of a clock unit, so the
    // fade completes even if down or victory stays small.
    const double amount = std::max({r.down * 3.1, r.victory * 5.5, (clock - _fade_start) * 6.0});
    _return = FigureMath::cubic(0.0, 1.0, amount);
    return;
  }
  _fading = false;
  _return = 0.0;
  time = clock;
  active = r.clip_playing();
  strong = r.strong;
  alternate = r.variant < 0;
  // With wind 0.4 and recovery 0.5, an action time of 0.2 gives pre 0.5 and post 0, and 0.65 gives
  // pre 1 and post 0.5. The floor of 0.001 prevents a division by zero.
  pre = active ? std::clamp(r.action_time / std::max(0.001, r.wind), 0.0, 1.0) : 0.0;
  post = active ? std::clamp((r.action_time - r.wind) / std::max(0.001, r.recovery), 0.0, 1.0) : 0.0;
  // Aim saturates once the height passes 10.2 either way.
  aim = std::clamp(r.route.aim_height / 34.0, -0.3, 0.3);
  _commands.clear();
  _pool.clear();
  // Zero draws the torso under everything unless the performer calls behind_torso().
  _under_count = 0;
  tip = r.pose[PROP];
  // The performer reads the fields set above and appends to the cleared buffers, so it must come
  // after both. It may also move the tip, which is why the tip is blended afterwards.
  _artist->animate(*this);
  if (r.pose_mix < 1.0) tip = _previous_tip + (tip - _previous_tip) * r.pose_mix;
}

// While fading, the point slides from the recorded tip to the rig's own prop joint.
FigureLayers::Vec2 FigureLayers::socket() const {
  return _rig->local_point(tip).lerp(_rig->local_point(_rig->pose[PROP]), _return);
}

// ---- recording

Transform2D FigureLayers::blended(int piece, const Transform2D& placement, Vec2 hinge) const {
  const double mix = _rig->pose_mix;
  // A piece absent from the captured frame has nothing to blend from and appears at its new
  // placement at once.
  if (mix >= 1.0 || !_has_previous[static_cast<size_t>(piece)]) return placement;
  const Transform2D& from = _previous[static_cast<size_t>(piece)];
  Transform2D out = engine::AffineBlend::blend(from, placement, mix);
  const Vec2 target = from.xform(hinge).lerp(placement.xform(hinge), mix);
  // Blending the transforms can let the hinge drift, so the result is shifted until the hinge lies
  // on the straight line between its two positions. For a hinge going from (10, 0) to (20, 0) at
  // mix 0.25, that point is (12.5, 0).
  out.origin += target - out.xform(hinge);
  return out;
}

void FigureLayers::record_piece(int piece, const Transform2D& placement, bool draped) {
  Command c;
  c.kind = Kind::piece;
  c.piece = piece;
  c.draped = draped;
  c.placement = placement;
  _commands.push_back(c);
}

Transform2D FigureLayers::put(std::string_view key, Vec2 pivot, Vec2 dest, double angle, Vec2 scale) {
  const Transform2D placement = place(pivot, dest, angle, scale);
  const int piece = _cut->find(key);
  // An unknown key records nothing but still returns the placement, unblended.
  if (piece < 0) return placement;
  const Transform2D recorded = blended(piece, placement, pivot);
  record_piece(piece, recorded, false);
  return recorded;
}

void FigureLayers::drape(std::string_view key, Vec2 pivot, Vec2 dest, double angle, Vec2 scale) {
  const int piece = _cut->find(key);
  if (piece < 0) return;
  record_piece(piece, place(pivot, dest, angle, scale), true);
}

// Lays the segment src_a to src_b onto dst_a to dst_b, stretching along it and scaling across it
// by width. A source of length 50 on a target of length 60 is stretched by 1.2 while its thickness
// follows width alone.
void FigureLayers::link(std::string_view key, Vec2 src_a, Vec2 src_b, Vec2 dst_a, Vec2 dst_b, double width) {
  const int piece = _cut->find(key);
  if (piece < 0) return;
  const Vec2 src = src_b - src_a;
  const Vec2 dst = dst_b - dst_a;
  const double src_length = std::max(0.001, src.length());
  const double stretch = dst.length() / src_length;
  const Vec2 u = src / src_length;
  const Vec2 v(-u.y, u.x);
  // A target of zero length has no direction, so the source's is used.
  const Vec2 du = dst.length() > 0.0 ? dst / dst.length() : u;
  const Vec2 dv(-du.y, du.x);
  // Source frame (u, v) onto the destination frame (du × stretch, dv × width).
  const Transform2D to_source(Vec2(u.x, v.x), Vec2(u.y, v.y), Vec2());
  // Applied after to_source, which turns an art offset into its amounts along u and across it.
  const Transform2D from_frame(du * stretch, dv * width, Vec2());
  const Transform2D placement =
      Transform2D::translation(dst_a) * from_frame * to_source * Transform2D::translation(-src_a);
  record_piece(piece, blended(piece, placement, src_a), false);
}

void FigureLayers::line(std::span<const Vec2> points, Color color, double width) {
  if (points.size() < 2 || color.a <= MIN_ALPHA) return;
  Command c;
  c.kind = Kind::line;
  c.color = color;
  c.size = width;
  // The start index is taken before the points are appended. An index stays valid when the pool
  // reallocates, and the copy lets the caller's points be temporary.
  c.first = static_cast<int>(_pool.size());
  c.count = static_cast<int>(points.size());
  _pool.insert(_pool.end(), points.begin(), points.end());
  _commands.push_back(c);
}

void FigureLayers::fill(std::span<const Vec2> points, Color color) {
  if (points.size() < 3 || color.a <= MIN_ALPHA) return;
  Command c;
  c.kind = Kind::fill;
  c.color = color;
  c.first = static_cast<int>(_pool.size());
  c.count = static_cast<int>(points.size());
  _pool.insert(_pool.end(), points.begin(), points.end());
  _commands.push_back(c);
}

void FigureLayers::dot(Vec2 center, double radius, Color color) {
  // Written this way round, the test also rejects a NaN radius.
  if (!(radius > 0.0) || color.a <= MIN_ALPHA) return;
  Command c;
  c.kind = Kind::dot;
  c.color = color;
  c.size = radius;
  c.first = static_cast<int>(_pool.size());
  c.count = 1;
  _pool.push_back(center);
  _commands.push_back(c);
}

// ---- the body

Vec2 FigureLayers::carry(Vec2 p) const {
  const std::vector<Vec2>& grid = _rig->points;
  // Points outside the art square are carried as the nearest point on its edge.
  const Vec2 g(std::clamp(p.x / STEP, 0.0, double(GRID)), std::clamp(p.y / STEP, 0.0, double(GRID)));
  // At p.x = 300 the cell is 23 with sx = 1, so the neighbours read below stay inside the grid.
  const int x = std::min(GRID - 1, static_cast<int>(g.x));
  const int y = std::min(GRID - 1, static_cast<int>(g.y));
  const size_t i = static_cast<size_t>(y * (GRID + 1) + x);
  const double sx = g.x - x;
  const double sy = g.y - y;
  // Each cell is two triangles split along sx + sy = 1; i + 25 is the vertex one row down. For p =
  // (130, 40) the cell is x 10, y 3, so i = 85 with sx 0.4 and sy 0.2, and vertices 85, 86 and 110
  // weigh 0.4, 0.4 and 0.2. Both formulas agree on the diagonal, so no crack opens there.
  if (sx + sy <= 1.0) return grid[i] * (1.0 - sx - sy) + grid[i + 1] * sx + grid[i + 25] * sy;
  return grid[i + 26] * (sx + sy - 1.0) + grid[i + 1] * (1.0 - sy) + grid[i + 25] * (1.0 - sx);
}

FigureLayers::Vec2 FigureLayers::body(Vec2 p) const {
  return _rig->art_point(carry(p));
}

// ---- drawing

void FigureLayers::paint(engine::Canvas& item, Color tint) const {
  const int count = static_cast<int>(_commands.size());
  // One step beyond the last command lets the torso be drawn even when every command lies behind
  // it, or when there are none.
  for (int k = 0; k <= count; ++k) {
    if (k == _under_count) paint_torso(item, tint);
    if (k == count) break;
    const Command& c = _commands[static_cast<size_t>(k)];
    if (c.kind == Kind::piece) {
      paint_piece(item, c, tint);
    } else {
      paint_stroke(item, c, tint);
    }
  }
}

void FigureLayers::paint_torso(engine::Canvas& item, Color tint) const {
  // Goes first so that the torso's holes show the painted body beneath.
  paint_underlay(item, tint);
  paint_torso_mesh(item, tint);
}

void FigureLayers::paint_torso_mesh(engine::Canvas& item, Color tint) const {
  const Body& torso = _cut->body;
  for (size_t v = 0; v < torso.mesh.rest.size(); ++v) {
    const int direct = torso.direct[v];
    // A vertex on a grid point copies it; the others are interpolated.
    _torso_points[v] = direct >= 0 ? _rig->points[static_cast<size_t>(direct)] : carry(torso.mesh.rest[v]);
  }
  item.draw_triangles(_rig->texture, _torso_points, torso.mesh.uv, std::span<const Color>(&tint, 1),
                      torso.mesh.indices);
}

void FigureLayers::paint_piece(engine::Canvas& item, const Command& c, Color tint) const {
  const Piece& piece = _cut->pieces[static_cast<size_t>(c.piece)];
  if (c.draped && !piece.has_fine) {
    // Normally done in bind() already. The members are mutable because the cut is shared and this
    // method is const.
    piece.fine = subdivide(piece.mesh);
    piece.has_fine = true;
  }
  const Mesh& mesh = c.draped ? piece.fine : piece.mesh;
  _piece_points.resize(mesh.rest.size());
  for (size_t v = 0; v < mesh.rest.size(); ++v) {
    const Vec2 placed = c.placement.xform(mesh.rest[v]);
    // A draped vertex is placed in art units and then bent with the body; a rigid one goes
    // straight to figure pixels.
    Vec2 q = c.draped ? carry(placed) : _rig->local_point(placed);
    // As the fade proceeds, a cut piece slides back to its rest place on the body, while a patch
    // stays put and loses alpha instead.
    if (_return > 0.0 && !piece.patch) q = q.lerp(carry(mesh.rest[v]), _return);
    _piece_points[v] = q;
  }
  Color colour = tint;
  if (piece.patch) colour.a = static_cast<float>(colour.a * (1.0 - _return));
  item.draw_triangles(_rig->texture, _piece_points, mesh.uv, std::span<const Color>(&colour, 1), mesh.indices);
}

void FigureLayers::paint_stroke(engine::Canvas& item, const Command& c, Color tint) const {
  Color colour(c.color.r * tint.r, c.color.g * tint.g, c.color.b * tint.b,
               static_cast<float>(c.color.a * tint.a * (1.0 - _return)));
  // Converts art units to figure pixels: at a height of 600 a line width of 1.5 becomes 3.
  const double size = _rig->extent.y / 300.0;
  const std::span<const Vec2> art = stroke_points(c);
  _stroke_pixels.resize(art.size());
  for (size_t i = 0; i < art.size(); ++i) _stroke_pixels[i] = _rig->local_point(art[i]);
  switch (c.kind) {
    case Kind::dot:
      item.draw_circle(_stroke_pixels[0], size * c.size, colour, true);
      break;
    case Kind::line:
      item.draw_polyline(_stroke_pixels, colour, std::max(0.7, size * c.size), true);
      break;
    case Kind::fill:
      _fill_indices.clear();
      // A contour that cannot be triangulated is left out of this frame.
      if (engine::Triangulator::triangulate(_stroke_pixels, _fill_indices)) {
        item.draw_triangles(nullptr, _stroke_pixels, {}, std::span<const Color>(&colour, 1), _fill_indices);
      }
      break;
    // paint() sends pieces elsewhere; the case only completes the switch.
    case Kind::piece:
      break;
  }
}

}  // namespace velkor
