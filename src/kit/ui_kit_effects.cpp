// The shared glow sprite, the two particle effects, the diamond mark and the
// curtain over the step from the shop to the arena.
#include <algorithm>
#include <numbers>

#include "engine/easing.h"
#include "engine/gui_router.h"
#include "engine/image.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/diamond_mark.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Particles;
using engine::Vec2;

namespace {

constexpr int GLOW_SIDE = 32;
// Fixed seeds, so that the same effect gives the same frames.
constexpr int64_t AMBIENT_SEED = 36011;
constexpr int64_t BURST_SEED = 18007;
// The emitters take their spread in radians, so the 55 degrees of the ambient drift become about
// 0.96.
constexpr double DEGREE = std::numbers::pi / 180.0;

constexpr std::string_view CURTAIN_NAME = "TavernTransition";
constexpr int CURTAIN_Z = 190;
constexpr Color CURTAIN_TINT(0.9f, 0.8f, 0.72f, 0.93f);
// Added to both the top and the bottom offset, so the curtain moves down as a whole and keeps its
// height.
constexpr double CURTAIN_DROP = 325.0;
constexpr double CURTAIN_SLIDE_TIME = 0.38;
// Slightly shorter than the slide (0.36 against 0.38), so the curtain is fully transparent before
// it is removed.
constexpr double CURTAIN_FADE_TIME = 0.36;

// Sets what both effects have in common: the one shared sprite, additive blending and a fixed
// seed. Motion, number and life are left to the caller.
std::unique_ptr<Particles> glow_emitter(Color color, int64_t seed) {
  auto made = std::make_unique<Particles>();
  made->set_texture(UiKit::glow_texture());
  made->set_blend_mode(engine::BlendMode::add);
  made->set_color(color);
  made->set_seed(seed);
  return made;
}

// A screen without a router or a display counts as not headless, so the reveal still runs for it.
bool runs_headless(const engine::Control& screen) {
  const engine::GuiRouter* router = screen.router();
  const engine::Display* display = router ? router->display() : nullptr;
  return display && display->is_headless();
}

}  // namespace

std::shared_ptr<const engine::Texture> UiKit::glow_texture() {
  // A reference to the cache's own slot, so the assignment below fills it and later calls reuse
  // the sprite.
  auto& sprite = SkinCache::glow();
  if (!sprite) {
    sprite = engine::Texture::create(engine::Image::radial_glow(GLOW_SIDE), {engine::Texture::Filter::linear, false});
  }
  return sprite;
}

std::unique_ptr<Particles> UiKit::ambient_particles(Color accent, int amount, Vec2 extents) {
  // The accent's own opacity is replaced by 0.3, however opaque the caller's colour is.
  auto made = glow_emitter(accent.with_alpha(0.3f), AMBIENT_SEED);
  made->set_amount(amount);
  made->set_lifetime(14.0);
  // Equal to the lifetime, so the field appears already filled instead of starting empty.
  made->set_preprocess(14.0);
  made->set_position(Vec2(960, 540));
  made->set_z_index(-2);
  made->set_emission_extents(extents);
  made->set_direction(Vec2(0, -1));
  made->set_spread(55 * DEGREE);
  made->set_speed_range(5, 28);
  made->set_gravity(Vec2(0, -4));
  made->set_scale_range(0.08, 0.3);
  made->set_ambient(true);
  return made;
}

std::unique_ptr<Particles> UiKit::burst(Color color, int amount, double lifetime, double intensity) {
  auto made = glow_emitter(color, BURST_SEED);
  made->set_one_shot(true);
  made->set_burst_share(0.95);
  made->set_z_index(6);
  made->set_emission_extents(Vec2(6, 6));
  made->set_direction(Vec2(0, -1));
  made->set_spread(std::numbers::pi);
  made->set_gravity(Vec2(0, 300));
  made->set_damping_range(20, 60);
  made->set_scale_range(0.12, 0.46);
  // Colour, number, life and speed go through the same function that re-aims a reused emitter, so
  // new and reused bursts follow the same limits.
  aim_burst(*made, color, amount, lifetime, intensity);
  return made;
}

// Number and lifetime have floors: an amount of 0 gives 4 particles and a lifetime of 0.1 gives
// 0.2. The intensity is not limited and scales only the speed: 0.5 gives a range of 35 to 130.
void UiKit::aim_burst(Particles& emitter, Color color, int amount, double lifetime, double intensity) {
  emitter.set_color(color);
  emitter.set_amount(std::max(4, amount));
  emitter.set_lifetime(std::max(0.2, lifetime));
  emitter.set_speed_range(70 * intensity, 260 * intensity);
}

std::unique_ptr<engine::Control> UiKit::make_diamond(double size, Color color) {
  return std::make_unique<DiamondMark>(size, color);
}

void UiKit::reveal_arena(engine::Control& screen) {
  // Each early return leaves the screen as it is, with no curtain added.
  if (AudioFX::reduced_effects() || runs_headless(screen)) return;
  const auto table = AssetLoader::shop_table();
  if (!table) return;

  auto made = std::make_unique<engine::TextureRect>(table, std::string(CURTAIN_NAME));
  made->set_stretch(engine::TextureRect::Stretch::scale);
  made->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  made->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  // The curtain covers the whole screen while it moves, so it must let the mouse through to the
  // controls beneath.
  made->set_mouse_filter(engine::Control::MouseFilter::ignore);
  made->set_z_index(CURTAIN_Z);
  made->set_modulate(CURTAIN_TINT);
  // The screen owns the curtain from here on; the raw pointer serves the tween callbacks until the
  // curtain is freed.
  engine::TextureRect* curtain = screen.add_child(std::move(made));

  // Both transitions run in one parallel tween; its end is the end of the
  // longer one, and the curtain goes with it.
  auto tween = curtain->create_tween();
  tween->set_parallel(true);
  tween
      ->tween_method<double>(
          *curtain,
          [curtain](double drop) {
            curtain->set_offset(engine::Side::top, drop);
            curtain->set_offset(engine::Side::bottom, drop);
          },
          0.0, CURTAIN_DROP, CURTAIN_SLIDE_TIME)
      .set_trans(engine::Transition::cubic)
      .set_ease(engine::Ease::in);
  // Starts at the tint's own opacity, 0.93, so there is no jump on the first step; the callback
  // replaces only the alpha and keeps the tint's colour.
  tween
      ->tween_method<double>(
          *curtain, [curtain](double alpha) { curtain->set_modulate(CURTAIN_TINT.with_alpha(static_cast<float>(alpha))); },
          CURTAIN_TINT.a, 0.0, CURTAIN_FADE_TIME)
      .set_trans(engine::Transition::sine)
      .set_ease(engine::Ease::in_out);
  // The deletion is queued because this runs inside the signal of a tween that the curtain itself
  // created.
  tween->finished.connect(*curtain, [curtain] { curtain->queue_free(); });
}

}  // namespace velkor
