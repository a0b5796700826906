#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

class GameSession;
namespace engine {
class Button;
}  // namespace engine

// The guide's book of the 40 relics: tiles under five filters on the left
// page, the selected relic on a parchment leaf on the right. In a run it also
// tells which relics the player owns, what each gave (the relic benefit), the
// progress through the three relic drafts, and offers to switch an owned
// tactical relic between its normal effect and its conditional mode.
// A new book is built at every showing; it keeps no state between visits.
class RelicBook : public engine::Control {
 public:
  // The relics that act in the shop rather than in battle.
  static constexpr std::array<std::string_view, 4> SHOP = {"golden_idol", "gambler_coin", "star_forge", "oracle_eye"};
  struct Filter {
    std::string_view key;
    std::string_view caption;
  };
  static constexpr std::array<Filter, 5> FILTERS = {{
      {"all", "Все"}, {"mine", "Мои"}, {"switch", "Два режима"}, {"battle", "В бою"}, {"shop", "В магазине"}}};
  static constexpr int PER_PAGE = 18;
  // The short caption of each tactical relic's conditional mode.
  static const std::map<std::string, std::string, std::less<>> SPECIAL;
  static constexpr double WIDTH = 1624;
  static constexpr double HEIGHT = 716;

  RelicBook() : Control("RelicBook") {}
  std::string_view class_name() const override { return "RelicBook"; }

  // Builds the book into `parent` for the session's player (none: a plain
  // reference) and shows the filter "all".
  static RelicBook& present(engine::Control& parent, GameSession* game, bool interactive,
                            std::string_view block_reason);

  // The id of the relic whose conditional mode to turn on, or "" to return
  // the chosen relic to its normal effect.
  Signal<std::string> tactic_requested;

  // The ids of a filter in candidate order: owned first, then the catalog's.
  std::vector<std::string> _ids(std::string_view filter) const;
  // Shows a filter's tiles; page −1 opens the page holding the selection.
  void _show(std::string_view filter, int page = -1);
  void _select(std::string_view id);
  std::string _status(std::string_view id) const;
  // The positions [from, to) of each page of n ids.
  static std::vector<std::pair<int, int>> _pages(int n);

  const std::string& selected() const { return _selected; }
  const std::string& filter() const { return _filter; }

 private:
  void read(const GameSession& game);
  void _progress();
  void build_filters();
  engine::Button* _tile(std::string_view id, double x, double y, double w, double h, int columns);
  void _detail();
  double _effect(engine::Control& leaf, std::string_view caption, std::string_view text, double y, double h,
                 bool active, std::string_view name);
  bool owned(std::string_view id) const;
  std::string effect_text(std::string_view id) const;

  GameSession* _game = nullptr;
  std::vector<std::string> _owned;
  std::map<std::string, std::string, std::less<>> _benefits;
  std::string _chosen;
  std::string _selected;
  std::string _filter = "all";
  int _clover_schools = -1;
  std::vector<std::string> _grimoire_pairs;
  bool _interactive = false;
  std::string _block_reason;
  engine::Control* _filters = nullptr;
  engine::Control* _tiles = nullptr;
  engine::Control* _leaf = nullptr;
  std::vector<engine::Button*> _shown;
};

}  // namespace velkor
