#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/net_loop_owner.h"
#include "core/value.h"
#include "engine/control.h"
#include "engine/node.h"
#include "engine/rect2.h"

namespace velkor {

class AccountGate;
class GameSession;
struct BattleSummary;
class NetLoop;
class Observatory;
class OnlineScreen;
class PhoneHome;
class TitleScreen;
namespace engine {
class ColorRect;
class Display;
class Tween;
}  // namespace engine

// What Main hears from each screen of the offline road. A factory entry sets
// its screen up with the session and connects the screen's signals to these.
struct HeroSelectExits {
  std::function<void(const std::string& hero_id)> hero_confirmed;
  std::function<void()> back_requested;
};
struct ShopExits {
  std::function<void()> fight_requested;
  std::function<void()> shop_changed;
  std::function<void()> menu_requested;
};
struct BattleExits {
  std::function<void(const BattleSummary& summary)> battle_finished;
};
struct RoundResultsExits {
  std::function<void()> continue_requested;
};
struct RunEndExits {
  std::function<void()> new_run_requested;
  std::function<void()> menu_requested;
};

// Where each screen comes from. An empty entry is a screen that is not part
// of this build yet: a route to it keeps the current screen.
struct ScreenFactory {
  template <typename Exits>
  using RoadScreen = std::function<std::unique_ptr<engine::Control>(GameSession& session, Exits exits)>;

  std::function<std::unique_ptr<TitleScreen>()> title;
  RoadScreen<HeroSelectExits> hero_select;
  RoadScreen<ShopExits> shop;
  // Shows a failure notice on a screen that `shop` made.
  std::function<void(engine::Control& shop, const std::string& text)> shop_failure;
  RoadScreen<BattleExits> battle;
  RoadScreen<RoundResultsExits> round_results;
  RoadScreen<RunEndExits> run_end;
  // The online area, made on the process's network loop.
  std::function<std::unique_ptr<OnlineScreen>(NetLoop& loop)> online;
  // The phone layout's title, and the development builds' touch lab, both
  // with a preview link of their own on the process's network loop.
  std::function<std::unique_ptr<PhoneHome>(NetLoop& loop)> phone_title;
  std::function<std::unique_ptr<Observatory>(NetLoop& loop)> touch_lab;
  // The account page; Main puts its sign-in flow under it.
  std::function<std::unique_ptr<AccountGate>()> account;

  // The phone's back key asks these of the current screen: whether it closed
  // an open room-code entry, and its own step back (answers whether it had one).
  std::function<bool(engine::Control& screen)> dismiss_room_code;
  std::function<bool(engine::Control& screen)> mobile_back;

  // The screens of this build that need no service of the composition root;
  // GameServices::screens() adds the others.
  static ScreenFactory standard();
};

// The root object of the game: it owns one root panel on the 1920x1080
// canvas with the kit's theme, a fade layer above every screen and exactly
// one current screen, and it switches screens when they signal what the
// player asked for. It also answers the window's close button.
//   Main* game = tree.root().add_new<Main>(display, services.screens(), args);
//   game->start();
class Main : private NetLoopOwner, public engine::Node {
 public:
  static constexpr engine::Vec2i CANVAS{1920, 1080};
  static constexpr engine::Vec2i MIN_WINDOW{1280, 720};
  static constexpr double SCREEN_FADE_IN = 0.32;
  static constexpr double CURTAIN_FADE_OUT = 0.3;
  static constexpr double QUIT_DELAY = 0.2;
  static constexpr int FADE_LEVEL = 100;

  // What the process is, decided before any window exists.
  enum class Route { server, game };
  static Route route(const std::vector<std::string>& args);
  // "Velkor Quorv Tormane  ·  <version>", with the closed test's mark.
  static std::string window_title();
  // The desktop window's rectangle on a screen with this usable area.
  static engine::Rect2i window_fit(engine::Rect2i usable);
  // The root panel's zoom and corner for a phone's safe area (in canvas
  // coordinates; empty for none).
  struct PhoneFit {
    double zoom = 1.0;
    engine::Vec2 position;
  };
  static PhoneFit phone_fit(engine::Rect2 safe_area, bool android);

  Main(engine::Display& display, ScreenFactory factory, std::vector<std::string> args = {});
  ~Main() override;
  std::string_view class_name() const override { return "Main"; }

  // The start-up once the process is the game: window, root panel, fade
  // layer, the first screen.
  void start();

  engine::Control* current_screen() const { return _current; }
  engine::Control* root_panel() const { return _root; }
  engine::ColorRect* fade_panel() const { return _fade; }
  GameSession* session() const { return _session.get(); }
  // The process's one network loop: the online screen's client and a home
  // server are made on it, and Main steps it once per frame within its budget.
  NetLoop& net_loop() { return *_net; }
  void process(double delta) override;
  // The phone layout takes the back key before any control sees it.
  void input(engine::InputEvent& event) override;
  bool shutting_down() const { return _shutting_down; }
  bool phone() const { return _phone; }
  // Where the offline run is saved; the data folder's file by default.
  std::string save_path;

  void _present(std::unique_ptr<engine::Control> screen);
  void _clear_fade();
  void _shutdown();
  void _fit_window_to_screen();
  void _fit_phone();
  void _phone_back();
  bool _requires_account() const;
  void _access_page(bool upgrade_only = false);
  void _manage_devices();
  void _devices_closed(AccountGate& gate);
  void _account_ok(const std::string& nick, const Value& ranks, AccountGate& gate);
  void _account_exit();
  void _show_title();
  // Lets go of the pictures the last run loaded (see main_screens.cpp).
  void _release_run_pictures();
  // Hands the heap's free pages back to the system (glibc; elsewhere nothing).
  void _return_free_memory();
  int _trim_in_frames = 0;  // frames until the heap is trimmed, 0 for none
  // The title for this sign-in's season ranks (null: none) and the account's
  // return state ({} for nothing to return to).
  void _render_title(const Value& ranks, const Value& return_state);
  void _start_online(bool cup, bool standings = false, bool clan = false, bool teams = false,
                     bool android_mail = false);
  void _start_team(bool practice);
  void _resume_run();
  void _start_new_run();
  void _on_hero_confirmed(const std::string& hero_id);
  void _show_shop();
  bool _save_shop();
  void _leave_shop();
  void _on_fight_requested();
  void _on_battle_finished(const BattleSummary& summary);
  void _on_results_continue();
  void _show_run_end();

  static constexpr const char* SAVE_FAILED = "Не удалось сохранить турнир";

 private:
  void connect_title(TitleScreen& title);
  void connect_phone_events();
  // Creates, sets up and presents the online screen; false when this build has none.
  bool open_online(bool cup, bool teams, bool practice, bool standings, bool clan, bool android_mail);
  // A route whose screen is not in this build: one log line, the screen stays.
  void missing_screen(std::string_view screen);
  void release_audio();

  engine::Display& _display;
  ScreenFactory _factory;
  std::vector<std::string> _args;
  engine::Control* _root = nullptr;
  engine::ColorRect* _fade = nullptr;
  engine::Control* _current = nullptr;
  // The fade of the last step; a new step stops it where it is.
  std::shared_ptr<engine::Tween> _fade_tween;
  std::unique_ptr<GameSession> _session;
  std::string _nickname;
  std::string _verified_nick;
  std::string _verified_device;
  std::string _account_message;
  bool _phone = false;
  bool _shutting_down = false;
};

}  // namespace velkor
