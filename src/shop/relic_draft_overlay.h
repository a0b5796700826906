#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/timer.h"
#include "run/relic_refresh_state.h"
#include "shop/ports/relic_draft_overlay_port.h"

namespace velkor {

class GameSession;
struct RelicRecord;

// The relic draft of rounds 3, 6 and 9: three relic cards, a free and a paid
// refresh (the paid one may keep the selected card) and the free claim.
// Nothing dismisses it: the draft ends only by taking a relic. Offline it
// runs the session's `refresh_relics` and `claim_relic` itself and then
// emits; online it sends "relic_refresh" and "relic" through `online_action`
// and changes nothing locally. Every action first checks that the draft on
// screen is still the session's and that the pressed button's ticket is the
// current one, so a stale click does nothing and sends nothing.
class RelicDraftOverlay : public RelicDraftOverlayPort {
 public:
  static constexpr int REFRESHES_PER_DRAFT = 2;
  static constexpr double COOLDOWN_SECONDS = 0.35;
  static constexpr double SELECT_REACH = 20.0;  // the select button's reach beyond its card
  static constexpr int CONFIRM_PX = 23;
  static constexpr int CONFIRM_FLOOR_PX = 18;
  static constexpr double CONFIRM_TEXT_WIDTH = 396.0;
  static constexpr engine::Color DIM_LAYER = engine::Color(0.012f, 0.009f, 0.025f, 0.92f);
  static constexpr engine::Color CARD_FILL = engine::Color::hex(0x122139ff);
  static constexpr engine::Color GREEN_FILL = engine::Color::hex(0x103632ff);
  static constexpr engine::Color GOLD_FILL = engine::Color::hex(0x302518ff);
  static constexpr std::string_view LOCK = "🔒";

  RelicDraftOverlay();
  std::string_view class_name() const override { return "RelicDraftOverlay"; }

  void open(GameSession& session) override;
  void sync(bool locked, const std::string& clock_text = "") override;
  void input(engine::InputEvent& event) override;

  // Card i clicked: selects it, or clears the selection when it was selected.
  void select(int index);
  // The footer's text with no selection.
  const std::string& build_text() const { return _build_text; }

  GameSession* session = nullptr;
  engine::Label* time_label = nullptr;

  std::vector<std::string> _shown;
  std::string _ticket;
  int _selection = -1;
  int _kept = -1;
  bool _locked = false;
  bool _cooldown = false;

  std::vector<engine::Button*> _buttons;
  std::vector<engine::PanelContainer*> _frames;
  std::vector<engine::Label*> _marks;
  engine::Label* _hint = nullptr;
  engine::Label* _wallet = nullptr;
  engine::Label* _footer = nullptr;
  engine::Button* _refresh = nullptr;
  engine::Label* _refresh_label = nullptr;
  engine::Button* _confirm = nullptr;

 protected:
  void on_enter_tree() override;

 private:
  void _build();
  void _find_kept(const RelicRefreshState& state);
  void _make_card(engine::Control& row, int index, bool symbol_only);
  void _sync_controls();
  void _sync_marks(const RelicRefreshState& state, bool hold);
  void _sync_refresh(const RelicRefreshState& state, bool paid);
  void _restyle_cards(bool green);
  void _show_footer();
  void _fit_confirm();
  void _refresh_pressed(const std::string& bound);
  void _confirm_pressed(const std::string& bound);
  void _choose(int index);
  bool _draft_is_shown() const;
  bool _paid(const RelicRefreshState& state) const { return !state.keep.empty(); }
  const std::shared_ptr<const engine::Font>& _mark_font();

  std::string _build_text;
  engine::Timer* _cooldown_timer = nullptr;
  engine::Control* _content = nullptr;  // everything a build makes; the timer outlives builds
  std::shared_ptr<const engine::Font> _font;
};

}  // namespace velkor
