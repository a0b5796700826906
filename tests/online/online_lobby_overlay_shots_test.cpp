// Pictures of the searching lobby, the ready check over the waiting book and
// the network settings, written to screenshots/online/ beside the test
// binary. Each page's texts are checked to sit cleanly: inside their boxes and the
// screen, apart, readable.
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// A namespace-scope initialiser, so review_root() is asked at program start and not from inside a
// test body.
const std::filesystem::path SHOTS_ROOT = test::review_root();

class OnlineOverlayShots : public test::OnlineScreenFixture {
 protected:
  // Runs after the fixture's own constructor, so the real fonts and theme win over its fake ones.
  // The setters are static and would outlive this object, which is why the destructor puts the
  // fake fonts and the empty project theme back.
  OnlineOverlayShots() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~OnlineOverlayShots() override {
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
  void lobby(Value record) {
    // The record is a by-value copy, so stamping the type leaves the caller's value alone.
    record["type"] = "lobby";
    screen->client.lobby = record;
    screen->_receive(record);
  }
  // Opens the lobby, lets `stage` set it up, then paints it.
  void shoot(const std::string& name, const Mode& mode, const std::function<void()>& stage) {
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    // The reference is taken before the move. Moving the pointer hands over ownership but leaves
    // the Canvas where it is, so it stays usable for as long as the app holds the painter.
    engine::Canvas& painter = *canvas;
    app.set_painter(std::move(canvas));
    open(mode);
    connected();
    stage();
    // Twenty frames at 1/60 s give the staged page a third of a second before it is drawn.
    for (int i = 0; i < 20; ++i) frame(1.0 / 60.0);
    const engine::Image picture = engine::SdlRenderBackend::render(painter, app.tree());
    test::expect_clean_picture(app.root(), picture, SHOTS_ROOT / "screenshots" / "online" / (name + ".png"));
  }
};

TEST_F(OnlineOverlayShots, SearchingLobby) {
  shoot("lobby_searching", {}, [this] {
    lobby(Value{{"status", "queue"},
                {"wait", 75},
                {"compatible", 3},
                {"search_rating", 1040},
                {"window", 150},
                {"fill_left", 12}});
  });
}

TEST_F(OnlineOverlayShots, ReadyCheckOverTheBook) {
  shoot("lobby_ready_check", {}, [this] {
    lobby(Value{{"status", "queue"}, {"compatible", 5}});
    // The press has to come while the status is still "queue"; the confirm record then arrives
    // with the book already up.
    screen->_primary();
    lobby(Value{{"status", "confirm"}, {"id", "c1"}, {"left", 11.4}, {"ready", 2}, {"count", 8}});
  });
}

TEST_F(OnlineOverlayShots, NetworkSettings) {
  shoot("lobby_network_settings", {}, [this] {
    lobby(Value{{"status", "idle"}});
    screen->_network_settings();
  });
}

TEST_F(OnlineOverlayShots, PhoneRoomCode) {
  shoot("lobby_room_code", {.touch = true}, [this] {
    lobby(Value{{"status", "idle"}});
    screen->_open_room_code();
    // G is no hexadecimal digit, so the picture shows the panel still open with its refusal hint.
    screen->_preview_room_code("A3DF4G");
  });
}

}  // namespace
}  // namespace velkor
