// Pictures of the 1 × 1 and the 3 × 3 lobby for the record, written to
// screenshots/online/ beside the test binary. Each page's
// texts are checked to sit cleanly: inside their boxes and the screen, apart,
// readable.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "online/online_screen_fixture.h"
#include "clean_picture.h"
#include "review_root.h"

namespace velkor {
namespace {

// Beside the run's data folder in the build tree, read before any test
// points the data folder elsewhere.
const std::filesystem::path SHOTS_ROOT = test::review_root();

std::filesystem::path shot_path(const std::string& name) {
  return SHOTS_ROOT / "screenshots" / "online" / (name + ".png");
}

class OnlineLobbyShots : public test::OnlineScreenFixture {
 protected:
  OnlineLobbyShots() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~OnlineLobbyShots() override {
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }

  void shoot(const std::string& name, const Mode& mode) {
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    engine::Canvas& painter = *canvas;
    app.set_painter(std::move(canvas));
    open(mode);
    connected();
    for (int i = 0; i < 20; ++i) frame(1.0 / 60.0);
    const engine::Image picture = engine::SdlRenderBackend::render(painter, app.tree());
    test::expect_clean_picture(app.root(), picture, shot_path(name));
  }
};

TEST_F(OnlineLobbyShots, DuelLobby) { shoot("lobby_duel", {}); }

TEST_F(OnlineLobbyShots, TeamLobby) { shoot("lobby_team", {.teams = true}); }

}  // namespace
}  // namespace velkor
