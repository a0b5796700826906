#pragma once

#include <cstdint>
#include <vector>

#include "ambience_recipe.h"

namespace velkor {

// Renders an ambience recipe into one seamless mono loop. Filters and the
// room run over the loop twice and keep the second pass, drones turn a whole
// number of cycles, events wrap round the end.
class AmbienceRenderer {
 public:
  static int64_t loop_frames(const AmbienceRecipe& recipe);
  static std::vector<float> render(const AmbienceRecipe& recipe);

 private:
  static void add_bed(const AmbienceRecipe::Bed& bed, uint64_t seed, std::vector<float>& out);
  static void add_drone(const AmbienceRecipe::Drone& drone, std::vector<float>& out);
  static void add_events(const AmbienceRecipe::Scatter& scatter, uint64_t seed, std::vector<float>& out);
  static void add_room(double wet, std::vector<float>& out);
};

}  // namespace velkor
