#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "catalog/skill_record.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/vec2.h"

namespace velkor::engine {
class Texture;
}

namespace velkor {

class SkillPaintingStrokes;

// The illustration of one skill card. An invocation card shows its own
// painted picture; every other card shows its school's quarter of a world
// painting, washed darker, with a scene drawn from the school emblem and a
// few shared strokes (halo, stars, rays, bursts, orbits, trails, crystals, a
// shield, droplets) and a sprinkle of dust seeded by the card id. Set
// `in_arch`, call `configure` once, give it a size. It ignores the pointer,
// clips to its rectangle and repaints only when resized; two paints of one
// card record identical draw lists.
class SkillPainting : public engine::Control {
 public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;

  // The two world paintings, each a 2x2 grid of scenes: quarter q lies in
  // WORLDS[q / 4], column q % 2, row (q % 4) / 2 (row 0 at the top).
  static constexpr std::array<std::string_view, 2> WORLDS = {"assets/bg/world0.png", "assets/bg/world1.png"};
  // School key to quarter; any other key takes quarter 0.
  static constexpr std::array<std::pair<std::string_view, int>, 10> BACKDROP = {{
      {"tactics", 0}, {"fire", 1}, {"ice", 2}, {"shadow", 3}, {"velkor", 3},
      {"poison", 4}, {"necro", 4}, {"light", 5}, {"lightning", 6}, {"blood", 7},
  }};
  // The invocation cards in school order; card n shows assets/schools/invocation_<n>.png.
  static constexpr std::array<std::string_view, 10> INVOCATIONS = {
      "fire_anvil", "ice_comet",    "poison_leech", "shadow_hunt", "light_halo",
      "storm_rod",  "necro_chorus", "blood_vow",    "velkor_fold", "tactics_trap"};
  // The size the scene is designed on, in scene units.
  static constexpr engine::Vec2 SCENE = {267.0, 185.0};

  SkillPainting();
  std::string_view class_name() const override { return "SkillPainting"; }

  // Paintings kept by card id under one parent, each made hidden on first ask.
  using Kept = std::map<std::string, SkillPainting*, std::less<>>;
  // The painting of card `id` in `kept`: found, or made now as a hidden child
  // of `parent` (which owns it) from the card's catalog record.
  static SkillPainting& kept_for(engine::Control& parent, Kept& kept, std::string_view id);

  // The quarter of a school (BACKDROP), and its picture: the cell inset 6 px
  // left and right and 7 px top and bottom, cut once per process; null when
  // the world painting is missing.
  static int quarter_of(std::string_view school);
  static TexturePtr world_quarter(int quarter);
  // Index into INVOCATIONS, or -1.
  static int invocation_index(std::string_view card_id);
  // The picture of invocation n, loaded once per process; null when missing.
  static TexturePtr invocation_picture(int n);
  // Forgets the pictures looked up (between runs, and in tests).
  static void reset_cache();

  // Takes the school, card id, colours and rarity of `data` (the id from the
  // catalog when the record carries none); `sold` dims the whole painting.
  void configure(const SkillRecord& data, bool sold = false);
  void draw(engine::Canvas& canvas) override;

  // The scene's centre and scale at the current size.
  engine::Vec2 scene_centre() const;
  double zoom() const;
  // Where the lower fade starts, as a fraction of the height.
  double lower_fade_start() const { return in_arch ? 0.62 : 0.65; }
  int dust_count() const { return 12 + 6 * _rarity; }
  const std::string& card_id() const { return _card_id; }

  bool in_arch = false;

 protected:
  void on_resized() override { request_redraw(); }

 private:
  void draw_invocation(engine::Canvas& canvas) const;
  void draw_world(engine::Canvas& canvas) const;
  void draw_dust(engine::Canvas& canvas, SkillPaintingStrokes& strokes) const;
  void fade(engine::Canvas& canvas, double from, double to, engine::Color top, engine::Color bottom) const;

  std::string _school;
  TexturePtr _emblem;      // the school emblem; null when missing
  TexturePtr _invocation;  // the invocation picture; null for a drawn card
  std::string _card_id;
  engine::Color _accent = engine::Color::white();
  engine::Color _light = engine::Color::white();
  int _rarity = 0;
  int64_t _dust_seed = 0;
};

}  // namespace velkor
