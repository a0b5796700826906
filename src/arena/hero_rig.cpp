// Binding a hero figure: the rest pose from the joint row, the skeleton, the
// strike clips, the mesh with its texture coordinates and its skin.

#include "arena/hero_rig.h"

#include <algorithm>
#include <cmath>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "arena/figure_performer.h"
#include "arena/figure_performers.h"
#include "catalog/game_database.h"

namespace velkor {

using engine::Vec2;

namespace {

constexpr auto cubic = FigureMath::cubic;
constexpr auto at = joint_index;

// The heroes whose layered mesh follows the Cloth joint at its sides; for the others that weight
// stays 0.
bool caped(std::string_view hero) {
  for (std::string_view h : {"vlad", "elowen", "vesna", "saira", "kage", "solan", "nyxar", "eid", "lyra", "nima",
                             "ignis", "morwen", "selene"}) {
    if (h == hero) return true;
  }
  return false;
}

// In the layered mesh the thighs of these heroes keep at least 0.55 of the leg weight instead of
// 0.14, so the knees bend a long robe less.
bool long_robed(std::string_view hero) {
  for (std::string_view h : {"ignis", "morwen", "lyra", "eid", "nyxar", "selene"}) {
    if (h == hero) return true;
  }
  return false;
}

}  // namespace

HeroRig::HeroRig() = default;
HeroRig::~HeroRig() = default;

bool HeroRig::bind(std::string_view id, const TexturePtr& image, double height) {
  if (!image) return false;
  return bind(id, image, engine::Rect2i(0, 0, image->width(), image->height()), height, FigurePerformers::make(id));
}

bool HeroRig::bind(std::string_view id, const TexturePtr& sheet, engine::Rect2i region, double height) {
  return bind(id, sheet, region, height, FigurePerformers::make(id));
}

// Binds a rig once: a second call returns false and changes nothing, as does a failed check below,
// since build runs after them all.
bool HeroRig::bind(std::string_view id, const TexturePtr& sheet, engine::Rect2i region, double height,
                   std::unique_ptr<FigurePerformer> performer) {
  if (_bound || !sheet || sheet->width() <= 0 || sheet->height() <= 0) return false;
  // The height test is written as a negation so that a value that is not a number is refused too.
  if (region.size.x <= 0 || region.size.y <= 0 || !(height > 0.0)) return false;
  if (region.position.x < 0 || region.position.y < 0 || region.position.x + region.size.x > sheet->width() ||
      region.position.y + region.size.y > sheet->height()) {
    return false;
  }
  const Vec2 page = sheet->size();
  // The region as a share of the sheet: on a 1200 by 600 sheet, a region of 300 by 600 at x 300
  // has offset (0.25, 0) and ratio (0.25, 1).
  const Vec2 offset(region.position.x / page.x, region.position.y / page.y);
  const Vec2 ratio(region.size.x / page.x, region.size.y / page.y);
  return build(id, sheet, offset, ratio, Vec2(region.size.x, region.size.y), height, std::move(performer));
}

// The order of steps matters. The marks feed the rest pose, the rest pose gives skeleton and mesh
// their joints, and route must be configured before build_clips reads its coil peak. The layers
// are created early because build_skeleton and build_mesh test for them, but bound last, to a
// finished rig.
bool HeroRig::build(std::string_view id, const TexturePtr& page, Vec2 offset, Vec2 ratio, Vec2 picture_size,
                    double height, std::unique_ptr<FigurePerformer> performer) {
  hero = std::string(id);
  key = hero_key(hero);
  const bool has_row = MARKS.find(id) != nullptr;
  reaction.configure(id);
  gait.configure(id);
  route.configure(id, false, GameDatabase::hero_combat(id) == "melee");
  marks = MARKS.row(id);
  _back_prop = back_hand_prop(id);

  texture = page;
  _offset = offset;
  _ratio = ratio;
  extent = Vec2(picture_size.x * height / picture_size.y, height);
  // Maps the 300 by 300 picture to figure units with the origin at the feet: (150, 295.5) goes to
  // (0, 0). local_point and art_point use the same 0.5 and 0.985, so the three must change
  // together.
  _to_local = engine::Transform2D(Vec2(extent.x / 300.0, 0.0), Vec2(0.0, extent.y / 300.0),
                                  Vec2(-0.5 * extent.x, -0.985 * extent.y));

  build_rest_pose();
  // Without a MARKS row or a performer there are no layers, and build_mesh falls back to
  // plain_weights.
  if (has_row && performer) {
    layers = std::make_unique<FigureLayers>();
  }
  build_skeleton();
  build_clips();
  build_mesh();
  _bound = true;
  if (layers) layers->bind(*this, offset, ratio, std::move(performer));
  return true;
}

// Fills base in picture units from the marks and fixed offsets. With the head at y 60, the chest
// is at (151, 122) and the shoulders at (106, 114) and (194, 114).
void HeroRig::build_rest_pose() {
  const MarkRow& m = marks;
  const Vec2 head(m[HEAD_X], m[HEAD_Y]);
  const Vec2 back_wrist(m[BACK_WRIST_X], m[BACK_WRIST_Y]);
  const Vec2 front_wrist(m[FRONT_WRIST_X], m[FRONT_WRIST_Y]);
  const Vec2 chest(151.0, head.y + 62.0);
  const double pelvis_y = belt(hero);
  base[at(FigureJoint::Pelvis)] = Vec2(151.0, pelvis_y);
  base[at(FigureJoint::Chest)] = chest;
  base[at(FigureJoint::Head)] = head;
  // A little past half-way to the wrist, then lowered by 12: with the chest at y 122 and the wrist
  // at (80, 180) this gives (90.35, 165.9).
  base[at(FigureJoint::ArmBack)] = Vec2(103.0, chest.y).lerp(back_wrist, 0.55) + Vec2(0.0, 12.0);
  base[at(FigureJoint::WristBack)] = back_wrist;
  base[at(FigureJoint::ArmFront)] = Vec2(193.0, chest.y).lerp(front_wrist, 0.55) + Vec2(0.0, 13.0);
  base[at(FigureJoint::WristFront)] = front_wrist;
  base[at(FigureJoint::ThighBack)] = Vec2(122.0, pelvis_y + 9.0);
  base[at(FigureJoint::SoleBack)] = Vec2(m[BACK_SOLE_X], m[BACK_SOLE_Y]);
  base[at(FigureJoint::ThighFront)] = Vec2(181.0, pelvis_y + 9.0);
  base[at(FigureJoint::SoleFront)] = Vec2(m[FRONT_SOLE_X], m[FRONT_SOLE_Y]);
  base[at(FigureJoint::Cloth)] = Vec2(53.0, 216.0);
  base[at(FigureJoint::Prop)] = Vec2(m[PROP_X], m[PROP_Y]);
  base[at(FigureJoint::Twin)] = Vec2(194.0, 59.0);
  base[at(FigureJoint::ShoulderBack)] = chest + Vec2(-45.0, -8.0);
  base[at(FigureJoint::ShoulderFront)] = chest + Vec2(43.0, -8.0);
  base[at(FigureJoint::WingBack)] = Vec2(41.0, 63.0);
  base[at(FigureJoint::WingFront)] = Vec2(256.0, 59.0);
  // The body model places the thigh roots and knees and keeps the leg lengths.
  body.configure(hero, base);
  // Copied after body.configure, so the starting pose includes the joints it placed.
  pose = base;
  angles.fill(0.0);
}

void HeroRig::build_skeleton() {
  // The parent of each joint by index, -1 for the root. A parent stands before its children, so
  // its node exists when a child is added: 9 hangs on 8, 8 on 7 and 7 on 0.
  constexpr std::array<int, FIGURE_JOINT_COUNT> TREE = {-1, 0, 1, 1, 3, 1, 5, 0, 7, 8, 0, 10, 11, 0, 6, 1, 1, 1, 16, 17};
  parents = TREE;
  // Must come before the loop, which hands the parents to the nodes.
  if (_back_prop) parents[at(FigureJoint::Prop)] = static_cast<int>(at(FigureJoint::WristBack));
  for (size_t i = 0; i < FIGURE_JOINT_COUNT; ++i) {
    nodes.add_joint(std::string(LABELS[i]), parents[i], base[i]);
  }
  if (layers) {
    for (FigureJoint j : {FigureJoint::ThighBack, FigureJoint::KneeBack, FigureJoint::ThighFront,
                          FigureJoint::KneeFront}) {
      nodes.set_turn_factor(static_cast<int>(at(j)), 0.34);
    }
  }
  const int cloth = static_cast<int>(at(FigureJoint::Cloth));
  nodes.set_pin(cloth, Vec2(150.0, 207.0));
  nodes.set_turn_factor(cloth, 0.54);
}

void HeroRig::build_clips() {
  // The cap of 0.49 keeps the keys in order, since c + 0.06 is then at most 0.55, ahead of the
  // fixed key at 0.65. A coil peak of 0.6 gives 0.39; one of 0.9 gives 0.585 and is cut to 0.49.
  const double c = std::clamp(0.65 * route.column(DuelMotion::COIL_PEAK), 0.3, 0.49);
  const std::array<std::pair<std::string_view, double>, 5> CLIPS = {
      {{"attack_a", -1.0}, {"attack_b", 1.0}, {"spell", 1.0}, {"spell_b", -1.0}, {"ultimate", -1.0}}};
  const std::array<double, 9> times = {0.0, c * 0.5, c, c + 0.06, 0.65, 0.71, 0.82, 0.93, 1.0};
  // Draws back to -0.52 at time c, reaches 1 at 0.65 and returns to 0, so a clip starts and ends
  // at rest. The sign d flips the y track alone, which makes attack_a and attack_b mirror images.
  const std::array<double, 9> xs = {0.0, -0.21, -0.52, -0.34, 1.0, 0.94, 0.28, -0.06, 0.0};
  const std::array<double, 9> ys = {0.0, 0.48, 1.0, 0.96, -0.46, -0.53, -0.26, 0.08, 0.0};
  for (const auto& [name, d] : CLIPS) {
    engine::ClipPlayer::Clip clip;
    clip.length = 1.0;
    for (size_t k = 0; k < times.size(); ++k) clip.keys.push_back({times[k], Vec2(xs[k], ys[k] * d)});
    player.add_clip(std::string(name), std::move(clip));
  }
}

void HeroRig::build_mesh() {
  points.assign(VERTEX_COUNT, Vec2());
  uv.assign(VERTEX_COUNT, Vec2());
  indices = engine::Skin::grid_triangles(SIDE, SIDE);
  const int max_links = layers ? 8 : 4;
  std::array<double, FIGURE_JOINT_COUNT> weights{};
  for (int row = 0; row < SIDE; ++row) {
    for (int col = 0; col < SIDE; ++col) {
      const int i = row * SIDE + col;
      const Vec2 q(col * 12.5, row * 12.5);
      uv[static_cast<size_t>(i)] = texture_point(q);
      skin.set_rest(i, q);
      // layered_weights adds to its entries, and both functions leave some untouched, so the
      // previous vertex's weights must be wiped first.
      weights.fill(0.0);
      if (layers) {
        layered_weights(q, weights);
      } else {
        plain_weights(q, weights);
      }
      skin.set_weights(i, weights, max_links, engine::Skin::MIN_WEIGHT);
    }
  }
}

Vec2 HeroRig::texture_point(Vec2 p) const {
  // Held 0.003 inside the region, so vertices on its rim do not sample a neighbouring picture on a
  // shared sheet.
  const Vec2 t(std::clamp(p.x / 300.0, 0.003, 0.997), std::clamp(p.y / 300.0, 0.003, 0.997));
  return _offset + t * _ratio;
}

Vec2 HeroRig::local_point(Vec2 p) const {
  return (p / 300.0 - Vec2(0.5, 0.985)) * extent;
}

Vec2 HeroRig::art_point(Vec2 q) const {
  return (q / extent + Vec2(0.5, 0.985)) * 300.0;
}

// Splits a whole of 1 in steps: feet by cuff, cloth by hem, then legs below and torso above, and
// last the upper torso between wings, head, shoulders and chest. What a step leaves is passed on,
// so the weights add up to 1; a new share must be taken out of one of these remainders.
void HeroRig::layered_weights(Vec2 p, std::array<double, FIGURE_JOINT_COUNT>& w) const {
  const double x = p.x;
  const double y = p.y;
  const Vec2 pelvis = base[at(FigureJoint::Pelvis)];
  const Vec2 chest = base[at(FigureJoint::Chest)];
  const Vec2 head = base[at(FigureJoint::Head)];
  const double m = 0.5 * (base[at(FigureJoint::SoleBack)].x + base[at(FigureJoint::SoleFront)].x);
  // 0 on the back leg's side and 1 on the front's: soles at x 120 and 180 give a blend from 114 to
  // 186.
  const double side = cubic(m - 36.0, m + 36.0, x);
  const double cuff = cubic(222.0, 261.0, y);
  w[at(FigureJoint::SoleBack)] = (1.0 - side) * cuff;
  w[at(FigureJoint::SoleFront)] = side * cuff;
  if (cuff >= 1.0) return;
  const double hem = caped(hero) ? cubic(37.0, 114.0, std::abs(x - 147.0)) * cubic(82.0, 202.0, y) * 0.79 : 0.0;
  w[at(FigureJoint::Cloth)] = hem * (1.0 - cuff);
  const double material = (1.0 - cuff) * (1.0 - hem);
  const double low = cubic(pelvis.y - 8.0, pelvis.y + 45.0, y);
  const double knees = low * material;
  const double skirt = long_robed(hero) ? 0.55 : 0.14;
  const auto leg = [&](FigureJoint thigh, FigureJoint knee, double share) {
    const double bend = cubic(base[at(thigh)].y + 1.0, base[at(knee)].y + 8.0, y) * (1.0 - skirt);
    w[at(thigh)] += share * (1.0 - bend);
    w[at(knee)] += share * bend;
  };
  leg(FigureJoint::ThighBack, FigureJoint::KneeBack, knees * (1.0 - side));
  leg(FigureJoint::ThighFront, FigureJoint::KneeFront, knees * side);
  const double torso = (1.0 - low) * material;
  const double belt_share = cubic(chest.y - 16.0, pelvis.y + 17.0, y);
  w[at(FigureJoint::Pelvis)] += belt_share * torso;
  double upper = torso * (1.0 - belt_share);
  if (hero == "aurea") {
    const double wing = cubic(36.0, 136.0, std::abs(x - 150.0)) * upper * 0.76;
    w[at(FigureJoint::WingBack)] += wing * (1.0 - side);
    w[at(FigureJoint::WingFront)] += wing * side;
    upper -= wing;
  }
  double fw = std::abs(x - head.x);
  // Measures to the nearer of the two joints, so the face weight covers both; twin below then
  // divides it between them across x 152 to 190.
  if (hero == "volt") fw = std::min(fw, std::abs(x - base[at(FigureJoint::Twin)].x));
  const double face = (1.0 - cubic(head.y + 15.0, head.y + 59.0, y)) * (1.0 - cubic(42.0, 112.0, fw));
  const double collar = cubic(9.0, 57.0, std::abs(x - head.x)) * (1.0 - face);
  const double yoke = 0.83 * collar * upper;
  w[at(FigureJoint::ShoulderBack)] += yoke * (1.0 - side);
  w[at(FigureJoint::ShoulderFront)] += yoke * side;
  if (hero == "volt") {
    const double twin = cubic(152.0, 190.0, x);
    w[at(FigureJoint::Twin)] += upper * face * twin;
    w[at(FigureJoint::Head)] += upper * face * (1.0 - twin);
  } else {
    w[at(FigureJoint::Head)] += upper * face;
  }
  // Cannot fall below 0: collar is at most 1 - face, so yoke takes at most 0.83 of what the face
  // leaves.
  w[at(FigureJoint::Chest)] += upper * (1.0 - face) - yoke;
}

void HeroRig::plain_weights(Vec2 p, std::array<double, FIGURE_JOINT_COUNT>& w) const {
  const double y = p.y;
  const double m = 0.5 * (base[at(FigureJoint::SoleBack)].x + base[at(FigureJoint::SoleFront)].x);
  const double right = cubic(m - 31.0, m + 31.0, p.x);
  if (y >= 257.0) {
    w[at(FigureJoint::SoleBack)] = 1.0 - right;
    w[at(FigureJoint::SoleFront)] = right;
    return;
  }
  // A radius of 0 leaves a joint out; the loop skips it before dividing by the radius.
  constexpr std::array<double, FIGURE_JOINT_COUNT> RADIUS = {50, 50, 62, 33, 42, 33, 42, 33, 44, 44,
                                                             33, 44, 44, 0,  42, 0,  37, 37, 0,  0};
  const double legs = cubic(base[at(FigureJoint::Chest)].y - 6.0, base[at(FigureJoint::Pelvis)].y + 10.0, y);
  double sum = 0.0;
  for (size_t j = 0; j < FIGURE_JOINT_COUNT; ++j) {
    if (RADIUS[j] == 0.0) continue;
    const double d2 = (p - base[j]).length_squared();
    // Falls steeply with distance once cubed: about 579 on the joint and 0.71 one radius away. The
    // 0.12 keeps the division finite at distance 0.
    const double u = 1.0 / (0.12 + d2 / (RADIUS[j] * RADIUS[j]));
    double v = u * u * u;
    // A leg pulls on its own side and fades out towards the chest, so it does not drag the torso
    // or the other leg.
    if (j == 7 || j == 8) v *= legs * (1.0 - right);
    if (j == 10 || j == 11) v *= legs * right;
    w[j] = v;
    sum += v;
  }
  const double boot = cubic(222.0, 257.0, y);
  // Scaled to 1 - boot, so the soles' boot share brings the total back to 1. At y 257 boot reaches
  // 1, which meets the early return above without a step.
  for (double& v : w) v = sum > 0.0 ? v / sum * (1.0 - boot) : 0.0;
  w[at(FigureJoint::SoleBack)] += (1.0 - right) * boot;
  w[at(FigureJoint::SoleFront)] += right * boot;
}

}  // namespace velkor
