/*
 * Plays a team battle by running its own simulation in step with a clock. setup builds the
 * simulation from the session and binds it to the arena; after that process moves the clock on by
 * each frame's time and sync_clock raises it to the server's. Both then call _advance_to, which
 * ticks the simulation up to the matching game time and passes the new events through _show into
 * the digest and the arena. In replay mode none of these moves the simulation. The lives come from
 * the server's messages, the health bars from the simulation.
 */
#include "team/team_battle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "battle/pace.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/progress_bar.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/arena_view_adapter.h"
#include "team/team_arena.h"

namespace velkor {

namespace {

constexpr double HEAD_HEIGHT = 64;
constexpr double CARD_GAP = 12;
constexpr double MARGIN = 18;

// A valid bond target: a living team-mate in the match; else Auto.
int support_of(const std::vector<TournamentSeat>& seats, int seat) {
  const int64_t ally = get_int(seats[static_cast<std::size_t>(seat)].extra, "support", -1);
  // The range is tested before ally serves as an index below. Seat 4 asking for seat 1 gets -1, as
  // they are in different teams; asking for seat 5 gets 5 unless that seat is eliminated.
  if (ally < 0 || ally >= TeamSim::SIDE_COUNT || ally == seat) return -1;
  if (TeamSim::team_of(static_cast<int>(ally)) != TeamSim::team_of(seat)) return -1;
  return seats[static_cast<std::size_t>(ally)].eliminated ? -1 : static_cast<int>(ally);
}

// Because the multiplication follows the xor, the order of the values matters as well as the
// values. Unsigned overflow wraps, which is well defined.
void mix(uint64_t& digest, uint64_t value) {
  digest ^= value;
  digest *= 1099511628211ULL;
}

uint64_t bits(double value) {
  // Events are compared at the engine's own precision: equal doubles, equal bits.
  return std::bit_cast<uint64_t>(value);
}

}  // namespace

TeamBattle::TeamBattle() : engine::Control("TeamBattle") { _build(); }

TeamBattle::~TeamBattle() = default;

void TeamBattle::_build() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process(true);
  auto view = std::make_unique<TeamArena>();
  // The pointer is taken before the move, as view is null afterwards. The adapter owns the arena
  // from then on.
  _team_arena = view.get();
  auto adapter = std::make_unique<ArenaViewAdapter>(std::move(view));
  adapter->set_name("Arena");
  arena = add_child(std::move(adapter));

  for (int team = 0; team < 2; ++team) {
    auto label = UiKit::display("", 26, team_color(team));
    label->set_name("Lives_" + std::to_string(team));
    _lives_labels[static_cast<std::size_t>(team)] = add_child(std::move(label));
  }
  for (int seat = 0; seat < SEATS; ++seat) {
    auto panel = UiKit::panel(UiKit::PANEL, team_color(TeamSim::team_of(seat)), 12, 10);
    panel->set_name("Plate_" + std::to_string(seat));
    auto column = UiKit::vbox(4);
    Plate& plate = _plates[static_cast<std::size_t>(seat)];
    plate.text = column->add_child(UiKit::label("", 14, UiKit::TEXT));
    plate.health = column->add_child(UiKit::progress(1.0, 1.0, 8, UiKit::GREEN));
    panel->add_child(std::move(column));
    plate.box = add_child(std::move(panel));
  }
  auto note = UiKit::display(Texts::LINK_DOWN, 30, UiKit::RED);
  note->set_name("LinkDown");
  note->hide();
  _link_note = add_child(std::move(note));
}

engine::Color TeamBattle::team_color(int team) {
  // The mask keeps the index at 0 or 1 for any int.
  const auto colour = engine::Color::from_html(TeamSim::COLORS[static_cast<std::size_t>(team & 1)]);
  return colour.value_or(UiKit::BLUE);
}

// Changes nothing but the given sim, and leaves that untouched when it returns false. It needs
// exactly SEATS participants and at least one pair, since the battle's seed is read from the first
// pair; a pair without a seed counts as 0.
bool TeamBattle::configure(TeamSim& sim, const GameSession& session) {
  if (session.participants.size() != static_cast<std::size_t>(SEATS) || session.current_pairs.empty()) return false;
  std::array<int, SEATS> support{};
  for (int seat = 0; seat < SEATS; ++seat) support[static_cast<std::size_t>(seat)] = support_of(session.participants, seat);
  sim.configure_team(duel_records<SEATS>(session.participants), support,
                     session.active_schools, session.current_pairs.front().seed.value_or(0), session.round);
  sim.time_limit = TIME_LIMIT;
  return true;
}

bool TeamBattle::setup(const GameSession& session, const Value& snapshot) {
  // Built aside, so a session that configure refuses leaves the current battle and its fields as
  // they were.
  auto made = std::make_unique<TeamSim>();
  made->silent = false;
  if (!configure(*made, session)) return false;
  _player = static_cast<int>(session.player_id);
  _round = session.round;
  for (int seat = 0; seat < SEATS; ++seat) {
    _names[static_cast<std::size_t>(seat)] = session.participants[static_cast<std::size_t>(seat)].name;
  }
  const Value& health = get_array(snapshot, "health");
  for (int team = 0; team < 2; ++team) {
    const auto at = static_cast<std::size_t>(team);
    // A snapshot without a value for a team starts it at 100 lives.
    _lives[at] = at < health.size() ? as_int(health[at], 100) : 100;
  }

  // _sim owns the simulation, sim and the arena borrow it. An earlier simulation is destroyed
  // here, so the arena must be given the new one before it next uses its engine.
  _sim = std::move(made);
  sim = _sim.get();
  // A player without a seat, such as -1, views from seat 0, while the accent gets the number
  // unclamped.
  arena->set_viewer_side(std::clamp(_player, 0, SEATS - 1));
  arena->set_accent_side(_player);
  // Must come before _advance_to, whose events go to the arena and concern this engine's units.
  arena->set_engine(sim);
  arena->prepare_fighter_notes(session.blocked_schools);
  _events_shown = 0;
  // The digest restarts from the same value in each battle, or equal battles would give different
  // results.
  _digest = 1469598103934665603ULL;
  _wall = replay ? 0.0 : std::max(0.0, get_real(snapshot, "elapsed", 0.0));
  // Joining late: the battle so far is shown at once, the arena seeking past it.
  if (!replay) _advance_to(Pace::game_time(_wall));
  update_hud(0.0);
  return true;
}

void TeamBattle::sync_clock(const Value& msg) {
  // Lives are taken even in a replay or while the link is down; only the clock part below is
  // skipped then. A team beyond the end of the array keeps its old value.
  const Value& health = get_array(msg, "health");
  for (int team = 0; team < 2 && static_cast<std::size_t>(team) < health.size(); ++team) {
    _lives[static_cast<std::size_t>(team)] = as_int(health[static_cast<std::size_t>(team)], 0);
  }
  update_hud(0.0);
  if (replay || sim == nullptr || !_link_up || !has_member(msg, "elapsed")) return;
  // The server's clock holds: behind it, the battle catches up; ahead of
  // it (a late record), it waits for the clock to pass.
  _wall = std::max(_wall, get_real(msg, "elapsed", _wall));
  _advance_to(Pace::game_time(_wall));
}

// Stopping the process is not enough, because a message can still call sync_clock, so the flag is
// kept as well. The clock stands still while the link is down, and the next message with a later
// elapsed time makes up the gap.
void TeamBattle::set_link_up(bool up) {
  _link_up = up;
  set_process(up);
  arena->set_paused(!up);
  _link_note->set_visible(!up);
}

void TeamBattle::process(double delta) {
  if (replay || sim == nullptr || !_link_up) return;
  _wall += std::max(0.0, delta);
  _advance_to(Pace::game_time(_wall));
  update_hud(delta);
}

void TeamBattle::_advance_to(double combat) {
  // One tick at a time: the engine keeps what a longer step leaves over,
  // which would carry the battle past the clock.
  while (!sim->finished && sim->elapsed + BattleEngine::TICK * 0.5 < combat) {
    const double before = sim->elapsed;
    sim->update(BattleEngine::TICK);
    // Without this the loop would never end if an update left the elapsed time unchanged.
    if (sim->elapsed <= before) break;
  }
  // Drained once after all ticks, so a long catch-up reaches the arena as one batch.
  sim->drain_events(_batch);
  _show(_batch);
}

void TeamBattle::_show(const std::vector<BattleEvent>& events) {
  if (events.empty()) return;
  // The digest carries on from batch to batch, so how the events are split between calls does not
  // change it. The order of the fields must stay fixed, and a negative side or uid wraps to a
  // large unsigned value.
  for (const BattleEvent& event : events) {
    mix(_digest, static_cast<uint64_t>(event.t));
    mix(_digest, bits(event.time));
    mix(_digest, static_cast<uint64_t>(event.side));
    mix(_digest, static_cast<uint64_t>(event.uid));
    mix(_digest, static_cast<uint64_t>(event.target_uid));
    mix(_digest, bits(event.amount));
  }
  _events_shown += events.size();
  arena->consume_events(events);
}

void TeamBattle::update_hud(double /*delta*/) {
  for (int team = 0; team < 2; ++team) {
    const auto at = static_cast<std::size_t>(team);
    std::string text(TeamSim::TEAM_NAMES[at]);
    text.append(Texts::LIVES).append(std::to_string(_lives[at]));
    _lives_labels[at]->set_text(std::move(text));
  }
  for (int seat = 0; seat < SEATS; ++seat) {
    Plate& plate = _plates[static_cast<std::size_t>(seat)];
    plate.text->set_text(_plate_text(seat));
    const BattleUnit* hero = sim != nullptr ? sim->get_side_hero(seat) : nullptr;
    // With no simulation yet, the bar keeps the full value it was built with.
    if (hero == nullptr) continue;
    // The floor of 1.0 prevents a division by zero. 150 of 200 health gives 0.75, and health below
    // zero shows as an empty bar.
    plate.health->set_value(hero->absent ? 0.0 : std::clamp(hero->hp / std::max(1.0, hero->max_hp), 0.0, 1.0));
  }
}

// Gives the name alone until there is a hero, then the hero's name and a second line. Being out
// takes precedence over the bond, and a hero the catalogue does not know appears under its id.
std::string TeamBattle::_plate_text(int seat) const {
  std::string text = _names[static_cast<std::size_t>(seat)];
  const BattleUnit* hero = sim != nullptr ? sim->get_side_hero(seat) : nullptr;
  if (hero == nullptr) return text;
  text.append("   ·   ");
  text.append(GameDatabase::has_hero(hero->hero_id) ? GameDatabase::hero(hero->hero_id).name : hero->hero_id);
  text.append("\n");
  const TeamBond* bond = TeamSim::bond(hero->hero_id);
  if (hero->absent) {
    text.append(Texts::OUT);
  } else if (bond != nullptr) {
    text.append(Texts::BOND).append(bond->name);
  } else {
    text.append(Texts::NO_BOND);
  }
  return text;
}

void TeamBattle::on_resized() { _layout_cards(); }

void TeamBattle::_layout_cards() {
  const engine::Vec2 area = size();
  arena->set_position({0, HEAD_HEIGHT});
  // The arena takes what the head strip, the cards and a margin on either side of them leave; in a
  // very low window that is 0, not a negative height.
  arena->set_size({area.x, std::max(0.0, area.y - HEAD_HEIGHT - CARD_HEIGHT - 2 * MARGIN)});
  _lives_labels[0]->set_position({MARGIN, 12});
  _lives_labels[1]->set_position({area.x - MARGIN - 360, 12});
  _link_note->set_position({area.x / 2 - 280, area.y / 2 - 24});
  const double top = area.y - CARD_HEIGHT - MARGIN;
  for (int seat = 0; seat < SEATS; ++seat) {
    const int slot = seat % TeamSim::TEAM_SIZE;
    // The left team is laid out from the left margin and the right team back from the right one.
    // Seat 5 has slot 2, so its x is area.x - MARGIN - CARD_WIDTH and its card ends exactly at the
    // margin; adding CARD_GAP back removes the gap that would follow the last card.
    const double x = seat < TeamSim::TEAM_SIZE ? MARGIN + slot * (CARD_WIDTH + CARD_GAP)
                                                : area.x - MARGIN - (TeamSim::TEAM_SIZE - slot) * (CARD_WIDTH + CARD_GAP) + CARD_GAP;
    const engine::Rect2 rect({x, top}, {CARD_WIDTH, CARD_HEIGHT});
    _plates[static_cast<std::size_t>(seat)].box->set_position(rect.position);
    _plates[static_cast<std::size_t>(seat)].box->set_size(rect.size);
    _cards[seat] = rect;
  }
}

}  // namespace velkor
