// The hero select screen's profile popup, the advice overlay held open by
// the advice button, the countdown text the popups show, and the back keys.
#include <algorithm>
#include <vector>

#include "engine/input_event.h"
#include "kit/shop_touch.h"
#include "kit/primary_focus.h"
#include "kit/ui_kit.h"
#include "screens/hero_pick_hint.h"
#include "run/tournament_seat.h"
#include "screens/hero_select_screen.h"
#include "shop/shop_services.h"
#include "shop/quick_hover.h"
#include "shop/ports/path_dialog_port.h"
#include "engine/scroll_container.h"
#include "engine/gui_router.h"

namespace velkor {

namespace {

// Popups are children of the screen tracked through the node references _profile and _branch, and
// _popup_open() is derived from those two. Back handling peels off one layer at a time: profile,
// branch dialog, held advice, and then the screen itself. The advice overlay is not a popup in
// this sense: it is the shared _summary with its transient flag turned off. Countdown text has no
// source of its own here and is cut out of the confirm button's label.
constexpr std::string_view ADVICE = "Совет по герою";
constexpr std::string_view BACK_TO_SHEET = "К свитку";

std::string_view stripped(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

// Takes the text after the last dot, trims spaces and accepts it only if it ends in " с". "Выбрать
// ·   Ignis   ·   12 с" gives "12 с"; without the countdown the tail is "Ignis", which fails the
// check and gives an empty string.
std::string HeroSelectScreen::_profile_time(std::string_view confirm_text) {
  // The last "·" is a two-byte sequence; what follows it is the countdown.
  const std::size_t dot = confirm_text.rfind("·");
  if (dot == std::string_view::npos) return {};
  // Skips the separator by its byte length, since string_view offsets count bytes and not
  // characters.
  const std::string_view tail = stripped(confirm_text.substr(dot + std::string_view("·").size()));
  if (!tail.ends_with(" с")) return {};
  return std::string(tail);
}

// Also serves as the level switch: the popup's preview_level signal calls back in here, so the
// popup being replaced may be the one whose signal is running. That is why it is hidden and queued
// for freeing instead of being deleted on the spot.
void HeroSelectScreen::_show_profile(int level) {
  if (_summary != nullptr) _summary->reset();
  int page = 0;
  if (HeroAbilities* open = _profile.get()) {
    // A negative page index is raised to 0, so the new popup gets a valid starting page.
    page = std::max(open->active, 0);
    open->set_visible(false);
    open->queue_free();
  }
  Participant seat;
  seat.hero_id = selected_hero_id;
  seat.level = level;
  if (session != nullptr && session->get_player().has_team()) seat.extra["team"] = Value(int64_t{0});
  auto made = std::make_unique<HeroAbilities>();
  HeroAbilities* popup = add_child(std::move(made));
  _profile = popup;
  // Connected before setup: the popup shows its level buttons only then.
  popup->preview_level.connect(*this, [this](int next) { _show_profile(next); });
  HeroAbilities::Clock clock;
  if (session != nullptr && session->online) {
    // The label is read again on each call, so the popup follows the countdown as it is rewritten.
    // Offline the clock stays an empty function.
    clock = [this] { return _confirm != nullptr ? _profile_time(_confirm->text()) : std::string(); };
  }
  static const std::vector<std::string> NO_SCHOOLS;
  const std::vector<std::string>& schools = session != nullptr ? session->active_schools : NO_SCHOOLS;
  popup->setup(seat, schools, page, std::move(clock));
  if (Node* sheet = _sheet_area->find_child("ProfilePreview", true)) {
    popup->return_focus = dynamic_cast<engine::Control*>(sheet);
  }
}

std::unique_ptr<engine::Control> HeroSelectScreen::advice_button() {
  auto button = UiKit::quiet_button(ADVICE, UiKit::GOLD);
  button->set_name("HeroAdvice");
  _advice = button.get();
  // Works as a toggle: transient is true while the advice is not held, so passing it asks for the
  // opposite state.
  ShopTouch::bind(*button, [this] { _hold_advice(_summary->transient); });
  return button;
}

// Holding fills the summary with the current hero at once; later hero changes reach it through
// select(), which updates the summary only while transient is false.
void HeroSelectScreen::_hold_advice(bool hold) {
  _summary->transient = !hold;
  if (hold) {
    _summary->select(selected_hero_id, blocked());
  }
  _summary->reset();
  if (_advice != nullptr) _advice->set_text(std::string(hold ? BACK_TO_SHEET : ADVICE));
}

bool HeroSelectScreen::mobile_back() {
  if (HeroAbilities* open = _profile.get()) {
    open->_close();
    return true;
  }
  if (PathDialogPort* open = _branch.get()) {
    open->queue_free();
    // Cleared by hand so that _popup_open() turns false immediately, without waiting for the
    // queued free.
    _branch = {};
    return true;
  }
  if (_summary == nullptr || _summary->transient) return false;
  _hold_advice(false);
  return true;
}

void HeroSelectScreen::input(engine::InputEvent& event) {
  if (!_popup_open() && PrimaryFocus::take_first_tab(*this, _confirm, event)) event.accept();
}

void HeroSelectScreen::unhandled_input(engine::InputEvent& event) {
  if (!event.is_key_press(engine::Key::escape) || session == nullptr) return;
  // Online on a phone the match's own back handling asks mobile_back first.
  if (_touch && session->online) return;
  event.accept();
  // On touch, Escape first closes an open layer and leaves the screen only when mobile_back
  // reports nothing to close. Without touch it goes straight to back_requested.
  if (_touch && mobile_back()) return;
  back_requested.emit();
}

// A preview: both branches at level 1, nothing chosen. Online the dialog's
// clock reads the confirm button's countdown, as the profile's does.
void HeroSelectScreen::_show_branch() {
  // One dialog at a time: a repeated press while it is open does nothing.
  if (_branch.get() != nullptr) return;
  const auto& make = ShopServices::get().make_path_dialog;
  // The dialog comes from a factory that may be unset or may return null; both cases are reported
  // as a missing port and leave the screen unchanged.
  std::unique_ptr<PathDialogPort> made = make ? make() : nullptr;
  if (!made) {
    ShopServices::missing("PathDialogPort");
    return;
  }
  if (_notes) _notes->reset();
  PathDialogPort* dialog = add_child(std::move(made));
  _branch = engine::NodeRef<PathDialogPort>(dialog);
  dialog->open(selected_hero_id, 1, 0, true, blocked());
  if (dialog->clock != nullptr && session != nullptr && session->online && _confirm != nullptr) {
    dialog->clock->set_text(_profile_time(_confirm->text()));
  }
}

void HeroSelectScreen::_setup_notes() {
  _notes = std::make_unique<QuickHover>();
  _notes->enabled = !_touch;
  _notes->setup(*this, blocked(), true, [this] { return _notes_may_show(); });
}

// With no router or no visible grid there is no pointer test and notes are allowed, which covers
// the styles view, where _scroll is hidden.
bool HeroSelectScreen::_notes_may_show() const {
  if (_popup_open() || (_summary != nullptr && !_summary->transient)) return false;
  const engine::GuiRouter* gui = tree() != nullptr ? engine::GuiRouter::of(*tree()) : nullptr;
  if (gui == nullptr || _scroll == nullptr || !_scroll->is_visible_in_tree()) return true;
  return !_scroll->global_rect().has_point(gui->pointer_position());
}

}  // namespace velkor
