/*
 * Refights a finished offline duel with one change to the player's side and lays both results next
 * to each other. open_duel() tests the duel through available(), fills a new window with prepare()
 * and hands it to the host; entering the tree builds the frame once and draws the first choice.
 * prepare() settles the kind of change and the list of choices, which _selected indexes from then
 * on. step() moves that index and calls render(), which takes the trial from simulate() and
 * rebuilds the columns and the line below them.
 */
#include "screens/duel_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "catalog/school_record.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/input_actions.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "facts/result_facts.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "screens/duel_result_art.h"
#include "screens/finish_replay.h"
#include "screens/guide_link.h"
#include "screens/panel_parts.h"
#include "screens/round_emblems.h"
#include "screens/trial.h"
#include "screens/whole_health.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Key;

constexpr double HALL_LIGHT = 0.54;
constexpr engine::Vec2 PANEL_SIZE{1500, 900};
constexpr double COLUMN_WIDTH = 690;
constexpr const char* NOTE =
    "Пробный бой не меняет матч и сборку. В следующей дуэли результат может отличаться.";

// The arguments pass through C varargs, so strings must come as c_str() and integer types must
// match the pattern. snprintf cuts the result at 255 bytes, and a Cyrillic letter takes two of
// them in UTF-8.
std::string format(const char* pattern, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}

std::string_view mode_label(DuelCompare::Mode mode) {
  switch (mode) {
    case DuelCompare::Mode::SWAP: return "Другое сочетание";
    case DuelCompare::Mode::NO_RECIPE: return "Те же карты";
    case DuelCompare::Mode::NO_CARD: return "Убрать навык";
  }
  return "";
}

// An index outside the list, such as -1, yields one shared empty summary. It is static so that the
// returned reference outlives the call.
const SideSummary& side_of(const BattleSummary& report, int index) {
  static const SideSummary none;
  if (index < 0 || index >= static_cast<int>(report.sides.size())) return none;
  return report.sides[static_cast<std::size_t>(index)];
}

// The seat record the simulation resolved for a side: what the duel really
// fought with, so that a trial without a change repeats it exactly.
Participant resolved_seat(const BattleSide& side) {
  Participant seat;
  seat.id = side.participant_id;
  seat.hero_id = side.hero_id;
  seat.name = side.name;
  if (!side.nick_tag.empty()) seat.nick_tag = side.nick_tag;
  seat.level = side.level;
  seat.path = side.path;
  seat.awakening = side.awakening;
  seat.build = side.build;
  seat.recipe = side.recipe;
  seat.relics = side.relics.ids();
  if (!side.tactical_relic.empty()) seat.tactical_relic = side.tactical_relic;
  seat.first_move = side.first_move;
  seat.first_ritual = side.first_ritual;
  seat.seal = std::string(GameDatabase::seal(side.seal).id);
  return seat;
}

// "Жребий  ·  " or "По времени  ·  " before the duel's length.
std::string reason_prefix(std::string_view reason) {
  if (reason == "tie") return "Жребий  ·  ";
  if (reason == "timeout") return "По времени  ·  ";
  return "";
}

}  // namespace

DuelCompare::DuelCompare(const GuideLink* guide)
    : engine::DrawLayer(LAYER, std::string(NAME)), _guide(guide) {
  set_process_input(true);
}

bool DuelCompare::available(const GameSession* game, const BattleEngine* original) {
  if (game == nullptr || original == nullptr || game->online || !original->finished) return false;
  if (original->sides.size() != 2 || (original->winner_side != 0 && original->winner_side != 1)) return false;
  const auto seat_of = [&](int64_t id) -> const Participant* {
    for (const TournamentSeat& p : game->participants) {
      if (p.id == id) return &p;
    }
    return nullptr;
  };
  const Participant* player = seat_of(game->player_id);
  if (player == nullptr || has_member(player->extra, "team")) return false;
  // The ids must differ: with equal ones the loop below would match a single side for both
  // fighters and accept a duel without the rival.
  if (game->current_opponent_id == game->player_id || seat_of(game->current_opponent_id) == nullptr) return false;
  const BattleSide* mine = nullptr;
  bool rival_fought = false;
  for (const BattleSide& side : original->sides) {
    if (side.participant_id == game->player_id) mine = &side;
    if (side.participant_id == game->current_opponent_id) rival_fought = true;
  }
  // With two sides and two different ids, finding both fighters means that each side belongs to
  // one of them, so prepare() can tell the sides apart with one comparison. A non-empty build
  // guarantees at least one choice, because removing a card is its last resort.
  return mine != nullptr && rival_fought && !mine->build.empty();
}

DuelCompare* DuelCompare::open_duel(engine::Node& host, const GameSession& game, const BattleEngine& original,
                                    const GuideLink* guide) {
  if (!available(&game, &original)) return nullptr;
  if (host.find_child(NAME, false) != nullptr || host.find_child(FinishReplay::NAME, false) != nullptr) {
    return nullptr;
  }
  std::unique_ptr<DuelCompare> window(new DuelCompare(guide));
  // Has to run before add_child(): entering the tree renders at once, and rendering needs the
  // roster and a non-empty list of choices.
  window->prepare(game, original);
  return host.add_child(std::move(window));
}

void DuelCompare::prepare(const GameSession& game, const BattleEngine& original) {
  _actual = original.get_summary();
  _me = original.sides[0].participant_id == game.player_id ? 0 : 1;
  // The seed, time limit, round and schools go into each trial unchanged, so that the chosen
  // change is the one difference between the two fights.
  _seed = original.rng.seed();
  _limit = original.time_limit;
  _round = static_cast<int>(game.round);
  _schools = game.active_schools;
  for (const BattleSide& side : original.sides) _roster.push_back(resolved_seat(side));

  const Participant& mine = _roster[static_cast<std::size_t>(_me)];
  const std::string fought_with = mine.recipe.value_or("");
  // The recipes the build allows, less the fought one, become the choices. With a and b available
  // and a fought, _choices is {b}; with no recipe fought, both are offered.
  for (const std::string& id : GameDatabase::available_recipes(mine.build)) {
    if (id != fought_with) _choices.push_back(id);
  }
  if (!_choices.empty()) {
    _mode = Mode::SWAP;
  } else if (!fought_with.empty()) {
    _mode = Mode::NO_RECIPE;
    // A placeholder for the single choice of this mode. simulate() does not use it as a recipe,
    // but it takes _choices[index] in every mode, so the entry must exist.
    _choices.push_back("");
  } else {
    _mode = Mode::NO_CARD;
    for (auto it = mine.build.rbegin(); it != mine.build.rend(); ++it) _choices.push_back(it->id);
  }
}

const BattleSummary& DuelCompare::simulate(int index) {
  // std::map keeps its nodes in place, so a returned reference stays valid while later trials are
  // added. The index is not checked and must lie within _choices.
  if (const auto kept = _cache.find(index); kept != _cache.end()) return kept->second;
  std::vector<Participant> seats = _roster;
  Participant& mine = seats[static_cast<std::size_t>(_me)];
  const std::string& choice = _choices[static_cast<std::size_t>(index)];
  Trial trial;
  switch (_mode) {
    case Mode::SWAP: mine.recipe = choice; break;
    // The seat keeps its recipe here, and the trial is told which side to disable. The other two
    // modes edit the copied seat instead and leave _roster as it was fought.
    case Mode::NO_RECIPE: trial.disabled_side = _me; break;
    case Mode::NO_CARD:
      std::erase_if(mine.build, [&](const BuildEntry& entry) { return entry.id == choice; });
      break;
  }
  trial.silent = true;
  // Both seats keep the places they had in the duel; swapped, _me and the winner_side of the
  // result would point at the wrong fighter.
  trial.configure(seats[0], seats[1], _schools, _seed, _round);
  ++_trials_run;
  return _cache.emplace(index, trial.simulate_to_end(_limit)).first->second;
}

std::string DuelCompare::difference_line(const BattleSummary& actual, const BattleSummary& trial, int me) {
  const int winner = trial.winner_side;
  // A change of winner is reported first, because the remaining health of two different fighters
  // says nothing about the change. Below this branch `winner` is the same side in both reports.
  if (winner != actual.winner_side) {
    return winner == me ? "В пробном бою вы победили" : "В пробном бою победил соперник";
  }
  const double fought_hp = side_of(actual, winner).hero_hp;
  const double trial_hp = side_of(trial, winner).hero_hp;
  if (fought_hp == trial_hp) return "Победитель и запас его здоровья не изменились";
  // Each exact health is rounded once, as the columns above show it, and the
  // figures are subtracted: the line never disagrees with the two columns.
  const long long d = whole_health(trial_hp) - whole_health(fought_hp);
  // Both values round up to the same figure, so they lie less than 1 apart: 411.2 and 411.9 both
  // read 412.
  if (d == 0) return "Победитель тот же. Разница в его здоровье меньше 1 HP.";
  // The sign goes into the last word and the number is printed without it. If the player won with
  // 120 HP in the duel and 95 in the trial, d is -25 and the line says 25 HP less.
  return format("%s в пробном бою осталось на %lld HP %s", winner == me ? "У вас" : "У соперника", std::llabs(d),
                d > 0 ? "больше" : "меньше");
}

// Gives the heading and text of one column. For a removed card, the fought column describes the
// card and the trial column lists what its absence cost; otherwise each column is described by the
// recipe in its own report.
std::pair<std::string, std::string> DuelCompare::explanation(const BattleSummary& report, bool fought) const {
  const SideSummary& mine = side_of(report, _me);
  if (_mode == Mode::NO_CARD) {
    const std::string& card_id = _choices[static_cast<std::size_t>(_selected)];
    const std::vector<BuildEntry>& build = _roster[static_cast<std::size_t>(_me)].build;
    const std::string& name = GameDatabase::skill(card_id).name;
    if (fought) {
      int star = 1;
      for (const BuildEntry& entry : build) {
        if (entry.id == card_id) star = static_cast<int>(entry.star);
      }
      std::string stars;
      for (int i = 0; i < star; ++i) stars += "★";
      const std::string effect = _guide != nullptr ? _guide->describe(card_id, build).effect : "";
      return {"«" + name + "»   " + stars, effect};
    }
    // Counted on the full build with the card still in it, so n is the number before the removal
    // and n - 1 the number after it.
    const SchoolCounts counts = GameDatabase::school_counts(build);
    const SideSummary& before = side_of(_actual, _me);
    std::string lines;
    // Walks the tiers held in the fought duel and skips those the trial still reaches. A school
    // with 3 cards that loses tier 3 is written as 3/3 turning into 2/3, followed by the title of
    // the lost tier.
    for (const auto& [school, tier] : before.synergy_tiers.entries) {
      if (tier <= mine.synergy_tiers.of(school)) continue;
      const int n = counts.of(school);
      if (!lines.empty()) lines += "\n";
      lines += format("%s %d/%d → %d/%d · %s", GameDatabase::school_name(school).c_str(), n, tier, n - 1, tier,
                      GameDatabase::school(school).tier(tier).title.c_str());
    }
    return {"Без навыка «" + name + "»", lines.empty() ? "Бонусы школ не изменились." : "Потеря бонуса\n" + lines};
  }
  if (mine.recipe.empty()) {
    return {"Без личного сочетания", "Все карты и бонусы школ сохранены. Отключён только эффект вашего сочетания."};
  }
  return {GameDatabase::recipe_info(mine.recipe).name + "   ·   " + GameDatabase::recipe_shape(mine.recipe),
          GameDatabase::recipe_info(mine.recipe).desc};
}

void DuelCompare::on_enter_tree() {
  engine::DrawLayer::on_enter_tree();
  // A node can enter the tree more than once; a second pass would add another frame and overwrite
  // the remembered focus.
  if (_opened) return;
  _opened = true;
  // Read before the close button takes the focus below, or the window would remember its own
  // button.
  if (engine::GuiRouter* gui = engine::GuiRouter::of(*tree())) _focus_before = gui->focus_owner();
  build_frame();
  render();
  _close_button->grab_focus();
}

void DuelCompare::build_frame() {
  auto ground = std::make_unique<engine::ColorRect>(UiKit::INK, "Ground");
  ground->set_size(engine::Display::CANVAS_SIZE);
  ground->set_mouse_filter(Control::MouseFilter::stop);
  Control* backdrop = add_child(std::move(ground));
  DuelResultArt::hall(*backdrop, HALL_LIGHT);

  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_size(engine::Display::CANVAS_SIZE);
  auto panel = std::make_unique<engine::PanelContainer>("ComparePanel");
  panel->set_style_box_override("panel", UiKit::style(UiKit::PANEL, UiKit::GOLD.with_alpha(0.7f), 20, 1, 22));
  panel->set_custom_minimum_size(PANEL_SIZE);
  UiKit::trim(*panel, UiKit::GOLD);

  auto content = UiKit::vbox(14);
  auto header = UiKit::hbox(14);
  header->add_child(DuelResultArt::medal(2, 67));
  header->add_child(PanelParts::expanding(UiKit::display("А если иначе?", 34)));
  // With a single choice both arrows are hidden rather than left out, so _previous and _next are
  // set in either case and the ring below can test them.
  const bool paging = _choices.size() > 1;
  auto previous = UiKit::button("‹", UiKit::GOLD, 44, 20);
  previous->pressed.connect(*this, [this] { step(-1); });
  previous->set_visible(paging);
  _previous = header->add_child(std::move(previous));
  auto counter = UiKit::label("", 17, UiKit::MUTED);
  _counter = header->add_child(std::move(counter));
  auto next = UiKit::button("›", UiKit::GOLD, 44, 20);
  next->pressed.connect(*this, [this] { step(1); });
  next->set_visible(paging);
  _next = header->add_child(std::move(next));
  auto close_button = UiKit::button("Вернуться   ·   Esc", UiKit::GOLD, 44, 16);
  close_button->pressed.connect(*this, [this] { close(); });
  _close_button = header->add_child(std::move(close_button));
  content->add_child(std::move(header));
  content->add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.5f)));
  _body = content->add_child(UiKit::vbox(14));
  panel->add_child(std::move(content));
  centre->add_child(std::move(panel));
  add_child(std::move(centre));

  // The shown buttons form one ring; up and down act as previous and next.
  std::vector<engine::Button*> ring;
  for (engine::Button* button : {_previous, _next, _close_button}) {
    if (button->is_visible()) ring.push_back(button);
  }
  // With three buttons, the first has the second after it and, by (0 + 3 - 1) % 3 = 2, the third
  // before it. If the close button is the only one shown, it becomes its own neighbour and keeps
  // the focus.
  for (std::size_t i = 0; i < ring.size(); ++i) {
    engine::Button* after = ring[(i + 1) % ring.size()];
    engine::Button* before = ring[(i + ring.size() - 1) % ring.size()];
    ring[i]->set_focus_next(after);
    ring[i]->set_focus_previous(before);
    ring[i]->set_focus_neighbor(engine::Side::bottom, after);
    ring[i]->set_focus_neighbor(engine::Side::top, before);
  }
}

void DuelCompare::render() {
  // Must come first, as the column and the difference line below read _trial. The first visit to a
  // choice runs its whole simulation inside this call.
  _trial = simulate(_selected);
  std::string counter(mode_label(_mode));
  if (_choices.size() > 1) {
    counter += "     " + format("%d из %d", _selected + 1, static_cast<int>(_choices.size()));
  }
  _counter->set_text(counter);

  UiKit::clear_children(*_body);
  auto columns = UiKit::hbox(24);
  _columns[0] = columns->add_child(column(_actual, true));
  _columns[1] = columns->add_child(column(_trial, false));
  _body->add_child(std::move(columns));
  auto line = UiKit::label(difference_line(_actual, _trial, _me), 26, UiKit::GOLD_2, HAlign::center, true);
  _difference = _body->add_child(std::move(line));
  _body->add_child(UiKit::label(NOTE, 15, UiKit::MUTED, HAlign::center, true));
}

std::string DuelCompare::health_line(const SideSummary& fighter) {
  // Health reads as the arena, the debrief and the replay show it.
  return format("%lld / %lld HP", whole_health(fighter.hero_hp), whole_health(fighter.hero_max_hp));
}

std::unique_ptr<Control> DuelCompare::column(const BattleSummary& report, bool fought) const {
  const Color tint = fought ? UiKit::GOLD : UiKit::BLUE;
  auto frame = std::make_unique<engine::PanelContainer>(fought ? "FoughtColumn" : "TrialColumn");
  frame->set_style_box_override("panel", UiKit::style(UiKit::BG_2, tint.with_alpha(0.7f), 16, 1, 16));
  frame->set_custom_minimum_size({COLUMN_WIDTH, 0});
  auto body = UiKit::vbox(10);

  auto tags = UiKit::hbox(10);
  tags->add_child(PanelParts::expanding(UiKit::badge(fought ? "Ваш бой" : "Пробный бой", tint)));
  tags->add_child(UiKit::label(format("Раунд %d", _round), 15, UiKit::MUTED));
  body->add_child(std::move(tags));

  const auto [heading, description] = explanation(report, fought);
  body->add_child(UiKit::display(heading, 24, tint));
  body->add_child(UiKit::label(description, 15, UiKit::TEXT, HAlign::left, true));
  body->add_child(UiKit::rule(tint.with_alpha(0.5f)));

  const bool won = report.winner_side == _me;
  auto result = UiKit::hbox(12);
  auto emblem = std::make_unique<RoundEmblems>();
  emblem->configure(won ? "crown" : "broken", 60);
  result->add_child(std::move(emblem));
  result->add_child(PanelParts::expanding(
      UiKit::label(won ? "Победа" : "Поражение", 22, won ? UiKit::GREEN : UiKit::RED)));
  result->add_child(
      UiKit::label(reason_prefix(report.reason) + ResultFacts::seconds(report.duration), 16, UiKit::MUTED));
  body->add_child(std::move(result));

  for (int side : {_me, 1 - _me}) {
    const SideSummary& fighter = side_of(report, side);
    const Color colour = side == _me ? UiKit::GREEN : UiKit::RED;
    auto row = UiKit::hbox(12);
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(fighter.hero_id, 76);
    row->add_child(std::move(icon));
    auto text = UiKit::vbox(4);
    auto line = UiKit::hbox(8);
    auto name = UiKit::label("", 17, colour);
    // Taken before the move below hands the label to its container: `name` is empty after that,
    // yet the label still has to be filled.
    engine::Label* name_label = name.get();
    line->add_child(PanelParts::expanding(std::move(name)));
    ProfileLabel::fit_label(*name_label, std::make_shared<const Value>(fighter.to_value()), "", false);
    name_label->set_tooltip_text(PlayerProfile::display_name(fighter.to_value()) + "   ·   " + fighter.hero_name);
    line->add_child(UiKit::label(health_line(fighter), 15, UiKit::TEXT));
    text->add_child(std::move(line));
    text->add_child(UiKit::progress(fighter.hero_hp, std::max(1.0, fighter.hero_max_hp), 10, colour));
    row->add_child(PanelParts::expanding(std::move(text)));
    body->add_child(std::move(row));
  }

  const SideSummary& mine = side_of(report, _me);
  const SideSummary& rival = side_of(report, 1 - _me);
  auto figures = UiKit::hbox(16);
  // Appends one captioned number. It holds `figures` by reference, so the calls must come before
  // that row is moved into the body.
  const auto figure = [&figures](std::string_view caption, const std::string& value) {
    auto cell = UiKit::vbox(2);
    cell->add_child(UiKit::label(caption, 14, UiKit::MUTED));
    cell->add_child(UiKit::label(value, 20, UiKit::TEXT));
    figures->add_child(PanelParts::expanding(std::move(cell)));
  };
  // prepare() picks this mode when the duel was fought without a recipe and the build offers none,
  // so a count of triggers would tell nothing; the damage is shown instead.
  if (_mode == Mode::NO_CARD) {
    figure("Ваш урон", ResultFacts::amount(ResultFacts::total_damage(mine)));
  } else {
    // A dash means that no recipe was in play, while 0 means one that did not trigger.
    figure("Срабатывания", mine.recipe.empty() ? "—" : std::to_string(mine.recipe_triggers));
  }
  figure("Ваши ульты", std::to_string(mine.ult_casts));
  figure("Ульты соперника", std::to_string(rival.ult_casts));
  body->add_child(std::move(figures));

  frame->add_child(std::move(body));
  return frame;
}

void DuelCompare::step(int by) {
  const int count = static_cast<int>(_choices.size());
  if (count <= 1 || _closing) return;
  // The remainder of a negative number is negative or zero in C++, so the count is added and the
  // remainder taken again: with 3 choices, stepping back from 0 gives -1, then 2.
  _selected = ((_selected + by) % count + count) % count;
  render();
}

void DuelCompare::close() {
  if (_closing) return;
  // queue_free() leaves the deletion for later, so events may still arrive after this call. The
  // flag makes step() and input() ignore them and a second close() do nothing.
  _closing = true;
  if (Control* before = _focus_before.get(); before && before->is_visible_in_tree()) before->grab_focus();
  queue_free();
}

void DuelCompare::input(engine::InputEvent& event) {
  if (_closing || tree() == nullptr || !event.is_key() || !event.pressed) return;
  if (event.keycode == Key::escape || tree()->actions().is_pressed(event, engine::InputActions::PAUSE_GAME)) {
    event.accept();
    close();
    return;
  }
  if (event.keycode == Key::left || event.keycode == Key::right) {
    // Repeats from a held key are accepted too, so they do not travel on to other handlers, but
    // they do not step: each new choice may cost a full simulation.
    event.accept();
    if (!event.echo) step(event.keycode == Key::left ? -1 : 1);
  }
}

}  // namespace velkor
