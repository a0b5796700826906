#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Build feature tags ("velkor_host", "android", …). Each executable links the
// table of the tags it was built with (CMake's velkor_feature_library).
class Features {
 public:
  static bool has(std::string_view tag);
  static const std::vector<std::string>& tags();
};

}  // namespace velkor
