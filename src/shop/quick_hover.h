#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "core/scoped_install.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/font.h"
#include "engine/node_ref.h"
#include "engine/rect2.h"
#include "run/shop_offer.h"

namespace velkor::engine {
class Control;
class InputEvent;
class Tween;
}  // namespace velkor::engine

namespace velkor {

class GameSession;
struct HeadlineMetric;
class QuickHoverCard;
class SkillCard;

// The hover note of the shop's full layout and of the hero select screen: a
// painted card shown next to a hero, skill or mystery card after the pointer
// has rested on it for 0.3 s. The owner tags controls with the note they
// should show (`hero`, `skill`, `mystery`: a value under `quick_note`); the
// note finds the tagged control under the pointer by itself every frame. It
// never takes the mouse or the focus. A click or a key press hides it until
// the pointer leaves the control and comes back.
//
// The words come from the guide and the hero notes, which the shop does not
// link: the program installs them once (`install`); without them a note
// shows its header and fixed lines only.
class QuickHover {
 public:
  static constexpr double DELAY = 0.3;
  static constexpr double MAX_STEP = 0.06;
  static constexpr double PAD = 20.0;
  static constexpr std::string_view TAG = "quick_note";
  static constexpr std::string_view MARKER = "quick_note_marker";
  static constexpr double HERO_WIDTH = 560.0;
  static constexpr double CARD_WIDTH = 414.0;
  static constexpr int DRAW_ORDER = 55;

  struct HeroWords {
    std::string strength;
    std::string upgrade;
    std::string quip;
  };
  struct CardWords {
    std::string effect;
    std::string school;
    std::string purchase;
  };
  // What the guide and the hero notes say, installed by the program.
  struct Words {
    std::function<HeroWords(std::string_view hero, const std::vector<std::string>& blocked)> hero;
    std::function<CardWords(std::string_view id, std::span<const BuildEntry> build, bool offered,
                            std::span<const std::string> relics)>
        card;
    // The readout's rows at their current column, joined into lines.
    std::function<std::string(const HeadlineMetric& readout)> metrics;
    // An active card's trigger text at its star and branch.
    std::function<std::string(std::string_view id, int star, int branch)> trigger;
  };
  static void install(Words words);
  static const Words& words();
  // `words` installed until the scope ends, then the ones before them again.
  using WordsScope = ScopedInstall<Words, &QuickHover::words, &QuickHover::install>;

  // The owner's gate: false while a sheet, an overlay or a pending answer
  // covers the screen.
  using Gate = std::function<bool()>;
  // The forecast plate of buying or improving a card (slot −1: owned),
  // added to `parent` at width `w`; none for no forecast.
  using Forecast = std::function<engine::Control*(engine::Control& parent, const std::string& id, int slot, int w)>;

  // A text row or a rule row of the note's content.
  struct Row {
    std::string text;  // "" for a rule
    std::shared_ptr<const engine::Font> font;
    int size = 0;
    engine::Color tint;
    engine::Vec2 at;  // the baseline's start; a rule's y
  };

  QuickHover();
  ~QuickHover();
  QuickHover(const QuickHover&) = delete;
  QuickHover& operator=(const QuickHover&) = delete;

  bool enabled = true;
  Forecast forecast;
  std::map<std::string, std::string> previous_impact;

  // Makes the note, a hidden child of `parent` (which spans the canvas).
  void setup(engine::Control& parent, const std::vector<std::string>& blocked, bool picker, Gate gate,
             Forecast p_forecast = {});
  // Tags a control with a hero; clears its tooltip (also when not enabled).
  void hero(engine::Control& node, std::string_view id, std::string_view caption = "");
  // Tags a card with a skill when enabled; clears its tooltips.
  void skill(SkillCard& node, std::string_view id, const Participant& player, engine::Control* marker = nullptr,
             std::string_view switch_hint = "");
  // Tags a sealed mystery card when enabled; clears its tooltip.
  void mystery(SkillCard& node, const ShopOffer& offer, const Participant& player);
  // Forgets the anchor, the marker and the dismissal, and hides the note.
  void reset();

  // The per-frame step and the input pre-pass, run by the note's node.
  void step(double delta);
  void saw_input(const engine::InputEvent& event);
  bool shown() const;
  engine::Control* anchor() const { return _anchor.get(); }
  QuickHoverCard* card() const { return _card.get(); }

  // ---- the note's content, read by its painter
  std::vector<Row> rows;
  engine::Color _accent;
  engine::Color _footer;
  double _foot = -1;  // the footer band's top; −1 for none
  engine::Rect2 _focus_rect;
  engine::Rect2 _impact_rect;
  engine::NodeRef<engine::Control> _mark;
  double _height = 0;
  double _width = 0;

  // The text with no-break spaces before units ("HP", "с", "урона/с").
  static std::string bind_units(std::string_view text);
  // Greedy wrap at spaces to `width` pixels; "\n" starts a paragraph.
  static std::vector<std::string> wrap(std::string_view text, const engine::Font& font, int size, double width);

 private:
  engine::Control* _find_tagged() const;
  void _present();
  void _place(bool hero_form, bool owned);
  void _header(std::unique_ptr<engine::Control> icon, const std::string& title, const std::string& subtitle,
               int title_size = 28);
  void _text(std::string_view text, int size, engine::Color tint, bool heading = false, double x = PAD);
  void _rule();
  void _finish(const std::string& text);
  void _hero_note(const Value& note);
  void _mystery_note(const Value& note);
  void _skill_note(SkillCard& card, const Value& note);
  void _skill_body(SkillCard& card, const Participant& player);
  std::string _skill_footer(SkillCard& card, const Participant& player, const CardWords& words);

  engine::NodeRef<QuickHoverCard> _card;
  engine::Control* _owner = nullptr;
  engine::NodeRef<engine::Control> _anchor;
  double _wait = 0;
  bool _dismissed = false;
  bool _picker = false;
  Gate _can_show;
  std::vector<std::string> _blocked;
  std::shared_ptr<const engine::Font> _text_font;
  std::shared_ptr<const engine::Font> _heading_font;
  double _cursor = 0;
  std::shared_ptr<engine::Tween> _fade;
};

}  // namespace velkor
