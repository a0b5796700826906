#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "shop/replacement_forecast.h"

namespace velkor {

class GameSession;

// The panel of the guide's replacement page: the incoming card, one tile per
// owned card, and for the tile chosen (or, with nothing chosen, the one under
// the pointer) what the swap takes, brings and breaks and what the new card's
// second star costs afterwards. It pays nothing: the confirm hands the chosen
// id to `confirm` once; the guide checks, closes and runs the replacement,
// and shows the replacement's own refusals.
class ReplacementChoices : public engine::BoxContainer {
 public:
  static constexpr engine::Color ROSE = engine::Color::hex(0xffb9aaff);
  static constexpr engine::Color JADE = engine::Color::hex(0x95f5cdff);
  static constexpr engine::Color CHOSEN_FILL = engine::Color::hex(0x3a2816ff);  // warm brown
  static constexpr std::string_view SEPARATOR = "   ·   ";

  // What replacing one owned card means, made when its tile is built.
  struct Record {
    std::vector<std::string> loss;
    std::vector<std::string> gain;
    std::string delta;
    std::vector<std::string> warnings;
    bool clover_loss = false;
    bool pair_loss = false;
    int at = 0;
    std::string status;
    std::string accessible;
    std::optional<std::string> stats;  // the hero-stat summary, made the first time the tile shows
  };

  ReplacementChoices();
  std::string_view class_name() const override { return "ReplacementChoices"; }

  // The card's growth row values in the seat's current column (one star for
  // a card the seat does not own), "label value" joined by SEPARATOR.
  static std::string metrics(const Participant& p, std::span<const std::string> schools, std::string_view id);
  // The record of replacing owned card `old_id` by `incoming` at one star.
  static Record record(const Participant& p, std::string_view old_id, std::string_view incoming);
  // Up to four forecast rows, "label  value": the first worse, the first
  // better, then the other worse and the other better ones.
  static std::string stat_summary(std::span<const ReplacementForecast::Row> rows);
  // One "★" per star.
  static std::string stars(int count);
  // Columns of the grid for n owned cards.
  static int columns(int cards) { return cards == 6 ? 3 : (cards < 5 ? cards : 5); }
  // The two price lines for the chosen card ("" for none).
  static std::pair<std::string, std::string> price_lines(const Participant& p, std::string_view incoming,
                                                         int64_t cost, const BuildEntry* replaced);

  void mount(GameSession& game, std::string id, int64_t cost, std::function<void(const std::string&)> confirm,
             std::function<void()> detail, std::function<void(const std::string&)> inspect);
  // Chooses a tile ("" clears); previews a tile while nothing is chosen.
  void choose(const std::string& id);
  void peek(const std::string& id);
  void press_confirm();

  const std::string& selected() const { return _selected; }
  const std::map<std::string, Record>& records() const { return _data; }

  engine::Label* loss_line = nullptr;
  engine::Label* gain_line = nullptr;
  engine::Label* terms_line = nullptr;
  engine::Label* warning_line = nullptr;
  engine::Label* price_top = nullptr;
  engine::Label* price_bottom = nullptr;
  engine::Button* confirm_button = nullptr;
  engine::Button* reset_button = nullptr;
  engine::Button* inspect_button = nullptr;
  std::vector<engine::Button*> tiles;
  engine::Control* grid = nullptr;

 private:
  void _build_tiles(engine::Control& parent);
  void _display(const std::string& id);
  void _restyle(engine::Button& tile, engine::Color light, bool chosen);
  const Participant& _player() const;

  GameSession* _game = nullptr;
  std::string _incoming;
  int64_t _cost = 0;
  std::string _selected;
  std::map<std::string, Record> _data;  // mutable: the stats are filled in on first display
  std::map<std::string, engine::Label*> _markers;
  std::map<std::string, std::pair<engine::Button*, engine::Color>> _tile_looks;  // tile and school light
  std::function<void(const std::string&)> _confirm;
  std::function<void()> _detail;
  std::function<void(const std::string&)> _inspect;
};

}  // namespace velkor
