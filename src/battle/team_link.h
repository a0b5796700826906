#pragma once

#include <string_view>

namespace velkor {

// A pair of schools whose hits by two allies on one enemy make a joint strike.
struct TeamLink {
  std::string_view first;
  std::string_view second;
  std::string_view name;
};

}  // namespace velkor
