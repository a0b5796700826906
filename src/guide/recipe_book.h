#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/school_counts.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/label.h"
#include "guide/combo_route.h"

namespace velkor {

class GameSession;
class Guide;
namespace engine {
class Button;
}  // namespace engine

// The guide's page "Сочетания": a tile per combo with the player's progress
// toward it on the left page, and on the right a parchment leaf with the
// chosen combo: how to assemble it, the points per school, a goal message,
// its effect and counter, and the buttons that pin it as the shop's goal or
// switch it on in battle. Built once per showing; every choice goes through
// the guide, which builds the page again. Only the hint line changes in place.
class RecipeBook : public engine::Control {
 public:
  static constexpr double LEFT = 902;  // the tile page and its hint line
  static constexpr double LEAF = 696;  // the detail leaf
  static constexpr double WIDTH = 1624;
  static constexpr double HEIGHT = 716;
  // The school whose painted backdrop a formation shows, and its medallion.
  static const std::map<std::string, std::string, std::less<>> PANELS;
  static const std::map<std::string, std::string, std::less<>> MARKS;
  static constexpr std::string_view DEFAULT_HINT = "Соберите 6 очков. Навык ★★★ даёт по очку двум школам.";

  RecipeBook() : Control("RecipeSpread") {}
  std::string_view class_name() const override { return "RecipeBook"; }

  // Builds the page into the guide's body. `goals` holds one route per combo
  // id (each with its `id`), `active` the combos the build completes and
  // `current` the one acting in battle ("" none).
  static RecipeBook& present(Guide& host, const std::vector<ComboRoute>& goals, const SchoolCounts& counts,
                             const std::vector<std::string>& active, const std::string& current);

  int _priority(std::string_view id) const;
  std::string _message(std::string_view id, const ComboRoute& goal, bool free, bool locked) const;
  void _show_hint(engine::Button& button, std::string_view text);
  void _hide_hint(engine::Button& button);

  // ---- the pieces the schools page shares
  // Places `child` like the page kit does, except that a button keeps
  // catching the mouse.
  template <typename T>
  static T* _add(engine::Control& node, std::unique_ptr<T> child, double x, double y, double w, double h) {
    T* placed = node.add_child(std::move(child));
    place(*placed, x, y, w, h);
    return placed;
  }
  // The kit's single-line word, left-aligned by default.
  static engine::Label* _ink(engine::Control& node, std::string_view text, double x, double y, double w, double h,
                             int px, engine::Color hue, engine::HAlign align = engine::HAlign::left,
                             bool serif = false);
  // A glowing school sigil of `px` pixels.
  static engine::Control* _sigil(engine::Control& node, std::string_view school, double x, double y, double px);
  // The school's painted backdrop covering `node`, at `alpha`.
  static engine::Control* _vista(engine::Control& node, std::string_view school, double alpha);
  // A stamp: a plate of the hue darkened by 78 %, edged and lettered in the hue.
  static engine::Control* _status(engine::Control& node, std::string_view text, double x, double y, double w,
                                  double h, engine::Color hue);
  // A wrapping text whose size drops one step at a time from `px` to `floor`
  // until it fits the box.
  static engine::Label* _wrapped(engine::Control& node, std::string_view text, double x, double y, double w,
                                 double h, int px, int floor, engine::Color hue,
                                 engine::HAlign align = engine::HAlign::left, double spacing = 0.0);
  // The colour of a catalog colour text; `fallback` when it does not read.
  static engine::Color color_of(std::string_view text, engine::Color fallback = engine::Color::white());

  // What the page shows (for the tests and the hint line).
  const std::string& selected() const { return _selected; }
  engine::Button* preview() const { return _preview; }

 private:
  static void place(engine::Control& child, double x, double y, double w, double h);
  const ComboRoute& goal_of(std::string_view id) const;
  bool complete(std::string_view id) const;
  bool closed(std::string_view school) const;
  void build_header();
  void build_tiles();
  engine::Button* _tile(std::string_view id, double x, double y, double w, double h, bool free);
  void _progress(engine::Control& node, const ComboRoute& goal, double x, double y, double w, engine::Color hue);
  void _detail();
  void detail_banner(engine::Control& leaf, std::string_view id, const ComboRoute& goal, bool locked);
  double detail_bars(engine::Control& leaf, std::string_view id, const ComboRoute& goal, bool free, bool locked);
  void detail_buttons(engine::Control& leaf, std::string_view id, bool locked);

  Guide* _host = nullptr;
  GameSession* _game = nullptr;
  std::vector<ComboRoute> _goals;
  SchoolCounts _counts;
  std::vector<std::string> _active;
  std::string _current;
  std::string _selected;
  std::string _pin;
  engine::Label* _hint = nullptr;
  engine::Button* _preview = nullptr;
  std::string _default_hint{DEFAULT_HINT};
};

}  // namespace velkor
