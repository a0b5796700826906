/*
 * Sorts a hero into one weapon kind and builds the performer of that kind. The kind is decided in
 * one place and the factory only switches on it, so a hero changes performer by moving between the
 * lists.
 */
#include "arena/figure_performers.h"

#include <algorithm>
#include <array>

#include "arena/hero_rig.h"

namespace velkor {

namespace {

constexpr std::array<std::string_view, 3> FORGE = {"selene", "ragnar", "iskra"};
constexpr std::array<std::string_view, 3> BLADE = {"vlad", "kage", "slyva"};
constexpr std::array<std::string_view, 4> STAFF = {"ignis", "morwen", "thrag", "elowen"};

template <size_t K>
bool among(const std::array<std::string_view, K>& set, std::string_view hero) {
  return std::find(set.begin(), set.end(), hero) != set.end();
}

}  // namespace

FigurePerformers::Kind FigurePerformers::kind(std::string_view hero) {
  if (hero == "vesna") return Kind::bow;
  if (among(FORGE, hero)) return Kind::forge;
  if (among(BLADE, hero)) return Kind::blade;
  if (among(STAFF, hero)) return Kind::staff;
  // Any hero with a joint row that no test above has claimed, which is why this comes last.
  if (HeroRig::MARKS.find(hero) != nullptr) return Kind::hands;
  return Kind::none;
}

std::unique_ptr<FigurePerformer> FigurePerformers::make(std::string_view hero) {
  switch (kind(hero)) {
    case Kind::bow: return make_bow(hero);
    case Kind::forge: return make_forge(hero);
    case Kind::blade: return make_blade(hero);
    case Kind::staff: return make_staff(hero);
    case Kind::hands: return make_hands(hero);
    case Kind::none: break;
  }
  // Reached for Kind::none, so callers must expect null.
  return nullptr;
}

}  // namespace velkor
