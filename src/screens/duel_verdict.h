#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/signal.h"
#include "engine/color.h"
#include "engine/control.h"
#include "run/game_session.h"

namespace velkor {

class HeroLink;

// The first page of the round results: the verdict title, the player's and
// the rival's portraits with their lives before and after the round, the
// crossed blades between them, the battle's one highlight, what the player's
// seal did and the hero's line about the result. A round without a duel shows
// the player alone, neither winner nor loser.
//
// A full-canvas page (1920 × 1080). Its ornaments (veil, portrait rings and
// rays, lives bars) are drawn beneath the widgets from the portrait records
// kept at set-up, so they are drawn once, not every frame. It reads the
// session only in setup().
class DuelVerdict : public engine::Control {
 public:
  static constexpr engine::Color WINNER = engine::Color::hex(0xffd67eff);
  static constexpr engine::Color LOSER = engine::Color::hex(0xff7885ff);
  static constexpr engine::Color LIVES = engine::Color::hex(0x64eaceff);
  static constexpr double CENTRE_X = 960.0;
  static constexpr double SPREAD = 465.0;
  static constexpr double PORTRAIT_Y = 406.0;
  static constexpr double TRACK_WIDTH = 456.0;
  static constexpr double PER_LIFE = 4.48;
  static constexpr int LONG_TITLE = 15;  // code points above which the title is smaller

  // What the drawing pass needs of one portrait.
  struct PortraitLook {
    double x = 0.0;
    engine::Color tint;
    bool won = false;
    int lives_before = 0;
    int lives_after = 0;
  };

  // `heroes`: the hero's line about the result; none leaves it out. It
  // must outlive the page.
  explicit DuelVerdict(HeroLink* heroes = nullptr);
  std::string_view class_name() const override { return "DuelVerdict"; }

  void setup(GameSession& session);

  // The title's rules, later ones replacing earlier ones.
  static std::string title_for(const GameSession& session);
  static int title_size(std::string_view title);

  Signal<int64_t> inspect_requested;
  // What the round card has to say about this round; when it says something
  // after a win by death, the card takes the highlight's place. Set before
  // setup().
  std::function<std::string(const GameSession&)> round_card_fact;

  const std::vector<PortraitLook>& portraits() const { return _portraits; }

  void draw(engine::Canvas& canvas) override;

 private:
  void build_title(const GameSession& session);
  void build_duel(GameSession& session, const MatchEntry& entry);
  void build_bye(GameSession& session);
  void build_portrait(const Participant& seat, double x, bool own, bool won,
                      const MatchEntry* entry);
  void build_lives(const PortraitLook& look, bool lost, bool knocked_out);
  void build_highlight(GameSession& session, const MatchEntry& entry, bool won);
  void build_caption(std::string_view text);
  void draw_portrait(engine::Canvas& canvas, const PortraitLook& look) const;
  void draw_lives_bar(engine::Canvas& canvas, const PortraitLook& look) const;

  HeroLink* _heroes = nullptr;
  std::vector<PortraitLook> _portraits;
};

}  // namespace velkor
