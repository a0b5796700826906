/*
 * Fills text patterns in one pass, so markers inside an inserted part are not expanded.
 */
#include "shop/shop_text.h"

#include "core/text_format.h"

namespace velkor {

std::string ShopText::fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  std::string out;
  out.reserve(pattern.size() + 16);
  auto next = parts.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A '%' at the end or before any other character is plain text: "5%" stays "5%".
    const bool marker = pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
    if (marker && next != parts.end()) {
      out.append(*next++);
      ++i;
      continue;
    }
    out.push_back(pattern[i]);
  }
  return out;
}

std::string ShopText::number(int64_t value) { return TextFormat::integer(value); }

}  // namespace velkor
