// The blade performer's maker: vlad, kage and slyva.

#include "arena/blade_pose.h"
#include "arena/figure_performers.h"

namespace velkor {

std::unique_ptr<FigurePerformer> FigurePerformers::make_blade(std::string_view) {
  return std::make_unique<BladePose>();
}

}  // namespace velkor
