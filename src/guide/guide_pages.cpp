// The page switch, with the defaults of the schools and the combos pages.
#include <algorithm>
#include <cstdio>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_container.h"
#include "guide/guide.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/plans_file.h"

namespace velkor {

namespace {

// Switches the guide to a named page: _page wipes the body and the swap bar, records the name in
// _active, then hands over to that page's builder. The swap steps and sync_quote read _active to
// tell which page is showing. For the combos page the recipe goals and the default choice are
// worked out here before the builder gets them. Other methods call _page again to rebuild a page
// in place, as _stats_filter does after a filter click.
struct PageLook {
  std::string_view page;
  std::string_view emblem;
};
constexpr PageLook LOOKS[] = {
    {"book", "book"},     {"combos", "echo"}, {"tactic", "season"}, {"history", "duel"},
    {"practice", "squad"}, {"detail", "book"}, {"replace", "book"},  {"settings", "settings"},
};

std::string_view emblem_of(std::string_view page) {
  for (const PageLook& look : LOOKS) {
    if (look.page == page) return look.emblem;
  }
  return {};
}

bool contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void Guide::_page(std::string_view page) {
  UiKit::clear_children(*body);
  UiKit::clear_children(*_swap_bar);
  _swap_bar->set_visible(false);
  _scroll->scroll_to_top();
  if (_tab_row != nullptr) _tab_row->set_visible(page != "replace");
  _active = std::string(page);
  set_emblem(emblem_of(page));
  mark_tab(page);

  if (page == "book") {
    if (session != nullptr) {
      title->set_text("Книга школ");
    } else {
      char caption[64];
      std::snprintf(caption, sizeof caption, "План сборки   ·   %d / %d", static_cast<int>(_plan.size()),
                    static_cast<int>(PlansFile::PLAN_LIMIT));
      title->set_text(caption);
    }
    // Keeps the chosen school while the database knows it; otherwise falls back to the run's first
    // active school, or to "fire" with no run or no active schools.
    if (!GameDatabase::has_school(_school)) {
      const bool run_schools = session != nullptr && !session->active_schools.empty();
      _school = run_schools ? session->active_schools.front() : std::string("fire");
    }
    return _book_page();
  }
  if (page == "combos") {
    title->set_text("Сочетания");
    const SchoolCounts counts = _counts();
    const std::vector<BuildEntry> selected = _selected();
    const std::vector<std::string> available = GameDatabase::available_recipes(selected);
    // Empty outside a run, which _default_recipe treats as no choice.
    const std::string current =
        session != nullptr ? GameDatabase::active_recipe(selected, session->get_player().recipe.value_or("")) : std::string();
    std::vector<ComboRoute> goals;
    for (const std::string& id : GameDatabase::recipe_ids()) {
      ComboRoute goal = _recipe_goal(id, counts);
      // _default_recipe matches by id, so it must be set before the goal is stored.
      goal.id = id;
      goals.push_back(std::move(goal));
    }
    const std::string shown = _default_recipe(goals, available, current);
    return _combos_page(goals, counts, available, current, shown);
  }
  if (page == "tactic") return _tactics();
  if (page == "history") return _history();
  if (page == "practice") return _practice();
  if (page == "detail") return _detail_page();
  if (page == "replace") return _replace_page();
  if (page == "settings") return _settings_page();
}

// Picks by priority: _viewed, then the pin, the current combo and the suggestion, then the first
// available one. Each must be among the goals, so an id that isn't there is passed over.
std::string Guide::_default_recipe(const std::vector<ComboRoute>& goals, const std::vector<std::string>& available,
                                   const std::string& current) const {
  std::vector<std::string> ids;
  for (const ComboRoute& goal : goals) ids.push_back(goal.id);
  if (contains(ids, _viewed)) return _viewed;
  for (const std::string& first : {_pin, current, suggested_recipe}) {
    if (!first.empty() && contains(ids, first)) return first;
  }
  for (const std::string& id : available) {
    if (contains(ids, id)) return id;
  }
  // Then the nearest reachable combo; among equals the catalog's order.
  const ComboRoute* nearest = nullptr;
  for (const ComboRoute& goal : goals) {
    if (goal.needed < 0) continue;
    // The strict < keeps the first of equals: needed values 3, -1, 1, 1 pick the third goal, with
    // -1 skipped.
    if (nearest == nullptr || goal.needed < nearest->needed) nearest = &goal;
  }
  return nearest != nullptr ? nearest->id : std::string("balance");
}

}  // namespace velkor
