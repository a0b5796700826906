#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "run/tournament_seat.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/draw_command.h"
#include "engine/node_ref.h"
#include "run/duel_record.h"
#include "run/refusal.h"
#include "run/shop_offer.h"
#include "guide/goal_close.h"
#include "shop/upgrade_suggestion.h"

namespace velkor {

class GameSession;
class HeroLedgerPort;
class MarketSchools;
class ShopScreen;

namespace engine {
class Button;
class Label;
class Panel;
class StyleBox;
class Texture;
class TextureRect;
}  // namespace engine

// The shop's default view: one fixed 1920 x 1080 canvas laid out in
// absolute coordinates, with the round clock, the offer cards and the
// wallet, freeze and refresh row, a detail strip that explains whatever the
// pointer rests on, and a bottom band of owned tiles with the fight button.
//
// The view keeps no game state: `refresh` throws every widget away and
// builds the canvas again from the host's session and state; `sync` only
// re-applies the locks, the queue captions, the clock and the fight button.
// Every action goes back to the host's commands.
//
// The builders (`_at`, `_plate`, `_txt`, `_img`, `_button`, `_fit`,
// `_option`, `_sign`, `_frame_button`) are public: the school rail and the
// attributes band build their widgets through them.
//
// Spread over files:
//   large_cards.cpp           set-up, builders, the refresh order, sync
//   large_cards_offers.cpp    the wallet, freeze and refresh row; the offer cards
//   large_cards_band.cpp      the bottom band, owned tiles and fight button
//   large_cards_details.cpp   the detail strip, the hover follower and taps
//   large_cards_rival.cpp     rival area, seal button, level and next action
//   large_cards_guidance.cpp  default guidance and the attributes band
//   large_cards_support.cpp   team support choices
class LargeCards : public engine::Control {
 public:
  using HAlign = engine::HAlign;
  static constexpr engine::Color TEAL = engine::Color::hex(0x88ead3ff);
  static constexpr engine::Color METRIC_INK = engine::Color::hex(0x864527ff);
  static constexpr engine::Vec2 CANVAS = {1920.0, 1080.0};
  // The offer area and the strip's full text width.
  static constexpr engine::Rect2 CARD_AREA = {803.0, 209.0, 1090.0, 475.0};
  static constexpr double STRIP_WIDTH = 1056.0;
  // Hover follower timings (seconds).
  static constexpr double HOVER_DELAY = 0.18;
  static constexpr double LINGER_FOCUS = 0.8;
  static constexpr double LINGER_SHOWN = 1.15;
  // The name of the attached detail: an array [heading, note, extra].
  static constexpr std::string_view DETAIL = "tavern_detail";

  // Where one offer card's parts lie, in card-local coordinates.
  struct CardGeometry {
    double gap = 18;
    double width = 351;
    double inset = 5;
    double art_top = 5;
    double split = 203;
    double parchment_bottom = 397;
    double name_margin = 9;
    double name_height = 49;
    int name_rows = 1;
    double effect_bottom = 393;
    engine::Rect2 buy;
    double x(int slot) const { return CARD_AREA.position.x + slot * (width + gap); }
  };

  LargeCards();
  std::string_view class_name() const override { return "LargeCards"; }

  // ---- bound once by setup
  ShopScreen* host = nullptr;
  GameSession* session = nullptr;

  // ---- widgets of this build
  engine::Label* clock = nullptr;
  engine::Label* heading = nullptr;
  engine::Label* line = nullptr;
  engine::Button* go = nullptr;
  engine::Button* support = nullptr;
  MarketSchools* schools = nullptr;  // the school rail and the goal
  // Every control whose enabled state follows the locks, with its own
  // "blocked" flag (true: disabled even without a lock).
  std::map<engine::Control*, bool> controls;
  // Owned tile of each owned card.
  std::map<std::string, engine::Panel*, std::less<>> _tiles;
  // The offer card panel of each slot drawn ("Card<slot>"), by slot.
  std::vector<engine::NodeRef<engine::Panel>> _card_panels;
  // The card panel of offer `slot` in this build, or null (the seal page, a
  // slot past the cards drawn). The effects that follow a card read it here
  // every frame rather than looking the card up by name.
  engine::Control* offer_card(int slot) const;

  // ---- kept across refreshes
  std::map<std::string, int, std::less<>> _own;  // star ranks at the previous build
  bool _first = true;
  std::vector<std::string> _last_hand;  // public ids of the previous card page
  std::shared_ptr<HeroLedgerPort> _stats;  // the attribute band, made at the first refresh

  // ---- state of this build
  int _offer_count = 0;
  int _marked = -1;
  UpgradeSuggestion _suggestion;
  bool _seals = false;
  std::string _message;
  std::string _subtitle;

  // ---- detail strip
  engine::NodeRef<engine::Control> _hovered;
  double _delay = 0.0;
  double _linger = 0.0;
  bool _keyboard = false;
  engine::Vec2 _pointer;
  engine::NodeRef<engine::Control> _tapped;
  engine::NodeRef<engine::Control> _hint_target;
  engine::Button* _details_button = nullptr;
  engine::NodeRef<engine::Button> _rune;
  std::string _selected_id;
  std::vector<engine::NodeRef<engine::Panel>> _group;
  std::vector<engine::NodeRef<engine::TextureRect>> _frames;
  bool _touch = false;
  // Last battle's line of each owned card, read once per refresh.
  std::map<std::string, std::string> _traces;
  // Each owned tile's normal box, to which highlights return.
  std::map<engine::Control*, std::shared_ptr<engine::StyleBox>> _bases;

  // ==== frame (large_cards.cpp)
  void setup(ShopScreen& screen);
  void refresh();
  void sync();
  bool built() const { return !_first; }

  // ---- builders
  template <typename T>
  T* _at(engine::Control& parent, std::unique_ptr<T> node, double x, double y, double w, double h) {
    T* made = parent.add_child(std::move(node));
    _place(*made, x, y, w, h);
    return made;
  }
  void _place(engine::Control& node, double x, double y, double w, double h);
  engine::Panel* _plate(engine::Control& parent, double x, double y, double w, double h, engine::Color fill,
                                 engine::Color edge = engine::Color::transparent(), int radius = 12, int border = 1);
  engine::Label* _txt(engine::Control& parent, std::string_view text, double x, double y, double w, double h, int px,
                      engine::Color colour, HAlign align = HAlign::left, bool face = false);
  engine::TextureRect* _img(engine::Control& parent, std::shared_ptr<const engine::Texture> texture, double x,
                            double y, double w, double h);
  engine::Button* _button(engine::Control& parent, std::string_view text, double x, double y, double w, double h,
                          std::function<void()> action, bool active = false);
  static int _fit(engine::Label& label, int px, int limit, int rows = 1);
  void _school_caption(engine::Control& panel, const std::string& school, engine::Color accent, double width,
                       double y);
  engine::Button* _option(std::string_view caption, double x, double w, std::function<void()> action,
                          std::string_view hint, bool blocked = false);
  engine::Control* _sign(engine::Control& parent, std::string_view kind, double x, double y, int diameter);
  static void _frame_button(engine::Button& button, std::string_view key);

  // ==== offer cards and the shop row (large_cards_offers.cpp)
  static CardGeometry geometry(int count, bool framed);
  static std::string _public_id(const ShopOffer& offer);
  // The caption of a buy button that cannot buy, by the offer's reason.
  static std::string refused_caption(Refusal code, bool secret, int64_t missing);
  // The ribbon of card `slot`: its text ("" for none) and the row of the
  // ribbon table that gave it (its width depends on the row).
  struct Ribbon {
    std::string text;
    int row = 0;
    GoalClose close = {};  // row 1: the pinned combo the card completes
  };
  Ribbon _ribbon(int slot, const ShopOffer& offer, const Participant& p, bool can_buy) const;
  void _offer_controls(const TournamentSeat& p);
  void _card(int slot, const ShopOffer& offer);
  static void _gild(engine::Control& node, engine::Color tint);

  // ==== bottom band (large_cards_band.cpp)
  static int tile_columns(int slots) { return slots <= 6 ? slots : (slots + 1) / 2; }
  void _build(const TournamentSeat& p, int slots);

  // ==== detail strip (large_cards_details.cpp)
  static void set_detail(engine::Node& widget, std::string heading, std::string note, std::string extra = "");
  // The first ancestor of `widget` (itself included) that carries a detail.
  static engine::Control* detailed(engine::Control* widget);
  void _details(engine::Control& widget, const std::string& id, int slot);
  void reveal(engine::Control& widget);
  double _link_marker(engine::Control& widget, const std::string& id);
  void _explain_link();
  bool _school_row(const engine::Control& widget, const std::string& title, const std::string& note,
                   const std::string& extra, double width);
  void _reset_heading();
  void _tap_card(engine::Control& panel);
  void _inspect_tap();
  void _highlight(const std::string& id);
  void _follow_hover(double delta);

  // ==== rival, seal button, level and next action (large_cards_rival.cpp)
  void _rival(const TournamentSeat& p);
  void _seal_button(const Participant& p);
  void _level(const TournamentSeat& p, bool full);
  void _next_action(const TournamentSeat& p);
  // The most telling figure of an earlier meeting: a few words and a sentence.
  struct MeetingFact {
    std::string brief;
    std::string hint;
    bool empty() const { return brief.empty(); }
  };
  static MeetingFact meeting_fact(const DuelRecord& past);
  void _roster_button(const Participant& p, double span, bool team);
  void _freeze_aside(const TournamentSeat& p);
  void _upgrade_button(const Participant& p);

  // ==== default guidance and attributes band (large_cards_guidance.cpp)
  void _guidance(const TournamentSeat& p, int slots, int64_t price);
  // What the player can do now, as the guidance weighs it.
  struct Prospects {
    bool available = false;  // some offer can be bought
    bool replace = false;    // some offer can be bought by replacing a card
    bool upgrade = false;    // some owned card can take its next star or temper now
    bool level = false;      // the next level is priced and affordable
    bool unsold = false;     // some offer is still on the counter
  };
  Prospects _prospects(const TournamentSeat& p, int64_t price) const;
  // The full build's advice: tempering, the next star, reforging.
  void _full_guidance(const Participant& p, const Prospects& can);
  std::string _benefit(int slot) const;
  void _place_attributes();
  void _fit_stats();
  // The band's purchase preview and the forecast quote for a revealed widget.
  void _preview_stats(engine::Control& widget);
  // The strip line of an attribute cell: its own words for mana, the first
  // sentence of a note too long for `width`.
  void _stat_line(engine::Control& widget, double width);
  // The band back on the current numbers, without the quote.
  void _show_current_stats();
  void _clear_quote();
  // The rail and the goal, rebuilt; and the rows a revealed widget lights.
  void _mount_schools();
  void _light_schools(const engine::Control& widget);

  // ==== team support (large_cards_support.cpp)
  void sync_support();
  void _open_support();
  void _close_support();
  void _pick_support(int64_t pid);
  void _sync_choices();
  void _paired_aid(const Participant& p);

 protected:
  void process(double delta) override;
  void input(engine::InputEvent& event) override;

 private:
  // Steps of the refresh.
  void _clear();
  void _stage(const TournamentSeat& p);
  void _awakening_badge(const Participant& p);
  void _active_seal(const Participant& p);
  void _top_band(const Participant& p);
  void _strip();
  void _choose_marked();
  void _cards(const TournamentSeat& p);
  void _sync_controls(bool ready, bool waiting);
  void _sync_clock();
  void _sync_fight(bool ready, bool waiting);
  void _flash(engine::Control& panel, bool sold);
};

}  // namespace velkor
