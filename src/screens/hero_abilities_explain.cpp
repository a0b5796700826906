#include <string>
#include <vector>

#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"

namespace velkor {

void HeroAbilities::_build_tip() {
  engine::Control* panel =
      box(*_frame, "Tip", {{620, 820}, {1140, 150}}, UiKit::darkened(GOLD, 0.85), GOLD.with_alpha(0.45f));
  _tip_title = label(*panel, "", {{24, 8}, {720, 40}}, 30, GOLD);
  _tip_title->set_name("TipTitle");
  auto text = UiKit::label("", 24, SMOKE, engine::HAlign::left, true);
  text->set_name("TipText");
  text->set_position({24, 44});
  text->set_size({1024, 106});
  text->set_mouse_filter(engine::Control::MouseFilter::ignore);
  _tip_text = panel->add_child(std::move(text));
}

void HeroAbilities::_watch(engine::Button& button, std::function<void()> action) {
  ShopTouch::bind(button, action);
  if (_hover == nullptr) return;
  button.mouse_entered.connect(*this, [this, action] {
    _pending = action;
    _hover->start(HOVER_DELAY);
  });
  button.mouse_exited.connect(*this, [this] { _hover->stop(); });
  button.focus_entered.connect(*this, action);
}

void HeroAbilities::_explain(std::string_view title, const std::vector<std::string>& lines, bool list_mode) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += list_mode ? '\n' : ' ';
    text += line;
  }
  _tip_title->set_text(std::string(title));
  _tip_text->set_text(text.empty() ? "Нет дополнительных источников." : text);
}

}  // namespace velkor
