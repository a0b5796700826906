// The game's entry point: the dedicated server, or the window on the
// engine's SDL layer with the game's router `Main` in it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/game_services.h"
#include "app/game_switches.h"
#include "app/main.h"
#include "base/features.h"
#include "base/project_settings.h"
#include "base/user_args.h"
#include "engine/audio_server.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/sdl_audio_device.h"
#include "engine/sdl_app.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "kit/velkor_audio.h"
#include "net/beta_channel.h"
#include "net/update_entry.h"
#include "server/dedicated_server.h"

namespace {

constexpr velkor::engine::Color CANVAS_COLOR = velkor::engine::Color::hex(0x101f35ff);

// Without a runtime folder no Wayland compositor can be reached, and SDL's
// probe of it only makes libwayland print "XDG_RUNTIME_DIR is invalid or not
// set" before our own message: the other video drivers are tried in SDL's
// order. A driver the user chose (SDL_VIDEODRIVER) is left alone.
void skip_unreachable_wayland() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  if ((runtime != nullptr && runtime[0] == '/') || (socket != nullptr && socket[0] == '/')) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
}

}  // namespace

int main(int argc, char** argv) {
  velkor::UserArgs::set(argc, argv);
  using velkor::GameSwitches;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The same program is the headless dedicated server: no window content is
  // built, and the server reads (and refuses) the switches itself.
  if (velkor::Main::route(args) == velkor::Main::Route::server) {
    return velkor::DedicatedServer::run(args);
  }
  if (GameSwitches::has(args, GameSwitches::HELP)) {
    std::printf("%s\n", GameSwitches::help_text().c_str());
    return 0;
  }
  if (GameSwitches::has(args, GameSwitches::VERSION)) {
    std::printf("%s\n", GameSwitches::version_line().c_str());
    return 0;
  }
  for (const std::string& notice : GameSwitches::notices(args)) std::fprintf(stderr, "%s\n", notice.c_str());
  // A bare start of an installed copy goes to the desktop launcher, which
  // starts the game again once it is up to date.
  // Returning from main is how this process quits.
  if (!velkor::BetaChannel::enabled() && velkor::UpdateEntry::route({})) return 0;

  using velkor::engine::Display;
  using velkor::engine::SdlApp;
  skip_unreachable_wayland();
  // Declared before the window so that they outlive the tree that uses them.
  std::unique_ptr<velkor::engine::AudioServer> audio_server;
  velkor::GameServices services;
  SdlApp::Options options;
  options.title = velkor::Main::window_title();
  std::string error;
  const std::unique_ptr<SdlApp> app = SdlApp::open(options, error);
  if (!app) {
    // Nothing to show without a display; that is no failure of the game.
    std::fprintf(stderr,
                 "velkor: no display to open the game window on: %s. Start it in a desktop session.\n",
                 error.c_str());
    return 0;
  }
  app->set_clear_color(CANVAS_COLOR);
  auto canvas = std::make_unique<velkor::engine::Canvas>(
      std::make_unique<velkor::engine::SdlRenderBackend>(app->renderer()));
  canvas->set_clear_color(CANVAS_COLOR);
  app->set_painter(std::move(canvas));
  // Every control inherits the kit's look unless a factory styles it.
  velkor::engine::Theme::set_project_default(velkor::UiKit::build_theme());
  // Controls lay out and take the pointer, keys and focus through the router.
  const velkor::engine::GuiRouter gui(app->tree(), app.get());
  // A sound card that cannot open becomes a null device: the game plays on silently.
  audio_server = std::make_unique<velkor::engine::AudioServer>(std::make_unique<velkor::engine::SdlAudioDevice>());
  app->tree().root().add_new<velkor::VelkorAudio>(audio_server.get(), app.get());
  auto* game = app->tree().root().add_new<velkor::Main>(*app, services.screens(), args);
  // The close button runs the game's own shutdown, once.
  app->set_closes_on_request(false);
  app->close_requested.connect(*game, [game] { game->_shutdown(); });
  game->start();
  return app->run();
}
