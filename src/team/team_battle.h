#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/team_sim.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/rect2.h"

namespace velkor {

class DuelArena;
class GameSession;
class TeamArena;
namespace engine {
class Label;
class ProgressBar;
}  // namespace engine

// The team battle on screen: the 3 × 3 battle of the round fought again on
// the client from the same seats, schools, seed and round as the server's,
// shown on the team arena, with both teams' lives above it and a plate per
// hero (name, hero, health, bond) below it.
//
// Live: `setup(session, snapshot)` builds the battle from the mirrored
// session and joins it at the snapshot's elapsed wall time (intro included);
// every frame then moves the battle on by the same pace as the server's,
// and `sync_clock` keeps it on the server's clock. There is no pause and no
// speed choice; while the link is down (`set_link_up(false)`) the battle
// does no per-frame work at all, and the next clock record after the link
// is back brings it up to the server's time.
//
// Replay: with `replay` set before it enters the tree, `setup(model, state)`
// builds the battle from the round's start and the view does nothing per
// frame: its driver steps `sim`, feeds `arena` and calls `update_hud`.
class TeamBattle : public engine::Control {
 public:
  static constexpr int SEATS = TeamSim::SIDE_COUNT;
  static constexpr double TIME_LIMIT = 90.0;  // the server's battle limit
  static constexpr double CARD_WIDTH = 300;
  static constexpr double CARD_HEIGHT = 86;

  struct Texts {
    static constexpr std::string_view LIVES = "   ·   жизни ";
    static constexpr std::string_view BOND = "Связь · ";
    static constexpr std::string_view NO_BOND = "Без связи";
    static constexpr std::string_view OUT = "Выбыл";
    static constexpr std::string_view LINK_DOWN = "Связь потеряна   ·   бой остановлен";
    static constexpr std::string_view ROUND = "Раунд ";
  };

  TeamBattle();
  ~TeamBattle() override;
  std::string_view class_name() const override { return "TeamBattle"; }

  // Sets `sim` up as the round's battle of `session`: its six seats (each
  // seat's bond to its chosen living team-mate, else Auto), schools, the
  // first pair's seed and the round, with the server's time limit. False
  // when the session has no six seats or no pair.
  static bool configure(TeamSim& sim, const GameSession& session);
  // A team's colour.
  static engine::Color team_color(int team);

  // Live, or in replay mode the state's `health`, `elapsed` and `training`:
  // false, with nothing built, when the session has no six seats or no pair.
  bool setup(const GameSession& session, const Value& snapshot);
  // The server's clock: `elapsed` (wall seconds of the battle phase) and
  // the teams' `health`.
  void sync_clock(const Value& msg);
  // The link to the server: while down the battle does no per-frame work.
  void set_link_up(bool up);
  bool link_up() const { return _link_up; }
  // Refreshes the lives and the plates; `delta` is the frame time.
  void update_hud(double delta);

  bool replay = false;
  TeamSim* sim = nullptr;
  DuelArena* arena = nullptr;
  // Seat -> the rectangle of its plate, in this view's coordinates.
  std::map<int, engine::Rect2> _cards;

  // ---- read by hosts and tests
  TeamArena* team_arena() const { return _team_arena; }
  double wall_time() const { return _wall; }
  std::array<int64_t, 2> lives() const { return _lives; }
  // The events handed to the arena so far, and a digest of them in order.
  std::size_t events_shown() const { return _events_shown; }
  uint64_t event_digest() const { return _digest; }
  engine::Label* lives_label(int team) const { return _lives_labels.at(static_cast<std::size_t>(team)); }
  engine::Label* plate_label(int seat) const { return _plates.at(static_cast<std::size_t>(seat)).text; }

  void process(double delta) override;

 protected:
  void on_resized() override;

 private:
  struct Plate {
    engine::Control* box = nullptr;
    engine::Label* text = nullptr;
    engine::ProgressBar* health = nullptr;
  };
  void _build();
  void _layout_cards();
  // Moves the battle on to `combat` battle seconds and hands its events to
  // the arena.
  void _advance_to(double combat);
  void _show(const std::vector<BattleEvent>& events);
  std::string _plate_text(int seat) const;

  std::unique_ptr<TeamSim> _sim;
  std::vector<BattleEvent> _batch;  // the frame's drained events; its room is kept
  TeamArena* _team_arena = nullptr;
  double _wall = 0.0;
  bool _link_up = true;
  int _player = 0;
  int _round = 1;
  std::array<int64_t, 2> _lives{100, 100};
  std::array<std::string, SEATS> _names{};
  std::size_t _events_shown = 0;
  uint64_t _digest = 1469598103934665603ULL;

  std::array<engine::Label*, 2> _lives_labels{};
  std::array<Plate, SEATS> _plates{};
  engine::Label* _link_note = nullptr;
};

}  // namespace velkor
