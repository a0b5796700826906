// Start-up: what the process is, the window, the root panel and the fade layer.
#include <algorithm>
#include <cmath>

#include "app/game_switches.h"
#include "app/main.h"
#include "base/features.h"
#include "base/project_settings.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/draw_layer.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "kit/ui_kit.h"
#include "kit/velkor_audio.h"
#include "net/beta_channel.h"
#include "net/transport/net_loop.h"
#include "net/update_entry.h"
#include "online/observatory.h"
#include "run/run_save.h"

namespace velkor {

using engine::Control;

namespace {
// Opaque by itself, so the alpha of the fade's modulate alone sets how dark the screen gets.
constexpr engine::Color FADE_COLOR = engine::Color(0.015f, 0.012f, 0.03f, 1.0f);
}  // namespace

Main::Route Main::route(const std::vector<std::string>& args) {
  // The host feature is asked first, so such a build is the server whatever its arguments say.
  if (Features::has("velkor_host")) return Route::server;
  // An edition build passes --server for its own purposes: it stays the game.
  if (GameSwitches::has(args, GameSwitches::SERVER) && !BetaChannel::enabled()) return Route::server;
  return Route::game;
}

std::string Main::window_title() {
  std::string title = std::string(ProjectSettings::TITLE).append("  \u00b7  ").append(ProjectSettings::version());
  if (BetaChannel::closed_test()) title.append("  \u00b7  Zornamart Test");
  return title;
}

// An area at least as large as the canvas on both axes gets the full canvas, centred. Otherwise
// the tighter axis sets one scale for both, less 6%. For a canvas of, say, 1600 × 900 on 1280 ×
// 720, k is 0.8 × 0.94 = 0.752, which gives 1203 × 676 with its corner 38 and 22 pixels in, if the
// minimum is smaller.
engine::Rect2i Main::window_fit(engine::Rect2i usable) {
  engine::Vec2i target = CANVAS;
  if (usable.size.x < CANVAS.x || usable.size.y < CANVAS.y) {
    const double k = std::min(usable.size.x / double(CANVAS.x), usable.size.y / double(CANVAS.y)) * 0.94;
    target = engine::Vec2i(std::max(MIN_WINDOW.x, static_cast<int>(std::floor(CANVAS.x * k))),
                           std::max(MIN_WINDOW.y, static_cast<int>(std::floor(CANVAS.y * k))));
  }
  const engine::Vec2i corner(usable.position.x + (usable.size.x - target.x) / 2,
                             usable.position.y + (usable.size.y - target.y) / 2);
  return engine::Rect2i(corner, target);
}

Main::Main(engine::Display& display, ScreenFactory factory, std::vector<std::string> args)
    : Node("Main"),
      _display(display),
      _factory(std::move(factory)),
      _args(std::move(args)) {
  // The touch switch counts only in the editor. It is read from `_args`, because `args` has
  // already been moved from.
  _phone = Features::has("android") || Features::has("velkor_mobile") ||
           (Features::has("editor") && GameSwitches::has(_args, "--touch-match"));
  save_path = RunSave::path().string();
  set_process(true);
}

// The screens, and any client or home server on the loop, go with the node
// base, before the loop (see NetLoopOwner).
Main::~Main() = default;

void Main::process(double /*delta*/) {
  // Polling stops once _shutdown() sets its flag, so the loop does not run while the screens are
  // taken down.
  if (!_shutting_down) _net->poll();
  // Zero means idle. A count of 3 returns the memory on the third frame and then rests at zero.
  if (_trim_in_frames > 0 && --_trim_in_frames == 0) _return_free_memory();
}

void Main::start() {
  _display.set_title(window_title());
  if (!_phone) {
    _display.set_min_window_size(MIN_WINDOW);
    _display.set_fullscreen(false);
    _fit_window_to_screen();
  }

  auto root = std::make_unique<engine::Panel>("Root");
  root->set_theme(UiKit::build_theme());
  root->set_position(engine::Vec2());
  root->set_size(engine::Vec2(CANVAS.x, CANVAS.y));
  root->set_mouse_filter(Control::MouseFilter::pass);
  _root = add_child(std::move(root));

  // The fade sits on its own layer beside the root panel, so the walk over `_root` in _shutdown()
  // does not touch it.
  auto* layer = add_new<engine::DrawLayer>(FADE_LEVEL, "FadeLayer");
  auto fade = std::make_unique<engine::ColorRect>(FADE_COLOR, "Fade");
  fade->set_position(engine::Vec2());
  fade->set_size(engine::Vec2(CANVAS.x, CANVAS.y));
  _fade = layer->add_child(std::move(fade));
  _clear_fade();

  if (_phone) connect_phone_events();
  if (Features::has("editor") && GameSwitches::has(_args, "--touch-preview") && _factory.touch_lab) {
    std::unique_ptr<Observatory> lab = _factory.touch_lab(*_net);
    // Connected before _present() takes ownership, since `lab` is empty after the move.
    lab->exit_requested.connect(*this, [this] { _shutdown(); });
    _present(std::move(lab));
  } else {
    _show_title();
  }
  // The first screen fades in alone, without the dark layer.
  if (_fade_tween) _fade_tween->stop();
  // The stopped tween may have left the fade half dark, so it is dropped first and the fade is
  // then cleared outright.
  _fade_tween.reset();
  _clear_fade();

  // The launcher waits for this copy's marker until the first screen is drawn.
  if (!BetaChannel::enabled() && GameSwitches::has(_args, UpdateEntry::LAUNCHED) && tree() != nullptr) {
    // One-shot, so the marker is given on the first drawn frame and not on each one after it.
    tree()->frame_drawn.connect(*this, [] { UpdateEntry::started(); }, ConnectFlags::one_shot);
  }
}

void Main::_fit_window_to_screen() {
  const engine::Rect2i fit = window_fit(_display.usable_rect());
  _display.set_window_size(fit.size);
  _display.set_window_position(fit.position);
}

void Main::_clear_fade() {
  if (_fade == nullptr) return;
  _fade->set_modulate(engine::Color(1, 1, 1, 0));
  // The rectangle covers the whole canvas even when invisible, and would take the clicks meant for
  // the screen below.
  _fade->set_mouse_filter(Control::MouseFilter::ignore);
}

void Main::release_audio() {
  if (tree() == nullptr) return;
  // Looks at the direct children of the tree's root only; a player placed deeper is not reached.
  for (int i = 0; i < tree()->root().child_count(); ++i) {
    if (auto* audio = dynamic_cast<VelkorAudio*>(tree()->root().child(i))) audio->release_streams();
  }
}

void Main::_shutdown() {
  // A second exit request during the quit delay ends here, so just one quit is scheduled.
  if (_shutting_down) return;
  _shutting_down = true;
  if (_root != nullptr) {
    _root->visit([](Node& node) {
      node.set_process(false);
      node.set_process_input(false);
      node.set_process_unhandled_input(false);
      return true;
    });
  }
  if (_current != nullptr) {
    // Queued rather than deleted at once, because the request may come from a signal of this very
    // screen, as with the touch lab's exit.
    _current->queue_free();
    _current = nullptr;
  }
  release_audio();
  // The delay lets the tree run on for a while, so the queued free is carried out before the quit.
  if (tree() != nullptr) tree()->after(QUIT_DELAY, *this, [this] { tree()->quit(0); });
}

}  // namespace velkor
