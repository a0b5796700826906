#include <string>
#include <vector>

#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"

namespace velkor {

void HeroAbilities::_build_tip() {
  auto tip = UiKit::panel(UiKit::darkened(GOLD, 0.85), GOLD.with_alpha(0.45f), 13, 1);
  tip->set_name("Tip");
  tip->set_position({620, 820});
  tip->set_size({1140, 150});
  tip->set_mouse_filter(engine::Control::MouseFilter::ignore);
  engine::Control* panel = _frame->add_child(std::move(tip));
  _tip_title = label(*panel, "", {{24, 8}, {720, 40}}, 30, GOLD);
  _tip_title->set_name("TipTitle");
  auto text = UiKit::label("", 24, SMOKE, engine::HAlign::left, true);
  text->set_name("TipText");
  text->set_position({24, 44});
  text->set_size({1024, 106});
  text->set_mouse_filter(engine::Control::MouseFilter::ignore);
  _tip_text = panel->add_child(std::move(text));
}

void HeroAbilities::_explain(std::string_view title, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  _tip_title->set_text(std::string(title));
  _tip_text->set_text(text.empty() ? "Нет дополнительных источников." : text);
}

}  // namespace velkor
