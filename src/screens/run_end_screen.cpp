/*
 * Builds the closing screen of a run from a GameSession: headline, the player's hero and build on
 * the left, standings on the right, buttons below. Building waits until the session is set and the
 * screen is in the tree, whichever comes last, and is skipped if there are children already. The
 * session pointer is not owned and button handlers read it again later, so the session has to
 * outlive the screen. Clicks on cards and standings rows open a build overlay, while the menu and
 * new run buttons emit signals. The overlay becomes the last child, and the input handler relies
 * on that.
 */
#include "screens/run_end_screen.h"

#include <algorithm>
#include <cmath>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/grid_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/texture_rect.h"
#include "facts/result_facts.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/relic_sigil.h"
#include "kit/school_sigil.h"
#include "kit/skill_card.h"
#include "kit/skill_painting.h"
#include "kit/primary_focus.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "screens/build_overlay.h"
#include "screens/guide_link.h"
#include "screens/panel_parts.h"
#include "screens/victory_laurel.h"
#include "screens/result_layout.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

// The height the card grid may take in the hero panel, and its gaps.
constexpr double GRID_HEIGHT = 236.0;
constexpr double GRID_GAP = 6.0;

// Reads an optional entry of the seat's extra data; an empty result means that no reason was
// recorded, and the callers test for that.
std::string place_reason(const Participant& seat) { return get_string(seat.extra, "place_reason", ""); }


std::unique_ptr<engine::Label> fitted(std::string_view text, int px, Color color, HAlign align = HAlign::left,
                                      bool display = false) {
  auto label = display ? UiKit::display(text, px, color, align) : UiKit::label(text, px, color, align);
  // Clipping lets the label become narrower than its text and the expand flag gives it the free
  // width, so a long name ends in an ellipsis instead of pushing its neighbours aside.
  label->set_clip_text(true);
  label->set_ellipsis(true);
  label->set_h_size_flags(SizeFlags::expand_fill);
  return label;
}

}  // namespace

RunEndScreen::RunEndScreen(ScreenLinks links) : engine::Control("RunEndScreen"), _links(links) {
  set_process_input(true);
}

// Builds at once if the screen is already in the tree, otherwise leaves it to on_enter_tree().
// Calling it again on a built screen changes the pointer but keeps the existing controls.
void RunEndScreen::setup(GameSession& p_session) {
  session = &p_session;
  if (is_inside_tree() && child_count() == 0) build();
}

void RunEndScreen::on_enter_tree() {
  engine::Control::on_enter_tree();
  if (session != nullptr && child_count() == 0) build();
}

// True if a belongs above b. Placements decide if both are above 0 and differ; otherwise a seat
// still in play goes first, then the one knocked out later, then the one with more hp. Without
// placements, a seat out in round 7 stands above one out in round 5, whatever their hp. Equal
// seats give false both ways.
bool RunEndScreen::stands_before(const Participant& a, const Participant& b) {
  if (a.placement > 0 && b.placement > 0 && a.placement != b.placement) return a.placement < b.placement;
  if (a.eliminated != b.eliminated) return !a.eliminated;
  if (a.eliminated && b.eliminated && a.elimination_round != b.elimination_round) {
    return a.elimination_round > b.elimination_round;
  }
  return a.hp > b.hp;
}

// Sorts by insertion: a seat moves up while it stands strictly before its neighbour, so equal
// seats keep the order of game.participants. The returned pointers refer to elements of that
// container and must not be used after it changes or the session ends.
std::vector<const Participant*> RunEndScreen::standings(const GameSession& game) {
  std::vector<const Participant*> rows;
  for (const TournamentSeat& seat : game.participants) rows.push_back(&seat);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Participant* moving = rows[i];
    std::size_t j = i;
    while (j > 0 && stands_before(*moving, *rows[j - 1])) {
      rows[j] = rows[j - 1];
      --j;
    }
    rows[j] = moving;
  }
  return rows;
}

// The elimination test comes last because a place replaces either text: placement 3 among 8
// participants gives "3-е место из 8".
std::string RunEndScreen::headline(const GameSession& game) {
  const bool champion = game.player_is_champion();
  std::string text = game.friendly ? (champion ? "Вы победили!" : "Партия завершена")
                                   : (champion ? "Победа в турнире" : "Турнир завершён");
  if (game.get_player().eliminated) {
    text = std::to_string(game.player_placement()) + "-е место из " + std::to_string(game.participants.size());
  }
  return text;
}

// A recorded reason replaces the whole line with mode and round. build() repeats the same test to
// pick the colour, so the two have to stay in step.
std::string RunEndScreen::header_line(const GameSession& game) {
  const std::string reason = place_reason(game.get_player());
  if (!reason.empty()) return reason;
  return std::string(game.friendly ? "ИТОГИ ПАРТИИ" : "ИТОГИ ТУРНИРА") + "     ·     РАУНД " +
         std::to_string(game.round);
}

// Up to 6 cards give 3 columns, 7 or 8 give 4, and 9 or more give 5. Ten cards therefore still fit
// in two rows, and an 11th opens a third.
int RunEndScreen::grid_columns(std::size_t count) { return count >= 9 ? 5 : count >= 7 ? 4 : 3; }

void RunEndScreen::build() {
  UiKit::clear_children(*this);
  const bool champion = session->player_is_champion();
  AudioFX::stop_music();
  AudioFX::play_sfx(champion ? "victory" : "defeat", -3.0);
  const Color accent = champion ? UiKit::GOLD : UiKit::BLUE;

  // The backdrop is added first so that the controls added later are drawn over it.
  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("run_end", accent);
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(backdrop));

  const bool has_reason = !place_reason(session->get_player()).empty();
  auto header = UiKit::label(header_line(*session), 19, has_reason ? UiKit::GOLD_2 : UiKit::MUTED, HAlign::center);
  header->set_name("PlacementReason");
  ResultLayout::place(*this, std::move(header), engine::Rect2({260, 22}, {1400, 28}));
  auto title = UiKit::display(headline(*session), 56, UiKit::GOLD_2, HAlign::center);
  title->set_name("Headline");
  ResultLayout::place(*this, std::move(title), engine::Rect2({0, 52}, {1920, 72}));
  if (champion) VictoryLaurel::celebrate(*this, 318.0);
  ResultLayout::place(*this, UiKit::medallion("season", 98), engine::Rect2({1790, 20}, {98, 98}));

  // The two panels span x 40 to 940 and 970 to 1880, so 30 px lie between them. Both end at y 930,
  // again 30 px above the footer.
  ResultLayout::place(*this, hero_panel(accent), engine::Rect2({40, 140}, {900, 790}));
  ResultLayout::place(*this, standings_panel(), engine::Rect2({970, 140}, {910, 790}));
  ResultLayout::place(*this, footer(), engine::Rect2({40, 960}, {1840, 90}));
}

std::unique_ptr<Control> RunEndScreen::hero_panel(Color accent) {
  const TournamentSeat& player = session->get_player();
  auto panel = UiKit::glass_panel(accent, 20);
  panel->set_name("HeroPanel");
  auto content = UiKit::vbox(12);
  content->add_child(hero_identity(player));
  content->add_child(UiKit::rule(accent.with_alpha(0.5f)));
  content->add_child(figures(player));
  auto divider = UiKit::filigree(703, 21);
  divider->set_h_size_flags(SizeFlags::shrink_center);
  content->add_child(std::move(divider));
  content->add_child(build_heading(player));
  content->add_child(card_grid(player));
  content->add_child(synergies(player));
  if (auto source = top_source()) content->add_child(std::move(source));
  panel->add_child(std::move(content));
  return panel;
}

std::unique_ptr<Control> RunEndScreen::hero_identity(const Participant& player) {
  auto row = UiKit::hbox(18);
  auto art = std::make_unique<engine::TextureRect>();
  art->set_name("HeroArt");
  art->set_texture(AssetLoader::hero_art(player.hero_id));
  // With ignore_size the texture's own dimensions don't set the minimum size; the art is scaled
  // into 214 by 211 with its proportions kept.
  art->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  art->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  art->set_custom_minimum_size({214, 211});
  row->add_child(std::move(art));
  auto words = UiKit::vbox(6);
  words->set_h_size_flags(SizeFlags::expand_fill);
  words->set_v_size_flags(SizeFlags::shrink_center);
  auto name = fitted(ResultLayout::display_name(player), 34, UiKit::GOLD_2, HAlign::left, true);
  name->set_name("PlayerName");
  words->add_child(std::move(name));
  const HeroRecord& hero = GameDatabase::hero(player.hero_id);
  words->add_child(UiKit::label(hero.name, 23, UiKit::GOLD));
  words->add_child(UiKit::label(hero.title, 19, UiKit::MUTED));
  row->add_child(std::move(words));
  if (!player.relics.empty()) {
    auto relics = UiKit::vbox(6);
    relics->set_name("Relics");
    relics->set_v_size_flags(SizeFlags::shrink_center);
    relics->add_child(UiKit::label("Реликвии", 18, UiKit::MUTED, HAlign::center));
    auto sigils = UiKit::hbox(6);
    for (const std::string& id : player.relics) {
      auto sigil = std::make_unique<RelicSigil>();
      sigil->configure(id, 54);
      sigil->set_custom_minimum_size({54, 54});
      const RelicRecord& relic = GameDatabase::relic(id);
      sigil->set_tooltip_text(relic.name + "\n" + relic.desc);
      sigil->set_mouse_filter(MouseFilter::pass);
      sigils->add_child(std::move(sigil));
    }
    relics->add_child(std::move(sigils));
    row->add_child(std::move(relics));
  }
  return row;
}

std::unique_ptr<Control> RunEndScreen::figures(const Participant& player) const {
  auto row = UiKit::hbox(8);
  // Each call adds one column to row at once, so the calls below fix the order from left to right,
  // and the equal expand flags share out the width. The lambda holds row by reference and can't be
  // used once row has been returned.
  auto figure = [&row](std::string_view caption, std::string value, Color color, std::string name) {
    auto column = UiKit::vbox(2);
    column->set_h_size_flags(SizeFlags::expand_fill);
    auto shown = UiKit::label(value, 31, color, HAlign::center);
    shown->set_name(std::move(name));
    column->add_child(std::move(shown));
    column->add_child(UiKit::label(caption, 18, UiKit::MUTED, HAlign::center));
    row->add_child(std::move(column));
  };
  // Truncated like the other life counts: hp 0.6 is shown as 0 and in red.
  const int lives = static_cast<int>(player.hp);
  figure("Побед", std::to_string(player.wins), UiKit::GREEN, "Wins");
  figure("Поражений", std::to_string(player.losses), UiKit::TEXT, "Losses");
  figure(session->friendly ? "Жизни" : "Жизни в турнире", std::to_string(lives),
         lives > 0 ? UiKit::GREEN : UiKit::RED, "Lives");
  figure("Уровень", std::to_string(player.level), UiKit::GOLD, "Level");
  return row;
}

std::unique_ptr<Control> RunEndScreen::build_heading(const Participant& player) const {
  auto row = UiKit::hbox(12);
  auto heading = UiKit::display("Ваша сборка", 30, UiKit::GOLD_2);
  heading->set_h_size_flags(SizeFlags::expand_fill);
  row->add_child(std::move(heading));
  const std::string_view school = GameDatabase::hero(player.hero_id).school;
  auto school_name = UiKit::label(GameDatabase::school_name(school), 21,
                                  PanelParts::color(GameDatabase::school_light(school)));
  school_name->set_v_size_flags(SizeFlags::shrink_center);
  row->add_child(std::move(school_name));
  auto slots = UiKit::label("·   Навыки  " + std::to_string(player.build.size()) + " / " +
                                std::to_string(GameSession::max_slots(player)),
                            21, UiKit::MUTED);
  slots->set_name("SlotCount");
  slots->set_v_size_flags(SizeFlags::shrink_center);
  row->add_child(std::move(slots));
  return row;
}

std::unique_ptr<Control> RunEndScreen::card_grid(const Participant& player) {
  if (player.build.empty()) {
    auto none = UiKit::label("Навыки не куплены", 21, UiKit::MUTED, HAlign::center);
    none->set_name("NoCards");
    return none;
  }
  const int columns = grid_columns(player.build.size());
  auto grid = std::make_unique<engine::GridContainer>();
  grid->set_name("CardGrid");
  grid->set_columns(columns);
  grid->set_h_size_flags(SizeFlags::shrink_center);
  grid->set_separation(GRID_GAP, GRID_GAP);
  const double width = columns == 5 ? 150 : columns == 4 ? 176 : 200;
  // Every row shares the panel's room under the hero's figures, so that the
  // synergies and the top source stay inside the panel.
  const std::size_t rows = std::max<std::size_t>(2, (player.build.size() + columns - 1) / columns);
  // The gaps come off before the height is divided: two rows get (236 - 6) / 2 = 115 px each,
  // three get (236 - 12) / 3, floored to 74. The smallest width * 1.22 is 183, so with these
  // constants it is the room that sets the card height.
  const double room = (GRID_HEIGHT - GRID_GAP * static_cast<double>(rows - 1)) / static_cast<double>(rows);
  const engine::Vec2 card_size{width, std::min(width * 1.22, std::floor(room))};
  for (const BuildEntry& entry : player.build) {
    auto card = std::make_unique<SkillCard>();
    card->branch = entry.branch.value_or(0);
    card->temper = static_cast<int>(entry.temper);
    card->configure(SkillCard::Data(GameDatabase::skill(entry.id)), entry.star, "owned", 0, entry.copies);
    card->set_custom_minimum_size(card_size);
    // The id is copied so that the handler, which runs after this method has returned, holds no
    // reference to player.
    const int64_t own = player.id;
    card->pressed.connect(*this, [this, own] { open_build(own); });
    grid->add_child(std::move(card));
  }
  // Fillers complete the grid to at least two rows.
  const std::size_t shown = std::max<std::size_t>(player.build.size(), static_cast<std::size_t>(columns) * 2);
  for (std::size_t i = player.build.size(); i < shown; ++i) {
    auto filler = std::make_unique<Control>("GridFiller");
    filler->set_custom_minimum_size(card_size);
    filler->set_mouse_filter(MouseFilter::ignore);
    grid->add_child(std::move(filler));
  }
  return grid;
}

std::unique_ptr<Control> RunEndScreen::synergies(const Participant& player) const {
  auto row = UiKit::hbox(8);
  row->set_name("Synergies");
  row->add_child(UiKit::label("Синергии", 19, UiKit::MUTED));
  const std::vector<ActiveSynergy> active = session->active_synergies(player);
  if (active.empty()) {
    row->add_child(UiKit::label("Нет активных", 18, UiKit::DIM));
    return row;
  }
  for (const ActiveSynergy& synergy : active) {
    row->add_child(UiKit::badge(GameDatabase::school_name(synergy.school) + "  " + std::to_string(synergy.tier),
                                PanelParts::color(GameDatabase::school_color(synergy.school)), 16));
  }
  return row;
}

// Finds the player's strongest damage source in the last duel. Returns null if the summary has no
// sides, if the player's side lies outside the report or if no source did damage; hero_panel()
// then leaves the line out.
std::unique_ptr<Control> RunEndScreen::top_source() const {
  const BattleSummary& last = session->last_player_summary;
  if (last.sides.empty()) return nullptr;
  const DisplaySummary shown = ResultFacts::display_report(last);
  const Value& sides = get_array(shown, "sides");
  const std::size_t mine = static_cast<std::size_t>(last.my_side.value_or(0));
  if (mine >= sides.size()) return nullptr;
  const Value* best = nullptr;
  double most = 0.0;
  // Starting at 0 with a strict comparison means that a source without damage is never chosen and
  // that the first of two equals is kept: of 120, 340 and 340 the second wins.
  for (const Value& source : get_array(sides[mine], "sources")) {
    const double damage = get_real(source, "damage", 0.0);
    if (damage > most) {
      most = damage;
      best = &source;
    }
  }
  if (best == nullptr) return nullptr;
  auto row = UiKit::hbox(12);
  row->set_name("TopSource");
  auto sigil = std::make_unique<SchoolSigil>();
  const std::string school = get_string(*best, "school", "");
  // A source without a school still needs a sigil, so a fixed name takes the place of the empty
  // one.
  sigil->configure(school.empty() ? "velkor" : school, 42, false);
  sigil->set_custom_minimum_size({42, 42});
  row->add_child(std::move(sigil));
  auto words = UiKit::vbox(2);
  words->set_h_size_flags(SizeFlags::expand_fill);
  words->add_child(UiKit::label("Больше всего урона в последней дуэли", 18, UiKit::MUTED));
  auto name = fitted(get_string(*best, "name", ""), 22, UiKit::TEXT);
  name->set_name("TopSourceName");
  words->add_child(std::move(name));
  row->add_child(std::move(words));
  auto amount = UiKit::label(UiKit::fmt_int(std::llround(most)) + " урона", 22, UiKit::GOLD);
  amount->set_name("TopSourceDamage");
  amount->set_v_size_flags(SizeFlags::shrink_center);
  row->add_child(std::move(amount));
  return row;
}

std::unique_ptr<Control> RunEndScreen::standings_panel() {
  auto panel = UiKit::glass_panel(UiKit::GOLD, 20);
  panel->set_name("Standings");
  auto content = UiKit::vbox(8);
  auto heading = UiKit::hbox(12);
  auto title = UiKit::display(session->friendly ? "За вашим столом" : "Таблица турнира", 31, UiKit::GOLD_2);
  title->set_h_size_flags(SizeFlags::expand_fill);
  heading->add_child(std::move(title));
  int alive = 0;
  for (const TournamentSeat& seat : session->participants) alive += seat.eliminated ? 0 : 1;
  auto count = UiKit::label("В игре  " + std::to_string(alive) + " / " + std::to_string(session->participants.size()),
                            21, UiKit::MUTED);
  count->set_v_size_flags(SizeFlags::shrink_center);
  heading->add_child(std::move(count));
  content->add_child(std::move(heading));
  content->add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.5f)));
  auto captions = UiKit::hbox(8);
  auto who = UiKit::label("Участник   ·   открыть сборку", 17, UiKit::MUTED);
  who->set_h_size_flags(SizeFlags::expand_fill);
  captions->add_child(std::move(who));
  auto score = UiKit::label("Победы / поражения", 17, UiKit::MUTED, HAlign::center);
  // SCORE_WIDTH and STATUS_WIDTH are used again in standings_row(), which keeps the captions above
  // their values; the expanding first column takes the rest.
  score->set_custom_minimum_size({SCORE_WIDTH, 0});
  captions->add_child(std::move(score));
  auto status = UiKit::label(session->friendly ? "Жизни" : "Жизни в турнире", 17, UiKit::MUTED, HAlign::right);
  status->set_custom_minimum_size({STATUS_WIDTH, 0});
  captions->add_child(std::move(status));
  content->add_child(std::move(captions));
  auto rows = UiKit::vbox(4);
  rows->set_name("StandingsRows");
  const std::vector<const Participant*> order = standings(*session);
  for (std::size_t i = 0; i < order.size(); ++i) {
    // A stored placement wins over the position in the sorted list. The third seat, with placement
    // 0, gets rank 3 from its index 2.
    const int rank = order[i]->placement > 0 ? static_cast<int>(order[i]->placement) : static_cast<int>(i) + 1;
    rows->add_child(standings_row(*order[i], rank, alive == 1));
  }
  content->add_child(std::move(rows));
  panel->add_child(std::move(content));
  return panel;
}

// The row is one button with a line of rank, icon, name, score and status laid over it, so a click
// opens that seat's build. Friendly sessions add a strip of cards below the line.
std::unique_ptr<Control> RunEndScreen::standings_row(const Participant& seat, int rank, bool only_alive) {
  const bool own = seat.id == session->player_id;
  auto row = std::make_unique<engine::Button>("", "Standing_" + std::to_string(seat.id));
  const Color ground = own ? UiKit::GOLD.with_alpha(0.11f) : UiKit::BLUE.with_alpha(rank % 2 == 1 ? 0.048f : 0.015f);
  const Color border = own ? UiKit::GOLD.with_alpha(0.52f) : Color::transparent();
  row->set_style_box_override("normal", UiKit::style(ground, border, 9, 1, 10));
  for (const char* state : {"hover", "pressed", "focus"}) {
    row->set_style_box_override(state, UiKit::style(UiKit::PANEL_3, UiKit::GOLD, 9, 1, 10));
  }
  std::string tooltip = "Сборка · " + ResultLayout::display_name(seat);
  if (!place_reason(seat).empty()) tooltip += "\n" + place_reason(seat);
  row->set_tooltip_text(tooltip);
  const int64_t pid = seat.id;
  row->pressed.connect(*this, [this, pid] { open_build(pid); });

  const bool strip = session->friendly;
  const bool few = session->participants.size() <= 2;
  // Friendly rows are taller to make room for the cards, and taller still with two seats or fewer.
  // The offsets below split that height: the line stops 92 or 80 px above the bottom and the strip
  // starts at 84 or 72, which leaves 8 px between them. Change these numbers together.
  row->set_custom_minimum_size({0, strip ? (few ? 240.0 : 164.0) : 78.0});
  auto line = UiKit::hbox(10);
  line->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 10);
  // Has to follow the preset, which sets the offsets of all four sides.
  if (strip) line->set_offset(engine::Side::bottom, few ? -92 : -80);

  // The medal needs a decided run: rank 1, not eliminated and a single seat left in play. Until
  // then the leader gets the number 01 in gold, in a slot of the same 40 px so that the icons line
  // up.
  if (rank == 1 && !seat.eliminated && only_alive) {
    auto medal = UiKit::medallion("season", 40);
    medal->set_name("RankMedal");
    medal->set_custom_minimum_size({40, 40});
    medal->set_v_size_flags(SizeFlags::shrink_center);
    line->add_child(std::move(medal));
  } else {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", rank);
    auto shown = UiKit::label(number, 23, rank == 1 ? UiKit::GOLD : UiKit::MUTED);
    shown->set_name("Rank");
    shown->set_custom_minimum_size({40, 0});
    shown->set_v_size_flags(SizeFlags::shrink_center);
    line->add_child(std::move(shown));
  }
  auto icon = std::make_unique<HeroIcon>();
  const double icon_size = strip ? 88 : 56;
  icon->configure(seat.hero_id, icon_size);
  icon->set_custom_minimum_size({icon_size, icon_size});
  icon->set_v_size_flags(SizeFlags::shrink_center);
  if (seat.eliminated) icon->set_modulate(Color(0.75f, 0.74f, 0.85f, 1.0f));
  line->add_child(std::move(icon));
  auto words = UiKit::vbox(2);
  words->set_h_size_flags(SizeFlags::expand_fill);
  words->set_v_size_flags(SizeFlags::shrink_center);
  auto name = fitted(ResultLayout::display_name(seat), 21, own ? UiKit::GOLD_2 : UiKit::TEXT);
  name->set_name("SeatName");
  words->add_child(std::move(name));
  words->add_child(UiKit::label(GameDatabase::hero(seat.hero_id).name + " · ур. " + std::to_string(seat.level), 17,
                                UiKit::MUTED));
  line->add_child(std::move(words));
  auto score = UiKit::label(std::to_string(seat.wins) + "  /  " + std::to_string(seat.losses), 23, UiKit::TEXT,
                            HAlign::center);
  score->set_custom_minimum_size({SCORE_WIDTH, 0});
  score->set_v_size_flags(SizeFlags::shrink_center);
  line->add_child(std::move(score));
  auto status = UiKit::vbox(4);
  status->set_custom_minimum_size({STATUS_WIDTH, 0});
  status->set_v_size_flags(SizeFlags::shrink_center);
  std::string state = seat.eliminated ? "Выбыл · раунд " + std::to_string(seat.elimination_round)
                                      : std::to_string(static_cast<int>(seat.hp)) + " / 100";
  // A technical result replaces either text above, while the colour still follows the eliminated
  // flag.
  if (get_bool(seat.extra, "technical", false)) state = "Тех. поражение";
  auto status_label = UiKit::label(state, 18, seat.eliminated ? UiKit::RED : UiKit::GREEN, HAlign::right);
  status_label->set_name("SeatStatus");
  status->add_child(std::move(status_label));
  if (!seat.eliminated) {
    status->add_child(UiKit::progress(seat.hp, 100, 6, seat.hp > 30 ? UiKit::GREEN : UiKit::RED));
  }
  line->add_child(std::move(status));
  PanelParts::pass_pointer(*line);
  row->add_child(std::move(line));
  if (strip) {
    auto cards = card_strip(seat);
    cards->set_anchors_and_offsets_preset(LayoutPreset::bottom_wide);
    // 158 is where the name column starts: margin 10, rank 40, gap 10, icon 88, gap 10. From its
    // top offset to 8 px above the bottom the strip is 76 or 64 px high, enough for the 72 or 62
    // px limit in card_strip().
    cards->set_offset(engine::Side::left, 158);
    cards->set_offset(engine::Side::top, few ? -84 : -72);
    cards->set_offset(engine::Side::bottom, -8);
    row->add_child(std::move(cards));
  }
  return row;
}

std::unique_ptr<Control> RunEndScreen::card_strip(const Participant& seat) const {
  auto strip = UiKit::hbox(6);
  strip->set_name("FinalCards");
  // An empty build counts as one card, which avoids a division by zero below.
  const std::size_t count = std::max<std::size_t>(seat.build.size(), 1);
  const int limit = session->participants.size() <= 2 ? 72 : 62;
  // Each card takes its side plus a 6 px gap out of 676. 10 cards give floor(67.6) - 6 = 61; 9
  // cards give 69, which the limit cuts to 62 if more than two seats take part.
  const int side = std::min(limit, static_cast<int>(std::floor(676.0 / static_cast<double>(count))) - 6);
  for (const BuildEntry& entry : seat.build) {
    auto painting = std::make_unique<SkillPainting>();
    painting->configure(GameDatabase::skill(entry.id));
    painting->set_custom_minimum_size({double(side), double(side)});
    strip->add_child(std::move(painting));
  }
  PanelParts::pass_pointer(*strip);
  return strip;
}

std::unique_ptr<Control> RunEndScreen::footer() {
  auto row = UiKit::hbox(16);
  auto menu = UiKit::quiet_button("В главное меню", UiKit::MUTED, 70, 22);
  menu->set_name("MenuButton");
  menu->set_custom_minimum_size({264, 70});
  menu->pressed.connect(*this, [this] { menu_requested.emit(); });
  row->add_child(std::move(menu));
  if (!session->history.empty()) {
    auto history = UiKit::quiet_button("История дуэлей", UiKit::GOLD, 70, 22);
    UiKit::enamel(history.get(), "blue");
    history->set_name("HistoryButton");
    history->set_custom_minimum_size({264, 70});
    history->pressed.connect(*this, [this] {
      // The links may hold no guide, so this is tested at the click.
      if (_links.guide != nullptr) _links.guide->open_history(*this, *session, "summary");
    });
    row->add_child(std::move(history));
  }
  row->add_child(UiKit::hsep_spacer());
  // The friendly flag is tested before online, so a friendly session gets the room wording even if
  // both are set. The button emits the same signal in each mode and leaves the difference to the
  // receiver.
  const std::string main_text = session->friendly ? "В комнату" : session->online ? "Ещё матч" : "Новый турнир";
  auto main = UiKit::wood_button(main_text, 84, 26);
  main->set_name("NewRunButton");
  main->set_custom_minimum_size({390, 84});
  if (session->friendly) {
    main->set_tooltip_text("Вернуться к друзьям. Следующая партия начнётся, когда все будут готовы.");
  } else if (session->online) {
    main->set_tooltip_text("Вернуться в лобби. Подбор начнётся только по вашему решению.");
  }
  main->pressed.connect(*this, [this] { new_run_requested.emit(); });
  _main_button = row->add_child(std::move(main));
  return row;
}

void RunEndScreen::input(engine::InputEvent& event) {
  // An open overlay is recognised by its class name as the last child. While it is on top, the
  // first Tab is not taken for the main button beneath it, so a new kind of overlay has to be
  // added to this test.
  const Node* top = child_count() > 0 ? child(child_count() - 1) : nullptr;
  const bool covered = top != nullptr && (top->class_name() == "BuildOverlay" || top->class_name() == "Guide");
  if (!covered && PrimaryFocus::take_first_tab(*this, _main_button, event)) event.accept();
}

void RunEndScreen::open_build(int64_t pid) {
  auto overlay = std::make_unique<BuildOverlay>(_links);
  // Set before open() so that it already holds when the overlay is filled. add_child() then takes
  // ownership and puts the overlay last, where input() looks for it.
  overlay->allow_challenge = false;
  overlay->open(*session, pid);
  add_child(std::move(overlay));
}

}  // namespace velkor
