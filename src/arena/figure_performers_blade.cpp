// The blade performer's maker. Its pictures are not cut yet: the heroes of
// this kind are drawn as their plain skinned pictures until it is written.

#include "arena/figure_performers.h"

namespace velkor {

std::unique_ptr<FigurePerformer> FigurePerformers::make_blade(std::string_view) {
  return nullptr;
}

}  // namespace velkor
