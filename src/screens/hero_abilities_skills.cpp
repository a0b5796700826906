/*
 * Builds the hero's abilities page: the passive, the ultimate, the mana flow and three source
 * lists, stacked at fixed coordinates on a page 1140 wide. Each of the three panels is drawn from
 * boxes and labels, then covered by a button that shows nothing at rest. _watch ties every button
 * to a closure that ends in _explain, which receives the title and the detail lines. The texts
 * come from _facts and the hero's record, so _facts must be filled before _abilities runs.
 */
#include <array>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/forge_art.h"
#include "kit/school_sigil.h"
#include "run/game_session.h"
#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;

constexpr double WIDTH = 1140;
// Width given to an effect text. In the ultimate's panel the text starts at 24 and so ends at 982,
// just short of the picture at 990.
constexpr double EFFECT_LINE = 958;

// Replaces the first "%s" only and returns the text unchanged when it has none, so nested calls
// fill a template from left to right.
std::string filled(std::string text, std::string_view value) {
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

void HeroAbilities::_ultimate_picture(Control& frame, engine::Rect2 rect) {
  // The evolution's picture once the ultimate evolved; the forge's eclipse
  // before, and when that picture is missing.
  if (_p.level >= GameSession::AWAKEN_LEVEL && (_p.awakening == 1 || _p.awakening == 2)) {
    const UltimateInfo info = UltimatePaths::info(_p.hero_id, static_cast<int>(_p.awakening));
    // An empty icon name skips the loader and a null texture fails the condition; either way
    // control falls through to the eclipse.
    if (AssetLoader::TexturePtr art = info.icon.empty() ? nullptr : AssetLoader::awakening(info.icon)) {
      Control* square = box(frame, "Evolution", rect, Color::hex(0x1a1206ff), UiKit::ABILITY_GOLD, 6);
      UiKit::trim(*static_cast<Control*>(square->child(0)), UiKit::ABILITY_GOLD);
      auto picture = std::make_unique<engine::TextureRect>();
      picture->set_name("EvolutionPicture");
      picture->set_texture(std::move(art));
      picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
      picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
      // The inset of 3 on each side keeps the square's border in view: a rect of 130 leaves 124
      // for the picture.
      picture->set_position({3, 3});
      picture->set_size(rect.size - engine::Vec2{6, 6});
      picture->set_mouse_filter(Control::MouseFilter::ignore);
      square->add_child(std::move(picture));
      return;
    }
  }
  if (engine::TextureRect* eclipse = ForgeArt::picture(frame, "eclipse", rect)) eclipse->set_name("Eclipse");
}

// One hue colours the whole frame: darkened for the ground, half transparent for the border, full
// for the title and tag. The tag ends at 1116, which leaves the same margin of 24 on the right as
// the title has on the left.
Control* HeroAbilities::_ability_frame(Control& page, double y, double h, std::string_view title,
                                       std::string_view tag, Color hue) {
  Control* frame = box(page, std::string(title), {{0, y}, {WIDTH, h}}, UiKit::darkened(hue, 0.85), hue.with_alpha(0.5f));
  label(*frame, title, {{24, 8}, {700, 44}}, 28, hue);
  label(*frame, tag, {{720, 8}, {WIDTH - 744, 44}}, 18, hue, engine::HAlign::right);
  return frame;
}

// The parent owns the new button; the returned pointer is only for naming it and wiring it up.
engine::Button* HeroAbilities::_choice(Control& parent, engine::Rect2 rect, Color colour) {
  auto button = std::make_unique<engine::Button>();
  button->set_position(rect.position);
  button->set_size(rect.size);
  button->set_focus_mode(engine::Control::FocusMode::all);
  button->set_cursor_shape(engine::CursorShape::pointing_hand);
  // No box at rest; the colour's box while hovered, pressed or focused.
  button->set_style_box_override("normal", UiKit::style(Color::transparent()));
  // The four active states share one style, so a panel looks the same whether the pointer or the
  // focus reached it.
  const auto lit = UiKit::style(colour.with_alpha(0.14f), colour.with_alpha(0.63f), 9, 2);
  for (std::string_view state : {"hover", "pressed", "hover_pressed", "focus"}) button->set_style_box_override(state, lit);
  return parent.add_child(std::move(button));
}

// Since the button draws no text of its own, its accessible name and description carry what the
// labels around it show. The node name matters too: _stat_default looks a button up by
// "StatDetail".
engine::Button* HeroAbilities::_invisible(Control& parent, std::string name, engine::Rect2 rect,
                                          std::string accessible, std::string description, Color colour) {
  engine::Button* button = _choice(parent, rect, colour);
  button->set_name(std::move(name));
  button->set_accessible_name(std::move(accessible));
  button->set_accessible_description(std::move(description));
  return button;
}

// Panels start at y 0, 200 and 420 with gaps of 10, and the source buttons at 570. Nothing is laid
// out automatically, so a change to one height means moving everything beneath it.
void HeroAbilities::_abilities() {
  Control* page = _add_page("HeroAbilities");
  const HeroRecord& hero = _facts.hero;

  Control* passive = _ability_frame(*page, 0, 190, hero.passive.name, "Пассивно   ·   Таланты  ›", TEAL);
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(hero.school, 56, true);
  sigil->set_position({24, 72});
  sigil->set_size({56, 56});
  sigil->set_mouse_filter(Control::MouseFilter::ignore);
  passive->add_child(std::move(sigil));
  _ability_effect(*passive, _facts.passive, {{96, 60}, {EFFECT_LINE, 118}});
  engine::Button* talents =
      _invisible(*passive, "Talents", {{0, 0}, {WIDTH, 190}}, hero.passive.name + " · Таланты героя", _facts.passive, TEAL);
  _watch(*talents, [this, talents] { _talents(talents); });

  Control* ult =
      _ability_frame(*page, 200, 210, hero.ult.name, "Ульта   ·   100 маны  ›", UiKit::ABILITY_GOLD);
  _ability_effect(*ult, _facts.ult, {{24, 60}, {EFFECT_LINE, 136}});
  _ultimate_picture(*ult, {{WIDTH - 150, 56}, {130, 130}});
  // Copied into the closure below, which must not refer to a local of this method.
  const std::string ult_title = hero.ult.name + "   ·   100 маны";
  engine::Button* ult_button = _invisible(*ult, "UltimateDetails", {{0, 0}, {WIDTH, 210}}, hero.ult.name, _facts.ult);
  _watch(*ult_button, [this, ult_title, ult_button] {
    // The team or solo wording is picked when the closure runs, from _facts as it stands then.
    _explain(ult_title,
             {_facts.team ? "В 3×3 массовый урон и часть контроля действуют на 60% при трёх живых вражеских "
                            "героях, на 78% при двух."
                          : "Урон до брони и критов. Лечение не превышает потерянного здоровья.",
              "При 100 маны ульта срабатывает сама. Оглушение и заморозка задерживают её."},
             ult_button, "eclipse");
  });

  Control* mana = box(*page, "Mana", {{0, 420}, {WIDTH, 130}}, UiKit::darkened(UiKit::ABILITY_MANA, 0.85),
                      UiKit::ABILITY_MANA.with_alpha(0.5f));
  jewel(*mana, "mana", {{20, 30}, {64, 64}});
  label(*mana, "Приток маны", {{96, 14}, {260, 50}}, 28, UiKit::ABILITY_MANA);
  label(*mana, "Сама не растёт", {{96, 66}, {260, 40}}, 18, SMOKE);
  const std::array<std::pair<std::string_view, std::string>, 3> columns{{{"Ваша атака", "+" + _facts.mana_attack},
                                                                         {"Удар по вам", "+" + _facts.mana_hit},
                                                                         {"Яд или горение", "+" + _facts.mana_tick}}};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Columns start at 340, 600 and 860; each is 240 wide, so the last ends at 1100, inside the
    // panel.
    const double x = 340 + static_cast<double>(i) * 260;
    label(*mana, columns[i].first, {{x, 14}, {240, 44}}, 20, SMOKE, engine::HAlign::center);
    label(*mana, columns[i].second, {{x, 62}, {240, 50}}, 28, UiKit::ABILITY_MANA, engine::HAlign::center);
  }
  _watch(*_invisible(*mana, "ManaFlow", {{0, 0}, {WIDTH, 130}}, "Приток маны", ""), [this] { _mana_detail(); });

  // The order here is a contract: the position becomes the index that _source_lines and the title
  // and emblem tables of _source_detail read.
  const std::array<std::tuple<std::string_view, std::string, Color>, 3> lists{
      {{"Источники маны", "ManaSources", UiKit::ABILITY_MANA},
       {"Лечение", "HealingSources", TEAL},
       {"Заряд ритуалов", "RitualCharge", UiKit::ABILITY_RITUAL}}};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    auto button = UiKit::quiet_button(std::get<0>(lists[i]), std::get<2>(lists[i]), 48, 20);
    button->set_name(std::get<1>(lists[i]));
    // Steps of 384 with a width of 370 leave gaps of 14, and the third button ends at 1138.
    button->set_position({static_cast<double>(i) * 384, 570});
    button->set_size({370, 48});
    engine::Button* placed = UiKit::engrave(page->add_child(std::move(button)));
    placed->set_color_override("font_color", std::get<2>(lists[i]));
    // Each closure captures its own copy, so it keeps the index of its button after the loop moves
    // on.
    const int index = static_cast<int>(i);
    _watch(*placed, [this, index, placed] { _source_detail(index, placed); });
  }
}

void HeroAbilities::_talents(engine::Button* button) {
  std::vector<std::string> lines;
  for (const HeroTalent& talent : GameDatabase::hero_presentation(_p.hero_id).talents) {
    // A talent counts as reached when the hero's level equals its level or exceeds it: at level 5,
    // a talent of level 5 gets the tick and one of level 6 the diamond.
    lines.push_back(std::string(_facts.level >= talent.level ? "✓" : "◇") + " Ур. " + std::to_string(talent.level) +
                    "    ·    " + talent.text);
  }
  _explain("Таланты героя   ·   базовые значения", lines, button, "stars", true);
}

void HeroAbilities::_mana_detail() {
  std::string line =
      "При 100 маны ульта срабатывает сама. Удар вражеского призыва даёт +%s маны, спутника +%s. Если щит поглотил "
      "весь урон, вы получите вдвое меньше.";
  // The inner call fills the first gap, the summon's mana, with the tick amount; the outer call
  // fills the companion's with the hit amount. Swapping the calls would swap the numbers in the
  // sentence.
  line = filled(filled(std::move(line), _facts.mana_tick), _facts.mana_hit);
  _explain("Как накопить 100 маны", {line}, nullptr, "mana");
}

// Returns at least one line for every index, with a fallback sentence when a list is empty. Index
// 0 is mana and 1 is healing; anything else is treated as rituals.
std::vector<std::string> HeroAbilities::_source_lines(int index) const {
  std::vector<std::string> lines;
  if (index == 0) {
    lines = _facts.mana_sources;
    if (lines.empty()) lines.emplace_back("Дополнительных источников нет. Мана поступает за атаки и полученный урон");
  } else if (index == 1) {
    // "Нет" is the marker for a hero without healing of their own, so it is compared as text and
    // kept out of the list.
    if (_facts.regen != "Нет") lines.push_back("От героя " + _facts.regen);
    lines.insert(lines.end(), _facts.heals.begin(), _facts.heals.end());
    if (lines.empty()) lines.emplace_back("Нет лечения. Добавьте навык восстановления или вампиризм");
  } else if (_facts.ritual) {
    lines.emplace_back("За 100 заряда срабатывает один ритуал по очереди, без затрат маны героя.");
    lines.push_back("Каждая обычная атака даёт +" + _facts.ritual_attack + " заряда, прямой удар по вам +" +
                    HeroStats::_num(BattleEngine::RITUAL_CHARGE_PER_HIT_TAKEN) + ".");
  } else {
    lines.emplace_back("У вас пока нет ритуалов.");
  }
  return lines;
}

// The index goes straight into both tables without a check, so it must be 0, 1 or 2.
void HeroAbilities::_source_detail(int index, engine::Button* button) {
  static constexpr std::array<std::string_view, 3> TITLES{"Источники маны", "Лечение", "Заряд ритуалов"};
  static constexpr std::array<std::string_view, 3> EMBLEMS{"mana", "breath", "echo"};
  const auto at = static_cast<std::size_t>(index);
  _explain(TITLES[at], _source_lines(index), button, EMBLEMS[at], true);
}

// Wrapping is set before the font is looked up, so without a font the label still wraps, at size
// 28.
void HeroAbilities::_ability_effect(Control& frame, std::string_view text, engine::Rect2 area) {
  engine::Label* effect = label(frame, text, area, 28, SMOKE);
  effect->set_name("Effect");
  effect->set_autowrap(true);
  const std::shared_ptr<const engine::Font> font = effect->theme_font();
  if (!font) return;
  // The largest of 28, 27 and 26 that keeps the text on one line of the
  // effect width, else shrunk until the wrapped text fits the frame.
  const int one_line = engine::TextLayout::fit_size(*font, text, 28, 26, EFFECT_LINE);
  // The width is measured again because 26 is the floor of the first fit, and a long text can
  // still be wider than the line at that size. The second fit may go down to 17.
  effect->set_font_size(font->width(text, one_line) <= EFFECT_LINE
                            ? one_line
                            : engine::TextLayout::fit_size_in_box(*font, text, 28, 17, area.size));
}

}  // namespace velkor
