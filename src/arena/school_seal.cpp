#include "arena/school_seal.h"

namespace velkor {

void SchoolSeal::draw(engine::Canvas& /*canvas*/, engine::Vec2 /*center*/, std::string_view /*school*/,
                      engine::Color /*color*/, double /*t*/, double /*scale*/, bool /*reduced*/) {
  // The seal figures come with the effect art.
}

}  // namespace velkor
