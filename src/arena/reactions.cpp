#include "arena/reactions.h"

namespace velkor {

void Reactions::draw_face(engine::Canvas& /*canvas*/, int /*index*/, engine::Vec2 /*center*/,
                          double /*radius*/) {
  // The faces come with the emote drawing.
}

}  // namespace velkor
