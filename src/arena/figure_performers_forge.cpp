// The forge performer's maker: selene, ragnar and iskra.

#include "arena/figure_performers.h"
#include "arena/forge_pose.h"

namespace velkor {

std::unique_ptr<FigurePerformer> FigurePerformers::make_forge(std::string_view) {
  return std::make_unique<ForgePose>();
}

}  // namespace velkor
