#pragma once

#include <vector>

#include "sound_recipe.h"

namespace velkor {

// Renders one take of a short sound: the layers summed, driven, echoed and put
// in a room, the silent tail trimmed, short fades at both ends and the peak
// set to the recipe's level. Take numbers start at 1; the same recipe and take
// always give the same samples.
class EffectRenderer {
 public:
  static constexpr double FADE_IN_SECONDS = 0.0015;
  static constexpr double FADE_OUT_SECONDS = 0.012;

  static std::vector<float> render(const SoundRecipe& recipe, int take);

 private:
  static void add_echo(std::vector<float>& samples, double seconds, double feedback);
  static void add_room(std::vector<float>& samples, double wet, double size);
};

}  // namespace velkor
