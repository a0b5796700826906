#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velkor {

// Fills the shop's Russian patterns: each "%s" or "%d" in turn takes the next
// of `parts`, as text, so that no outside text ever reaches a printf format.
// A pattern with more markers than parts keeps the rest as they are.
class ShopText {
 public:
  ShopText() = delete;

  static std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts);
  // Plain digits with the minus sign U+2212.
  static std::string number(int64_t value);
};

}  // namespace velkor
