#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velkor {

// Room codes have 24 bits: unlimited look-ups would enumerate them. A
// requester whose look-ups failed LIMIT times within WINDOW seconds of server
// time is refused every further look-up until WINDOW seconds after the last
// of those failures.
class CodeLookupLimit {
 public:
  static constexpr std::size_t LIMIT = 10;
  static constexpr double WINDOW = 60.0;

  bool blocked(const std::string& requester, double now) const;
  void failed(const std::string& requester, double now);
  // Forgets what no longer counts, so that the map stays small.
  void prune(double now);

 private:
  struct Record {
    std::vector<double> failures;  // server times of the failures inside the window
    double blocked_until = 0.0;
  };
  std::unordered_map<std::string, Record> _records;
};

}  // namespace velkor
