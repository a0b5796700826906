#include "app/arena_seams.h"

#include "arena/arena_hooks.h"
#include "guide/recipe_rune.h"
#include "screens/arena_view_adapter.h"
#include "screens/hero_notes.h"

namespace velkor {

void ArenaSeams::install() {
  ArenaViewAdapter::install();
  ArenaHooks::set_notes([](std::string_view hero, const std::vector<std::string>& blocked) {
    HeroNote note = HeroNotes::describe(hero, blocked);
    return FighterNote{std::move(note.strength), std::move(note.upgrade), std::move(note.quip)};
  });
  ArenaHooks::set_rune([](engine::Canvas& canvas, engine::Vec2 centre, double radius, std::string_view recipe,
                          const SchoolCounts& counts, double phase) {
    RecipeRune::draw(canvas, centre, radius, recipe, counts, phase);
  });
}

}  // namespace velkor
