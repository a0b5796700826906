#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace engine {
class Label;
}  // namespace engine

// Text that comes from other players (nicks, clan names) as the season pages
// show it: cut to a number of characters with an ellipsis, the whole text
// kept as the tooltip, and escaped before it enters rich text.
class SeasonViewText {
 public:
  static constexpr std::string_view ELLIPSIS = "…";
  static constexpr std::size_t NICK_LIMIT = 18;
  static constexpr std::size_t CLAN_LIMIT = 24;

  // `text` when it has at most `limit` characters; else its first
  // `limit - 1` characters and the ellipsis.
  static std::string cut(std::string_view text, std::size_t limit);
  // `cut` made safe for rich-text markup.
  static std::string rich(std::string_view text, std::size_t limit);
  // A plain label of the cut text; when cut, the whole text is its tooltip.
  static std::unique_ptr<engine::Label> label(std::string_view text, std::size_t limit, int size,
                                              engine::Color color);
  // A label of our own text held to at least `width` pixels, for table columns.
  static std::unique_ptr<engine::Label> cell(std::string_view text, double width, engine::Color color = UiKit::TEXT,
                                             int size = 18);
  // Formats one whole number into a pattern such as "Место %d".
  static std::string number(std::string_view pattern, long long value);
};

}  // namespace velkor
