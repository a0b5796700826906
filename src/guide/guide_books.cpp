// The books of schools, combos and relics, and the host of the relics'
// tactical mode.
#include <cstdio>

#include "engine/label.h"
#include "guide/guide.h"
#include "guide/recipe_book.h"

namespace velkor {

void Guide::_book_page() {}

void Guide::_combos_page(const std::vector<ComboRoute>& goals, const SchoolCounts& counts,
                         const std::vector<std::string>& available, const std::string& current,
                         const std::string& shown) {
  _viewed = shown;
  RecipeBook::present(*this, goals, counts, available, current);
}

void Guide::_tactics() {
  char caption[48];
  std::snprintf(caption, sizeof caption, "Реликвии   ·   %d", static_cast<int>(GameDatabase::relics().size()));
  title->set_text(caption);
}

}  // namespace velkor
