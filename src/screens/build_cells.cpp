/*
 * Builds the framed cells of the build view, each one assembled from UiKit parts and catalogue
 * records looked up by id. The public factories fill a row or column first and hand it to
 * framed(), which gives it ground, border, padding, name and pointer behaviour; the tooltip is set
 * last, on the finished cell. Nothing is kept between calls, so a cell shows the values it was
 * built from and must be built again when they change. The small number rules (opening level, next
 * threshold, bar fill) are separate functions, and the factories take their captions and bars from
 * them.
 */
#include "screens/build_cells.h"

#include <algorithm>
#include <utility>

#include "catalog/fork_paths.h"
#include "core/text_format.h"
#include "catalog/game_database.h"
#include "engine/label.h"
#include "kit/relic_sigil.h"
#include "kit/school_sigil.h"
#include "kit/ui_kit.h"
#include "screens/panel_parts.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

constexpr std::string_view NBSP = TextFormat::NO_BREAK_SPACE;
constexpr Color CARD_GROUND = Color::hex(0x141526ff);

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: an empty one matches at every position and the
// loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Takes ownership of the content and wraps it in a named panel with a border one unit wide. The
// content goes in before pass_pointer runs, because that call is meant to reach the inner widgets;
// the panel itself stops the mouse, so its tooltip answers over all of them.
std::unique_ptr<engine::PanelContainer> framed(std::unique_ptr<Control> content, Color ground, Color border,
                                               int radius, int pad, std::string name) {
  auto cell = std::make_unique<engine::PanelContainer>(std::move(name));
  cell->set_style_box_override("panel", UiKit::style(ground, border, radius, 1, pad));
  cell->set_h_size_flags(SizeFlags::expand_fill);
  cell->set_mouse_filter(Control::MouseFilter::stop);
  cell->add_child(std::move(content));
  PanelParts::pass_pointer(*cell);
  return cell;
}

// The size is given twice: once for the drawing and once as the minimum size, so that a row cannot
// squeeze the sigil below what it draws.
std::unique_ptr<Control> sigil(std::string_view school, double px, bool glow) {
  auto s = std::make_unique<SchoolSigil>();
  s->configure(school, px, glow);
  s->set_custom_minimum_size({px, px});
  s->set_v_size_flags(SizeFlags::shrink_center);
  return s;
}

// The star count is held to 1..3, so a 0 still shows one star and a 5 shows three. Temper is added
// only above zero: star 2 with temper 1 gives "★★ +1".
std::string stars(const BuildEntry& entry) {
  std::string text;
  for (int i = 0; i < std::clamp(entry.star, 1, 3); ++i) text += "★";
  if (entry.temper > 0) text += " +" + std::to_string(entry.temper);
  return text;
}

}  // namespace

// Both patterns begin with the ordinary space, which is the character being exchanged, so "20 HP"
// keeps its number and unit together on one line. Text without these units comes back unchanged.
std::string BuildCells::keep_units(std::string_view effect) {
  std::string text(effect);
  replace_all(text, " с.", std::string(NBSP) + "с.");
  replace_all(text, " HP", std::string(NBSP) + "HP");
  return text;
}

// The comparison is strict because the slot is an index and the table gives a count: slot 3 needs
// a level with at least 4 slots. Levels are tried upwards, so the first hit is the lowest.
int BuildCells::level_opening(int slot) {
  for (int level = 1; level <= GameDatabase::MAX_LEVEL; ++level) {
    if (GameDatabase::slots_for_level(level) > slot) return level;
  }
  return GameDatabase::MAX_LEVEL + 1;
}

// A count that has just reached a threshold moves on to the next: 2 is shown against 4, and 4
// against 6. From 6 on the target stays, so 7 reads "7 / 6".
int BuildCells::next_threshold(int count) {
  return count < 2 ? 2 : count < 4 ? 4 : 6;
}

// Each bar covers the two points that end at its threshold. With a count of 3, bar 2 gets 3
// clamped to 2 (full), bar 4 gets 1 (half) and bar 6 gets -1 clamped to 0 (empty).
double BuildCells::bar_fill(int count, int threshold) {
  return std::clamp(count - threshold + 2, 0, 2);
}

std::unique_ptr<engine::PanelContainer> BuildCells::card(const BuildEntry& entry, std::string_view effect) {
  const SkillRecord& record = GameDatabase::skill(entry.id);
  const Color light = PanelParts::color(GameDatabase::school_light(record.school));
  auto column = UiKit::vbox(6);

  auto top = UiKit::hbox(8);
  top->add_child(sigil(record.school, 36, true));
  auto name = UiKit::label(record.name, 19, UiKit::TEXT, HAlign::left, true);
  name->set_h_size_flags(SizeFlags::expand_fill);
  top->add_child(std::move(name));
  top->add_child(UiKit::label(stars(entry), 19, UiKit::GOLD, HAlign::right));
  column->add_child(std::move(top));

  // The same words serve the label and the tooltip. The label is cut to three lines with an
  // ellipsis, so the tooltip is where a long effect can be read whole.
  const std::string words = keep_units(effect);
  auto text = UiKit::label(words, 18, UiKit::MUTED, HAlign::left, true);
  text->set_name("CardEffect");
  text->set_max_lines(3);
  text->set_ellipsis(true);
  text->set_v_size_flags(SizeFlags::expand_fill);
  column->add_child(std::move(text));

  auto foot = UiKit::hbox(6);
  foot->add_child(UiKit::label(GameDatabase::school_name(record.school), 16, light));
  // The second school is named only when the catalogue knows it and it differs from the card's
  // own, which avoids an unknown name or the same school twice.
  if (GameDatabase::has_school(entry.echo) && entry.echo != record.school) {
    foot->add_child(UiKit::label("+ " + GameDatabase::school_name(entry.echo), 16,
                                 PanelParts::color(GameDatabase::school_light(entry.echo))));
  }
  // An entry without a branch is looked up as branch 0. The label is added whatever comes back,
  // while the tooltip below gets its extra line only for a non-empty fork.
  const ForkOption fork = ForkPaths::option(entry.id, entry.branch.value_or(0));
  auto fork_name = UiKit::label(fork.name, 16, UiKit::GOLD, HAlign::right);
  fork_name->set_h_size_flags(SizeFlags::expand_fill);
  fork_name->set_clip_text(true);
  fork_name->set_ellipsis(true);
  foot->add_child(std::move(fork_name));
  column->add_child(std::move(foot));

  // The ground carries the school's tint and the border the rarity's colour, so the two can be
  // told apart without reading.
  const Color ground = UiKit::mixed(CARD_GROUND, light, 0.095);
  const Color border = PanelParts::color(GameDatabase::rarity_color(record.rarity)).with_alpha(0.54f);
  auto cell = framed(std::move(column), ground, border, 12, 9, "Card_" + entry.id);
  std::string tip =
      record.name + " · " + std::string(GameDatabase::rarity_name(record.rarity)) + "\n" + words;
  if (!fork.empty()) tip += "\n" + fork.name;
  cell->set_tooltip_text(std::move(tip));
  return cell;
}

std::unique_ptr<engine::PanelContainer> BuildCells::empty_slot(int slot, int slots) {
  // Slots are 0-based: with 4 slots, index 3 is free and index 4 is locked. A locked one names the
  // level that opens it, and the node name follows the same choice.
  const bool open = slot < slots;
  const std::string text =
      open ? "Свободный слот" : "Откроется на ур. " + std::to_string(level_opening(slot));
  auto label = UiKit::label(text, 18, open ? UiKit::MUTED : UiKit::DIM, HAlign::center);
  label->set_v_size_flags(SizeFlags::expand_fill);
  const Color border = open ? UiKit::LINE : UiKit::LINE.with_alpha(0.45f);
  return framed(std::move(label), CARD_GROUND.with_alpha(0.6f), border, 12, 9,
                open ? "FreeSlot_" + std::to_string(slot) : "LockedSlot_" + std::to_string(slot));
}

std::unique_ptr<engine::PanelContainer> BuildCells::relic(std::string_view relic_id) {
  const RelicRecord& record = GameDatabase::relic(relic_id);
  // A colour string that does not parse falls back to the sigil's unknown colour. This one value
  // then tints the name, the ground and the border.
  const Color color = Color::from_html(record.color).value_or(RelicSigil::UNKNOWN_COLOR);
  auto row = UiKit::hbox(8);
  auto icon = std::make_unique<RelicSigil>();
  icon->configure(relic_id, 50);
  icon->set_custom_minimum_size({50, 50});
  row->add_child(std::move(icon));
  auto name = UiKit::label(record.name, 19, color, HAlign::left, true);
  name->set_h_size_flags(SizeFlags::expand_fill);
  row->add_child(std::move(name));
  auto cell = framed(std::move(row), color.with_alpha(0.055f), color.with_alpha(0.34f), 10, 7,
                     "Relic_" + std::string(relic_id));
  cell->set_tooltip_text(record.desc);
  return cell;
}

std::unique_ptr<engine::PanelContainer> BuildCells::relic_place(int place) {
  auto label = UiKit::label("Раунд " + std::to_string(3 * (place + 1)), 18, UiKit::DIM, HAlign::center);
  auto cell = framed(std::move(label), CARD_GROUND.with_alpha(0.6f), UiKit::LINE.with_alpha(0.45f), 10, 7,
                     "RelicPlace_" + std::to_string(place));
  // A filled relic cell has a 50-unit icon to give it height. This one holds a single text line,
  // so it needs a minimum height of its own.
  cell->set_custom_minimum_size({0, 68});
  return cell;
}

// The school counts as active from 2 points, the first threshold, which switches on the glow, the
// title colour and the stronger frame. A count of 5 shows "5 / 6" with bars filled 2, 2 and 1.
std::unique_ptr<engine::PanelContainer> BuildCells::synergy(std::string_view school, int count) {
  const bool active = count >= 2;
  const Color color = PanelParts::color(GameDatabase::school_color(school));
  const std::string name = GameDatabase::school_name(school);
  auto row = UiKit::hbox(8);
  row->add_child(sigil(school, 39, active));
  auto column = UiKit::vbox(4);
  column->set_h_size_flags(SizeFlags::expand_fill);
  auto line = UiKit::hbox(6);
  auto title = UiKit::label(name, 18, active ? color : UiKit::MUTED);
  title->set_h_size_flags(SizeFlags::expand_fill);
  title->set_clip_text(true);
  title->set_ellipsis(true);
  line->add_child(std::move(title));
  auto figure = UiKit::label(std::to_string(count) + " / " + std::to_string(next_threshold(count)), 18,
                             UiKit::TEXT, HAlign::right);
  figure->set_name("SynergyCount");
  line->add_child(std::move(figure));
  column->add_child(std::move(line));
  auto bars = UiKit::hbox(4);
  std::string tip = name;
  const SchoolRecord& record = GameDatabase::school(school);
  // One pass makes both the bar and the tooltip line of a tier, so they stay in the same order.
  // The tooltip lists all three tiers, reached or not. The bar's maximum of 2 must match the range
  // of bar_fill().
  for (int threshold : {2, 4, 6}) {
    auto bar = UiKit::progress(bar_fill(count, threshold), 2, 6, color);
    bar->set_name("Bar_" + std::to_string(threshold));
    bar->set_h_size_flags(SizeFlags::expand_fill);
    bars->add_child(std::move(bar));
    const SchoolTier& tier = record.tier(threshold);
    tip.append("\n")
        .append(std::to_string(threshold))
        .append(" · ")
        .append(tier.title)
        .append(" — ")
        .append(tier.desc);
  }
  column->add_child(std::move(bars));
  row->add_child(std::move(column));
  auto cell = framed(std::move(row), color.with_alpha(active ? 0.1f : 0.02f),
                     color.with_alpha(active ? 0.5f : 0.16f), 10, 6, "Synergy_" + std::string(school));
  cell->set_tooltip_text(std::move(tip));
  return cell;
}

}  // namespace velkor
