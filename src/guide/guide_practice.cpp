// The player's own battles, outside a run.
#include "engine/label.h"
#include "guide/guide.h"

namespace velkor {

void Guide::_practice() { title->set_text("Мои бои   ·   Тренировки"); }

void Guide::_show_stats(const PracticeLedger& /*data*/) {}

void Guide::_stats_filter(std::string_view key, std::string_view value) {
  (key == "period" ? _period : _mode) = std::string(value);
  _hero_page = 0;
  _recent_page = 0;
  _page("practice");
}

}  // namespace velkor
