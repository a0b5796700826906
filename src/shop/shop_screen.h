#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "run/tournament_seat.h"
#include "core/signal.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/input_event.h"
#include "engine/node_ref.h"
#include "guide/combo_route.h"
#include "guide/goal_close.h"
#include "guide/offer_advice.h"
#include "kit/headline_metric.h"
#include "kit/ui_kit.h"
#include "run/command_result.h"
#include "run/duel_record.h"
#include "shop/offer_stamp.h"
#include "shop/rematch_fact.h"

namespace velkor {

class GameSession;
class LargeCards;
class QuickHover;
class QuickBuys;
class PurchaseTrail;
class ShopPortrait;
class SkillCard;
struct BuildEntry;
struct SchoolCounts;
class ForkPanelPort;
class RelicDraftOverlayPort;
class SealMarketPort;
class PathDialogPort;

namespace engine {
class BoxContainer;
class Button;
class CanvasItem;
class Label;
class PanelContainer;
class Tween;
}  // namespace engine

// The screen between two duels on which the player spends gold. It shows the
// player's seat of one GameSession in one of two views, the large-card view
// (the default) or the full layout (`--legacy-shop`), and turns every click
// into a command of the run: offline the session's command runs at once,
// online the verb and its value are handed to `online_action` and the answer
// comes back through the online screen.
//
// Three owners make one: the router for every offline round, the online
// screen for every shop phase, the phone lab on a preview run. The owner sets
// `online_action` (online only), calls `setup`, connects the signals it needs
// and adds the screen; the screen assembles itself once it is in the tree and
// has a session, and never twice.
//
// The fields below are the state both views and the screen's pieces read and
// call directly. The class is spread over files by concern:
//   shop_screen.cpp           assembly, view switch, command path, runner, toast, plans file
//   shop_screen_demo.cpp      the phone lab's preview run
//   shop_screen_commands.cpp  buy, refresh, freeze, level, fight, relic draft, rules sheet
//   shop_screen_layout.cpp    the full layout's areas
//   shop_screen_redraw.cpp    the shared redraw, the lock state, the coach line, the toast box
//   shop_screen_online.cpp    purchases queued while the server answers, the countdown
//   shop_screen_forge.cpp     fork sheet, forge pages, guide, first move, awakening, branch
//   shop_screen_sheets.cpp    popup sheets
//   shop_screen_rows.cpp      offer row, owned cards and school rows
//   shop_screen_plan.cpp      the build plan box
//   shop_screen_keys.cpp      branch result, phone back, keyboard shortcuts, history
//   shop_screen_portraits.cpp seat portraits and rival status
//   shop_screen_feedback.cpp  purchase feedback and tavern cues
//   shop_screen_support.cpp   team support
class ShopScreen : public engine::Control {
 public:
  using OnlineAction = std::function<void(const std::string& verb, const Value& value)>;

  // Left edge and width of the full layout's centre column on the canvas.
  static constexpr double CENTER_X = 457.0;
  static constexpr double CENTER_W = 1431.0;
  static constexpr int64_t BUY_DEBOUNCE_MS = 300;
  static constexpr int64_t NEVER_MS = -1000;
  // The guide and its question form lie above every sheet, rule page, branch
  // dialog and relic draft (130 to 150).
  static constexpr int GUIDE_Z = 180;

  // The golden flare over a slot in which a legendary offer newly appears.
  class LegendaryGlow;

  ShopScreen();
  ~ShopScreen() override;
  std::string_view class_name() const override { return "ShopScreen"; }

  // The phone lab's preview run: a filled shop without a real tournament
  // (5 or 9 owned cards).
  static std::unique_ptr<GameSession> demo_session(int slots = 5);

  // ---- signals (no arguments)
  Signal<> fight_requested;  // offline, the fight button passed its checks
  Signal<> shop_changed;     // after every successful offline change of the run
  Signal<> menu_requested;   // the shop menu's leave entry

  // ---- session and online link
  GameSession* session = nullptr;
  // Set by the online screen before `setup`; "online" means it is set.
  OnlineAction online_action;

  // Stores the session; assembles at once when already in the tree.
  void setup(GameSession& p_session);

  // ---- assembly
  bool _built = false;
  int _base_children = 0;  // children right after assembly; more is an open overlay
  std::vector<engine::NodeRef<engine::CanvasItem>> _full_nodes;  // backdrop and the full layout
  LargeCards* _simple = nullptr;
  LegendaryGlow* _legend_glow = nullptr;
  std::unique_ptr<QuickHover> _notes;
  PurchaseTrail* _purchase_trail = nullptr;
  engine::Control* _speech_host = nullptr;
  engine::NodeRef<engine::Button> _rival_status;

  // ---- locks
  bool _ready_lock = false;      // online: the seat is marked ready
  bool _pending_server = false;  // online: a command left and its answer has not come
  bool _warned = false;          // the empty-build question was asked on this screen

  // ---- plan and hints (re-read from the plans file at every redraw)
  bool _show_hints = true;
  std::string _pin;
  std::vector<std::string> _planned;
  ComboRoute _plan;

  // ---- forge pages
  bool _show_seals = false;
  bool _tempering = false;
  bool _seal_from_full = false;
  std::string _seal_choice;
  std::string _temper_choice;
  int64_t _temper_time = NEVER_MS;
  engine::NodeRef<SealMarketPort> _seals;

  // ---- sheets and overlays
  engine::NodeRef<engine::Control> _popup;
  engine::NodeRef<ForkPanelPort> _fork;
  engine::NodeRef<PathDialogPort> _modal;
  engine::NodeRef<RelicDraftOverlayPort> _draft;

  // ---- purchases
  std::map<int, int64_t> _buy_at;  // offer slot -> ms of the last accepted buy
  std::unique_ptr<QuickBuys> _quick;
  engine::NodeRef<engine::Control> _checking_card;
  int _sealed_slot = -1;
  int _sealed_round = -1;
  Value _prior_spend = make_dict();
  engine::NodeRef<engine::Label> _receipt;
  std::string _switch_target;
  RematchFact _rematch;
  std::map<std::string, HeadlineMetric, std::less<>> _readouts;
  engine::NodeRef<engine::Control> _hovered;  // the offer card whose purchase preview is shown
  std::map<std::string, engine::NodeRef<engine::Control>, std::less<>> _owned_skills;
  // School -> the plan box's bar segment that the school's next card would fill.
  std::map<std::string, engine::NodeRef<engine::Control>, std::less<>> _next_segments;
  std::string _level_upgrade;

  // ---- team support
  std::map<int64_t, engine::NodeRef<engine::Button>> _ally_buttons;
  std::map<int64_t, engine::NodeRef<engine::Control>> _support_marks;
  engine::NodeRef<engine::Button> _request_button;
  // "round/giver/target" -> the tree's ms until which that link's thread shows.
  std::map<std::string, int64_t, std::less<>> _support_links;

  // ---- widgets of the full layout
  engine::Label* _round_title = nullptr;
  engine::Label* _timer = nullptr;  // also the online clock's text and colour for both views
  engine::Label* _team_label = nullptr;
  engine::BoxContainer* _portraits = nullptr;
  engine::Button* _history_button = nullptr;
  ShopPortrait* _portrait = nullptr;
  engine::Button* _awakening = nullptr;
  engine::Button* _paths = nullptr;
  engine::Button* _level_button = nullptr;
  engine::Label* _level_hint = nullptr;
  engine::BoxContainer* _synergy_box = nullptr;
  engine::Button* _combo_button = nullptr;
  engine::Label* _gold_label = nullptr;
  engine::Button* _odds = nullptr;
  engine::Button* _order_button = nullptr;
  engine::Button* _freeze_button = nullptr;
  engine::Button* _refresh_button = nullptr;
  engine::BoxContainer* _shop_row = nullptr;
  engine::Label* _plan_head = nullptr;
  engine::Label* _plan_effect = nullptr;
  engine::BoxContainer* _plan_progress = nullptr;
  engine::Label* _plan_rule = nullptr;
  engine::Label* _plan_next = nullptr;
  engine::Button* _plan_change = nullptr;
  engine::Label* _build_title_count = nullptr;
  engine::Label* _shop_level_label = nullptr;  // the free-slot line
  engine::Button* _first_move = nullptr;
  engine::Label* _hint = nullptr;  // the purchase preview line
  engine::BoxContainer* _build_row = nullptr;
  engine::Label* _build_note = nullptr;
  engine::BoxContainer* _relic_box = nullptr;
  engine::Button* _full_seal_button = nullptr;
  engine::Label* _coach = nullptr;
  engine::Button* _fight_button = nullptr;  // its text and state are copied by the large-card view
  engine::PanelContainer* _toast_panel = nullptr;
  engine::Label* _toast_label = nullptr;
  std::shared_ptr<engine::Tween> _toast_tween;

  // ==== spine (shop_screen.cpp)
  void _build_screen();
  void _show_toast(std::string_view text_value, bool success = true);
  // The command path: false offline (the caller runs the session command);
  // online always true, after refusing or handing the verb on.
  bool _send(std::string_view action, const Value& value);
  bool _shop_open() const;
  void _action(const std::string& op, const std::string& value);
  void _ask(std::string_view question, std::string_view confirm, std::function<void()> callback);
  void _load_plan();
  void _set_compact(bool enabled, bool refresh = true);
  void _place(std::unique_ptr<engine::Control> c, double x, double y, double w, double h);
  engine::Button* _command(engine::Control& box, std::string_view title, std::function<void()> action,
                           engine::Color tint = UiKit::MUTED, int height = 50);
  static std::unique_ptr<engine::PanelContainer> _tavern_panel(int pad, double opacity = 0.85);
  // Any child beyond the assembled ones.
  bool _overlay_open() const;
  bool _online() const { return static_cast<bool>(online_action); }
  // The tree's monotonic milliseconds (debounces).
  int64_t _now_ms() const;

  // ==== commands (shop_screen_commands.cpp)
  void _on_buy(int index, const OfferStamp& shown = {});
  void _on_refresh();
  void _on_freeze(bool force = false);
  void _on_level_up();
  void _on_fight();
  void _open_inspect(int64_t pid);
  void _maybe_show_relic_draft();
  void _on_relics_refreshed();
  void _on_relic_chosen(const std::string& relic_id);
  void _flash_build();
  std::unique_ptr<engine::PanelContainer> _empty_shop_slot(std::string_view reason) const;
  static std::string _school_tooltip(std::string_view school);
  void _show_rules();

  // ==== full layout (shop_screen_layout.cpp)
  void _build_top_bar();
  void _build_side();
  void _build_cards();
  void _build_actions();

  // ==== redraw (shop_screen_redraw.cpp)
  void _refresh_all();
  void _sync_locks();
  void set_pending(bool value);
  void _refresh_level(const Participant& player, int level);
  void _refresh_coach(const Participant& p);
  void _build_toast();

  // ==== online purchases and countdown (shop_screen_online.cpp)
  void update_online(int seconds, bool is_ready, bool refresh, bool pending = false, int ticks = -1);
  void purchase_sent(int slot, const Value& state);
  void purchase_reply(const Value& state, const Value& reply);
  void cancel_queued();
  bool can_queue_buy(int slot) const;
  // `request`: the connection's pending card {verb, value}, or {}.
  void mark_purchase(const Value& request);

  // ==== forge, guide, first move, awakening, hero branch (shop_screen_forge.cpp)
  bool _fork_open() const;
  void _sync_fork();
  void _show_fork(const std::string& id);
  void _improve(const std::string& value, bool reforge = false);
  void _temper(const std::string& value);
  bool _can_temper() const;
  void _switch_forge(bool to_temper);
  void _toggle_seals();
  void _preview_eclipse(int64_t pid, int previous_round);
  void _preview_skill(const std::string& id);
  void _review_path(const std::string& id);
  void _mount_seals(engine::Control& parent);
  void _choose_seal(const std::string& id);
  void _open_guide(std::string_view page, std::string_view key = "", int slot = -1);
  void _prior_report(const DuelRecord& item);
  void _show_first_move();
  void _share_opening(const std::string& id);
  void _select_first_ritual(const std::string& id);
  void _select_first_move(const std::string& id);
  void _show_awakening();
  void _on_awakening(int choice);
  void _show_paths();

  // ==== popup sheets (shop_screen_sheets.cpp)
  engine::BoxContainer* _sheet(std::string_view heading, double width);
  void _show_abilities();
  void _show_attributes();
  // The hero profile over the shop, on its stats or abilities page.
  void _show_profile(bool abilities_first);
  void _show_roster();
  void _inspect_roster(int64_t pid);
  void _show_overview();
  void _leave_overview(std::function<void()> callback);
  void _show_menu();
  void _menu_settings();
  void _menu_leave();
  void _show_odds();

  // ==== branch result, phone back, keys, history (shop_screen_keys.cpp)
  void _on_path(int path);
  bool mobile_back();
  void _open_history();
  // Steps of the shortcuts; each answers whether it took the press.
  bool _close_on_escape(const engine::InputEvent& event);
  bool _step_back_on_escape(const engine::InputEvent& event);
  bool _pending_keys(engine::Key key);
  bool _seal_page_keys(engine::Key key);
  bool _shop_keys(engine::Key key);

  // ==== offer row, owned cards, school rows (shop_screen_rows.cpp)
  void _refresh_shop();
  void _refresh_build();
  void _refresh_side(const Participant& player);
  HeadlineMetric card_readout(const std::string& id);
  void _reset_preview();
  void _preview_purchase(engine::Control& card, const std::string& id, int64_t balance);
  void _end_preview(engine::Control& card);

  // ==== build plan box (shop_screen_plan.cpp)
  void _build_plan();
  void _refresh_plan(const Participant& player);

  // ==== seat portraits and rival status (shop_screen_portraits.cpp)
  void _build_rival_status();
  void _refresh_portraits();
  void _challenge_changed();
  void _refresh_rival_status(int64_t leader, int64_t chosen);
  void _rival_row(engine::BoxContainer& col, bool crown, std::string_view caption, engine::Color tint);

  // ==== purchase feedback and tavern cues (shop_screen_feedback.cpp)
  void confirmed_card(const CommandResult& reply, int slot = -1);
  std::string card_notice(const CommandResult& reply) const;
  void _confirm_spending(const Participant& p);
  void _refresh_tavern_cues(const Participant& player, const std::string& current);
  void _tavern_line(std::string_view event);
  static void _combo_accent(std::string_view event);

  // ==== team support (shop_screen_support.cpp)
  bool _requests_enabled(const Participant& p) const;
  std::map<int64_t, int64_t> _support_assignments(const Participant& p) const;
  void _on_support(int64_t pid);
  void _on_support_request();
  void _build_support(engine::BoxContainer& box);
  void _support_option(engine::BoxContainer& options, int64_t pid, std::string_view caption, std::string_view hint);
  void _refresh_support();
  static std::unique_ptr<engine::PanelContainer> _support_badge();
  static std::unique_ptr<engine::PanelContainer> _request_badge(bool answered);
  // Shows a thread from each giver's portrait to its target's, once per link.
  void _confirm_support(const std::map<int64_t, engine::Control*>& portraits,
                        const std::map<int64_t, int64_t>& links);

 protected:
  void on_enter_tree() override;
  // The keyboard shortcuts: presses no control took.
  void unhandled_input(engine::InputEvent& event) override;
  // The first Tab lands on "В бой!" of the view shown while no overlay is open.
  void input(engine::InputEvent& event) override;
  void on_child_added(engine::Node& child) override;

 private:
  // Removes the hero's speech line from the speech host.
  void _dismiss_speech();
  // The fixed rows of the hero panel and the schools panel.
  void _build_hero_panel();
  void _build_schools_panel();
  void _build_offer_header(engine::Control& row);
  void _build_build_panel();
  void _build_opponent_panel();
  void _build_fight_column();
  // Steps of the redraw.
  void _refresh_header_controls(const TournamentSeat& player, const std::string& recipe);
  void _refresh_forge_tab(const Participant& player);
  void _refresh_awakening(const Participant& player);
  // Pieces of the offer row, the owned cards and the side column.
  void _add_offer(int slot, const TournamentSeat& player);
  void _add_mystery(int slot, const TournamentSeat& player, bool was_sealed);
  void _attach_offer(SkillCard& card, int slot, const std::string& id, bool available, int64_t balance);
  void _tag_offer(SkillCard& card, const OfferAdvice& preview, const GoalClose& finishing, bool available);
  void _add_owned(const BuildEntry& entry, const Participant& player, int count);
  std::string _build_note_text(const Participant& player, int count) const;
  void _refresh_relics(const Participant& player);
  void _refresh_school_rows(const Participant& player);
  std::vector<std::string> _shown_schools(const Participant& player) const;
  // The plan box's free-build texts and one progress block.
  void _free_plan();
  void _add_plan_block(const std::string& school, int index, const SchoolCounts& counts,
                       engine::NodeRef<engine::Control>& open_segment);
  // The toast's text width at size 19 (the theme's font).
  double _toast_text_width(std::string_view text) const;
};

}  // namespace velkor
