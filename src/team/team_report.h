#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/team_round_report.h"
#include "core/value.h"
#include "shop/ports/team_report_port.h"

namespace velkor {

namespace engine {
class BoxContainer;
class Button;
class GridContainer;
class Label;
}  // namespace engine

// The round-by-round breakdown of a 3 × 3 match, full screen, seen from the
// player's team: one button per round (the newest selected), and for the
// selected round its outcome and length and, per seat (own team first),
// damage, healing, shields given, kills, assists and support actions.
// Rounds that cannot be read are left out. The close button and Escape
// free it; `show_clock` writes the online clock into its head.
class TeamReport : public TeamReportPort {
 public:
  static constexpr int SEATS = TeamRoundReport::SEATS;

  struct Texts {
    static constexpr std::string_view TITLE = "Разбор матча   ·   3 × 3";
    static constexpr std::string_view CLOSE = "Закрыть   ·   Esc";
    static constexpr std::string_view ROUND = "Раунд ";
    static constexpr std::string_view WON = "Победа";
    static constexpr std::string_view LOST = "Поражение";
    static constexpr std::string_view OURS = "Ваша команда   ·   ";
    static constexpr std::string_view THEIRS = "Соперники   ·   ";
    static constexpr std::string_view SECONDS = " с";
    static constexpr std::string_view NONE = "Раундов пока нет";
    static constexpr std::array<std::string_view, 7> COLUMNS = {"Игрок",    "Урон",     "Лечение",  "Щиты",
                                                                "Убийства", "Помощь", "Поддержка"};
  };

  TeamReport();
  std::string_view class_name() const override { return "TeamReport"; }

  // `rounds`: TeamRoundReport records; `player_id`: the seat it is seen from.
  void open(const Value& rounds, int64_t player_id) override;
  void show_clock(std::string_view text);
  void close();
  void select(int index);

  void input(engine::InputEvent& event) override;

  // ---- read by tests
  int selected() const { return _selected; }
  int round_count() const { return static_cast<int>(_rounds.size()); }
  engine::Button* round_button(int index) const { return _round_buttons.at(static_cast<std::size_t>(index)); }
  engine::Label* outcome_label() const { return _outcome; }
  engine::Label* clock_label() const { return _clock; }
  // The text of the table's cell at `row` (0: the head) and `column`.
  std::string cell(int row, int column) const;
  // A length as shown: whole, or with one decimal comma.
  static std::string number(double value);
  // An amount as shown: rounded to whole.
  static std::string whole(double value);

 private:
  void _build();
  void _fill_table();
  int _team() const { return static_cast<int>(_player / TeamRoundReport::TEAM_SIZE); }

  std::vector<TeamRoundReport> _rounds;
  int64_t _player = 0;
  int _selected = -1;
  bool _closing = false;
  engine::BoxContainer* _round_list = nullptr;
  std::vector<engine::Button*> _round_buttons;
  engine::Label* _outcome = nullptr;
  engine::Label* _clock = nullptr;
  engine::GridContainer* _table = nullptr;
  std::vector<engine::Label*> _cells;
};

}  // namespace velkor
