#pragma once

#include <string_view>
#include <vector>

#include "sound_recipe.h"

namespace velkor {

// The table of every short sound the game plays: key → recipe. The interface,
// battle and contact keys are written out one by one; the school phases come
// from one row per school and the hero keys from one row per hero, so every
// school and hero sounds like itself without a function per key.
class EffectBook {
 public:
  static const std::vector<SoundRecipe>& recipes();
  // The recipe of a key, or null when the table has none.
  static const SoundRecipe* find(std::string_view key);

 private:
  static void add_interface(std::vector<SoundRecipe>& out);
  static void add_battle(std::vector<SoundRecipe>& out);
  static void add_schools(std::vector<SoundRecipe>& out);
  static void add_heroes(std::vector<SoundRecipe>& out);
};

}  // namespace velkor
