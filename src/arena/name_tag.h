#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "arena/velkor_hud.h"
#include "core/value.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/flat_box.h"
#include "engine/rect2.h"

namespace velkor {

// The name plate over each hero: the fitted player name, the HP percent, a
// thin HP bar with quarter ticks, the fracture of a recent loss, a shield
// line, and a band above that marks the watching player's own hero (a gold
// gem) or the focused hero in team mode (a chevron). One kit per arena view;
// whether it runs on a phone is decided once, when it is made.
class NameTag {
 public:
  static constexpr double OWN_BAND = 23;
  static constexpr double FOCUS_BAND = 15;
  static constexpr engine::Color YOU = engine::Color::hex(0x63ffe8ff);
  static constexpr engine::Color ALLY = engine::Color::hex(0x8bd6ffff);
  static constexpr engine::Color RIVAL = engine::Color::hex(0xff8d8eff);
  static constexpr double DUEL_HEIGHT = 56;
  static constexpr int DUEL_FONT = 28;
  static constexpr int TEAM_FONT = 22;
  static constexpr int PHONE_FONT = 27;
  static constexpr engine::Vec2 DESKTOP_PLATE{242, 41};
  static constexpr engine::Vec2 PHONE_PLATE{276, 54};
  static constexpr double DUEL_MIN_WIDTH = 242;
  static constexpr double DUEL_MAX_WIDTH = 410;

  // The shown state of the plate's hero.
  struct Vitals {
    double hp = 0.0;
    double max_hp = 1.0;
    double shield = 0.0;
  };

  // Decides the phone form from the build's feature tags and user arguments.
  NameTag();
  explicit NameTag(bool phone) : _phone(phone) {}
  // The plates' own phone rule: an "android" or `velkor_mobile` build, or the
  // editor started with "--touch-match". (The shop's touch rule differs.)
  static bool phone_for(bool android, bool mobile, bool editor, const std::vector<std::string>& args);
  bool phone() const { return _phone; }

  // Empties the caption and width caches (every new battle).
  void clear();
  // The row's shown name fitted to `width` at `px`, keeping a duplicate tag.
  // The reference stays valid until the next `clear`.
  const std::string& caption(const Value& row, bool own, double width, int px);
  // Works out and renders ahead what `label` shows of `row` in `rect` but
  // the numbers, and makes the boxes `box` draws it in with `ink`, with and
  // without the glow (set-up work: the plate's first drawing then finds it all).
  void ready(const Value& row, const engine::Rect2& rect, bool own, bool team, engine::Color ink);
  engine::Vec2 team_size() const { return _phone ? PHONE_PLATE : DESKTOP_PLATE; }
  // Width of a duel plate: by its name, 242..410 px, at most `available`.
  double duel_width(const Value& row, bool own, double available);

  static double band(bool own, bool focused = false);
  // Draws the band above the plate; returns the plate's rect below it.
  static engine::Rect2 mark(engine::Canvas& canvas, const engine::Rect2& rect, bool own, engine::Color ink,
                            bool focused = false);
  void box(engine::Canvas& canvas, const engine::Rect2& rect, engine::Color ink, bool own, bool reduced);
  static std::string health_text(double ratio);
  double name_width(const engine::Rect2& rect, bool team) const;
  void label(engine::Canvas& canvas, const Value& row, const engine::Rect2& rect, bool own, engine::Color ink,
             bool team, const Vitals& unit, const std::optional<VelkorHud::LossTrace>& trace, bool reduced);

  size_t cached_captions() const { return _captions.size(); }

 private:
  using StyleKey = std::tuple<float, float, float, float, bool, bool>;
  // The plate's box for an ink, made on first use and kept.
  engine::FlatBox& style(engine::Color ink, bool own, bool glow);

  bool _phone;
  std::map<StyleKey, std::shared_ptr<engine::FlatBox>> _styles;
  // The shown name of a row, kept by the row's content: plates are drawn
  // every frame and must not build the name again.
  const std::string& shown_name(const Value& row);

  static constexpr std::size_t NAME_MEMO = 16;
  std::vector<std::pair<Value, std::string>> _names;
  std::map<std::tuple<std::string, double, int>, std::string, std::less<>> _captions;
  std::map<std::string, double> _duel_widths;
};

}  // namespace velkor
