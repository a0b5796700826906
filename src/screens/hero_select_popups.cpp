// The hero select screen's advice overlay held open by the advice button,
// the countdown text the popups show, and the back keys.
#include "engine/input_event.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_select_screen.h"

namespace velkor {

namespace {

constexpr std::string_view ADVICE = "Совет по герою";
constexpr std::string_view BACK_TO_SHEET = "К свитку";

std::string_view stripped(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string HeroSelectScreen::_profile_time(std::string_view confirm_text) {
  // The last "·" is a two-byte sequence; what follows it is the countdown.
  const std::size_t dot = confirm_text.rfind("·");
  if (dot == std::string_view::npos) return {};
  const std::string_view tail = stripped(confirm_text.substr(dot + std::string_view("·").size()));
  if (!tail.ends_with(" с")) return {};
  return std::string(tail);
}

std::unique_ptr<engine::Control> HeroSelectScreen::advice_button() {
  auto button = UiKit::quiet_button(ADVICE, UiKit::GOLD);
  button->set_name("HeroAdvice");
  _advice = button.get();
  ShopTouch::bind(*button, [this] { _hold_advice(_summary->transient); });
  return button;
}

void HeroSelectScreen::_hold_advice(bool hold) {
  _summary->transient = !hold;
  if (hold) {
    _summary->select(selected_hero_id, blocked());
  }
  _summary->reset();
  if (_advice != nullptr) _advice->set_text(std::string(hold ? BACK_TO_SHEET : ADVICE));
}

bool HeroSelectScreen::mobile_back() {
  if (_summary == nullptr || _summary->transient) return false;
  _hold_advice(false);
  return true;
}

void HeroSelectScreen::unhandled_input(engine::InputEvent& event) {
  if (!event.is_key_press(engine::Key::escape) || session == nullptr) return;
  // Online on a phone the match's own back handling asks mobile_back first.
  if (_touch && session->online) return;
  event.accept();
  if (_touch && mobile_back()) return;
  back_requested.emit();
}

}  // namespace velkor
