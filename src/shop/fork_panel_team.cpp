#include <memory>
#include <string>

#include "battle/team_sim.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "shop/fork_panel.h"
#include "shop/sheet_sources.h"
#include "shop/sheet_text.h"

namespace velkor {

namespace {

constexpr std::string_view LINK_CLOSED = "Связка  ›";
constexpr std::string_view LINK_OPEN = "Связка  ×";
constexpr std::string_view LINK_TOOLTIP = "Условия совместного удара по открытой сборке союзника";

}  // namespace

void ForkPanel::_mount_link(engine::Control& sheet,
                            const std::function<engine::Control*(std::unique_ptr<engine::Control>)>& before_last) {
  auto toggle = UiKit::quiet_button(LINK_CLOSED, MINT, 34, 18);
  toggle->set_name("ForkLink");
  toggle->set_tooltip_text(std::string(LINK_TOOLTIP));
  _link_toggle = static_cast<engine::Button*>(before_last(std::move(toggle)));
  _link_toggle->hide();
  ShopTouch::bind(*_link_toggle, [this] {
    _link_open = !_link_open;
    _refresh_link();
  });

  // The note stands in the sheet right under its header.
  engine::Label& note = SheetText::add(sheet, "", 19, MINT, false, "ForkLinkNote");
  sheet.move_child(note, 1);
  note.hide();
  _link_note = &note;
}

// The team-mate's card that strikes together with this one: the toggle shows
// only while there is one, and its note names the strike, the ally and the
// window in which both must hit one hero.
void ForkPanel::_refresh_link() {
  if (_link_toggle == nullptr || _link_note == nullptr || _game == nullptr) return;
  const SheetSources* sources = SheetSources::get();
  const ComboLink link = sources != nullptr ? sources->link(*_game, skill_id, -1) : ComboLink{};
  _link_toggle->set_visible(!link.empty());
  if (link.empty()) {
    _link_note->hide();
    return;
  }
  _link_toggle->set_text(std::string(_link_open ? LINK_OPEN : LINK_CLOSED));
  _link_note->set_visible(_link_open);
  if (!_link_open) return;
  const std::string ally = PlayerProfile::display_name(_game->get_participant(link.pid));
  _link_note->set_text(link.name + "   ·   " + ally + " и ваш герой   ·   одна цель за " +
                       UiKit::fmt_float(TeamSim::LINK_WINDOW, 1) + " с");
}

}  // namespace velkor
