#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings_file.h"
#include "battle/participant.h"
#include "catalog/game_database.h"
#include "catalog/school_counts.h"
#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "guide/combo_route.h"
#include "guide/pressure_tip.h"
#include "guide/swap_snapshot.h"
#include "run/duel_record.h"
#include "run/practice_stats.h"

namespace velkor {

class GameSession;
class GuideShopPort;
struct BuildEntry;
struct ShopOffer;
struct SkillRecord;
namespace engine {
class BoxContainer;
class Button;
class Label;
class PanelContainer;
class ScrollContainer;
class TextureRect;
}  // namespace engine

// The game's modal book, opened over any screen: the books of schools, combos
// and relics, the review of past duels, the player's own battles, the sound
// and effect settings and the skill detail and replacement pages. It doubles
// as the yes/no dialog. Decisions leave it through `action` (the guide frees
// itself in the same step); edits of the build plan through `plan_changed`.
//
//   auto* guide = screen.add_new<Guide>(&shop_panels);
//   guide->suggested_recipe = planner_combo;
//   guide->action.connect(screen, &Screen::run_command);
//   guide->open("book", &session, "fire");
//
// Attach it to its screen first (that builds the frame and reads the plans
// file), then call `open` or `confirm` exactly once.
class Guide : public engine::Control {
 public:
  static constexpr std::string_view JOURNAL = "velkor_journal_12.json";
  static constexpr std::string_view PREFS = "velkor_plans.cfg";
  static constexpr std::string_view DIALOG_HEADING = "Подтвердите действие";
  static constexpr std::string_view DIALOG_CANCEL = "В магазин";
  static constexpr std::string_view TEAM_HISTORY_HINT = "После первого боя здесь будет разбор команды.";

  // `shop`: the shop's panels for the pages that take decisions; none for a
  // guide that only reads. It must outlive the guide.
  explicit Guide(const GuideShopPort* shop = nullptr);
  ~Guide() override;
  std::string_view class_name() const override { return "Guide"; }

  // ---- for the openers
  void open(std::string_view page, GameSession* game = nullptr, std::string_view key = "", int slot = -1);
  void confirm(std::string_view msg, std::string_view button, std::function<void()> cb,
               std::string_view heading = DIALOG_HEADING, std::string_view cancel = DIALOG_CANCEL);
  // "До боя   ·   " + value; red at five whole seconds or fewer.
  void show_clock(std::string_view value);
  // The cancel step; always true.
  bool mobile_back();
  // Called on every online clock tick while the guide is over the shop.
  void sync_quote(bool locked);

  Signal<std::string, std::string> action;  // op, value
  Signal<> plan_changed;

  GameSession* session = nullptr;
  std::string suggested_recipe;
  std::function<void()> team_report;
  std::string action_block_reason;
  std::string history_mode;  // "summary" (also when empty), "sources" or "journal"

  engine::BoxContainer* root = nullptr;
  engine::BoxContainer* body = nullptr;
  engine::Label* title = nullptr;
  engine::Label* time_label = nullptr;

  // Files the session's newest duel (the journal, the practice statistics,
  // a fired combo) and logs what could not be stored.
  static void record(const GameSession& game);
  // The journal's usable entries; empty for a missing, unreadable, oversize
  // or non-array file.
  static Value read_log();

  // ---- the duel review
  // The verdict line of a duel.
  static std::string facts(const DuelRecord& duel);
  // Tips for the next meeting, heaviest first.
  static std::vector<PressureTip> _pressure(const DuelRecord& duel);

  // ---- host members the pages call
  bool _interactive() const;
  void _decision(std::string_view op, std::string_view value);
  void _browse(std::string_view school);
  void _inspect(std::string_view skill_id);
  void _toggle_plan(std::string_view skill_id);
  void _set_pin(std::string_view combo_id);
  void _view_recipe(std::string_view combo_id);
  void _reset();
  void _save_plan();
  std::vector<BuildEntry> _selected() const;
  SchoolCounts _counts() const;
  ComboRoute _recipe_goal(std::string_view combo_id, const SchoolCounts& counts) const;
  void _page(std::string_view page);

  engine::Button* _button(engine::Node& parent, std::string_view caption, std::function<void()> pressed,
                          engine::Color accent = engine::Color(0.937f, 0.773f, 0.475f));
  engine::Label* _text(engine::Node& parent, std::string_view text, int size = 18,
                       engine::Color color = engine::Color(0.961f, 0.949f, 0.914f));
  engine::Control* _icon(engine::Node& parent, std::string_view school, int size = 34);
  engine::BoxContainer* _box(engine::Node& parent, engine::Color tint);
  engine::Control* _miniature(engine::Node& parent, std::string_view skill_id, engine::Vec2 size);

  // ---- the pages' entries (each page lives in its own file)
  // The schools page of `_school` (already a known school).
  void _book_page();
  // The combos page: one goal per combo id, the build's counts, the combos
  // it has collected, the one acting in battle and the one to show.
  void _combos_page(const std::vector<ComboRoute>& goals, const SchoolCounts& counts,
                    const std::vector<std::string>& available, const std::string& current, const std::string& shown);
  // The default combo of the combos page, in the order pin, current,
  // suggested, collected, then by cards missing ("balance" when none).
  std::string _default_recipe(const std::vector<ComboRoute>& goals, const std::vector<std::string>& available,
                              const std::string& current) const;
  void _tactics();
  void _detail_page();
  void _replace_page();
  void _history();
  void _practice();
  void _settings_page();
  void _sample_line(bool sound);

  // The skill detail and the replacement.
  void _pay_choice(const std::string& old_id);
  void _show_offer();
  void _compare(const std::string& old_id);
  void _retry_swap();
  // The comparison's warning line; clears in `after` the first move and the
  // first ritual the swap sends back to automatic. Red when a relic breaks.
  struct SwapWarning {
    std::string text;
    bool red = false;
  };
  static SwapWarning swap_warning(const Participant& seat, Participant& after, const std::string& old_id);
  // The seat after replacing `old_id` by `incoming` at one star in its place,
  // choosing the combo that acted before.
  static Participant seat_after_swap(const Participant& seat, const std::string& old_id, const std::string& incoming);
  // "Пассивный навык", the ritual line or "Каждые %s с" (two decimals, comma).
  static std::string timing_line(const SkillRecord& card);
  // The tier pressed first for a school count: the lowest not reached, else 6.
  static int start_tier(int count);

  // The duel review's pieces.
  void _choose_round(int index);
  void _duel_section(std::string_view section);
  void _duel_sources(const DuelRecord& duel);
  void _duel_journal(const DuelRecord& duel);
  void _journal_rows(const DuelRecord& duel, engine::BoxContainer& rows);
  engine::Control* _event(engine::Node& parent, const Value& event, int my_side);
  void _history_skills(engine::Node& parent, const Value& build);
  void _history_page(engine::Node& container, int page, int count, std::function<void(int)> callback);
  engine::BoxContainer* _chronicle_panel(engine::Node& parent, engine::Color hue, std::string_view picture,
                                         int gap = 7);
  engine::BoxContainer* _chronicle_title(engine::BoxContainer& column, std::string_view caption,
                                         std::string_view emblem, bool paged = false);
  void _empty_chronicle(bool practice);

  // The own battles.
  void _show_stats(const PracticeLedger& data);
  void _stats_filter(std::string_view key, std::string_view value);

  // ---- state shared with the pages
  std::vector<std::string> _plan;
  std::string _pin;
  std::string _viewed;
  std::string _school;
  std::string _key;
  int _slot = -1;
  std::string _active;
  std::string _detail_return;
  std::map<std::string, engine::Button*, std::less<>> _tabs;
  SettingsFile _prefs;
  std::vector<DuelRecord> _past;
  int _index = -1;
  SwapSnapshot _swap_quote;
  int _sample_index = 0;
  bool _touch = false;

  int _history_round = -1;
  int _source_offset = 0;
  int _journal_side = 0;
  std::string _journal_search;
  bool _journal_end = false;
  int _journal_index = 0;

  std::string _period = "all";
  std::string _mode = "any";
  int _hero_page = 0;
  int _recent_page = 0;

  // Where the plans file and the journal live (the data folder's by default).
  std::filesystem::path plans_path;
  std::filesystem::path journal_path;

 protected:
  void on_enter_tree() override;
  void unhandled_input(engine::InputEvent& event) override;

 private:
  void build_frame();
  void build_tabs();
  void add_tab(engine::BoxContainer& row, std::string_view page, std::string_view caption, std::string_view glyph);
  void set_emblem(std::string_view picture);
  void mark_tab(std::string_view page);
  void shrink_panel(engine::Vec2 size);
  void close();
  void cancel();
  // The settings page's two dependent rows.
  void refresh_samples(bool enabled);
  void refresh_hero_line(bool enabled);
  // The detail page's blocks and presses.
  void _unavailable(std::string_view text);
  void _owned_block(engine::BoxContainer& cover, const BuildEntry& entry, const SkillRecord& forked);
  void _purchase_block(engine::BoxContainer& cover, const ShopOffer& offer);
  void _replace_button(engine::BoxContainer& parent, const std::string& caption);
  void _buy_press(int64_t quoted);
  void _tier_strip(engine::BoxContainer& cover, const std::string& school);
  // The replacement's checks at the press; emits "sell" only when they hold.
  void _confirm_swap(const std::string& old_id, int64_t cost, const SwapSnapshot& snapshot);
  void _build_replace();
  void _compare_card(engine::BoxContainer& row, const Participant& seat, const BuildEntry& entry, bool gained);
  void _school_rows(engine::BoxContainer& parent, const Participant& seat, const Participant& after,
                    const BuildEntry& old_entry);

  const GuideShopPort* _shop = nullptr;
  bool _built = false;
  bool _closing = false;
  engine::PanelContainer* _panel = nullptr;
  engine::TextureRect* _emblem = nullptr;
  engine::BoxContainer* _tab_row = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  engine::BoxContainer* _swap_bar = nullptr;
  engine::Control* _separator = nullptr;
  engine::Label* _sample_prompt = nullptr;
  std::vector<engine::Button*> _sample_buttons;
  engine::Control* _sample_area = nullptr;
  engine::Button* _next_hero = nullptr;
  engine::Label* _hero_hint = nullptr;
};

}  // namespace velkor
