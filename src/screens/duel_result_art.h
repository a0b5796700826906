#pragma once

#include "engine/control.h"
#include "engine/texture_rect.h"

namespace velkor {

class HeroIcon;

// The common look of the results pages: the observatory hall behind them, the
// season medal, a portrait rim over a hero emblem and an ornamental divider.
// A missing picture shows nothing (the look-up says so once in the log).
class DuelResultArt {
 public:
  DuelResultArt() = delete;

  static constexpr std::string_view HALL = "assets/observatory/hall.webp";

  // The hall, named "Observatory", covering `parent` with its aspect kept and
  // dimmed to (light, light, min(light + 0.08, 1)); add it first.
  static engine::TextureRect* hall(engine::Node& parent, double light = 0.63);
  // The toolkit's "season" medallion showing season medal `index` (0 moon,
  // 1 star, 2 orbit; clamped).
  static std::unique_ptr<engine::TextureRect> medal(int index, int diameter);
  // The forge's portrait rim laid over a hero emblem of `diameter`; `faded`
  // tints it a cold grey-blue for losers and fallen heroes.
  static engine::TextureRect* rim(HeroIcon& icon, double diameter, bool faded = false);
  // The forge's divider at (x, y), `width` long and 22 high, slightly tinted.
  static engine::TextureRect* divider(engine::Node& parent, double x, double y, double width);
};

}  // namespace velkor
