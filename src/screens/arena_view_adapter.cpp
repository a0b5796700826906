/*
 * Lets the screens drive a painted ArenaView through the DuelArena interface. The view is created
 * or taken over in the constructor, becomes a child of this control, and is reached afterwards
 * through a plain pointer. Nearly all calls and settings go straight to it, so the view holds the
 * state. Two things are kept here: the engine pointer, and a text-only copy of the view's feed
 * that is rebuilt on request.
 */
#include "screens/arena_view_adapter.h"

#include "arena/arena_view.h"

namespace velkor {

ArenaViewAdapter::ArenaViewAdapter() : ArenaViewAdapter(std::make_unique<ArenaView>()) {}

// The view must not be null: it is used at once and by nearly every later call. The child list
// takes ownership, and _view only points at it.
ArenaViewAdapter::ArenaViewAdapter(std::unique_ptr<ArenaView> view) : DuelArena("Arena") {
  // The view is the first child, so the meters and marks the host adds to
  // the arena draw above it.
  _view = add_child(std::move(view));
  _view->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
}

ArenaViewAdapter::~ArenaViewAdapter() = default;

DuelArena::Factory ArenaViewAdapter::factory() {
  return [] { return std::make_unique<ArenaViewAdapter>(); };
}

void ArenaViewAdapter::set_engine(BattleEngine* engine) {
  _engine = engine;
  _view->set_engine(engine);
}

void ArenaViewAdapter::consume_events(const std::vector<BattleEvent>& events) { _view->consume_events(events); }
void ArenaViewAdapter::set_stage(int index) { _view->set_stage(index); }
int ArenaViewAdapter::stage_for(int round, int seats_alive, int64_t table_seed) const {
  return ArenaView::stage_for(round, seats_alive, table_seed);
}
std::string ArenaViewAdapter::stage_name(int index) const { return std::string(ArenaView::stage_name(index)); }
void ArenaViewAdapter::prepare_fighter_notes(const std::vector<std::string>& blocked_schools) {
  _view->prepare_fighter_notes(blocked_schools);
}
void ArenaViewAdapter::play_opening() { _view->play_opening(); }
void ArenaViewAdapter::show_reaction(int index) { _view->show_reaction(index); }

int ArenaViewAdapter::viewer_side() const { return _view->viewer_side; }
void ArenaViewAdapter::set_viewer_side(int side) { _view->viewer_side = side; }
int ArenaViewAdapter::accent_side() const { return _view->accent_side; }
void ArenaViewAdapter::set_accent_side(int side) { _view->accent_side = side; }
bool ArenaViewAdapter::paused() const { return _view->paused; }
void ArenaViewAdapter::set_paused(bool paused) { _view->paused = paused; }
double ArenaViewAdapter::visual_speed() const { return _view->visual_speed; }
void ArenaViewAdapter::set_visual_speed(double speed) { _view->visual_speed = speed; }
bool ArenaViewAdapter::drawer_covers_skills() const { return _view->drawer_covers_skills; }
void ArenaViewAdapter::set_drawer_covers_skills(bool covers) { _view->drawer_covers_skills = covers; }

double ArenaViewAdapter::_clock() const { return _view->_clock; }
void ArenaViewAdapter::set_clock(double seconds) { _view->_clock = seconds; }
int ArenaViewAdapter::victory() const { return _view->scenery.victory; }

// The view's feed entries hold more than text, so a plain map is refilled on each call. The
// returned reference is to that one shared map: the next call overwrites it, and clear_feed()
// leaves it unchanged until then.
const std::map<int, std::string>& ArenaViewAdapter::_feed() const {
  _feed_texts.clear();
  for (const auto& [side, line] : _view->_feed) _feed_texts[side] = line.text;
  return _feed_texts;
}
void ArenaViewAdapter::clear_feed() { _view->_feed.clear(); }
const std::map<int, VelkorHud::UltimateNotice>& ArenaViewAdapter::ultimates() const { return _view->ultimates; }
engine::Rect2 ArenaViewAdapter::_hero_panel_rect(int side) const { return _view->_hero_panel_rect(side); }
engine::Vec2 ArenaViewAdapter::_side_center(int side) const { return _view->_side_center(side); }

}  // namespace velkor
