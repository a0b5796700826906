#pragma once

#include <string>
#include <string_view>

namespace velkor {

class FigurePerformer;

// The drawing guide of one hero picture: an SVG of the 300 x 300 art square
// with the hero's joint row (head, wrists, soles, prop tip), the belt and
// chest heights and every piece contour its performer cuts (a <path> whose
// id is the piece name, styled by its role: a cut piece, a patch "+", an
// eraser "-"). The pictures are drawn over these guides.
class FigureGuide {
 public:
  FigureGuide() = delete;

  // With the hero's own performer.
  static std::string svg(std::string_view hero);
  // With the given performer's contours (none: the joints alone).
  static std::string svg(std::string_view hero, const FigurePerformer* performer);
};

}  // namespace velkor
