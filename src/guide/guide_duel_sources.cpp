// The sources section of the duel review: what each side's cards did, 8 a page.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/box_container.h"
#include "engine/label.h"
#include "facts/result_facts.h"
#include "guide/duel_sides.h"
#include "guide/guide.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

// Sets the recorded deeds of both heroes side by side in two columns. _duel_sources gathers one
// list for each side, takes the page count from the longer one and draws the same range of rows
// from both. sources_of picks out the usable records, and source_figures turns each into a line of
// numbers. _source_offset is a page index, not a row number, and a page turn rebuilds the history
// page around it.
constexpr int SOURCES_PER_PAGE = 8;

// Returns pointers and no copies, so the duel record has to stay in place while the lists are in
// use. Entries that are not objects are dropped, which keeps them out of the page count.
std::vector<const Value*> sources_of(const Value& side) {
  std::vector<const Value*> rows;
  for (const Value& source : get_array(side, "sources")) {
    if (source.is_object()) rows.push_back(&source);
  }
  return rows;
}

std::string card_line(const std::vector<BuildEntry>& build) {
  if (build.empty()) return "Без купленных навыков";
  std::string line;
  for (const BuildEntry& entry : build) {
    if (!line.empty()) line += ", ";
    // An id missing from the database leaves the name blank, but its stars and temper are still
    // written. A known skill with 2 stars and temper 1 reads as its name, then ★★ +1.
    line += GameDatabase::has_skill(entry.id) ? GameDatabase::skill(entry.id).name : std::string();
    for (int i = 0; i < entry.star; ++i) line += "★";
    if (entry.temper > 0) line += " +" + std::to_string(entry.temper);
  }
  return line;
}

// The figures of one source, each only when above 0.
std::string source_figures(const Value& source) {
  std::string line;
  auto add = [&line](double value, std::string_view before, std::string_view after) {
    // Written as a negated test, so a value that is not a number is skipped along with zero and
    // negatives. The separator goes in only once something stands before it.
    if (!(value > 0.0)) return;
    if (!line.empty()) line += "  ·  ";
    line.append(before).append(ResultFacts::amount(value)).append(after);
  };
  add(ResultFacts::applied_damage(source), "", " урона");
  add(get_real(source, "poison_damage", 0.0), "яд ", "");
  add(get_real(source, "healing", 0.0), "+", " HP");
  add(get_real(source, "shield_absorbed", 0.0), "щит принял ", "");
  add(get_real(source, "absorbed", 0.0), "из урона ", " в щит");
  return line;
}

}  // namespace

void Guide::_duel_sources(const DuelRecord& duel) {
  const int mine = duel.my_side;
  // Index 0 is the player and 1 the rival. The column loop below relies on the same order.
  const std::vector<const Value*> lists[2] = {sources_of(duel_side(duel, mine)), sources_of(duel_side(duel, 1 - mine))};
  const int longest = static_cast<int>(std::max(lists[0].size(), lists[1].size()));
  // Rounds up from the longer list: 3 and 17 sources give (17 + 7) / 8 = 3 pages.
  const int pages = (longest + SOURCES_PER_PAGE - 1) / SOURCES_PER_PAGE;
  // With both lists empty there are 0 pages, and the inner max keeps the upper limit at 0 instead
  // of -1, as clamp needs its limits in order.
  _source_offset = std::clamp(_source_offset, 0, std::max(0, pages - 1));

  engine::BoxContainer* columns = body->add_child(UiKit::hbox(16));
  columns->set_name("Sources");
  for (int column = 0; column < 2; ++column) {
    const Value& side = duel_side(duel, column == 0 ? mine : 1 - mine);
    engine::BoxContainer* box = _box(*columns, column == 0 ? UiKit::BLUE : UiKit::RED);
    box->set_name(column == 0 ? "MySources" : "RivalSources");
    engine::BoxContainer* heading = box->add_child(UiKit::hbox(10));
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(get_string(side, "hero_id", ""), 59, true);
    icon->set_custom_minimum_size(engine::Vec2(59, 59));
    heading->add_child(std::move(icon));
    engine::BoxContainer* names = heading->add_child(UiKit::vbox(2));
    names->set_h_size_flags(engine::SizeFlags::expand_fill);
    engine::Label* name = names->add_child(UiKit::display("", 20, column == 0 ? UiKit::GOLD : UiKit::TEXT));
    name->set_h_size_flags(engine::SizeFlags::expand_fill);
    // The label receives its own shared copy of the side, so it doesn't depend on the duel passed
    // in here.
    ProfileLabel::fit_label(*name, std::make_shared<const Value>(side));
    names->add_child(UiKit::label(hero_title(get_string(side, "hero_id", "")), 15, UiKit::MUTED));
    _text(*box, card_line(column == 0 ? duel.build : duel.enemy_build), 15, UiKit::MUTED)->set_name("Cards");
    box->add_child(UiKit::rule());

    const std::vector<const Value*>& rows = lists[column];
    if (rows.empty()) {
      _text(*box, "Нет записанных источников", 16, UiKit::MUTED);
      // Only this column ends here; the other one and the page buttons are still drawn.
      continue;
    }
    // The shorter list can run out before the longer. With 3 sources, the second page starts at
    // row 8 and the loop draws nothing in that column.
    const std::size_t first = static_cast<std::size_t>(_source_offset * SOURCES_PER_PAGE);
    for (std::size_t i = first; i < rows.size() && i < first + SOURCES_PER_PAGE; ++i) {
      const Value& source = *rows[i];
      engine::BoxContainer* row = box->add_child(UiKit::hbox(8));
      row->set_name("Source");
      const std::string figures = source_figures(source);
      row->set_tooltip_text(figures);
      row->set_mouse_filter(engine::Control::MouseFilter::pass);
      _icon(*row, get_string(source, "school", ""), 26);
      row->add_child(UiKit::label(get_string(source, "name", ""), 16));
      row->add_child(UiKit::hsep_spacer());
      row->add_child(UiKit::label(figures, 15, UiKit::MUTED))->set_name("Figures");
    }
  }
  _history_page(*body, _source_offset, pages, [this](int page) {
    // The new page must be stored first, because the rebuild reads it from the member.
    _source_offset = page;
    _page("history");
  });
}

}  // namespace velkor
