#pragma once

#include <memory>
#include <string_view>

#include "engine/color.h"
#include "engine/control.h"
#include "engine/label.h"

namespace velkor {

class GameSession;
struct GrowthTable;
namespace engine {
class PanelContainer;
}  // namespace engine

// The page kit of the guide's books: absolute placement on a fixed-size page,
// rounded plates, thin rules, single-line texts that shrink to fit, and the
// parchment sheet under the books' leaves. An instance is the growth page of
// one card: its figures at one and two stars, its two three-star paths with
// their second schools, and what the next temper rank would add.
class Grimoire : public engine::Control {
 public:
  static constexpr engine::Color INK = engine::Color::hex(0x2b1d12ff);    // text on parchment
  static constexpr engine::Color RUST = engine::Color::hex(0x8a4b2aff);   // captions, rules, inactive headers
  static constexpr engine::Color GREEN = engine::Color::hex(0x2f7d4fff);  // owned or current, on parchment
  static constexpr engine::HAlign C = engine::HAlign::center;
  static constexpr engine::HAlign L = engine::HAlign::left;
  static constexpr engine::HAlign R = engine::HAlign::right;
  // The growth page's size.
  static constexpr double W = 904;
  static constexpr double H = 716;
  // Texts never shrink below this size.
  static constexpr int SMALLEST_PX = 15;

  Grimoire() : Control("GrowthTable") {}
  std::string_view class_name() const override { return "Grimoire"; }

  // Places `child` at (x, y) with size w × h inside `node`; it lets the mouse
  // through. Answers the placed child.
  template <typename T>
  static T* _add(engine::Control& node, std::unique_ptr<T> child, double x, double y, double w, double h) {
    T* placed = node.add_child(std::move(child));
    place(*placed, x, y, w, h);
    return placed;
  }
  // A rounded plate filled with `bg` and edged with `hue`.
  static engine::PanelContainer* _block(engine::Control& node, double x, double y, double w, double h,
                                        engine::Color bg, engine::Color hue);
  // A thin rule `w` wide.
  static engine::Control* _line(engine::Control& node, double x, double y, double w, engine::Color hue);
  // One line of text, vertically centred and clipped to its box, without
  // shadow or outline; from `px` it shrinks while wider than w − 2 or taller
  // than h, never below SMALLEST_PX.
  static engine::Label* _word(engine::Control& node, std::string_view text, double x, double y, double w, double h,
                              int px, engine::Color hue, engine::HAlign align = C, bool serif = false);
  // The parchment sheet under a page's content: paper, an inner frame with
  // corner ornaments, and bronze clasps on the left edge (four on a sheet at
  // least 600 high, else two).
  static engine::Control* parchment(engine::Control& parent, double width, double height);
  // The size a `_word` settles on.
  static int fitted_size(const engine::Font* font, std::string_view text, double w, double h, int px);

  // Builds the growth page of card `id` from `data`, adds it to `parent` and
  // answers it. `game` is the run (null outside one); `buying` says an offer
  // of the card can be bought now.
  static Grimoire* present(engine::Control& parent, const GameSession* game, std::string_view id,
                           const GrowthTable& data, bool buying);
  // The three-star caption: without a run or with the card's school closed,
  // one line; else "★★★" with each path's second school.
  void _path_schools(const GameSession* game, std::string_view id);

 private:
  static void place(engine::Control& child, double x, double y, double w, double h);
  void build(const GameSession* game, std::string_view id, const GrowthTable& data, bool buying);
  void star_band(const GameSession* game, const GrowthTable& data, bool buying);
  void path_pane(const GameSession* game, std::string_view id, const GrowthTable& data, int path);
  void next_temper(const GameSession* game, std::string_view id, const GrowthTable& data, int path,
                   engine::Control& pane, double y);
};

}  // namespace velkor
