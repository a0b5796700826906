#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"

namespace velkor::engine {

class Font;
class StyleBox;

// Named looks per widget type: style boxes, colours, fonts, font sizes and
// constants (separations, margins, outline sizes), plus a default font and
// size. A theme is built once and shared; controls find their items through
// Control's lookup (own override, then the nearest ancestor's theme, then the
// project theme, then the engine's own).
//
// Changing a theme that controls already use does not reach them by itself:
// hand it to Control::set_theme again (or call propagate_theme_changed) so
// that the subtree lays out and redraws.
class Theme {
 public:
  // The items of one type, or a control's own overrides.
  struct Items {
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, double, std::less<>> constants;
    std::map<std::string, int, std::less<>> font_sizes;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts;
    std::map<std::string, std::shared_ptr<StyleBox>, std::less<>> style_boxes;

    const Color* color(std::string_view name) const { return find(colors, name); }
    const double* constant(std::string_view name) const { return find(constants, name); }
    const int* font_size(std::string_view name) const { return find(font_sizes, name); }
    const std::shared_ptr<const Font>* font(std::string_view name) const { return find(fonts, name); }
    StyleBox* style_box(std::string_view name) const {
      const auto* found = find(style_boxes, name);
      return found ? found->get() : nullptr;
    }
    // The owning pointer of a box that is set (null for none or an empty one).
    const std::shared_ptr<StyleBox>* style_box_ref(std::string_view name) const {
      const auto* found = find(style_boxes, name);
      return found && *found ? found : nullptr;
    }

   private:
    template <typename Map>
    static const typename Map::mapped_type* find(const Map& map, std::string_view name) {
      const auto it = map.find(name);
      return it == map.end() ? nullptr : &it->second;
    }
  };

  Theme() = default;

  void set_color(std::string_view type, std::string_view name, Color color);
  void set_constant(std::string_view type, std::string_view name, double value);
  void set_font_size(std::string_view type, std::string_view name, int size);
  void set_font(std::string_view type, std::string_view name, std::shared_ptr<const Font> font);
  void set_style_box(std::string_view type, std::string_view name, std::shared_ptr<StyleBox> box);

  // The items of `type`, or null when the theme has none for it.
  const Items* items(std::string_view type) const;

  const std::shared_ptr<const Font>& default_font() const { return _default_font; }
  void set_default_font(std::shared_ptr<const Font> font);
  // 0 while unset.
  int default_font_size() const { return _default_font_size; }
  void set_default_font_size(int size);

  // Moves on whenever any theme is edited or a process-wide theme or font is
  // set: controls keep their look-up answers while it stays the same, so an
  // edited theme reaches them at their next look-up, as it always has.
  static uint64_t revision();

  // ---- process-wide themes
  // The project's theme, consulted after every ancestor's; may be null.
  static const std::shared_ptr<Theme>& project_default();
  static void set_project_default(std::shared_ptr<Theme> theme);
  // The engine's own plain look, consulted last.
  static const Theme& engine_default();
  // The font used when no theme names one: the one set (tests set the fake
  // font), else the bundled body font, opened on first use.
  static const std::shared_ptr<const Font>& fallback_font();
  static void set_fallback_font(std::shared_ptr<const Font> font);
  // The same for bold text where no theme names a bold font (the bundled
  // bold body face unless one is set).
  static const std::shared_ptr<const Font>& fallback_bold_font();
  static void set_fallback_bold_font(std::shared_ptr<const Font> font);

 private:
  Items& items_for(std::string_view type);

  std::map<std::string, Items, std::less<>> _types;
  std::shared_ptr<const Font> _default_font;
  int _default_font_size = 0;
};

}  // namespace velkor::engine
