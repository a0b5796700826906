/*
 * Builds the drawer with the player's own build for the fight: hero, ultimate, relics, school
 * progress and emotes. `configure` reads the player's seat from the session and stacks the
 * sections in one column, each made by a method that returns a finished control for the column to
 * own. The sections hold the values of that moment, so a changed seat shows only after another
 * `configure`. The emotes are the one part that acts: a press emits `reaction_requested` with the
 * emote's index, and the listener decides what follows.
 */
#include "screens/battle_side_panel.h"

#include <algorithm>
#include <utility>

#include "arena/reactions.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/relic_sigil.h"
#include "kit/school_sigil.h"
#include "kit/ui_kit.h"
#include "screens/emote_face.h"
#include "screens/panel_parts.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

constexpr Color GROUND = Color::hex(0x110e20ff);
constexpr Color GREYED(0.7f, 0.7f, 0.76f, 0.75f);
constexpr double RELIC_SLOT = 62;

// Wraps content in a bordered frame that carries the tooltip.
std::unique_ptr<engine::PanelContainer> box(std::unique_ptr<Control> content, Color ground, Color border,
                                            std::string name, std::string tooltip) {
  auto frame = std::make_unique<engine::PanelContainer>(std::move(name));
  frame->set_style_box_override("panel", UiKit::style(ground, border, 10, 1, 7));
  frame->add_child(std::move(content));
  PanelParts::pass_pointer(*frame);
  // Set after `pass_pointer`, so that stop is the filter the frame ends up with and the frame
  // itself receives the pointer for its tooltip.
  frame->set_mouse_filter(Control::MouseFilter::stop);
  frame->set_tooltip_text(std::move(tooltip));
  return frame;
}

std::unique_ptr<Control> heading(std::string_view text) {
  return UiKit::label(text, 15, UiKit::GOLD_2);
}

}  // namespace

BattleSidePanel::BattleSidePanel() : engine::PanelContainer("BattleSidePanel") {}

void BattleSidePanel::configure(GameSession& p_session) {
  // Keeps a pointer and does not own the session, which must outlive its use by the panel.
  session = &p_session;
  set_style_box_override("panel",
                         UiKit::with_shadow(UiKit::style(GROUND, UiKit::GOLD.with_alpha(0.28f), 14, 1, 12)));
  // Removes the sections of an earlier call, so configuring again replaces the column instead of
  // adding a second one.
  UiKit::clear_children(*this);
  const TournamentSeat& seat = session->get_player();
  auto column = UiKit::vbox(8);
  column->set_name("Column");
  column->add_child(identity(seat));
  column->add_child(ultimate(seat));
  column->add_child(UiKit::rule());
  column->add_child(heading("РЕЛИКВИИ"));
  column->add_child(relics(seat));
  column->add_child(UiKit::rule());
  column->add_child(heading("ВЕТКИ ШКОЛ"));
  // One row per school active in this session, including those the player holds nothing of.
  for (const std::string& school : session->active_schools) column->add_child(school_row(seat, school));
  column->add_child(UiKit::rule());
  column->add_child(heading("ЭМОЦИИ"));
  column->add_child(emotes());
  _column = add_child(std::move(column));
}

std::unique_ptr<Control> BattleSidePanel::identity(const Participant& seat) const {
  auto row = UiKit::hbox(10);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(seat.hero_id, 76, true);
  icon->set_custom_minimum_size({76, 76});
  row->add_child(std::move(icon));
  auto names = UiKit::vbox(2);
  names->set_h_size_flags(SizeFlags::expand_fill);
  names->set_v_size_flags(SizeFlags::shrink_center);
  auto name = UiKit::label("", 20);
  name->set_name("PlayerName");
  // The label starts empty and gets its text here, from a shared read-only copy of the seat.
  ProfileLabel::fit_label(*name, std::make_shared<const Value>(seat.to_value()));
  names->add_child(std::move(name));
  std::string level = GameSession::hero_of(seat).name;
  level.append(" · Ур. ").append(std::to_string(seat.level));
  auto line = UiKit::label(level, 16, UiKit::GOLD, HAlign::left, true);
  line->set_name("HeroLevel");
  names->add_child(std::move(line));
  row->add_child(std::move(names));
  return row;
}

std::unique_ptr<Control> BattleSidePanel::ultimate(const Participant& seat) const {
  // The catalogue's own ultimate, also once the seat has awakened it.
  const HeroRecord& hero = GameSession::hero_of(seat);
  auto row = UiKit::hbox(8);
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(hero.school, 36, true);
  sigil->set_custom_minimum_size({36, 36});
  row->add_child(std::move(sigil));
  auto name = UiKit::label(hero.ult.name, 17, UiKit::BLUE, HAlign::left, true);
  name->set_h_size_flags(SizeFlags::expand_fill);
  row->add_child(std::move(name));
  return box(std::move(row), UiKit::BLUE.with_alpha(0.07f), UiKit::BLUE.with_alpha(0.3f), "Ultimate",
             "Ультимейт · 100 маны\n" + hero.ult.desc);
}

// Always makes three slots, so the row keeps its width however many relics the seat has. Relics
// past the third would not be shown.
std::unique_ptr<Control> BattleSidePanel::relics(const Participant& seat) const {
  auto row = UiKit::hbox(10);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  for (std::size_t i = 0; i < 3; ++i) {
    std::unique_ptr<engine::PanelContainer> slot;
    if (i < seat.relics.size()) {
      const RelicRecord& relic = GameDatabase::relic(seat.relics[i]);
      auto icon = std::make_unique<RelicSigil>();
      icon->configure(seat.relics[i], 54);
      icon->set_custom_minimum_size({54, 54});
      slot = box(std::move(icon), Color(0, 0, 0, 0.2f), UiKit::GOLD.with_alpha(0.4f), "",
                 relic.name + "\n" + relic.desc);
    } else {
      // Empty slots name the round of their choice: 3, 6 and 9 for indexes 0, 1 and 2. A seat with
      // one relic shows it and then the rounds 6 and 9.
      const std::string round = std::to_string(3 * (i + 1));
      slot = box(UiKit::label("Р. " + round, 16, UiKit::MUTED, HAlign::center), Color(0, 0, 0, 0.2f),
                 UiKit::LINE.with_alpha(0.6f), "", "Выбор реликвии в раунде " + round);
    }
    // Replaces the empty name given to `box`, for filled and empty slots alike.
    slot->set_name("RelicSlot_" + std::to_string(i));
    slot->set_custom_minimum_size({RELIC_SLOT, RELIC_SLOT});
    row->add_child(std::move(slot));
  }
  return row;
}

// Two conditions shape the row. Holding at least one piece of the school colours the title and
// sigil; a reached tier lights the sigil, strengthens the frame and adds stars. A count of 1 at
// tier 0 thus has a coloured title in a faint frame.
std::unique_ptr<Control> BattleSidePanel::school_row(const Participant& seat,
                                                     const std::string& school) const {
  const int count = GameSession::school_counts(seat).of(school);
  const int tier = GameSession::synergy_tier(seat, school);
  // The next threshold, at most 6: tier 0 aims at 2, tier 2 at 4, and tiers 4 and 6 both at 6.
  // With a count of 3 at tier 2 the row reads 3/4.
  const int goal = std::min(6, tier + 2);
  const bool held = count > 0;
  const Color color = PanelParts::color(GameDatabase::school_color(school));
  const std::string name = GameDatabase::school_name(school);

  auto row = UiKit::hbox(8);
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(school, 42, tier > 0);
  sigil->set_custom_minimum_size({42, 42});
  sigil->set_v_size_flags(SizeFlags::shrink_center);
  if (!held) sigil->set_modulate(GREYED);
  row->add_child(std::move(sigil));

  auto column = UiKit::vbox(4);
  column->set_h_size_flags(SizeFlags::expand_fill);
  column->set_v_size_flags(SizeFlags::shrink_center);
  auto line = UiKit::hbox(6);
  auto title = UiKit::label(name, 16, held ? UiKit::lightened(color, 0.22) : UiKit::MUTED);
  title->set_h_size_flags(SizeFlags::expand_fill);
  title->set_clip_text(true);
  // A long school name is cut short with an ellipsis, which leaves room for the count beside it.
  title->set_ellipsis(true);
  line->add_child(std::move(title));
  std::string figure = std::to_string(count);
  figure.append("/").append(std::to_string(goal));
  auto progress = UiKit::label(figure, 16, held ? UiKit::TEXT : UiKit::MUTED, HAlign::right);
  progress->set_name("SchoolCount");
  line->add_child(std::move(progress));
  column->add_child(std::move(line));
  auto bar_line = UiKit::hbox(6);
  auto bar = UiKit::progress(count, goal, 8, color);
  bar->set_name("SchoolBar");
  bar->set_h_size_flags(SizeFlags::expand_fill);
  bar->set_v_size_flags(SizeFlags::shrink_center);
  bar_line->add_child(std::move(bar));
  if (tier > 0) {
    std::string stars;
    // One star for every two steps of the tier: 2, 4 and 6 give one, two and three stars.
    for (int i = 0; i < tier / 2; ++i) stars += "★";
    auto label = UiKit::label(stars, 14, UiKit::GOLD);
    label->set_name("SchoolStars");
    bar_line->add_child(std::move(label));
  }
  column->add_child(std::move(bar_line));
  row->add_child(std::move(column));

  const SchoolRecord& record = GameDatabase::school(school);
  std::string tip = name;
  tip.append("\n").append(record.tagline);
  // All three tiers are listed whatever the player has reached, so the tooltip also tells what
  // comes next.
  for (int level : {2, 4, 6}) {
    const SchoolTier& t = record.tier(level);
    tip.append("\n").append(std::to_string(level)).append(": ").append(t.title).append(" — ").append(t.desc);
  }
  auto frame = box(std::move(row), color.with_alpha(tier > 0 ? 0.08f : 0.024f),
                   color.with_alpha(tier > 0 ? 0.34f : 0.12f), "School_" + school, std::move(tip));
  // The rows expand alike and share the height left over in the column.
  frame->set_v_size_flags(SizeFlags::expand_fill);
  return frame;
}

// Unlike the other sections this one is not const, as its buttons emit the panel's signal.
std::unique_ptr<Control> BattleSidePanel::emotes() {
  auto row = UiKit::hbox(8);
  row->set_name("Emotes");
  for (int i = 0; i < static_cast<int>(Reactions::NAMES.size()); ++i) {
    // One index picks the name, the tone, the face and the emitted reaction. The tables must
    // therefore keep the same order, and TONES needs at least as many entries as NAMES.
    const Color tone = Reactions::TONES[static_cast<std::size_t>(i)];
    auto button = UiKit::button("", tone, 56, 17);
    button->set_name("Emote_" + std::to_string(i));
    button->set_h_size_flags(SizeFlags::expand_fill);
    button->set_tooltip_text(std::string(Reactions::NAMES[static_cast<std::size_t>(i)]));
    auto face = std::make_unique<EmoteFace>(i);
    face->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
    // The button owns the face; the raw pointer lets the hover handlers reach it. The face covers
    // the whole button, whose own text is empty.
    EmoteFace* drawn = button->add_child(std::move(face));
    button->mouse_entered.connect(*drawn, [drawn] { drawn->set_hovered(true); });
    button->mouse_exited.connect(*drawn, [drawn] { drawn->set_hovered(false); });
    // `i` is captured by value, so each button keeps its own index after the loop has moved on.
    button->pressed.connect(*this, [this, i] { reaction_requested.emit(i); });
    row->add_child(std::move(button));
  }
  return row;
}

}  // namespace velkor
