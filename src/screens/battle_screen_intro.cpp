// The battle screen's intro card: the two fighters, the stage, the opening
// guard from its round on and the previous meeting with this rival.
#include <cmath>
#include <cstdio>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "screens/battle_screen.h"
#include "screens/duel_arena.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::HAlign;

namespace {

// The three phases add up to the intro's length: 0.08 + 1.15 + 0.12 = 1.35 s offline, equal to
// OFFLINE_INTRO, and 0.08 + 0.8 + 0.12 = 1.0 s online. Change them together with the intro times,
// or the card is cut off or gone early.
constexpr double FADE_IN = 0.08;
constexpr double FADE_OUT = 0.12;
constexpr double HOLD_OFFLINE = 1.15;
constexpr double HOLD_ONLINE = 0.8;

}  // namespace

// Builds the card from the engine's sides, the session and the stage, so _build_arena() must have
// run. The guard line and the meeting line are added only when they apply.
void BattleScreen::_build_intro() {
  auto card = UiKit::glass_panel(UiKit::GOLD, 16);
  card->set_name("IntroCard");
  card->set_position({370.0, 140.0});
  card->set_size({1180.0, 124.0});
  card->set_z_index(20);
  // The card lies over the arena, and ignoring the mouse lets clicks reach what is beneath it.
  card->set_mouse_filter(MouseFilter::ignore);
  auto column = UiKit::vbox(6);
  auto row = UiKit::hbox(18);
  row->add_child(_fighter_card(0));
  auto title = UiKit::vbox(4);
  title->set_custom_minimum_size({292.0, 0.0});
  title->set_h_size_flags(engine::SizeFlags::expand_fill);
  // Without an arena there is no stage name and the title stays empty.
  auto stage = UiKit::label(arena != nullptr ? arena->stage_name(_stage) : std::string(), 24, UiKit::GOLD);
  stage->set_h_align(HAlign::center);
  title->add_child(std::move(stage));
  if (_player_side() < 0) {
    auto watching = UiKit::label("Наблюдение", 18, UiKit::MUTED);
    watching->set_h_align(HAlign::center);
    title->add_child(std::move(watching));
  }
  row->add_child(std::move(title));
  row->add_child(_fighter_card(1));
  column->add_child(std::move(row));
  if (session->round >= BattleEngine::GUARD_ROUND) {
    char text[160];
    std::snprintf(text, sizeof text, "Первые %d с оба героя получают на %d%% меньше урона",
                  static_cast<int>(BattleEngine::GUARD_SECONDS),
                  static_cast<int>(std::lround(100.0 * BattleEngine::opening_protection(session->round))));
    auto guard = UiKit::label(text, 18, UiKit::BLUE);
    guard->set_name("GuardLine");
    guard->set_h_align(HAlign::center);
    column->add_child(std::move(guard));
  }
  const std::string meeting = _previous_meeting_line();
  if (!meeting.empty()) {
    auto line = UiKit::label(meeting, 18, UiKit::GOLD_2);
    line->set_name("MeetingLine");
    line->set_h_align(HAlign::center);
    column->add_child(std::move(line));
  }
  card->add_child(std::move(column));
  _intro_node = add_child(std::move(card));
  // With reduced effects the card stays fully opaque, without a fade, until _end_intro() removes
  // it.
  if (AudioFX::reduced_effects()) return;
  // The fade starts from transparent. It changes only the opacity; the node itself stays until
  // _end_intro().
  _intro_node->set_modulate(Color(1, 1, 1, 0));
  auto fade = _intro_node->create_tween();
  const double hold = _network ? HOLD_ONLINE : HOLD_OFFLINE;
  fade->tween_property(*_intro_node, &Control::modulate, &Control::set_modulate, Color(1, 1, 1, 1), FADE_IN);
  fade->tween_interval(hold);
  fade->tween_property(*_intro_node, &Control::modulate, &Control::set_modulate, Color(1, 1, 1, 0), FADE_OUT);
}

std::unique_ptr<Control> BattleScreen::_fighter_card(int side) {
  auto card = UiKit::hbox(12);
  // A missing side gives an empty box, so the caller can add the result without a check.
  if (side >= static_cast<int>(engine->sides.size())) return card;
  const BattleSide& fighter = engine->sides[side];
  const TournamentSeat& seat = session->get_participant(fighter.participant_id);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(fighter.hero_id, 88, true);
  icon->set_custom_minimum_size({88.0, 88.0});
  auto info = UiKit::vbox(2);
  info->set_custom_minimum_size({300.0, 0.0});
  const HAlign align = side == 0 ? HAlign::left : HAlign::right;
  // Created empty: fit_label() below gets the seat's data and the label once it is in the column.
  // Gold marks the player's own name.
  auto name_label = UiKit::label("", 30, seat.id == session->player_id ? UiKit::GOLD_2 : UiKit::TEXT);
  name_label->set_name("FighterName");
  name_label->set_h_align(align);
  // Cut to the card's width; the whole name on hover.
  ProfileLabel::fit_label(*info->add_child(std::move(name_label)), std::make_shared<const Value>(seat.to_value()));
  char line[160];
  // A line longer than the buffer is cut by snprintf, not written past its end.
  std::snprintf(line, sizeof line, "%s   ·   ур. %d", fighter.hero.name.c_str(), fighter.level);
  auto hero_line = UiKit::label(line, 20, UiKit::school_light_tint(fighter.hero.school, UiKit::BLUE));
  hero_line->set_name("FighterHero");
  hero_line->set_h_align(align);
  info->add_child(std::move(hero_line));
  _moments.intro(*info, seat.id, side == 1);
  // The two cards mirror each other: icons stand at the outer edges, and the texts are aligned
  // towards them.
  if (side == 0) {
    card->add_child(std::move(icon));
    card->add_child(std::move(info));
  } else {
    card->add_child(std::move(info));
    card->add_child(std::move(icon));
  }
  return card;
}

// Returns an empty string, for which the caller adds no line, when the player is only watching,
// has no current opponent or has not met this one before.
std::string BattleScreen::_previous_meeting_line() const {
  if (_player_side() < 0 || session->current_opponent_id < 0) return {};
  const std::optional<DuelRecord> last = session->previous_meeting(session->current_opponent_id);
  if (!last) return {};
  std::string text = std::string("Прошлая встреча   ·   ") + (last->won ? "вы победили" : "вы проиграли");
  const TournamentSeat& rival = session->get_participant(session->current_opponent_id);
  // Names only the first skill that is new since that meeting, comparing by id. If the rival had A
  // and B and now has B, C and D, the line names C. Entries the database does not know as skills
  // are passed over.
  for (const BuildEntry& entry : rival.build) {
    bool known = false;
    for (const BuildEntry& old : last->enemy_build) known = known || old.id == entry.id;
    if (known || !GameDatabase::has_skill(entry.id)) continue;
    text += "     ·     Новый навык соперника — " + GameDatabase::skill(entry.id).name;
    break;
  }
  return text;
}

// Does nothing when there is no card, so it may be called again. The pointer is cleared at once so
// that nothing here uses the node after its release is requested.
void BattleScreen::_end_intro() {
  if (_intro_node == nullptr) return;
  _intro_node->queue_free();
  _intro_node = nullptr;
}

}  // namespace velkor
