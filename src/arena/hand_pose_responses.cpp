// How the casters' arms answer the defence channels, in degrees: the brace a
// full guard reaches, the flinch per unit of impact and the two slips.
// Each quadruple is (upper arm, hand, off-hand angle, off-hand tilt); values
// a hero's arms cannot show are 0.

#include "arena/hand_pose.h"

namespace velkor {

// brace, hit, avoid with side > 0, avoid otherwise.
const HeroTable<16, 13> HandPose::RESPONSES = {{{
    {"nyxar", {32, -25, -57, 0, 22, 19, 24, 0, 19, 31, 34, 0, 21, -34, -48, 0}},
    {"eid", {22, -33, -46, 0, 21, 27, 26, 0, 18, 34, 33, 0, 19, -26, -41, 0}},
    {"nima", {27, -39, 36, 0, 23, 26, -32, 0, -17, 29, -43, 0, 31, -29, 41, 0}},
    {"saira", {-53, -59, -44, -35, 18, 23, 29, 25, 24, 22, 32, 28, -29, -25, -36, -46}},
    {"lyra", {-47, -51, 49, 39, 33, 31, -22, -19, 27, 25, -25, -31, -31, -22, 35, 34}},
    {"pest", {-55, -35, 31, 12, 21, 16, -24, -14, 32, 23, -34, -21, -28, -26, 29, 11}},
    {"aurea", {-107, -113, 52, 61, 19, 28, -19, -25, 32, 28, -31, -32, -50, -45, 39, 42}},
    {"volt", {14, -30, -21, 0, -16, 21, 11, 0, -24, 23, 12, 0, 17, -23, -15, 0}},
    {"orin", {-111, -116, 34, 47, 19, 25, -15, -24, 22, 28, -20, -24, -67, -77, 28, 34}},
    {"solan", {151, -24, -75, 0, 8, 10, 23, 0, 29, 12, 23, 0, 76, -19, -53, 0}},
    {"rune", {45, 76, -78, -86, -15, -18, 19, 22, -19, -20, 23, 24, 21, 45, -54, -63}},
    {"bran", {-15, -53, 35, 0, 14, 10, -16, 0, 18, 15, -26, 0, -11, -37, 28, 0}},
    {"bombur", {-30, -6, 0, 0, 14, 4, 0, 0, 18, 4, 0, 0, -22, -7, 0, 0}},
}}};

}  // namespace velkor
