/*
 * Keeps the state of a small animated stage and paints it from scratch on each draw. The setters
 * replace the figure or restart the seal, `process` advances the two clocks and asks for a redraw,
 * and `draw` layers glow, floor, rings or seal, and companion from back to front. The figure is a
 * child control and not part of that painting. Reduced effects are queried at each use instead of
 * being stored, so a changed setting needs no call here.
 */
#include "shop/path_stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/game_database.h"
#include "engine/transform2d.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

PathStage::PathStage(PathStageArt art) : Control("PathStage"), _art(std::move(art)) {
  set_mouse_filter(MouseFilter::ignore);
  set_custom_minimum_size({360.0, 340.0});
  set_process(true);
}

void PathStage::set_hero(std::string_view hero_id) {
  _hero = std::string(hero_id);
  // The pointer is cleared together with the old child, so `strike` and `draw` cannot reach it
  // when no new figure is made below.
  if (_figure != nullptr) {
    _figure->queue_free();
    _figure = nullptr;
  }
  if (!_art.figure) return;
  std::unique_ptr<engine::Control> made = _art.figure(hero_id);
  if (!made) return;
  made->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  made->set_mouse_filter(MouseFilter::ignore);
  // The tree owns the figure from here on; `_figure` only refers to it.
  _figure = add_child(std::move(made));
}

void PathStage::set_school(std::string_view school, bool chosen) {
  _school = std::string(school);
  // An unchosen school starts from zero on each call, even when the name is the same, so its
  // opening plays again.
  _seal = chosen ? SEAL_OPEN : 0.0;
  request_redraw();
}

void PathStage::strike() {
  if (AudioFX::reduced_effects() || _figure == nullptr || !_art.strike) return;
  _art.strike(*_figure);
}

double PathStage::seal_progress() const { return AudioFX::reduced_effects() ? SEAL_OPEN : _seal; }

Color PathStage::glow() const {
  if (_school.empty()) return UiKit::GOLD;
  return UiKit::school_tint(_school, UiKit::GOLD);
}

void PathStage::process(double delta) {
  if (!is_visible_in_tree() || AudioFX::reduced_effects()) return;
  // The cap keeps the companion from jumping after a long frame: a delta of 0.5 adds 0.06. The
  // seal takes the full delta, as it stops at SEAL_OPEN anyway.
  _companion_clock += std::min(delta, MAX_STEP);
  _seal = std::min(SEAL_OPEN, _seal + SEAL_RATE * delta);
  request_redraw();
}

void PathStage::draw(engine::Canvas& canvas) {
  const Vec2 box = size();
  const Color hue = glow();
  const Vec2 feet(box.x * 0.5, box.y * 0.86);
  canvas.draw_texture_rect(UiKit::glow_texture(), engine::Rect2(Vec2(box.x * 0.02, box.y * 0.04), box * 0.96),
                           UiKit::soft_color(hue, GLOW_ALPHA));
  const double floor_radius = std::min(box.x * 0.46, SEAL_RADIUS);
  // Scaling applies before the translation, so circles drawn around the local origin flatten about
  // the feet.
  canvas.push_transform(Transform2D::translation(feet) * Transform2D::scaling({1.0, FLOOR_SQUASH}));
  canvas.draw_circle({}, floor_radius, FLOOR);
  if (_school.empty()) {
    const Color ring = UiKit::soft_color(hue, RING_ALPHA);
    canvas.draw_arc({}, floor_radius * 0.92, 0.0, 2.0 * std::numbers::pi, 64, ring, 1.6);
    canvas.draw_arc({}, floor_radius * 0.7, 0.0, 2.0 * std::numbers::pi, 64, ring, 1.2);
  }
  canvas.pop_transform();
  if (!_school.empty()) {
    canvas.push_transform(Transform2D::translation(feet) * Transform2D::scaling({1.0, SEAL_SQUASH}));
    if (_art.seal) {
      _art.seal(canvas, {}, _school, UiKit::soft_color(hue, SEAL_ALPHA), seal_progress(), SEAL_RADIUS,
                AudioFX::reduced_effects());
    }
    canvas.pop_transform();
  }
  if (_art.familiar && _figure != nullptr) {
    const FamiliarRecord& companion = GameDatabase::familiar(_hero);
    canvas.push_transform(Transform2D::translation(feet + Vec2(-box.x * 0.34, -6.0)) *
                          Transform2D::scaling({COMPANION_SCALE, COMPANION_SCALE}));
    _art.familiar(canvas, _hero, companion.motion, hue, _companion_clock);
    canvas.pop_transform();
  }
}

}  // namespace velkor
