// The game's entry point: the window on the engine's SDL layer. Until the
// screens exist it shows the empty canvas in the theme's dark colour.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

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
#include "server/dedicated_entry.h"

namespace {

constexpr std::string_view GAME_NAME = "Velkor Quorv Tormane";
constexpr velkor::engine::Color CANVAS_COLOR = velkor::engine::Color::hex(0x101f35ff);

bool has_switch(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == name) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  velkor::UserArgs::set(argc, argv);
  const std::string version = velkor::ProjectSettings::version();
  if (has_switch(argc, argv, "--version")) {
    std::printf("%s %s\n", GAME_NAME.data(), version.c_str());
    return 0;
  }
  // The same program is the headless dedicated server: no window content is built.
  if (velkor::Features::has("velkor_host") || has_switch(argc, argv, "--server")) {
    return velkor::DedicatedEntry::run({argv + 1, argv + argc});
  }

  using velkor::engine::Display;
  using velkor::engine::SdlApp;
  // Declared before the window so that it outlives the tree that uses it.
  std::unique_ptr<velkor::engine::AudioServer> audio_server;
  SdlApp::Options options;
  options.title = std::string(GAME_NAME) + "  \u00b7  " + version;
  std::string error;
  const std::unique_ptr<SdlApp> app = SdlApp::open(options, error);
  if (!app) {
    // Nothing to show without a display; that is no failure of the game.
    std::fprintf(stderr,
                 "velkor: no display to open the game window on: %s. Start it in a desktop session.\n",
                 error.c_str());
    return 0;
  }
  app->set_min_window_size(Display::MIN_WINDOW_SIZE);
  app->fit_window_to_screen();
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
  auto* audio = app->tree().root().add_new<velkor::VelkorAudio>(audio_server.get(), app.get());
  app->set_closes_on_request(false);
  app->close_requested.connect([&app, audio] {
    audio->release_streams();
    app->tree().quit(0);
  });
  return app->run();
}
