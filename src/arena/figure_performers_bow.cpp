// The bow performer's maker: vesna.

#include "arena/archer_pose.h"
#include "arena/figure_performers.h"

namespace velkor {

std::unique_ptr<FigurePerformer> FigurePerformers::make_bow(std::string_view) {
  return std::make_unique<ArcherPose>();
}

}  // namespace velkor
