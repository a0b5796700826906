/*
 * Keeps one process-wide set of hooks and forwards the arena's calls to whatever is installed. The
 * installed_ getters return copies, so a caller can save a hook and later hand it back to its
 * setter. An empty notes or rune hook is valid.
 */
#include "arena/arena_hooks.h"

#include "arena/familiar_view.h"
#include "arena/hero_rig_figure.h"

namespace velkor {

namespace {

// The hero rig's figures and the familiar sprites of this subsystem; no
// preview figure until the branch dialog's own is installed.
class RigKit final : public ArenaHooks::FigureKit {
 public:
  std::unique_ptr<ArenaFigure> figure(std::string_view hero, const ArenaFigure::TexturePtr& art,
                                      double height) override {
    auto made = std::make_unique<HeroRigFigure>();
    // A failed bind destroys the new figure here, and the caller gets null.
    if (!made->bind(hero, art, height)) return nullptr;
    return made;
  }
  void paint_familiar(engine::Canvas& view, const BattleUnit& unit, engine::Color accent, double time,
                      double strike, double fallen) override {
    FamiliarView::paint(view, unit, accent, time, strike, fallen);
  }
  std::unique_ptr<engine::Control> preview_figure(std::string_view /*hero*/) override { return nullptr; }
};

struct Installed {
  ArenaHooks::FigureKitPtr figures = std::make_shared<RigKit>();
  ArenaHooks::Notes notes;
  ArenaHooks::Rune rune;
};

// Built on the first call, so static initialisers elsewhere can already use it.
Installed& installed() {
  static Installed hooks;
  return hooks;
}

}  // namespace

// The reference holds only while the kit stays installed or another owner shares it.
ArenaHooks::FigureKit& ArenaHooks::figures() {
  return *installed().figures;
}

void ArenaHooks::set_figures(FigureKitPtr kit) {
  // Null becomes a fresh default kit, so figures() can dereference without a check.
  installed().figures = kit ? std::move(kit) : std::make_shared<RigKit>();
}

ArenaHooks::FigureKitPtr ArenaHooks::installed_figures() { return installed().figures; }

FighterNote ArenaHooks::notes(std::string_view hero, const std::vector<std::string>& blocked) {
  const auto& notes = installed().notes;
  // Calling an empty std::function throws, hence the test first.
  return notes ? notes(hero, blocked) : FighterNote{};
}

void ArenaHooks::set_notes(Notes notes) {
  installed().notes = std::move(notes);
}

ArenaHooks::Notes ArenaHooks::installed_notes() { return installed().notes; }

void ArenaHooks::rune(engine::Canvas& canvas, engine::Vec2 centre, double radius, std::string_view recipe,
                      const SchoolCounts& counts, double phase) {
  const auto& rune = installed().rune;
  if (rune) rune(canvas, centre, radius, recipe, counts, phase);
}

void ArenaHooks::set_rune(Rune rune) {
  installed().rune = std::move(rune);
}

ArenaHooks::Rune ArenaHooks::installed_rune() { return installed().rune; }

}  // namespace velkor
