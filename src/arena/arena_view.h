#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "arena/arena_effect.h"
#include "arena/arena_event.h"
#include "arena/arena_event_room.h"
#include "arena/arena_figure.h"
#include "arena/arena_ground.h"
#include "arena/burst_pool.h"
#include "arena/arena_hooks.h"
#include "arena/grand_spells.h"
#include "arena/headed_queue.h"
#include "arena/health_ring.h"
#include "arena/name_tag.h"
#include "arena/next_skill_state.h"
#include "arena/picture_shelf.h"
#include "arena/short_text.h"
#include "arena/skill_use_record.h"
#include "arena/spare_nodes.h"
#include "arena/stage_painter.h"
#include "arena/unit_map.h"
#include "arena/status_icons.h"
#include "arena/ult_breakdown.h"
#include "arena/ult_trace.h"
#include "arena/velkor_hud.h"
#include "arena/velkor_status.h"
#include "battle/battle_event.h"
#include "battle/battle_unit.h"
#include "battle/combat_stats.h"
#include "catalog/relic_id.h"
#include "core/seeded_rng.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/flat_box.h"
#include "engine/rect2.h"
#include "engine/vec2.h"

namespace velkor {

class BattleEngine;
struct BattleSide;
class NextSkill;
class SkillUse;

// A delayed copy of a side hero: the unit as the engine had it plus what the
// panels read of its side, all as of the moment the copy was taken.
struct VisibleUnit : BattleUnit {
  VisibleUnit() = default;
  explicit VisibleUnit(const BattleUnit& unit) : BattleUnit(unit) {}

  CombatStats stats;
  double charge = 0.0;                 // the side's spell charge
  NextSkillState next_skill;           // empty when nothing comes next
  bool sunset = false;                 // the side holds a charged sunset shard
  std::optional<double> source_due;    // due time of the first pending source pulse
  std::optional<double> source_flash;  // engine time of the last source pulse
};

// An event the view schedules for itself around the engine's events.
struct ViewEvent {
  enum class Kind { snapshot, omen, anticipate, prepare, release };

  Kind t = Kind::snapshot;
  int uid = 0;
  std::shared_ptr<const VisibleUnit> state;   // snapshot
  std::shared_ptr<const ArenaEvent> payload;  // omen: the ult; release: the attack, cast or chain hit
  double contact = 0.0;                       // omen, anticipate: when the blow lands
  bool slip = false;                          // anticipate: a dodge
  // prepare
  bool ranged = false;
  bool strong = false;  // an ultimate
  std::string school;
  bool skill = false;  // a cast
  double start = 0.0;  // engine time of the strike
  double flight = 0.0;
  engine::Vec2 gap;  // screen vector actor -> target
  int target_uid = 0;
  // release
  bool melee = false;
  bool wave = false;

  static std::string_view kind_name(Kind kind);
};

// What the schedule holds: an event of the view's own or of the engine.
using ScheduledEvent = std::variant<ViewEvent, ArenaEvent>;

// One entry of the schedule: what is due and when (engine seconds on the
// view's clock).
struct PendingEntry {
  ScheduledEvent event;
  double at = 0.0;
};

// The schedule's entries, sorted by due time.
using PendingQueue = HeadedQueue<PendingEntry>;

// A floating number or word.
struct Floater {
  engine::Vec2 pos;   // horizontal centre and baseline; it drifts
  double half = 0.0;  // half-width estimate used for spacing
  ShortText<64> text;
  engine::Color color = engine::Color::white();
  int size = 19;
  ShortText<96> group;  // merge key, "" none
  double value = 0.0;  // the number a merged text shows
  bool left = false;   // on the left half of the view
  int priority = 0;    // 0, 1 or 2
  double age = 0.0;
  double life = 0.86;
  bool crit = false;
  double vx = 0.0;  // px/s sideways drift
  int uid = 0;      // the team arena's placement keys it by unit
};

struct FeedLine {
  std::string text;
  engine::Color color = engine::Color::white();
  double age = 0.0;
};

struct Banner {
  ShortText<128> text;  // inline: a banner comes and goes without the heap
  engine::Color color = engine::Color::white();
  double age = 0.0;
  double life = 0.0;
};

struct SealFlash {
  double age = 0.0;
  BattleEvent event;  // the seal event: id, name, side, uid, target_uid, amount, total
  std::string text;   // written on the first drawing after the event, over the last one
};

// Strike timing of a unit drawn without a figure.
struct FamiliarAction {
  double start = 0.0;    // engine time of the strike
  double release = 0.0;  // LEAD − flight
};

// Where the next chain-lightning jump of a side starts.
struct ChainOrigin {
  double time = 0.0;  // engine time of the last jump
  int uid = 0;        // its target
};

// The arena view: shows one battle that its host steps, every event LEAD
// seconds after the engine time at which it happened, on a presentation
// clock of its own (`_clock`, engine seconds). Strikes wind up before they
// land, dodges and guards begin before the blow, and the bars read delayed
// copies of the heroes, so nothing moves before its cause is seen.
//
// The host creates the view, sets `viewer_side` and `accent_side`, binds an
// engine (`set_engine`), and every frame steps its engine and hands the
// drained batch to `consume_events`. The view reads the engine and never
// steps or changes it. It declares no signals: hosts poll `_clock`,
// `scenery.victory`, `ultimates`, `_feed` and `_tags`.
//
// The team arena extends the view: every operation it replaces is virtual
// and always called through the object, also by the painters that get the
// view. The implementation is spread over files by concern:
//   arena_view.cpp             set-up, host API, `_state`, fallen and facing, sounds
//   arena_view_schedule.cpp    `consume_events`, `_queue`, the snapshot
//   arena_view_update.cpp      the per-frame update, dispatch, figures, detail governor
//   arena_view_transients.cpp  the effect primitives, floaters, feed, banner
//   arena_view_positions.cpp   positions, facings, inks, ground ellipses
//   arena_view_text.cpp        plates, floaters, seal flashes and banner on screen
//   arena_view_stage.cpp, _frame, _bodies, _playback, _damage: stages, frame, fighters, event playback
//   arena_view_panels.cpp, _cards: hero panels, inspection, tooltip, skill cards
//   arena_view_effects.cpp, _marks, _overlays: the effect pass, marks, relic overlays
class ArenaView : public engine::Control {
 public:
  using Vec2 = engine::Vec2;
  using Color = engine::Color;
  using Rect2 = engine::Rect2;
  using Canvas = engine::Canvas;
  using Kind = ArenaEffect::Kind;

  // ---- constants
  static constexpr double LEAD = 0.68;    // an event's delay before it is shown
  static constexpr double FLIGHT = 0.23;  // flight of a projectile spell
  static constexpr std::array<std::string_view, 6> PROJECTILE_VISUALS = {"projectile", "dart", "shard",
                                                                         "fireball",   "orb",  "velkor"};
  static constexpr std::array<std::string_view, 7> TALL_HEROES = {"rune", "slyva", "volt",  "orin",
                                                                  "bran", "solan", "ragnar"};
  static constexpr double TALL_HEIGHT = 278.0;
  static constexpr double FIGURE_HEIGHT = 261.0;
  static constexpr int64_t MOTE_SEED = 4848121;
  static constexpr double LATE_DROP = 0.36;   // a due entry later than this is dropped (most kinds)
  static constexpr double CLOCK_JUMP = 0.55;  // the clock jumps to the engine when this far behind
  static constexpr double SEEK_AHEAD = 0.6;   // a batch this far ahead makes the view seek
  static constexpr double QUEUE_TOLERANCE = 0.00001;
  // The accents the view paints over a unit (see `_accent`).
  static constexpr std::array<std::string_view, 3> ACCENT_ARTS = {"critical", "shock", "triumph"};
  static constexpr double REACTION_TIME = 1.65;
  static constexpr double FEED_TIME = 5.0;
  static constexpr int FEED_PX = 21;  // the text size of a side's feed line
  // What a synergy's banner and feed line put before its name.
  static constexpr std::string_view SYNERGY_BANNER = "СИНЕРГИЯ · ";
  static constexpr std::string_view SYNERGY_FEED = "Синергия · ";
  static constexpr std::string_view NOTICE_ROLE = "УЛЬТА";  // heads an ultimate notice's title
  // A hero's revival: its banner and its side's feed line.
  static constexpr std::string_view REVIVE_BANNER = "ФЕНИКС ВОЗРОЖДАЕТСЯ";
  static constexpr std::string_view REVIVE_FEED = "Возрождение";
  static constexpr double SEAL_TIME = 1.4;
  static constexpr std::size_t EFFECT_CAP = 94;  // motes stop at this many effect records
  // The effect records alive at once: the motes stop at EFFECT_CAP, the
  // strikes, rings, seals and marks of a busy second go on; the busiest of
  // many duels kept at their busiest moment showed 119. A third more.
  static constexpr std::size_t EFFECT_ROOM = 160;
  // Floaters on each half of the view at once: a newer one takes the place
  // of the weakest.
  static constexpr std::size_t FLOATERS_PER_HALF = 3;
  static constexpr std::array<std::string_view, 8> STAGE_NAMES = {
      "Утёс приливов",  "Литейная заря",      "Сад зеркального льда", "Архив звёзд",
      "Роща светляков", "Дюны поющих стёкол", "Верфи тумана",         "Театр последней луны"};

  ArenaView();
  ~ArenaView() override;
  std::string_view class_name() const override { return "ArenaView"; }

  // ---- host API (arena_view.cpp, arena_view_schedule.cpp)
  // Binds the view to a battle, or with none clears it; the view shows the
  // battle from the engine's present state with `_clock` 0.
  virtual void set_engine(const BattleEngine* bound);
  // Schedules one drained batch. Without a bound engine it does nothing.
  virtual void consume_events(std::span<const BattleEvent> batch);
  // Once, when the host's intro ends: a dust ring under every melee hero.
  void play_opening();
  // Shows emote `index` for 1.65 s; nothing for a bad index, without an
  // engine or once the engine has finished.
  void show_reaction(int index);
  // The shown copy of a unit: its visible state, else the live engine unit;
  // null when there is neither.
  const BattleUnit* _state(int uid) const;
  // The inspection notes of both fighters (arena_view_panels.cpp).
  void prepare_fighter_notes(const std::vector<std::string>& blocked);

  // ---- stages (arena_view_stage.cpp)
  static std::string_view stage_name(int index);
  static int stage_for(int round_index, int living, int64_t table_seed = 0);
  void set_stage(int index);

  // ---- overridable operations, in the order the team arena replaces them
  // A battle sound from a unit: heroes pan by their side.
  virtual void _voice(std::string_view key, int source, double gain, double pitch = 1.0);
  virtual void _sound(std::string_view key, double gain, double pitch = 1.0, double gap = 0.035);
  // The delayed hero copies: queued at engine elapsed + LEAD, or shown at once.
  virtual void _snapshot(bool delayed = false);
  // A field point (0..1 each) to a screen point.
  virtual Vec2 _field_point(FieldPosition p) const;
  // The per-frame update with the real frame time (arena_view_update.cpp).
  virtual void _update(double delta);
  virtual void _sync_next_cards();
  virtual int _watched_side() const;
  virtual void _handle_event(const ScheduledEvent& event);
  virtual bool _show_health_warning(const BattleUnit& unit) const;
  virtual void _add_floater(Vec2 pos, std::string_view text, Color color, int font_size, bool crit,
                            double life = 0.86, std::string_view group = "", double value = 0.0,
                            std::string_view fmt = "");
  virtual int _enemy_hero_uid(int side) const;
  virtual void _draw_frame(Canvas& canvas);
  virtual void _draw_units(Canvas& canvas);
  // Room for the order the field's units are drawn in, for every unit the
  // bound duel keeps a record for (at set-up).
  void _keep_placing_room();
  virtual void _draw_unit(Canvas& canvas, const BattleUnit& unit);
  virtual std::string _tooltip_text(Vec2 point) const;
  virtual void _arrange_tags();
  virtual Color _side_ink(int side) const;
  virtual void _nameplate(Canvas& canvas, const BattleUnit& unit);
  // Lays the duel's plates out and readies their names (set-up work).
  void _ready_plates();
  // Readies what the hero panels draw of the duel's sides: names, the
  // ultimate's path, the stats' numbers.
  void _ready_panels() const;
  // Readies the feed lines of the summons `side` can call up, named from
  // its companion's record.
  void _cache_summon_lines(const BattleSide& side) const;
  // Readies `text` as `side`'s hero panel shows it on its feed line, at
  // every width the line takes beside the status row.
  void _cache_feed_line(int side, std::string_view text) const;
  // The feed line of a fighter's fall, written over `out`.
  static void _write_fallen_line(std::string& out, std::string_view name);
  virtual Vec2 _clear_tag_lane(Vec2 pos, double width, int px) const;
  virtual Vec2 _unit_pos(int uid) const;
  virtual Vec2 _side_center(int side) const;
  virtual int _facing(int side) const;
  // The heads-up display over the field: the duel's two hero panels, which
  // the team arena leaves to its battle screen's own lives and plates.
  virtual void _draw_hero_panels(Canvas& canvas);
  // Whether `side` fights for the viewer (drawn in the own colours): in the
  // duel the viewer's side, in the team arena the viewer's whole team.
  virtual bool _friendly(int side) const;
  // Where the ultimate notice of `side` stands on the screen layer.
  virtual Rect2 _notice_box(int side) const;

  // ---- schedule and visible state (arena_view_schedule.cpp)
  void _queue(ScheduledEvent event, double at);
  VisibleUnit _capture(const BattleUnit& hero, const BattleSide& side) const;
  // The same, written over `state` (its strings and lists keep their room).
  void _capture_into(VisibleUnit& state, const BattleUnit& hero, const BattleSide& side) const;
  void _capture_source(VisibleUnit& state, const BattleSide& side) const;
  // The strike's flight in seconds (staging of attacks, casts and follow-ups).
  double _flight(const BattleEvent& event, int uid, bool melee, bool wave, double gap) const;

  // ---- fallen units and facings (arena_view.cpp)
  void _restore_fallen();
  void _clear_fallen(int uid);
  void _face_ranks();
  int _unit_facing(int uid) const;
  Vec2 _actor_scale(int uid) const;
  Vec2 _contact_delta(int uid, int target, const BattleEvent& event) const;
  bool _melee(const BattleUnit* unit) const;
  // The uid as the audio service takes it: side + 1 for a side hero, else the uid.
  int _voice_source(int uid) const;
  // Drawn this frame: summons once their summon is shown, the dead until
  // their fall is over.
  bool _is_drawn(const BattleUnit& unit) const;

  // ---- the frame (arena_view_update.cpp)
  void _tick_pose(double dt, double feedback_dt);
  void _update_detail(double delta);
  template <typename T>
  static void _advance_transients(std::vector<T>& items, double dt, double margin = 0.0);
  // The figure of a unit; null when it has none.
  ArenaFigure* _rig(int uid) const;

  // ---- transient records and effect primitives (arena_view_transients.cpp)
  void _ring(Vec2 pos, Color color, double life, double radius);
  void _slash(Vec2 pos, Color color, int direction);
  void _sparkle(Vec2 pos, Color color, int amount);
  void _burst_at(Vec2 pos, Color color, int amount, double intensity);
  // Makes the emitters the bursts reuse (once per view).
  void _make_bursts();
  void _spawn_lightning(Vec2 start, Vec2 end, Color color, double life);
  void _spawn_beam(Vec2 start, Vec2 end, Color color, double life);
  void _add_feed(int side, std::string_view text, Color color);
  void _add_banner(std::string_view text, Color color, double life);
  // Whether the view is drawn at all (effects need not be made off screen).
  bool _on_screen() const;

  // ---- positions (arena_view_positions.cpp)
  double _rest_distance(const BattleUnit& unit) const;
  void _draw_ellipse(Canvas& canvas, Vec2 centre, double rx, double ry, Color colour) const;
  void _draw_ellipse_outline(Canvas& canvas, Vec2 centre, double rx, double ry, Color colour,
                             double width = 1.0) const;
  void _owner_ring(Canvas& canvas, Vec2 centre) const;
  // What the ground effects read of the view.
  const ArenaGround& ground() const { return _ground; }

  // ---- the text layer (arena_view_text.cpp)
  void _draw_floaters(Canvas& canvas);
  // The size a floater of `font_size` settles at.
  static int _floater_px(int font_size);
  // Readies every floater text at every size its pop draws it, and a
  // banner's text, ahead of the frames that show them.
  static void _cache_floater_texts();
  static void _cache_banner(std::string_view text);
  // The pictures and texts of the seal flashes the sides' seals show.
  void _cache_seal_flashes() const;
  static constexpr int SEAL_PX = 24;       // a seal flash's text
  static constexpr int SEAL_TEAM_PX = 21;  // the same in a team battle
  // Writes the flash's text on its first drawing.
  void _draw_seal_flash(Canvas& canvas, SealFlash& flash);
  void _draw_banners(Canvas& canvas);
  // The text of a seal flash in the duel (`team` false) or 3 v 3 form.
  static std::string seal_text(const BattleEvent& seal, bool team);
  static void write_seal_text(std::string& out, const BattleEvent& seal, bool team);
  static Color seal_tint(std::string_view id);
  // The side record a plate names.
  Value _side_row(int side) const;
  // One laid-out plate: its band, box, name and vitals, and the pointer
  // under it, in the duel (`team` false) or the team form.
  void _draw_plate(Canvas& canvas, const BattleUnit& unit, bool own, bool focused, Color ink, bool team);

  // ---- event playback (arena_view_playback.cpp, arena_view_damage.cpp)
  Vec2 _hand(int uid) const;
  Vec2 _aim_at(int uid) const;
  void _release(const ViewEvent& event);
  // What one shown engine event draws and plays, by its type.
  void _play(const ArenaEvent& event);
  void _handle_attack(const ArenaEvent& event);
  void _handle_cast(const ArenaEvent& event);
  void _handle_death(const ArenaEvent& event);
  void _handle_status_event(const ArenaEvent& event);
  void _handle_damage_float(const ArenaEvent& event, int uid, Vec2 pos);
  void _trace_impact(const ArenaEvent& event);
  std::optional<VelkorHud::LossTrace> hp_trace(int uid) const;

  // ---- panels, inspection and cards (arena_view_panels.cpp, arena_view_cards.cpp)
  Rect2 _hero_panel_rect(int side) const;
  int fighter_at(Vec2 point) const;
  void draw_fighter_hint(Canvas& canvas, int id, double y, Color edge, std::string_view support = "",
                         std::string_view statuses = "") const;
  void _draw_stat_icon(Canvas& canvas, Vec2 p, int index);
  StatusIcons _status_icons(const BattleUnit& unit) const;
  void _draw_reaction(Canvas& canvas);
  void _present_use(int side, Rect2 forecast, std::string_view who = "");
  void _present_card(int slot, int side, Rect2 box, Color edge, std::string_view who = "");
  NextSkill& _make_next_card(int slot, int side, std::string_view who);
  // The duel's cards made at set-up, hidden, with every painting they can
  // show, readied on the tree's canvas (at the first update when the view is
  // not in a tree yet).
  void _make_cards();
  void _ready_pictures();
  // Shows the skill-use card's record; the card goes on top of its siblings
  // when it first shows, where it would have been made.
  void _show_skill_use(const SkillUseRecord& record);

  // ---- fighters (arena_view_bodies.cpp)
  void _draw_fallen_mark(Canvas& canvas, int uid, Vec2 pos);
  void _draw_hero_body(Canvas& canvas, const BattleUnit& unit, Color accent);
  void _draw_summon_body(Canvas& canvas, const BattleUnit& unit, Color accent);
  void _accent(std::string_view art, int uid, Vec2 point, double life, double diameter);
  void _paint_accent(Canvas& canvas, std::string_view art, Vec2 pos, double t, double diameter);
  void _center_text(Canvas& canvas, std::string_view text, Vec2 baseline, double width, int px, Color color);

  // ---- effects, marks and overlays (arena_view_effects.cpp, _marks.cpp, _overlays.cpp)
  void _draw_effects(Canvas& canvas);
  void _draw_seals(Canvas& canvas);
  void _draw_sky_arc(Canvas& canvas, const ArenaEffect& fx, double t, bool crowded) const;
  // Records the camera on a sunset shot before painting it.
  void _draw_strike(Canvas& canvas, ArenaEffect& fx);
  void _impact(int uid, Kind kind, Vec2 pos, int dir, Color color, Color partner = Color::white());
  void _victory_crown(int uid);
  void _signature(std::string_view hero, Vec2 point, Color color, int side, bool ult = false);
  void _draw_mark(Canvas& canvas, const ArenaEffect& entry, double t);
  void _draw_preparation(Canvas& canvas, const ArenaFigure& figure, Color accent) const;
  void _rune_event(const ArenaEvent& event);
  void _draw_bloom(Canvas& canvas, const ArenaEffect& entry, double t);
  void _draw_resonance(Canvas& canvas, const ArenaEffect& entry, double t);
  void _draw_primary_relic(Canvas& canvas, const ArenaEffect& entry, double t);
  void _draw_formation(Canvas& canvas, const ArenaEffect& entry, double t);
  void _draw_proc_rune(Canvas& canvas, const ArenaEffect& entry, double t);
  void _draw_source_waves(Canvas& canvas);
  void _draw_charged_shard(Canvas& canvas, int uid, bool team);
  void _draw_attunement(Canvas& canvas, const ArenaFigure& rig, int side);
  // Overlays are not drawn once the end is shown, nor for a unit shown fallen.
  bool _overlay_hidden(int uid) const;

  // ---- fields written by the host
  int viewer_side = 0;
  int accent_side = -1;
  bool paused = false;
  double visual_speed = 1.0;
  bool drawer_covers_skills = false;

  // ---- state (hosts read `engine`, `_clock`, `scenery`, `ultimates`, `_feed`, `_tags`, `_reduced`, `_low`)
  const BattleEngine* engine = nullptr;
  double time = 0.0;                  // animation time: the sum of presentation steps
  double _clock = 0.0;                // presentation clock, engine seconds
  PendingQueue _pending;  // sorted by due time
  double _stamp = -1.0;
  std::map<int, VisibleUnit> _visible_state;
  std::vector<std::shared_ptr<VisibleUnit>> _snapshot_copies;  // reused by `_snapshot_room`
  UnitMap<VelkorHud::Health> _health;
  std::map<int, ArenaFigure*> rigs;  // children of the view
  UnitMap<double> _down;
  UnitMap<bool> _falling;
  UnitMap<Vec2> _fallen_pos;
  UnitMap<double> _born;
  UnitMap<FamiliarAction> _familiar_action;
  UnitMap<double> _recoil;
  UnitMap<double> _hit_flash;
  UnitMap<ChainOrigin> _chain_origin;
  std::vector<ArenaEffect> _effects;
  std::vector<Floater> _floaters;
  std::vector<Banner> _banners;
  std::map<int, FeedLine> _feed;
  std::map<int, SealFlash> _seal_flashes;
  std::map<int, VelkorHud::LossTrace> _loss_traces;
  std::map<int, VelkorHud::UltimateNotice> ultimates;
  // The nodes of expired feed lines, notices and seal flashes, for the next
  // ones (made at set-up, one for each side).
  SpareNodes<std::map<int, FeedLine>> _feed_room;
  SpareNodes<std::map<int, VelkorHud::UltimateNotice>> _ultimate_room;
  SpareNodes<std::map<int, SealFlash>> _seal_room;
  SpareNodes<std::map<int, VelkorHud::LossTrace>> _trace_room;
  VelkorStatus::Held _held;  // the status art's record of the fighter drawn
  SkillUse* _skill_use = nullptr;  // a child, made at set-up (in a team battle on first use)
  bool _skill_use_raised = false;
  std::map<int, NextSkill*> _skill_cards;
  uint32_t _raised_cards = 0;     // a bit for each slot whose card showed since it was made
  bool _pictures_unready = false;  // the cards' paintings wait for a canvas
  // Hero uid -> its cards' cast glows. A glow that is over stays at
  // GLOW_TIME, so that the next cast of the card reuses its entry.
  std::map<int, SkillCastGlows> _skill_casts;
  std::map<int, FighterNote> _fighter_notes;
  int _inspected = -1;
  double _inspect_age = 0.0;
  std::string _accent_pending;
  std::string _merge_key;  // the merge group of the latest ticking hit
  std::string _feed_text;  // a fall's feed line while it is written; its room is kept
  bool _ending = false;
  double _hitstop = 0.0;
  double _shake = 0.0;
  double _flash = 0.0;
  double _proc_lock = 0.0;
  bool _reduced = false;
  bool _low = false;
  double _stress = 0.0;
  bool _pressure = false;
  bool _mobile_fx = false;
  int _reaction = -1;
  double _reaction_age = 0.0;
  SeededRng _rng{MOTE_SEED};
  GrandSpells spells;
  StagePainter scenery;
  HealthRing _health_ring;
  NameTag _nametags;
  ArenaEventRoom _event_room;  // the schedule's event copies, reused
  BurstPool _bursts;  // the spark bursts' emitters, made at set-up
  PictureShelf _school_icons{&AssetLoader::school_icon};  // the status rows' school pictures
  PictureShelf _accent_pictures{&AssetLoader::awakening};  // the accents' pictures
  // ---- the pictures a duel shows, readied at its set-up (arena_view_pictures.cpp)
  // Every picture the bound duel can draw, from what its sides hold: their
  // summons, relics' icons, the source drop and the panels' forged frames
  // (the ultimates' pictures are `spells`'s), so that no frame loads,
  // decodes or looks one up by name.
  void _ready_duel_pictures();
  // The current stage's plate.
  void _ready_stage_picture();
  // A relic's icon (null: none), found by its code; one that no side held at
  // set-up is looked up on its first use.
  const AssetLoader::TexturePtr& _relic_icon(RelicId code);
  const AssetLoader::TexturePtr& _relic_icon(std::string_view relic_id);
  // The source drop, loaded once for the process (null when it cannot be had).
  static const AssetLoader::TexturePtr& _source_picture();
  std::array<std::optional<AssetLoader::TexturePtr>, static_cast<std::size_t>(RelicId::count)> _relic_icons;
  std::map<int, Rect2> _tags;
  Vec2 _camera_offset;
  std::array<std::shared_ptr<engine::FlatBox>, 2> _cards;  // ally, enemy panel styles
  int stage = 0;

 protected:
  void process(double delta) override;
  void draw(Canvas& canvas) override;
  void on_gui_input(engine::InputEvent& event) override;
  void on_resized() override;
  void on_exit_tree() override;
  void tooltip_into(Vec2 local, std::string& out) const override;

  // The pointer's last point over the view, local.
  Vec2 _pointer;

 private:
  // The view as the ground effects see it.
  class Ground final : public ArenaGround {
   public:
    explicit Ground(const ArenaView& view) : _view(view) {}
    Vec2 _unit_pos(int uid) const override { return _view._unit_pos(uid); }
    bool _down(int uid) const override { return _view._down.contains(uid); }
    bool _reduced() const override { return _view._reduced; }
    bool _low() const override { return _view._low; }
    bool _mobile_fx() const override { return _view._mobile_fx; }
    int side_count() const override;
    void draw_ellipse_outline(Canvas& canvas, Vec2 center, Vec2 radii, Color color,
                              double width) const override {
      _view._draw_ellipse_outline(canvas, center, radii.x, radii.y, color, width);
    }

   private:
    const ArenaView& _view;
  };

  // A delayed copy to write the next snapshot into.
  std::shared_ptr<VisibleUnit> _snapshot_room();
  void _reset_bound_state();
  // Looks up the pictures the frames draw and makes the emitters their
  // bursts reuse, so that no frame loads or makes one.
  void _prepare_frames();
  void _keep_notice_room();
  void _keep_line_room();
  void _keep_record_room();
  // The heroes' shown copies get a snapshot's room, so that the snapshots
  // written over them need no more.
  void _keep_shown_room();
  void _free_figures();
  void _make_figures();
  // Room in the canvas's batch and in the drawing of the view and its
  // skill-use panel for the busiest frame a duel makes, so that no frame
  // grows them.
  void _keep_drawing_room();
  void _seek();
  void _stage_event(std::span<const BattleEvent> batch, std::size_t index);
  void _stage_strike(const ArenaEvent& event, double at);
  void _show_view_event(const ViewEvent& event);
  void _show_prepare(const ViewEvent& event);
  void _follow_health(const BattleEvent& event);
  void _dispatch();
  void _age_real_time(double delta);
  void _age_presentation(double vdt, double pose_step, double delta);
  void _inspect_hover(double delta);
  int _cue_count() const { return static_cast<int>(spells.cues.size()); }

  Ground _ground{*this};
};

template <typename T>
void ArenaView::_advance_transients(std::vector<T>& items, double dt, double margin) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i].age += dt;
    if (items[i].age < items[i].life - margin) {
      if (kept != i) items[kept] = std::move(items[i]);
      ++kept;
    }
  }
  items.resize(kept);
}

}  // namespace velkor
