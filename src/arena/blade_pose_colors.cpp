// The blade heroes' trail colours.

#include "arena/blade_pose.h"

namespace velkor {

const std::array<std::pair<std::string_view, engine::Color>, 3> BladePose::COLORS = {{
    {"vlad", engine::Color::hex(0xff3853ff)},
    {"kage", engine::Color::hex(0x69ffa1ff)},
    {"slyva", engine::Color::hex(0x80e9ffff)},
}};

}  // namespace velkor
