/*
 * Copies a figure's strike, aim and clock values and its defence reaction's channels into one flat
 * record, which later changes to the figure do not reach.
 */
#include "arena/pose_beat.h"

#include "arena/defense_motion.h"
#include "arena/figure_layers.h"

namespace velkor {

PoseBeat PoseBeat::of(const FigureLayers& f) {
  const DefenseMotion& r = f.reaction();
  PoseBeat beat;
  beat.pre = f.pre;
  beat.post = f.post;
  beat.strong = f.strong;
  beat.alternate = f.alternate;
  beat.aim = f.aim;
  beat.time = f.time;
  beat.guard = r.guard;
  beat.recoil = r.recoil;
  beat.evade = r.evade;
  beat.hurt = r.hurt;
  beat.settle = r.settle;
  beat.side = r.side;
  return beat;
}

}  // namespace velkor
