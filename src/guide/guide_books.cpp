// The books of schools, combos and relics, and the host of the relics'
// tactical mode.
#include <cstdio>
#include <utility>

#include "engine/box_container.h"
#include "engine/label.h"
#include "guide/guide.h"
#include "guide/recipe_book.h"
#include "guide/relic_book.h"
#include "guide/school_book.h"

namespace velkor {

void Guide::_book_page() { SchoolBook::present(*this); }

void Guide::_combos_page(const std::vector<ComboRoute>& goals, const SchoolCounts& counts,
                         const std::vector<std::string>& available, const std::string& current,
                         const std::string& shown) {
  // The leaf shows the settled combo; a combo the player chose stays chosen,
  // the default is worked out again at every showing.
  const std::string chosen = std::exchange(_viewed, shown);
  RecipeBook::present(*this, goals, counts, available, current);
  _viewed = chosen;
}

void Guide::_tactics() {
  char caption[48];
  std::snprintf(caption, sizeof caption, "Реликвии   ·   %d", static_cast<int>(GameDatabase::relics().size()));
  title->set_text(caption);
  RelicBook& book = RelicBook::present(*body, session, _interactive(), action_block_reason);
  book.tactic_requested.connect(*this, [this](std::string id) {
    // The guide may have lost its session or listener since it was built.
    if (_interactive()) _decision("tactic", id);
  });
}

}  // namespace velkor
