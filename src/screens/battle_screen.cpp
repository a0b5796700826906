// The battle screen's set-up and the order in which it builds its parts.
#include "screens/battle_screen.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "battle/pace.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "run/game_session.h"
#include "screens/arena_clock.h"
#include "screens/battle_side_panel.h"
#include "screens/build_overlay.h"
#include "screens/dps_panel.h"
#include "screens/duel_arena.h"
#include "screens/duel_meter.h"
#include "screens/finish_rune.h"
#include "screens/roster_panel.h"

namespace velkor {

using engine::Color;
using engine::Control;

namespace {

// All three rectangles are in the screen's 1920 x 1080 space. The frame ends at x = 24 + 1872 =
// 1896 and y = 106 + 954 = 1060; both drawers lie inside it, so they cover parts of the arena when
// open.
constexpr engine::Rect2 ARENA_FRAME{{24.0, 106.0}, {1872.0, 954.0}};
constexpr engine::Rect2 LEFT_DRAWER{{32.0, 110.0}, {248.0, 936.0}};
constexpr engine::Rect2 RIGHT_DRAWER{{1516.0, 110.0}, {372.0, 936.0}};

void place(Control& control, engine::Rect2 rect) {
  control.set_position(rect.position);
  control.set_size(rect.size);
}

}  // namespace

BattleScreen::BattleScreen(DuelReviewLink* reviews, ScreenLinks links)
    : Control("BattleScreen"), _reviews(reviews), _links(links), _moments(links.heroes) {
  set_size({1920.0, 1080.0});
  set_clip_children(true);
}

BattleScreen::~BattleScreen() = default;

// Works in either order with entering the tree: outside it only the session is stored, and
// on_enter_tree() builds later.
void BattleScreen::setup(GameSession& p_session) {
  session = &p_session;
  if (is_inside_tree()) on_enter_tree();
}

// Everything on_enter_tree() reads must be set before it may run on the last line, above all the
// engine, or an offline duel would be created instead.
void BattleScreen::setup_online(GameSession& p_session, std::unique_ptr<BattleEngine> p_engine, double elapsed) {
  session = &p_session;
  engine = std::move(p_engine);
  _network = true;
  _pending_elapsed = elapsed;
  // Time already spent is taken off the intro, but the rest stays above zero. With a 1 s intro,
  // 0.4 s elapsed leaves 0.6 s, and 5 s elapsed leaves 0.001 s.
  _intro_remaining = std::max(0.001, Pace::INTRO - elapsed);
  if (is_inside_tree()) on_enter_tree();
}

// Builds the screen once. Without a session or an engine it returns with _built still false, so a
// later setup or entry can try again.
void BattleScreen::on_enter_tree() {
  if (_built || session == nullptr) return;
  if (_network) {
    // The start is dated back by the elapsed time: at 2.5 s elapsed it lies 2500 ms before now, so
    // the clock minus _start_ms gives the age of the battle phase, intro included.
    _start_ms = tree()->clock().ticks_msec() - static_cast<int64_t>(_pending_elapsed * 1000.0);
  }
  if (!engine) engine = session->create_player_battle();
  if (!engine) return;
  _built = true;
  // The engine's record and the drained batch trade their room each frame.
  BattleEvent::start_batch(_batch, !engine->silent);
  // The arena names the stage of a round once it exists (_build_arena).
  _stage = !_network && session->practice_stage >= 0 ? session->practice_stage : -1;
  AudioFX::play_music(session->alive_count() <= 2 ? "final" : "battle");
  _build();
  // Frames and input are switched on last, when the widgets they work with exist.
  set_process(true);
  set_process_unhandled_input(true);
  set_process_input(true);
}

// Finds the player's side by participant id, 0 or 1. The result -1 means the player is not in this
// duel, and the arena and the intro card then treat it as watched.
int BattleScreen::_player_side() const {
  if (!engine || session == nullptr) return -1;
  for (std::size_t side = 0; side < engine->sides.size() && side < 2; ++side) {
    if (engine->sides[side].participant_id == session->player_id) return static_cast<int>(side);
  }
  return -1;
}

// Order matters twice. Later children draw over earlier ones, so the backdrop comes first and the
// drawers follow the arena. Later steps also use earlier results: the refresh needs the damage
// panel from _build_drawers(), and the intro card needs the stage chosen in _build_arena().
void BattleScreen::_build() {
  UiKit::clear_children(*this);
  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("battle", UiKit::GOLD);
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(backdrop));
  _build_arena();
  _build_top_bar();
  _build_drawers();
  if (arena != nullptr) _moments.prepare(*session, *arena);
  // A full refresh fills the damage panel although it is still closed; a normal one would skip it.
  _refresh_engine_ui(true);
  _build_intro();
  AudioFX::play_sfx("start", -4.0);
}

void BattleScreen::_build_arena() {
  auto frame = std::make_unique<engine::PanelContainer>("ArenaFrame");
  frame->set_style_box_override("panel", UiKit::style_no_pad(UiKit::PANEL, UiKit::GOLD.with_alpha(0.33f), 14, 1));
  place(*frame, ARENA_FRAME);
  frame->set_clip_children(true);
  Control* holder = add_child(std::move(frame));
  // The factory may give no arena. The screen then goes on without one, with a stage of at least
  // 0, which is why other methods test arena for null.
  std::unique_ptr<DuelArena> made = DuelArena::create();
  if (!made) {
    _stage = std::max(_stage, 0);
    return;
  }
  arena = holder->add_child(std::move(made));
  arena->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Laid out before the duel is bound: the set-up readies the name plates
  // at the places the arena's size gives them.
  arena->ensure_layout();
  const int viewer = _player_side();
  arena->set_viewer_side(viewer);
  arena->set_accent_side(viewer);
  arena->set_engine(engine.get());
  arena->prepare_fighter_notes(session->blocked_schools);
  // A stage of -1 means none was fixed by practice, so the arena picks one from the round and the
  // number of players alive. This has to come before set_stage().
  if (_stage < 0) _stage = arena->stage_for(session->round, session->alive_count(), 0);
  arena->set_stage(_stage);
  arena->set_visual_speed(_speed);
  // The arena owns the meters and _meters only points at them. They start following once the
  // engine is bound.
  for (int side = 0; side < 2; ++side) {
    _meters[side] = arena->add_child(std::make_unique<DuelMeter>());
    _meters[side]->follow(*arena, side);
  }
}

void BattleScreen::_build_drawers() {
  auto side_panel = std::make_unique<BattleSidePanel>();
  side_panel->configure(*session);
  place(*side_panel, LEFT_DRAWER);
  if (side_panel->column() != nullptr) side_panel->column()->set_separation(8);
  side_panel->set_style_box_override("panel",
                                     UiKit::style(UiKit::PANEL.with_alpha(0.96f), UiKit::GOLD.with_alpha(0.46f), 12));
  side_panel->reaction_requested.connect(*this, [this](int index) {
    if (arena != nullptr) arena->show_reaction(index);
  });
  _side_panel = add_child(std::move(side_panel));

  auto roster = std::make_unique<RosterPanel>();
  roster->setup(*session, session->current_opponent_id);
  place(*roster, RIGHT_DRAWER);
  roster->participant_clicked.connect(*this, [this](int64_t seat) { _open_build(seat); });
  _roster = add_child(std::move(roster));

  auto panel = std::make_unique<DpsPanel>();
  panel->configure(true, "УРОН И ЛЕЧЕНИЕ");
  // The damage panel takes the same rectangle as the roster, so it starts hidden.
  place(*panel, RIGHT_DRAWER);
  panel->set_visible(false);
  dps_panel = add_child(std::move(panel));
  // Gives the panel a report to show before the first queued one falls due.
  _visible_report = engine->get_summary();

  // Each drawer stands transparent until the first layout has settled.
  for (Control* drawer : {static_cast<Control*>(_side_panel), static_cast<Control*>(_roster),
                          static_cast<Control*>(dps_panel)}) {
    drawer->set_modulate(Color(1, 1, 1, 0));
  }
}

// Needs the three drawers from _build_drawers(). Visibility is taken from the toggles as they
// stand now, then all three become opaque, so from here on visibility alone hides a closed drawer.
void BattleScreen::_reveal_drawers() {
  _drawers_revealed = true;
  _side_panel->set_visible(_kit_button != nullptr && _kit_button->is_pressed());
  _roster->set_visible(_roster_button != nullptr && _roster_button->is_pressed());
  dps_panel->set_visible(_dps_open);
  for (Control* drawer : {static_cast<Control*>(_side_panel), static_cast<Control*>(_roster),
                          static_cast<Control*>(dps_panel)}) {
    drawer->set_modulate(Color(1, 1, 1, 1));
  }
}

// Refused once the result is shown or while a build view is open; a second one would overwrite the
// saved pause state.
void BattleScreen::_open_build(int64_t seat) {
  if (_result_shown || _build_overlay != nullptr) return;
  _paused_before_modal = _manual_paused;
  _modal_open = true;
  auto overlay = std::make_unique<BuildOverlay>(_links);
  _build_overlay = add_child(std::move(overlay));
  _build_overlay->open(*session, seat);
  _build_overlay->closed.connect(*this, [this] {
    _build_overlay = nullptr;
    _modal_open = false;
    // Puts back the pause the player had: a duel paused by hand before the view opened stays
    // paused after it closes.
    _manual_paused = _paused_before_modal;
    if (!_network) _sync_pause_text();
  });
}

void BattleScreen::set_running(bool running) {
  // Only the nodes this call stopped are started again, and only those still
  // in the screen: a set of addresses is never dereferenced.
  if (!running) {
    // A repeated stop keeps the set from the first one.
    if (!_stopped.empty()) return;
    visit([this](engine::Node& node) {
      if (node.is_processing()) {
        _stopped.insert(&node);
        node.set_process(false);
      }
      return true;
    });
    return;
  }
  visit([this](engine::Node& node) {
    if (_stopped.count(&node) != 0) node.set_process(true);
    return true;
  });
  // Emptied so that the next stop can collect nodes again; a set left filled would make every
  // later stop return early.
  _stopped.clear();
}

}  // namespace velkor
