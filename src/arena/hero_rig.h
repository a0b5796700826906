#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena/body_motion.h"
#include "arena/defense_motion.h"
#include "arena/duel_motion.h"
#include "arena/figure_joint.h"
#include "arena/hero_key.h"
#include "arena/hero_table.h"
#include "arena/run_cycle.h"
#include "engine/clip_player.h"
#include "engine/color.h"
#include "engine/rect2.h"
#include "engine/skeleton_2d.h"
#include "engine/skin.h"
#include "engine/texture.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {
class Canvas;
}

namespace velkor {

class FigureLayers;
class FigurePerformer;

// The animated hero figure: one flat picture of a hero brought to life by a
// 20-joint skeleton fitted from the hero's joint row and a 25 x 25 vertex
// mesh skinned to it. Every frame `tick` poses the joints from the idle
// rhythm, the strike clip, the body model and the defence reaction, and the
// mesh follows; heroes with a performer also draw arms, weapons and cloth as
// layered pieces cut out of the picture.
//
// Coordinates: joints and mesh rest points are in art units (a 300 x 300
// square the picture fills, y down, the hero facing right); `points` and
// everything drawn are figure pixels with the origin at the feet. The
// arena drives a figure (creates, binds, ticks, calls its actions) and reads
// its public fields; the figure never reads the simulation.
//
// Built once by `bind`; the mesh arrays keep their size for life and a frame
// allocates nothing. Not copyable or movable (the layers point back at it).
class HeroRig {
 public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;
  using Vec2 = engine::Vec2;

  static constexpr int N = 24;
  static constexpr int SIDE = N + 1;
  static constexpr int VERTEX_COUNT = SIDE * SIDE;
  static constexpr int INDEX_COUNT = N * N * 6;
  static constexpr double PREVIEW_LEAD = 0.68;
  static constexpr double FALL_LENGTH = 0.78;
  static constexpr double SALUTE_LENGTH = 1.26;
  static constexpr engine::Color FALLEN_GREY = engine::Color::hex(0xaeafc2ff);
  static const std::array<std::string_view, FIGURE_JOINT_COUNT> LABELS;

  // A hero's joint row: head, back wrist, front wrist, back sole, front sole,
  // prop tip (x, y each, art units), then the sidestep weight.
  enum Mark : size_t {
    HEAD_X = 0, HEAD_Y, BACK_WRIST_X, BACK_WRIST_Y, FRONT_WRIST_X, FRONT_WRIST_Y,
    BACK_SOLE_X, BACK_SOLE_Y, FRONT_SOLE_X, FRONT_SOLE_Y, PROP_X, PROP_Y, SIDESTEP_WEIGHT,
  };
  using MarkRow = std::array<double, 13>;
  static const HeroTable<13> MARKS;
  // The y of the pelvis in art units.
  static double belt(std::string_view hero);
  // The prop hangs from the back wrist.
  static bool back_hand_prop(std::string_view hero);

  HeroRig();
  ~HeroRig();
  HeroRig(const HeroRig&) = delete;
  HeroRig& operator=(const HeroRig&) = delete;

  // Builds the figure of hero `id` from its picture at `height` pixels, with
  // the performer the hero's weapon kind gives (none: the plain skinned
  // picture). False, and nothing built, for a missing picture, a picture or
  // region without width or height, a height not above 0, or a second call.
  bool bind(std::string_view id, const TexturePtr& image, double height);
  // The same for a picture that is `region` (pixels) of the sheet `sheet`:
  // the figure samples the sheet only inside the region.
  bool bind(std::string_view id, const TexturePtr& sheet, engine::Rect2i region, double height);
  // With a performer of the caller's own (none: the plain picture).
  bool bind(std::string_view id, const TexturePtr& sheet, engine::Rect2i region, double height,
            std::unique_ptr<FigurePerformer> performer);
  bool bound() const { return _bound; }

  // The figure-pixel point of an art point.
  Vec2 local_point(Vec2 p) const;
  // The art point of a figure-pixel point (the inverse of local_point).
  Vec2 art_point(Vec2 q) const;

  // ---- the frame and the actions
  // One frame. `progress` and `travel` are passed by the arenas and unused.
  void tick(double dt, double clock, double progress, double travel, bool stunned, double feedback_dt = -1.0);
  // Starts a strike timed so that its contact comes PREVIEW_LEAD after the
  // call less `delay`; false, with nothing changed, when refused.
  bool strike(bool ranged, bool special, bool is_skill = false, double flight = -1.0, double delay = 0.0,
              Vec2 gap = Vec2(196.0, 0.0), bool small = false);
  void prepare_guard(double seconds);
  void evade_hit(double seconds = 0.145);
  void receive_hit(bool blocked, bool critical = false, bool heavy = false, bool broken = false);
  void reset_defense();
  void face_opponent(bool near, int side);

  // ---- the end states
  void fall();
  void revive();
  void celebrate();

  // ---- drawing, in figure pixels through the view's current transform
  void paint(engine::Canvas& item, engine::Color modulation) const;
  void paint_victory(engine::Canvas& view, bool reduced = false) const;
  void draw_actor(engine::Canvas& view, engine::Color tint = engine::Color::white(), bool reduced = false) const;
  // Where projectiles leave, figure pixels.
  Vec2 socket() const;
  // The tint of `modulation` greyed by the fall.
  engine::Color fallen_tint(engine::Color modulation) const;

  // The salute's curves at progress v for a pose row peaking at `peak`.
  struct SaluteCurves {
    double prepare = 0.0, rise = 0.0, linger = 0.0, hold = 0.0, wave = 0.0, beat = 0.0, power = 0.0;
  };
  static SaluteCurves salute_curves(double v, double peak);
  // Tips skinned figure-pixel points over backwards at fall progress t:
  // turned about the pelvis `c`, squashed, laid at the lying height and
  // pressed into the ground; `back_sole` and `front_sole` in figure pixels.
  static void tip_over(std::span<Vec2> points, Vec2 c, Vec2 back_sole, Vec2 front_sole, double height, double t);

  bool clip_playing() const { return player.is_playing(); }
  bool transitioning() const { return pose_mix < 1.0; }
  bool stunned_mark() const { return _frozen; }
  bool end_locked() const { return _end_locked; }
  bool layered() const { return layers != nullptr; }
  const TexturePtr& texture_page() const { return texture; }
  Vec2 texture_offset() const { return _offset; }
  Vec2 texture_ratio() const { return _ratio; }
  // The texture coordinate of an art point: inside the picture, 0.3 % in.
  Vec2 texture_point(Vec2 p) const;

  // ---- structure (fixed by bind)
  std::string hero;
  HeroKey key = HeroKey::none;  // the hero the frame branches on
  MarkRow marks{};
  TexturePtr texture;
  Vec2 extent;
  JointPoints base{};
  std::array<int, FIGURE_JOINT_COUNT> parents{};
  engine::Skeleton2D nodes{FIGURE_JOINT_COUNT};
  engine::Skin skin{VERTEX_COUNT};
  engine::ClipPlayer player;
  std::vector<Vec2> points;
  std::vector<Vec2> uv;
  std::vector<int> indices;

  // ---- this frame
  JointPoints pose{};
  JointAngles angles{};
  Vec2 motion;

  // ---- action state
  double down = 0.0;
  double victory = 0.0;
  bool control = false;
  bool strong = false;
  bool skill_pose = false;
  int variant = -1;
  double started = 0.0;
  double action_time = 0.0;
  double wind = 0.04;
  double recovery = 0.3;
  double pose_mix = 1.0;

  // ---- companions
  DuelMotion route;
  RunCycle gait;
  BodyMotion body;
  DefenseMotion reaction;
  std::unique_ptr<FigureLayers> layers;

 private:
  // This frame's strike, defence and idle channels (frame step 7 on).
  struct Channels {
    double hurt = 0.0, evade = 0.0, settle = 0.0, guard = 0.0;
    double attack = 0.0, arc = 0.0, prep = 0.0, jab = 0.0, pull = 0.0;
    bool cast = false;
    double phase = 0.0, rest = 0.0, gesture = 0.0, sweep = 0.0, gaze = 0.0, pulse = 0.0, cuff = 0.0;
    double breath = 0.0, sway = 0.0, impact = 0.0;
  };
  // The offsets the hero's block and the later steps shape (art units, radians).
  struct Offsets {
    Vec2 torso, thrust, other;
    double turn = 0.0, prop_turn = 0.0, twin_turn = 0.0, twin_nod = 0.0, wing_opening = 0.0;
    double head_turn = 0.0, lag = 0.0, arm_tilt = 0.0, back_tilt = 0.0;
  };

  bool build(std::string_view id, const TexturePtr& page, Vec2 offset, Vec2 ratio, Vec2 picture_size,
             double height, std::unique_ptr<FigurePerformer> performer);
  void build_rest_pose();
  void build_skeleton();
  void build_clips();
  void build_mesh();
  void layered_weights(Vec2 p, std::array<double, FIGURE_JOINT_COUNT>& w) const;
  void plain_weights(Vec2 p, std::array<double, FIGURE_JOINT_COUNT>& w) const;

  // The frame, step by step.
  void advance_clock(double dt);
  Channels read_channels(double clock);
  void build_pose(const Channels& c, Offsets& o);
  void limit_reach(JointPoints& p) const;
  void hero_block(const Channels& c, Offsets& o) const;
  void add_salute();
  void blend_transition(double dt);
  void skin_mesh();
  void start_transition(double duration);
  void fall_step(double dt);
  bool melee() const { return route.melee; }

  bool _bound = false;
  bool _back_prop = false;
  Vec2 _offset;
  Vec2 _ratio{1.0, 1.0};
  engine::Transform2D _to_local;
  double _side_phase = 0.0;
  bool _frozen = false;
  // The running transition: the pose and angles it started from.
  JointPoints _from_pose{};
  JointAngles _from_rotation{};
  double _blend_time = 0.0;
  double _blend_duration = 0.2;
  // The fall.
  bool _has_fall_snapshot = false;
  JointPoints _fall_from{};
  JointAngles _fall_angles{};
  bool _end_locked = false;
  double _clock = 0.0;
};

}  // namespace velkor
