// The inks of the casters' spell weave.

#include "arena/hand_pose.h"

namespace velkor {

// Colours are 0xRRGGBBAA at full opacity. The weave multiplies its fading into the ink's own
// alpha, so a lower alpha here would thin the motes throughout.
const std::array<std::pair<std::string_view, engine::Color>, 8> HandPose::PALMS = {{
    {"nyxar", engine::Color::hex(0xa965ffff)},
    {"eid", engine::Color::hex(0xffe899ff)},
    {"nima", engine::Color::hex(0xe786ffff)},
    {"saira", engine::Color::hex(0xff6e58ff)},
    {"lyra", engine::Color::hex(0x86ecffff)},
    {"pest", engine::Color::hex(0xa2ff53ff)},
    {"aurea", engine::Color::hex(0xd067ffff)},
    {"volt", engine::Color::hex(0xd687ffff)},
}};

}  // namespace velkor
