#pragma once

#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/label.h"

namespace velkor {

namespace engine {
class Button;
class Control;
class Node;
class PanelContainer;
}  // namespace engine

class GameSession;
struct Participant;
struct TournamentSeat;

// The kit the shop's tavern sheets are laid out with: the wooden sheet
// panel, fitted words at absolute coordinates on fixed-size canvases,
// enamel buttons and one wrapping focus ring per sheet. Stateless; the
// first-move sheet of the upgrade sheets uses the same kit and palette.
class TavernPages {
 public:
  static constexpr engine::Color Cream = engine::Color::hex(0xfff2dbff);
  static constexpr engine::Color Ink = engine::Color::hex(0x342118ff);
  static constexpr engine::HAlign L = engine::HAlign::left;
  static constexpr engine::HAlign C = engine::HAlign::center;
  static constexpr engine::HAlign R = engine::HAlign::right;
  // A fitted word never shrinks below this size.
  static constexpr int MIN_WORD = 17;

  // The sheet panel: wooden fill, brass border, the gold corner ornament.
  static std::unique_ptr<engine::PanelContainer> panel(std::string_view heading);
  // An empty control of that minimum size appended to `host`, ignoring the mouse.
  static engine::Control* canvas(engine::Control& host, int width, int height);
  // Adds `node` to `parent` at that rectangle; anything but a button ignores the mouse.
  template <class T>
  static T* at(engine::Control& parent, std::unique_ptr<T> node, double x, double y, double w, double h) {
    T* placed = node.get();
    _place(parent, std::move(node), x, y, w, h);
    return placed;
  }
  // A label of `value` at that rectangle, vertically centred, without shadow
  // or outline, shrunk one point at a time until it fits (never below 17).
  static engine::Label* word(engine::Control& node, std::string_view value, double x, double y, double w, double h,
                             int px, engine::Color tint = Ink, engine::HAlign align = L, bool face = false,
                             bool wrap = false);
  // The size `word` settles on for that text and box.
  static void fit(engine::Label& label, int px, double w, double h);
  // Font size, a focus ring, and the enamel skin of that colour; a text wider
  // than the face at `font` is shrunk to fit it (see `fit_face`).
  static engine::Button* face(engine::Button* btn, std::string_view color = "blue", int font = 23);
  // The button's text at the largest size from `font` down to `font` − 6 that
  // its face holds: call again after the text changes.
  static void fit_face(engine::Button& btn, int font);
  // Links every button under `sheet` (tree order) into one wrapping ring.
  static void focus_inside(engine::Control& sheet);
  // A scroll page at that rectangle.
  static engine::Control* paper(engine::Control& host, double x, double y, double w, double h);

  // ---- pages (`host`: the sheet's column)
  // Every seat as a plate to inspect; in solo play with the challenge mark.
  // `changed` runs after the player set or cleared the mark, then the page
  // is rebuilt in place and that seat's challenge button keeps the focus.
  static void roster(engine::Control& host, GameSession& game, std::function<void(int64_t)> inspect,
                     std::function<void()> changed);
  // The rarity table of the player's level and this round's income.
  static void odds(engine::Control& host, const GameSession& game);
  // The hero, the sound switches, settings, leave and resume ("Resume" takes the focus).
  static void menu(engine::Control& host, const GameSession& game, std::function<void()> settings,
                   std::function<void()> leave, std::function<void()> resume);

 private:
  // Secondary text on paper, paper rules, the odds stripes.
  static constexpr engine::Color Brown = engine::Color::hex(0x733715ff);
  static void _fill_roster(engine::Control& canvas, GameSession& game, const std::function<void(int64_t)>& inspect,
                           const std::function<void()>& changed);
  static void _plate(engine::Control& canvas, GameSession& game, const TournamentSeat& seat, double x, double y,
                     const std::function<void(int64_t)>& inspect, const std::function<void()>& changed);
  static void _place(engine::Control& parent, std::unique_ptr<engine::Control> node, double x, double y, double w,
                     double h);
};

}  // namespace velkor
