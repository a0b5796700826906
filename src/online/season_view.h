#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/signal.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "kit/ui_kit.h"
#include "online/season_page.h"

namespace velkor {

namespace engine {
class BoxContainer;
class Button;
class Label;
class ScrollContainer;
class TextField;
}  // namespace engine

// The profile-and-season page: the month's, week's and all-time boards in
// each mode, the profile (level, leagues, frames, looks, mail), the match
// history with its archives, the month's sky goals and hero mastery.
//
// It never sends anything: every request leaves through a signal that the
// online screen turns into a message, and the answers come back through the
// calls below. `setup` shows a page; `refresh` takes newer data of the same
// shape (a "season" packet or the lobby record).
class SeasonView : public SeasonPage {
 public:
  static constexpr std::array<std::string_view, 7> SECTIONS = {"month",   "week",          "total",  "profile",
                                                               "history", "constellation", "mastery"};
  static constexpr std::array<std::string_view, 7> SECTION_TITLES = {
      "Месяц", "Неделя", "Всё время", "Профиль", "История", "Созвездие", "Мастерство"};
  // Board modes and their captions; "" is the overall book.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> MODES = {
      {{"solo", "1 × 1"}, {"team", "3 × 3"}, {"", "Общий"}}};
  // League names in tier order.
  static const std::array<std::string_view, 7> LEAGUES;
  static constexpr std::array<engine::Color, 7> LEAGUE_COLORS = {
      engine::Color::hex(0xc07a4aff), engine::Color::hex(0xb98b5cff), engine::Color::hex(0xc9d3ddff),
      UiKit::GOLD, engine::Color::hex(0x8fe3d6ff), UiKit::BLUE, UiKit::PURPLE};
  static constexpr std::size_t BOARD_ROWS = 50;
  static constexpr std::string_view LOADING = "Загружаем рейтинг…";
  static constexpr std::string_view MONTHS_FAILED = "Не удалось загрузить прошлые месяцы.";

  // The crest of a league tier (0 to 6): "assets/leagues/<tier>.png", or a
  // medallion in the tier's colour with the league's initial.
  static std::unique_ptr<engine::Control> crest(int tier, double px = 40);
  // The chosen tab of a row wears the highlighted engraving; the others are dimmed.
  static void mark_tab(engine::Button& button, bool chosen);
  // The tier of a league name; -1 for an unknown name.
  static int tier_of(std::string_view league);
  // The caption of a board mode; "Общий" for an unknown one.
  static std::string_view mode_caption(std::string_view mode);

  SeasonView();
  ~SeasonView() override;
  std::string_view class_name() const override { return "SeasonView"; }

  std::string period = "month";  // the section shown
  std::string mode = "solo";     // the board mode shown

  // `finished`: the back button returns to the results of a final page.
  void setup(std::string_view nick, const Value& data, std::string_view section, bool finished) override;
  void refresh(const Value& data) override;
  // The data carry a season revision other than the one shown.
  bool needs_update(const Value& data) const override;
  void choose(std::string_view section) override;
  void choose_mode(std::string_view board_mode) override;
  void progress_result(const Value& progress) override;
  void progress_error(std::string_view message) override;
  void mail_result(const Value& msg) override;
  void frame_error(std::string_view message) override;
  void months_failed() override;
  std::string section() const override { return period; }
  // Tries a sky look on in the constellation section.
  void try_on(int index, std::string_view id) override;
  bool refreshed() const { return _refreshed; }
  const Value& data() const { return _data; }

  // ---- a sky look being tried on (SkyView::try_on)
  int64_t _preview_index = -1;
  std::string _preview_sky;

  engine::Label* _status = nullptr;
  engine::BoxContainer* _content = nullptr;
  engine::Button* _back = nullptr;

 protected:
  void unhandled_input(engine::InputEvent& event) override;

 private:
  void build();
  void rebuild();
  void show_status(std::string_view text, bool warning);
  void build_tabs(engine::BoxContainer& header);
  void build_board();
  void build_board_row(engine::BoxContainer& list, const Value& row, bool own);
  void build_months(engine::BoxContainer& list);
  void build_profile();
  void build_level(engine::BoxContainer& column, const Value& progress);
  void build_leagues(engine::BoxContainer& column);
  void build_frames(engine::BoxContainer& column);
  void build_looks(engine::BoxContainer& column, const Value& progress, std::string_view slot,
                   std::string_view heading);
  void build_mail(engine::BoxContainer& column);
  void build_history();
  void build_history_row(engine::BoxContainer& list, const Value& record, bool newest);
  void build_constellation();
  void build_mastery();
  void send_mail(std::string_view action, std::string_view key, const engine::TextField* field);
  const Value& board_book() const;

  std::string _nick;
  Value _data = Value::object();
  int64_t _revision = -1;
  bool _finished = false;
  bool _refreshed = false;
  bool _months_asked = false;
  bool _mail_open = false;
  bool _mail_sent = false;
  std::string _mail_message;
  engine::BoxContainer* _tabs = nullptr;
  engine::BoxContainer* _modes = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
};

}  // namespace velkor
