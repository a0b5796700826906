#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velkor {

// The recipes and formations whose rules answer hits, by code: a hit asks a
// side's recipe several times, and comparing a code spares the letters.
// `none` is a side without one; `other` a recipe no hit rule names;
// `unknown` a side whose recipe has not been read yet.
enum class RecipeCode : uint8_t {
  none,
  other,
  garden,
  violet,
  stormfire,
  echo,
  winter,
  balance,
  dawn,
  crimson,
  flash,
  sun,
  prism,
  mastery,
  second_life,
  unknown,
};

// The ids of the named codes, in the order of the codes from `garden` on.
inline constexpr std::array<std::string_view, 13> RECIPE_CODE_IDS = {
    "garden", "violet", "stormfire", "echo", "winter", "balance", "dawn",
    "crimson", "flash", "sun", "prism", "mastery", "second_life",
};

constexpr RecipeCode recipe_code_of(std::string_view id) {
  if (id.empty()) return RecipeCode::none;
  for (std::size_t i = 0; i < RECIPE_CODE_IDS.size(); ++i) {
    if (RECIPE_CODE_IDS[i] == id) return static_cast<RecipeCode>(static_cast<std::size_t>(RecipeCode::garden) + i);
  }
  return RecipeCode::other;
}

// The id of a named code; empty for `none`, `other` and `unknown`.
constexpr std::string_view recipe_code_id(RecipeCode code) {
  const auto at = static_cast<std::size_t>(code);
  const auto first = static_cast<std::size_t>(RecipeCode::garden);
  if (at < first || at - first >= RECIPE_CODE_IDS.size()) return {};
  return RECIPE_CODE_IDS[at - first];
}

}  // namespace velkor
