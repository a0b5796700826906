#pragma once

namespace velkor {

class FigureLayers;

// What a performer reads of its figure every frame: the strike's phases
// (`pre` winding up, `post` following through), the blow's kind, the aim and
// the clock, and the defence reaction's channels. Each performer's frame
// record starts from this and adds what only that performer needs.
struct PoseBeat {
  double pre = 0.0, post = 0.0;
  bool strong = false, alternate = false;
  double aim = 0.0, time = 0.0;
  double guard = 0.0, recoil = 0.0, evade = 0.0, hurt = 0.0, settle = 0.0, side = 1.0;

  // The beat of the figure as it stands this frame.
  static PoseBeat of(const FigureLayers& f);
};

}  // namespace velkor
