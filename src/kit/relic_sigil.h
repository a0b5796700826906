#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/control.h"
#include "engine/vec2.h"

namespace velkor {

// The square emblem of one relic: an octagonal medal in the relic's colour
// holding its painted icon, a drawn artifact for the four artifacts, or a
// glyph chosen by the relic's tag when no icon exists. The draft look adds
// a faceted ring with sparks; the event mark (a small round badge) tells
// apart relics that share one icon. Still, transparent to the pointer until
// a caller that wants a tooltip lets it take the pointer after configure;
// repainted on resize; `draft` and `symbol_only` are read at paint time.
class RelicSigil : public engine::Control {
 public:
  static constexpr std::array<std::string_view, 4> ARTIFACT_TAGS = {"hourglass", "moon_mirror", "griffin_egg",
                                                                    "lead_pendulum"};
  static constexpr engine::Color UNKNOWN_COLOR = engine::Color::hex(0xe4c06bff);
  static constexpr engine::Color DEFAULT_DARK = engine::Color::hex(0x241a12ff);
  // Relic id -> the outline of its draft symbol, in units of the mark's radius.
  static const std::map<std::string, std::vector<engine::Vec2>, std::less<>> EMBLEMS;

  RelicSigil();
  std::string_view class_name() const override { return "RelicSigil"; }

  void configure(std::string_view p_relic_id, double p_size = 52);
  void draw(engine::Canvas& canvas) override;

  // The facets of the draft ring: 6 + 2 (i mod 4) for catalog position i,
  // 4 for a relic outside the catalog.
  static int facet_count(std::string_view relic_id);
  // Whether another relic shares this relic's picture number.
  static bool shares_picture(std::string_view relic_id);

  std::string relic_id;
  double sigil_size = 52;
  bool draft = false;
  bool symbol_only = false;

  engine::Color color() const { return _color; }
  engine::Color dark_color() const { return _dark; }

 protected:
  void on_enter_tree() override;
  void on_resized() override { request_redraw(); }

 private:
  engine::Color _color;
  engine::Color _dark = DEFAULT_DARK;
};

}  // namespace velkor
