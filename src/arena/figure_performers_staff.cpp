// The staff performer's maker: ignis, morwen, thrag and elowen.

#include "arena/figure_performers.h"
#include "arena/staff_pose.h"

namespace velkor {

std::unique_ptr<FigurePerformer> FigurePerformers::make_staff(std::string_view) {
  return std::make_unique<StaffPose>();
}

}  // namespace velkor
