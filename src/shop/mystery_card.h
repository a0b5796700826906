#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/skill_card.h"
#include "run/shop_offer.h"

namespace velkor {

class MysteryLayer;

// The shop card of a mystery offer. Until bought it shows a sealed cover (a
// velvet panel with brass corners, a glowing school rune, "Тайная карта", the
// school, the rarity and the discount); once bought it is the drawn card as an
// ordinary sold card, and the first time it is shown after the purchase the
// seal cracks and the card flips open. Everything else (size, buy area,
// buy button, locking, signals) is the base card's.
//
// A card is sealed or opened for its whole life: a purchase redraws the shop,
// which builds a new card for the slot.
class MysteryCard : public SkillCard {
 public:
  static constexpr double SHARD_LIFE = 0.86;
  static constexpr double PULSE_FALL = 2.8;  // per second
  static constexpr double RUNE_FRAME = 1.0 / 24.0;

  MysteryCard();
  std::string_view class_name() const override { return "MysteryCard"; }

  // Builds the card for the offer. `p_star` and `p_copies` are the drawn
  // card's owned star and owned flag once sold; `reason` is the slot's offer
  // state; `reveal` asks for the opening. The caller sets branch, in_plan,
  // slot_number, shop_balance and (sold) readout first.
  void configure_offer(const ShopOffer& offer, int p_star = 1, int p_copies = 0, std::string reason = "",
                       bool reveal = false);

  void process(double delta) override;

  bool sealed() const { return _sealed; }
  bool revealing() const { return _revealing; }
  double pulse() const { return _pulse; }

  bool _sealed = true;
  bool _revealing = false;
  double _time = 0.0;
  bool _hot = false;
  double _pulse = 0.0;

 protected:
  void _on_face() override;
  std::string _action() const override;
  void _layout() override;
  void _on_entered() override;

 private:
  void _build_sealed(const ShopOffer& offer, const std::string& reason);
  void _build_cover(const ShopOffer& offer);
  void _cover_text(std::string_view name, std::string_view text, double top, double height, int size,
                   engine::Color tint, bool heading, double inset = 34);
  void _fit_cover();
  void _animate();
  void _finish_reveal();
  void _highlight();
  void _wire_highlight();
  void _update_processing();
  engine::Rect2 _face_area() const;
  double _strip_height() const;

  MysteryLayer* _cover = nullptr;
  MysteryLayer* _rune = nullptr;
  MysteryLayer* _shards = nullptr;
  engine::Color _light;
  std::shared_ptr<const engine::Texture> _icon;
  int _rune_frame = -1;
  double _cover_scale = 1.0;
};

}  // namespace velkor
