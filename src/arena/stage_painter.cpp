#include "arena/stage_painter.h"

#include <algorithm>

namespace velkor {

void StagePainter::tick(double dt, bool sparse) {
  quiet = sparse;
  glow = std::max(0.0, glow - dt);
  cooldown = std::max(0.0, cooldown - dt);
  // The stage slows to 37 % of its pace at the height of a reaction.
  if (!quiet) t += dt * (1.0 - 0.63 * glow);
}

void StagePainter::react(std::string_view /*cause*/) {
  if (cooldown > 0.0 || quiet) return;
  glow = 1.0;
  cooldown = REACTION_COOLDOWN;
}

void StagePainter::paint(engine::Canvas& /*canvas*/, engine::Vec2 /*size*/, int /*index*/,
                         engine::Vec2 /*shake*/) {
  // The painted stages come with the stage drawing.
}

}  // namespace velkor
