// The key poses of the blade heroes' strikes, in degrees: for the first and
// the second side, the wind, release and finish turns of upper arm, forearm
// and weapon. The heroes alternate a falling and a rising blow.

#include "arena/blade_pose.h"

namespace velkor {

const std::array<BladePose::Keys, 5> BladePose::KEYS = {{
    {"vlad", {{{{{42, -67, -116}, {-92, -32, 31}, {-64, 4, 73}}}, {{{27, 25, 83}, {-106, -35, 31}, {-128, -56, 8}}}}}},
    {"kage", {{{{{-80, 36, -96}, {-39, 166, -32}, {-13, 182, 12}}}, {{{27, -46, 56}, {-30, -145, -36}, {-53, -123, -78}}}}}},
    {"slyva", {{{{{-16, 96, -122}, {-111, -98, -20}, {-87, -70, 15}}}, {{{15, 23, 26}, {-119, -97, -26}, {-142, -126, -54}}}}}},
    {"dagger", {{{{{26, 37, 48}, {-20, -26, -41}, {-38, -51, -64}}}, {{{17, 9, -35}, {30, 52, 47}, {16, 87, 68}}}}}},
    {"palm", {{{{{11, -15, -17}, {-7, 21, 30}, {-14, 28, 33}}}, {{{-27, -5, -26}, {4, 16, 6}, {-9, -12, -19}}}}}},
}};

}  // namespace velkor
