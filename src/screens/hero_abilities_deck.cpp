// The "Мои навыки" page: the owned cards with their stars, schools and
// numbers, the equipment row of relics, seal and combo, and the foot of the
// art column (the level buttons or the strip of owned cards).
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "facts/seal_facts.h"
#include "guide/skill_notes.h"
#include "kit/forge_art.h"
#include "kit/relic_sigil.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::Rect2;

// PAGE_W and DECK_H are measured inside a page, while ART_FOOT_Y is a height in _frame. The
// equipment row hangs off DECK_H, so a taller card grid pushes that row down.
constexpr double PAGE_W = 1140;
constexpr double DECK_H = 560;
constexpr double ART_FOOT_Y = 780;
constexpr double STRIP_W = 466;
// Indexed by level - 1, so it needs an entry for each level that _level_buttons loops over.
constexpr std::array<std::string_view, 6> NUMERALS = {"I", "II", "III", "IV", "V", "VI"};
// The effect kinds whose rows a card's number lines list.
constexpr std::array<std::string_view, 15> NUMBER_KINDS = {"damage", "summon_atk", "summon_hp", "heal", "shield",
                                                           "cd", "gain", "poison", "burn", "buff",
                                                           "freeze", "slow", "stun", "reset", "brittle"};

// Three stars with temper 2 give "★★★  +2"; a temper of 0 adds nothing, and no stars leave the
// text empty.
std::string stars_of(const BuildEntry& entry) {
  std::string stars;
  for (int s = 0; s < entry.star; ++s) stars += "★";
  if (entry.temper > 0) stars += "  +" + std::to_string(entry.temper);
  return stars;
}

// The part of a row id before the first colon: "damage:x" gives "damage". Without a colon find
// returns npos and substr keeps the whole id.
std::string kind_of(std::string_view id) { return std::string(id.substr(0, id.find(':'))); }

std::string joined(const std::vector<std::string>& parts, std::string_view glue) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += glue;
    out += part;
  }
  return out;
}

// Swaps each break for one blank and does not merge runs; _paginate does that later.
std::string blanks_for_breaks(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

Color school_colour(std::string_view school) {
  return UiKit::school_light_tint(school, UiKit::ABILITY_GOLD);
}

}  // namespace

// The choice rests on the connections present while the foot is being built. The empty check must
// stay ahead of _owned_strip, which divides by the number of cards.
void HeroAbilities::_art_foot() {
  if (preview_level.connection_count() > 0) {
    _level_buttons();
  } else if (_p.build.empty()) {
    label(*_frame, "Пока нет навыков", {{40, ART_FOOT_Y}, {520, 40}}, 26, UiKit::MILK_IVORY,
          engine::HAlign::center);
    label(*_frame, "Карты появятся после покупки", {{40, ART_FOOT_Y + 44}, {520, 30}}, 20, SMOKE,
          engine::HAlign::center);
  } else {
    _owned_strip();
  }
}

void HeroAbilities::_level_buttons() {
  label(*_frame, "Уровень для сравнения", {{40, ART_FOOT_Y}, {520, 36}}, 22, SMOKE, engine::HAlign::center);
  for (int level = 1; level <= 6; ++level) {
    // The hero's own level is tinted and disabled, so pressing it emits no preview of what is
    // already shown.
    const bool own = level == _facts.level;
    auto button = UiKit::quiet_button(NUMERALS[static_cast<std::size_t>(level - 1)],
                                      own ? TEAL : UiKit::ABILITY_GOLD, 56, 22);
    button->set_name("Level" + std::to_string(level));
    button->set_accessible_name("Уровень " + std::to_string(level) + ". К здоровью +" +
                                std::to_string(GameDatabase::level_health_bonus(level)) + ".");
    // Steps of 86 leave 8 px between the 78 px buttons: the first starts at 44 and the sixth ends
    // at 474 + 78 = 552, inside the 520 px column that starts at 40.
    button->set_position({44 + (level - 1) * 86.0, ART_FOOT_Y + 48});
    button->set_size({78, 56});
    button->set_disabled(own);
    button->pressed.connect(*this, [this, level] { preview_level.emit(level); });
    _frame->add_child(std::move(button));
  }
}

void HeroAbilities::_owned_strip() {
  const int count = static_cast<int>(_p.build.size());
  // The whole-pixel share of the strip, at most 79: five cards get 79 (466 / 5 = 93), six get 77,
  // twelve get 38. The row is then centred in the column, so six cards start at 40 + (520 - 462) /
  // 2 = 69.
  const double pitch = std::min(79.0, static_cast<double>(static_cast<int>(STRIP_W / count)));
  const double x0 = 40 + (520 - pitch * count) / 2;
  for (int i = 0; i < count; ++i) {
    const BuildEntry& entry = _p.build[static_cast<std::size_t>(i)];
    const SkillRecord card = HeroStats::_skill(entry);
    auto tile = UiKit::quiet_button("");
    tile->set_name("Tile" + std::to_string(i));
    tile->set_accessible_name(card.name);
    tile->set_position({x0 + i * pitch, ART_FOOT_Y});
    // The lower bound keeps a tile pressable in a long build: below a pitch of 24 the width stays
    // at 20 and the gap shrinks instead.
    tile->set_size({std::max(pitch - 4, 20.0), 96});
    engine::Button* placed = _frame->add_child(std::move(tile));
    auto painting = std::make_unique<SkillPainting>();
    painting->configure(card);
    painting->set_position({2, 2});
    painting->set_size({std::max(pitch - 8, 16.0), 64});
    painting->set_mouse_filter(Control::MouseFilter::ignore);
    placed->add_child(std::move(painting));
    std::string stars;
    for (int s = 0; s < entry.star; ++s) stars += "★";
    label(*placed, stars, {{0, 68}, {std::max(pitch - 4, 20.0), 24}}, 16, UiKit::ABILITY_GOLD,
          engine::HAlign::center);
    placed->pressed.connect(*this, [this, i] { _open_card(i); });
  }
}

// The index is stored before show_page, so it is already current while the page opens. Taking the
// focus comes last and, outside touch mode, runs the card's own action from _watch, which explains
// it in place of the page's default item.
void HeroAbilities::_open_card(int index) {
  _deck_index = index;
  show_page(2);
  if (index < static_cast<int>(_deck_buttons.size())) _deck_buttons[static_cast<std::size_t>(index)]->grab_focus();
}

// Lays the cards out row by row, then adds the equipment row even when there are no cards, since a
// hero can own relics or a seal without skills.
void HeroAbilities::_build_deck() {
  Control* page = _add_page("HeroDeck");
  const int count = static_cast<int>(_p.build.size());
  if (count == 0) {
    ForgeArt::picture(*page, "book", {{PAGE_W / 2 - 60, 90}, {120, 120}});
    label(*page, "Здесь появятся купленные навыки", {{0, 230}, {PAGE_W, 50}}, 32, UiKit::MILK_IVORY,
          engine::HAlign::center);
    label(*page, "На каждой карте будут видны её звёзды, эффект и школа.", {{0, 290}, {PAGE_W, 36}}, 22, SMOKE,
          engine::HAlign::center);
  } else {
    const int columns = count <= 6 ? 2 : 3;
    // Rounds up, so a partly filled last row counts. Seven cards take 3 columns and 3 rows of 170
    // px; twelve take 4 rows of (560 - 30) / 4 = 132.5 px. The 170 cap keeps a few cards from
    // stretching over the whole grid.
    const int rows = (count + columns - 1) / columns;
    const double w = (PAGE_W - (columns - 1) * 14.0) / columns;
    const double h = std::min(170.0, (DECK_H - (rows - 1) * 10.0) / rows);
    for (int i = 0; i < count; ++i) {
      _card_panel(*page, i, {{(i % columns) * (w + 14), (i / columns) * (h + 10)}, {w, h}});
    }
  }
  _build_equipment(*page);
}

void HeroAbilities::_card_panel(Control& page, int index, Rect2 rect) {
  const BuildEntry& entry = _p.build[static_cast<std::size_t>(index)];
  const SkillRecord card = HeroStats::_skill(entry);
  const Color light = school_colour(card.school);
  Control* panel = box(page, "Panel" + std::to_string(index), rect, UiKit::darkened(light, 0.84), light.with_alpha(0.55f), 12);
  // Leaves 36 px under the picture for the star line: a 170 px panel gets the full 110, a 132.5 px
  // one gets 96.5. The text column starts at art + 24 and so widens as the picture shrinks.
  const double art = std::min(rect.size.y - 36, 110.0);
  auto painting = std::make_unique<SkillPainting>();
  painting->configure(card);
  painting->set_position({10, 8});
  painting->set_size({art, art});
  painting->set_mouse_filter(Control::MouseFilter::ignore);
  panel->add_child(std::move(painting));
  const std::string stars = stars_of(entry);
  label(*panel, stars, {{6, art + 10}, {art + 8, 24}}, 18, UiKit::ABILITY_GOLD, engine::HAlign::center);
  const double x = art + 24;
  const double tw = rect.size.x - x - 10;
  label(*panel, GameDatabase::skill(entry.id).name, {{x, 6}, {tw, 36}}, 24, light);
  label(*panel, _schools(entry), {{x, 42}, {tw, 26}}, 18, SMOKE);
  std::vector<std::string> numbers = _numbers(entry);
  // The panel has room for the first two number lines; _card_detail shows the full list.
  if (numbers.size() > 2) numbers.resize(2);
  label(*panel, joined(numbers, "  ·  "), {{x, 70}, {tw, rect.size.y - 76}}, 18, UiKit::MILK_IVORY)
      ->set_autowrap(true);
  engine::Button* placed = _invisible(*panel, "Card" + std::to_string(index), {{0, 0}, rect.size},
                                      GameDatabase::skill(entry.id).name + " " + stars, "", light);
  _watch(*placed, [this, index] { _card_detail(index); });
  // A button's place here must equal the card's place in _p.build, because _open_card and
  // _card_detail look it up by that index. It holds as _build_deck adds the panels from 0 upwards.
  _deck_buttons.push_back(placed);
}

std::string HeroAbilities::_schools(const BuildEntry& entry) {
  std::string text = GameDatabase::school_name(GameDatabase::skill(entry.id).school);
  const auto& order = GameDatabase::SCHOOL_ORDER;
  // An echo outside SCHOOL_ORDER, such as an unset one, is left out. An echo equal to the card's
  // own school is not filtered and names it twice.
  if (std::find(order.begin(), order.end(), entry.echo) != order.end()) {
    text += " + " + GameDatabase::school_name(entry.echo);
  }
  return text;
}

// Joins two sources: the card's own stats first, then the snapshot rows whose source is this card.
// The result is never empty, so callers can join it without a check.
std::vector<std::string> HeroAbilities::_numbers(const BuildEntry& entry) const {
  const SkillRecord card = HeroStats::_skill(entry);
  // The star multiplier applies only to a card with no branch set; a branch holding 0 counts as
  // set here, though _card_detail names a fork only above 0.
  const double mult = entry.branch.has_value() ? 1.0 : GameDatabase::star_mult(entry.star);
  std::vector<std::string> lines;
  for (const auto& [key, value] : card.stats.entries()) lines.push_back(SkillNotes::_stat(key, value * mult));
  for (const StatRow& row : _snapshot.rows) {
    // The bare "shield" row is skipped, but an id such as "shield:x" passes and is titled "Щит".
    // Kinds outside NUMBER_KINDS are dropped, and those without a fixed title use the row's own
    // label.
    if (row.source != entry.id || row.id == "shield") continue;
    const std::string kind = kind_of(row.id);
    if (std::find(NUMBER_KINDS.begin(), NUMBER_KINDS.end(), kind) == NUMBER_KINDS.end()) continue;
    const std::string title = kind == "damage" ? "Урон" : kind == "shield" ? "Щит" : kind == "cd" ? "Перезарядка" : row.label;
    lines.push_back(title + " " + row.value);
  }
  if (lines.empty()) lines.emplace_back("Постоянное действие");
  return lines;
}

void HeroAbilities::_card_detail(int index) {
  // An index outside the build leaves the panel and _deck_index as they were.
  if (index < 0 || index >= static_cast<int>(_p.build.size())) return;
  _deck_index = index;
  const BuildEntry& entry = _p.build[static_cast<std::size_t>(index)];
  const SkillRecord card = HeroStats::_skill(entry);
  std::string title = card.name;
  // value_or guards the dereference: a card without a branch, or with branch 0, never reaches
  // *entry.branch.
  if (entry.branch.value_or(0) > 0) title += "  ·  " + ForkPaths::option(entry.id, *entry.branch).name;
  if (_p.first_move == entry.id) title += "  ·  Первый ход";
  std::string first = _schools(entry) + "   ·   " + joined(_numbers(entry), "  ·  ") + ".";
  if (card.trigger == "mana") {
    first += " Ритуал расходует 100 общего заряда, без затрат маны героя.";
  } else if (card.type == "passive" && card.actions.empty()) {
    first += " Действует постоянно.";
  }
  std::vector<std::string> lines{first};
  for (const StatRow& row : _snapshot.rows) {
    if (row.source != entry.id || row.hint.empty()) continue;
    // Several rows of one card can carry the same hint, so each is added once. The search starts
    // after the first line, which holds the schools and numbers and is not a hint.
    if (std::find(lines.begin() + 1, lines.end(), row.hint) == lines.end()) lines.push_back(row.hint);
  }
  // A missing button gives null, and _explain then shows the text with nothing highlighted.
  engine::Button* button =
      index < static_cast<int>(_deck_buttons.size()) ? _deck_buttons[static_cast<std::size_t>(index)] : nullptr;
  _explain(title, lines, button);
}

// The conditional text replaces the description only for the chosen tactical relic and only when
// there is one; otherwise the catalog description is used.
std::string HeroAbilities::_relic_text(std::string_view id) const {
  if (_p.tactical_relic == id) {
    if (const std::string_view text = GameDatabase::tactical_text(id); !text.empty()) return std::string(text);
  }
  return GameDatabase::relic(id).desc;
}

void HeroAbilities::_build_equipment(Control& page) {
  const double y = DECK_H + 12;
  auto all = UiKit::quiet_button("Реликвии и печать", UiKit::ABILITY_GOLD, 56, 20);
  all->set_name("Equipment");
  all->set_position({0, y});
  all->set_size({240, 56});
  // Connected directly rather than through _watch, so the summary opens on a press and not on
  // hover or focus.
  all->pressed.connect(*this, [this] { _equipment(); });
  UiKit::engrave(page.add_child(std::move(all)));
  double x = 256;
  for (const std::string& relic : _p.relics) {
    // A relic outside the catalog takes no slot, since x moves on only after one is drawn. Slots
    // step by 64 from 256, so seven, relics and seal together, end at 696, before the combo
    // button's left edge at 720.
    if (!GameDatabase::has_relic(relic)) continue;
    auto sigil = std::make_unique<RelicSigil>();
    sigil->configure(relic, 52);
    sigil->set_position({x + 2, y + 2});
    sigil->set_size({52, 52});
    sigil->set_mouse_filter(Control::MouseFilter::ignore);
    page.add_child(std::move(sigil));
    const std::string name = GameDatabase::relic(relic).name;
    engine::Button* button = _invisible(page, "Relic_" + relic, {{x, y}, {56, 56}}, name, "");
    // The name and id are captured by value because the action runs long after this loop has
    // ended.
    _watch(*button, [this, button, relic, name] { _explain(name, {_relic_text(relic)}, button); });
    x += 64;
  }
  const auto& seals = SealFacts::NAMES;
  // The seal must be in the list before its name and effect are looked up; an unknown one draws
  // nothing.
  const bool known_seal = std::any_of(seals.begin(), seals.end(), [this](const auto& s) { return s.id == _p.seal; });
  if (known_seal) {
    ForgeArt::picture(page, _p.seal, {{x + 2, y + 2}, {52, 52}});
    const std::string name(SealFacts::name(_p.seal));
    engine::Button* button = _invisible(page, "Seal", {{x, y}, {56, 56}}, name, "", TEAL);
    const std::string text = blanks_for_breaks(std::string(SealFacts::effect(_p.seal)));
    _watch(*button, [this, button, name, text] { _explain("Печать «" + name + "»", {text}, button); });
  }
  if (!_snapshot.recipe.empty() && GameDatabase::has_recipe(_snapshot.recipe)) {
    const CombinationRecord& combo = GameDatabase::recipe_info(_snapshot.recipe);
    auto button = UiKit::quiet_button("Сочетание   ·   " + combo.name, TEAL, 56, 20);
    button->set_name("Combo");
    button->set_position({PAGE_W - 420, y});
    button->set_size({420, 56});
    engine::Button* placed = page.add_child(std::move(button));
    const std::string pause = (_snapshot.recipe == "dawn" ? std::string("Броня раз в %s с.") : std::string("Пауза %s с."));
    std::string second = pause;
    // Both texts must keep their "%s": without it find returns npos and replace throws
    // std::out_of_range.
    second.replace(second.find("%s"), 2, HeroStats::_num(combo.cooldown));
    _watch(*placed, [this, placed, name = combo.name, desc = combo.desc, second] {
      _explain(name, {desc, second}, placed);
    });
  }
}

// Uses the same filters as the row of icons, so both show the same relics and seal. No button is
// passed, so _explain clears the current highlight, and the items run on as one paragraph.
void HeroAbilities::_equipment() {
  std::vector<std::string> lines;
  for (const std::string& relic : _p.relics) {
    if (GameDatabase::has_relic(relic)) lines.push_back(GameDatabase::relic(relic).name + ". " + _relic_text(relic));
  }
  const auto& seals = SealFacts::NAMES;
  if (std::any_of(seals.begin(), seals.end(), [this](const auto& s) { return s.id == _p.seal; })) {
    lines.push_back(std::string(SealFacts::name(_p.seal)) + ". " +
                    blanks_for_breaks(std::string(SealFacts::effect(_p.seal))));
  }
  if (lines.empty()) lines.emplace_back("У героя пока нет реликвий и печати.");
  _explain("Реликвии и печать", lines);
}

}  // namespace velkor
