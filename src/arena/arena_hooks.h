#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/arena_figure.h"
#include "catalog/school_counts.h"
#include "core/scoped_install.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/vec2.h"

namespace velkor {

struct BattleUnit;

// What the inspection box tells of a fighter: its strength, the build tip of
// this run and its quip. Empty texts when nothing is known of the hero.
struct FighterNote {
  std::string strength;
  std::string upgrade;
  std::string quip;

  friend bool operator==(const FighterNote&, const FighterNote&) = default;
};

// The arena's seams to the subsystems above it, set once per process at
// start-up by whoever owns the real piece: the figure kit, the hero notes and
// the combo rune painter. Until then each default answers as when nothing is
// there (the plain skinned figure of the hero rig, empty notes, no rune).
class ArenaHooks {
 public:
  ArenaHooks() = delete;

  // Makes the figures, paints the familiars and the branch dialog's preview.
  class FigureKit {
   public:
    virtual ~FigureKit() = default;
    // A bound figure of the hero from its art at `height` px; none when the
    // art cannot make one (the arena then draws the fallback body).
    virtual std::unique_ptr<ArenaFigure> figure(std::string_view hero, const ArenaFigure::TexturePtr& art,
                                                double height) = 0;
    // Draws a unit's companion at the canvas's current origin.
    virtual void paint_familiar(engine::Canvas& view, const BattleUnit& unit, engine::Color accent,
                                double time, double strike, double fallen) = 0;
    // The branch dialog's small animated figure; none without one.
    virtual std::unique_ptr<engine::Control> preview_figure(std::string_view hero) = 0;
  };

  using Notes = std::function<FighterNote(std::string_view hero, const std::vector<std::string>& blocked)>;
  using Rune = std::function<void(engine::Canvas& canvas, engine::Vec2 centre, double radius,
                                  std::string_view recipe, const SchoolCounts& counts, double phase)>;

  using FigureKitPtr = std::shared_ptr<FigureKit>;

  static FigureKit& figures();
  // Installs a kit; none restores the default.
  static void set_figures(FigureKitPtr kit);
  static FigureKitPtr installed_figures();

  static FighterNote notes(std::string_view hero, const std::vector<std::string>& blocked);
  static void set_notes(Notes notes);
  static Notes installed_notes();

  static void rune(engine::Canvas& canvas, engine::Vec2 centre, double radius, std::string_view recipe,
                   const SchoolCounts& counts, double phase = 0.0);
  static void set_rune(Rune rune);
  static Rune installed_rune();

  // Each installed until the scope ends, then the one before it again.
  using FiguresScope = ScopedInstall<FigureKitPtr, &ArenaHooks::installed_figures, &ArenaHooks::set_figures>;
  using NotesScope = ScopedInstall<Notes, &ArenaHooks::installed_notes, &ArenaHooks::set_notes>;
  using RuneScope = ScopedInstall<Rune, &ArenaHooks::installed_rune, &ArenaHooks::set_rune>;
};

}  // namespace velkor
