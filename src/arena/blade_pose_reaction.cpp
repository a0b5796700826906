// How the blade heroes' arms answer the defence channels, in degrees per
// unit of share: the guard pose, the hurt pose, the dodge tucking low and
// the dodge leaning back.

#include "arena/blade_pose.h"

namespace velkor {

const std::array<BladePose::Reaction, 5> BladePose::REACTION = {{
    {"vlad", {{{-31, -47, -21}, {24, 18, 24}, {32, -37, -16}, {-21, 27, 32}}}},
    {"palm", {{{-8, -36, -14}, {-9, 33, 23}, {-38, -26, -19}, {12, 46, 22}}}},
    {"kage", {{{50, 22, -161}, {14, -35, 31}, {-39, -26, -46}, {29, -55, 19}}}},
    {"dagger", {{{-48, -102, 108}, {28, 16, 24}, {41, 32, 55}, {-24, -55, -13}}}},
    {"slyva", {{{13, -46, 1}, {21, 8, -8}, {18, 13, 11}, {-28, -26, -14}}}},
}};

}  // namespace velkor
