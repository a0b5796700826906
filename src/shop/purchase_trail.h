#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/control.h"

namespace velkor {

class ShopScreen;

// The marks that lead the eye from a bought offer to its owned tile: a gold
// rim that glows around the tile and fades out within LIFE, a star sticker in
// its corner and, for the run's first purchase, a star that flies from the
// offer card down to the tile with a fading trail.
//
// The overlay is a child of the shop screen, drawn above both views; it reads
// the screen's large-card view (its owned tiles and "Card<slot>" offers) and
// paints only while that view is shown and no overlay is open. Its timing runs
// on regardless. Hidden and idle until `play`, idle again LIFE after the last.
class PurchaseTrail : public engine::Control {
 public:
  static constexpr double FLIGHT = 0.45;  // s, the star's flight
  static constexpr double LIFE = 1.1;     // s, the whole mark
  static constexpr int TRAIL_SEGMENTS = 23;

  // One rim: the tile's rectangle grown by 2 px, and its opacity.
  struct Rim {
    engine::Rect2 box;
    double opacity = 0.0;
  };
  // What one frame paints, in the overlay's coordinates.
  struct Scene {
    std::vector<Rim> rims;  // the fading earlier marks, then the current one
    bool flight = false;
    engine::Vec2 start, control, target;
    std::optional<engine::Vec2> star;     // the flying star's centre while it flies
    std::optional<engine::Rect2> sticker;  // the corner sticker
    double sticker_opacity = 0.0;
  };

  PurchaseTrail();
  std::string_view class_name() const override { return "PurchaseTrail"; }

  // Marks the owned tile of `id`; `origin` is the offer slot or −1, `first`
  // asks for the flying star (the run's first purchase from an offer).
  void play(const std::string& id, int origin, bool first);

  std::string skill;
  int slot = -1;
  double elapsed = 0.0;
  bool travelling = false;
  std::map<std::string, double> _recent;  // earlier marks still fading, by age

  Scene scene() const;

 protected:
  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

 private:
  const ShopScreen* _host() const;
  // The owned tile of `id` in the overlay's coordinates, when laid out and at least 10 px wide.
  std::optional<engine::Rect2> _tile(const std::string& id) const;
};

}  // namespace velkor
