// The casters' arm rows: the joints every hand hero's picture is drawn to
// (the figure guides print the pieces cut about them) and the key angles of
// the strike, in degrees.

#include "arena/hand_pose.h"

namespace velkor {

namespace {

using Arm = HandPose::Arm;
using engine::Vec2;

constexpr Arm row(Vec2 a, Vec2 b, Vec2 muzzle, double ready, double gather, double reach, double cast, Vec2 off_shoulder,
                  Vec2 grip, double off_ready, double off_cast) {
  return Arm{a, b, muzzle, ready, gather, reach, cast, true, off_shoulder, grip, off_ready, off_cast};
}

}  // namespace

// a, b, muzzle; ready, gather, reach, cast; off-shoulder, grip; off-hand ready, cast.
const std::array<std::pair<std::string_view, HandPose::Arm>, 13> HandPose::ARMS = {{
    {"nyxar", row({193, 94}, {219, 102}, {260, 39}, -60, -22, 27, 17, {101, 142}, {107, 166}, 43, -39)},
    {"eid", row({184, 106}, {206, 126}, {240, 130}, -39, -18, 14, 30, {104, 112}, {72, 152}, 35, -42)},
    {"nima", row({190, 110}, {214, 130}, {246, 134}, -45, -27, 18, 44, {108, 114}, {86, 158}, 48, -24)},
    {"saira", row({186, 102}, {212, 124}, {252, 134}, -42, -23, -63, 38, {104, 108}, {84, 148}, 30, -61)},
    {"lyra", row({188, 98}, {210, 118}, {238, 124}, -66, -44, -31, 17, {102, 104}, {80, 150}, 37, -50)},
    {"pest", row({196, 112}, {216, 138}, {236, 158}, -23, -17, 9, 13, {110, 118}, {78, 166}, 54, -58)},
    {"aurea", row({115, 119}, {89, 142}, {85, 167}, 43, 34, -79, -71, {205, 113}, {212, 143}, -64, 23)},
    {"volt", row({186, 104}, {214, 120}, {250, 112}, -34, -35, -42, 33, {100, 112}, {76, 154}, 17, -23)},
    {"orin", row({118, 112}, {96, 130}, {92, 148}, 29, 25, -59, -73, {206, 108}, {246, 130}, -38, 17)},
    {"solan", row({204, 110}, {224, 132}, {258, 136}, 35, -16, -34, -12, {112, 114}, {98, 140}, 12, -59)},
    {"rune", row({226, 120}, {246, 168}, {267, 212}, 29, -43, -51, -70, {118, 124}, {68, 222}, 33, -47)},
    {"bran", row({112, 104}, {84, 126}, {56, 206}, 31, 20, -28, -42, {206, 110}, {252, 172}, -33, 17)},
    {"bombur", Arm{{34, 120}, {56, 151}, {276, 106}, 0, 0, 0, 0, false, {}, {}, 0, 0}},
}};

}  // namespace velkor
