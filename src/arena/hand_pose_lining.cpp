// The lining patches: a copy of nearby cloth laid behind the hole a moving
// arm leaves, fitted to each picture.

#include "arena/hand_pose.h"

namespace velkor {

// pivot x, y, destination x, y, scale x, y.
const HeroTable<6, 10> HandPose::LINING = {{{
    {"nyxar", {176, 112, 184, 106, 1.08, 1.04}},
    {"eid", {180, 126, 188, 121, 1, 1}},
    {"nima", {178, 118, 187, 114, 1.1, 1.06}},
    {"saira", {172, 112, 181, 108, 1.04, 1.12}},
    {"pest", {182, 122, 190, 118, 0.94, 1}},
    {"aurea", {126, 128, 116, 124, 1.18, 1.1}},
    {"volt", {172, 116, 182, 110, 0.87, 0.95}},
    {"solan", {164, 122, 194, 118, 1.25, 1.25}},
    {"rune", {204, 136, 218, 128, 1.12, 1.2}},
    {"bombur", {60, 126, 44, 128, 1.2, 1.16}},
}}};

}  // namespace velkor
