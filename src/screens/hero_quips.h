#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velkor {

// The spoken lines of the 24 heroes: two for each moment of a run, in the
// hero's own voice, 17 to 34 code points, without placeholders or quotation
// marks (the toast adds guillemets). Stateless.
class HeroQuips {
 public:
  HeroQuips() = delete;

  // The moments, in the order of each row's `lines`.
  static constexpr std::array<std::string_view, 6> EVENTS = {"pick", "combo", "win", "loss", "close", "ult"};

  using Pair = std::array<std::string_view, 2>;
  struct Row {
    std::string_view id;
    std::array<Pair, 6> lines;  // by EVENTS
  };

  // One row per hero of HERO_ORDER, in that order.
  static const std::array<Row, 24> LINES;

  // The two lines of a hero and event, or null when either is unknown.
  static const Pair* lines(std::string_view hero_id, std::string_view event);
  // The line at `variant` modulo 2 (never negative, so any integer works);
  // "" for an unknown hero or event.
  static std::string line(std::string_view hero_id, std::string_view event, int variant = 0);
};

}  // namespace velkor
