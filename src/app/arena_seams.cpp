/*
 * Installs three hooks through scope members filled in the constructor; two small adapters give
 * the hero notes and the combo rune the plain function form that the hooks take.
 */
#include "app/arena_seams.h"

#include "guide/recipe_rune.h"
#include "screens/arena_view_adapter.h"
#include "screens/hero_notes.h"

namespace velkor {

namespace {

FighterNote hero_note(std::string_view hero, const std::vector<std::string>& blocked) {
  HeroNote note = HeroNotes::describe(hero, blocked);
  // The note is a local copy, so its strings can be moved out.
  return FighterNote{std::move(note.strength), std::move(note.upgrade), std::move(note.quip)};
}

void recipe_rune(engine::Canvas& canvas, engine::Vec2 centre, double radius, std::string_view recipe,
                 const SchoolCounts& counts, double phase) {
  RecipeRune::draw(canvas, centre, radius, recipe, counts, phase);
}

}  // namespace

ArenaSeams::ArenaSeams()
    : _arena(ArenaViewAdapter::factory()), _notes(&hero_note), _rune(&recipe_rune) {}

}  // namespace velkor
