#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "catalog/skill_record.h"
#include "core/signal.h"
#include "engine/button.h"
#include "engine/label.h"
#include "kit/headline_metric.h"
#include "kit/skill_card_layout.h"
#include "kit/skill_card_state.h"

namespace velkor::engine {
class Font;
class Texture;
}  // namespace velkor::engine

namespace velkor {

class Inlay;

// The clickable card of one skill: a shop offer ("shop" mode, 222 x 372) or a
// card of a build ("owned" mode, 108 x 96). It changes nothing in the run: the
// caller sets the public fields, calls `configure`, and runs the commands the
// three signals ask for. `configure` removes every child (extras others
// attached included) and builds the face again; the buy lock survives it.
// Other code finds `Count`, `Details`, `PurchaseArea` and `Buy` by name.
class SkillCard : public engine::Button {
 public:
  // A catalog card, or the sealed stub of a mystery offer (only `name`,
  // `school` and `rarity` of `skill` are set).
  struct Data {
    SkillRecord skill;
    bool mystery = false;
    Data() = default;
    Data(SkillRecord record, bool sealed = false) : skill(std::move(record)), mystery(sealed) {}  // NOLINT
  };

  // The buy button: no text of its own; it draws its caption, price and
  // hotkey digit over its look.
  class BuyButton : public engine::Button {
   public:
    explicit BuyButton(SkillCard& card);
    std::string_view class_name() const override { return "SkillCardBuyButton"; }
    void draw(engine::Canvas& canvas) override;
    // The caption's font size for this width (22 or 20 down to 12, else 11).
    int caption_size() const;

   private:
    double content_width(int size) const;
    void draw_coin(engine::Canvas& canvas, engine::Vec2 centre) const;
    SkillCard& _card;
  };

  // The plan bookmark, drawn in its own 30 x 46 space.
  class Bookmark : public engine::Control {
   public:
    explicit Bookmark(bool owned) : _owned(owned) {}
    std::string_view class_name() const override { return "SkillCardBookmark"; }
    void draw(engine::Canvas& canvas) override;

   private:
    bool _owned;
  };

  static constexpr engine::Color UMBER = engine::Color::hex(0x351908ff);
  static constexpr engine::Color SEPIA = engine::Color::hex(0x763815ff);
  static constexpr engine::Color BRONZE = engine::Color::hex(0xefbd6aff);

  SkillCard();
  std::string_view class_name() const override { return "SkillCard"; }

  // ---- set by the caller before `configure`
  int slot_number = 0;
  int64_t shop_balance = 0;
  bool can_replace = false;
  bool for_goal = false;
  bool in_plan = false;
  bool school_bonus = false;
  HeadlineMetric readout;
  int branch = 0;
  int temper = 0;

  // ---- set by `configure`
  Data data;
  int star = 1;
  std::string mode = "shop";
  int64_t cost = 0;
  int copies = 0;
  std::string disabled_reason;
  std::string footer_text;

  void configure(Data p_data, int p_star = 1, std::string p_mode = "shop", int64_t p_cost = 0, int p_copies = 0,
                 std::string p_reason = "", std::string p_footer = "");
  void request_buy();
  void set_buy_locked(bool locked);
  std::string plan_caption() const { return SkillCardState::plan_caption(copies); }
  static void draw_legendary(engine::Canvas& canvas, const engine::Rect2& slot, double t);

  bool shop() const { return mode == "shop"; }
  // The offer state as the card shows it now.
  SkillCardState state() const;
  // The split-card face is shown (shop mode with the split-card picture).
  bool split_face() const { return _split != nullptr; }
  int rarity() const { return _rarity; }
  engine::Color accent() const { return _accent; }

  Signal<> details_requested;
  Signal<> buy_requested;
  Signal<> replace_requested;

  // A label fitted from `top` down to 11 px into `rect`, then placed there.
  static void _fit(engine::Label& label, const engine::Rect2& rect, int top, bool wrap = false);
  static void _place(engine::Control& node, double x, double y, double w, double h);
  // The theme's body font at weight 400 + 480 x amount (the nearest bundled weight).
  static std::shared_ptr<const engine::Font> _weight(double amount);

 protected:
  virtual void _on_face();
  virtual std::string _action() const;
  virtual void _layout();
  // Runs once, when the card first enters the tree.
  virtual void _on_entered() { _layout(); }
  void _build_purchase();
  engine::Label* _label(std::string_view key, std::string_view caption, engine::Color colour,
                        const std::shared_ptr<const engine::Font>& font,
                        engine::HAlign align = engine::HAlign::center);

  void on_enter_tree() override;
  void on_resized() override;

  bool _locked = false;
  BuyButton* _buy = nullptr;
  int _rarity = 1;
  engine::Color _accent = engine::Color::white();
  std::shared_ptr<const engine::Font> _title_font;
  std::shared_ptr<const engine::Font> _hint_font;
  std::shared_ptr<const engine::Texture> _split;

 private:
  void build_card();
  void build_looks(engine::Color metal, engine::Color fill);
  void build_art();
  void build_full();
  void build_owned();
  void build_inlay(engine::Color metal);
  void layout_owned();
  void layout_plain();
  void layout_wood();
  void fit_shop_texts(const SkillCardLayout::ShopFace& face);
  void place_rect(std::string_view name, const engine::Rect2& rect);
  void place_bookmark(double width);
  std::string owned_school_caption(const engine::Label& school, double room) const;
  void on_raw_input(engine::InputEvent& event);
  void describe();
  bool _entered = false;
};

}  // namespace velkor
