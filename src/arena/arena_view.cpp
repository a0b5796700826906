#include "arena/arena_view.h"

#include <algorithm>

#include "arena/arena_playback.h"
#include "arena/living_guard.h"
#include "arena/next_skill.h"
#include "arena/reactions.h"
#include "arena/skill_use.h"
#include "battle/battle_engine.h"
#include "battle/event_text_room.h"
#include "catalog/game_database.h"
#include "engine/layout_queue.h"
#include "engine/scene_tree.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

constexpr engine::Color PANEL_FILL(0.054f, 0.041f, 0.091f, 0.91f);
// Names and keys of the events a busy frame drains (up to seven a record),
// with room for the longest the catalog gives.
constexpr std::size_t EVENT_TEXTS = 512;
// The most damage-over-time effects the status art reads of one fighter.
constexpr std::size_t HELD_DOTS = 32;
constexpr std::size_t EVENT_TEXT_BYTES = 96;
constexpr std::size_t RESIZED_ROOM = 64;
constexpr engine::Color PANEL_SHADOW(0.0f, 0.0f, 0.0f, 0.35f);
constexpr engine::Color DUST(0.74f, 0.62f, 0.48f, 0.5f);

std::shared_ptr<engine::FlatBox> panel_style(engine::Color accent) {
  return UiKit::with_shadow(UiKit::style(PANEL_FILL, accent.with_alpha(0.7f), 16, 2), PANEL_SHADOW, 8);
}

double figure_height(std::string_view hero) {
  const auto& tall = ArenaView::TALL_HEROES;
  return std::find(tall.begin(), tall.end(), hero) != tall.end() ? ArenaView::TALL_HEIGHT
                                                                 : ArenaView::FIGURE_HEIGHT;
}

}  // namespace

std::string_view ViewEvent::kind_name(Kind kind) {
  switch (kind) {
    case Kind::snapshot:
      return "snapshot";
    case Kind::omen:
      return "omen";
    case Kind::anticipate:
      return "anticipate";
    case Kind::prepare:
      return "prepare";
    case Kind::release:
      return "release";
  }
  return "";
}

ArenaView::ArenaView() {
  set_name("ArenaView");
  set_clip_children(true);
  set_mouse_filter(MouseFilter::pass);
  _mobile_fx = ShopTouch::active();
  _cards = {panel_style(VelkorHud::ALLY), panel_style(VelkorHud::ENEMY)};
  set_process(true);
}

ArenaView::~ArenaView() = default;

int ArenaView::Ground::side_count() const {
  return _view.engine ? static_cast<int>(_view.engine->sides.size()) : 0;
}

// ---- set-up

void ArenaView::set_engine(const BattleEngine* bound) {
  _accent_pending.clear();
  if (_skill_use) _skill_use->clear();
  _feed_room.retire_all(_feed);
  _seal_room.retire_all(_seal_flashes);
  _skill_casts.clear();
  for (auto& [slot, card] : _skill_cards) {
    if (auto owned = detach_child(*card)) owned.reset();
  }
  _skill_cards.clear();

  engine = bound;
  spells.clear();
  if (engine) _prepare_frames();

  _reset_bound_state();
  _free_figures();
  if (engine) {
    _snapshot();
    _keep_shown_room();
    _make_figures();
    _face_ranks();
    _restore_fallen();
    _make_cards();
    _keep_drawing_room();
    _ready_plates();
    _ready_panels();
  }
  request_redraw();
}

void ArenaView::_prepare_frames() {
  spells.prime();
  _ready_duel_pictures();
  for (const auto& [school, number] : AssetLoader::SCHOOL_FILE_INDEX) _school_icons.get(school);
  _make_bursts();
  _accent_pictures.prime(ACCENT_ARTS);
  LivingGuard::cache_numbers();
  _cache_floater_texts();
  // The numbers of the notices' summaries, at every size their fitting takes.
  VelkorHud::cache_label_digits(VelkorHud::NOTICE_EFFECT_PX);
  VelkorHud::cache_gauge_texts();
  // Their words, which depend on what each ultimate did.
  VelkorHud::cache_summary_words(*engine, VelkorHud::NOTICE_EFFECT_PX);
  // A cast shows its skill's name on the side's feed line (a triggered
  // passive's too, and an active's echo under its mark), a relic's turn its
  // name there and on the banner, an ultimate its notice.
  std::string echo;
  for (const BattleSide& side : engine->sides) {
    const int index = side.index;
    for (const BattleCard& card : side.actives) {
      _cache_feed_line(index, card.name);
      echo.assign(BattleEvent::ECHO_MARK).append(card.name);
      _cache_feed_line(index, echo);
    }
    for (const BattleCard& card : side.triggers) _cache_feed_line(index, card.name);
    _cache_summon_lines(side);
    // A synergy's periodic effect casts under its own label.
    for (const PeriodicEffect& effect : side.periodics) _cache_feed_line(index, effect.label);
    // The side's synergies, announced as the duel opens: their events wait
    // in the engine's record, named as they will be shown.
    for (const BattleEvent& event : engine->events) {
      if (event.t != EventType::synergy || event.side != index) continue;
      _cache_banner(std::string(SYNERGY_BANNER).append(event.name));
      _cache_feed_line(index, std::string(SYNERGY_FEED).append(event.name));
    }
    for (const std::string& relic : side.relics) {
      if (!GameDatabase::has_relic(relic)) continue;
      _cache_feed_line(index, GameDatabase::relic(relic).name);
      _cache_banner(GameDatabase::relic(relic).name);
    }
    // A recipe's turn shows its name on the banner and the feed line, as a
    // relic's does; a formation's adds what it did.
    if (const CombinationRecord& recipe = GameDatabase::recipe_info(side.recipe); !recipe.name.empty()) {
      const std::string line = std::string(recipe.name).append(BattleEngine::formation_suffix(side.recipe));
      _cache_feed_line(index, line);
      _cache_banner(line);
    }
    if (side.revive_available) {
      _cache_banner(REVIVE_BANNER);
      _cache_feed_line(index, REVIVE_FEED);
    }
    VelkorHud::UltimateNotice notice;
    notice.hero = side.display_name;
    notice.name = side.ult_entry.name;
    notice.effect = side.hero.ult.desc;
    VelkorHud::cache_notice(_notice_box(index), notice, NOTICE_ROLE);
    (void)AssetLoader::hero_portrait(side.hero_id);  // the notice's medallion
  }
  _cache_seal_flashes();
  const int watched = _watched_side();
  if (watched >= 0 && watched < static_cast<int>(engine->sides.size()))
    SkillUse::cache_texts(engine->sides[static_cast<std::size_t>(watched)]);
  SkillUse::keep_describe_room(*engine);
  _keep_notice_room();
  _keep_line_room();
  _keep_record_room();
  _health_ring.keep_room(engine->sides.size());
  _held.dots.reserve(HELD_DOTS);
  _event_room.prime();
  _banners.reserve(2);  // the one shown and the next, which replaces it
  // The engine's events of a busy frame write their names over kept room
  // from the first frame on.
  EventTextRoom::reserve(EVENT_TEXTS, EVENT_TEXT_BYTES);
  // The cards and panels that change size within one frame.
  if (tree() != nullptr) tree()->layout_queue().keep_room(RESIZED_ROOM);
}

// Two notices with room for the longest texts an ultimate's notice takes,
// kept as spare nodes for the notices of the duel.
void ArenaView::_keep_notice_room() {
  constexpr std::size_t NAME_ROOM = 128;
  constexpr std::size_t KEY_ROOM = 32;
  for (std::size_t kept = _ultimate_room.kept(); kept < 2; ++kept) {
    std::map<int, VelkorHud::UltimateNotice> made;
    VelkorHud::UltimateNotice& notice = made[0];
    notice.hero.reserve(NAME_ROOM);
    notice.hero_id.reserve(KEY_ROOM);
    notice.name.reserve(NAME_ROOM);
    notice.school.reserve(KEY_ROOM);
    notice.effect.reserve(VelkorHud::SUMMARY_ROOM);
    _ultimate_room.retire(made, made.begin());
  }
}

// A feed line, a seal flash and a loss trace for each side (one hero each),
// the texts with room for the longest a skill's, a relic's or a seal's name
// makes.
void ArenaView::_keep_line_room() {
  constexpr std::size_t LINE_ROOM = 160;
  constexpr std::size_t NAME_ROOM = 96;
  const std::size_t sides = engine->sides.size();
  _feed_room.keep(sides, [](FeedLine& line) { line.text.reserve(LINE_ROOM); });
  _trace_room.keep(sides, [](VelkorHud::LossTrace&) {});
  _seal_room.keep(sides, [](SealFlash& flash) {
    flash.event.name.reserve(NAME_ROOM);
    flash.text.reserve(LINE_ROOM);
  });
}

// The records a duel's events make as they are shown, with room for the
// most of them alive at once.
void ArenaView::_keep_record_room() {
  _effects.reserve(EFFECT_ROOM);
  _floaters.reserve(2 * FLOATERS_PER_HALF);
  // A fall's feed line and a ticking hit's merge group: a name, a few
  // words and numbers, and a source's key.
  constexpr std::size_t LINE_ROOM = 160;
  constexpr std::size_t GROUP_ROOM = 96;
  _feed_text.reserve(LINE_ROOM);
  _merge_key.reserve(GROUP_ROOM);
  _keep_placing_room();
  playback::keep_text_room();
}

void ArenaView::_reset_bound_state() {
  _fighter_notes.clear();
  _inspected = -1;
  _inspect_age = 0.0;
  _ultimate_room.retire_all(ultimates);
  _health.clear();
  _trace_room.retire_all(_loss_traces);
  _health_ring.reset();
  _pending.clear();
  _effects.clear();
  _floaters.clear();
  _nametags.clear();
  _tags.clear();
  _banners.clear();
  _falling.clear();
  _down.clear();
  _fallen_pos.clear();
  _ending = false;
  scenery.victory = -1;
  _born.clear();
  _recoil.clear();
  _hit_flash.clear();
  _familiar_action.clear();
  _visible_state.clear();
  _stamp = -1.0;
  _clock = 0.0;
}

void ArenaView::_free_figures() {
  for (auto& [uid, figure] : rigs) {
    if (auto owned = detach_child(*figure)) owned.reset();
  }
  rigs.clear();
}

void ArenaView::_make_figures() {
  for (int side = 0; side < 2; ++side) {
    const BattleUnit* hero = engine->get_side_hero(side);
    if (!hero || hero->uid <= 0) continue;
    const auto art = AssetLoader::hero_art(hero->hero_id);
    if (!art) continue;  // drawn by the fallback body
    auto made = ArenaHooks::figures().figure(hero->hero_id, art, figure_height(hero->hero_id));
    if (!made) continue;
    const BattleUnit* opponent = engine->get_side_hero(1 - side);
    made->face_opponent(_melee(opponent), side);
    ArenaFigure* figure = add_child(std::move(made));
    rigs[hero->uid] = figure;
    figure->tick(0.0, time, 1.0, 0.0, false);
  }
}

void ArenaView::_restore_fallen() {
  if (!engine) return;
  for (const BattleUnit* unit : engine->get_render_units()) {
    if (!unit) continue;
    if (unit->alive) {
      if (_down.contains(unit->uid)) _clear_fallen(unit->uid);
      continue;
    }
    if (!_fallen_pos.contains(unit->uid)) _fallen_pos[unit->uid] = _unit_pos(unit->uid);
    _down[unit->uid] = 1.0;
    _health[unit->uid] = {0.0, 0.0};
    if (ArenaFigure* figure = _rig(unit->uid)) {
      figure->fall();
      figure->tick(1.0, time, 1.0, 0.0, false);
    }
  }
}

void ArenaView::_clear_fallen(int uid) {
  _down.erase(uid);
  _fallen_pos.erase(uid);
  _falling.erase(uid);
  if (ArenaFigure* figure = _rig(uid)) figure->revive();
}

// ---- host calls

void ArenaView::play_opening() {
  if (!engine) return;
  for (const BattleUnit* unit : engine->get_render_units()) {
    if (!unit || !_melee(unit)) continue;
    _ring(_unit_pos(unit->uid) + Vec2(0, -4), DUST, 0.45, 24);
  }
  request_redraw();
}

void ArenaView::show_reaction(int index) {
  if (index < 0 || index >= Reactions::count() || !engine || engine->finished) return;
  _reaction = index;
  _reaction_age = 0.0;
  request_redraw();
}

const BattleUnit* ArenaView::_state(int uid) const {
  if (const auto it = _visible_state.find(uid); it != _visible_state.end()) return &it->second;
  return engine ? engine->get_unit(uid) : nullptr;
}

int ArenaView::_watched_side() const {
  return std::max(0, viewer_side);
}

bool ArenaView::_show_health_warning(const BattleUnit& /*unit*/) const {
  return !_ending;
}

// ---- facings

void ArenaView::_face_ranks() {
  for (auto& [uid, figure] : rigs) {
    const BattleUnit* unit = _state(uid);
    figure->gait_settle(_facing(unit ? unit->side : 0));
  }
}

int ArenaView::_unit_facing(int uid) const {
  if (const ArenaFigure* figure = _rig(uid)) return figure->gait_facing();
  const BattleUnit* unit = _state(uid);
  return _facing(unit ? unit->side : 0);
}

engine::Vec2 ArenaView::_actor_scale(int uid) const {
  const double facing = _unit_facing(uid);
  if (const ArenaFigure* figure = _rig(uid)) return {facing * figure->gait_width(), 1.0};
  return {facing, 1.0};
}

engine::Vec2 ArenaView::_contact_delta(int uid, int target, const BattleEvent& event) const {
  if (target <= 0 || target == uid) return {220.0 * _unit_facing(uid), 0.0};
  const Vec2 to = event.target_pos ? _field_point(*event.target_pos) : _unit_pos(target);
  const Vec2 from = event.field_pos ? _field_point(*event.field_pos) : _unit_pos(uid);
  return to - from;
}

bool ArenaView::_melee(const BattleUnit* unit) const {
  return unit && unit->is_hero && GameDatabase::hero_combat(unit->hero_id) == "melee";
}

bool ArenaView::_is_drawn(const BattleUnit& unit) const {
  if (const auto born = _born.find(unit.uid); born != _born.end() && _clock < born->second) return false;
  return unit.alive || _falling.contains(unit.uid) || _down.contains(unit.uid);
}

// ---- sounds

int ArenaView::_voice_source(int uid) const {
  if (engine) {
    for (const BattleSide& side : engine->sides) {
      if (side.hero_unit && side.hero_unit->uid == uid) return side.index + 1;
    }
  }
  return uid;
}

void ArenaView::_voice(std::string_view key, int source, double gain, double pitch) {
  AudioFX::voice(key, _voice_source(source), gain, pitch);
}

void ArenaView::_sound(std::string_view key, double gain, double pitch, double gap) {
  AudioFX::play_sfx(key, gain, pitch, gap);
}

// ---- control plumbing

void ArenaView::process(double delta) {
  engine::Control::process(delta);
  _update(delta);
}

void ArenaView::on_gui_input(engine::InputEvent& event) {
  if (event.is_mouse()) _pointer = event.local_position;
}

void ArenaView::on_resized() {
  request_redraw();
}

}  // namespace velkor
