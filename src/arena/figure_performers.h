#pragma once

#include <memory>
#include <string_view>

#include "arena/figure_performer.h"

namespace velkor {

// The performer of each hero by weapon kind. Every hero with a joint row has
// a kind; `make` asks that kind's maker, which answers the kind's performer,
// or none while the kind has no pictures to cut (the figure is then drawn
// as its plain skinned picture).
class FigurePerformers {
 public:
  enum class Kind { none, bow, forge, blade, staff, hands };

  FigurePerformers() = delete;

  static Kind kind(std::string_view hero);
  static std::unique_ptr<FigurePerformer> make(std::string_view hero);

  // One maker per kind, each in a file of its own.
  static std::unique_ptr<FigurePerformer> make_bow(std::string_view hero);
  static std::unique_ptr<FigurePerformer> make_forge(std::string_view hero);
  static std::unique_ptr<FigurePerformer> make_blade(std::string_view hero);
  static std::unique_ptr<FigurePerformer> make_staff(std::string_view hero);
  static std::unique_ptr<FigurePerformer> make_hands(std::string_view hero);
};

}  // namespace velkor
