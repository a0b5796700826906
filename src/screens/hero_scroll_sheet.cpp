// The hero sheet of HeroScrollCard: the builder of its content.
#include <cmath>
#include <cstdio>

#include "arena/familiar_view.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/texture_rect.h"
#include "kit/ui_kit.h"
#include "screens/hero_figure_link.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_sheet.h"

namespace velkor {

using engine::Color;
using engine::SizeFlags;
using engine::Vec2;
using LayoutPreset = engine::Control::LayoutPreset;
using MouseFilter = engine::Control::MouseFilter;

namespace {

constexpr Color RULE = Color::hex(0x7a553066);
// The lower bound for shrinking a stat's text to its column, starting from 17 for captions and 21
// for values.
constexpr int STAT_FIT_FLOOR = 12;
// Where the parchment picture's rollers end on a sheet (its corners are drawn
// at full size, see HeroSheet::SLICE): the name and level bands lie on them,
// the content between them, inside the paper's side edges.
constexpr double ROLLER = 110;
// Taken off both sides, this leaves 432 for the content on a sheet 540 wide and 472 on one 580
// wide.
constexpr double PAPER_SIDE = 54;
constexpr double COMPANION_SIZE = 56;
constexpr Color BRANCH_FILL = Color::hex(0x14233dff);

bool contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The format must take exactly one double. snprintf cuts a longer result to the buffer and still
// ends it with a null.
std::string printf_text(const char* format, double value) {
  char out[64];
  std::snprintf(out, sizeof out, format, value);
  return out;
}

// Writes the number with a decimal comma: 1.5 becomes "1.50" and then "1,50 с".
std::string interval_text(double seconds) {
  std::string text = printf_text("%.2f", seconds);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text + " с";
}

std::string percent_text(double fraction) {
  // Rounding matters because binary fractions can land just below the whole number: 0.29 * 100 is
  // 28.999..., which a plain cast would turn into 28%.
  return std::to_string(static_cast<int>(std::lround(fraction * 100.0))) + "%";
}

engine::BoxContainer* row(engine::Control& parent, int separation = 8) {
  // The parent owns the new box; the returned pointer is borrowed, for filling the row.
  return parent.add_child(UiKit::hbox(separation));
}

// The figure's place: the arena's hero figure when there are figures, else
// an empty control of the same place and name.
std::unique_ptr<engine::Control> hero_figure(std::string_view id, bool picking, HeroFigureLink* figures) {
  const double height = picking ? 230 : 170;
  std::unique_ptr<engine::Control> figure;
  if (figures != nullptr) figure = figures->make_figure(id, height);
  // Reached without a link and also when the link returns null. Either way the control gets the
  // name and minimum size below, so the layout and a search by name work the same.
  if (!figure) figure = std::make_unique<engine::Control>();
  figure->set_name("HeroFigure");
  figure->set_custom_minimum_size(Vec2(picking ? 190 : 140, height));
  return figure;
}

void add_schools(engine::BoxContainer& column, const HeroPresentation& look,
                 const std::vector<std::string>& blocked) {
  auto* schools = row(column, 14);
  for (const std::string& school : look.schools) {
    const bool closed = contains(blocked, school);
    auto* entry = row(*schools, 6);
    entry->set_name("School_" + school);
    // The labels inside ignore the mouse, so the row itself has to receive the pointer for its
    // tooltip to appear.
    entry->set_mouse_filter(MouseFilter::pass);
    // A closed school stays in the list, crossed and in red, and its tooltip swaps the school's
    // description for a note on what the closing means.
    entry->set_tooltip_text(closed ? "Карт этой школы нет в магазине. Ветка героя доступна."
                                   : GameDatabase::school(school).desc);
    entry->add_child(HeroScrollCard::_school_sigil(school, 26, closed));
    auto name = HeroScrollCard::_ink(GameDatabase::school_name(school), 17,
                                     closed ? UiKit::SCROLL_RED : UiKit::SCROLL_INK);
    name->set_v_size_flags(SizeFlags::shrink_center);
    entry->add_child(std::move(name));
  }
}

void add_head(engine::BoxContainer& column, std::string_view id, const HeroRecord& hero,
              const HeroPresentation& look, const std::vector<std::string>& blocked, bool picking,
              HeroFigureLink* figures) {
  auto* head = row(column, 16);
  head->add_child(hero_figure(id, picking, figures));
  auto* facts = head->add_child(UiKit::vbox(6));
  facts->set_h_size_flags(SizeFlags::expand_fill);
  facts->set_alignment(engine::BoxContainer::Alignment::center);
  // A long title wraps beside the larger figure of the picking form instead of leaving the paper.
  facts->add_child(HeroScrollCard::_ink(hero.title, 22, UiKit::SCROLL_INK, true))->set_name("HeroTitle");
  // Any value other than "melee" reads as ranged.
  const std::string combat = look.combat == "melee" ? "Ближний бой" : "Дальний бой";
  const std::string role = HeroScrollCard::role_head(look.role);
  // When the role repeats the title already shown above, only the combat mode is written.
  facts->add_child(HeroScrollCard::_ink(role == hero.title ? combat : role + "   ·   " + combat, 17,
                                        HeroScrollCard::BROWN))
      ->set_name("RoleLine");
  add_schools(*facts, look, blocked);
}

void add_stats(engine::BoxContainer& column, const HeroRecord& hero, int level) {
  // The level changes health alone here; the other five values come straight from the hero's
  // record. With hp 612.5 and a bonus of 40 the cell shows 613 + 40 = 653.
  const int bonus = GameDatabase::level_health_bonus(level);
  auto* stats = row(column, 4);
  stats->set_name("Stats");
  stats->set_mouse_filter(MouseFilter::pass);
  stats->set_tooltip_text("Здоровье с учётом уровня (+" + std::to_string(bonus) +
                          "). Характеристики до талантов, карт, веток и реликвий.");
  const std::array<std::pair<const char*, std::string>, 6> cells = {{
      {"Здоровье", std::to_string(static_cast<long long>(std::lround(hero.hp)) + bonus)},
      {"Атака", std::to_string(std::lround(hero.attack))},
      {"Интервал", interval_text(hero.interval)},
      {"Броня", std::to_string(std::lround(hero.armor))},
      {"Крит", percent_text(hero.crit)},
      {"Уклонение", percent_text(hero.dodge)},
  }};
  // Six equal columns are narrower than "Уклонение" at full size on a sheet of
  // the usual width: each text shrinks to its column rather than push the row
  // past the paper's edge.
  for (const auto& [caption, value] : cells) {
    auto* cell = stats->add_child(UiKit::vbox(2));
    cell->set_h_size_flags(SizeFlags::expand_fill);
    cell->set_stretch_ratio(1);
    auto top = HeroScrollCard::_ink(caption, 17, HeroScrollCard::BROWN);
    top->set_h_align(engine::HAlign::center);
    top->set_fit_to_width(true, STAT_FIT_FLOOR);
    cell->add_child(std::move(top));
    auto bottom = HeroScrollCard::_ink(value, 21);
    bottom->set_h_align(engine::HAlign::center);
    bottom->set_fit_to_width(true, STAT_FIT_FLOOR);
    // The Russian caption is part of the control's name, as in "StatАтака", so rewording a caption
    // also renames its value label.
    bottom->set_name(std::string("Stat") + caption);
    cell->add_child(std::move(bottom));
  }
}

void add_ability(engine::BoxContainer& column, std::string_view name, std::string_view kind, std::string_view desc) {
  column.add_child(UiKit::rule(RULE));
  auto* head = row(column);
  auto title = HeroScrollCard::_ink(name, 19);
  // The title takes all the spare width, which pushes the kind label to the right edge.
  title->set_h_size_flags(SizeFlags::expand_fill);
  head->add_child(std::move(title));
  head->add_child(HeroScrollCard::_ink(kind, 15, HeroScrollCard::BROWN));
  column.add_child(HeroScrollCard::_ink(desc, 16, UiKit::SCROLL_INK, true));
}

// Expects a recipe that is not empty, which make_sheet checks first. The order of its two schools
// matters: the first is shown with 4 skills and the second with 2, so recipe_example's turning
// puts the hero's school in the larger share.
void add_recipe(engine::BoxContainer& column, const RecipeRecord& recipe) {
  column.add_child(UiKit::rule(RULE));
  auto* head = row(column);
  auto caption = HeroScrollCard::_ink("Пример из 6 разных навыков", 17, HeroScrollCard::BROWN);
  caption->set_h_size_flags(SizeFlags::expand_fill);
  head->add_child(std::move(caption));
  head->add_child(HeroScrollCard::_ink(recipe.name, 18, UiKit::SCROLL_GREEN))->set_name("RecipeName");
  auto* line = row(column, 6);
  line->set_alignment(engine::BoxContainer::Alignment::center);
  const auto school_part = [&](const std::string& school, std::string_view count) {
    // Never drawn as closed: recipe_example has already skipped recipes with a blocked school.
    line->add_child(HeroScrollCard::_school_sigil(school, 24, false));
    auto text = HeroScrollCard::_ink(GameDatabase::school_name(school) + std::string(count), 16);
    text->set_v_size_flags(SizeFlags::shrink_center);
    line->add_child(std::move(text));
  };
  school_part(recipe.schools[0], " × 4");
  line->add_child(HeroScrollCard::_ink(" + ", 16));
  school_part(recipe.schools[1], " × 2");
  line->add_child(HeroScrollCard::_ink("  ·  Или 3+3, 2+2+2, 6", 16, HeroScrollCard::BROWN));
  column
      .add_child(HeroScrollCard::_ink(
          recipe.desc + " Пауза " + std::to_string(static_cast<int>(recipe.cooldown)) + " с.", 15,
          UiKit::SCROLL_INK, true))
      ->set_name("RecipeText");
}

// The buttons go on the sheet itself, not in the content column, because they lie on the roller
// below it and callers find them as direct children.
void add_preview_buttons(HeroSheet& sheet) {
  auto profile = UiKit::button("Карточка героя", UiKit::GOLD, 48, 16);
  profile->set_name("ProfilePreview");
  profile->set_anchors(0, 1, 0.5, 1);
  // With a roller of 110 the button spans from 79 to 31 above the bottom edge: 48 high, centred at
  // 55. On a sheet 580 wide the two buttons run from 54 to 284 and from 296 to 526, with a gap of
  // 12 around the middle.
  profile->set_offsets(PAPER_SIDE, -(ROLLER / 2 + 24), -6, -(ROLLER / 2 - 24));  // on the lower roller
  sheet.add_child(std::move(profile));
  auto branch = UiKit::button("Спутник II   ·   Путь III", UiKit::GREEN, 48, 16);
  branch->set_name("BranchPreview");
  // Only the normal and hover looks are replaced; the other states keep what UiKit::button gave
  // them.
  branch->set_style_box_override("normal", UiKit::style(BRANCH_FILL, UiKit::GREEN, 12, 2));
  branch->set_style_box_override("hover", UiKit::style(UiKit::lightened(BRANCH_FILL, 0.1), UiKit::GREEN, 12, 2));
  branch->set_anchors(0.5, 1, 1, 1);
  branch->set_offsets(6, -(ROLLER / 2 + 24), -PAPER_SIDE, -(ROLLER / 2 - 24));
  sheet.add_child(std::move(branch));
}

void add_companion(engine::BoxContainer& column, std::string_view id) {
  column.add_child(UiKit::rule(RULE));
  auto* line = row(column, 10);
  line->set_alignment(engine::BoxContainer::Alignment::center);
  // Without a picture the row holds only the text, which the centred alignment keeps in the
  // middle.
  if (auto picture = FamiliarView::texture(id)) {
    auto rect = std::make_unique<engine::TextureRect>(picture);
    rect->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
    // The picture's own size would widen the row past the paper: it takes the slot it is given.
    rect->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
    rect->set_custom_minimum_size(Vec2(COMPANION_SIZE, COMPANION_SIZE));
    rect->set_mouse_filter(MouseFilter::ignore);
    line->add_child(std::move(rect));
  }
  auto text = HeroScrollCard::_ink("Спутник с ур. 2   ·   " + GameDatabase::familiar(id).name, 17);
  text->set_v_size_flags(SizeFlags::shrink_center);
  text->set_name("CompanionLine");
  line->add_child(std::move(text));
}

std::string band_text(int level) {
  std::string text = "Уровень " + std::to_string(level) + "   ·   ";
  // A talent counts as open at its own level: level 2 points to 3, levels 3 to 5 point to 6, and
  // from 6 on nothing is left to announce.
  if (level < 3) return text + "Следующий талант на ур. 3";
  if (level < 6) return text + "Следующий талант на ур. 6";
  return text + "Все таланты открыты";
}

}  // namespace

std::unique_ptr<engine::Control> HeroScrollCard::make_sheet(std::string_view id, int level,
                                                            const std::vector<std::string>& blocked_schools,
                                                            bool picking, HeroFigureLink* figures) {
  auto sheet = std::make_unique<HeroSheet>();
  // Set before the catalog check, so even the empty sheet of an unknown id takes up its usual
  // room.
  sheet->set_custom_minimum_size(picking ? Vec2(580, 780) : Vec2(540, 720));
  if (!GameDatabase::has_hero(id)) {
    std::fprintf(stderr, "HeroScrollCard: no hero \"%.*s\" in the catalog\n", static_cast<int>(id.size()),
                 id.data());
    return sheet;
  }
  const HeroRecord& hero = GameDatabase::hero(id);
  const HeroPresentation& look = GameDatabase::hero_presentation(id);

  // The name band and the column are separate children of the sheet, so a long content does not
  // move the name off the upper roller.
  _band(*sheet, hero.name, 28, false, ROLLER)->set_uppercase(true);
  auto* column = sheet->add_child(UiKit::vbox(8));
  column->set_name("Content");
  column->set_anchors(0, 0, 1, 1);
  // The column keeps 6 clear of each roller, 116 from the top and bottom: 472x548 remains on the
  // 580x780 picking sheet and 432x488 on the 540x720 one. The sections below stack in the order
  // they are added.
  column->set_offsets(PAPER_SIDE, ROLLER + 6, -PAPER_SIDE, -(ROLLER + 6));

  add_head(*column, id, hero, look, blocked_schools, picking, figures);
  column->add_child(UiKit::rule(RULE));
  add_stats(*column, hero, level);
  add_ability(*column, hero.passive.name, "Пассивно", hero.passive.desc);
  add_ability(*column, hero.ult.name, "Ульта   ·   100 маны", hero.ult.desc);
  // talents[2] is the third talent, so a shorter list leaves the line out. It turns green at level
  // 6, the same level at which band_text reports every talent open.
  if (look.talents.size() >= 3) {
    column->add_child(_ink("Ур. 6   ·   " + look.talents[2].text, 16, level >= 6 ? UiKit::SCROLL_GREEN : BROWN, true))
        ->set_name("TalentLine");
  }
  // The lower roller has one use per form: the preview buttons when picking, otherwise the level
  // band.
  if (picking) {
    const RecipeRecord recipe = recipe_example(id, blocked_schools);
    // The recipe is empty when each one has a closed school or the hero has fewer than two
    // schools; the section is then left out, but the buttons still appear.
    if (!recipe.empty()) add_recipe(*column, recipe);
    add_preview_buttons(*sheet);
  } else {
    add_companion(*column, id);
    _band(*sheet, band_text(level), 17, true, ROLLER)->set_name("LevelBand");
  }
  return sheet;
}

}  // namespace velkor
