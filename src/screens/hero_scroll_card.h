#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/recipe_record.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/label.h"
#include "engine/texture.h"
#include "kit/ui_kit.h"

namespace velkor {

class HeroFigureLink;
class SchoolSigil;

// The parchment card of one hero in the hero grid (a compact dark tile in
// touch mode): the hero's picture, name, short role and two school sigils,
// marked when it is the selection. Set `compact`, then `configure`. An id
// outside the catalog gives an empty card (logged); the caller decides what
// to show instead. Its statics build the large hero sheet and the pieces the
// sheet shares with the card.
class HeroScrollCard : public engine::Button {
 public:
  static constexpr engine::Color BROWN = engine::Color::hex(0x7a5530ff);
  static constexpr std::string_view SCROLL_PATH = "assets/ui/scroll_bg.png";
  // The share of the card's height each rod of the scroll picture takes at
  // its top and bottom, and the height of the name and role bands inside them.
  static constexpr double ROD = 0.096;
  static constexpr double BAND = 0.1;

  HeroScrollCard();
  std::string_view class_name() const override { return "HeroScrollCard"; }

  void configure(std::string_view id, bool is_selected, const std::vector<std::string>& blocked_schools);
  // Redraws only when the value changes.
  void set_selected(bool value);
  const std::string& hero_id() const { return _hero_id; }
  bool selected() const { return _selected; }

  void draw(engine::Canvas& canvas) override;

  // Touch layout; set before configure.
  bool compact = false;

  // The sheet of hero `id` at `level`: in picking form it holds the buttons
  // "BranchPreview" and "ProfilePreview" as direct children; always a child
  // "HeroFigure" inside: the figure `figures` makes, an empty control
  // without one. An id outside the catalog gives an empty sheet.
  static std::unique_ptr<engine::Control> make_sheet(std::string_view id, int level,
                                                     const std::vector<std::string>& blocked_schools,
                                                     bool picking = false, HeroFigureLink* figures = nullptr);
  // The example recipe of the hero: the best-scoring open recipe, its
  // schools turned so that the hero's own school comes first; empty when
  // every recipe has a closed school.
  static RecipeRecord recipe_example(std::string_view id, const std::vector<std::string>& blocked);
  // The role before " • ", and only its first word beyond 13 code points.
  static std::string short_role(std::string_view role);
  // The role before " • ", whole.
  static std::string role_head(std::string_view role);

  // A body-font label without outline or shadow that ignores the mouse.
  static std::unique_ptr<engine::Label> _ink(std::string_view value, int font_size,
                                             engine::Color color = UiKit::SCROLL_INK, bool wrap = false);
  // A centred full-width band label at the top (display font) or bottom.
  static engine::Label* _band(engine::Control& parent, std::string_view value, int font_size, bool bottom,
                              double height);
  // A school sigil without glow; a closed school's greyed and crossed.
  static std::unique_ptr<engine::Control> _school_sigil(std::string_view school, double diameter, bool closed);
  static std::shared_ptr<const engine::Texture> _paper_texture();
  // `art` scaled to fit `box` with its proportions kept, centred on `centre`.
  static engine::Rect2 _fit(const engine::Texture& art, engine::Vec2 box, engine::Vec2 centre);
  // Strips a button's own frames in every state: its painter draws it all.
  static void _frameless(engine::Button& button);
  // The parchment drawn when the picture is missing.
  static void _draw_parchment(engine::Canvas& canvas, engine::Rect2 rect);

 protected:
  void on_resized() override;
  void on_mouse_entered() override { request_redraw(); }
  void on_mouse_exited() override { request_redraw(); }
  void on_focus_entered() override { request_redraw(); }
  void on_focus_exited() override { request_redraw(); }

 private:
  void place_sigils();

  std::string _hero_id;
  bool _selected = false;
  engine::Color _accent = engine::Color::white();
  std::shared_ptr<const engine::Texture> _art;
  std::shared_ptr<const engine::Texture> _paper;
  std::vector<engine::Control*> _sigils;
};

}  // namespace velkor
