#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/color_rect.h"
#include "engine/draw_command.h"
#include "engine/flat_box.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "engine/panel_container.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/rich_label.h"
#include "engine/style_box.h"
#include "engine/texture.h"
#include "engine/texture_rect.h"
#include "engine/theme.h"
#include "engine/vec2.h"
#include "kit/forge_art.h"
#include "kit/kit_palette.h"

namespace velkor {

// The toolkit every screen is built from: the palette, the one shared theme,
// flat boxes, panels, labels, headings, buttons, badges, containers, corner
// ornaments, the Russian number and time formats, and (ui_kit_skins.cpp,
// ui_kit_effects.cpp) the painted skins, medallions, glow, particles and the
// arena reveal. Never instantiated: every member is static.
//
// Every default argument below is part of the contract: callers omit them
// and rely on the values. Factories only build the widget or box they return
// and set its overrides (no theme, font or texture work at call time); the
// result belongs to the caller. The theme and the heading font are made on
// first use and shared for the life of the process.
class UiKit : public KitPalette {
 public:
  using Color = engine::Color;
  using HAlign = engine::HAlign;

  UiKit() = delete;

  // ---- palette: inherited from KitPalette (kit/kit_palette.h): UiKit::GOLD, UiKit::SEAL_GOLD, ...

  // ---- colour arithmetic (channels 0..1; opacity kept unless stated)
  // Red, green and blue times (1 - f).
  static Color darkened(Color color, double f);
  // Red, green and blue each moved the fraction f toward 1.
  static Color lightened(Color color, double f);
  // All four channels linearly toward `to` by t.
  static Color mixed(Color from, Color to, double t);
  // A school's main and light tints from the catalog; `fallback` for a school it does not know.
  static Color school_tint(std::string_view school, Color fallback);
  static Color school_light_tint(std::string_view school, Color fallback);
  // `color` with its opacity replaced by `alpha`.
  static Color soft_color(Color color, double alpha = 0.15);
  // 0 up to `from`, 1 from `to`, the smooth cubic in between (a step at
  // `from` when `to` is not above it). The one easing step of the interface
  // and the arena (the arena's ink terms hand it on); inline for the painters
  // that call it many times a frame.
  static constexpr double smoothstep(double from, double to, double x) {
    if (to <= from) return x < from ? 0.0 : 1.0;
    const double f = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return f * f * (3.0 - 2.0 * f);
  }

  // ---- theme
  // The project theme, built on the first call; every later call answers
  // the same theme. The start-up code installs it as the project default.
  static const std::shared_ptr<engine::Theme>& build_theme();

  // ---- boxes
  static std::shared_ptr<engine::FlatBox> style(Color bg, Color border = Color::transparent(), int radius = 12,
                                                int border_w = 1, int pad = 10);
  static std::shared_ptr<engine::FlatBox> style_no_pad(Color bg, Color border = Color::transparent(),
                                                       int radius = 12, int border_w = 1);
  // The same box, changed in place: that shadow, offset 4 px downward.
  static std::shared_ptr<engine::FlatBox> with_shadow(std::shared_ptr<engine::FlatBox> sb,
                                                      Color color = Color(0, 0, 0, 0.5f), int size = 8);

  // ---- panels
  static std::unique_ptr<engine::PanelContainer> panel(Color bg = PANEL, Color border = LINE, int radius = 14,
                                                       int pad = 12);
  // Pad 20 or more also trims the panel with corner ornaments.
  static std::unique_ptr<engine::PanelContainer> glass_panel(Color accent = GOLD, int pad = 16);
  // Attaches the corner ornaments to `frame` once (recorded as the value
  // "velkor_edge"); later calls do nothing, so the first accent stays. They
  // paint above the frame's box and beneath its children, and follow its size.
  static void trim(engine::Control& frame, Color accent = GOLD);
  // Paints the ornaments for a frame of `size` in its own coordinates.
  static void _corners(engine::Canvas& canvas, engine::Vec2 size, Color accent);

  // ---- text
  static std::unique_ptr<engine::Label> label(std::string_view text_value, int size = 16, Color color = TEXT,
                                              HAlign align = HAlign::left, bool wrap = false);
  // Markup on (bold, colour, size, centre); text from outside goes through
  // engine::RichLabel::escape before it enters.
  static std::unique_ptr<engine::RichLabel> rich(std::string_view text_value, int size = 16, Color color = TEXT);
  static std::unique_ptr<engine::Label> title(std::string_view text_value, int size = 44, Color color = TEXT,
                                              HAlign align = HAlign::left);
  static std::unique_ptr<engine::Label> caption(std::string_view text_value, Color color = MUTED);
  // A heading in the shared heading font (weight 700).
  static std::unique_ptr<engine::Label> display(std::string_view text_value, int px = 32, Color tint = GOLD_2,
                                                HAlign align = HAlign::left);

  // ---- buttons (each plays the interface click on every press, connected
  // before any handler the caller adds)
  static std::unique_ptr<engine::Button> button(std::string_view text_value, Color accent = GOLD, int min_height = 48,
                                                int font_size = 17, bool filled = false);
  static std::unique_ptr<engine::Button> quiet_button(std::string_view text_value, Color accent = MUTED,
                                                      int min_height = 38, int font_size = 14);

  // ---- small pieces
  static std::unique_ptr<engine::PanelContainer> badge(std::string_view text_value, Color accent = GOLD,
                                                       int font_size = 11);
  static std::unique_ptr<engine::ColorRect> rule(Color color = LINE, int height = 1);
  static std::unique_ptr<engine::ProgressBar> progress(double value, double max_value, int height = 12,
                                                       Color fill = GREEN, Color bg = Color(0, 0, 0, 0.36f));

  // ---- containers and spacers
  static std::unique_ptr<engine::BoxContainer> vbox(int separation = 8);
  static std::unique_ptr<engine::BoxContainer> hbox(int separation = 8);
  static std::unique_ptr<engine::MarginContainer> margin(std::unique_ptr<engine::Control> child, int left,
                                                         int top = 0, int right = 0, int bottom = 0);
  static std::unique_ptr<engine::MarginContainer> full_margin(std::unique_ptr<engine::Control> child, int amount);
  static std::unique_ptr<engine::Control> hsep_spacer();
  static std::unique_ptr<engine::Control> vsep_spacer();
  static std::unique_ptr<engine::Control> fixed_spacer(int width = 8, int height = 0);
  // Detaches every child at once (a trimmed frame keeps its ornaments); each
  // is freed after the current frame.
  static void clear_children(engine::Node& node);

  // ---- formatting (ui_kit_format.cpp; pure functions)
  // Groups of three joined by U+0020, "−" (U+2212) for negatives.
  static std::string fmt_int(long long value);
  // Decimal comma, halves upward, no grouping, "-" for negatives.
  static std::string fmt_float(double value, int decimals = 1);
  // "%02d:%02d" of whole minutes and seconds, never below 00:00.
  static std::string fmt_time(double seconds);
  static std::string pct(double value, int decimals = 0);

  // ==== painted skins, medallions, glow, particles, the arena reveal
  // (ui_kit_skins.cpp, ui_kit_effects.cpp). Each skin changes the button in
  // place and answers it, so that calls nest.
  using Forge = ForgeArt;

  static engine::Button* engrave(engine::Button* b, bool active = false);
  static engine::Button* enamel(engine::Button* b, std::string_view color = "blue");
  static std::shared_ptr<engine::StyleBox> plaque(int height = 80, std::string_view state = "normal",
                                                  bool wood = false);
  static engine::Button* dress(engine::Button* b, int height, bool wood = false);
  static std::unique_ptr<engine::Button> wood_button(std::string_view text_value, int min_height = 72,
                                                     int font_size = 24);

  static std::shared_ptr<const engine::Texture> season_medallion(int index);
  static std::unique_ptr<engine::TextureRect> medallion(std::string_view id, int px);
  static std::unique_ptr<engine::TextureRect> filigree(int width = 362, int height = 22);
  static std::shared_ptr<const engine::Texture> glow_texture();

  static std::unique_ptr<engine::Particles> ambient_particles(Color accent = GOLD, int amount = 36,
                                                              engine::Vec2 extents = engine::Vec2(900, 500));
  static std::unique_ptr<engine::Particles> burst(Color color, int amount = 18, double lifetime = 0.7,
                                                  double intensity = 1.0);
  // Gives a burst emitter the colour, number, life and force of a burst; an
  // emitter made by `burst` is reused through it.
  static void aim_burst(engine::Particles& emitter, Color color, int amount, double lifetime, double intensity);
  static std::unique_ptr<engine::Control> make_diamond(double size, Color color);
  static void reveal_arena(engine::Control& screen);
};

}  // namespace velkor
