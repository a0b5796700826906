#pragma once

#include <functional>
#include <string_view>

#include "core/value.h"
#include "engine/control.h"

namespace velkor {

namespace engine {
class Button;
}  // namespace engine

// The title's panel "Рейтинг сезона": one tile per mode whose line of the
// `MatchRanks` has a rating, a league and a rank, each with the league
// crest, the mode ("Турнир 1 × 1", "Команды 3×3"), the rating, the league
// and the month place. Pressing a tile calls `open` with `teams` true for
// the team tile; the caller decides whether the press may act.
class SeasonBadges : public engine::Control {
 public:
  static constexpr std::string_view TITLE = "Рейтинг сезона";
  static constexpr double WIDTH = 560.0;
  static constexpr double DESKTOP_X = 1920.0 - 48.0 - WIDTH;
  static constexpr double DESKTOP_Y = 96.0;
  static constexpr double PHONE_X = 48.0;
  static constexpr double PHONE_Y = 640.0;

  SeasonBadges();
  std::string_view class_name() const override { return "SeasonBadges"; }

  void setup(const Value& ranks, bool phone, std::function<void(bool)> open);
  // Moves the panel's top to `top` (the phone title makes room for its
  // update tile this way).
  void raise_to(double top) { set_position(engine::Vec2(position().x, top)); }
  // Whether the line of one mode carries everything a tile shows.
  static bool shows(const Value& line);
  int tiles() const { return _tiles; }
  bool phone() const { return _phone; }

 private:
  std::unique_ptr<engine::Button> tile(const Value& line, bool teams);

  std::function<void(bool)> _open;
  bool _phone = false;
  int _tiles = 0;
};

}  // namespace velkor
