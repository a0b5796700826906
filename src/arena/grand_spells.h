#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena/hero_key.h"
#include "arena/ult_trace.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/texture.h"
#include "engine/vec2.h"

namespace velkor {

class ArenaView;
struct ArenaEvent;
struct BattleEvent;

// One hero's row of the book of ultimate pictures: the emblem gathered over
// the caster, the projectile, the landing picture (also the accent of no
// evolution), the accents of evolutions 1 and 2, and the cue colour.
struct GrandBook {
  std::string_view hero;
  std::string_view motif, flight, landing, accent1, accent2;
  std::string_view color;  // six hex digits

  std::string_view accent(int branch) const { return branch == 1 ? accent1 : (branch == 2 ? accent2 : landing); }
};

// A unit an ultimate struck, as the cue captured it when it began.
struct GrandTarget {
  int uid = 0;
  engine::Vec2 pos;   // ground position
  bool hero = false;  // drawn as a hero figure
};

// One live ultimate cinematic, from its charge-up to its fading after the blow.
struct GrandCue {
  HeroKey hero = HeroKey::none;  // the caster's hero, resolved once from its id
  int side = 0;
  int uid = 0;
  int branch = 0;     // the chosen evolution of the ultimate, 0 none
  bool team = false;  // more than two sides
  engine::Vec2 origin;
  int dir = 1;
  UltTrace trace;
  std::vector<GrandTarget> targets;
  double contact = 0.0;  // arena-clock time at which the blow lands
  bool landed = false;
  double amount = 0.0;   // the charge, 0..1
  double elapsed = 0.0;  // seconds since landing
  double quiet_age = 0.0;
  engine::Color color;
  const GrandBook* book = nullptr;
  std::string_view accent;
  bool own = false;
  double weight = 1.0;
};

// Where a shield broke: its shards fly for 0.48 s.
struct ShatterBurst {
  int uid = 0;
  engine::Vec2 center;
  double age = 0.0;
};

// The ultimate cinematics of an arena view: an emblem charges over the
// caster, projectiles fly to the targets and the blow lands with its hero's
// pictures under a dark veil, while the duel zooms in a little; also the
// stage fog and the shards of broken shields. The arena drives it (`begin`,
// `impact`, `shatter`, `tick`) and reads `cues` (three or more live thin out
// every painter) and `zoom`. It never changes the battle and plays nothing.
// A missing picture is drawn as nothing.
class GrandSpells {
 public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;

  static constexpr std::size_t MAX_CUES = 12;
  static constexpr std::size_t MAX_BURSTS = 6;
  static constexpr double LIFE = 1.26;        // life of a cue after its blow, s
  static constexpr double BURST_LIFE = 0.48;  // s
  static constexpr double LATE_DROP = 0.13;   // an unlanded cue goes this long past its contact, s
  static constexpr double SHADE = 0.46;
  static constexpr double TEAM_SHADE = 0.24;
  static constexpr double TEAM_SCALE = 0.65;

  // The picture kinds, each one picture.
  static constexpr std::array<std::string_view, 24> KINDS = {
      "aegis", "arrow",  "blood",   "bolt",   "cage",    "clock",  "cobra",   "comet",
      "cracks", "dragon", "eclipse", "geyser", "glacier", "leaves", "meteor",  "phoenix",
      "pillar", "raven",  "skull",   "slash",  "solar",   "star",   "void",    "wolf"};
  static const std::array<GrandBook, 24> BOOK;
  // The hero's row; null for a hero without one.
  static const GrandBook* book_of(std::string_view hero);

  // Empties the cues and bursts; zoom 1, shade 0, clock 0. The picture cache stays.
  void clear();
  // Takes cue `index` off the stage, keeping its room for the next cue.
  void retire(std::size_t index);
  // Readies the cinematics of a duel before its first frame: room for its
  // cues and bursts, and every kind's picture, so that no frame loads one.
  void prime();
  // Who the ultimate whose event is batch[index] struck, and what else it did.
  static UltTrace details(std::span<const BattleEvent> batch, std::size_t index,
                          const std::vector<int>& targets);
  // The same written over `trace`, whose list keeps its room.
  static void details_into(UltTrace& trace, std::span<const BattleEvent> batch, std::size_t index,
                           const std::vector<int>& targets);
  // Starts a cue for an ult event that lands at `contact` on the arena clock.
  void begin(const ArenaView& view, const ArenaEvent& event, double contact);
  // Lands the caster's oldest charging cue, or begins and lands one at once.
  void impact(const ArenaView& view, const ArenaEvent& event);
  // Starts (or restarts) the shard burst of a hero whose shield broke.
  void shatter(int uid, engine::Vec2 point);
  // The per-frame update with the real frame seconds; charges follow the arena clock.
  void tick(const ArenaView& view, double dt);
  // The layers under and over the fighters, under the arena's zoomed transform.
  void background(engine::Canvas& canvas, const ArenaView& view) const;
  void foreground(engine::Canvas& canvas, const ArenaView& view) const;
  // The arena's world transform: its camera offset, then the zoom.
  void _reset(engine::Canvas& canvas, const ArenaView& view) const;

  std::vector<GrandCue> cues;
  std::vector<ShatterBurst> bursts;
  double zoom = 1.0;   // 1 or more
  double shade = 0.0;  // 0..0.46
  double clock = 0.0;  // the cinematics' own seconds

  // ---- drawing (grand_spells_draw.cpp); every primitive restores the transform it changes
  // The picture of `kind` filling |w| × |h| about `center`; a negative size mirrors.
  void _sprite(engine::Canvas& canvas, std::string_view kind, engine::Vec2 center, double w, double h, double alpha,
               double rotation = 0.0, engine::Color tint = engine::Color::white()) const;
  static void _halo(engine::Canvas& canvas, engine::Vec2 center, double w, double h, engine::Color color,
                    double power);
  static void _ring(engine::Canvas& canvas, engine::Vec2 center, double radius, double flatness, engine::Color color,
                    double width);
  void _trail(engine::Canvas& canvas, const ArenaView& view, engine::Vec2 a, engine::Vec2 b, engine::Color color,
              double power, double radius, double bow = 0.0, double jitter = 0.0) const;
  void _sparks(engine::Canvas& canvas, const ArenaView& view, engine::Vec2 center, engine::Color color, double t,
               double size, double alpha, int count) const;
  void _fog(engine::Canvas& canvas, const ArenaView& view) const;
  void _shards(engine::Canvas& canvas, const ArenaView& view) const;
  void _quiet(engine::Canvas& canvas, const GrandCue& cue) const;
  static engine::Color fog_tint(int stage);

  // ---- the per-hero art (grand_spells_art.cpp)
  void _back(engine::Canvas& canvas, const ArenaView& view, const GrandCue& cue) const;
  void _front(engine::Canvas& canvas, const ArenaView& view, const GrandCue& cue) const;
  void _flight(engine::Canvas& canvas, const ArenaView& view, const GrandCue& cue, engine::Vec2 start,
               engine::Vec2 q, double z, double o, bool later) const;
  void _strike(engine::Canvas& canvas, const ArenaView& view, const GrandCue& cue, engine::Vec2 q, engine::Vec2 g,
               double z, double power, bool first) const;
  // The motif a cue gathers over its caster (some evolutions change it).
  static std::string_view motif_of(const GrandCue& cue);

  // The cached picture of a kind (a miss is remembered); null when it cannot be had.
  const TexturePtr& picture(std::string_view kind) const;

 private:
  // A cue to fill: a retired one when there is one, its lists kept.
  GrandCue _fresh_cue();
  void _landing(engine::Canvas& canvas, const GrandCue& cue, const GrandTarget& target, engine::Vec2 hit,
                double size, double z, double r, double o, bool first) const;
  mutable std::array<std::optional<TexturePtr>, 24> _pictures;
  std::vector<GrandCue> _retired;  // cues off the stage, at most MAX_CUES
  std::vector<int> _order;         // the targets' order while a cue begins
};

}  // namespace velkor
