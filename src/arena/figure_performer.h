#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkor {

class FigureLayers;

// What animates a hero's layered parts: one object per weapon kind that
// knows its heroes' pictures. FigureLayers is its only caller.
//
// `parts` names the pieces to cut out of the picture, in order: each a
// simple closed contour in art units (x0, y0, x1, y1, ...; at least three
// points, either winding). A name beginning with "+" is a patch, a copy that
// cuts no hole. It is asked once per hero id for the whole process.
//
// `animate` runs on every frame in which the figure stands, with an empty
// command list; it records the frame's pieces and strokes in drawing order
// from the frame's strike clock, defence channels and joints, and keeps no
// state of its own between frames.
class FigurePerformer {
 public:
  using Contour = std::vector<double>;
  using Parts = std::vector<std::pair<std::string, Contour>>;

  virtual ~FigurePerformer() = default;
  virtual Parts parts(std::string_view id) const = 0;
  virtual void animate(FigureLayers& f) const = 0;
};

}  // namespace velkor
