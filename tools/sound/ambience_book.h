#pragma once

#include <string_view>
#include <vector>

#include "ambience_recipe.h"

namespace velkor {

// The menu's ambience and one per arena stage, each after the stage's place:
// the tidal cliff, the foundry at dawn, the garden of mirror ice, the star
// archive, the firefly grove, the dunes of singing glass, the misty
// shipyards and the theatre of the last moon.
class AmbienceBook {
 public:
  static const std::vector<AmbienceRecipe>& recipes();
  static const AmbienceRecipe* find(std::string_view name);
};

}  // namespace velkor
