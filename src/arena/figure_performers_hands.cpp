// The hands performer's maker: the thirteen bare-handed casters.

#include "arena/figure_performers.h"
#include "arena/hand_pose.h"

namespace velkor {

std::unique_ptr<FigurePerformer> FigurePerformers::make_hands(std::string_view) {
  return std::make_unique<HandPose>();
}

}  // namespace velkor
