#pragma once

#include <string_view>

#include "arena/figure_performer.h"
#include "arena/pose_beat.h"
#include "engine/vec2.h"

namespace velkor {

// The archer's performer (vesna). Every frame builds a whole shot from the
// strike clock: the bow hand lowers the bow and brings it in while the draw
// hand takes the string, the bow rises to the line of the aim, the hand draws
// the string to the cheek while the limbs flex and the elbow rises; at the
// release the string snaps and vibrates, the arrow leaves and the bow kicks.
// Between shots the defence channels move bow, hands and elbows; the draw
// fades them out. It draws the string and the arrow itself, places the arm
// and bow pieces, and sets the tip at the drawn arrow's point. It never
// reads `alternate`: every shot looks the same.
class ArcherPose final : public FigurePerformer {
 public:
  using Vec2 = engine::Vec2;

  static constexpr Vec2 SHOULDER{116, 96};
  static constexpr Vec2 ELBOW{107, 114};
  static constexpr Vec2 WRIST{99.5, 149};
  static constexpr Vec2 HAND{103, 157.5};
  static constexpr Vec2 FAR_SHOULDER{186, 98};
  static constexpr Vec2 FAR_ELBOW{202, 113};
  static constexpr Vec2 FAR_WRIST{231, 123};
  static constexpr Vec2 HANDLE{242, 122.5};
  static constexpr Vec2 UPPER{243, 115};
  static constexpr Vec2 LOWER{241.5, 134};
  static constexpr Vec2 NOCK_TOP{215.3, 25.1};
  static constexpr Vec2 NOCK_BOTTOM{213.5, 229.4};
  static constexpr Vec2 CHEEK{154, 58};
  static constexpr double ARROW_LENGTH = 128.0;
  static constexpr double AIM_LIMIT = 0.28;

  // What one frame is made from: the strike clock, the defence channels and
  // the body-carried anchors (art units).
  struct Frame : PoseBeat {
    Vec2 shoulder = SHOULDER, far_shoulder = FAR_SHOULDER, cheek = CHEEK;
  };
  // Where everything of the shot is this frame.
  struct Shot {
    double reach = 0.0, raise = 0.0, pull = 0.0, swing = 0.0, recovery = 0.0, holding = 1.0;
    double kick = 0.0, flutter = 0.0, taut = 0.0, tension = 0.0, ready = 0.0, raised = 0.0;
    double aim = 0.0;
    Vec2 axis{1, 0};
    double guard = 0.0, flinch = 0.0, dodge = 0.0, bank = 0.0, push = 0.0;
    Vec2 draw_shoulder, bow_shoulder, cheek, rest_hand;
    Vec2 grip;
    double angle = 0.0;
    Vec2 elbow;
    Vec2 top_pivot, bottom_pivot;
    double top_angle = 0.0, bottom_angle = 0.0;
    Vec2 limb_scale{1, 1};
    Vec2 upper_nock, lower_nock, cradle, at_rest, nock;
    Vec2 fingers, wrist;
    double hand_turn = 0.0;
    Vec2 far_wrist, bow_elbow;
    Vec2 arrow_tail, arrow_axis;
    double arrow_alpha = 0.0;
    Vec2 tip;
  };
  static Shot shot(const Frame& frame);

  // The placement of `put`: dest + ((p − pivot) scaled per axis) turned.
  static Vec2 _map(Vec2 p, Vec2 pivot, Vec2 dest, double radians, Vec2 scale);

  Parts parts(std::string_view id) const override;
  void animate(FigureLayers& f) const override;

 private:
  static void _joint(FigureLayers& f, Vec2 at, double radius);
  static void _arrow(FigureLayers& f, Vec2 tail, Vec2 axis, double alpha);
  static void draw_cloak(FigureLayers& f);
  static void draw_bow_arm(FigureLayers& f, const Shot& s);
  static void draw_bow(FigureLayers& f, const Shot& s);
  static void draw_draw_arm(FigureLayers& f, const Shot& s);
};

}  // namespace velkor
