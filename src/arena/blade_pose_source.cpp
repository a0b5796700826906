// The rest joints of the blade heroes' arms, fitted to their pictures:
// shoulder, elbow, wrist and the tip of what the hand holds.

#include "arena/blade_pose.h"

namespace velkor {

const std::array<BladePose::Source, 5> BladePose::SOURCE = {{
    {"vlad", {{{117, 96}, {104, 121}, {127, 133}, {274, 29}}}},
    {"palm", {{{183, 107}, {197, 123}, {221, 111}, {242, 90}}}},
    {"kage", {{{221, 101}, {248, 121}, {226, 123}, {295, 169}}}},
    {"dagger", {{{109, 106}, {92, 126}, {79, 156}, {13, 104}}}},
    {"slyva", {{{88, 124}, {64, 150}, {65, 195}, {159, 222}}}},
}};

}  // namespace velkor
