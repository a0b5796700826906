// The books of schools, combos and relics, and the host of the relics'
// tactical mode.
#include <cstdio>
#include <utility>

#include "engine/label.h"
#include "guide/guide.h"
#include "guide/recipe_book.h"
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
}

}  // namespace velkor
