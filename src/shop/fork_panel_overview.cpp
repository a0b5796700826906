/*
 * Fills a gold-framed plate with one skill: on the left the school, an optional trace note, the
 * painting and the title; on the right a level line above a table of figures. The fields _star,
 * _branch, _compare and _paid decide the captions and whether the table has one value column or
 * two. The plate is handed to the parent before it is filled, so the code works through the raw
 * pointers that add_child returns; _quote_layer and _level_line outlive the call.
 */
#include <algorithm>
#include <string>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/panel_container.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/fork_panel.h"
#include "shop/sheet_sources.h"
#include "shop/sheet_text.h"

namespace velkor {

namespace {

constexpr double PAINTING_SHARE = 0.43;
// Counted in bytes, as std::string::size() does: a Cyrillic letter takes two in UTF-8, so 37 of
// them make 74 and already move the note to the 14 px font.
constexpr int TRACE_LONG = 73;

std::string stars_of(int star) {
  std::string out;
  for (int i = 0; i < star; ++i) out += "★";
  return out;
}

}  // namespace

void ForkPanel::_overview(engine::Control& parent, const GrowthTable& table) {
  const Participant& p = _seat();
  const SkillRecord& skill = GameDatabase::skill(skill_id);
  // At three stars the path view applies on branch 0 or while _compare is set, but its second
  // column needs a branch above 0 and so _compare as well. Two stars get a single column.
  const bool path_view = _star >= 3 && (_compare || _branch == 0);
  const bool two_columns = _star == 1 || (path_view && _branch > 0);
  // 44 is the height of one row line below. Three rows give 211 and are raised to 250; four give
  // 255.
  const double height = std::max(250.0, 79.0 + 44.0 * static_cast<double>(table.rows.size()));

  auto plate = UiKit::panel(UiKit::PANEL, UiKit::FORK_GOLD, 14, 14);
  plate->set_name("ForkOverview");
  plate->set_custom_minimum_size({0, height});
  plate->set_clip_children(true);
  auto* frame = parent.add_child(std::move(plate));
  UiKit::trim(*frame, UiKit::FORK_GOLD);
  auto* row = frame->add_child(UiKit::hbox(16));
  // Over the row: the layer of the stat forecast plate (placed by its own anchors).
  auto layer = std::make_unique<engine::Control>("ForkQuotes");
  layer->set_mouse_filter(engine::Control::MouseFilter::ignore);
  _quote_layer = frame->add_child(std::move(layer));

  // Left: the painting in its arch, the school, the last duel's line, the title.
  auto* left = row->add_child(UiKit::vbox(6));
  left->set_custom_minimum_size({(WIDTH - 28.0) * PAINTING_SHARE, 0});
  SheetText::add(*left, GameDatabase::school_name(skill.school), 18,
                 UiKit::school_light_tint(skill.school, UiKit::FORK_LIGHT), false, "ForkSchool");
  if (const SheetSources* sources = SheetSources::get()) {
    const std::string trace = sources->trace(*_game, skill_id);
    if (!trace.empty()) {
      auto note = UiKit::label(trace, trace.size() >= TRACE_LONG ? 14 : 16, UiKit::FORK_LIGHT,
                               engine::HAlign::left, true);
      note->set_name("ForkTrace");
      left->add_child(std::move(note));
    }
  }
  auto painting = std::make_unique<SkillPainting>();
  painting->in_arch = true;
  painting->configure(skill);
  painting->set_v_size_flags(engine::SizeFlags::expand_fill);
  painting->set_custom_minimum_size({0, 120});
  left->add_child(std::move(painting));
  std::string title = skill.name + "  " + stars_of(_star);
  if (_rank > 0) title += " +" + std::to_string(_rank);
  auto heading = UiKit::display(title, 26, UiKit::FORK_LIGHT);
  heading->set_name("ForkTitle");
  SheetText::fit(*left->add_child(std::move(heading)));

  row->add_child(UiKit::rule(UiKit::FORK_GOLD, 1))->set_custom_minimum_size({1, 0});

  // Right: the level line, the column headers and one line per row.
  auto* right = row->add_child(UiKit::vbox(4));
  right->set_h_size_flags(engine::SizeFlags::expand_fill);
  std::string level = path_view ? "ПЕРЕКОВКА" : "С УЧЁТОМ СБОРКИ";
  // Later assignments win: a paid step replaces the neutral caption, and the extra-slot caption
  // replaces both. The latter counts one star more than the build holds, so a target of 10 is met
  // at 9.
  if (_paid && _star < 3) level = "★   УРОВЕНЬ " + std::to_string(p.level);
  if (_star < 3 && p.level < GameDatabase::MAX_LEVEL &&
      GameSession::build_stars(p) + 1 >= GameSession::level_target(static_cast<int>(p.level) + 1)) {
    level = "Ур. " + std::to_string(p.level + 1) + "   ·   +1 место";
  }
  // The prefix is read back from the caption, so rewording that text without "Ур." would turn the
  // line muted unless _paid is set.
  const bool gold_level = _paid || level.starts_with("Ур.");
  _level_line = &SheetText::add(*right, level, 18, gold_level ? UiKit::FORK_GOLD : UiKit::FORK_MUTED, false,
                                "ForkLevel");

  auto* header = right->add_child(UiKit::hbox(8));
  SheetText::add(*header, "Сейчас", 17, UiKit::FORK_MUTED);
  if (two_columns) SheetText::add(*header, _star == 1 ? "После  ★★" : "После", 17, UiKit::FORK_GOLD);
  right->add_child(UiKit::rule(UiKit::FORK_GOLD, 1));

  const auto now = static_cast<std::size_t>(std::clamp(table.index, 0, 3));
  // Positions in a row's values: one star looks ahead to 1, branch 1 is set against 3 and other
  // branches against 2. The result is read only when two_columns holds.
  const std::size_t after = _star == 1 ? 1 : (_branch == 1 ? 3 : 2);
  const engine::Color changed = _star == 1 ? MINT : UiKit::FORK_SKY;
  bool first = true;
  for (const auto& item : table.rows) {
    auto* line = right->add_child(UiKit::hbox(8));
    line->set_custom_minimum_size({0, std::min(67.0, 44.0)});
    const int px = first ? 22 : 18;
    SheetText::add(*line, item.label, px, UiKit::FORK_LIGHT);
    const engine::Color current = !two_columns && first ? MINT : UiKit::FORK_LIGHT;
    SheetText::add(*line, item.values[now], px, current);
    if (two_columns) {
      const std::string& next = item.values[after];
      SheetText::add(*line, next, px, next != item.values[now] ? changed : UiKit::FORK_MUTED);
    }
    first = false;
  }
}

}  // namespace velkor
