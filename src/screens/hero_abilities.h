#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "core/signal.h"
#include "engine/button.h"
#include "engine/control.h"
#include "engine/draw_layer.h"
#include "engine/font.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/node_ref.h"
#include "engine/style_box.h"
#include "engine/timer.h"
#include "kit/ui_kit.h"
#include "screens/ability_sheet.h"
#include "screens/stat_snapshot.h"

namespace velkor {

// The full-screen hero profile: one seat's hero as it would start a duel, with
// its health, starting mana and every stat, each explained in the panel under
// the page when hovered, focused or pressed. Every number is computed once in
// setup from a clean copy of the seat; the popup changes nothing and does not
// follow later changes. Esc, the close button or a click on the shaded margin
// closes it; a click inside the frame does not.
class HeroAbilities : public engine::DrawLayer {
 public:
  static constexpr int LAYER = 135;
  static constexpr int ROWS_PER_PAGE = 12;
  static constexpr double HOVER_DELAY = 0.18;
  static constexpr engine::Color TEAL = engine::Color::hex(0x81eccfff);  // health, defence
  static constexpr engine::Color SMOKE = engine::Color::hex(0xc8d6e5ff);  // explanatory text
  // The tag that marks a painted tab, whose active skin is its highlight.
  static constexpr std::string_view ENGRAVED = "velkor_engraved";
  using Clock = std::function<std::string()>;

  HeroAbilities();
  std::string_view class_name() const override { return "HeroAbilities"; }

  // Builds the popup and shows page `first`. A hero outside the catalog frees
  // the popup at once. Add the popup to its screen and connect preview_level
  // (for the level buttons) before calling. With a clock its text shows at
  // the top right, refreshed every frame.
  void setup(const Participant& player, std::span<const std::string> schools, int first = 0, Clock clock = {});
  // Shows page `index` (0 stats, 1 abilities, 2 owned cards), wrapped into
  // range, focuses its tab and explains its default item.
  void show_page(int index);
  // Gives the focus back to return_focus when it still exists and is shown,
  // then frees the popup.
  void _close();

  void input(engine::InputEvent& event) override;
  void process(double delta) override;

  // A level button was pressed (1..6).
  Signal<int> preview_level;
  engine::NodeRef<engine::Control> return_focus;
  int active = -1;

  int stat_page() const { return _stat_page; }
  int stat_pages() const { return _stat_pages; }
  const std::vector<StatRow>& extra() const { return _extra; }
  int tip_page() const { return _tip_page; }
  int tip_pages() const { return static_cast<int>(_tip_pages.size()); }
  int deck_index() const { return _deck_index; }
  const std::vector<engine::Button*>& deck_buttons() const { return _deck_buttons; }

  // Shows an explanation with `button` highlighted and the forge picture
  // `emblem` (the drawn gem for "mana" and "health"): the title fitted to
  // 720 px and the lines split into pages of what fits 1024 x 106 px at size
  // 24, one item per line in list mode, else run on as one paragraph;
  // "Нет дополнительных источников." when there is no text.
  void _explain(std::string_view title, const std::vector<std::string>& lines, engine::Button* button = nullptr,
                std::string_view emblem = "book", bool list_mode = false);
  // Turns the explanation's pages by `step`, wrapping round.
  void _flip_tip(int step);
  // The pages of `lines` as the panel splits them.
  static std::vector<std::string> _paginate(const engine::Font& font, const std::vector<std::string>& lines,
                                            bool list_mode);
  // Binds an explainable item: pressing it (tap-safe) runs `action`; outside
  // touch mode hovering runs it after HOVER_DELAY through the one hover timer
  // (a newer hover replaces the pending action, leaving stops it) and the
  // keyboard focus runs it at once.
  void _watch(engine::Button& button, std::function<void()> action);
  // An invisible focusable button over `rect` in `parent` explaining `row`.
  engine::Button* _stat_button(engine::Control& parent, engine::Rect2 rect, const StatRow& row);
  // The drawn gem of `kind` ("mana", else health) over `rect` in `parent`.
  engine::Control* jewel(engine::Control& parent, std::string_view kind, engine::Rect2 rect);
  // The card's school name, with " + " and the echo school's when it has one.
  static std::string _schools(const BuildEntry& entry);
  // The card's number lines; "Постоянное действие" when it has none.
  std::vector<std::string> _numbers(const BuildEntry& entry) const;
  // The explanation of a relic: the chosen tactical relic's conditional text,
  // else its description.
  std::string _relic_text(std::string_view id) const;

 private:
  void _header();
  void _art_column();
  void _art_foot();
  void _level_buttons();
  void _owned_strip();
  void _open_card(int index);
  void _build_deck();
  void _card_panel(engine::Control& page, int index, engine::Rect2 rect);
  void _card_detail(int index);
  void _build_equipment(engine::Control& page);
  void _equipment();
  void _highlight(engine::Button* button);
  void _cycle_focus(bool backwards);
  engine::Control* _add_page(std::string name);
  void _abilities();
  void _ultimate_picture(engine::Control& frame, engine::Rect2 rect);
  engine::Control* _ability_frame(engine::Control& page, double y, double h, std::string_view title,
                                  std::string_view tag, engine::Color hue);
  // An invisible focusable button over `rect`: no box at rest, a box in
  // `colour` while hovered, pressed or focused, the pointing hand.
  engine::Button* _choice(engine::Control& parent, engine::Rect2 rect, engine::Color colour);
  engine::Button* _invisible(engine::Control& parent, std::string name, engine::Rect2 rect,
                             std::string accessible, std::string description,
                             engine::Color colour = UiKit::ABILITY_GOLD);
  void _talents(engine::Button* button = nullptr);
  // The passive's or ultimate's effect text in `area` of its frame, fitted.
  void _ability_effect(engine::Control& frame, std::string_view text, engine::Rect2 area);
  void _mana_detail();
  std::vector<std::string> _source_lines(int index) const;
  void _source_detail(int index, engine::Button* button = nullptr);
  void _build_tip();
  void _build_stats();
  void _render_stats();
  void _flip_stats(int step);
  void _stat_default();
  void _resource_detail(std::string_view id);
  void _group(engine::Control& grid, int index, std::string_view title, engine::Color tint,
              const std::vector<std::pair<std::string, std::string>>& items);
  StatRow _group_row(const std::string& id, const std::string& caption) const;
  void _more_stats();
  // A plain holder at `rect` drawn as a flat box; its children keep their places.
  engine::Control* box(engine::Control& parent, std::string name, engine::Rect2 rect, engine::Color fill,
                       engine::Color edge, int radius = 13);
  engine::Label* label(engine::Control& node, std::string_view text, engine::Rect2 rect, int size,
                       engine::Color tint, engine::HAlign align = engine::HAlign::left);

  Participant _p;
  AbilitySheet _facts;
  StatSnapshot _snapshot;
  std::map<std::string, StatRow, std::less<>> _stats;
  std::vector<StatRow> _extra;
  std::string _special = "crit";
  int _stat_page = 0;
  int _stat_pages = 1;
  engine::Control* _frame = nullptr;
  std::vector<engine::Control*> _pages;
  std::vector<engine::Button*> _tabs;
  engine::Control* _grid = nullptr;
  engine::Button* _previous = nullptr;
  engine::Button* _next = nullptr;
  engine::Label* _counter = nullptr;
  engine::Label* _tip_title = nullptr;
  engine::Label* _tip_text = nullptr;
  engine::Label* _tip_counter = nullptr;
  engine::Button* _tip_previous = nullptr;
  engine::Button* _tip_next = nullptr;
  engine::Control* _tip_emblem = nullptr;
  std::vector<std::string> _tip_pages;
  int _tip_page = 0;
  engine::NodeRef<engine::Button> _highlighted;
  std::shared_ptr<engine::StyleBox> _highlight_base;  // the highlighted button's own rest box
  std::vector<engine::Button*> _deck_buttons;
  int _deck_index = 0;
  Clock _time_source;
  engine::Label* _clock = nullptr;
  engine::Timer* _hover = nullptr;
  std::function<void()> _pending;
  bool _closing = false;
};

}  // namespace velkor
