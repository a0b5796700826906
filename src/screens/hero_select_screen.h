#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "engine/button.h"
#include "engine/control.h"
#include "engine/label.h"
#include "engine/node_ref.h"
#include "screens/hero_abilities.h"
#include "run/game_session.h"

namespace velkor {

namespace engine {
class BoxContainer;
class DropDown;
class GridContainer;
class ScrollContainer;
class Tween;
}  // namespace engine

class HeroFigureLink;
class HeroPickHint;
class HeroScrollCard;
class HeroStyles;
class PathDialogPort;
class QuickHover;

// The choice of a hero that opens every tournament: a filterable grid of the
// 24 heroes, the large sheet of the selected one, the three starter styles
// as a simpler view, the run's two closed schools, the offline arena choice
// and the green confirm button.
//
// The creator may set `selected_hero_id`, must call `setup`, connects the
// signals and adds the screen to the display; the screen builds itself when
// it enters the tree. It changes nothing of the run but `practice_stage`.
// Online the owner rewrites `_confirm`'s text ("…   ·   12 с") and disabled
// state on every clock update.
class HeroSelectScreen : public engine::Control {
 public:
  static constexpr std::array<std::string_view, 5> FILTERS = {"Все", "Ближний бой", "Дальний бой",
                                                               "Обе школы открыты", "Новые"};
  static constexpr std::string_view FILTER_WARNING =
      "Предыдущий герой скрыт фильтром. Проверьте нового героя перед подтверждением.";
  static constexpr double CARD_HEIGHT = 248;
  static constexpr double CARD_HEIGHT_WITH_AID = 233;
  static constexpr engine::Vec2 TOUCH_CARD = engine::Vec2(151, 193);
  static constexpr double TOUCH_CARD_HEIGHT_WITH_AID = 180;
  static constexpr double OVERLAY_FOOT = 84;
  static constexpr double SHEET_FADE = 0.17;

  // `figures`: the sheet's hero figure; none leaves its place empty. It must
  // outlive the screen.
  explicit HeroSelectScreen(HeroFigureLink* figures = nullptr);
  ~HeroSelectScreen() override;
  std::string_view class_name() const override { return "HeroSelectScreen"; }

  // Stores the run; nothing is built until the screen enters the tree (at
  // once when it already is there).
  void setup(GameSession& p_session);
  // Rewrites the hint line of the starter styles view; nothing while the
  // grid view shows.
  void refresh_style_hint();
  // The phone's back: closes the held advice overlay; false when nothing
  // was open.
  bool mobile_back();

  // Whether filter `index` shows `hero` when `blocked` schools are closed.
  static bool filter_shows(int index, std::string_view hero, const std::vector<std::string>& blocked);
  // The countdown the online owner wrote at the end of the confirm text
  // ("12 с"), else "".
  static std::string _profile_time(std::string_view confirm_text);

  void _apply_filter(int index);
  void _toggle_styles(bool show_styles);
  void _grid_pick(const std::string& id);
  void _style_pick(const std::string& id);
  void _confirm_selection();
  // Opens the hero profile at `level`; an open profile is replaced and its
  // page kept, so the level buttons compare levels on one page.
  void _show_profile(int level = 1);
  HeroAbilities* profile() const { return _profile.get(); }
  // The branch dialog as a level-1 preview of the selected hero.
  void _show_branch();
  PathDialogPort* branch_dialog() const { return _branch.get(); }
  QuickHover* notes() const { return _notes.get(); }

  bool styles_open() const { return _styles_open; }
  int active_filter() const { return _filter; }
  const std::map<std::string, HeroScrollCard*>& cards() const { return _cards; }

  Signal<std::string> hero_confirmed;
  Signal<> selection_changed;
  Signal<> back_requested;

  std::string selected_hero_id = "ignis";
  GameSession* session = nullptr;
  engine::Button* _confirm = nullptr;

 protected:
  void on_enter_tree() override;
  void unhandled_input(engine::InputEvent& event) override;
  // The first Tab lands on the confirm button while no popup is open.
  void input(engine::InputEvent& event) override;

 private:
  bool touch() const { return _touch; }
  const std::vector<std::string>& blocked() const;
  void enter_display();
  void build();
  std::unique_ptr<engine::Control> header();
  std::unique_ptr<engine::Control> styles_row();
  std::unique_ptr<engine::Control> body();
  std::unique_ptr<engine::Control> grid();
  std::unique_ptr<engine::Control> school_strip();
  std::unique_ptr<engine::Control> arena_selector();
  void add_cards();
  void draw_filter_buttons();
  void select(std::string_view id);
  void render_sheet();
  void sync_styles();
  void scroll_selected_into_view();
  bool opens_in_styles() const;
  // Team mode: the player's seat carries a team.
  bool has_team() const;
  void place_summary();
  std::unique_ptr<engine::Control> advice_button();
  void _hold_advice(bool hold);
  bool _popup_open() const { return _profile.get() != nullptr || _branch.get() != nullptr; }
  // The hover notes show only over the sheet's figure: not over the grid,
  // under a popup or while the pick summary is held.
  bool _notes_may_show() const;
  void _setup_notes();

  bool _touch = false;
  bool _styles_open = false;
  int _filter = 0;
  std::map<std::string, HeroScrollCard*> _cards;
  engine::Label* _heading = nullptr;
  engine::Label* _count = nullptr;
  engine::Label* _style_hint = nullptr;
  engine::Label* _strip_hint = nullptr;
  engine::Label* _aid = nullptr;
  engine::Button* _toggle = nullptr;
  engine::Button* _advice = nullptr;
  std::array<engine::Button*, 5> _filters{};
  engine::Control* _styles_row = nullptr;
  engine::Control* _body = nullptr;
  HeroStyles* _styles = nullptr;
  HeroPickHint* _style_info = nullptr;
  HeroPickHint* _summary = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  engine::GridContainer* _grid = nullptr;
  engine::Control* _sheet_area = nullptr;
  HeroFigureLink* _figures = nullptr;
  std::shared_ptr<engine::Tween> _fade;
  engine::NodeRef<HeroAbilities> _profile;
  engine::NodeRef<PathDialogPort> _branch;
  std::unique_ptr<QuickHover> _notes;
};

}  // namespace velkor
