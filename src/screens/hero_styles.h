#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/color.h"

namespace velkor {

// The three starter heroes offered as three playing styles (attack, defence,
// healing) on three large cards, a simpler way in than the grid of all 24.
// It reports a tap with `picked(id)` and leaves what a pick means to its
// owner. It keeps the one preference of hero_choice.cfg (whether the player
// last confirmed a hero from this view) and owns the selection halo that
// other screens draw behind a hero picture.
class HeroStyles : public engine::BoxContainer {
 public:
  struct Style {
    std::string_view title;
    std::string_view long_line;  // carries its own line break
    std::string_view short_line;
    std::string_view lobby_line;
    engine::Color accent;
  };

  static constexpr std::array<std::string_view, 3> IDS = {"ignis", "rune", "aurea"};
  static const std::map<std::string_view, Style> STYLES;
  static constexpr std::string_view FILE_NAME = "hero_choice.cfg";

  HeroStyles();
  std::string_view class_name() const override { return "HeroStyles"; }

  // Builds the three cards; compact for touch layouts, lobby for the online
  // lobby's lines.
  void setup(bool compact = false, bool lobby = false);
  // Marks the card of `id` as chosen ("" or another hero: none).
  void select(std::string_view id);
  // Disabled cards emit nothing and never light up.
  void lock(bool locked);
  const std::string& selected_id() const { return _selected; }
  // The cards by id, in IDS order.
  const std::array<engine::Button*, 3>& cards() const { return _cards; }

  Signal<std::string> picked;

  // True unless the file holds [heroes] styles = false.
  static bool prefer_styles();
  // Stores the preference as the file's only key; a failed save is ignored.
  static void remember_choice(bool styles);
  static std::filesystem::path seen_path();

  // Draws the glow, two rings and sixteen ticks (the four at the quarter
  // points long) on `host`'s canvas; called while host paints itself.
  static void halo(engine::Canvas& host, engine::Vec2 center, double diameter, engine::Color accent);

 private:
  std::array<engine::Button*, 3> _cards{};
  std::string _selected;
};

}  // namespace velkor
