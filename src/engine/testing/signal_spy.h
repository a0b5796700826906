#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/signal.h"
#include "core/trackable.h"

namespace velkor::engine::testing {

// Records every emission of a signal with copies of its arguments, while the
// spy lives.
//   SignalSpy spy(button.pressed);  ...  EXPECT_EQ(spy.count(), 1);
template <typename... Args>
class SignalSpy : public Trackable {
 public:
  using Record = std::tuple<std::decay_t<Args>...>;

  explicit SignalSpy(Signal<Args...>& signal) {
    signal.connect(*this, [this](Args... args) { _records.emplace_back(args...); });
  }

  int count() const { return static_cast<int>(_records.size()); }
  bool empty() const { return _records.empty(); }
  const std::vector<Record>& records() const { return _records; }
  const Record& at(size_t index) const { return _records.at(index); }
  const Record& last() const { return _records.back(); }
  // The first argument of emission `index`, for one-argument signals.
  const auto& arg(size_t index) const { return std::get<0>(_records.at(index)); }
  void clear() { _records.clear(); }

 private:
  std::vector<Record> _records;
};

template <typename... Args>
SignalSpy(Signal<Args...>&) -> SignalSpy<Args...>;

}  // namespace velkor::engine::testing
