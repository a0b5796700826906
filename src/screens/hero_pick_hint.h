#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/node_ref.h"
#include "engine/texture.h"

namespace velkor {

// The advice panel beside a set of hero cards: name, combat mode, title,
// base stats, the hero's strength (or in team mode the aid it gives an
// ally), passive, ultimate, build tip and one line of lore. It follows the
// pointer and focus over the cards bound to it and otherwise shows the
// selected hero. It picks one of three forms by its size (large from 570
// high, wide beyond 790 wide, narrow otherwise) and shrinks its font until
// the text fits. Passive: it ignores the pointer and changes nothing.
class HeroPickHint : public engine::Control {
 public:
  enum class Form { large, wide, narrow };
  struct Line {
    engine::Vec2 position;  // top-left corner
    std::string text;
    int px = 16;
    engine::Color tint;
  };

  static constexpr engine::Color ICE = engine::Color::hex(0xa9dbffff);
  static constexpr engine::Color PAPER = engine::Color::hex(0xe8d8c6ff);
  static constexpr engine::Color BOND = engine::Color::hex(0x9ff2dcff);
  static constexpr double MIN_WIDTH = 340;
  static constexpr double MIN_HEIGHT = 190;

  HeroPickHint();
  std::string_view class_name() const override { return "HeroPickHint"; }

  // Ties a card to hero `id`: entering it shows the hero, leaving it (or a
  // change of its visibility) goes back to the selection. Nothing in touch mode.
  void bind(engine::Button& card, std::string_view id);
  // A new hero or closed-school list drops the hovered card and shows the
  // selection; the same ones keep what is shown.
  void select(std::string_view id, const std::vector<std::string>& banned = {});
  void reset();

  void draw(engine::Canvas& canvas) override;

  static Form form_for(engine::Vec2 size);
  static int base_size(Form form);
  // The passive's text as the form shows it: cut before its level-3 addition
  // (" С ур. 3") outside the large form.
  static std::string passive_text(std::string_view desc, Form form);

  bool teams = false;
  bool transient = false;
  std::string selected;
  std::vector<std::string> blocked;
  std::string current;

  // The last layout, for drawing and inspection.
  const std::vector<Line>& lines() const { return _lines; }
  Form form() const { return _form; }
  int font_px() const { return _px; }
  double text_height() const { return _total; }
  const engine::Button* anchor() const { return _anchor.get(); }

  void _preview(engine::Button& card, std::string_view id);
  void _leave(engine::Button& card);

 protected:
  void on_enter_tree() override;
  void on_resized() override { _layout(); }

 private:
  void _show_hero(std::string_view id);
  void _layout();
  double _row(std::string_view value, double x, double y, double width, int px, engine::Color tint);
  double _lay_out_at(int px);
  double text_width(std::string_view text, int px) const;

  // Weak: a bound card may be freed before the panel.
  engine::NodeRef<engine::Button> _anchor;
  bool _entered_once = false;
  std::shared_ptr<const engine::Texture> _art;
  engine::Rect2 _art_box;
  std::vector<Line> _lines;
  Form _form = Form::narrow;
  int _px = 0;
  double _total = 0;
  engine::Color _accent = engine::Color::white();
};

}  // namespace velkor
