#pragma once

#include <string>
#include <string_view>

#include "arena/trail_style.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// One short-lived effect record of the arena view, in creation order; the
// kind says which of the keys below its maker set and its painter reads.
// Points are view points, times seconds; it goes when `age` reaches
// `life` − 0.0001.
struct ArenaEffect {
  enum class Kind {
    ring,
    slash,
    mote,
    sky_arc,
    beam,
    explosion,
    rays,
    cloud,
    hitflash,
    impactring,
    stroke,
    projectile,
    seal,
    bloom,
    resonance,
    formation,
    primary_relic,
    mark,
    accent,
    evade,
    guard,
    shatter,
    fusion,
    proc_rune,
    living_guard,
    affinity,
  };

  Kind kind = Kind::ring;
  double age = 0.0;
  double life = 0.0;

  engine::Vec2 pos;
  engine::Color color = engine::Color::white();
  double radius = 0.0;
  int dir = 1;        // slash, strokes, impacts: the facing (+1 / −1)
  engine::Vec2 vel;   // mote, px/s
  double size = 0.0;  // mote and strike head radius, px
  engine::Vec2 from;  // sky_arc, beam
  engine::Vec2 to;
  // "stroke" and "projectile"
  engine::Vec2 origin;
  engine::Vec2 end;  // the landing point
  int target_uid = 0;
  std::string hero;   // the actor's hero id (mark: the hero or "stormfire")
  TrailStyle style;  // from the hero id for a basic strike, "spell", "meteor" or "familiar"
  int variant = 1;    // the side of the swing
  bool wave = false;
  bool compact = false;  // more than two figures on the field
  bool miss = false;
  bool sunset = false;
  double flight = 0.0;
  double sunset_zoom = 0.0;
  engine::Vec2 sunset_offset;
  // Records tied to a unit
  int uid = 0;
  std::string school;  // seal
  int pulse = 0;       // bloom, 1..3
  std::string id;      // formation, relic or recipe id
  int side = 0;        // mark
  bool ult = false;    // mark of an ultimate
  int struck = 0;      // the uid an ultimate's mark struck
  std::string art;     // accent picture: "critical", "shock", "triumph"
  double diameter = 0.0;
  engine::Color partner = engine::Color::white();  // impacts: the second colour
  bool combo = false;                              // proc_rune of a recipe
  int spirit = 0;                                  // living_guard: the guarding spirit
  double amount = 0.0;
  bool local = false;  // living_guard: the hero belongs to the watched side
  std::string form;    // affinity: "heal" or "shield"

  static std::string_view kind_name(Kind kind);
};

}  // namespace velkor
