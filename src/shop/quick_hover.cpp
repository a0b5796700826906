#include "shop/quick_hover.h"

namespace velkor {

void QuickHover::setup(engine::Control& /*host*/, const std::vector<std::string>& /*blocked*/, bool /*picker*/,
                       Gate /*gate*/, Forecast /*forecast*/) {}

void QuickHover::reset() {}

}  // namespace velkor
