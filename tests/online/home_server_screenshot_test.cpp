// A picture of the home server panel over the lobby for the record, written
// to screenshots/online/ beside the test binary by the software renderer.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/local_addresses.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "online/home_server.h"
#include "online/online_screen_fixture.h"
#include "clean_picture.h"
#include "review_root.h"

namespace velkor {
namespace {

const std::filesystem::path SHOTS_ROOT = test::review_root();

// Replaces the process-wide fonts and theme with the real ones for the length of a test, so the
// picture shows the game's look and not the test font.
class HomeServerShot : public test::OnlineScreenFixture {
 protected:
  HomeServerShot() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  // These settings are global, so the fake font, the empty theme and the real address lister have
  // to be put back for the tests that run after this one.
  ~HomeServerShot() override {
    LocalAddresses::install(nullptr);
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
};

TEST_F(HomeServerShot, ThePanelOverTheLobby) {
  // A fixed list keeps the picture independent of the network of the machine that draws it.
  LocalAddresses::install([] { return std::vector<std::string>{"192.168.1.20", "10.0.0.5", "127.0.0.1"}; });
  auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
  // The reference is taken before the move, because the app owns the canvas afterwards and the
  // renderer still needs it.
  engine::Canvas& painter = *canvas;
  app.set_painter(std::move(canvas));
  open({.configured = false});
  screen->add_child(std::make_unique<HomeServer>(loop));
  // Twenty frames at 1/60 give a third of a second for the layout to settle before the picture is
  // taken.
  for (int i = 0; i < 20; ++i) frame(1.0 / 60.0);
  const engine::Image picture = engine::SdlRenderBackend::render(painter, app.tree());
  test::expect_clean_picture(app.root(), picture, SHOTS_ROOT / "screenshots" / "online" / "home_server_panel.png");
}

}  // namespace
}  // namespace velkor
